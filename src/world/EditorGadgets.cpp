#include "world/EditorGadgets.h"

#include "core/Files.h"
#include "core/Paths.h"
#include "core/Text.h"
#include "match/Kit.h"
#include "platform/Image.h"
#include "ui/Locale.h"
#include "ui/Media.h"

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
  scr->AddGadget(TButton::CreateButton(u"pan_title", title, 0, 0, 800, 40, 0, 2, u"444444", u"FFFFFF", nullptr,
                                       nullptr, 0.9f, 0, String()));
  scr->AddGadget(NewButton(u"quit", quittext, 690, 10, 100, 20, std::move(quit)));
  return scr;
}

ButtonPtr NewButton(const char16_t* name, const String& text, int x, int y, int w, int h, GadgetCallback hit,
                    const String& colour) {
  return TButton::CreateButton(name, text, x, y, w, h, 1, h >= 40 ? 2 : 1, colour, u"FFFFFF", nullptr,
                               std::move(hit), 1, 1, String());
}

ButtonPtr NewLabelButton(const char16_t* name, const String& text, int x, int y, int w, int h) {
  return TButton::CreateButton(name, text, x, y, w, h, 0, 1, u"888888", u"FFFFFF", nullptr, nullptr, 1, 1,
                               String());
}

TablePtr NewTable(const char16_t* name, int x, int y, int rows, GadgetCallback ret) {
  // Rows 19 pixels apart: the longest lists still end above the bottom buttons.
  return TTable::CreateTable(name, x, y, rows, 18, 1, 1, u"FFFF00", 1, 1, std::move(ret));
}

ComboPtr NewCombo(const char16_t* name, const String& caption, int x, int y, int w, GadgetCallback ret) {
  return TCombo::CreateCombo(name, caption, x, y, w, 22, 1, 1, u"FFFFFF", u"000000", 1, std::move(ret), 1);
}

void TDetails::Label(const String& text) {
  tbl->AddItem({text}, String(), String());
  ++rows;
}

InputBoxPtr TDetails::Input(const char16_t* name, int limit, GadgetCallback ret) {
  InputBoxPtr in = TInputBox::CreateInputBox(name, valuex, RowY(rows) + 1, valuew, 22, 1, 1, u"FFFFFF", u"000000",
                                             limit, 1, std::move(ret), 0, String());
  scr->AddGadget(in);
  return in;
}

ComboPtr TDetails::Combo(const char16_t* name, const String& caption, GadgetCallback ret) {
  ComboPtr c = NewCombo(name, caption, valuex, RowY(rows) + 1, valuew, std::move(ret));
  scr->AddGadget(c);
  return c;
}

TDetails AddDetails(const ScreenPtr& scr, int labelwidth, int valuex, int valuew) {
  TDetails d;
  d.scr = scr;
  d.valuex = valuex;
  d.valuew = valuew;
  // Rows of 23 pixels and a pixel between them: 24 apart, so the value gadgets line up.
  d.tbl = TTable::CreateTable(u"tbl_details", 10, 50, 20, 23, 0, 1, u"FFFF00", 0.9f, 1, nullptr);
  d.tbl->AddColumn(labelwidth, L("ID"), u"FFFFFF", String(), 0);
  scr->AddGadget(d.tbl);
  return d;
}

ButtonPtr AddIdButtons(const TDetails& d, GadgetCallback prev, GadgetCallback next) {
  const int y = TDetails::RowY(0) + 1;
  d.scr->AddGadget(NewButton(u"btn_idl", u"<", d.valuex, y, 40, 22, std::move(prev)));
  ButtonPtr id = NewLabelButton(u"btn_id", String(), d.valuex + 45, y, d.valuew - 90, 22);
  d.scr->AddGadget(id);
  d.scr->AddGadget(NewButton(u"btn_idr", u">", d.valuex + d.valuew - 40, y, 40, 22, std::move(next)));
  return id;
}

int SelectedRowId(const TTable& table) {
  return table.GetSelectedItem() > 0 ? TextToInt(table.GetSelectedText(0)) : 0;
}

int ItemPosition(const TCombo& combo, int id) {
  for (int i = 1; i <= combo.CountItems(); ++i)
    if (TextToInt(combo.buttons.ToVector()[static_cast<size_t>(i - 1)]->name) == id) return i;
  return 0;
}

Image KitPicture(const TKitStrings& kit, const String& path, int skin, int w, int h) {
  // Painting lightens black in the strings it is given; the team's own kit must stay as stored.
  TKitStrings copy = kit;
  auto painted = TKit::CreateKit(copy, path);
  if (!painted) return Image();
  PixelBuffer p = painted->GetPaintedPlayer(u"444444", skin, -1, u"444444");
  if (!p) return Image();
  if (p->width > w || p->height > h) {
    // Fitted without changing its shape.
    const float s = std::min(static_cast<float>(w) / p->width, static_cast<float>(h) / p->height);
    p = ResizePixmap(p, static_cast<int>(p->width * s), static_cast<int>(p->height * s));
  }
  return MakeImage(p, AUTOIMAGEFLAGS);
}

void AddKitButtons(const ScreenPtr& scr, GadgetCallback edit, std::vector<ButtonPtr>& pictures) {
  static const char16_t* const kEdit[4] = {u"btn_EditKit1", u"btn_EditKit2", u"btn_EditKit3", u"btn_EditKit4"};
  static const char16_t* const kPic[4] = {u"btn_Kit1", u"btn_Kit2", u"btn_Kit3", u"btn_Kit4"};
  static const char* const kText[4] = {"kit_Home", "kit_Away", "kit_Third", "kit_Keeper"};
  pictures.clear();
  for (int i = 0; i < 4; ++i) {
    const int x = 490 + 80 * i;
    scr->AddGadget(NewButton(kEdit[i], L(kText[i]), x, 50, 64, 20, edit));
    ButtonPtr pic = TButton::CreateButton(kPic[i], String(), x, 72, 64, 84, 0, 1, u"FFFFFF", u"FFFFFF", nullptr,
                                          nullptr, 1, 10, String());
    scr->AddGadget(pic);
    pictures.push_back(pic);
  }
}

float EditedFloat(const TInputBox& input, float value) {
  const String text = input.GetText();
  return text == FloatToText(value, 3) ? value : TextToFloat(text);
}

}  // namespace kv::editor
