// A push button: a generated frame tinted with its colour (or a picture), an optional icon left
// of its text, a hit callback, and a glide toward its target position.
#pragma once
#include "ui/Gadget.h"

namespace kv {

struct TButton;
using ButtonPtr = std::shared_ptr<TButton>;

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
  static ButtonPtr CreateButton(const String& name, const String& text, int x, int y, int w, int h, int alive,
                                int fontsize, const String& colour, const String& textcolour, const Image& icon,
                                GadgetCallback hit, float alpha, int style, const String& tooltip);
  // The picture becomes the button's face, centred on its (x, y); no icon or text is drawn.
  void SetImage(const Image& picture);
  void SetIcon(const Image& newicon);
  void SetButtonStyle(int style);
};

}  // namespace kv
