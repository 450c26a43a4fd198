/*
 * Runs a blackjack table as a state machine that the screen steps through TBlackJack::Update.
 * ButtonPlay places the bet and calls Play, which deals; the hit button then calls Play again for
 * each further card, and Hold or CheckPlayerScore passes the turn on. DealersTurn then judges or
 * draws once per call, and ShowResult settles the stake through Win, Tie or Lose. When the sound
 * and banners are over, SetUpScreen resets the table for the next bet. The cards live in one
 * shared deck, and the hands hold pointers to cards that stay in it.
 */
#include "minigames/ScreenBlackJack.h"

#include "career/Profile.h"
#include "career/ScreenGameMenu.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "minigames/ScreenCasino.h"
#include "platform/Graphics.h"
#include "ui/Button.h"
#include "ui/Colour.h"
#include "ui/GameGlobals.h"
#include "ui/Label.h"
#include "ui/Locale.h"
#include "ui/MatchFont.h"
#include "ui/Panel.h"
#include "ui/ScreenMessage.h"

namespace kv {

TCard::TState TCard::state;
TBlackJack::TState TBlackJack::table;
TScreen_BlackJack::TState TScreen_BlackJack::state;

namespace {

const String kMedia = u"GameMedia/Images/Casino/BlackJack/";
// The suit text is part of each face's file name, as in "1_heart.png", and is also what Stack
// matches on, so both depend on this spelling.
constexpr const char16_t* kSuits[4] = {u"heart", u"diamond", u"club", u"spade"};

// Null before CreateScreen has run or when no gadget has the name, so every caller checks the
// result.
GadgetPtr Find(const char16_t* name) {
  return TScreen_BlackJack::state.screen ? TScreen_BlackJack::state.screen->GetGadgetByName(name) : nullptr;
}
// A name that is not found is passed over silently; a misspelt one simply changes nothing.
void Show(const char16_t* name, bool show) {
  if (GadgetPtr g = Find(name)) show ? g->Show() : g->Hide();
}

// Where a hand's banners stand: the player's below the middle, the dealer's above it, the
// result in the middle.
enum Place { kPlayerPlace = 100, kDealerPlace = -100, kCentre = 0 };
void Banner(const String& text, int place) {
  TScreenMessage::Create(session.screenwidth / 2, session.screenheight / 2 + place, text, 1000, matchfonts.bmfntMatchL, nullptr, 1.0f,
                         u"FFFFFF");
}
void Shout(const char16_t* key, int place) { Banner(ToUpper(GetLocalisedText(key)), place); }

// Score gives a soft of 0 when there is no second reading, so ace and 6 show as "7 or 17" while
// ace, 6 and 9 show only "16".
String ScoreText(int hard, int soft) {
  if (soft == 0) return IntToString(hard);
  return IntToString(hard) + u" " + GetLocalisedText(u"or") + u" " + IntToString(soft);
}

// Equality is enough because neither hand grows past five: CheckPlayerScore and DealersTurn both
// end that side's drawing at the fifth card.
bool HasFive(const std::vector<CardPtr>& hand) { return hand.size() == 5; }

}  // namespace

// ---- Cards ----------------------------------------------------------------------------------

int TCard::Compare(const TCard& other) const {
  switch (state.sortmode) {
    case 1:
      if (suit != other.suit) return suit < other.suit ? -1 : 1;
      return num < other.num ? -1 : num > other.num ? 1 : 0;
    case 5:
      return randno < other.randno ? -1 : randno > other.randno ? 1 : 0;
    default:
      return 0;
  }
}

// Can be called again at no cost: the back is loaded once and the deck is filled only while empty,
// so existing cards and their keys are kept.
void TCard::SetUp() {
  if (!state.imgBack) {
    state.imgBack = LoadMyImageWhenDrawn(kMedia + u"back.png", -1);
    if (state.imgBack) MidHandleImage(state.imgBack);
  }
  if (state.deck.Count() > 0) return;
  for (const char16_t* suit : kSuits)
    for (int num = 1; num <= 13; ++num) state.deck.AddLast(CreateCard(num, suit));
}

CardPtr TCard::CreateCard(int num, const String& suit) {
  auto c = std::make_shared<TCard>();
  c->randno = RandomInt(1, 9999);
  c->num = num;
  c->suit = suit;
  c->img = LoadMyImageWhenDrawn(kMedia + IntToString(num) + u"_" + suit + u".png", -1);
  if (c->img) MidHandleImage(c->img);
  return c;
}

// Gives every card a new random key and sorts by it. After Stack it only clears the flag, so a
// stacked order survives exactly one call. SetUpScreen's Reset counts as one, so a stack meant for
// the next deal has to be made after the screen is set up.
void TCard::Shuffle() {
  if (state.stacked) {
    state.stacked = 0;
    return;
  }
  for (const CardPtr& c : state.deck) c->randno = RandomInt(1, 9999);
  state.sortmode = 5;
  state.deck.Sort(true);
}

// Takes the card with the lowest key and gives it a key one above the highest, so the next call's
// sort puts it at the bottom. With keys 3, 8 and 9990, the card with 3 becomes 9991 and the next
// pull takes 8. The card never leaves the deck, and cards already in a hand come round again only
// after all the others. An empty deck gives null.
CardPtr TCard::Pull() {
  state.sortmode = 5;
  state.deck.Sort(true);
  CardPtr top = state.deck.First();
  if (!top) return nullptr;
  // Last is read while the list is still in sorted order, so its key is the highest one.
  top->randno = state.deck.Last()->randno + 1;
  return top;
}

void TCard::Stack(const std::vector<std::pair<int, String>>& top) {
  int key = 1;
  // The order before stacking, which the unlisted cards keep among themselves.
  std::vector<CardPtr> rest;
  for (const CardPtr& c : state.deck) rest.push_back(c);
  for (const auto& [num, suit] : top)
    for (const CardPtr& c : state.deck)
      if (c->num == num && c->suit == suit) c->randno = key++;
  for (const CardPtr& c : rest) {
    bool listed = false;
    for (const auto& [num, suit] : top) listed = listed || (c->num == num && c->suit == suit);
    if (!listed) c->randno = key++;
  }
  state.sortmode = 5;
  state.deck.Sort(true);
  state.stacked = 1;
}

// ---- The game -------------------------------------------------------------------------------

void TBlackJack::SetUp() {
  if (!table.sndCardFlip) table.sndCardFlip = LoadMySound(u"GameMedia/Sounds/Casino/CardFlip.ogg", 0);
  TCard::SetUp();
  table.playerhand.clear();
  table.dealerhand.clear();
}

// Clears the hands without touching the deck, since they only share its cards. Winner and reveal
// must go back to 0 here, or the next hand would start with a result or with the dealer's cards
// face up.
void TBlackJack::Reset() {
  TCard::Shuffle();
  table.playerhand.clear();
  table.dealerhand.clear();
  table.state = kHandWaiting;
  table.winner = 0;
  table.reveal = 0;
  TScreenMessage::ClearAll(0);
}

// During the dealer's turn neither branch applies and only the labels are refreshed.
void TBlackJack::Play() {
  if (table.state == kHandWaiting || table.state == kHandOver) {
    Deal();
  } else if (table.state == kHandPlayer) {
    Hit(table.playerhand);
    CheckPlayerScore();
  }
  TScreen_BlackJack::UpdateScoreLabels();
}

void TBlackJack::Deal() {
  Reset();
  // The first two cards off the deck are the player's and the next two the dealer's, which is the
  // order to follow when stacking a deck.
  for (auto* hand : {&table.playerhand, &table.playerhand, &table.dealerhand, &table.dealerhand})
    if (CardPtr c = TCard::Pull()) hand->push_back(c);
  // Set after Reset, which puts the state back to waiting, and before CheckPlayerScore, which may
  // move it on at once for a two-card 21.
  table.state = kHandPlayer;
  PlaySound(table.sndCardFlip, gamechannels.fxchannel);
  CheckPlayerScore();
}

// Only hits avoid a second ace; the deal can still give two, which score 2 or 12.
void TBlackJack::Hit(std::vector<CardPtr>& hand) {
  bool hasace = false;
  for (const CardPtr& c : hand) hasace = hasace || c->num == 1;
  CardPtr card = TCard::Pull();
  // A hand never gets a second ace from a hit: the aces passed over go under the deck. The
  // deck holds 48 other cards, so the search ends.
  for (size_t tries = 0; hasace && card && card->num == 1 && tries < TCard::state.deck.Count(); ++tries)
    card = TCard::Pull();
  if (!card) return;
  hand.push_back(card);
  PlaySound(table.sndCardFlip, gamechannels.fxchannel);
}

// Draws nothing itself: Update sees the new state and starts the dealer once the card sound has
// ended.
void TBlackJack::Hold() {
  table.state = kHandDealer;
  Show(u"btn_hold", false);
  Show(u"btn_hit", false);
}

// Only one ace can count 11, as two would make 22. Ace and king give hard 11 and soft 21; ace, 6
// and 9 give hard 16, and their 26 is dropped to 0.
void TBlackJack::Score(const std::vector<CardPtr>& hand, int& hard, int& soft) {
  hard = soft = 0;
  bool ace = false;
  for (const CardPtr& c : hand) {
    hard += c->num > 10 ? 10 : c->num;
    ace = ace || c->num == 1;
  }
  if (ace) {
    soft = hard + 10;
    if (soft > 21) soft = 0;
  }
}

void TBlackJack::GetPlayerScore(int& hard, int& soft) { Score(table.playerhand, hard, soft); }

void TBlackJack::GetDealerScore(int& hard, int& soft) {
  hard = soft = 0;
  if (table.reveal == 0) return;
  Score(table.dealerhand, hard, soft);
}

// With an ace up and the rest hidden this gives 1 and 11. An empty hand gives 0 and 0, and also
// keeps front() from being called on nothing.
void TBlackJack::GetDealerShownScore(int& hard, int& soft) {
  if (table.reveal != 0 || table.dealerhand.empty()) {
    GetDealerScore(hard, soft);
    return;
  }
  Score({table.dealerhand.front()}, hard, soft);
}

// The order of the tests matters. A bust comes first, so five cards over 21 lose. A two-card 21
// wins before the dealer reveals anything, so his hand is not compared. Five cards or a hard 21
// pass the turn to the dealer with the winner still open. A soft 21 of three or more cards, such
// as ace, 4 and 6, leaves the turn with the player.
void TBlackJack::CheckPlayerScore() {
  int hard = 0, soft = 0;
  GetPlayerScore(hard, soft);
  if (hard > 21) {
    table.state = kHandOver;
    table.winner = 2;
    Shout(u"blackjack_Bust", kPlayerPlace);
  } else if (soft == 21 && table.playerhand.size() == 2) {
    table.state = kHandOver;
    table.winner = 1;
    Shout(u"blackjack_BlackJack", kPlayerPlace);
  } else if (HasFive(table.playerhand)) {
    table.state = kHandDealer;
    Shout(u"blackjack_5CardTrick", kPlayerPlace);
  } else if (hard == 21) {
    table.state = kHandDealer;
  }
  // Relies on the order of the enum: the dealer's turn and the finished hand both come after
  // kHandPlayer.
  if (table.state > kHandPlayer) {
    Show(u"btn_hold", false);
    Show(u"btn_hit", false);
  }
  if (table.state == kHandOver) ShowResult();
}

// Waiting for the effects channel paces the dealer to one step per card sound, and holds the
// finished hand on screen until its sound and banners are gone.
void TBlackJack::Update() {
  if (table.state == kHandDealer && !ChannelPlaying(gamechannels.fxchannel)) {
    DealersTurn();
  } else if (table.state == kHandOver && !ChannelPlaying(gamechannels.fxchannel) && TScreenMessage::Count() == 0) {
    // ButtonPlay hides the quit button for the length of a hand, so hidden here means the table
    // has not been set up again yet. SetUpScreen shows it and resets the state.
    GadgetPtr quit = Find(u"btn_quit");
    if (quit && quit->hidden == 1) TScreen_BlackJack::SetUpScreen();
  }
}

// Judges the hand as it stands and draws at most one card; that card is judged on the next call.
void TBlackJack::DealersTurn() {
  // Must come before GetDealerScore, which reports 0 until the reveal and would make every hand
  // look low enough to draw.
  table.reveal = 1;
  int hard = 0, soft = 0;
  GetDealerScore(hard, soft);
  if (hard > 21) {
    table.state = kHandOver;
    table.winner = 1;
    Shout(u"blackjack_Bust", kDealerPlace);
  } else if (soft == 21 && table.dealerhand.size() == 2) {
    table.state = kHandOver;
    table.winner = 2;
    Shout(u"blackjack_BlackJack", kDealerPlace);
  } else if (HasFive(table.dealerhand)) {
    table.state = kHandOver;
    // Ace and 6 stand on the soft 17. Ace, 6 and 9 have no soft score and a hard 16, so the dealer
    // draws again.
    Shout(u"blackjack_5CardTrick", kDealerPlace);
  } else if (hard > 16 || soft > 16) {
    table.state = kHandOver;
  } else {
    Hit(table.dealerhand);
  }
  TScreen_BlackJack::UpdateScoreLabels();
  if (table.state == kHandOver) ShowResult();
}

// A winner already set by a bust or a two-card 21 is kept; otherwise the hands are compared here.
// A lone five-card hand beats any total, and if both or neither have five, the higher total wins.
// Equal totals leave the winner at 0, a tie.
void TBlackJack::ShowResult() {
  if (table.winner == 0) {
    // The better reading of a hand: ace and 7 count 18, not 8.
    auto total = [](const std::vector<CardPtr>& hand) {
      int hard = 0, soft = 0;
      Score(hand, hard, soft);
      return soft > hard && soft < 22 ? soft : hard;
    };
    const int mine = total(table.playerhand), his = total(table.dealerhand);
    const bool myfive = HasFive(table.playerhand), hisfive = HasFive(table.dealerhand);
    if (myfive && !hisfive) table.winner = 1;
    else if (hisfive && !myfive) table.winner = 2;
    else if (mine > his) table.winner = 1;
    else if (his > mine) table.winner = 2;
  }
  // Read again at the payout, not remembered from the bet, so the stake must not change while a
  // hand runs; ButtonPlay hides its panel for that time.
  const int stake = TScreen_Casino::state.stake;
  if (table.winner == 0) {
    Shout(u"blackjack_Tie", kCentre);
    TScreen_BlackJack::Tie();
  } else if (table.winner == 1) {
    Banner(GetLocalisedText(u"bet_YouWon") + u" " + FormatMoney(2 * stake, 1), kCentre);
    TScreen_BlackJack::Win();
  } else {
    Shout(u"blackjack_DealerWins", kCentre);
    TScreen_BlackJack::Lose();
  }
}

void TBlackJack::Draw() {
  SetDrawStyle(u"FFFFFF", 1, 1, 0, ALPHABLEND);
  auto hand = [](const std::vector<CardPtr>& cards, int y, bool dealer) {
    // Both rows start 100 left of the middle and grow to the right, each card overlapping the one
    // before.
    float x = float(virtualwidth / 2 - 100);
    for (size_t i = 0; i < cards.size(); ++i) {
      const bool face = !dealer || i == 0 || table.reveal == 1;
      const Image& img = face ? cards[i]->img : TCard::state.imgBack;
      if (img) DrawImage(img, float(int(x)), float(y));
      // The step is 30% of the face's width even while the back is drawn, so cards stay in place
      // at the reveal. Faces 100 wide stand 30 apart.
      x += 0.3f * float(ImageWidth(cards[i]->img ? cards[i]->img : TCard::state.imgBack));
    }
  };
  hand(table.dealerhand, virtualheight / 2 - 100, true);
  hand(table.playerhand, virtualheight / 2 + 100, false);
}

// Drops the deck, hands, sound and screen together; SetUp and CreateScreen have to run again
// before another hand.
void TBlackJack::Unload() {
  table = TState();
  TCard::state = TCard::TState();
  TScreen_BlackJack::state = TScreen_BlackJack::TState();
}

// ---- The screen -----------------------------------------------------------------------------

void TScreen_BlackJack::CreateScreen() {
  state.screen = TScreen::CreateScreen(u"blackjack", LoadMyImageWhenDrawn(kMedia + u"bg.png", -1), TBlackJack::Draw,
                                 TBlackJack::Update);
  if (TScreen_GameMenu::state.pan_title) state.screen->AddGadget(TScreen_GameMenu::state.pan_title);
  const int vw = virtualwidth, vh = virtualheight;
  auto hand = [&](const char16_t* panel, const char16_t* title, const char16_t* label, int y) {
    PanelPtr p = TPanel::CreatePanel({.name = panel, .text = GetLocalisedText(title), .x = 580, .y = y,
        .w = 200, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 0.8f,
        .style = 1, .bodyheight = 60});
    p->AddChild(TLabel::CreateLabel({.name = label, .text = u"0", .x = 590, .y = y + 40, .w = 180, .h = 40,
                                     .fontsize = 3, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .alpha = 1.0f,
                                     .style = 10, .alignment = 1, .forcetxtalpha = 1}));
    state.screen->AddGadget(p);
  };
  hand(u"pan_dealer", u"blackjack_DealersHand", u"lbl_dealer", 135);
  hand(u"pan_player", u"blackjack_PlayersHand", u"lbl_player", 335);

  state.screen->AddGadget(TPanel::CreatePanel({.name = u"navpanel", .y = vh - 60, .w = vw, .h = 60,
      .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 1, .alpha = 0.8f}));
  state.screen->AddGadget(TButton::CreateButton({.name = u"btn_quit", .x = 10, .y = vh - 50, .w = 120, .h = 40, .alive = 1,
                                           .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                           .icon = sharedmedia.imgArrowL, .hit = ButtonQuit, .alpha = 1.0f, .style = 1,
                                           .tooltip = GetLocalisedText(u"tt_Back")}));
  state.screen->AddGadget(TButton::CreateButton({.name = u"btn_hold", .text = GetLocalisedText(u"blackjack_Hold"), .x = 255,
                                           .y = vh - 50, .w = 140, .h = 40, .alive = 1, .fontsize = 2,
                                           .colour = u"FF0000", .textcolour = u"FFFFFF", .hit = TBlackJack::Hold,
                                           .alpha = 1.0f, .style = 1}));
  state.screen->AddGadget(TButton::CreateButton({.name = u"btn_hit", .text = GetLocalisedText(u"blackjack_Hit"), .x = 405,
                                           .y = vh - 50, .w = 140, .h = 40, .alive = 1, .fontsize = 2,
                                           .colour = u"00FF00", .textcolour = u"FFFFFF", .hit = TBlackJack::Play,
                                           .alpha = 1.0f, .style = 1}));
  state.screen->AddGadget(TButton::CreateButton({.name = u"btn_play", .x = vw - 130, .y = vh - 50, .w = 120, .h = 40,
                                           .alive = 1, .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                           .icon = sharedmedia.imgTick, .hit = ButtonPlay, .alpha = 1.0f, .style = 1,
                                           .tooltip = GetLocalisedText(u"tt_Play")}));
  if (TScreen_Casino::state.stakepanel) state.screen->AddGadget(TScreen_Casino::state.stakepanel);
}

// Also the way back after each hand. Reset comes before UpdateScoreLabels so that both labels
// return to 0.
void TScreen_BlackJack::SetUpScreen() {
  TScreen::SetActive(u"blackjack", u"");
  TScreen_GameMenu::UpdateTitlePanel();
  TScreen_Casino::ShowTitleButtons();
  for (const char16_t* name : {u"pan_stake", u"btn_quit", u"btn_play"}) Show(name, true);
  Show(u"btn_hold", false);
  Show(u"btn_hit", false);
  TScreen::SetActiveGadget(u"btn_play");
  TBlackJack::Reset();
  UpdateScoreLabels();
}

void TScreen_BlackJack::ButtonPlay() {
  // Ignores a press once a hand has begun, which would otherwise bet a second time.
  if (TBlackJack::table.state != kHandWaiting) return;
  // A refused bet returns before anything is hidden or dealt, leaving the table ready.
  if (currentprofile->Bet(TScreen_Casino::state.stake) == 0) return;
  TScreen_Casino::HideTitleButtons();
  for (const char16_t* name : {u"btn_quit", u"btn_play", u"pan_stake"}) Show(name, false);
  // Shown before Play, because a two-card 21 in the deal makes CheckPlayerScore hide them again;
  // shown afterwards they would stay up on a finished hand.
  Show(u"btn_hold", true);
  Show(u"btn_hit", true);
  TScreen::SetActiveGadget(u"btn_hit");
  TScreen_GameMenu::UpdateTitlePanel();
  UpdateScoreLabels();
  TBlackJack::Play();
}

void TScreen_BlackJack::ButtonQuit() {
  WriteLog(u"ButtonQuit");
  TBlackJack::Reset();
  TScreen_Casino::SetUpScreen();
}

void TScreen_BlackJack::UpdateScoreLabels() {
  int hard = 0, soft = 0;
  TBlackJack::GetPlayerScore(hard, soft);
  if (GadgetPtr l = Find(u"lbl_player")) l->SetText(ScoreText(hard, soft), String(), -1, -1);
  TBlackJack::GetDealerShownScore(hard, soft);
  if (GadgetPtr l = Find(u"lbl_dealer")) l->SetText(ScoreText(hard, soft), String(), -1, -1);
}

void TScreen_BlackJack::Win() {
  PlaySound(sharedmedia.sndCash, gamechannels.fxchannel);
  // Pays 100 for a stake of 50, the same sum ShowResult puts in its banner; Tie pays back 50 and
  // Lose nothing.
  currentprofile->UpdateBank(2 * TScreen_Casino::state.stake);
  currentprofile->CheckAchievement(75);
}

void TScreen_BlackJack::Tie() { currentprofile->UpdateBank(TScreen_Casino::state.stake); }

void TScreen_BlackJack::Lose() { PlaySound(TScreen_Casino::state.sndLose, gamechannels.fxchannel); }

}  // namespace kv
