/*
 * Builds the gadgets that the editor screens have in common and reads values back from them. The
 * New functions for buttons, tables and combos only return a gadget, and the caller adds it to a
 * screen. The details panel and the kit buttons add theirs to the screen they are given. A panel
 * starts with AddDetails; after that each Label call comes before the gadget of its field, because
 * the label count decides the gadget's row.
 */
#include "world/EditorGadgets.h"

#include "core/Files.h"
#include "core/Paths.h"
#include "core/Text.h"
#include "platform/Image.h"
#include "ui/Locale.h"
#include "ui/Media.h"
#include "world/KitStrings.h"

namespace kv::editor {

String L(std::string_view key) { return GetLocalisedText(key); }

ScreenPtr NewScreen(const char16_t* name, const String& title, const String& quittext, GadgetCallback quit,
                    bool grass) {
  // Our media have no grass picture yet: then the screen takes the default background, without
  // a warning for a picture that is not there.
  static const String kGrass = u"GameMedia/Images/Backgrounds/Grass.png";
  Image bg;
  if (grass && FileType(GamePath(kGrass)) == 1) bg = LoadMyImage(kGrass, -1);
  ScreenPtr scr = TScreen::CreateScreen(name, bg, nullptr, nullptr);
  scr->AddGadget(TButton::CreateButton({.name = u"pan_title", .text = title, .w = 800, .h = 40, .fontsize = 2,
                                        .colour = u"444444", .textcolour = u"FFFFFF", .alpha = 0.9f}));
  scr->AddGadget(NewButton(u"quit", quittext, 690, 10, 100, 20, std::move(quit)));
  return scr;
}

// The height picks the font: 40 pixels or more gives size 2, while the 22-pixel step buttons get
// size 1.
ButtonPtr NewButton(const char16_t* name, const String& text, int x, int y, int w, int h, GadgetCallback hit,
                    const String& colour) {
  return TButton::CreateButton({.name = name, .text = text, .x = x, .y = y, .w = w, .h = h, .alive = 1,
                                .fontsize = h >= 40 ? 2 : 1, .colour = colour, .textcolour = u"FFFFFF",
                                .hit = std::move(hit), .alpha = 1, .style = 1});
}

// Takes no callback and does not set alive, unlike NewButton: it is there to show text.
ButtonPtr NewLabelButton(const char16_t* name, const String& text, int x, int y, int w, int h) {
  return TButton::CreateButton({.name = name, .text = text, .x = x, .y = y, .w = w, .h = h, .fontsize = 1,
                                .colour = u"888888", .textcolour = u"FFFFFF", .alpha = 1, .style = 1});
}

TablePtr NewTable(const char16_t* name, int x, int y, int rows, GadgetCallback ret) {
  // Rows 19 pixels apart: the longest lists still end above the bottom buttons.
  return TTable::CreateTable({.name = name, .x = x, .y = y, .rows = rows, .rowheight = 18, .alive = 1, .fontsize = 1,
                              .highlight = u"FFFF00", .alpha = 1, .showheadings = 1, .ret = std::move(ret)});
}

ComboPtr NewCombo(const char16_t* name, const String& caption, int x, int y, int w, GadgetCallback ret) {
  return TCombo::CreateCombo({.name = name, .caption = caption, .x = x, .y = y, .w = w, .h = 22, .alive = 1,
                              .fontsize = 1, .colour = u"FFFFFF", .textcolour = u"000000", .alpha = 1,
                              .ret = std::move(ret), .style = 1});
}

void TDetails::Label(const String& text) {
  tbl->AddItem({text}, String(), String());
  // Row 0 is the heading, so after the first label rows is 1 and the next gadget lies at RowY(1) +
  // 1 = 50 + 24 + 1 = 75.
  ++rows;
}

// Goes on the row of the latest Label. Two gadgets added without a Label between them would lie on
// top of each other.
InputBoxPtr TDetails::Input(const char16_t* name, int limit, GadgetCallback ret) {
  InputBoxPtr in = TInputBox::CreateInputBox({.name = name, .x = valuex, .y = RowY(rows) + 1, .w = valuew, .h = 22,
                                              .alive = 1, .fontsize = 1, .colour = u"FFFFFF", .textcolour = u"000000",
                                              .limitchars = limit, .alpha = 1, .ret = std::move(ret)});
  scr->AddGadget(in);
  return in;
}

ComboPtr TDetails::Combo(const char16_t* name, const String& caption, GadgetCallback ret) {
  ComboPtr c = NewCombo(name, caption, valuex, RowY(rows) + 1, valuew, std::move(ret));
  scr->AddGadget(c);
  return c;
}

// The row count lives in the returned struct, while the screen and table are shared pointers. Add
// labels and gadgets through one TDetails, as a copy would count its rows separately.
TDetails AddDetails(const ScreenPtr& scr, int labelwidth, int valuex, int valuew) {
  TDetails d;
  d.scr = scr;
  d.valuex = valuex;
  d.valuew = valuew;
  // Rows of 23 pixels and a pixel between them: 24 apart, so the value gadgets line up.
  d.tbl = TTable::CreateTable({.name = u"tbl_details", .x = 10, .y = 50, .rows = 20, .rowheight = 23, .fontsize = 1,
                               .highlight = u"FFFF00", .alpha = 0.9f, .showheadings = 1});
  d.tbl->AddColumn(labelwidth, L("ID"), u"FFFFFF", String(), 0);
  scr->AddGadget(d.tbl);
  return d;
}

// The three parts fill the value column exactly. With valuex 175 and valuew 300, "<" covers 175 to
// 215, the id 220 to 430 and ">" 435 to 475, leaving gaps of 5. The id button starts empty and is
// returned so that the caller can set its text.
ButtonPtr AddIdButtons(const TDetails& d, GadgetCallback prev, GadgetCallback next) {
  const int y = TDetails::RowY(0) + 1;
  d.scr->AddGadget(NewButton(u"btn_idl", u"<", d.valuex, y, 40, 22, std::move(prev)));
  ButtonPtr id = NewLabelButton(u"btn_id", String(), d.valuex + 45, y, d.valuew - 90, 22);
  d.scr->AddGadget(id);
  d.scr->AddGadget(NewButton(u"btn_idr", u">", d.valuex + d.valuew - 40, y, 40, 22, std::move(next)));
  return id;
}

// Works only for tables that show the id as text in column 0.
int SelectedRowId(const TTable& table) {
  return table.GetSelectedItem() > 0 ? TextToInt(table.GetSelectedText(0)) : 0;
}

// The items carry their id as text in their name. Positions count from 1, hence the i - 1 for the
// vector, and 0 is free to mean no match.
int ItemPosition(const TCombo& combo, int id) {
  for (int i = 1; i <= combo.CountItems(); ++i)
    if (TextToInt(combo.buttons.ToVector()[static_cast<size_t>(i - 1)]->name) == id) return i;
  return 0;
}

Image KitPicture(const TKitStrings& kit, const String& path, int skin, int w, int h) {
  // Without a painter, or when it gives no pixels, the result is an empty Image, which callers
  // have to expect.
  PixelBuffer p = kitpainter ? kitpainter(kit, path, skin) : PixelBuffer();
  if (!p) return Image();
  if (p->width > w || p->height > h) {
    // Fitted without changing its shape.
    const float s = std::min(static_cast<float>(w) / p->width, static_cast<float>(h) / p->height);
    // One scale serves both sides. A 128x100 picture for a 64x84 box takes the smaller of 0.5 and
    // 0.84 and becomes 64x50. Pictures that already fit are not enlarged.
    p = ResizePixmap(p, static_cast<int>(p->width * s), static_cast<int>(p->height * s));
  }
  return MakeImage(p, AUTOIMAGEFLAGS);
}

// Refills pictures in the order home, away, third, keeper, so index 0 to 3 is the kit. The columns
// start at 490, 570, 650 and 730, and the last ends at 794.
void AddKitButtons(const ScreenPtr& scr, GadgetCallback edit, std::vector<ButtonPtr>& pictures) {
  static const char16_t* const kEdit[4] = {u"btn_EditKit1", u"btn_EditKit2", u"btn_EditKit3", u"btn_EditKit4"};
  static const char16_t* const kPic[4] = {u"btn_Kit1", u"btn_Kit2", u"btn_Kit3", u"btn_Kit4"};
  static const char* const kText[4] = {"kit_Home", "kit_Away", "kit_Third", "kit_Keeper"};
  pictures.clear();
  for (int i = 0; i < 4; ++i) {
    const int x = 490 + 80 * i;
    // The callback is copied, not moved, because all four buttons need it; they differ by name.
    scr->AddGadget(NewButton(kEdit[i], L(kText[i]), x, 50, 64, 20, edit));
    ButtonPtr pic = TButton::CreateButton({.name = kPic[i], .x = x, .y = 72, .w = 64, .h = 84, .fontsize = 1,
                                           .colour = u"FFFFFF", .textcolour = u"FFFFFF", .alpha = 1, .style = 10});
    scr->AddGadget(pic);
    pictures.push_back(pic);
  }
}

float EditedFloat(const TInputBox& input, float value) {
  const String text = input.GetText();
  // The box has to have been filled with the same 3 decimals for this test to work. A stored
  // 0.12341 shown as 0.123 comes back as 0.12341, while a typed 0.5 is taken as 0.5.
  return text == FloatToText(value, 3) ? value : TextToFloat(text);
}

}  // namespace kv::editor
