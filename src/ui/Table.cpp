// Tables: rows and columns, selection and scrolling, browse mode and drawing.
#include "ui/Table.h"

#include <cmath>
#include <cstdlib>

#include "core/Log.h"
#include "platform/Audio.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "ui/Colour.h"
#include "ui/GameGlobals.h"
#include "ui/Screen.h"

namespace kv {

namespace {

// One pause for the pointer's scrolling, shared with the combo's.
constexpr int kPointerScrollMs = kListPointerDelayMs;

int Trunc(float v) { return static_cast<int>(v); }

// Starts the sound only while the interface channel is idle, so holding a direction does not cut
// the sound off and restart it on each step.
void PlaySelect() {
  if (!ChannelPlaying(gamechannels.interfacechannel)) PlaySound(screensystem.sndSelect, gamechannels.interfacechannel);
}

}  // namespace

// Builds the grey ramp that every table lays over its cells. Brightness falls by 3 a row (j * 96 /
// 32), with a step between the halves: row 15 is 255 - 45 = 210 and row 16 is 245 - 48 = 197,
// which gives the cells a glossy edge across the middle. The image lives in gadgetstate, so
// CreateTable builds it only when none exists yet.
void TTable::CreateTableImage() {
  PixelBuffer p = CreatePixmap(32, 32, PF_RGBA8888);
  for (int j = 0; j < 32; ++j) {
    const uint32_t g = static_cast<uint32_t>((j < 16 ? 255 : 245) - j * 96 / 32);
    for (int i = 0; i < 32; ++i) p->WritePixel(i, j, 0xFF000000u | g << 16 | g << 8 | g);
  }
  gadgetstate.imgTableShade = MakeImage(p, AUTOIMAGEFLAGS);
}

TablePtr TTable::CreateTable(const TTableDef& def) {
  // The binding goes by position, so these names must stay in the order of TTableDef's fields.
  // Plain auto copies the definition, which lets rowheight be changed and ret be moved from below
  // without touching the caller's def.
  auto [name, x, y, rows, rowheight, alive, fontsize, highlight, alpha, headings, ret] = def;
  if (!gadgetstate.imgTableShade) CreateTableImage();
  auto t = std::make_shared<TTable>();
  t->name = name;
  t->x = t->desx = static_cast<float>(x);
  t->y = t->desy = static_cast<float>(y);
  t->w = 0;
  t->numdisplayitems = rows;
  t->alive = alive;
  t->highlightcol = highlight;
  t->alph = alpha;
  t->fntSize = fontsize;
  t->showheadings = headings;
  t->fRet = std::move(ret);
  t->fHit = ActivateTable;
  // The fitted height is the font's text height plus 4 pixels. Without a font it is just those 4.
  if (rowheight == 0) {
    const RasterFont& font = GadgetFont(fontsize);
    rowheight = (font ? font->TextHeight() : 0) + 4;
  }
  t->ih = rowheight;
  // Has to come after numdisplayitems, showheadings and ih are set, since the height is worked out
  // from these three.
  t->ComputeHeight();
  return t;
}

// Every row, and the heading if shown, takes ih pixels plus a one-pixel gap. Ten rows of 20 with
// headings give 10 * 21 + 21 = 231. The height follows the rows on display, not the number of
// items.
void TTable::ComputeHeight() {
  h = static_cast<float>(numdisplayitems * (ih + 1) + (showheadings == 1 ? ih + 1 : 0));
}

// Widens the table as columns arrive, with one pixel between neighbours: widths 100 and 50 make
// 151. The order of the calls fixes which entry of a row's fields and icons belongs to which
// column.
void TTable::AddColumn(int width, const String& heading, const String& textcolour, const String& bgcolour,
                       int align) {
  auto c = std::make_shared<TColumn>();
  c->w = width;
  c->heading = heading;
  c->txtcolour = textcolour;
  c->bgcolour = bgcolour;
  c->alignx = align;
  if (!columns.IsEmpty()) w += 1;
  w += static_cast<float>(width);
  columns.AddLast(c);
}

void TTable::AddItem(const std::vector<String>& fields, const String& textcolour, const String& bgcolour) {
  auto r = std::make_shared<TRow>();
  r->fields = fields;
  r->txtcolour = textcolour;
  r->bgcolour = bgcolour;
  items.AddLast(r);
  // The first row added to an empty table becomes the selected one. The test is for exactly 0, so
  // the -1 left by a failed SelectItemByText does not trigger it.
  if (selecteditem == 0) {
    selecteditem = 1;
    itemoffset = 0;
  }
}

// The range check behind the row setters and GetSelectedText: a number outside 1..CountItems()
// gives null, and those methods then do nothing or return an empty text.
std::shared_ptr<TRow> TTable::Row(int n) const {
  if (n < 1 || n > CountItems()) return nullptr;
  return items.ValueAtIndex(static_cast<size_t>(n - 1));
}

void TTable::SetItemIcons(int row, const std::vector<Image>& icons) {
  if (auto r = Row(row)) r->icons = icons;
}

void TTable::SetItemFields(int row, const std::vector<String>& fields) {
  if (auto r = Row(row)) r->fields = fields;
}

void TTable::SetRowColour(int row, const String& bgcolour) {
  if (auto r = Row(row)) r->bgcolour = bgcolour;
}

// Replaces a cell that already exists. A column beyond the row's fields is ignored and does not
// lengthen the row.
void TTable::SetItemText(int row, int column, const String& text) {
  auto r = Row(row);
  if (!r || column < 1 || column > static_cast<int>(r->fields.size())) return;
  r->fields[static_cast<size_t>(column - 1)] = text;
}

void TTable::SetRowColoursAll(const String& bgcolour) {
  for (const auto& r : items) r->bgcolour = bgcolour;
}

// The scroll offset is left as it was; the next AddItem finds selecteditem at 0 and resets both.
void TTable::ClearItems() {
  items.Clear();
  selecteditem = 0;
}

void TTable::SetColumnHeading(int column, const String& heading) {
  if (column >= 0 && column < static_cast<int>(columns.Count()))
    columns.ValueAtIndex(static_cast<size_t>(column))->heading = heading;
}

void TTable::SetColumnWidth(int column, int width) {
  if (column >= 0 && column < static_cast<int>(columns.Count()))
    columns.ValueAtIndex(static_cast<size_t>(column))->w = width;
}

String TTable::GetSelectedText(int column) const {
  auto r = Row(GetSelectedItem());
  if (!r || column < 0 || column >= static_cast<int>(r->fields.size())) return String();
  return r->fields[static_cast<size_t>(column)];
}

// Takes a row number counted over all items, stores it for a moment in selecteditem, and lets
// CheckTableOffset split it into visible position and offset.
void TTable::SelectItemByRow(int row) {
  if (row > CountItems()) row = CountItems();
  selecteditem = row;
  CheckTableOffset();
}

// Expects selecteditem to hold a row number counted over all items, not a visible position,
// because it rebuilds the offset from zero. With 10 rows on display, row 15 becomes offset 5 and
// position 10. A second call would then read that 10 as row 10, so call it only after storing a
// full row number.
void TTable::CheckTableOffset() {
  if (selecteditem > CountItems()) selecteditem = CountItems();
  itemoffset = 0;
  if (selecteditem > numdisplayitems) {
    itemoffset = selecteditem - numdisplayitems;
    selecteditem = numdisplayitems;
  }
}

void TTable::SelectItemByText(const String& text, int column) {
  // Stands for "nothing found" until a match replaces it; GetSelectedItem turns it into 0. The
  // loop goes on after a match, so a later one wins.
  selecteditem = -1;
  int n = 0;
  for (const auto& r : items) {
    ++n;
    if (static_cast<int>(r->fields.size()) < column + 1) break;
    if (column >= 0 && r->fields[static_cast<size_t>(column)] == text) SelectItemByRow(n);
  }
}

// Scrolls just far enough to make the row the last one visible, or back to the top if it fits
// there. selecteditem keeps its visible position, so the row number from GetSelectedItem shifts
// with the offset.
void TTable::ShowItem(int row) {
  if (row > CountItems()) row = CountItems();
  itemoffset = row > numdisplayitems ? row - numdisplayitems : 0;
}

int TTable::GetNoofDisplayItems() const { return CountItems() < numdisplayitems ? CountItems() : numdisplayitems; }

void TTable::ShowColumnHeadings() {
  showheadings = 1;
  ComputeHeight();
}

void TTable::HideColumnHeadings() {
  showheadings = 0;
  ComputeHeight();
}

// CreateTable installs this as fHit. Being static it has no table of its own and finds it through
// the active gadget. An empty table never enters browse mode, as it has nothing to choose.
void TTable::ActivateTable() {
  if (auto t = std::dynamic_pointer_cast<TTable>(screensystem.activegadget))
    if (t->CountItems() > 0) t->activated = 1;
}

// Browse mode ends before the callback runs, so the callback may activate something again. It is
// called through a local copy, which stays alive even if the callback replaces fRet or lets go of
// the table.
void TTable::SelectCurrentItem() {
  activated = 0;
  if (fRet) {
    GadgetCallback ret = fRet;
    ret();
  }
}

// Moves the selection inside the window first and scrolls only from the top position. At position
// 1 with offset 5, the position falls to 0, the offset becomes 4 and the position returns to 1. At
// the very first row the offset would reach -1 and is put back to 0.
void TTable::ScrollUp() {
  --selecteditem;
  if (selecteditem <= 0) {
    --itemoffset;
    selecteditem = 1;
  }
  if (itemoffset < 0) itemoffset = 0;
}

// The mirror of ScrollUp. With 12 rows, 10 on display, position 10 and offset 1, the step gives
// 11, so the offset becomes 2 and the position 10 again. One more step would make the offset 3,
// which the last line holds at 12 - 10 = 2.
void TTable::ScrollDown() {
  ++selecteditem;
  if (selecteditem > CountItems()) selecteditem = CountItems();
  const int v = GetNoofDisplayItems();
  if (selecteditem > v) {
    ++itemoffset;
    selecteditem = v;
  }
  if (itemoffset > CountItems() - v) itemoffset = CountItems() - v;
}

// Runs through UpdateHeld while the table is activated. Navigation codes move the selection, Enter
// chooses the row, and the pointer is looked at only when no code came in.
void TTable::UpdateActivated() {
  const int code = TScreen::GetInput();
  switch (code) {
    case kNavUp:
      PlaySelect();
      ScrollUp();
      break;
    case kNavDown:
      PlaySelect();
      ScrollDown();
      break;
    case kNavLeft:
      PlaySelect();
      if (KeyDown(VK_LCONTROL)) {
        selecteditem = 1;
        itemoffset = 0;
      } else {
        // A page is made of single steps, so the limits in ScrollUp hold at each one. With 10 rows
        // on display, position 5 at offset 20 (row 25) ends at position 1, offset 14 (row 15).
        for (int i = 0; i < numdisplayitems; ++i) ScrollUp();
      }
      break;
    case kNavRight:
      PlaySelect();
      if (KeyDown(VK_LCONTROL)) {
        selecteditem = GetNoofDisplayItems();
        // Uses the position just set: with 25 rows and 10 on display, position 10 and offset 15
        // give row 25.
        itemoffset = CountItems() - selecteditem;
      } else {
        for (int i = 0; i < numdisplayitems; ++i) ScrollDown();
      }
      break;
    case kNavEnter:
      PlaySound(screensystem.sndClick, gamechannels.interfacechannel);
      SelectCurrentItem();
      break;
    case kNavNone:
      if (screensystem.mousetime != 0) {
        // A clock set back (a new run on the virtual clock) starts the pause afresh.
        if (frameclock.currenttime < gadgetstate.lastpointerscroll) gadgetstate.lastpointerscroll = 0;
        // Takes the screen's offset off the pointer, so that it can be compared with the table's
        // own x and y.
        const float mx = static_cast<float>(Trunc(screensystem.mousex - screensystem.offsetx)), my = static_cast<float>(Trunc(screensystem.mousey - screensystem.offsety));
        const int v = GetNoofDisplayItems();
        int top = Trunc(y + static_cast<float>(ih));
        if (showheadings != 1) top -= ih + 1;
        for (int i = 1; i <= v; ++i) {
          const float band = static_cast<float>(top + (i - 1) * (ih + 1));
          if (x < mx && mx < x + w && band <= my && my < band + static_cast<float>(ih)) {
            // Set before scrolling, because ScrollUp and ScrollDown move the offset only when the
            // selection stands at the edge of the window. Resting the pointer on the first or last
            // visible row therefore scrolls one row per pause.
            selecteditem = i;
            if (i == 1 && frameclock.currenttime > gadgetstate.lastpointerscroll + kPointerScrollMs) {
              ScrollUp();
              gadgetstate.lastpointerscroll = frameclock.currenttime;
            } else if (i == v && frameclock.currenttime > gadgetstate.lastpointerscroll + kPointerScrollMs) {
              ScrollDown();
              gadgetstate.lastpointerscroll = frameclock.currenttime;
            }
            break;
          }
        }
      }
      break;
    default: break;
  }
}

namespace {

// Perceived brightness of a colour, 0 (black) to 255 (white).
int Brightness(const String& hex) {
  int r = 0, g = 0, b = 0;
  HexToRGB(hex, r, g, b);
  // The weights add up to 1000, so the result stays within 0..255. Pure green, for example, gives
  // 587 * 255 / 1000 = 149.
  return (299 * r + 587 * g + 114 * b) / 1000;
}

}  // namespace

String ReadableOn(const String& background, const String& text) {
  // Text that stands apart from the background keeps its colour; on a highlight as light (or as
  // dark) as itself it turns black (or white).
  const int bg = Brightness(background), fg = Brightness(text);
  // White text (255) on yellow FFFF00 (225) differs by only 30, so it turns black.
  if (std::abs(bg - fg) >= 100) return text;
  return bg >= 128 ? String(u"000000") : String(u"FFFFFF");
}

// Draws the headings, then the visible rows cell by cell, each clipped to its column, and last the
// browse frame. Position, offset and row height are only read here, so the mouse test in
// UpdateActivated and HighlightItem must keep to the same row spacing of ih + 1.
void TTable::Draw() {
  if (hidden == 1) return;
  const RasterFont& font = GadgetFont(fntSize);
  SetImageFont(font);
  SetAlpha(alph);
  float ox = 0, oy = 0;
  GetOrigin(ox, oy);
  const int ith = TextHeight(u"I");
  // The viewport gets the origin added by hand, while the drawing calls below pass coordinates
  // without it.
  auto clip = [&](int cx, int cy, int cw, int chh) {
    SetViewport(Trunc(static_cast<float>(cx) + ox), Trunc(static_cast<float>(cy) + oy), cw, chh);
  };
  // Left edge of a text of width tw, with 2 pixels of margin at the sides. For a cell at 10, 100
  // wide, and a text of 40: left 12, centre 40, right 68.
  auto textleft = [](int cx, int cw, int tw, int align) {
    if (align == 1) return cx + cw / 2 - tw / 2;
    if (align == 2) return cx - 2 + cw - tw;
    return cx + 2;
  };
  // Leaves the colour white and alpha at 1, so a caller must set its text colour after this call,
  // not before.
  auto shade = [&](int cx, int cy, int cw) {
    kv::SetColour(255, 255, 255);
    SetAlpha(0.2f);
    DrawImageRect(gadgetstate.imgTableShade, static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(cw),
                  static_cast<float>(ih));
    SetAlpha(1);
  };
  const int texttop0 = ih / 2 - ith / 2;
  if (showheadings == 1) {
    int cx = Trunc(x);
    const int hy = Trunc(y);
    for (const auto& c : columns) {
      if (c->w < 1) continue;
      clip(cx, hy, c->w, ih);
      if (!c->bgcolour.empty()) {
        // The outer fill remains visible as a one-pixel border around the inner one, which is
        // shaded less.
        SetColourHex(ShadeHex(c->bgcolour, -128));
        DrawRect(static_cast<float>(cx), y, static_cast<float>(c->w), static_cast<float>(ih));
        SetColourHex(ShadeHex(c->bgcolour, -64));
        DrawRect(static_cast<float>(cx + 1), y + 1, static_cast<float>(c->w - 2), static_cast<float>(ih - 2));
        shade(cx, hy, c->w);
      }
      SetColourHex(c->txtcolour);
      DrawText(c->heading, static_cast<float>(textleft(cx, c->w, TextWidth(c->heading), c->alignx)),
               static_cast<float>(Trunc(y + static_cast<float>(texttop0))));
      cx += c->w + 1;
    }
  }
  int ry = Trunc(y) + (showheadings == 1 ? ih + 1 : 0);
  int n = 0, shown = 0;
  for (const auto& r : items) {
    ++n;
    // n counts all items and shown only those in the window, so shown can be compared directly
    // with selecteditem. With offset 5, item 6 is shown 1.
    if (n <= itemoffset) continue;
    if (shown >= numdisplayitems) break;
    ++shown;
    int cx = Trunc(x);
    int k = -1;
    for (const auto& c : columns) {
      // Counts hidden columns as well, which keeps k in step with the row's fields and icons.
      ++k;
      if (c->w < 1) continue;
      clip(cx, ry, c->w, ih);
      const float fx = static_cast<float>(cx), fy = static_cast<float>(ry);
      const String& bgc = r->bgcolour.empty() ? c->bgcolour : r->bgcolour;
      if (!bgc.empty()) {
        SetColourHex(bgc);
        DrawRect(fx, fy, static_cast<float>(c->w), static_cast<float>(ih));
      }
      // The solid fill marks the selection only outside browse mode; while browsing, the frame
      // from HighlightItem does.
      if (alive == 1 && activated == 0 && shown == selecteditem) {
        SetColourHex(highlightcol);
        DrawRect(fx, fy, static_cast<float>(c->w), static_cast<float>(ih));
      }
      // The shading leaves alpha 1: the texts and icons of the rows are drawn opaque.
      shade(cx, ry, c->w);
      const String& txtc = r->txtcolour.empty() ? c->txtcolour : r->txtcolour;
      if (alive == 1 && activated == 0 && shown == selecteditem)
        SetColourHex(ReadableOn(highlightcol, txtc));
      else
        SetColourHex(txtc);
      const size_t kk = static_cast<size_t>(k);
      if (kk < r->fields.size() && !r->fields[kk].empty()) {
        DrawText(r->fields[kk], static_cast<float>(textleft(cx, c->w, TextWidth(r->fields[kk]), c->alignx)),
                 static_cast<float>(ry + texttop0));
      } else if (kk < r->icons.size() && r->icons[kk]) {
        const Image& icon = r->icons[kk];
        const int iw = ImageWidth(icon);
        // ix is the icon's middle, not its left edge. A 16-pixel icon in a 60-pixel column at 100
        // goes to 110, 130 or 150 for left, centre and right.
        int ix = cx + 2 + iw / 2;
        if (c->alignx == 1) ix = cx + c->w / 2;
        if (c->alignx == 2) ix = cx - 2 + c->w - iw / 2;
        kv::SetColour(255, 255, 255);
        DrawImage(icon, static_cast<float>(ix), static_cast<float>(ry + ih / 2));
      }
      // The arrows appear while browsing, in the first column only: up on the top row if rows are
      // scrolled off above, down on the bottom row if more follow.
      if (activated == 1 && k == 0) {
        kv::SetColour(255, 255, 255);
        if (shown == 1 && itemoffset > 0) DrawImage(gadgetstate.imgListUp, fx + 12, fy + 8);
        if (shown == numdisplayitems && n < CountItems()) DrawImage(gadgetstate.imgListDown, fx + 12, fy + static_cast<float>(ih) - 8);
      }
      cx += c->w + 1;
    }
    ry += ih + 1;
  }
  // Lifts the last cell's clipping. It must precede HighlightItem, whose frame reaches outside the
  // row, and it keeps later drawing from being cut to that cell.
  SetViewport(0, 0, Trunc(VirtualResolutionWidth()), Trunc(VirtualResolutionHeight()));
  kv::SetColour(255, 255, 255);
  SetAlpha(1);
  if (activated == 1 && screensystem.activegadget.get() == this) HighlightItem();
}

void TTable::HighlightItem() {
  if (selecteditem <= 0 || alive != 1) return;
  SetScale(1, 1);
  // Runs from 128 down past zero and jumps back to 128 once below -128. Its absolute value makes
  // the frame fade from pale to full green and back. The step is per draw, so the speed follows
  // the frame rate.
  pulse -= 6;
  if (pulse < -128) pulse = 128;
  const int pale = Trunc(std::fabs(pulse));
  kv::SetColour(pale, 255, pale);
  const int rx = Trunc(x);
  // One row step per position lands below the headings; without headings one step comes off. With
  // ih 20, position 3 lies at y + 63 or y + 42.
  int ry = Trunc(y + static_cast<float>(selecteditem * (ih + 1)));
  if (showheadings != 1) ry -= ih + 1;
  const float t = kHighlightThickness, fx = static_cast<float>(rx), fy = static_cast<float>(ry),
              fh = static_cast<float>(ih);
  DrawRect(fx - t, fy - t, w - 1 + 2 * t, t);
  DrawRect(fx - t, fy + fh - 1, w + 2 * t, t);
  DrawRect(fx - t, fy - t, t, fh + 2 * t - 1);
  DrawRect(fx + w, fy - t, t, fh + 2 * t - 1);
  kv::SetColour(255, 255, 255);
}

}  // namespace kv
