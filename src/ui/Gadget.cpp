// The gadget base: focus frame, tooltips, hit testing, showing, hiding and moving with children.
#include "ui/Gadget.h"

#include <algorithm>

#include <cmath>

#include "platform/Graphics.h"
#include "platform/Image.h"
#include "ui/Colour.h"
#include "ui/GameGlobals.h"
#include "ui/Label.h"
#include "ui/Options.h"
#include "ui/Screen.h"

namespace kv {

// Every gadget draws on this one instance, so the frame's pulse and the arrow pictures carry over
// when the focus moves.
TGadgetState gadgetstate;

// Assigning a fresh state also empties the image handles, so the next SetUp loads the arrows
// again.
void ResetGadgets() { gadgetstate = TGadgetState{}; }

const RasterFont& GadgetFont(int size) {
  // Title bars ask for size 4; the largest font serves anything above 3.
  return screensystem.fonts[size < 0 ? 0 : (size > 3 ? 3 : size)];
}

// Each arrow is tested on its own, so a load that failed is tried again at the next call while one
// that succeeded is kept.
void TGadget::SetUp() {
  if (!gadgetstate.imgListUp) {
    gadgetstate.imgListUp = LoadMyImage(u"GameMedia/Images/Interface/ListUp.png", -1);
    if (gadgetstate.imgListUp) MidHandleImage(gadgetstate.imgListUp);
  }
  if (!gadgetstate.imgListDown) {
    gadgetstate.imgListDown = LoadMyImage(u"GameMedia/Images/Interface/ListDown.png", -1);
    if (gadgetstate.imgListDown) MidHandleImage(gadgetstate.imgListDown);
  }
}

String TGadget::GetActiveGadgetName() { return screensystem.activegadget ? screensystem.activegadget->name : String(); }

// A gadget whose alive is not 1 stops the pass here, whatever its children's own alive values are.
void TGadget::UpdateChildren() {
  if (alive != 1) return;
  for (const GadgetPtr& c : children) c->Update();
}

// Goes down before dropping its own links, so a child that is still held elsewhere is left without
// children too.
void TGadget::ClearChildren() {
  if (children.IsEmpty()) return;
  for (const GadgetPtr& c : children) c->ClearChildren();
  children.Clear();
}

void TGadget::DrawChildren() {
  if (hidden == 1) return;
  for (const GadgetPtr& c : children) c->Draw();
}

// The frame belongs to the state where mousetime is 0, the same test by which UpdateToolTip shows
// the focused gadget's tip.
void TGadget::DrawHighlight() {
  if (hidden == 1 || screensystem.mousetime != 0 || HoldsInput()) return;
  RenderHighlight();
}

void TGadget::RenderHighlight() {
  const int gx = static_cast<int>(x);
  int gy = static_cast<int>(y);
  // A gadget reaching below the window's bottom edge is framed at that edge.
  const int lowest = static_cast<int>(static_cast<float>(session.screenheight) - screensystem.offsety - h);
  if (gy > lowest) gy = lowest;
  SetScale(1, 1);
  SetAlpha(1);
  gadgetstate.highlightpulse -= 4;
  // The pulse falls by 4 a call and its absolute value sets the paleness: 128 down to 0 and up to
  // 128 again. The step to -132 restarts it at 128, as pale as -128 was, so no jump shows.
  if (gadgetstate.highlightpulse < -128) gadgetstate.highlightpulse = 128;
  const int pale = static_cast<int>(std::fabs(gadgetstate.highlightpulse));
  kv::SetColour(pale, 255, pale);
  const float t = kHighlightThickness;
  const float fx = static_cast<float>(gx), fy = static_cast<float>(gy);
  // Four strips leave a gap of 2 pixels round the gadget: with x 100 and thickness 4 the left
  // strip covers 94 to 98.
  DrawRect(fx - t - 2, fy - t - 2, w + 2 * t + 2, t);
  DrawRect(fx - t - 2, fy + h + 2, w + 2 * t + 4, t);
  DrawRect(fx - t - 2, fy - t - 2, t, h + 2 * t + 2);
  DrawRect(fx + w + 2, fy - t - 2, t, h + 2 * t + 4);
  kv::SetColour(255, 255, 255);
}

// GetChildren reaches every level, so the flag is set on grandchildren as well; their own Hide is
// not called.
void TGadget::Hide() {
  hidden = 1;
  for (const GadgetPtr& g : GetChildren()) g->hidden = 1;
}

// Clears the flag on all descendants, including one that had been hidden separately before.
void TGadget::Show() {
  hidden = 0;
  for (const GadgetPtr& g : GetChildren()) g->hidden = 0;
}

// Leaves this font as the current drawing font, which SetText relies on when it measures and wraps
// afterwards. The size itself is not stored in fntSize here.
void TGadget::SetFontSize(int size) {
  SetImageFont(GadgetFont(size));
  txtw = static_cast<float>(TextWidth(txt));
}

// The pointer is first shifted into layout coordinates. The right and bottom edges are excluded,
// so x 100 with w 50 takes 100 to 149 and a neighbour at 150 does not share a pixel.
int TGadget::MouseOver() {
  const int mx = static_cast<int>(screensystem.mousex - screensystem.offsetx), my = static_cast<int>(screensystem.mousey - screensystem.offsety);
  const float fx = static_cast<float>(mx), fy = static_cast<float>(my);
  return x <= fx && fx < x + w && y <= fy && fy < y + h ? 1 : 0;
}

// Black is replaced by dark grey. Unlike SetText, an empty textcolour is stored as it is.
void TGadget::SetColour(const String& c, const String& textcolour) {
  colour = c == u"000000" ? String(u"444444") : c;
  txtcolour = textcolour;
}

void TGadget::AddChild(const GadgetPtr& gadget) { children.AddLast(gadget); }

// Lists each child followed by its own descendants. The result holds shared pointers, so the
// gadgets stay alive while a caller walks it.
std::vector<GadgetPtr> TGadget::GetChildren() const {
  std::vector<GadgetPtr> all;
  for (const GadgetPtr& c : children) {
    all.push_back(c);
    for (const GadgetPtr& d : c->GetChildren()) all.push_back(d);
  }
  return all;
}

void TGadget::CreateToolTip(const String& text) {
  lbl_ToolTip.reset();
  // Measured in the font the label shows it in, so the text fits on one line.
  const RasterFont& font = screensystem.fonts[2];
  const int tw = font ? font->TextWidth(text) : 0;
  const int th = font ? font->TextHeight() : 0;
  lbl_ToolTip = TLabel::CreateLabel({.name = u"tt_" + name, .text = text, .x = static_cast<int>(x),
                                     .y = static_cast<int>(y), .w = tw + 10, .h = th + 10, .fontsize = 2,
                                     .colour = u"888888", .textcolour = u"FFFFFF", .style = 1, .border = 1,
                                     .alignment = 1});
}

// Fades the tip in by 0.1 a call while the pointer is over the gadget or, with mousetime 0, while
// the gadget has the focus; otherwise it fades out.
void TGadget::UpdateToolTip() {
  const LabelPtr tip = lbl_ToolTip;
  if (!tip || options.tooltips == 0) return;
  const float halfw = static_cast<float>(session.screenwidth) / 2, halfh = static_cast<float>(session.screenheight) / 2;
  if (screensystem.mousetime != 0 && MouseOver()) {
    if (tip->alph < 1) tip->alph += 0.1f;
    const float px = static_cast<float>(static_cast<int>(screensystem.mousex - screensystem.offsetx));
    const float py = static_cast<float>(static_cast<int>(screensystem.mousey - screensystem.offsety));
    // Beside the pointer, on the side away from the gadget's half of the screen, but never
    // past the layout's edges: a long tip by a wide button would run off them.
    const float right = std::max(0.0f, static_cast<float>(session.screenwidth) - tip->w);
    // The floor of 0 keeps the upper bound from falling below the lower one, which std::clamp
    // requires, when a tip is larger than the screen.
    const float bottom = std::max(0.0f, static_cast<float>(session.screenheight) - tip->h);
    // With a screen 800 wide, a gadget at x 500, the pointer at 700 and a tip 200 wide, the tip
    // goes to 484.
    tip->x = std::clamp(x > halfw ? px - 16 - tip->w : px + 16, 0.0f, right);
    tip->y = std::clamp(y > halfh ? py - 8 - tip->h : py + 24, 0.0f, bottom);
  } else if (screensystem.mousetime == 0 && screensystem.activegadget.get() == this) {
    if (tip->alph < 1) tip->alph += 0.1f;
    // Centred on the gadget, but never past the layout's sides: a button in a corner (the
    // bottom bar's tick) would otherwise cut its own tip off.
    const float right = std::max(0.0f, static_cast<float>(session.screenwidth) - tip->w);
    tip->x = std::clamp(static_cast<float>(static_cast<int>(x + w / 2 - tip->w / 2)), 0.0f, right);
    tip->y = y < halfh ? static_cast<float>(static_cast<int>(y + h + 4))
                       : static_cast<float>(static_cast<int>(y - 4 - tip->h));
  } else if (tip->alph > 0) {
    tip->alph -= 0.1f;
  }
}

// Children move by the gadget's own shift, cut to whole pixels: going from x 100 to 150 sends a
// child at 110 to 160, and its children follow through the same call.
void TGadget::SetPosition(float nx, float ny, int instant) {
  const float dx = static_cast<float>(static_cast<int>(nx - x));
  const float dy = static_cast<float>(static_cast<int>(ny - y));
  for (const GadgetPtr& c : children)
    c->SetPosition(static_cast<float>(static_cast<int>(c->x + dx)), static_cast<float>(static_cast<int>(c->y + dy)),
                   instant);
  if (instant == 1) {
    x = nx;
    y = ny;
  }
  // Set for an instant move too, so that no older target is left to glide to.
  desx = nx;
  desy = ny;
}

}  // namespace kv
