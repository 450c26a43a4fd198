// Combos: items and the choice, opening and closing, keyboard, letter and pointer moves through
// the open list, and drawing the head and the list.
#include "ui/Combo.h"

#include "core/Log.h"
#include "core/Text.h"
#include "platform/Audio.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "ui/GameGlobals.h"
#include "ui/Screen.h"
#include "ui/Table.h"

namespace kv {

namespace {

// Runs a drop-down list built from a head button and one button per item. The choice is
// selecteditem, counted from 1 with 0 for none, and itemoffset is how many items are scrolled away
// above the first row. Activate opens the list and moves the focus to an item, Update turns input
// into moves of the choice, and Deactivate gives the focus back to the combo and calls fRet. Draw
// paints only the head; DrawItems places and paints the rows, and the pointer tests in Update rely
// on those places.
int Trunc(float v) { return static_cast<int>(v); }

}  // namespace

ComboPtr TCombo::CreateCombo(const TComboDef& def) {
  const auto& [name, caption, x, y, w, h, alive, fontsize, colour, textcolour, alpha, ret, style] = def;
  // The first combo loads the picture for all of them; after a failed load it stays null and the
  // next combo tries again. The handle at half height lets Draw centre it on y + h / 2.
  if (!gadgetstate.imgCombo) {
    gadgetstate.imgCombo = LoadMyImage(u"GameMedia/Images/Interface/Combo.png", -1);
    if (gadgetstate.imgCombo) SetImageHandle(gadgetstate.imgCombo, 0, ImageHeight(gadgetstate.imgCombo) / 2);
  }
  auto c = std::make_shared<TCombo>();
  c->name = name;
  c->txt = caption;
  c->x = c->desx = static_cast<float>(x);
  c->y = c->desy = static_cast<float>(y);
  c->w = static_cast<float>(w);
  c->h = static_cast<float>(h);
  c->alive = alive;
  c->fntSize = fontsize;
  c->colour = colour;
  c->txtcolour = textcolour;
  c->alph = alpha;
  c->fRet = std::move(ret);
  c->bstyle = style;
  c->fHit = Activate;
  c->btn_head = TButton::CreateButton({.name = name, .text = caption, .x = x, .y = y, .w = w, .h = h, .alive = alive,
                                       .fontsize = fontsize, .colour = colour, .textcolour = textcolour, .alpha = alpha,
                                       .style = style});
  return c;
}

// Positions count from 1, so a selecteditem of 0 gives null, which callers read as nothing chosen.
ButtonPtr TCombo::Item(int n) const {
  if (n < 1 || n > CountItems()) return nullptr;
  return buttons.ValueAtIndex(static_cast<size_t>(n - 1));
}

void TCombo::ClearItems() {
  buttons.Clear();
  selecteditem = 0;
  btn_head->SetText(txt, String(), -1, -1);
}

// The item's name holds its id as text; with id 0 it holds the position, so a third item becomes
// "3". GetSelectedItemId and SelectItemById read the number back from there. Items start hidden
// until Activate shows them.
void TCombo::AddItem(const String& text, const String& itemcolour, const String& textcolour, int id) {
  const int n = CountItems() + 1;
  ButtonPtr b = TButton::CreateButton({.name = IntToString(id != 0 ? id : n), .text = text, .x = Trunc(x),
                                       .y = Trunc(y + h * static_cast<float>(n)), .w = Trunc(w), .h = Trunc(h),
                                       .alive = 1, .fontsize = fntSize, .colour = itemcolour, .textcolour = textcolour,
                                       .alpha = 1, .style = 3});
  b->Hide();
  buttons.AddLast(b);
  // Only the last item has cut bottom corners.
  if (ButtonPtr before = Item(n - 1)) before->SetButtonStyle(0);
}

// Walks down from the top with ScrollDown instead of setting the number, so that itemoffset ends
// where scrolling by hand would leave it. An n outside the list leaves nothing chosen.
void TCombo::SelectItem(int n) {
  WriteLog(u"SelectItem:" + IntToString(n));
  itemoffset = 0;
  selecteditem = 0;
  if (n == 0) return;
  for (int i = 1; i <= CountItems(); ++i) {
    ScrollDown();
    if (i == n) {
      btn_head->SetText(Item(i)->txt, String(), -1, -1);
      return;
    }
  }
  selecteditem = 0;
  itemoffset = 0;
}

// The first item with this id wins when several share it. Unlike SelectItem(0), an id of 0 also
// puts the caption back on the head.
void TCombo::SelectItemById(int id) {
  itemoffset = 0;
  selecteditem = 0;
  if (id == 0) {
    btn_head->SetText(txt, String(), -1, -1);
    return;
  }
  for (int i = 1; i <= CountItems(); ++i) {
    ScrollDown();
    if (TextToInt(Item(i)->name) == id) {
      btn_head->SetText(Item(i)->txt, String(), -1, -1);
      return;
    }
  }
  selecteditem = 0;
  itemoffset = 0;
}

// The search restarts at the first item, so typing the same letter again finds the same item. The
// head's text is left for Deactivate to set.
void TCombo::SelectItemByLetter(int code) {
  WriteLog(u"SelectItemByLetter" + IntToString(code));
  itemoffset = 0;
  selecteditem = 0;
  for (int i = 1; i <= CountItems(); ++i) {
    ScrollDown();
    const String& t = Item(i)->txt;
    if (t.empty()) continue;
    const String first = t.substr(0, 1);
    const String wanted(1, static_cast<char16_t>(code));
    if (ToLower(first) == wanted || ToUpper(first) == wanted) return;
  }
  WriteLog(u"Letter not in list");
  selecteditem = 1;
  itemoffset = 0;
}

int TCombo::GetSelectedItemId() const {
  ButtonPtr b = Item(selecteditem);
  return b ? TextToInt(b->name) : 0;
}

// Read from the head, which shows the caption while the list is open; the chosen text is there
// again once Deactivate has run.
String TCombo::GetSelectedText() const { return selecteditem > 0 ? btn_head->txt : String(); }

String TCombo::GetSelectedColour() const {
  ButtonPtr b = Item(selecteditem);
  return b ? b->colour : String(u"000000");
}

void TCombo::SetColour(const String& c, const String& textcolour) {
  colour = c;
  btn_head->colour = c;
  txtcolour = textcolour;
}

void TCombo::SetAlph(float alpha) {
  alph = alpha;
  btn_head->SetAlph(alpha);
}

// Counts rows up to and including the first one that crosses the window's bottom. With y 100, h 20
// and bottom 200, four rows fit and a longer list gives 5; a list that ends sooner gives its own
// length.
int TCombo::GetNoofDisplayItems() const {
  const int bottom = Trunc(static_cast<float>(session.screenheight) - screensystem.offsety);
  int c = Trunc(y + h);
  for (int i = 0; i <= CountItems(); ++i) {
    if (bottom < c) return i;
    c = Trunc(static_cast<float>(c) + h);
  }
  return CountItems();
}

void TCombo::ScrollUp() {
  --selecteditem;
  if (selecteditem > 0) {
    if (selecteditem > CountItems()) selecteditem = CountItems();
    // Scrolls only when the choice leaves the top row: with itemoffset 3, moving from item 4 to 3
    // gives 0 and lowers itemoffset to 2.
    if (GetNoofDisplayItems() < CountItems() && selecteditem - itemoffset <= 0) --itemoffset;
  } else {
    // Up past the first item closes the list with nothing chosen.
    selecteditem = 0;
    Deactivate();
  }
}

void TCombo::ScrollDown() {
  ++selecteditem;
  if (selecteditem > CountItems()) selecteditem = CountItems();
  const int b = GetNoofDisplayItems();
  // The 2 keeps one whole row visible below the choice: when b is 5, the choice goes no lower than
  // the third row before the list scrolls.
  if (b < CountItems() && selecteditem - itemoffset > b - 2) ++itemoffset;
}

// Serves as the hit callback and gets no argument, so it finds its combo through the focus; it
// does nothing if the focus is elsewhere or the list is empty.
void TCombo::Activate() {
  auto c = std::dynamic_pointer_cast<TCombo>(screensystem.activegadget);
  if (!c || c->CountItems() < 1) return;
  c->activated = 1;
  c->btn_head->SetText(c->txt, String(), -1, -1);
  // The open head loses its rounded bottom corners so that it joins the list: all becomes top,
  // left becomes top-left, right becomes top-right.
  const int open = c->bstyle == 1 ? 2 : c->bstyle == 4 ? 6 : c->bstyle == 5 ? 7 : c->bstyle;
  c->btn_head->SetButtonStyle(open);
  // Saved before the default of 1 is set, so closing with a click beside the list can return to
  // nothing chosen.
  c->chosenatopen = c->selecteditem;
  if (c->selecteditem == 0) {
    c->selecteditem = 1;
    c->itemoffset = 0;
  }
  for (const ButtonPtr& b : c->buttons) b->Show();
  screensystem.activegadget = c->Item(c->selecteditem);
  FlushInput();
}

void TCombo::Deactivate() {
  activated = 0;
  screensystem.activegadget = shared_from_this();
  btn_head->SetButtonStyle(bstyle);
  for (const ButtonPtr& b : buttons) b->Hide();
  if (ButtonPtr chosen = Item(selecteditem)) btn_head->SetText(chosen->txt, String(), -1, -1);
  if (fRet) {
    // Everything is settled before the callback, which can therefore read the new choice or move
    // the focus. Calling a copy lets it replace fRet while it runs.
    GadgetCallback ret = fRet;
    ret();
  }
}

void TCombo::ShowChosen() {
  ButtonPtr chosen = Item(selecteditem);
  if (activated == 1 && chosen && chosen->hidden == 0) screensystem.activegadget = chosen;
}

void TCombo::Update() {
  if (alive != 1 || hidden == 1 || activated != 1) return;
  auto select = [] {
    if (!ChannelPlaying(gamechannels.interfacechannel)) PlaySound(screensystem.sndSelect, gamechannels.interfacechannel);
  };
  const int code = TScreen::GetInput();
  switch (code) {
    case kNavUp:
      select();
      ScrollUp();
      break;
    case kNavDown:
      select();
      ScrollDown();
      break;
    case kNavLeft:
    case kNavRight: {
      select();
      const int page = GetNoofDisplayItems();
      // The activated test ends a page move once ScrollUp has closed the list; without it, each
      // further step would close it again and call fRet again.
      for (int i = 0; i < page && activated == 1; ++i) code == kNavLeft ? ScrollUp() : ScrollDown();
      break;
    }
    case kNavEnter: {
      PlaySound(screensystem.sndClick, gamechannels.interfacechannel);
      if (screensystem.mousetime != 0) {
        if (btn_head->MouseOver()) {
          selecteditem = 0;
        } else {
          // A click on an item chooses it; a click beside the list (on Back, say) only closes
          // it and keeps the choice it had when it opened.
          int clicked = 0, p = 0;
          for (const ButtonPtr& b : buttons) {
            ++p;
            // Items scrolled away are given the first row's place by DrawItems, so without the
            // itemoffset test a click on that row would choose a hidden one.
            if (p > itemoffset && b->MouseOver()) {
              clicked = p;
              break;
            }
          }
          selecteditem = clicked != 0 ? clicked : chosenatopen;
        }
      }
      Deactivate();
      return;
    }
    case kNavNone: {
      if (const int ch = GetChar(); ch != 0) {
        if (ch == 27) {
          // The key's hit goes with its character: the screen under the list must not take the
          // same Escape as its own.
          KeyHit(VK_ESCAPE);
          Deactivate();
        } else {
          SelectItemByLetter(ch);
        }
        return;
      }
      if (screensystem.mousetime != 0 && !btn_head->MouseOver()) {
        int p = 0;
        for (const ButtonPtr& b : buttons) {
          ++p;
          if (!b->MouseOver()) continue;
          screensystem.activegadget = b;
          const bool waited = frameclock.currenttime > gadgetstate.lastcombomove + kListPointerDelayMs;
          // A choice far from the pointer moves one item per Update, and the last step waits for
          // the delay: from 2 towards 6 it goes to 5 at once, then pauses. Over the top row of a
          // scrolled list the first match is an item scrolled away, which is what scrolls the list
          // up.
          if (p < selecteditem) {
            if (p < selecteditem - itemoffset || waited) {
              ScrollUp();
              gadgetstate.lastcombomove = frameclock.currenttime;
            }
          } else if (p > selecteditem || p - itemoffset == GetNoofDisplayItems()) {
            if (selecteditem + 1 < p || waited) {
              ScrollDown();
              gadgetstate.lastcombomove = frameclock.currenttime;
            }
          }
          break;
        }
      }
      break;
    }
    default: break;
  }
  // If ScrollUp closed the list, activated is 0 and the focus stays on the combo.
  ShowChosen();
}

void TCombo::Draw() {
  if (hidden == 1) return;
  // The head keeps its own position, so it is moved along with the combo before each draw.
  btn_head->x = x;
  btn_head->y = y;
  btn_head->Draw();
  kv::SetColour(255, 255, 255);
  SetAlpha(1);
  if (gadgetstate.imgCombo) DrawImage(gadgetstate.imgCombo, x + 1, y + h / 2);
}

void TCombo::DrawItems() {
  int ay = Trunc(y + h);
  const int bottom = Trunc(static_cast<float>(session.screenheight) - screensystem.offsety);
  ButtonPtr under;
  int p = 0;
  for (const ButtonPtr& b : buttons) {
    ++p;
    // Set for skipped items too: with itemoffset 2, items 1 to 3 all get the first row's place and
    // only item 3 is drawn there.
    b->y = b->desy = static_cast<float>(ay);
    if (p > itemoffset) {
      b->Draw();
      if (screensystem.mousetime != 0 && b->MouseOver()) under = b;
      ay = Trunc(static_cast<float>(ay) + h);
      if (itemoffset >= 1 && b->y == y + h) {
        kv::SetColour(255, 255, 255);
        DrawImage(gadgetstate.imgListUp, b->x + 12, b->y + 8);
      }
    }
    if (static_cast<float>(ay) + h > static_cast<float>(bottom)) {
      kv::SetColour(255, 255, 255);
      DrawImage(gadgetstate.imgListDown, b->x + 12, b->y + b->h - 8);
    }
  }
  // Left until after the loop so that later rows do not paint over the highlight.
  if (under) under->RenderHighlight();
}

}  // namespace kv
