// A push button: a generated frame tinted with its colour (or a picture), an optional icon left
// of its text, a hit callback, and a glide toward its target position.
#pragma once
#include "ui/Gadget.h"

namespace kv {

struct TButton;
using ButtonPtr = std::shared_ptr<TButton>;

// A button as its screen asks for it, named field by field (a field left out is zero or
// empty), in the order: name, text, x, y, w, h, alive, fontsize, colour, textcolour, icon, hit, alpha, style, tooltip.
struct TButtonDef {
  String name{}, text{};
  int x = 0, y = 0, w = 0, h = 0, alive = 0, fontsize = 0;
  String colour{}, textcolour{};
  Image icon{};
  GadgetCallback hit{};
  float alpha = 0;
  int style = 0;
  String tooltip{};
};

struct TButton : TGadget {
  int bstyle = 10;  // corner style of the frame; 10 no frame
  Image image;      // the frame, or the picture set with SetImage
  int imageoverride = 0;
  Image icon;

  void Update() override;
  void Draw() override;
  void SetAlph(float alpha) override { alph = alpha; }
  bool TabStop() const override { return true; }

  // Not added to any screen: the caller adds it to a screen or a parent.
  static ButtonPtr CreateButton(const TButtonDef& def);
  // The picture becomes the button's face, centred on its (x, y); no icon or text is drawn.
  void SetImage(const Image& picture);
  void SetIcon(const Image& newicon);
  void SetButtonStyle(int style);
};

}  // namespace kv
