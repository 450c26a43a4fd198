/*
 * Sells boots and shows how long the player's present pair will last. CreateScreen lays out ten
 * pairs with a price and a life bar in the same spot, and SetUpScreen decides from the profile
 * which of the two is seen. ButtonBuy works out the pair from the pressed button's name and leaves
 * the purchase itself to the profile. A completed purchase leaves through ButtonPlay, just as the
 * Play button does.
 */
#include "career/ScreenBootShop.h"

#include "career/CareerUi.h"
#include "career/Catalogue.h"
#include "career/Profile.h"
#include "career/ScreenMatchPrep.h"
#include "core/Text.h"
#include "platform/Audio.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/Media.h"
#include "ui/Music.h"
#include "ui/Panel.h"

namespace kv {

TScreen_BootShop::TState TScreen_BootShop::state;

namespace {

String L(const char16_t* key) { return GetLocalisedText(key); }

LabelPtr Label(const String& name, const String& text, int x, int y, int w, int h, int size, const String& colour) {
  return TLabel::CreateLabel({.name = name, .text = text, .x = x, .y = y, .w = w, .h = h, .fontsize = size,
                              .colour = colour, .textcolour = u"FFFFFF", .alpha = 1.0f, .style = 10, .alignment = 1,
                              .forcetxtalpha = 1});
}

}  // namespace

void TScreen_BootShop::CreateScreen() {
  state.screen = TScreen::CreateScreen(u"bootshop", nullptr, nullptr, nullptr);
  // The first picture stands for all ten, since they are loaded in one go. A later build reuses
  // them.
  if (!state.pictures[0])
    for (int n = 1; n <= 10; ++n)
      state.pictures[size_t(n - 1)] =
          LoadMyImageWhenDrawn(u"GameMedia\\Images\\Shop\\Boots\\Boots_" + IntToString(n) + u".png", -1);
  const int vw = virtualwidth, vh = virtualheight;

  PanelPtr title =
      TPanel::CreatePanel({.name = u"pan_title", .text = L(u"Match Preparation"), .w = vw, .h = 60,
          .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 1.0f, .style = 1});
  title->txtalignx = 0;
  title->AddChild(Label(u"lbl_bank", L(u"Bank"), vw - 180, 10, 120, 20, 1, String()));
  state.lbl_cash = Label(u"lbl_cash", String(), vw - 180, 30, 120, 20, 1, u"888888");
  title->AddChild(state.lbl_cash);
  title->AddChild(TButton::CreateButton({.name = u"btn_help", .x = vw - 50, .y = 10, .w = 40, .h = 40, .alive = 1,
                                         .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = sharedmedia.imgHelp,
                                         .hit = TScreen::ButtonHelp, .alpha = 1.0f, .style = 1,
                                         .tooltip = L(u"tt_Help")}));
  state.screen->AddGadget(title);

  PanelPtr nav = TPanel::CreatePanel({.name = u"pan_nav", .y = vh - 60, .w = vw, .h = 60, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 1.0f, .style = 1});
  nav->AddChild(TButton::CreateButton({.name = u"btn_play", .x = vw - 130, .y = vh - 50, .w = 120, .h = 40, .alive = 1,
                                       .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = sharedmedia.imgTick,
                                       .hit = ButtonPlay, .alpha = 1.0f, .style = 1, .tooltip = L(u"tt_Proceed")}));
  state.screen->AddGadget(nav);

  // Two rows of five pairs: the picture, the three bonuses, and the price or the life left.
  PanelPtr shop =
      TPanel::CreatePanel({.name = u"pan_ShopBoots", .text = L(u"Boots"), .x = 10, .y = 70, .w = 780, .h = 30,
          .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 0.8f, .style = 1,
          .bodyheight = 430});
  // Pairs are numbered from 1 in names and in calls to the catalogue, while the arrays start at 0.
  for (int n = 1; n <= 10; ++n) {
    const size_t i = size_t(n - 1);
    // The remainder gives the column and the quotient the row. Pair 7 has index 6, so it stands in
    // column 1 of row 1, at x = 16 + 154 = 170 and y = 108 + 212 = 320.
    const int x = 16 + int(i % 5) * 154, y = 108 + int(i / 5) * 212;
    const String num = IntToString(n);
    // The number at the end of the name is how ButtonBuy recognises the pair. The faint alpha
    // lasts until SetUpScreen raises it to 1.0.
    state.buttons[i] = TButton::CreateButton({.name = u"btn_boots" + num, .x = x, .y = y, .w = 146, .h = 85, .alive = 1,
                                        .fontsize = 1, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                        .icon = state.pictures[i], .hit = ButtonBuy, .alpha = 0.25f, .style = 1});
    shop->AddChild(state.buttons[i]);
    struct Bonus {
      const char16_t* name;
      const char16_t* caption;
      int code;
    };
    // The caption is what the player reads, and the code picks the bonus from the catalogue. The
    // name only identifies the label, and the first one differs from its caption.
    static constexpr Bonus kBonuses[3] = {
        {u"lbl_tackling", u"Dribbling", 2}, {u"lbl_passing", u"Passing", 4}, {u"lbl_shooting", u"Shooting", 6}};
    // The three lines start 88, 113 and 138 below the picture's top and end at 163, just above the
    // price at 165.
    for (int b = 0; b < 3; ++b)
      shop->AddChild(Label(kBonuses[b].name + num,
                           L(kBonuses[b].caption) + u" +" + IntToString(GetBootsBonus(n, kBonuses[b].code)), x,
                           y + 88 + b * 25, 146, 25, 1, String()));
    state.prices[i] = Label(u"lbl_boots" + num, FormatMoney(GetBootsPrice(n), 0), x, y + 165, 146, 40, 3, u"888888");
    state.lives[i] = TProgressBar::CreateProgressBar({.name = u"prg_boots" + num, .x = x, .y = y + 165, .w = 146, .h = 40,
                                                .fontsize = 1, .colour = u"DDDDDD", .fillcolour = u"00FF00",
                                                .textcolour = u"FFFFFF", .alpha = 1.0f, .framestyle = 3});
    // The bar lies exactly over the price label, so one of the two has to be hidden at any time.
    state.lives[i]->Hide();
    shop->AddChild(state.prices[i]);
    shop->AddChild(state.lives[i]);
  }
  state.screen->AddGadget(shop);
}

void TScreen_BootShop::SetUpScreen() {
  TScreen::SetActive(u"bootshop", u"");
  PlayMusic(5);
  // Without a built screen there are no gadgets to fill, though the activation and music above
  // have already happened.
  if (!state.screen) return;
  const TProfile& p = *currentprofile;
  state.lbl_cash->SetText(FormatMoney(p.bank, 0), String(), -1, -1);
  for (int n = 1; n <= 10; ++n) {
    const size_t i = size_t(n - 1);
    // Asked for again on each visit, because a price can fall to zero between visits; zero is
    // written as the word for free.
    const int price = GetBootsPrice(n);
    // In full: the short form reads "$1K" for the 1,000 and the 1,500 pair alike.
    state.prices[i]->SetText(price > 0 ? FormatMoney(price, 0) : L(u"price_Free"), String(), -1, -1);
    // Each pair starts as not owned. This undoes what an earlier visit showed for a pair that has
    // since worn out or been replaced.
    state.prices[i]->Show();
    state.lives[i]->Hide();
    const int left = p.boots[i];
    if (left > 0) {
      state.prices[i]->Hide();
      state.lives[i]->Show();
      // A match is worth 20 percent, so five matches left fill the bar and three fill 60 percent
      // of it.
      state.lives[i]->SetPercent(float(20 * left), 1);
      state.lives[i]->SetText(IntToString(left) + u" " + L(left == 1 ? u"Match" : u"Matches"), String(), -1, -1);
      // The later test wins: three or more matches stay green, two turn orange, and one passes
      // both tests and ends red.
      String fill = u"00FF00";
      if (left < 3) fill = u"FF6600";
      if (left < 2) fill = u"FF0000";
      state.lives[i]->fillcolour = fill;
    }
    state.buttons[i]->SetAlph(1.0f);
  }
  TProfile& q = *currentprofile;
  if (q.helppages[18] == 0) {
    TScreen::Tutorial();
    q.MarkTutorialSeen(18);
  }
}

void TScreen_BootShop::ButtonBuy() {
  // The whole name is compared, not its beginning, so "btn_boots10" is not taken for pair 1. A
  // name that matches no pair leaves n at 0 and the press does nothing.
  const String name = TGadget::GetActiveGadgetName();
  int n = 0;
  for (int k = 1; k <= 10; ++k)
    if (name == u"btn_boots" + IntToString(k)) n = k;
  if (n == 0) return;
  // Read before the purchase, so the cash sound goes by the price that applied when the button was
  // pressed.
  const bool paid = GetBootsPrice(n) > 0;
  const int bought = currentprofile->BuyBootsFromShop(n);
  // A result of 0 keeps the player in the shop. Any other result leaves it, but the cash sound
  // needs a result of exactly 1 and a price above zero.
  if (bought == 0) return;
  if (bought == 1 && paid && sharedmedia.sndCash) PlaySound(sharedmedia.sndCash, gamechannels.fxchannel);
  ButtonPlay();
}

void TScreen_BootShop::ButtonPlay() {
  // The music is chosen after the match preparation has been set up, so this track is the last one
  // asked for.
  TScreen_MatchPrep::SetUpScreen();
  PlayMusic(2);
}

// The pictures are dropped with the gadgets, so the next build loads them again.
void TScreen_BootShop::Reset() { state = TState(); }

}  // namespace kv
