// Help pages: placed beside their target and kept inside the layout area.
#include "ui/HelpBox.h"

#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/Screen.h"

namespace kv {

HelpBoxPtr THelpBox::Create(const GadgetPtr& target, int x, int y, int w, int h, const String& text, int side,
                            int fontsize) {
  // One zero replaces both sizes, so 300 x 0 also becomes 215 x 150.
  if (w == 0 || h == 0) {
    w = 215;
    h = 150;
  }
  if (target) {
    const float tx = target->x, ty = target->y, tw = target->w, th = target->h;
    switch (side) {
      // The box is centred on the target with a gap of 12: a target at x 100, 50 wide, puts a box
      // of 215 at x 18.
      case 1: x = static_cast<int>(tx + tw / 2 - w / 2), y = static_cast<int>(ty + th + 12); break;
      case 2: x = static_cast<int>(tx + tw / 2 - w / 2), y = static_cast<int>(ty - h - 12); break;
      case 3: x = static_cast<int>(tx + tw + 12), y = static_cast<int>(ty + th / 2 - h / 2); break;
      case 4: x = static_cast<int>(tx - w - 12), y = static_cast<int>(ty + th / 2 - h / 2); break;
      default: break;
    }
  }
  // Moved back inside the layout; the arrow moves the other way and keeps pointing at the target.
  int arrowoffset = 0;
  // A box at x 700 and 215 wide ends at 915, so it moves to 575 and the arrow gets an offset of
  // 125.
  if (x + w > 790) {
    arrowoffset = x + w - 790;
    x = 790 - w;
  }
  // A box at x -20 moves to 10 with an offset of -30. Tested after the right edge, so the left
  // margin wins for a box too wide for both.
  if (x < 10) {
    arrowoffset = x - 10;
    x = 10;
  }
  if (y + h > 590) y = 590 - h;
  if (y < 10) y = 10;

  auto box = std::make_shared<THelpBox>();
  // The arrow belongs to the part nearest the target: a box above its target carries it on the
  // bar, and the text part then gets none.
  const int top = side == 2 ? 0 : side;
  box->lbl_Help1 = TLabel::CreateLabel({.name = u"lbl_Help1", .text = text, .x = x, .y = y, .w = w, .h = h - 40,
                                        .fontsize = fontsize, .colour = u"666666", .textcolour = u"FFFFFF", .alpha = 1,
                                        .style = 2, .border = 1, .alignment = 1, .forcetxtalpha = 1, .pointer = top,
                                        .pointerxoff = arrowoffset});
  // Taken from the label's own height rather than from h - 40, so the bar starts exactly where the
  // text part ends.
  const int y2 = y + static_cast<int>(box->lbl_Help1->h);
  box->lbl_Help2 = TLabel::CreateLabel({.name = u"lbl_Help2", .x = x, .y = y2, .w = w, .h = 40, .fontsize = fontsize,
                                        .colour = u"666666", .textcolour = u"FFFFFF", .alpha = 1, .style = 3,
                                        .border = 1, .alignment = 1, .forcetxtalpha = 1, .pointer = side == 2 ? 2 : 0,
                                        .pointerxoff = arrowoffset});
  // Buttons 28 high sit centred in the bar of 40, with 6 pixels above and below.
  const int by = static_cast<int>(box->lbl_Help2->y + 6);
  box->btn_Ok = TButton::CreateButton({.name = u"btn_Ok", .x = x + w - 85, .y = by, .w = 80, .h = 28, .alive = 1,
                                       .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                       .icon = sharedmedia.imgTickSmall, .hit = TScreen::ButtonHelpOk, .alpha = 1, .style = 1});
  // Ends at x + 126 while OK starts at x + w - 85, so the two stay apart only when w is at least
  // 211; the default 215 leaves 4 pixels.
  box->btn_EndTutorial =
      TButton::CreateButton({.name = u"btn_EndTutorial", .text = GetLocalisedText(u"End Tutorial"), .x = x + 6, .y = by,
                             .w = 120, .h = 28, .alive = 1, .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                             .icon = sharedmedia.imgCrossSmall, .hit = TScreen::ButtonEndTutorial, .alpha = 1, .style = 1});
  return box;
}

}  // namespace kv
