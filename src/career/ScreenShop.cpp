/*
 * Builds the shop's three catalogues from one table and refreshes them from the current profile.
 * CreateScreen makes the gadgets, with prices and tooltips fixed at that moment; SetUpScreen then
 * picks the tab, shows its panel and marks what is owned. Tabs and pictures tell their callbacks
 * which of them was pressed through the active gadget's name, so the gadget names are part of the
 * logic. A purchase in ButtonBuy ends in SetUpScreen, which brings the counts up to date.
 * CreateScreen has to run first, or SetUpScreen returns before touching a gadget.
 */
#include "career/ScreenShop.h"

#include <algorithm>

#include "career/CareerUi.h"
#include "career/Catalogue.h"
#include "career/Profile.h"
#include "career/ScreenGameMenu.h"
#include "core/Text.h"
#include "ui/GameGlobals.h"
#include "ui/HelpBox.h"
#include "ui/Locale.h"
#include "ui/Music.h"

namespace kv {

TScreen_Shop::TState TScreen_Shop::state;

namespace {

// The colour of the tab shown (the options' selected colour).
constexpr const char16_t* kSelectedColour = u"00FF00";

// Shopping takes a little out of him.

struct Kind {
  const char16_t* word;    // of the gadget names
  const char16_t* folder;  // of the pictures
  String (*name)(int);
  String (*tooltip)(int);
  int (*price)(int);
  // A pointer to member, so that one loop can read the three arrays of whichever profile is
  // current. Entry n of a catalogue is at index n - 1.
  std::array<int, 10> TProfile::*owned;
};
// The order is a rule: index k is also the index into state.catalogues and state.pictures, the
// first argument of BuyShopGoods, and one less than the tab number.
const Kind kKinds[3] = {
    {u"property", u"Property", GetPropertyName, GetPropertyToolTip, GetPropertyPrice, &TProfile::property},
    {u"vehicles", u"Vehicles", GetVehicleName, GetVehicleToolTip, GetVehiclePrice, &TProfile::vehicles},
    {u"items", u"Items", GetItemName, GetItemToolTip, GetItemPrice, &TProfile::items}};

String L(const char16_t* key) { return GetLocalisedText(key); }

}  // namespace

void TScreen_Shop::CreateScreen() {
  // A change of currency builds the shop again: the new one takes the old one's place.
  if (state.screen) screensystem.screenlist.Remove(state.screen);
  state.screen = TScreen::CreateScreen(u"shop", nullptr, nullptr, nullptr);
  // The pictures are kept when the screen is rebuilt. The first picture of the last kind stands
  // for all thirty: while it is empty, the whole set is loaded.
  if (!state.pictures[2][0])
    for (size_t k = 0; k < 3; ++k)
      for (int n = 1; n <= 10; ++n)
        state.pictures[k][size_t(n - 1)] =
            LoadMyImageWhenDrawn(u"GameMedia\\Images\\Shop\\" + String(kKinds[k].folder) + u"\\" +
                                 kKinds[k].folder + u"_" + IntToString(n) + u".png", -1);
  TScreen_GameMenu::AddFrame(state.screen);
  const int vw = virtualwidth;

  state.pan_Shop = TPanel::CreatePanel({.name = u"pan_Shop", .text = L(u"Shop"), .x = 10, .y = 70, .w = vw - 20,
      .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f, .style = 1,
      .bodyheight = 50});
  state.screen->AddGadget(state.pan_Shop);
  // The tabs left to right: items, vehicles, property.
  for (size_t k : {size_t(2), size_t(1), size_t(0)}) {
    // Slots run against the kinds: items (k = 2) get slot 0 at x 20, vehicles slot 1 at x 275,
    // property slot 2 at x 530.
    const int slot = 2 - int(k);
    state.catalogues[k].tab = TButton::CreateButton({.name = u"btn_" + String(kKinds[k].word), .text = L(kKinds[k].folder),
                                               .x = 20 + 255 * slot, .y = 105, .w = 245, .h = 40, .alive = 1,
                                               .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                               .hit = SetUpScreen, .alpha = 1.0f, .style = 1});
    state.pan_Shop->AddChild(state.catalogues[k].tab);
  }

  static const char16_t* const panels[3] = {u"pan_ShopProperty", u"pan_ShopVehicles", u"pan_ShopItems"};
  for (size_t k = 0; k < 3; ++k) {
    Catalogue& c = state.catalogues[k];
    c.panel = TPanel::CreatePanel({.name = panels[k], .text = L(kKinds[k].folder), .x = 10, .y = 160,
        .w = vw - 20, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 0.8f,
        .style = 1, .bodyheight = 340});
    state.screen->AddGadget(c.panel);
    const String word = kKinds[k].word;
    for (int n = 1; n <= 10; ++n) {
      const size_t i = size_t(n - 1);
      // Two rows of five: entry 7 falls in column 1 of the second row, so x is 174 and top is 363.
      const int x = 20 + 154 * ((n - 1) % 5), top = 197 + 166 * ((n - 1) / 5);
      const String namelabel = k == 0 ? u"lbl_propertyname" + IntToString(n) : u"lbl_" + word + IntToString(n);
      c.names[i] = TLabel::CreateLabel({.name = namelabel, .text = kKinds[k].name(n), .x = x, .y = top, .w = 146,
                                        .h = 36, .fontsize = 1, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                        .alpha = 1.0f, .style = 1, .alignment = 1, .forcetxtalpha = 1});
      c.pictures[i] = TButton::CreateButton({.name = u"btn_" + word + IntToString(n), .x = x, .y = top + 38, .w = 146,
                                             .h = 96, .alive = 1, .fontsize = 2, .colour = u"FFFFFF",
                                             .textcolour = u"FFFFFF", .icon = state.pictures[k][i], .hit = ButtonBuy,
                                             .alpha = 0.25f, .style = 10, .tooltip = kKinds[k].tooltip(n)});
      c.prices[i] = TLabel::CreateLabel({.name = u"lbl_" + word + IntToString(n),
                                         .text = FormatMoney(kKinds[k].price(n), 1), .x = x, .y = top + 136, .w = 146,
                                         .h = 22, .fontsize = 1, .colour = u"888888", .textcolour = u"FFFFFF",
                                         .alpha = 1.0f, .style = 1, .alignment = 1, .forcetxtalpha = 1});
      c.panel->AddChild(c.names[i]);
      c.panel->AddChild(c.pictures[i]);
      c.panel->AddChild(c.prices[i]);
    }
  }
  // The help box is tied to a gadget found by name, so this has to come after the tabs are added.
  state.screen->lHelp.AddLast(
      THelpBox::Create(state.screen->GetGadgetByName(u"btn_vehicles"), 0, 0, 0, 0, L(u"CHELP_SHOPBUTTONS"), 1, 2));
}

void TScreen_Shop::SetUpScreen() {
  TScreen::SetActive(u"shop", u"");
  PlayMusic(5);
  if (!state.screen) return;
  TProfile& p = *currentprofile;
  auto unowned = [](const std::array<int, 10>& owned) {
    return std::any_of(owned.begin(), owned.end(), [](int n) { return n == 0; });
  };
  // The first visit opens where there is most left to buy.
  if (state.tab == 0) {
    // Each call replaces the one before, so the last that applies wins: items while one is
    // unowned, else vehicles while one is unowned, else property.
    TScreen::SetActiveGadget(u"btn_property");
    if (unowned(p.vehicles)) TScreen::SetActiveGadget(u"btn_vehicles");
    if (unowned(p.items)) TScreen::SetActiveGadget(u"btn_items");
  }
  // When a tab was pressed its name is the active one. Any other name, such as that of a picture
  // just bought, matches none of the three and leaves the tab as it was.
  const String focused = TGadget::GetActiveGadgetName();
  if (focused == u"btn_property") state.tab = 1;
  if (focused == u"btn_vehicles") state.tab = 2;
  if (focused == u"btn_items") state.tab = 3;

  for (const Catalogue& c : state.catalogues) c.tab->SetColour(u"FFFFFF", u"FFFFFF");
  HidePanels();
  if (state.tab >= 1 && state.tab <= 3) {
    const Catalogue& shown = state.catalogues[size_t(state.tab - 1)];
    shown.tab->SetColour(kSelectedColour, u"FFFFFF");
    shown.panel->Show();
  }
  for (size_t k = 0; k < 3; ++k) {
    const std::array<int, 10>& owned = p.*kKinds[k].owned;
    for (int n = 1; n <= 10; ++n) {
      const size_t i = size_t(n - 1);
      // Bright pictures are what he owns; dim ones can be bought all the same.
      state.catalogues[k].pictures[i]->SetAlph(owned[i] > 0 ? 1.0f : 0.25f);
      String name = kKinds[k].name(n);
      if (owned[i] > 0) name += u" (" + IntToString(owned[i]) + u")";
      state.catalogues[k].names[i]->SetText(name, String(), -1, -1);
    }
  }
  if (p.helppages[17] == 0) {
    TScreen::Tutorial();
    p.MarkTutorialSeen(17);
  }
}

void TScreen_Shop::ButtonBuy() {
  const String name = TGadget::GetActiveGadgetName();
  for (size_t k = 0; k < 3; ++k) {
    const String prefix = u"btn_" + String(kKinds[k].word);
    // The bare prefix is the tab's own name, so a longer name is required. "btn_vehicles7" gives k
    // = 1 and the rest "7", which buys vehicle 7.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const String rest = name.substr(prefix.size());
    if (rest.find_first_not_of(u"0123456789") != String::npos) continue;
    // Only a result of 1 counts as bought; otherwise there is no sound and no refresh.
    if (currentprofile->BuyShopGoods(int(k), TextToInt(rest)) != 1) return;
    PlaySound(sharedmedia.sndCash, gamechannels.fxchannel);
    SetUpScreen();
    return;
  }
}

void TScreen_Shop::HidePanels() {
  // The test for null lets this run before the first build.
  for (const Catalogue& c : state.catalogues)
    if (c.panel) c.panel->Hide();
}

// The pictures go too, so the next CreateScreen loads them again.
void TScreen_Shop::Reset() { state = TState(); }

}  // namespace kv
