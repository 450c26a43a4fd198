#include "career/ScreenStable.h"

#include <cmath>

#include "career/CareerUi.h"
#include "career/Profile.h"
#include "career/ScreenGameMenu.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "match/DrawOb.h"
#include "minigames/Horse.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "ui/Colour.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/MatchFont.h"
#include "ui/Music.h"
#include "ui/Options.h"
#include "ui/ScreenMessage.h"

namespace kv {

TScreen_Stable::TState TScreen_Stable::state;

namespace {

constexpr int kStakes[7] = {50, 100, 250, 500, 1000, 2500, 5000};
constexpr const char16_t* kSelected = u"00FF00";  // the chosen chip
constexpr float kFinishX = 11552;                 // a runner whose nose is past this has finished
constexpr int kTrackStart = 5500;
// The runner numbers' text, readable on each runner colour (red, yellow, green, blue, magenta, cyan).
constexpr const char16_t* kNumberText[6] = {u"FFFFFF", u"000000", u"000000", u"FFFFFF", u"FFFFFF", u"000000"};

TScreen_Stable::TMedia& media = TScreen_Stable::state.media;

void LoadMedia() {
  if (media.loaded) return;
  media.loaded = true;
  media.flash = LoadMySound(u"GameMedia/Sounds/Casino/FlashBulb.ogg", 0);
  media.gallop = LoadMySound(u"GameMedia/Sounds/Casino/Gallop.ogg", SOUND_LOOP);
  media.icon_stable = LoadMyImageWhenDrawn(iconpath + u"Stable.png", -1);
  media.icon_race = LoadMyImageWhenDrawn(iconpath + u"PlayRace.png", -1);
  media.icon_star = LoadMyImageWhenDrawn(iconpath + u"Star.png", -1);
  const String dir = u"GameMedia/Images/Stable/";
  media.bg = LoadMyImageWhenDrawn(dir + u"Bg.png", -1);
  media.grass = LoadMyImageWhenDrawn(dir + u"Grass.png", -1);
  media.finishpost = LoadMyImageWhenDrawn(dir + u"FinishPost.png", -1);
  if (media.finishpost) SetImageHandle(media.finishpost, 37, 140);
  for (int n = 1; n <= 6; ++n) {
    Image& post = media.posts[size_t(n - 1)];
    post = LoadMyImageWhenDrawn(dir + u"Post_" + IntToString(n) + u".png", -1);
    if (post) SetImageHandle(post, 20, 82);  // its foot stands on the inner rail's line
  }
  media.railing = LoadMyImageWhenDrawn(dir + u"Railing_01.png", -1);
  if (media.railing) SetImageHandle(media.railing, 12, 63);
  media.finishline = LoadMyImageWhenDrawn(dir + u"FinishLine.png", -1);
}

String L(const char16_t* key) { return GetLocalisedText(key); }

void Say(const char16_t* key) { CareerUi().Message(L(key), 1); }

ButtonPtr Button(const String& name, const String& text, int x, int y, int w, int h, const Image& icon,
                 GadgetCallback hit, const String& tooltip) {
  return TButton::CreateButton({.name = name, .text = text, .x = x, .y = y, .w = w, .h = h, .alive = 1, .fontsize = 1,
                                .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = icon, .hit = std::move(hit),
                                .alpha = 1.0f, .style = 1, .tooltip = tooltip});
}

LabelPtr Label(const String& name, const String& text, int x, int y, int w, int h, const String& colour,
               const String& textcolour, int align) {
  return TLabel::CreateLabel({.name = name, .text = text, .x = x, .y = y, .w = w, .h = h, .fontsize = 1,
                              .colour = colour, .textcolour = textcolour, .alpha = 1.0f, .style = 1, .alignment = align,
                              .forcetxtalpha = 1});
}

PanelPtr Panel(const String& name, const String& title, int x, int y, int w, int body) {
  return TPanel::CreatePanel({.name = name, .text = title, .x = x, .y = y, .w = w, .h = 30,
      .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 0.85f, .style = 1,
      .bodyheight = body});
}

void Dim(const ButtonPtr& b, bool dimmed) {
  b->alive = dimmed ? 0 : 1;
  b->SetAlph(dimmed ? 0.5f : 1.0f);
}

// The horse of the selected row of a table, among the horses that table lists (owned 1 or -1):
// two horses may share a name, and only the one listed there is meant.
std::shared_ptr<THorse> SelectedIn(const TablePtr& table, int owned) {
  if (!table || !THorse::list || table->GetSelectedItem() == 0) return nullptr;
  const String name = table->GetSelectedText(0);
  return THorse::list->FindFirst([&](const THorse& h) { return h.owned == owned && h.name == name; });
}

void SortByValue() {
  if (!THorse::list) return;
  THorse::sortmode = 30;
  THorse::list->Sort(false);
}

// A short field leaves rows without a runner: they stay hidden whenever the race panel shows.
void HideEmptyRows() {
  const size_t runners = THorse::runners ? THorse::runners->Count() : 0;
  for (size_t i = runners; i < 6; ++i)
    for (const GadgetPtr& g : {GadgetPtr(TScreen_Stable::btn_Horse[i]), GadgetPtr(TScreen_Stable::lbl_Odds[i]),
                               GadgetPtr(TScreen_Stable::lbl_Horse[i])})
      if (g) g->Hide();
}

void ShowRaceFrame(bool show) {
  for (const GadgetPtr& g : {GadgetPtr(TScreen_GameMenu::pan_title), GadgetPtr(TScreen_Stable::pan_Race),
                            GadgetPtr(TScreen_Stable::pan_nav), GadgetPtr(TScreen_Stable::pan_stake)})
    if (g) show ? g->Show() : g->Hide();
  if (show) HideEmptyRows();
}

}  // namespace

void TScreen_Stable::CreateScreen() {
  LoadMedia();
  screen = TScreen::CreateScreen(u"stable", nullptr, Draw, Update);
  if (TScreen_GameMenu::pan_title) screen->AddGadget(TScreen_GameMenu::pan_title);
  const int vw = virtualwidth, vh = virtualheight;

  pan_nav = TPanel::CreatePanel({.name = u"pan_nav", .y = vh - 60, .w = vw, .h = 60, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 1.0f, .style = 1});
  btn_StableHome = Button(u"btn_StableHome", String(), 10, vh - 50, 60, 40, imgArrowL, ButtonQuit, String());
  btn_StableStable =
      Button(u"btn_StableStable", L(u"My Stable"), 80, vh - 50, 170, 40, media.icon_stable, ButtonStable, String());
  btn_StartRace = Button(u"btn_StartRace", String(), vw - 130, vh - 50, 120, 40, media.icon_race, ButtonRace,
                         L(u"tt_StartRace"));
  pan_nav->AddChild(btn_StableHome);
  pan_nav->AddChild(btn_StableStable);
  pan_nav->AddChild(btn_StartRace);
  screen->AddGadget(pan_nav);

  // My Stable: the player's horses on the left, those for sale on the right.
  constexpr int kRow = 16, kRows = 16;
  const int pw = vw / 2 - 15, body = vh - 60 - 70 - 30 - 10;
  pan_Owned = Panel(u"pan_Owned", L(u"My Stable"), 10, 70, pw, body);
  pan_Owned->AddChild(Label(u"lbl_Stable", L(u"Stable Size"), 20, 108, 200, 26, u"888888", u"FFFFFF", 0));
  lbl_StableSize = Label(u"lbl_StableSize", String(), 225, 108, 60, 26, u"888888", u"FFFFFF", 1);
  pan_Owned->AddChild(lbl_StableSize);
  tbl_Owned = TTable::CreateTable({.name = u"tbl_Owned", .x = 20, .y = 142, .rows = kRows, .rowheight = kRow,
                                   .alive = 1, .fontsize = 1, .highlight = u"00FF00", .alpha = 1.0f,
                                   .showheadings = 1});
  tbl_Owned->AddColumn(130, L(u"Name"), u"000000", u"FFFFFF", 0);
  tbl_Owned->AddColumn(55, L(u"Energy"), u"000000", u"EEEEEE", 1);
  tbl_Owned->AddColumn(55, L(u"Health"), u"000000", u"FFFFFF", 1);
  tbl_Owned->AddColumn(65, L(u"Form"), u"000000", u"EEEEEE", 1);
  tbl_Owned->AddColumn(60, L(u"Prizes"), u"000000", u"FFFFFF", 1);
  pan_Owned->AddChild(tbl_Owned);
  const int by = vh - 60 - 56, bw = (pw - 40) / 3;
  btn_SellHorse = Button(u"btn_SellHorse", L(u"Sell Horse"), 20, by, bw, 40, nullptr, ButtonSellHorse, String());
  btn_TreatHorse =
      Button(u"btn_TreatHorse", L(u"Treat Horse"), 30 + bw, by, bw, 40, nullptr, ButtonTreatHorse, String());
  btn_RaceHorse = Button(u"btn_RaceHorse", L(u"Race Horse"), 40 + 2 * bw, by, bw, 40, nullptr, ButtonRaceHorse,
                         String());
  pan_Owned->AddChild(btn_SellHorse);
  pan_Owned->AddChild(btn_TreatHorse);
  pan_Owned->AddChild(btn_RaceHorse);
  screen->AddGadget(pan_Owned);

  const int rx = vw / 2 + 5;
  pan_BuyHorse = Panel(u"pan_BuyHorse", L(u"Horses For Sale"), rx, 70, pw, body);
  tbl_BuyHorse = TTable::CreateTable({.name = u"tbl_BuyHorse", .x = rx + 10, .y = 108, .rows = kRows + 2,
                                      .rowheight = kRow, .alive = 1, .fontsize = 1, .highlight = u"00FF00",
                                      .alpha = 1.0f, .showheadings = 1});
  tbl_BuyHorse->AddColumn(120, L(u"Name"), u"000000", u"FFFFFF", 0);
  tbl_BuyHorse->AddColumn(55, L(u"Health"), u"000000", u"EEEEEE", 1);
  tbl_BuyHorse->AddColumn(65, L(u"Form"), u"000000", u"FFFFFF", 1);
  tbl_BuyHorse->AddColumn(60, L(u"Prizes"), u"000000", u"EEEEEE", 1);
  tbl_BuyHorse->AddColumn(65, L(u"Value"), u"000000", kSelected, 1);
  pan_BuyHorse->AddChild(tbl_BuyHorse);
  btn_BuyHorse = Button(u"btn_BuyHorse", L(u"Buy Horse"), rx + pw - 10 - bw, by, bw, 40, nullptr, ButtonBuyHorse,
                        String());
  pan_BuyHorse->AddChild(btn_BuyHorse);
  screen->AddGadget(pan_BuyHorse);

  // The race view: the runners with their odds, and the stable's own chips.
  const int racex = 220, racew = vw - racex - 10;
  pan_Race = Panel(u"pan_Race", L(u"Race"), racex, 70, racew, 6 * 50 + 10);
  for (int n = 1; n <= 6; ++n) {
    const int y = 108 + (n - 1) * 50;
    const size_t i = size_t(n - 1);
    lbl_Horse[i] = Label(u"lbl_Horse" + IntToString(n), IntToString(n), racex + 10, y, 40, 40,
                         THorse::GetHorseColour(n), kNumberText[i], 1);
    lbl_Horse[i]->SetFontSize(2);
    btn_Horse[i] = Button(u"btn_Horse" + IntToString(n), u"Horse " + IntToString(n), racex + 58, y, racew - 208, 40,
                          nullptr, ButtonHorse, String());
    lbl_Odds[i] = Label(u"lbl_Odds" + IntToString(n), String(), racex + racew - 142, y, 132, 40, u"AAAAAA",
                        u"FFFFFF", 1);
    pan_Race->AddChild(lbl_Horse[i]);
    pan_Race->AddChild(btn_Horse[i]);
    pan_Race->AddChild(lbl_Odds[i]);
  }
  screen->AddGadget(pan_Race);

  pan_stake = Panel(u"pan_stake", L(u"casino_Stake"), 10, 70, 200, 7 * 50 + 10);
  for (int n = 1; n <= 7; ++n) {
    const size_t i = size_t(n - 1);
    btn_stake[i] = Button(u"btn_stake" + IntToString(n), FormatMoney(kStakes[i], 0), 20, 108 + int(i) * 50, 180, 40,
                          nullptr, SetStake, String());
    btn_stake[i]->SetColour(kStakes[i] == stake ? kSelected : u"FFFFFF", String());
    pan_stake->AddChild(btn_stake[i]);
  }
  screen->AddGadget(pan_stake);
}

void TScreen_Stable::SetUpScreen(int mystable) {
  TScreen::SetActive(u"stable", u"");
  TScreen_GameMenu::UpdateTitlePanel();
  if (!screen) return;
  TProfile& p = *currentprofile;
  showmystable = mystable != 0 ? 1 : 0;
  for (const GadgetPtr& g : {GadgetPtr(pan_Race), GadgetPtr(pan_stake), GadgetPtr(btn_StableStable),
                            GadgetPtr(btn_StartRace)})
    showmystable ? g->Hide() : g->Show();
  for (const GadgetPtr& g : {GadgetPtr(pan_Owned), GadgetPtr(pan_BuyHorse)}) showmystable ? g->Show() : g->Hide();
  btn_StableStable->SetAlph(p.GetStableSize() < 1 ? 0.5f : 1.0f);
  if (!gallopchannel && media.gallop) gallopchannel = CueSound(media.gallop);
  lbl_StableSize->SetText(IntToString(p.GetStableSize()), String(), -1, -1);
  const bool none = THorse::CountHorsesOwned() == 0;
  for (const ButtonPtr& b : {btn_SellHorse, btn_TreatHorse, btn_RaceHorse}) Dim(b, none);
  RefreshTableForSale();
  RefreshTableOwned();
  if (!THorse::runners || racestate == 0) SetUpNextRace();
  HideEmptyRows();
}

void TScreen_Stable::ButtonStable() {
  if (currentprofile->GetStableSize() < 1) {
    Say(u"CMESSAGE_NOSTABLE");
    return;
  }
  SetUpScreen(1);
}

void TScreen_Stable::ButtonQuit() {
  if (showmystable) {
    SetUpScreen(0);
    return;
  }
  // A race set up and not run is dropped, and nothing was paid for it.
  racenumber = 0;
  racestate = 0;
  StopChannel(gallopchannel);
  gallopchannel.reset();
  // The bars move from where they stood to where the outing left them.
  CareerUi().ShowScreen(u"Relationships", 0);
}

void TScreen_Stable::SetStake() {
  const String name = TGadget::GetActiveGadgetName();
  for (int n = 1; n <= 7; ++n) {
    if (name != u"btn_stake" + IntToString(n)) continue;
    for (const ButtonPtr& b : btn_stake)
      if (b) b->SetColour(u"FFFFFF", String());
    if (btn_stake[size_t(n - 1)]) btn_stake[size_t(n - 1)]->SetColour(kSelected, String());
    stake = kStakes[n - 1];
  }
}

void TScreen_Stable::RefreshTableForSale() {
  if (!tbl_BuyHorse) return;
  SortByValue();
  const int row = std::max(1, tbl_BuyHorse->GetSelectedItem());
  tbl_BuyHorse->ClearItems();
  if (THorse::list)
    for (const auto& h : *THorse::list)
      if (h->owned == -1)
        tbl_BuyHorse->AddItem({h->name, h->GetStringHealth(), h->GetStringForm(), FormatMoney(h->prize, 1),
                               FormatMoney(h->GetValue(), 1)},
                              String(), String());
  tbl_BuyHorse->SelectItemByRow(row);
}

void TScreen_Stable::RefreshTableOwned() {
  if (!tbl_Owned) return;
  SortByValue();
  const int row = std::max(1, tbl_Owned->GetSelectedItem());
  tbl_Owned->ClearItems();
  if (THorse::list)
    for (const auto& h : *THorse::list)
      if (h->owned == 1)
        tbl_Owned->AddItem({h->name, h->GetStringEnergy(), h->GetStringHealth(), h->GetStringForm(),
                            FormatMoney(h->prize, 1)},
                           String(), String());
  tbl_Owned->SelectItemByRow(row);
}

std::shared_ptr<THorse> TScreen_Stable::GetSelectedHorse(const String& name) {
  if (!THorse::list) return nullptr;
  return THorse::list->FindFirst([&](const THorse& h) { return h.name == name; });
}

void TScreen_Stable::ButtonBuyHorse() {
  TProfile& p = *currentprofile;
  if (!p.BuyHorse(SelectedIn(tbl_BuyHorse, -1).get())) return;
  SetUpScreen(1);
  tbl_Owned->SelectItemByRow(1);
  p.CheckAchievement(82);
}

void TScreen_Stable::ButtonSellHorse() {
  if (btn_SellHorse && btn_SellHorse->alph < 1) return;
  const auto h = SelectedIn(tbl_Owned, 1);
  if (!h) {
    Say(u"CMESSAGE_SELECTHORSE");
    return;
  }
  if (!currentprofile->SellHorse(*h)) return;
  SetUpScreen(1);
}

void TScreen_Stable::ButtonTreatHorse() {
  if (btn_TreatHorse && btn_TreatHorse->alph < 1) return;
  const auto h = SelectedIn(tbl_Owned, 1);
  if (!h) {
    Say(u"CMESSAGE_SELECTHORSE");
    return;
  }
  if (!currentprofile->TreatHorse(*h)) return;
  SetUpScreen(1);
}

void TScreen_Stable::ButtonRaceHorse() {
  if (btn_RaceHorse && btn_RaceHorse->alph < 1) return;
  if (racenumber > 6 || (racenumber == 6 && racestate == 0)) {
    Say(u"CMESSAGE_NOMORERACES");
    return;
  }
  if (racestate != 0 && THorse::runners &&
      THorse::runners->FindFirst([](const THorse& h) { return h.owned == 1; })) {
    Say(u"CMESSAGE_ONLY1HORSE");
    return;
  }
  const auto h = SelectedIn(tbl_Owned, 1);
  if (!h) {
    Say(u"CMESSAGE_SELECTHORSE");
    return;
  }
  if (!currentprofile->AskToRaceHorse(*h)) return;
  if (racestate == 0) SetUpNextRace();
  currentprofile->EnterHorseInRace(h);
  RefreshRunners(0);
  ButtonQuit();
}

void TScreen_Stable::ButtonRace() {
  if (racestate == 0)
    SetUpNextRace();
  else if (racestate == 1)
    DoRace();
}

void TScreen_Stable::SetUpNextRace() {
  WriteLog(u"SetUpNextRace");
  racenumber += 1;
  if (racenumber > 6) {
    racenumber = 7;
    Say(u"CMESSAGE_NOMORERACES");
    return;
  }
  if (pan_Race) pan_Race->SetText(L(u"stable_Race") + u" " + IntToString(racenumber) + u" / 6", String(), -1, -1);
  selectedhorse = 0;
  racestate = 1;
  THorse::SelectRunners(6);
  THorse::SetRaceOdds();
  RefreshRunners(0);
  if (btn_StartRace) {
    btn_StartRace->SetIcon(media.icon_race);
    btn_StartRace->CreateToolTip(L(u"tt_StartRace"));
  }
}

void TScreen_Stable::ButtonHorse() {
  if (racestate != 1) return;
  const String name = TGadget::GetActiveGadgetName();
  if (!StartsWith(name, u"btn_Horse")) return;
  const int n = TextToInt(Mid(name, 9));
  // A row without a runner takes no bet.
  if (!THorse::runners || !THorse::runners->FindFirst([n](const THorse& h) { return h.racenum == n; })) return;
  if (currentprofile->bank < stake) {
    Say(u"CMESSAGE_NOTENOUGHCASH");
    return;
  }
  selectedhorse = n;
  RefreshRunners(0);
}

void TScreen_Stable::RefreshRunners(int showpositions) {
  WriteLog(u"RefreshRunners");
  const auto field = THorse::RunnersInOrder();
  if (!pan_Race) return;
  for (size_t i = 0; i < 6; ++i) {
    const ButtonPtr& b = btn_Horse[i];
    const LabelPtr &odds = lbl_Odds[i], &number = lbl_Horse[i];
    if (i >= field.size()) continue;  // hidden below
    if (!pan_Race->hidden)
      for (const GadgetPtr& g : {GadgetPtr(b), GadgetPtr(odds), GadgetPtr(number)}) g->Show();
    const THorse& h = *field[i];
    if (showpositions)
      odds->SetText(L((u"position_" + IntToString(h.raceposition)).c_str()), h.raceposition == 1 ? u"FFFF00" : u"FFFFFF",
                    -1, -1);
    else
      odds->SetText(IntToString(h.betprice) + u" / 1", u"FFFFFF", -1, -1);
    b->SetText(h.name, String(), -1, -1);
    b->SetIcon(h.owned != 0 ? media.icon_star : nullptr);
    const bool chosen = selectedhorse != 0 && h.racenum == selectedhorse;
    const String colour = chosen ? THorse::GetHorseColour(h.racenum) : String(u"FFFFFF");
    b->SetColour(colour, chosen ? ReadableOn(colour, u"FFFFFF") : String(u"FFFFFF"));
  }
  HideEmptyRows();
}

void TScreen_Stable::DoRace() {
  WriteLog(u"DoRace");
  if (!THorse::runners || THorse::runners->IsEmpty()) {
    // Nothing to run: no stake is taken, and the next race may be set up.
    Say(u"stable_NoRunners");
    racestate = 0;
    if (btn_StartRace) {
      btn_StartRace->SetIcon(imgArrowR);
      btn_StartRace->CreateToolTip(L(u"tt_NextRace"));
    }
    return;
  }
  if (!currentprofile->Bet(stake)) return;
  TScreen_GameMenu::UpdateTitlePanel();
  int i = 0;
  for (const auto& h : THorse::RunnersInOrder()) {
    h->xvel = h->strength * h->energy * 0.0015f;
    h->yvel = 0;
    // Each would reach the start line after 30 steps at its starting speed.
    h->x = h->oldx = kTrackStart - 30 * h->xvel;
    h->textpos = 0;
    h->y = h->oldy = float(280 + 40 * i);
    h->frame = RandomInt(0, 7);
    h->img_myjockey = horsemedia.jockeys[size_t(i % 6)];
    ++i;
  }
  camerax = oldcamerax = -kTrackStart;
  racestate = 2;
  TScreenMessage::ClearAll(1);
  ShowRaceFrame(false);
  photo.reset();
  phototime = 0;
  gallopvolume = soundfx / 100;
  SetChannelVolume(gallopchannel, gallopvolume);
  ResumeChannel(gallopchannel);
}

void TScreen_Stable::Update() {
  if (racestate == 3) {
    if (currenttime > phototime + 2500) racestate = 2;
    return;
  }
  if (racestate != 2) return;
  oldcamerax = camerax;
  if (const auto lead = THorse::GetLeadingHorse()) {
    const float target = float(int(-lead->x - 256 + virtualwidth / 1.2f));
    if (camerax < target) camerax = target;
    if (camerax > -11520 + virtualwidth / 1.5f && camerax > target) camerax -= (camerax - target) * 0.25f;
  }
  THorse::UpdateAllRunners();
  if (THorse::runners) {
    THorse::sortmode = 7;
    THorse::runners->Sort();
  }
  bool finished = true;
  int place = 1;
  if (THorse::runners)
    for (const auto& h : *THorse::runners) {
      if (phototime == 0 && h->raceposition == 1) {
        // The winner crossed last step: the photo of this very step, and the bet's news over it.
        if (screen && currentscreen == screen) screen->Draw();
        if (PixelBuffer shot = GrabPixmap(int(offsetx), int(offsety), 800, 600)) photo = MakeGreyscaleImage(shot);
        PlaySound(media.flash, fxchannel);
        racestate = 3;
        phototime = std::max(1, currenttime);
        String text;
        if (selectedhorse != 0 && h->racenum == selectedhorse)
          text = L(u"bet_YouWon") + u" " + FormatMoney(stake * h->betprice, 1);
        else if (selectedhorse != 0)
          text = L(u"bet_YouLost") + u" " + FormatMoney(stake, 1);
        if (!text.empty())
          TScreenMessage::Create(int(offsetx) + virtualwidth / 2, int(offsety) + virtualheight / 2, text, 1000,
                                 bmfntMatchL, nullptr, 1, u"FFFFFF");
      }
      if (h->x > kFinishX && h->raceposition == 0) h->raceposition = place;
      if (h->x <= kFinishX) finished = false;
      ++place;
    }
  if (finished) {
    gallopvolume = std::max(0.0f, gallopvolume - 0.01f);
    SetChannelVolume(gallopchannel, gallopvolume);
    FinishRace();
  }
}

void TScreen_Stable::FinishRace() {
  // The pay-outs in the order the field finished (the runners stand sorted by the race's last
  // step, leader first).
  std::vector<std::shared_ptr<THorse>> finish;
  if (THorse::runners)
    for (const auto& h : *THorse::runners) finish.push_back(h);
  currentprofile->SettleRace(finish, selectedhorse, stake);
  RefreshRunners(1);
  racestate = 0;
  ShowRaceFrame(true);
  if (btn_StartRace) {
    btn_StartRace->SetIcon(imgArrowR);
    btn_StartRace->CreateToolTip(L(u"tt_NextRace"));
  }
  PauseChannel(gallopchannel);
  for (const auto& h : THorse::RunnersInOrder()) h->PostRaceUpdate(h->raceposition);
  RefreshTableOwned();
}

void TScreen_Stable::Draw() {
  SetDrawStyle(u"FFFFFF", 1, 1, 0, ALPHABLEND);
  if (racestate == 3 && photo) {
    DrawImage(photo, 0, 0);
    return;
  }
  const float c = oldcamerax + (camerax - oldcamerax) * tween;
  const int vw = virtualwidth, vh = virtualheight;
  if (const int gw = ImageWidth(media.grass), gh = ImageHeight(media.grass); gw > 0 && gh > 0) {
    const float start = std::fmod(c, float(gw));
    for (float y = 0; y < vh; y += float(gh))
      for (float x = start; x < vw; x += float(gw)) DrawImage(media.grass, x, y);
  }
  auto add = [](const Image& img, float x, float y, int level) {
    if (img) TDrawOb::AddDrawOb({.img = img, .x = x, .y = y, .level = level, .alph = 1, .col = u"FFFFFF",
        .sclx = 1, .scly = 1, .blend = 3});
  };
  const float bgshift = std::fmod(c, 200.0f), railshift = std::fmod(c, 108.0f);
  for (int x = -200; x <= vw + 200; x += 200) add(media.bg, float(x) + bgshift, 0, 2);
  add(media.finishline, 11520 + c, 319, 1);
  add(media.finishpost, 11528 + c, 320, 2);
  for (int x = -108; x <= vw + 108; x += 108) {
    add(media.railing, float(x) + railshift, 285, 2);
    add(media.railing, float(x) + railshift, 535, 4);
  }
  for (int n = 1; n <= 6; ++n) add(media.posts[size_t(n - 1)], 11528 - 1728.0f * n + c, 285, 2);
  if (racestate == 2) THorse::RenderAllRunners(tween, c, 0);
  TDrawOb::RenderAll(1, 0, 0);
}

void TScreen_Stable::Reset() { state = TState(); }

}  // namespace kv
