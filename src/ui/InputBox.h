// A one-line text field: once activated it takes typed characters until Enter, Escape, Tab, a
// click or a joystick kick button; while it types the screen steps only it.
#pragma once
#include "ui/Gadget.h"

namespace kv {

struct TInputBox;
using InputBoxPtr = std::shared_ptr<TInputBox>;

// An input box as its screen asks for it, named field by field (a field left out is zero or
// empty), in the order: name, x, y, w, h, alive, fontsize, colour, textcolour, limitchars, alpha,
// ret, hideinput, tooltip.
struct TInputBoxDef {
  String name{};
  int x = 0, y = 0, w = 0, h = 0, alive = 0, fontsize = 0;
  String colour{}, textcolour{};
  int limitchars = 0;
  float alpha = 0;
  GadgetCallback ret{};
  int hideinput = 0;
  String tooltip{};
};

struct TInputBox : TGadget {
  int limitchars = 0;  // 0 or less: the box's width limits the text
  int gettinginput = 0;
  GadgetCallback fRet;  // when typing ends
  Image image;          // the field's shading
  int hideinput = 0;    // 1 shows every character as "*"

  void Update() override;
  void Draw() override;
  void SetAlph(float alpha) override { alph = alpha; }
  bool HoldsInput() const override { return gettinginput == 1; }
  bool TabStop() const override { return true; }
  void TabbedTo() override { gettinginput = 1; }

  // Not added to any screen. The text starts empty.
  static InputBoxPtr CreateInputBox(const TInputBoxDef& def);
  void CreateInputImage();
  // The hit callback: the focused box starts taking typed text.
  static void GetInputText();
  String GetText() const { return txt; }

 private:
  void EndTyping();
};

}  // namespace kv
