// The stable drawn headless over a career of our world and pressed through the real input path:
// buying, treating and selling horses through the bank, a bet and a race with its camera, photo
// and places, the player's horse entered in a full field, and every text in every language.
// Pictures are kept with the other screenshots.
#include "ui/ScreenTestSupport.h"

#include "CareerRulesFixture.h"
#include "career/Profile.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenStable.h"
#include "match/DrawOb.h"
#include "match/DrawTarget.h"
#include "minigames/Horse.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "ui/GameGlobals.h"
#include "ui/HelpBox.h"
#include "ui/Media.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/Team.h"

namespace kv {
namespace {

// Drives the stable screen as a player would: the tests queue answers, click buttons by name, then
// compare the screen's static state, the global horse list, the bank and the questions asked.
// SetUp builds a career with 5,000,000 in the bank and one stable, and swaps the career's message
// boxes for a scripted one that records calls and gives the queued answers. Build makes the game
// menu and the stable, and a test then calls SetUpScreen with 0 for the race view or 1 for the
// player's own stable. Because nearly everything touched is global, ResetStable runs both before
// and after each test.
class StableScreen : public test::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    ResetStable();
    UseGameMedia();
    sharedmedia.iconpath = datapath + u"GameMedia/Images/Icons/";
    user = test::ScratchDir("stable");
    std::filesystem::create_directories(user + "/Save");
    saveloc = FromUtf8(user + "/");
    options.language = u"en";
    TLocale::SetUp();
    // A fatal failure inside a helper returns only from that helper. The macro makes SetUp return
    // as well, and the test body is then not run on a half-open screen.
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    TScreen::SetUp();
    InstallGraphicsDrawTarget();
    TProfile::SetUp();
    p = currentprofile.get();
    p->name = u"Sam Vale";
    p->ResetTutorial(1);
    p->bank = 5000000;
    p->property[4] = 1;  // one stable: room for two horses
    // Shared on purpose: the screens ask through the installed interface while the tests keep this
    // pointer to queue answers and read the recorded calls.
    ui = std::make_shared<test::ScriptedCareerUi>();
    SetCareerUi(ui);
    Build();
  }
  void TearDown() override {
    ResetCareerUi();
    ResetStable();
    // The draw target is a global pointer, so it is taken away before the base fixture ends the
    // screen's own set-up.
    TDrawOb::SetDrawTarget(nullptr);
    ScreenFixture::TearDown();
  }
  static void ResetStable() {
    TScreen_GameMenu::Reset();
    TScreen_Stable::Reset();
    ResetHorseMedia();
    ResetCareer();
    ResetTeams();
    ResetCompetitions();
    TContinent::list.reset();
  }
  // ClearAll comes first because this runs more than once in a test: the language test calls it
  // after each change of language, so that the gadgets are created with the new texts.
  static void Build() {
    TScreen::ClearAll();
    TScreen_GameMenu::CreateScreen();
    TScreen_Stable::CreateScreen();
  }
  // Renders a frame before grabbing, so the picture shows what the last click or step changed and
  // not the frame before it.
  void Shot(const std::string& name) {
    TScreen::Render(0.5f);
    SaveShot(GrabPixmap(0, 0, 800, 600), name.c_str());
  }
  // The way back from a table row, which gives only text, to its horse. The first horse of that
  // name is returned, or null when there is none, so callers assert the result.
  static std::shared_ptr<THorse> Named(const String& name) {
    return horseglobals.list->FindFirst([&](const THorse& h) { return h.name == name; });
  }
  // Expected texts are looked up by key in the current language, so the tests do not depend on the
  // wording.
  static std::string T(const char16_t* key) { return ToUtf8(GetLocalisedText(key)); }
  static std::string Said(const char16_t* key) { return "msg " + T(key) + " grab"; }
  // The sum is put into the text just as the player reads it, so one comparison checks both which
  // question was asked and the amount. Treating 10 points, for example, expects the question with
  // 10,000 in it.
  static std::string Asked(const char16_t* key, int cash) {
    return "ask " + ToUtf8(Replace(GetLocalisedText(key), u"$cash", FormatMoney(cash, 1))) + " 11";
  }

  std::string user;
  TProfile* p = nullptr;
  std::shared_ptr<test::ScriptedCareerUi> ui;
};

// One balance runs through the whole test: 5,000,000, less the horse's value, less 10,000 for
// treatment, then set to 19,999 and raised by the sale. A step moved or removed changes what the
// later ones must expect.
TEST_F(StableScreen, BuyingTreatingAndSellingGoThroughTheBank) {
  TScreen_Stable::SetUpScreen(0);
  ASSERT_EQ(ToUtf8(screensystem.currentscreen->name), "stable");
  // Nothing owned: the owned horses' buttons are dimmed and do nothing.
  ASSERT_NO_FATAL_FAILURE(Click(u"btn_StableStable"));
  ASSERT_EQ(TScreen_Stable::state.pan_Owned->hidden, 0);
  EXPECT_EQ(TScreen_Stable::state.pan_Race->hidden, 1);
  EXPECT_EQ(TScreen_Stable::state.lbl_StableSize->txt, u"2");
  EXPECT_EQ(TScreen_Stable::state.btn_SellHorse->alph, 0.5f);
  ASSERT_NO_FATAL_FAILURE(Click(u"btn_SellHorse"));
  EXPECT_TRUE(ui->calls.empty());

  // For sale, most valuable first.
  const TablePtr sale = TScreen_Stable::state.tbl_BuyHorse;
  int forsale = 0;
  // The horse's owned field has three values here: -1 for sale, 1 the player's, 0 neither. Each
  // comparison adds 0 or 1, which makes the sum a count.
  for (const auto& h : *horseglobals.list) forsale += h->owned == -1;
  // At least two are needed: one to buy, and one left in the table for the later attempt with a
  // full stable.
  ASSERT_GT(forsale, 1);
  ASSERT_EQ(sale->CountItems(), forsale);
  // Starts above the values to come so that the first row passes; after that each row may equal
  // the one before but not exceed it.
  int last = 1 << 30;
  for (int row = 1; row <= forsale; ++row) {
    sale->SelectItemByRow(row);
    const auto h = Named(sale->GetSelectedText(0));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->owned, -1);
    EXPECT_LE(h->GetValue(), last);
    EXPECT_EQ(sale->GetSelectedText(4), FormatMoney(h->GetValue(), 1));
    last = h->GetValue();
  }
  // The loop above left the last row selected, so the most valuable horse is picked again before
  // buying.
  sale->SelectItemByRow(1);
  const auto horse = Named(sale->GetSelectedText(0));
  const int value = horse->GetValue();
  // A No changes nothing; a Yes pays the value.
  ASSERT_NO_FATAL_FAILURE(Click(u"btn_BuyHorse"));
  // No answer was queued for this click, and the unanswered question counts as a No.
  EXPECT_EQ(horse->owned, -1);
  ui->answers = {1};
  ASSERT_NO_FATAL_FAILURE(Click(u"btn_BuyHorse"));
  EXPECT_EQ(ui->calls.back(), Asked(u"CMESSAGE_BUYHORSE", value));
  EXPECT_EQ(horse->owned, 1);
  EXPECT_EQ(p->bank, 5000000 - value);
  EXPECT_GT(p->achievements[81], 0) << "achievement 82";
  EXPECT_EQ(TScreen_Stable::state.tbl_Owned->CountItems(), 1);
  // The same table pointer is read after the purchase, so the view has to refill its table in
  // place.
  EXPECT_EQ(sale->CountItems(), forsale - 1);
  EXPECT_EQ(TScreen_Stable::state.btn_SellHorse->alph, 1.0f);

  // Treating: 1000 a point of health missing; a healthy horse needs none; the bank may refuse.
  horse->health = 90;
  // Cleared so that the whole list can be compared below: exactly one question, for 100 - 90 = 10
  // points at 1000 each, and no other message.
  ui->calls.clear();
  ui->answers = {1};
  ASSERT_NO_FATAL_FAILURE(Click(u"btn_TreatHorse"));
  EXPECT_EQ(ui->calls, std::vector<std::string>{Asked(u"CMESSAGE_TREATHORSE", 10000)});
  EXPECT_EQ(horse->health, 100);
  EXPECT_EQ(p->bank, 5000000 - value - 10000);
  // Half a point short still counts as healthy, so neither a question nor a charge follows.
  horse->health = 99.5f;
  ASSERT_NO_FATAL_FAILURE(Click(u"btn_TreatHorse"));
  EXPECT_EQ(ui->calls.back(), Said(u"CMESSAGE_HORSEHEALTHY"));
  horse->health = 80;
  // Twenty missing points cost 20,000, which leaves this bank one short. Health and bank must both
  // stay as they were.
  p->bank = 19999;
  ui->answers = {1};
  ASSERT_NO_FATAL_FAILURE(Click(u"btn_TreatHorse"));
  EXPECT_EQ(ui->calls.back(), "msg " + T(u"CMESSAGE_NOTENOUGHCASH"));
  EXPECT_EQ(horse->health, 80);
  EXPECT_EQ(p->bank, 19999);
  TScreen_Stable::SetUpScreen(1);
  Shot("StableMyStable.png");

  // Selling: the value back, and the horse is nobody's and not for sale.
  ui->answers = {1};
  ASSERT_NO_FATAL_FAILURE(Click(u"btn_SellHorse"));
  // The value is read after the sale, so this also requires that selling does not change what the
  // horse is worth.
  EXPECT_EQ(ui->calls.back(), Asked(u"CMESSAGE_SELLHORSE", horse->GetValue()));
  EXPECT_EQ(horse->owned, 0);
  EXPECT_EQ(p->bank, 19999 + horse->GetValue());
  EXPECT_EQ(TScreen_Stable::state.tbl_Owned->CountItems(), 0);
  EXPECT_EQ(sale->CountItems(), forsale - 1);

  // A full stable is refused before any question; no stable at all, before the view opens.
  int owned = 0;
  // Two horses fill the single stable. The comma joins both changes into the one statement of the
  // if, so the count moves only when a horse is taken.
  for (const auto& h : *horseglobals.list)
    if (h->owned == 0 && owned < 2) h->owned = 1, ++owned;
  ui->calls.clear();
  // A Yes is waiting, yet the list below holds just the refusal, which shows that no purchase was
  // offered.
  ui->answers = {1};
  ASSERT_NO_FATAL_FAILURE(Click(u"btn_BuyHorse"));
  EXPECT_EQ(ui->calls, std::vector<std::string>{Said(u"CMESSAGE_STABLE_NOROOM")});
  p->property[4] = 0;
  ASSERT_NO_FATAL_FAILURE(Click(u"btn_StableHome"));  // back to the race view
  EXPECT_EQ(TScreen_Stable::state.pan_Race->hidden, 0);
  // Dimmed, yet it still answers a press with the reason, unlike the dimmed sell button, which
  // stays silent.
  EXPECT_EQ(TScreen_Stable::state.btn_StableStable->alph, 0.5f);
  ASSERT_NO_FATAL_FAILURE(Click(u"btn_StableStable"));
  EXPECT_EQ(ui->calls.back(), Said(u"CMESSAGE_NOSTABLE"));
  EXPECT_EQ(TScreen_Stable::state.pan_Owned->hidden, 1);
}

TEST_F(StableScreen, ABetAndARaceFromTheOddsToThePlaces) {
  TScreen_Stable::SetUpScreen(0);
  // The race state goes 1 for the odds and bets, 2 for the running, 3 for the photo and 0 for the
  // results; the start button then leads back to 1.
  ASSERT_EQ(TScreen_Stable::state.racestate, 1);
  EXPECT_EQ(ToUtf8(TScreen_Stable::state.pan_Race->txt), T(u"stable_Race") + " 1 / 6");
  for (int n = 1; n <= 6; ++n) {
    const auto h = horseglobals.runners->FindFirst([n](const THorse& r) { return r.racenum == n; });
    ASSERT_TRUE(h);
    // Runners are numbered from 1 and the rows' arrays from 0, hence n - 1 here and for the odds.
    EXPECT_EQ(TScreen_Stable::state.btn_Horse[size_t(n - 1)]->txt, h->name);
    EXPECT_EQ(ToUtf8(TScreen_Stable::state.lbl_Odds[size_t(n - 1)]->txt), std::to_string(h->betprice) + " / 1");
  }
  EXPECT_EQ(ToUtf8(TScreen_Stable::state.pan_stake->txt), T(u"casino_Stake"));
  ASSERT_NO_FATAL_FAILURE(Click(u"btn_stake4"));
  EXPECT_EQ(TScreen_Stable::state.stake, 500);
  EXPECT_EQ(ToUtf8(TScreen_Stable::state.btn_stake[3]->colour), "00FF00");
  // Checked beside the chosen stake to show that only the pressed button is coloured.
  EXPECT_EQ(ToUtf8(TScreen_Stable::state.btn_stake[0]->colour), "FFFFFF");
  ASSERT_NO_FATAL_FAILURE(Click(u"btn_Horse2"));
  EXPECT_EQ(TScreen_Stable::state.selectedhorse, 2);
  EXPECT_EQ(ToUtf8(TScreen_Stable::state.btn_Horse[1]->colour), "FFFF00");
  EXPECT_EQ(p->bank, 5000000) << "a bet is paid when the race starts";
  Shot("Stable.png");

  ASSERT_NO_FATAL_FAILURE(Click(u"btn_StartRace"));
  ASSERT_EQ(TScreen_Stable::state.racestate, 2);
  EXPECT_EQ(p->bank, 5000000 - 500);
  EXPECT_EQ(TScreen_Stable::state.pan_Race->hidden, 1);
  EXPECT_EQ(TScreen_Stable::state.pan_nav->hidden, 1);
  EXPECT_EQ(TScreen_GameMenu::state.pan_title->hidden, 1);
  // The camera keeps the leader in view as the field runs.
  for (int i = 0; i < 250; ++i) Step();
  const auto lead = THorse::GetLeadingHorse();
  // Horses run in track coordinates; adding the camera's offset gives the position on the 800-wide
  // picture.
  const float onscreen = lead->x + TScreen_Stable::state.camerax;
  EXPECT_GT(onscreen, 200);
  EXPECT_LT(onscreen, 800);
  Shot("StableRace.png");
  // The race's ground and runners are decoded when first drawn and, once drawn, hold their
  // pixels in their textures only: none stay behind on the CPU through a career's matches.
  {
    // This must come after a drawn race frame, which Shot has just rendered: before their first
    // drawing the pictures would have nothing to check.
    const auto& m = TScreen_Stable::state.media;
    std::vector<Image> drawn = {m.bg, m.grass, m.railing, horsemedia.shadow};
    for (const Image& coat : horsemedia.coats) drawn.push_back(coat);
    for (const Image& img : drawn) {
      ASSERT_TRUE(img);
      for (const TImageFrame& f : img->frames) EXPECT_FALSE(f.pixmap);
    }
  }
  // One counter serves both loops, so the limits of 2000 and 4000 are totals from here. They keep
  // a race that never ends from hanging the test, and the assertion after each loop tells which
  // stage was not reached.
  int steps = 0;
  while (TScreen_Stable::state.racestate != 3 && steps++ < 2000) Step();
  ASSERT_EQ(TScreen_Stable::state.racestate, 3);
  Shot("StablePhoto.png");
  while (TScreen_Stable::state.racestate != 0 && steps++ < 4000) Step();
  ASSERT_EQ(TScreen_Stable::state.racestate, 0);

  // The places in the odds' column, the winner's in yellow; the start button offers the next race.
  std::shared_ptr<THorse> winner;
  for (int n = 1; n <= 6; ++n) {
    const auto h = horseglobals.runners->FindFirst([n](const THorse& r) { return r.racenum == n; });
    // The key is built from the place, such as position_1 for the winner. The temporary string
    // lives until the whole expression ends, so its pointer stays valid inside T.
    EXPECT_EQ(ToUtf8(TScreen_Stable::state.lbl_Odds[size_t(n - 1)]->txt),
              T((u"position_" + IntToString(h->raceposition)).c_str()));
    EXPECT_EQ(ToUtf8(TScreen_Stable::state.lbl_Odds[size_t(n - 1)]->txtcolour), h->raceposition == 1 ? "FFFF00" : "FFFFFF");
    if (h->raceposition == 1) winner = h;
  }
  ASSERT_TRUE(winner);
  // Any horse may win, so both outcomes are covered. If horse 2 wins at 4 / 1, the bank gets 500 *
  // 4 = 2000 and ends at 5,001,500; otherwise the 500 is gone.
  EXPECT_EQ(p->bank, 5000000 - 500 + (winner->racenum == 2 ? 500 * winner->betprice : 0));
  EXPECT_EQ(TScreen_Stable::state.pan_Race->hidden, 0);
  EXPECT_EQ(TScreen_GameMenu::state.pan_title->hidden, 0);
  EXPECT_EQ(TScreen_Stable::state.btn_StartRace->icon, sharedmedia.imgArrowR);
  EXPECT_EQ(ToUtf8(TScreen_Stable::state.btn_StartRace->lbl_ToolTip->txt), T(u"tt_NextRace"));
  Shot("StableResults.png");
  // The next race.
  ASSERT_NO_FATAL_FAILURE(Click(u"btn_StartRace"));
  EXPECT_EQ(TScreen_Stable::state.racestate, 1);
  EXPECT_EQ(TScreen_Stable::state.racenumber, 2);
  // Zero means no horse is chosen: the last race's bet does not carry over.
  EXPECT_EQ(TScreen_Stable::state.selectedhorse, 0);
}

// Prize money at the end of what it can hold: the horse's winnings and the player's bank stop
// there, never wrap to minus two billion.
TEST_F(StableScreen, PrizesStopAtTheLargestAmount) {
  TScreen_Stable::SetUpScreen(0);
  ASSERT_EQ(horseglobals.runners->Count(), 6u);
  int place = 0;
  // Places are handed out in list order, and the winner alone is the player's. Each total starts
  // at 2147483640, so a prize above 7 would pass the largest 32-bit value.
  for (const auto& h : *horseglobals.runners) {
    h->raceposition = ++place;
    h->prize = INT32_MAX - 7;
    h->owned = place == 1 ? 1 : 0;
  }
  p->bank = INT32_MAX - 7;
  // Without a bet, only the winner's prize can move the bank.
  TScreen_Stable::state.selectedhorse = 0;
  // Called directly, with the places set by hand above, so no race has to be run.
  TScreen_Stable::FinishRace();
  // The first three are paid and reach 2147483647; the fourth to sixth must keep exactly what they
  // had.
  for (const auto& h : *horseglobals.runners)
    EXPECT_EQ(h->prize, h->raceposition <= 3 ? INT32_MAX : INT32_MAX - 7) << h->raceposition;
  EXPECT_EQ(p->bank, INT32_MAX);
}

TEST_F(StableScreen, ThePlayersHorseTakesTheLastPlaceOfAFullFieldOnce) {
  std::shared_ptr<THorse> mine;
  for (const auto& h : *horseglobals.list)
    if (h->owned == -1) {
      mine = h;
      break;
    }
  ASSERT_TRUE(mine);
  // Set before the screen opens, so the horse is already the player's when the field is made up.
  mine->owned = 1;
  mine->health = 90;
  mine->energy = 80;
  TScreen_Stable::SetUpScreen(1);
  ASSERT_EQ(TScreen_Stable::state.racestate, 1);
  // Held here so that its number and odds can still be read after it has left the runners.
  const auto sixth = horseglobals.runners->FindFirst([](const THorse& r) { return r.racenum == 6; });
  ASSERT_TRUE(sixth);

  // Refusals first, each with its reason.
  struct Refusal {
    float health, energy;
    const char16_t* key;
  };
  // Each case spoils one value and leaves the other good, so the message has to name the right
  // reason. Health 69.9 and energy 9.9 are refused, while the 90 and 80 set afterwards are
  // accepted.
  for (const Refusal& r : {Refusal{69.9f, 80, u"CMESSAGE_HORSEILL"}, Refusal{90, 9.9f, u"CMESSAGE_HORSETIRED"}}) {
    mine->health = r.health;
    mine->energy = r.energy;
    ASSERT_NO_FATAL_FAILURE(Click(u"btn_RaceHorse"));
    EXPECT_EQ(ui->calls.back(), Said(r.key));
  }
  mine->health = 90;
  mine->energy = 80;
  ui->answers = {1};
  ASSERT_NO_FATAL_FAILURE(Click(u"btn_RaceHorse"));
  // Written out because this question has no sum in it, which Asked would need.
  EXPECT_EQ(ui->calls.back(), "ask " + T(u"CMESSAGE_RACEHORSE") + " 11");
  EXPECT_EQ(mine->racenum, 6);
  // The horse that stands down loses both number and odds, so it cannot pass for a runner while
  // the field stays at six.
  EXPECT_EQ(sixth->racenum, 0);
  EXPECT_EQ(sixth->betprice, 0);
  EXPECT_EQ(horseglobals.runners->Count(), 6u);
  EXPECT_FALSE(horseglobals.runners->Contains(sixth));
  EXPECT_GT(mine->betprice, 0);
  // Back in the race view, the player's horse marked with a star.
  EXPECT_EQ(TScreen_Stable::state.pan_Race->hidden, 0);
  EXPECT_EQ(TScreen_Stable::state.btn_Horse[5]->txt, mine->name);
  EXPECT_TRUE(TScreen_Stable::state.btn_Horse[5]->icon);
  EXPECT_FALSE(TScreen_Stable::state.btn_Horse[4]->icon);
  Shot("StableMyRunner.png");
  ASSERT_NO_FATAL_FAILURE(Click(u"btn_StableStable"));
  ASSERT_NO_FATAL_FAILURE(Click(u"btn_RaceHorse"));
  EXPECT_EQ(ui->calls.back(), Said(u"CMESSAGE_ONLY1HORSE"));

  // After the sixth race no horse can be entered.
  TScreen_Stable::state.racenumber = 6;
  // Sets up the end of the last race by hand instead of running six.
  TScreen_Stable::state.racestate = 0;
  ASSERT_NO_FATAL_FAILURE(Click(u"btn_RaceHorse"));
  // The horse is still entered from before, so this also shows that the end of the races is
  // reported ahead of the one-horse rule.
  EXPECT_EQ(ui->calls.back(), Said(u"CMESSAGE_NOMORERACES"));
}

TEST_F(StableScreen, AShortFieldShowsOnlyItsRunnersAndThePlayersHorseJoinsIt) {
  // Two horses free to run; one of the player's.
  int free = 0;
  std::shared_ptr<THorse> mine;
  for (const auto& h : *horseglobals.list) {
    // The count goes up only for horses with owned 0, since the second test is skipped for the
    // rest. The third and later ones are put up for sale, which leaves exactly two able to run.
    if (h->owned == 0 && ++free > 2) h->owned = -1;
    if (h->owned == -1 && !mine) mine = h;
  }
  ASSERT_TRUE(mine);
  mine->owned = 1;
  mine->health = mine->energy = 100;
  TScreen_Stable::SetUpScreen(0);
  // Gives the numbers, from 1, of the rows whose name button and odds are both visible.
  auto shown = [] {
    std::vector<int> rows;
    for (int n = 1; n <= 6; ++n)
      if (!TScreen_Stable::state.btn_Horse[size_t(n - 1)]->hidden && !TScreen_Stable::state.lbl_Odds[size_t(n - 1)]->hidden)
        rows.push_back(n);
    return rows;
  };
  EXPECT_EQ(shown(), (std::vector<int>{1, 2}));
  // Through My Stable and back, the empty rows stay away.
  ASSERT_NO_FATAL_FAILURE(Click(u"btn_StableStable"));
  ASSERT_NO_FATAL_FAILURE(Click(u"btn_StableHome"));
  EXPECT_EQ(shown(), (std::vector<int>{1, 2}));
  // The player's horse takes the next number; nobody stands down.
  ASSERT_NO_FATAL_FAILURE(Click(u"btn_StableStable"));
  ui->answers = {1};
  ASSERT_NO_FATAL_FAILURE(Click(u"btn_RaceHorse"));
  // With two runners the next number is 3; the horse takes over number 6 only when the field is
  // full.
  EXPECT_EQ(mine->racenum, 3);
  EXPECT_EQ(horseglobals.runners->Count(), 3u);
  EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3}));
  Shot("StableShortField.png");
}

// Every text of the stable, in every shipped language, is there and reads at its font's size;
// each view is kept as a picture per language.
TEST_F(StableScreen, EveryTextIsThereAndFitsInEveryLanguage) {
  // Fills the stable so that the table of owned horses has rows whose texts can be measured.
  int owned = 0;
  for (const auto& h : *horseglobals.list)
    if (h->owned == 0 && owned < 2) h->owned = 1, ++owned;
  // Faults are gathered rather than asserted one by one, so a single run lists them for all
  // languages and both views.
  std::vector<std::string> faults;
  // Checks one visible gadget; hidden ones are passed over. An @ in a text is taken as the sign of
  // a missing translation. A text must fit at full size beside its icon, and a table's headings
  // and cells must fit their columns.
  auto check = [&](const std::string& where, const GadgetPtr& g) {
    if (!g || g->hidden) return;
    const std::string name = where + ToUtf8(g->name);
    if (g->txt.find(u'@') != String::npos) faults.push_back(name + " missing text " + ToUtf8(g->txt));
    if (g->lbl_ToolTip && g->lbl_ToolTip->txt.find(u'@') != String::npos)
      faults.push_back(name + " missing tooltip " + ToUtf8(g->lbl_ToolTip->txt));
    const auto b = std::dynamic_pointer_cast<TButton>(g);
    const int iconwidth = b && b->icon ? ImageWidth(b->icon) : 0;
    if (!g->txt.empty() && g->FitText(iconwidth) != TGadget::TextFit::FullSize)
      faults.push_back(name + " \"" + ToUtf8(g->txt) + "\" " + std::to_string(int(g->txtw)) + " px in " +
                       std::to_string(int(g->w)));
    if (const auto t = std::dynamic_pointer_cast<TTable>(g)) {
      // TextWidth measures in the font set at the moment, so the table's own font is set before
      // any cell is measured.
      SetImageFont(GadgetFont(t->fntSize));
      auto cell = [&](const String& text, const TColumn& c) {
        if (text.find(u'@') != String::npos) faults.push_back(name + " missing text " + ToUtf8(text));
        if (TextWidth(text) > c.w)
          faults.push_back(name + " \"" + ToUtf8(text) + "\" " + std::to_string(TextWidth(text)) + " px in column " +
                           std::to_string(c.w));
      };
      std::vector<std::shared_ptr<TColumn>> columns;
      for (const auto& c : t->columns) columns.push_back(c);
      for (const auto& c : columns) cell(c->heading, *c);
      for (const auto& r : t->items)
        for (size_t i = 0; i < r->fields.size() && i < columns.size(); ++i) cell(r->fields[i], *columns[i]);
    }
  };
  for (const char16_t* code : {u"en", u"es", u"de"}) {
    TLocale::SetCurrentLanguage(code);
    // Stops here if the switch did not take, since the checks would otherwise measure another
    // language under this one's name.
    ASSERT_EQ(ToUtf8(localestate.currentlanguage), ToUtf8(code));
    Build();
    // Put back to 0 so that every language starts from the same point of the race day.
    TScreen_Stable::state.racestate = 0;
    TScreen_Stable::state.racenumber = 0;
    for (int mystable : {0, 1}) {
      TScreen_Stable::SetUpScreen(mystable);
      const std::string where = ToUtf8(code) + (mystable ? " my stable: " : " race: ");
      for (const GadgetPtr& g : screensystem.currentscreen->GetGadgetList()) check(where, g);
      for (const auto& page : screensystem.currentscreen->HelpPages())
        if (page->lbl_Help1->txt.find(u'@') != String::npos) faults.push_back(where + "help page missing text");
      Shot(std::string(mystable ? "StableMyStable_" : "Stable_") + ToUtf8(code) + ".png");
    }
  }
  // The lambda is called on the spot to join the faults into one message; the stream is evaluated
  // only when the expectation fails.
  EXPECT_TRUE(faults.empty()) << [&] {
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    return all;
  }();
}

}  // namespace
}  // namespace kv
