// The casino drawn headless over our generated media: the lobby's stake chips, roulette's bets
// and spins, blackjack dealt from a stacked deck, and the slot machine's pulls, with every stake
// and prize through the bank. Pictures of every screen in every language are kept with the
// other screenshots.
#include "ui/ScreenTestSupport.h"

#include "CareerRulesFixture.h"
#include "career/Profile.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenHome.h"
#include "core/Random.h"
#include "minigames/ScreenCasino.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "ui/Button.h"
#include "ui/GameGlobals.h"
#include "ui/HelpBox.h"
#include "ui/Label.h"
#include "ui/MatchFont.h"
#include "ui/ScreenMessage.h"

#include <set>

namespace kv {
namespace {

// Plays the casino's lobby and three games without a player, by clicks or by direct calls to the
// screens, and checks the bank, the gadgets and the banners after each round. The fixture builds
// the screens on a fresh profile with 1000 in the bank, a fixed random seed and a scripted UI that
// records messages. The lobby's stake is static state which blackjack and the slot machine share,
// while roulette keeps its own six bets. A round takes the stake at once, runs on repeated updates
// until the game reports its end, and then pays any prize back. Tests therefore seed or stack the
// chances first, start the round, and loop with a cap on the steps.
class Casino : public test::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // The screens keep static state, so whatever an earlier test left must go before anything is
    // loaded.
    Forget();
    UseGameMedia();
    sharedmedia.iconpath = datapath + u"GameMedia/Images/Icons/";
    // The shared icons the program loads at start-up.
    sharedmedia.imgArrowL = LoadMyImage(sharedmedia.iconpath + u"ArrowL.png", -1);
    sharedmedia.imgCross = LoadMyImage(sharedmedia.iconpath + u"Cross.png", -1);
    sharedmedia.imgTick = LoadMyImage(sharedmedia.iconpath + u"Tick.png", -1);
    sharedmedia.imgHelp = LoadMyImage(sharedmedia.iconpath + u"Help.png", -1);
    options.language = u"en";
    // The language has to be chosen before the texts are set up, and both come before Build(),
    // which creates the gadgets that show them.
    TLocale::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    TScreen::SetUp();
    // The screens' default background, which the program's start-up loads with the fonts.
    screensystem.defaultbg = LoadMyImage(u"GameMedia/Images/Backgrounds/MyBg2.png", -1);
    LoadMatchFonts();
    // A borrowed pointer: currentprofile keeps the ownership, so p must not be used after the
    // career is reset.
    p = currentprofile.get();
    p->name = u"Sam Vale";
    p->ResetTutorial(1);
    p->bank = 1000;
    ui = std::make_shared<test::ScriptedCareerUi>();
    SetCareerUi(ui);
    // The source reads the option at each call, so a test can switch currency just by changing
    // options.currency.
    SetCurrencySource([] { return options.currency; });
    SeedRandom(77);
    Build();
  }
  void TearDown() override {
    ResetCareerUi();
    SetCurrencySource(nullptr);
    // The shared icons are globals that outlive the fixture, so they are released by hand before
    // the base class tears down.
    for (Image* i : {&sharedmedia.imgArrowL, &sharedmedia.imgCross, &sharedmedia.imgTick, &sharedmedia.imgHelp}) i->reset();
    Forget();
    ScreenFixture::TearDown();
  }
  static void Forget() {
    TScreen_GameMenu::Reset();
    TScreen_Home::Reset();
    TScreen_Casino::Reset();
    ResetCareer();
  }
  // The screens in the order of the program's build: the game menu first, the lobby before
  // its games.
  static void Build() {
    // Old screens go first, because the language test calls this again for each language and must
    // not find gadgets of the previous one.
    TScreen::ClearAll();
    TScreen_GameMenu::CreateScreen();
    TScreen_Home::CreateScreen();
    TScreen_Casino::CreateScreen();
    TScreen_BlackJack::CreateScreen();
    TScreen_Roulette::CreateScreen();
    TScreen_Slots::CreateScreen();
  }
  // One logic step and one drawn frame (only drawing lets a finished banner go).
  void Step() {
    // The clock moves before the update, so that whatever is timed sees one timestep pass in this
    // step.
    now += timestep;
    At(now);
    TScreen::Update();
    TScreen::Render(0);
  }
  // A picture once a tooltip left from the screen before has faded.
  void Shot(const std::string& name) {
    for (int i = 0; i < 12; ++i) Step();
    SaveShot(GrabPixmap(0, 0, 800, 600), (name + ".png").c_str());
  }
  // The search covers the current screen only, so the same name can give another gadget, or none,
  // after a click that changes screens.
  static GadgetPtr G(const char16_t* name) { return screensystem.currentscreen->GetGadgetByName(name); }
  static std::string Text(const char16_t* name) {
    GadgetPtr g = G(name);
    // An absent gadget gives a readable word, so the comparison fails with a clear message instead
    // of a null pointer being followed.
    return g ? ToUtf8(g->txt) : "missing";
  }
  static std::string T(const char16_t* key) { return ToUtf8(GetLocalisedText(key)); }
  static std::string Money(int amount, int shortform) { return ToUtf8(FormatMoney(amount, shortform)); }
  // The title panel's options and quit buttons: usable (1) or disabled while a stake is out (0).
  static int TitleButtonsUsable() {
    const bool on = TScreen_GameMenu::state.options->alive == 1 && TScreen_GameMenu::state.quit->alive == 1 &&
                    TScreen_GameMenu::state.options->alph == 1.0f && TScreen_GameMenu::state.quit->alph == 1.0f;
    const bool off = TScreen_GameMenu::state.options->alive == 0 && TScreen_GameMenu::state.quit->alive == 0 &&
                     TScreen_GameMenu::state.options->alph == 0.5f && TScreen_GameMenu::state.quit->alph == 0.5f;
    // A mixed state, such as one button dimmed but still alive, gives -1 and so fails a check for
    // either 1 or 0.
    return on ? 1 : off ? 0 : -1;
  }
  // The latest banner queued (an achievement's alert may follow it).
  static std::string Banner() {
    // Messages that carry a label are passed over, and the last of the others wins. With no banner
    // queued the result is an empty string, which the slot machine test relies on for a losing
    // pull.
    std::string last;
    if (screenmessages.list)
      for (const auto& m : *screenmessages.list)
        if (!m->lbl) last = ToUtf8(m->message);
    return last;
  }
  int Messages(const char16_t* key) const {
    int n = 0;
    // Each exact match adds one. The calls pile up through a test, so a test clears them before
    // the click it wants to count.
    for (const std::string& c : ui->calls) n += c == "msg " + T(key);
    return n;
  }

  TProfile* p = nullptr;
  std::shared_ptr<test::ScriptedCareerUi> ui;
};

// ---- The lobby ----------------------------------------------------------------------------

TEST_F(Casino, TheChipsSetTheStakeAndShowItInTheChosenCurrency) {
  TScreen_Casino::SetUpScreen();
  ASSERT_EQ(ToUtf8(screensystem.currentscreen->name), "casino");
  EXPECT_EQ(TScreen_Casino::state.stake, 50) << "before any chip is pressed";
  auto chosen = [] {
    // Every green chip is gathered, not just the first, so a chip left lit after another was
    // pressed shows up as a second name.
    std::string marked;
    for (const GadgetPtr& g : TScreen_Casino::state.stakepanel->GetChildren())
      if (g->colour == u"00FF00") marked += ToUtf8(g->name) + " ";
    return marked;
  };
  EXPECT_EQ(chosen(), "btn_stake1 ");
  struct Press {
    const char16_t* chip;
    int stake;
  };
  // The presses go up and then down the row, so the green mark has to leave the old chip in both
  // directions.
  for (const Press& c : {Press{u"btn_stake3", 250}, Press{u"btn_stake7", 5000}, Press{u"btn_stake2", 100}}) {
    Click(c.chip);
    EXPECT_EQ(TScreen_Casino::state.stake, c.stake);
    EXPECT_EQ(chosen(), ToUtf8(c.chip) + " ");
  }
  // A click beside the chips changes nothing.
  Click(u"btn_roulette");
  // The click before this opened roulette and this one returns to the lobby, so the stake of 100
  // has also survived a visit to a game.
  Click(u"btn_quit");
  EXPECT_EQ(TScreen_Casino::state.stake, 100);

  for (int money : {3, 2, 1}) {
    options.currency = money;
    TScreen_Casino::UpdateStakeCurrency();
    for (size_t i = 0; i < 7; ++i)
      EXPECT_EQ(Text((u"btn_stake" + IntToString(int(i) + 1)).c_str()),
                Money(TScreen_Casino::chipamounts[i], 0))
          << money;
  }
  options.currency = 3;
  TScreen_Casino::UpdateStakeCurrency();
  EXPECT_EQ(Text(u"btn_stake6"), ToUtf8(FormatMoney(2500, 0, 3)));
  // Without this the loop above could pass with the currency ignored: 2500 must read differently
  // in currency 3 and currency 1.
  EXPECT_NE(Text(u"btn_stake6"), ToUtf8(FormatMoney(2500, 0, 1)));

  // Only exact chip amounts have a picture. The four values try nothing at all, a gap between two
  // chips, one below the smallest and one above the largest.
  for (int amount : {0, 75, 49, 5001}) EXPECT_FALSE(TScreen_Casino::GetChipImage(amount)) << amount;
  for (int amount : TScreen_Casino::chipamounts) EXPECT_TRUE(TScreen_Casino::GetChipImage(amount)) << amount;
}

TEST_F(Casino, TheLobbyOpensEachGameAndTheTutorialOnlyOnce) {
  // The page's mark is cleared here so that the 1 below can only come from entering the lobby.
  p->helppages[13] = 0;
  TScreen_Casino::SetUpScreen();
  EXPECT_EQ(p->helppages[13], 1);
  struct Way {
    const char16_t* button;
    const char* screen;
  };
  for (const Way& w : {Way{u"btn_blackjack", "blackjack"}, Way{u"btn_roulette", "roulette"},
                       Way{u"btn_slots", "slots"}}) {
    Click(w.button);
    ASSERT_EQ(ToUtf8(screensystem.currentscreen->name), w.screen);
    // Opening a game puts no stake at risk yet, so the title buttons must still work.
    EXPECT_EQ(TitleButtonsUsable(), 1) << w.screen;
    Click(u"btn_quit");
    ASSERT_EQ(ToUtf8(screensystem.currentscreen->name), "casino") << w.screen;
  }
  Click(u"btn_play");
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "home");
}

// ---- Roulette -----------------------------------------------------------------------------

TEST_F(Casino, RouletteSettlesEveryBetKind) {
  // Bets of different sizes, so that the sum names the bets that won.
  const std::array<int, 6> bets{50, 100, 250, 500, 1000, 2500};  // odd, even, red, black, 1-18, 19-36
  struct Case {
    int number;
    int winnings;
  };
  // A winning bet returns twice its amount. Number 1 is odd, red and low, so it pays 2 * (50 + 250
  // + 1000) = 2600. On 0 and 37 all six bets lose, even though 0 and 37 would otherwise pass as
  // even and odd.
  for (const Case& c : {Case{1, 2 * (50 + 250 + 1000)}, Case{2, 2 * (100 + 500 + 1000)},
                        Case{18, 2 * (100 + 250 + 1000)}, Case{19, 2 * (50 + 250 + 2500)},
                        Case{29, 2 * (50 + 500 + 2500)}, Case{36, 2 * (100 + 250 + 2500)}, Case{0, 0}, Case{37, 0}})
    EXPECT_EQ(TRoulette::Winnings(bets, c.number), c.winnings) << c.number;
  // Every number on the wheel once, and each colour as the table says.
  std::array<int, 38> seen{};
  for (int n : TRoulette::wheelnumbers) ++seen[size_t(n)];
  // The numbers 0 to 37 fill the 38 pockets, so a count of exactly one for each rules out both a
  // gap and a repeat.
  for (int n = 0; n < 38; ++n) EXPECT_EQ(seen[size_t(n)], 1) << n;
  int reds = 0, blacks = 0;
  // The conditional picks which counter to raise. Anything that is not 1 counts as black here,
  // which is why 0 is left out and 37 is checked apart.
  for (int n = 1; n <= 36; ++n) (TRouletteWheel::GetColour(n) == 1 ? reds : blacks) += 1;
  EXPECT_EQ(reds, 18);
  EXPECT_EQ(blacks, 18);
  EXPECT_EQ(TRouletteWheel::GetColour(37), -1);
}

TEST_F(Casino, ASpinTakesTheBetsAndPaysWhereTheBallSettles) {
  TScreen_Roulette::SetUpScreen(1);
  int wins = 0, losses = 0;
  // A dozen seeds give both wins and losses, which the two counts after the loop insist on;
  // otherwise one branch of the banner check might never run.
  for (int seed = 1; seed <= 12; ++seed) {
    SeedRandom(seed);
    p->bank = 1000;
    TScreen_Roulette::state.bets = {50, 0, 100, 0, 0, 250};  // odd, red, 19 to 36
    TScreen_Roulette::ButtonPlay();
    // The bets come to 50 + 100 + 250 = 400 and leave the bank when the wheel starts, not when the
    // ball settles.
    ASSERT_EQ(p->bank, 600) << seed;
    ASSERT_EQ(TRoulette::state.ready, 0);
    EXPECT_EQ(TitleButtonsUsable(), 0);
    EXPECT_EQ(G(u"pan_roulette")->hidden, 1);
    int steps = 0;
    // The cap turns a ball that never settles into a failed check instead of a test that hangs.
    while (TRoulette::state.ready == 0 && steps < 2000) {
      TRoulette::Update();
      ++steps;
    }
    ASSERT_EQ(TRoulette::state.ready, 1) << "the ball settles, seed " << seed;
    EXPECT_GE(steps, 195) << "the wheel must slow first";
    const TRouletteBall& b = *TRoulette::state.ball;
    ASSERT_GE(b.fPocket, 0.0f);
    ASSERT_LT(b.fPocket, 38.0f);
    // The whole part of fPocket is the pocket and the fraction is the place within it. A settled
    // ball must lie in a narrow band of that fraction, with a little slack for float rounding.
    const float inpocket = b.fPocket - std::floor(b.fPocket);
    EXPECT_TRUE(inpocket >= 0.58f - 1e-3f && inpocket <= 0.62f + 1e-3f) << inpocket;
    EXPECT_EQ(TRoulette::state.result, TRoulette::wheelnumbers[size_t(b.fPocket)]);
    const int won = TRoulette::Winnings(TScreen_Roulette::state.bets, TRoulette::state.result);
    // The prize is worked out again from the number that came up. On 19, which is odd, red and
    // high, it is 2 * 400 = 800 and the bank ends at 1400; on 2 no bet wins and it stays at 600.
    EXPECT_EQ(p->bank, 600 + won) << "number " << TRoulette::state.result;
    // A win's banner tells the whole payout, not the gain over the 400 staked, while a loss tells
    // the full total of the bets.
    EXPECT_EQ(Banner(), won > 0 ? T(u"bet_YouWon") + " " + Money(won, 1) : T(u"bet_YouLost") + " " + Money(400, 1));
    (won > 0 ? wins : losses) += 1;
    // Back to betting, with the bets left on the table.
    EXPECT_EQ(TScreen_Roulette::GetBetTotal(), 400);
    EXPECT_EQ(G(u"pan_roulette")->hidden, 0);
    EXPECT_EQ(TitleButtonsUsable(), 1);
    // The banners are cleared so that the next seed's check cannot read this spin's message.
    TScreenMessage::ClearAll(1);
  }
  EXPECT_GT(wins, 0);
  EXPECT_GT(losses, 0);

  // No bets: nothing taken, and the loss of nothing told.
  TScreen_Roulette::ClearBets();
  p->bank = 1000;
  TScreen_Roulette::ButtonPlay();
  // An empty table still spins the wheel to its end; only the money stays where it was.
  for (int i = 0; i < 2000 && TRoulette::state.ready == 0; ++i) TRoulette::Update();
  EXPECT_EQ(p->bank, 1000);
  EXPECT_EQ(Banner(), T(u"bet_YouLost") + " " + Money(0, 1));
}

TEST_F(Casino, TheBallNeverReadsPastTheWheel) {
  TRouletteWheel& w = *TRoulette::state.wheel;
  TRouletteBall& b = *TRoulette::state.ball;
  // Wheel and ball are set by hand, because a seeded spin would rarely meet the exact edge of the
  // full circle.
  w.fRot = 0;
  w.fSpeed = 3;  // still too fast for the ball to fall
  b.fLineRot = 366;
  b.fSpeed = -6;  // lands on 360 degrees: 38.003 pockets round
  b.Update(w);
  EXPECT_GE(b.fPocket, 0.0f);
  EXPECT_LT(b.fPocket, 38.0f);
  // The position must wrap round, not stop at the last pocket: a little past 38 is the start of
  // pocket 0, which holds the number 0.
  EXPECT_EQ(TRoulette::NumberAt(b.fPocket), 0);
  struct Case {
    float pocket;
    int number;
  };
  // Positions wrap in both directions before the fraction is dropped: 38.7 becomes 0.7 and reads
  // pocket 0, -0.5 becomes 37.5 and reads pocket 37, which holds 27, and 19.6 reads pocket 19,
  // which holds 37.
  for (const Case& c : {Case{38.0f, 0}, Case{38.7f, 0}, Case{-0.5f, 27}, Case{37.99f, 27}, Case{19.6f, 37}})
    EXPECT_EQ(TRoulette::NumberAt(c.pocket), c.number) << c.pocket;
}

TEST_F(Casino, RouletteBetsClimbTheLadderAndAreRefusedBeyondTheBank) {
  TScreen_Roulette::SetUpScreen(1);
  struct Case {
    int bank;
    std::array<int, 6> before;
    const char16_t* button;
    int after;  // the pressed bet afterwards
    int refused;
  };
  // A press moves the bet to the next chip: nothing becomes 50 and 250 becomes 500. At 5000 the
  // ladder ends and a press changes nothing, without a message. In the last row the bets already
  // exceed the bank, so the bet stays at 50 and one message is given.
  for (const Case& c : {Case{1000, {0, 0, 0, 0, 0, 0}, u"btn_red", 50, 0},
                        Case{1000, {0, 0, 250, 0, 0, 0}, u"btn_red", 500, 0},
                        Case{9000, {0, 0, 0, 2500, 0, 0}, u"btn_black", 5000, 0},
                        Case{9000, {0, 0, 0, 5000, 0, 0}, u"btn_black", 5000, 0},
                        Case{1000, {0, 0, 0, 0, 1000, 0}, u"btn_1to18", 2500, 0},  // the total may reach the bank
                        Case{1000, {0, 0, 0, 0, 1000, 50}, u"btn_19to36", 50, 1}}) {
    p->bank = c.bank;
    TScreen_Roulette::state.bets = c.before;
    // The bets were written past the buttons, so the labels and chips have to be brought into line
    // before the click.
    TScreen_Roulette::UpdateBetLabels();
    ui->calls.clear();
    Click(c.button);
    // The index follows the order of the bets array: odd, even, red, black, 1 to 18, 19 to 36. The
    // names are compared as strings, since comparing the bare pointers would not compare their
    // text.
    const size_t i = c.button == std::u16string(u"btn_red")      ? 2
                     : c.button == std::u16string(u"btn_black")  ? 3
                     : c.button == std::u16string(u"btn_1to18")  ? 4
                                                                 : 5;
    EXPECT_EQ(TScreen_Roulette::state.bets[i], c.after) << ToUtf8(c.button) << " from " << c.before[i];
    EXPECT_EQ(Messages(u"CMESSAGE_NOTENOUGHCASH"), c.refused) << ToUtf8(c.button);
    // The total number of calls is checked too, so an accepted bet must pass without any message
    // or question.
    EXPECT_EQ(int(ui->calls.size()), c.refused);
  }
  // The labels and chips follow the bets; a bet of nothing shows no chip.
  TScreen_Roulette::ClearBets();
  Click(u"btn_red");
  Click(u"btn_red");
  Click(u"btn_odd");
  EXPECT_EQ(Text(u"lbl_red"), Money(100, 0));
  EXPECT_EQ(Text(u"lbl_odd"), Money(50, 0));
  // Two presses take red from 50 to 100 and one puts 50 on odd, so the total is 150.
  EXPECT_EQ(Text(u"lbl_total2"), Money(150, 0));
  EXPECT_EQ(std::dynamic_pointer_cast<TButton>(G(u"btn_red"))->icon, TScreen_Casino::GetChipImage(100));
  EXPECT_FALSE(std::dynamic_pointer_cast<TButton>(G(u"btn_even"))->icon);
  Click(u"btn_clear");
  EXPECT_EQ(TScreen_Roulette::GetBetTotal(), 0);
  EXPECT_FALSE(std::dynamic_pointer_cast<TButton>(G(u"btn_red"))->icon);

  // A spin the bank cannot cover is refused by the bank and nothing turns.
  p->bank = 100;
  // The bet is written straight into the state to get past the check on the buttons. It is also
  // what a falling bank can lead to, as the bets stay on the table between spins.
  TScreen_Roulette::state.bets = {0, 0, 250, 0, 0, 0};
  ui->calls.clear();
  Click(u"btn_play");
  EXPECT_EQ(p->bank, 100);
  // The refusal has to come before the wheel is started, so the game is still ready and the play
  // button still there.
  EXPECT_EQ(TRoulette::state.ready, 1);
  EXPECT_EQ(Messages(u"CMESSAGE_NOTENOUGHCASH"), 1);
  EXPECT_EQ(G(u"btn_play")->hidden, 0);
}

// ---- Blackjack ----------------------------------------------------------------------------

using Cards = std::vector<std::pair<int, String>>;

TEST_F(Casino, BlackjackFromAStackedDeck) {
  // The deck's top cards: the player's two, the dealer's two, then every card drawn after.
  struct Hand {
    const char* name;
    Cards deck;
    const char* moves;  // H hit, S stand
    int winner;         // 0 tie, 1 player, 2 dealer
    int bank;           // from 1000, for a stake of 100
    const char* player;
    const char* dealer;
  };
  const String h = u"heart", d = u"diamond", c = u"club", s = u"spade";
  // An ace shows both totals, so an ace with a king reads "11 or 21". In the row "five cards each,
  // the higher wins" the player holds 2 and 3 and draws 2, 3 and 4 for 14; the dealer holds 2 and
  // 2 and draws 3, 3 and 5 for 15, and wins. In the row about the second ace the stacked ace is
  // passed over and the 3 after it is drawn, giving 1 + 5 + 3 = 9, or 19.
  const Hand hands[] = {
      {"a natural wins at once, the dealer's second card unseen", {{1, h}, {13, s}, {1, d}, {12, c}}, "", 1, 1100,
       "11 or 21", "1 or 11"},
      {"the dealer's natural beats three-card 21", {{5, h}, {6, h}, {1, s}, {13, c}, {13, h}}, "H", 2, 900, "21",
       "11 or 21"},
      {"the dealer's natural beats five cards", {{2, h}, {3, h}, {1, s}, {13, c}, {2, d}, {3, d}, {4, d}}, "HHH", 2,
       900, "14", "11 or 21"},
      {"five cards beat a dealer standing on 20", {{2, h}, {3, h}, {13, s}, {12, c}, {2, d}, {3, d}, {4, d}}, "HHH",
       1, 1100, "14", "20"},
      {"five cards each, the higher wins",
       {{2, h}, {3, h}, {2, s}, {2, c}, {2, d}, {3, d}, {4, d}, {3, s}, {3, c}, {5, s}},
       "HHH", 2, 900, "14", "15"},
      {"five cards each, equal totals tie",
       {{2, h}, {3, h}, {2, s}, {2, c}, {2, d}, {3, d}, {4, d}, {3, s}, {3, c}, {4, s}},
       "HHH", 0, 1000, "14", "14"},
      {"an ace and a six stand on soft 17", {{1, h}, {6, h}, {1, s}, {6, s}}, "S", 0, 1000, "7 or 17", "7 or 17"},
      {"a bust loses before the dealer plays", {{13, h}, {12, h}, {9, s}, {7, s}, {5, c}}, "H", 2, 900, "25", "9"},
      {"the dealer draws to 16 and busts", {{13, h}, {12, h}, {10, s}, {6, s}, {13, c}}, "S", 1, 1100, "20", "26"},
      {"a hit never brings a second ace", {{1, h}, {5, h}, {9, s}, {8, s}, {1, c}, {3, c}}, "HS", 1, 1100, "9 or 19",
       "17"},
      {"a deal may bring two aces", {{1, h}, {1, s}, {10, s}, {7, s}}, "S", 2, 900, "2 or 12", "17"},
  };
  TScreen_Casino::state.stake = 100;
  for (const Hand& t : hands) {
    SCOPED_TRACE(t.name);
    p->bank = 1000;
    TScreen_BlackJack::SetUpScreen();
    // The deck has to be stacked before the deal, which takes its first four cards from the top.
    TCard::Stack(t.deck);
    TScreen_BlackJack::ButtonPlay();
    // These stop the test if the deal failed, since the moves and the ace check below index both
    // dealt cards.
    ASSERT_EQ(TBlackJack::table.playerhand.size(), 2u);
    ASSERT_EQ(TBlackJack::table.dealerhand.size(), 2u);
    // Only a player who stops by choice has an S. A natural, a total of 21, a bust or a fifth card
    // ends the player's turn by itself.
    for (const char* m = t.moves; *m; ++m) *m == 'H' ? TBlackJack::Play() : TBlackJack::Hold();
    for (int i = 0; i < 20 && TBlackJack::table.state == kHandDealer; ++i) TBlackJack::Update();
    ASSERT_EQ(TBlackJack::table.state, kHandOver);
    EXPECT_EQ(TBlackJack::table.winner, t.winner);
    // The stake of 100 is taken at the deal. A win returns 200 for 1100, a tie returns the 100 for
    // 1000, and a loss returns nothing for 900.
    EXPECT_EQ(p->bank, t.bank);
    EXPECT_EQ(Text(u"lbl_player"), t.player);
    EXPECT_EQ(Text(u"lbl_dealer"), t.dealer);
    // A hand dealt an ace draws none on its hits.
    const auto& mine = TBlackJack::table.playerhand;
    int hitaces = 0;
    // The count starts at the third card, because the two dealt cards may both be aces.
    for (size_t i = 2; i < mine.size(); ++i) hitaces += mine[i]->num == 1;
    if (mine[0]->num == 1 || mine[1]->num == 1) {
      EXPECT_EQ(hitaces, 0);
    }
  }
  // The deck keeps its 52 cards, each once.
  ASSERT_EQ(TCard::state.deck.Count(), 52u);
  std::set<std::pair<int, std::string>> distinct;
  for (const CardPtr& card : TCard::state.deck) distinct.insert({card->num, ToUtf8(card->suit)});
  EXPECT_EQ(distinct.size(), 52u);
}

TEST_F(Casino, ABlackjackHandPlayedThroughTheButtons) {
  p->bank = 1000;
  TScreen_Casino::SetUpScreen();
  Click(u"btn_stake4");  // 500
  Click(u"btn_blackjack");
  ASSERT_EQ(ToUtf8(screensystem.currentscreen->name), "blackjack");
  EXPECT_EQ(G(u"btn_hit")->hidden, 1);
  EXPECT_EQ(G(u"pan_stake")->hidden, 0);
  const String h = u"heart", s = u"spade", c = u"club";
  // The player gets 10 and 8 for 18, the dealer 9 and 7 for 16, and the ten of clubs waits as the
  // dealer's next card.
  TCard::Stack({{10, h}, {8, h}, {9, s}, {7, s}, {10, c}});
  Click(u"btn_play");
  EXPECT_EQ(p->bank, 500);
  EXPECT_EQ(TBlackJack::table.state, kHandPlayer);
  EXPECT_EQ(TitleButtonsUsable(), 0);
  // While the stake is out there is no way to leave, change the stake or deal again; only hit and
  // hold are offered.
  for (const char16_t* hidden : {u"btn_play", u"btn_quit", u"pan_stake"}) EXPECT_EQ(G(hidden)->hidden, 1);
  for (const char16_t* shown : {u"btn_hit", u"btn_hold"}) EXPECT_EQ(G(shown)->hidden, 0);
  EXPECT_EQ(Text(u"lbl_player"), "18");
  EXPECT_EQ(Text(u"lbl_dealer"), "9") << "while the player plays the dealer's label counts his face-up card alone";
  EXPECT_EQ(TBlackJack::table.reveal, 0);
  // Taking the picture runs a dozen steps, and the hand must wait through them for the player's
  // move.
  Shot("CasinoBlackJackHand");
  Click(u"btn_hold");
  // The dealer draws to 16: the ten of clubs takes him to 26.
  for (int i = 0; i < 10 && TBlackJack::table.state != kHandOver; ++i) Step();
  ASSERT_EQ(TBlackJack::table.state, kHandOver);
  EXPECT_EQ(TBlackJack::table.reveal, 1);
  EXPECT_EQ(TBlackJack::table.winner, 1) << "the dealer bust on 26";
  EXPECT_EQ(p->bank, 1500);
  // The payout is twice the stake of 500. The banner names that 1000, although the player is only
  // 500 better off than before the deal.
  EXPECT_EQ(Banner(), T(u"bet_YouWon") + " " + Money(1000, 1));
  Shot("CasinoBlackJackResult");
  // The table clears itself once the banners have gone.
  for (int i = 0; i < 600 && TBlackJack::table.state != kHandWaiting; ++i) Step();
  // The loop before this uses Step and not the table's own update, because the table waits for its
  // banners and those need drawing to go.
  EXPECT_EQ(TBlackJack::table.state, kHandWaiting);
  EXPECT_EQ(G(u"btn_play")->hidden, 0);
  EXPECT_EQ(G(u"pan_stake")->hidden, 0);
  EXPECT_EQ(TitleButtonsUsable(), 1);

  // A stake the bank cannot cover deals nothing.
  p->bank = 400;
  ui->calls.clear();
  // The stake is still the 500 chosen in the lobby, 100 more than the bank now holds.
  Click(u"btn_play");
  EXPECT_EQ(p->bank, 400);
  EXPECT_EQ(TBlackJack::table.state, kHandWaiting);
  EXPECT_TRUE(TBlackJack::table.playerhand.empty());
  EXPECT_EQ(Messages(u"CMESSAGE_NOTENOUGHCASH"), 1);
}

// ---- The slot machine ---------------------------------------------------------------------

TEST_F(Casino, SlotPrizesForEachWinningLine) {
  struct Case {
    int stake, a, b, c, prize;
  };
  // Three alike pay 30 times the stake, so 50 gives 1500. Two alike pay 2.4 times, so 50 gives
  // 120, wherever the odd one stands: first, middle or last. Three different fruits pay nothing.
  for (const Case& c : {Case{50, 3, 3, 3, 1500}, Case{50, 1, 1, 4, 120}, Case{50, 6, 2, 6, 120},
                        Case{50, 0, 7, 7, 120}, Case{250, 2, 5, 2, 600}, Case{2500, 0, 7, 7, 6000},
                        Case{100, 4, 4, 0, 240}, Case{500, 5, 5, 5, 15000}, Case{1000, 1, 2, 1, 2400},
                        Case{5000, 7, 7, 3, 12000}, Case{5000, 7, 7, 7, 150000}, Case{100, 0, 1, 2, 0},
                        Case{5000, 5, 6, 7, 0}})
    EXPECT_EQ(TSlotMachine::Prize(c.stake, c.a, c.b, c.c), c.prize)
        << c.stake << ": " << c.a << c.b << c.c;
}

TEST_F(Casino, APullStopsTheReelsInTurnAndPaysWhatTheLineShows) {
  TScreen_Casino::state.stake = 250;
  TScreen_Slots::SetUpScreen();
  // The strip holds eight fruits one above the other, so an eighth of its height is one fruit.
  // Without a picture the cell is 0, and the check below stops the test before anything is divided
  // by it.
  const int cell = TSlotStrip::state.imgStrip ? ImageHeight(TSlotStrip::state.imgStrip) / 8 : 0;
  ASSERT_EQ(cell, 100);
  int paid = 0;
  for (int seed = 1; seed <= 10; ++seed) {
    SeedRandom(seed);
    // A pull is ignored while a win's banner is up, so the last seed's banner must go before the
    // next pull.
    TScreenMessage::ClearAll(1);
    p->bank = 1000;
    TScreen_Slots::ButtonPlay();
    ASSERT_EQ(p->bank, 750) << seed;
    EXPECT_EQ(TitleButtonsUsable(), 0);
    EXPECT_EQ(G(u"btn_play")->hidden, 1);
    std::vector<int> order;
    for (int i = 0; i < 400 && TSlotMachine::state.spinning == 1; ++i) {
      // Only the clock and the machine are moved on here, not the screens, so the banner of a win
      // is still queued when it is read below.
      now += timestep;
      At(now);
      TSlotMachine::Update();
      for (int r = 0; r < 3; ++r)
        if (TSlotMachine::state.reels[size_t(r)].reelstopped && std::find(order.begin(), order.end(), r) == order.end())
          order.push_back(r);
    }
    ASSERT_EQ(TSlotMachine::state.spinning, 0) << seed;
    // Each reel is noted the first time it is seen stopped, so the list gives the stopping order
    // from left to right.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2})) << seed;
    for (const TSlotStrip& r : TSlotMachine::state.reels) {
      EXPECT_EQ(int(r.yPos1) % cell, 0) << "snapped onto a fruit";
      // The position counts in cells and wraps after eight: 300 is fruit 3, and so is 1100, one
      // full strip further on.
      EXPECT_EQ((int(r.yPos1) / cell) % 8, r.fruit);
    }
    const auto& f = TSlotMachine::state.reels;
    const int prize = TSlotMachine::Prize(250, f[0].fruit, f[1].fruit, f[2].fruit);
    EXPECT_EQ(p->bank, 750 + prize) << seed;
    // Unlike roulette, a losing pull says nothing, so the banner is expected to be empty.
    EXPECT_EQ(Banner(), prize > 0 ? T(u"bet_YouWon") + " " + Money(prize, 1) : std::string());
    paid += prize > 0;
    EXPECT_EQ(G(u"btn_play")->hidden, 0);
    EXPECT_EQ(TitleButtonsUsable(), 1);
  }
  // At least one seed has to pay, or the winning side of the checks above would never have been
  // tried.
  EXPECT_GT(paid, 0);

  // While the win's banner is up a pull is ignored; a pull the bank cannot cover is refused.
  TScreenMessage::Create(400, 300, u"You won", 1000, matchfonts.bmfntMatchL, nullptr, 1, u"FFFFFF");
  p->bank = 1000;
  TScreen_Slots::ButtonPlay();
  // Not even the stake may be taken, since an ignored pull never reaches the bank.
  EXPECT_EQ(p->bank, 1000);
  EXPECT_EQ(TSlotMachine::state.spinning, 0);
  TScreenMessage::ClearAll(1);
  // The stake is still 250, so 200 falls short by 50.
  p->bank = 200;
  ui->calls.clear();
  TScreen_Slots::ButtonPlay();
  EXPECT_EQ(p->bank, 200);
  EXPECT_EQ(TSlotMachine::state.spinning, 0);
  EXPECT_EQ(Messages(u"CMESSAGE_NOTENOUGHCASH"), 1);
}

// The lever drawn at the cabinet's side is pulled with a click on it, as its tooltip says; it
// goes with the button while the reels spin and comes back with it.
TEST_F(Casino, TheSlotMachinesLeverPullsLikeItsButton) {
  TScreen_Casino::state.stake = 50;
  p->bank = 1000;
  TScreen_Slots::SetUpScreen();
  // The shaft and the knob of the lever in the picture.
  for (const auto& [x, y] : {std::pair{664, 196}, std::pair{664, 280}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    TScreenMessage::ClearAll(1);
    // The bank is read again for each point, as the first pull may have won something.
    const int bank = p->bank;
    // The points are measured on the 800 by 600 screen, while the mouse works in window
    // coordinates, hence the added offsets.
    Apply(TInputEvent::MouseMove, 0, int(screensystem.offsetx) + x, int(screensystem.offsety) + y);
    // Press and release each get a step of their own, so that the screen sees the button go down
    // before it comes up.
    Apply(TInputEvent::MouseDown, 1);
    Step();
    Apply(TInputEvent::MouseUp, 1);
    Step();
    EXPECT_EQ(p->bank, bank - 50) << "the pull took the stake";
    ASSERT_EQ(TSlotMachine::state.spinning, 1);
    EXPECT_EQ(G(u"btn_arm")->hidden, 1);
    EXPECT_EQ(ToUtf8(G(u"btn_arm")->lbl_ToolTip->txt), T(u"tt_Slots"));
    for (int i = 0; i < 400 && TSlotMachine::state.spinning == 1; ++i) Step();
    // The reels must have stopped before the next point is tried, because the lever is hidden
    // until then.
    ASSERT_EQ(TSlotMachine::state.spinning, 0);
    EXPECT_EQ(G(u"btn_arm")->hidden, 0);
  }
}

TEST_F(Casino, ASlotMachineWithoutItsReelPictureStillStops) {
  TSlotMachine::Unload();
  // The machine was unloaded first, so setting it up again has to look for its picture in this
  // empty folder and cannot keep the one already loaded.
  datapath = FromUtf8(test::ScratchDir("casino") + "/");  // no pictures here
  TSlotMachine::SetUp();
  ASSERT_FALSE(TSlotStrip::state.imgStrip);
  p->bank = 1000;
  TScreen_Slots::ButtonPlay();
  ASSERT_EQ(TSlotMachine::state.spinning, 1);
  for (int i = 0; i < 400 && TSlotMachine::state.spinning == 1; ++i) {
    now += timestep;
    At(now);
    TSlotMachine::Update();
    // Drawing is part of the test: the reels must also get through a render with no strip to show.
    TScreen::Render(0);
  }
  EXPECT_EQ(TSlotMachine::state.spinning, 0);
  // With no picture there is no cell height to snap to, yet each reel must still end on one of the
  // eight fruits, or the prize would be reckoned from a number outside the range.
  for (const TSlotStrip& r : TSlotMachine::state.reels) {
    EXPECT_GE(r.fruit, 0);
    EXPECT_LT(r.fruit, 8);
  }
}

// ---- Every screen in every language -------------------------------------------------------

TEST_F(Casino, EveryTextIsThereAndFitsAndEveryScreenIsPictured) {
  p->bank = 123456;
  std::vector<std::string> faults;
  // Faults are gathered, not failed on at once, so one run lists them for every screen and
  // language. An '@' in a text marks a key that was not found.
  auto check = [&](const std::string& where, const GadgetPtr& g) {
    if (!g) return;
    const std::string name = where + ToUtf8(g->name);
    if (g->txt.find(u'@') != String::npos) faults.push_back(name + " missing text " + ToUtf8(g->txt));
    if (g->lbl_ToolTip && g->lbl_ToolTip->txt.find(u'@') != String::npos)
      faults.push_back(name + " missing tooltip " + ToUtf8(g->lbl_ToolTip->txt));
    const auto b = std::dynamic_pointer_cast<TButton>(g);
    // A button's icon takes room from its text, so its width is passed to the fitting. Any text
    // that has to shrink from full size is reported with its own width and the gadget's.
    const int iconwidth = b && b->icon ? ImageWidth(b->icon) : 0;
    if (!g->txt.empty() && g->FitText(iconwidth) != TGadget::TextFit::FullSize)
      faults.push_back(name + " \"" + ToUtf8(g->txt) + "\" " + std::to_string(int(g->txtw)) + " px in " +
                       std::to_string(int(g->w)));
  };
  struct Language {
    const char16_t* code;
    const char* name;
  };
  for (const Language& l : {Language{u"en", "English"}, Language{u"de", "German"}, Language{u"es", "Spanish"}}) {
    TLocale::SetCurrentLanguage(l.code);
    // The screens are built again after the language changes, since the gadgets take their texts
    // when they are created.
    Build();
    TScreen_Casino::state.stake = 5000;
    TScreenMessage::ClearAll(1);
    TScreen_Casino::SetUpScreen();
    Shot(std::string("CasinoLobby") + l.name);
    TScreen_Roulette::SetUpScreen(1);
    TScreen_Roulette::state.bets = {50, 0, 5000, 0, 2500, 0};
    TScreen_Roulette::UpdateBetLabels();
    Shot(std::string("CasinoRouletteBets") + l.name);
    // A fixed seed before each random round gives the same numbers in every language, so the
    // pictures can be compared.
    SeedRandom(5);
    p->bank = 123456;
    TScreen_Roulette::ButtonPlay();
    // The spin test requires at least 195 updates before the ball settles, so after 150 steps the
    // picture still shows it moving.
    for (int i = 0; i < 150; ++i) Step();
    Shot(std::string("CasinoRouletteSpin") + l.name);
    for (int i = 0; i < 2000 && TRoulette::state.ready == 0; ++i) Step();
    Step();
    Shot(std::string("CasinoRouletteResult") + l.name);
    TScreenMessage::ClearAll(1);
    TScreen_BlackJack::SetUpScreen();
    // The player is dealt an ace and a 6 and draws the 2 of clubs, for 9 or 19, so the picture
    // shows the label with both totals while the hand is still open.
    TCard::Stack({{1, u"heart"}, {6, u"club"}, {12, u"spade"}, {4, u"diamond"}, {2, u"club"}, {3, u"diamond"}});
    TScreen_BlackJack::ButtonPlay();
    TBlackJack::Play();
    Step();
    Shot(std::string("CasinoBlackJack") + l.name);
    TScreenMessage::ClearAll(1);
    TScreen_Slots::SetUpScreen();
    // The pointer resting on the lever shows its tip; a click pulls it.
    Apply(TInputEvent::MouseMove, 0, int(screensystem.offsetx) + 664, int(screensystem.offsety) + 280);
    // The pointer has to rest for a while before the tip appears, and it stays in place for the
    // click that follows.
    for (int i = 0; i < 90; ++i) Step();
    Shot(std::string("CasinoSlotsLever") + l.name);
    SeedRandom(3);
    Apply(TInputEvent::MouseDown, 1);
    Step();
    Apply(TInputEvent::MouseUp, 1);
    Step();
    EXPECT_EQ(TSlotMachine::state.spinning, 1) << l.name;
    for (int i = 0; i < 28; ++i) Step();
    Shot(std::string("CasinoSlotsSpin") + l.name);
    // The pull is played to its end before the texts are checked, so the play button and the lever
    // are back on the screen.
    for (int i = 0; i < 200 && TSlotMachine::state.spinning == 1; ++i) Step();
    Step();
    Shot(std::string("CasinoSlots") + l.name);
    for (const char16_t* screen : {u"casino", u"roulette", u"blackjack", u"slots"}) {
      // The screens are only made current, not set up again, so the texts checked are the ones the
      // rounds above left on them.
      TScreen::SetActive(screen, u"");
      const std::string where = ToUtf8(l.code) + " " + ToUtf8(screen) + ": ";
      for (const GadgetPtr& g : screensystem.currentscreen->GetGadgetList()) check(where, g);
      for (const auto& page : screensystem.currentscreen->HelpPages())
        if (page->lbl_Help1->txt.find(u'@') != String::npos) faults.push_back(where + "help page missing text");
    }
  }
  // The list is put together only when the check fails, one fault to a line.
  EXPECT_TRUE(faults.empty()) << [&] {
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    return all;
  }();
}

}  // namespace
}  // namespace kv
