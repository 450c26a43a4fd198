// The relationships screen and what grows from it, drawn headless over our world and pressed
// through the real input path: the meetings' pairs game, the casino and racing outings, the end of
// a relationship, the dilemma, the interview word game and the shop. Pictures are kept with the
// other screenshots.
#include "ui/ScreenTestSupport.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "CareerRulesFixture.h"
#include "career/Catalogue.h"
#include "career/Profile.h"
#include "career/ScreenDilemma.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenHome.h"
#include "career/ScreenRelationships.h"
#include "career/ScreenShop.h"
#include "minigames/ScreenPairs.h"
#include "ui/MatchFont.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "ui/GameGlobals.h"
#include "ui/HelpBox.h"
#include "ui/Media.h"
#include "ui/ScreenMessage.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/Team.h"

namespace kv {
namespace {

// The recording responder; the screens of this family are shown for real, as the game's binding
// shows them, so that a rule that opens one lands on it.
struct LifeUi : test::ScriptedCareerUi {
  // The call is recorded first and then, for the four screens named here, really carried out.
  // Other names, such as Casino and Stable, are recorded without a screen being opened, so tests
  // look for those in the calls and not in the current screen.
  void ShowScreen(const String& name, int setup) override {
    ScriptedCareerUi::ShowScreen(name, setup);
    if (name == u"Relationships") TScreen_Relationships::SetUpScreen(setup);
    if (name == u"Dilemma") TScreen_Dilemma::SetUpScreen();
    if (name == u"Interview") TScreen_Interview::SetUpScreen();
    if (name == u"Shop") TScreen_Shop::SetUpScreen();
  }
  String CurrentScreen() override { return screensystem.currentscreen ? screensystem.currentscreen->name : String(); }
  // Compares whole lines, so the prefix such as "msg " or "ask " and anything after the text have
  // to be given as well.
  bool Said(const std::string& line) const { return std::find(calls.begin(), calls.end(), line) != calls.end(); }
};

// Sets up a fresh career with the real screens of this family and gives the tests their tools:
// Click and Step drive the screens, Wait turns milliseconds into steps, and ui holds what the
// rules said and takes their answers. The screens keep their state in statics shared by the whole
// program, so everything is reset both before and after a test.
class LifeScreens : public test::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // Comes before anything is loaded: screens, profile or competitions left by an earlier test
    // would otherwise mix with the new ones.
    ResetAll();
    UseGameMedia();
    sharedmedia.iconpath = datapath + u"GameMedia/Images/Icons/";
    // The shared icons the program loads at start-up.
    for (auto [image, file] : {std::pair{&sharedmedia.imgCross, u"Cross.png"}, std::pair{&sharedmedia.imgHelp, u"Help.png"},
                               std::pair{&sharedmedia.imgTick, u"Tick.png"}, std::pair{&sharedmedia.imgArrowR, u"ArrowR.png"}})
      *image = LoadMyImage(sharedmedia.iconpath + file, -1);
    user = test::ScratchDir("career");
    std::filesystem::create_directories(user + "/Save");
    saveloc = FromUtf8(user + "/");
    // The language has to be chosen before TLocale::SetUp, and the texts have to be there before
    // the profile and the screens are made.
    options.language = u"en";
    TLocale::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    TScreen::SetUp();
    TProfile::SetUp();
    TCompetition::SetUpCompetitionsAll();
    // A raw pointer into the current profile: it is good as long as no test replaces or resets
    // that profile.
    p = currentprofile.get();
    // Takes the first club that plays in a league; clubs with a league id of 0 are passed over.
    for (const auto& c : *clublist)
      if (c->leagueid != 0) {
        club = c;
        break;
      }
    ASSERT_TRUE(club);
    club->strength = 100;  // a club big enough for fame to grow by 5 at once
    p->clubid = club->id;
    p->myclub = club;
    p->name = u"Sam Vale";
    p->ResetTutorial(1);
    p->energy = 100;
    p->bank = 1000000;
    // The responder is installed before the screens are built, and ui stays shared with it so that
    // tests can read the calls and set the answers.
    ui = std::make_shared<LifeUi>();
    SetCareerUi(ui);
    Build();
  }
  void TearDown() override {
    ResetCareerUi();
    ResetAll();
    // The icons live in the shared media, not in the fixture, so they are let go here by hand,
    // while the base fixture is still set up.
    for (Image* i : {&sharedmedia.imgCross, &sharedmedia.imgHelp, &sharedmedia.imgTick, &sharedmedia.imgArrowR}) i->reset();
    ScreenFixture::TearDown();
  }
  static void ResetAll() {
    // A match font left by an earlier test would draw the screens' opening banners.
    ResetMatchFonts();
    TScreen_GameMenu::Reset();
    TScreen_Home::Reset();
    TScreen_Relationships::Reset();
    TScreen_Shop::Reset();
    TScreen_Dilemma::Reset();
    TScreen_Interview::Reset();
    TScreen_Pairs::Reset();
    ResetCareer();
    ResetTeams();
    ResetCompetitions();
    TContinent::list.reset();
  }
  // The screens of the family in the order of the program's build: the game menu first.
  static void Build() {
    // The old screens are dropped first, because Build is called again each time the language
    // changes and would otherwise add a second set.
    TScreen::ClearAll();
    TScreen_GameMenu::CreateScreen();
    TScreen_Shop::CreateScreen();
    TScreen_Home::CreateScreen();
    TScreen_Relationships::CreateScreen();
    TScreen_Dilemma::CreateScreen();
    TScreen_Pairs::CreateScreen();
    TScreen_Interview::CreateScreen();
  }
  void Wait(int ms) {
    // Runs whole steps until the time is reached, so the wait is rounded up to the next multiple
    // of the timestep.
    for (int t = 0; t < ms; t += timestep) Step();
  }
  void Shot(const std::string& name) {
    // A few steps bring the screen up to date, then it is drawn afresh on a cleared picture and
    // grabbed; stepping alone does not draw it.
    for (int i = 0; i < 4; ++i) Step();
    Cls();
    TScreen::Render(0);
    SaveShot(GrabPixmap(0, 0, 800, 600), name.c_str());
  }
  static std::string Screen() { return screensystem.currentscreen ? ToUtf8(screensystem.currentscreen->name) : ""; }
  static std::string T(const char16_t* key) { return ToUtf8(GetLocalisedText(key)); }
  static std::string LastBanner() {
    // Gives the newest message in the queue, or an empty text when there is no queue or nothing in
    // it.
    if (!screenmessages.list || screenmessages.list->IsEmpty()) return "";
    return ToUtf8(screenmessages.list->Last()->message);
  }
  // The pairs game past its showing: the cards face down, shuffled and settled in their places.
  void PastTheShowing() {
    Wait(3100);
    // A fatal assertion leaves just this helper, not the test, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_EQ(TScreen_Pairs::state.phase, TScreen_Pairs::kNoneTurned);
    Wait(2500);  // the cards glide to their new places
  }
  // Two cards (by list index) showing the same picture, or different ones.
  static std::pair<int, int> Cards(bool same) {
    // Compares the pictures card by card and returns the first two, lower index first, that match
    // or differ as asked. It counts on a dealt list of 16 cards; with four pictures on four cards
    // each, both kinds of pair exist.
    std::vector<int> pics;
    for (const auto& c : *TPair_Icon::state.list) pics.push_back(c->imgId);
    for (int i = 0; i < 16; ++i)
      for (int j = i + 1; j < 16; ++j)
        if ((pics[size_t(i)] == pics[size_t(j)]) == same) return {i, j};
    // No such pair: callers that click the result should check for this first.
    return {-1, -1};
  }
  void Turn(int card) { Click(u"btn_" + IntToString(card)); }
  static int Picked() {
    // The flags are 0 or 1, so their sum is the number of cards turned at the moment.
    int n = 0;
    for (const auto& c : *TPair_Icon::state.list) n += c->picked;
    return n;
  }

  std::string user;
  TProfile* p = nullptr;
  std::shared_ptr<TClub> club;
  std::shared_ptr<LifeUi> ui;
};

// ---- The relationships screen -----------------------------------------------------------------

TEST_F(LifeScreens, TheRelationshipButtonsDimByEnergyGirlfriendAndSponsor) {
  struct Case {
    float energy;
    int girlfriend;
    int sponsor;
    const char* bright;  // per button in the order below: 1 bright, 0 dimmed
  };
  // Boss, Team, TeamCasino, Fans, Friends, FriendsRacing, Girlfriend, GirlfriendEnd, Sponsors.
  for (const Case& c : {Case{20.0f, 0, 0, "111111000"}, Case{20.0f, 40, 0, "111111110"},
                        Case{20.0f, 0, 1, "111111001"}, Case{100.0f, 40, 1, "111111111"},
                        Case{19.9f, 40, 1, "000000000"}}) {
    // Energy of 20 is just enough for the first six buttons; the girlfriend's two also need a
    // relationship above 0 and the sponsors' a running deal. At 19.9 all nine are dim.
    p->energy = c.energy;
    p->relationgirlfriend = c.girlfriend;
    p->sponsor_amount[3] = c.sponsor ? 50000 : 0;
    TScreen_GameMenu::SetUpScreen();
    Click(u"btn_relationships");
    ASSERT_EQ(Screen(), "relationships");
    // Writes one digit per button in the order of the list, so that a failure shows at a glance
    // which button differs.
    std::string got;
    for (const char16_t* b : {u"btn_Boss", u"btn_Team", u"btn_TeamCasino", u"btn_Fans", u"btn_Friends",
                              u"btn_FriendsRacing", u"btn_Girlfriend", u"btn_GirlfriendEnd", u"btn_Sponsors"})
      got += screensystem.currentscreen->GetGadgetByName(b)->alph == 1.0f ? "1" : "0";
    EXPECT_EQ(got, c.bright) << c.energy << " " << c.girlfriend << " " << c.sponsor;
  }
  // The bars show the profile, happiness last.
  p->relationboss = 70;
  p->relationfans = 30;
  // The screen is set up again because the bars take their values from the profile at that point;
  // the fields were changed while it was already showing.
  TScreen_Relationships::SetUpScreen(1);
  EXPECT_FLOAT_EQ(TScreen_Relationships::state.bars[0]->livepercent, 70);
  EXPECT_FLOAT_EQ(TScreen_Relationships::state.bars[2]->livepercent, 30);
  EXPECT_FLOAT_EQ(TScreen_Relationships::state.bars[6]->percent, float(p->GetHappiness()));
}

TEST_F(LifeScreens, TiredMeetingsAndOutingsAnswerWithTheirMessagesAndCostNothing) {
  // Just under the 20 needed, while the girlfriend and the sponsor are there, so tiredness is the
  // one reason left for a refusal.
  p->energy = 19.9f;
  p->relationgirlfriend = 40;
  p->sponsor_amount[3] = 50000;
  TScreen_Relationships::SetUpScreen(1);
  struct Case {
    const char16_t* button;
    const char16_t* message;
  };
  for (const Case& c : {Case{u"btn_Boss", u"CMESSAGE_NOMEETINGINGTIRED"}, Case{u"btn_Girlfriend", u"CMESSAGE_NOMEETINGINGTIRED"},
                        Case{u"btn_Sponsors", u"CMESSAGE_NOMEETINGINGTIRED"},
                        Case{u"btn_TeamCasino", u"CMESSAGE_NOCASINOTIRED"},
                        Case{u"btn_FriendsRacing", u"CMESSAGE_NORACINGTIRED"}}) {
    ui->calls.clear();
    Click(c.button);
    EXPECT_TRUE(ui->Said("msg " + T(c.message))) << ToUtf8(c.button);
    EXPECT_EQ(Screen(), "relationships") << ToUtf8(c.button);
  }
  // A refusal takes no energy, and the two outings leave their relationships at the starting value
  // of 50.
  EXPECT_FLOAT_EQ(p->energy, 19.9f);
  EXPECT_EQ(p->relationteam, 50);
  EXPECT_EQ(p->relationfriends, 50);
}

TEST_F(LifeScreens, MeetingsAreRefusedInTheirOrderAndTimeSpentCountsAnyway) {
  p->date.sdate = 123;
  struct Case {
    const char16_t* button;
    int girlfriend, sponsor, value;  // value: the party's relationship
    const char16_t* message;          // empty: the pairs game starts
  };
  // Energy is ample at 50 in each row, so the refusals come from the relationship: already at 100,
  // no girlfriend, or no sponsor. The last row, at 99, is still allowed and leads into the game.
  for (const Case& c : {Case{u"btn_Boss", 0, 0, 100, u"CMESSAGE_RELATIONSHIPFULL"},
                        Case{u"btn_Friends", 0, 0, 100, u"CMESSAGE_RELATIONSHIPFULL"},
                        Case{u"btn_Girlfriend", 0, 0, 0, u"CMESSAGE_NOGIRLFRIEND"},
                        Case{u"btn_Girlfriend", 100, 0, 100, u"CMESSAGE_RELATIONSHIPFULL"},
                        Case{u"btn_Sponsors", 0, 0, 0, u"CMESSAGE_NOSPONSORS"},
                        Case{u"btn_Sponsors", 0, 1, 100, u"CMESSAGE_RELATIONSHIPFULL"},
                        Case{u"btn_Fans", 0, 0, 99, u""}}) {
    p->energy = 50;
    p->lastspendtimefriends = p->lastspendtimegirlfriend = 0;
    // The general value goes in first; for the girlfriend's rows the party's own value then
    // replaces it a few lines below.
    p->relationgirlfriend = c.girlfriend;
    p->sponsor_amount[3] = c.sponsor ? 50000 : 0;
    const String b = c.button;
    if (b == u"btn_Boss") p->relationboss = c.value;
    if (b == u"btn_Friends") p->relationfriends = c.value;
    if (b == u"btn_Girlfriend") p->relationgirlfriend = c.value;
    if (b == u"btn_Sponsors") p->relationsponsors = c.value;
    if (b == u"btn_Fans") p->relationfans = c.value;
    TScreen_Relationships::SetUpScreen(1);
    ui->calls.clear();
    Click(c.button);
    const std::string what = ToUtf8(c.button) + " " + std::to_string(c.value);
    if (String(c.message).empty()) {
      EXPECT_EQ(Screen(), "pairs") << what;
      // The relationships are numbered from 1 in the order of the screen, so 3 stands for the
      // fans. Starting the game has taken 20 of the 50 energy.
      EXPECT_EQ(TScreen_Pairs::state.relationship, 3) << what;
      EXPECT_FLOAT_EQ(p->energy, 30) << what;
    } else {
      EXPECT_TRUE(ui->Said("msg " + T(c.message))) << what;
      EXPECT_EQ(Screen(), "relationships") << what;
      EXPECT_FLOAT_EQ(p->energy, 50) << what;
    }
    // The friends' row ends in a refusal and still stamps day 123: the date is noted before the
    // relationship is found to be full. Buttons for other parties leave both dates at 0.
    EXPECT_EQ(p->lastspendtimefriends, b == u"btn_Friends" ? 123 : 0) << what;
    EXPECT_EQ(p->lastspendtimegirlfriend, b == u"btn_Girlfriend" ? 123 : 0) << what;
  }
}

TEST_F(LifeScreens, TheOutingsAskFirstThenRaiseTheirRelationshipTakeEnergyAndOpenTheirPlace) {
  p->date.sdate = 77;
  struct Case {
    const char16_t* button;
    int answer;         // to the question of what it costs: 1 Yes, 0 No
    int before, after;  // the team's or the friends' relationship
    const char* place;
  };
  // A Yes adds 5 and stops at 100, so 98 becomes 100; it also takes 20 of the 25 energy. The rows
  // answered No must leave every one of these values as it was.
  for (const Case& c : {Case{u"btn_TeamCasino", 1, 50, 55, "Casino"}, Case{u"btn_TeamCasino", 1, 98, 100, "Casino"},
                        Case{u"btn_FriendsRacing", 1, 60, 65, "Stable"}, Case{u"btn_TeamCasino", 0, 50, 50, "Casino"},
                        Case{u"btn_FriendsRacing", 0, 60, 60, "Stable"}}) {
    const bool casino = std::string(c.place) == "Casino";
    const std::string what = std::string(c.place) + (c.answer ? " yes" : " no");
    p->energy = 25;
    p->relationteam = p->relationfriends = c.before;
    p->lastspendtimefriends = 0;
    TScreen_Relationships::SetUpScreen(1);
    ui->calls.clear();
    ui->answers = {c.answer};
    Click(c.button);
    // The cost is named before anything is spent: the energy it takes and what it leaves.
    const String question =
        Replace(Replace(GetLocalisedText(casino ? u"CMESSAGE_CONFIRMCASINOENERGYCOST" : u"CMESSAGE_CONFIRMRACINGENERGYCOST"),
                        u"$energy", u"20"),
                u"$left", u"5");
    EXPECT_TRUE(ui->Said("ask " + ToUtf8(question) + " 10")) << what;
    EXPECT_EQ(casino ? p->relationteam : p->relationfriends, c.after) << what;
    // Both relationships start from the same number, so a rise given to the wrong one would show
    // here.
    EXPECT_EQ(casino ? p->relationfriends : p->relationteam, c.before) << what;
    EXPECT_FLOAT_EQ(p->energy, c.answer ? 5 : 25) << what;
    // The responder records these two places without opening them, so the recorded line is what
    // proves the outing went on.
    EXPECT_EQ(ui->Said(std::string("screen ") + c.place + " 1"), c.answer == 1) << what;
    // Only a racing trip that was accepted counts as time spent with the friends; the casino is
    // the team's outing.
    EXPECT_EQ(p->lastspendtimefriends, casino || !c.answer ? 0 : 77) << what;
  }
}

TEST_F(LifeScreens, EndingItWithTheGirlfriendAsksFirstAndMakesTheNews) {
  p->energy = 5;  // ending it needs no energy
  // No girlfriend: a message, nothing asked.
  p->relationgirlfriend = 0;
  TScreen_Relationships::SetUpScreen(1);
  Click(u"btn_GirlfriendEnd");
  EXPECT_TRUE(ui->Said("msg " + T(u"CMESSAGE_NOGIRLFRIEND")));
  // Answered No: she stays.
  p->relationgirlfriend = 60;
  ui->calls.clear();
  ui->answers = {0};
  Click(u"btn_GirlfriendEnd");
  EXPECT_TRUE(ui->Said("ask " + T(u"CMESSAGE_GIRLFRIENDEND") + " 10"));
  EXPECT_EQ(p->relationgirlfriend, 60);
  // Yes: she is gone, the news is on the web page, which leads back here.
  ui->calls.clear();
  ui->answers = {1};
  Click(u"btn_GirlfriendEnd");
  EXPECT_EQ(p->relationgirlfriend, 0);
  EXPECT_FLOAT_EQ(p->energy, 5);
  // Builds the expected news with the same call and the same arguments as the rule, so the two
  // texts can be compared word for word.
  const String news = p->DoNews(GetLocalisedText(u"CNEWS_GIRLFRIENDDUMPED"), club.get(), nullptr, 0, 0);
  EXPECT_TRUE(ui->Said("web " + ToUtf8(news) + " > relationships"));
  // The comparison above would hold even if both texts still had their placeholders, so the
  // player's name is looked for separately.
  EXPECT_NE(news.find(p->GetOriginalName()), String::npos) << "the placeholders are filled";
  // With the relationship at 0 the meeting button falls back to its dimmed look without the test
  // opening the screen again.
  EXPECT_EQ(TScreen_Relationships::state.btn_Girlfriend->alph, 0.5f);
}

// ---- The pairs game ---------------------------------------------------------------------------

TEST_F(LifeScreens, ADealPutsEachPictureOnFourShuffledCards) {
  // Several seeds, so that the deal is shown to be complete for more than one shuffle.
  for (int seed : {1, 2, 3}) {
    SeedRandom(seed);
    TPair_Icon::SetUp(4);
    std::map<int, int> per;
    int id = 0, last = 0;
    for (const auto& c : *TPair_Icon::state.list) {
      ++per[c->imgId];
      // Ids run from 0 in list order, which is what lets the tests use a list index as the number
      // in a button's name.
      EXPECT_EQ(c->id, id++);
      // Keys may be equal, so the order is checked as not falling rather than strictly rising.
      EXPECT_GE(c->randno, last) << "sorted by the shuffle key";
      last = c->randno;
      EXPECT_TRUE(c->front) << "picture " << c->imgId;
      EXPECT_TRUE(c->back);
    }
    // Comparing the whole map also rules out a fifth picture: four pictures on four cards account
    // for all 16.
    EXPECT_EQ(per, (std::map<int, int>{{1, 4}, {2, 4}, {3, 4}, {4, 4}})) << seed;
  }
}

TEST_F(LifeScreens, APairWinsTheMeetingAndItsPictureNamesTheText) {
  SeedRandom(11);
  p->energy = 60;
  p->relationfriends = 40;
  TScreen_Relationships::SetUpScreen(1);
  Click(u"btn_Friends");
  ASSERT_EQ(Screen(), "pairs");
  EXPECT_FLOAT_EQ(p->energy, 40);
  EXPECT_EQ(LastBanner(), T(u"Find a pair!"));
  // The banner's band, its edge lines with it, lies clear of every card whose face is to be
  // learnt while it shows.
  {
    // ResetAll dropped the match fonts, and the height of the band depends on the large one, so
    // they are loaded here.
    LoadMatchFonts();
    const int fh = matchfonts.bmfntMatchL ? matchfonts.bmfntMatchL->GetFontHeight() : 0;
    ASSERT_GT(fh, 0);
    // The band is centred 5 above the banner's y. With a font height of 30, for example, half is
    // 32 / 2 + 2 = 18, so the band reaches from y - 23 to y + 13, and a card has to end above it
    // or begin below it.
    const float y = float(screenmessages.list->Last()->y), half = float(fh + 2) / 2 + 2;
    for (const ButtonPtr& card : TScreen_Pairs::state.cards) {
      const float top = screensystem.offsety + card->y, bottom = top + card->h;
      EXPECT_TRUE(bottom <= y - 5 - half || top >= y - 5 + half)
          << ToUtf8(card->name) << " " << top << ".." << bottom << " under the band at " << y;
    }
  }
  // Faces are up and nothing can be turned while they show.
  const auto [a, b] = Cards(true);
  // The pair is chosen while the faces show and used after the shuffle: the cards change places on
  // the screen, but their indices and pictures stay together.
  ASSERT_GE(a, 0);
  Turn(a);
  EXPECT_EQ(Picked(), 0);
  ASSERT_NO_FATAL_FAILURE(PastTheShowing());
  // The same card twice is one card.
  Turn(a);
  // A second click on the same card must neither count as the other half of a pair nor turn it
  // back.
  Turn(a);
  EXPECT_EQ(TScreen_Pairs::state.phase, TScreen_Pairs::kOneTurned);
  Turn(b);
  EXPECT_EQ(TScreen_Pairs::state.phase, TScreen_Pairs::kTwoTurned);
  // While the pair shows, no other card turns.
  const auto [c, d] = Cards(false);
  // c and d show different pictures while a and b show the same one. If c is one of the pair, d
  // therefore cannot be, and if it is not, c itself will do; either way a third card is clicked.
  Turn(c == a || c == b ? d : c);
  EXPECT_EQ(Picked(), 2);
  // Long enough for the pair to be shown and the game to close by itself, with no further click.
  Wait(1300);
  EXPECT_EQ(Screen(), "relationships");
  // A won meeting adds 10 to the 40 he started with.
  EXPECT_EQ(p->relationfriends, 50);
  // The list of cards is still there after the game has closed, so the picture of the winning pair
  // can be read from it to name the expected text.
  const int picture = TPair_Icon::state.list->ValueAtIndex(size_t(a))->imgId;
  EXPECT_TRUE(ui->Said("msg " + T((u"CDILEMMA_FRIENDS" + IntToString(picture)).c_str()) + " grab")) << picture;
  EXPECT_FLOAT_EQ(TScreen_Relationships::state.bars[3]->percent, 50);
}

TEST_F(LifeScreens, TwoMissesFailTheMeetingAndAHitOnTheSecondTryStillWins) {
  // Both rounds use the same seed and the same first miss, so they differ in the second try alone.
  for (const bool hit : {false, true}) {
    SeedRandom(5);
    p->energy = 100;
    p->relationboss = 30;
    TScreen_Relationships::SetUpScreen(1);
    Click(u"btn_Boss");
    ASSERT_EQ(Screen(), "pairs");
    ASSERT_NO_FATAL_FAILURE(PastTheShowing());
    // Chosen once for both tries: after a miss the cards are turned back without a new deal, so
    // the indices still hold.
    const auto miss = Cards(false), pair = Cards(true);
    Turn(miss.first);
    Turn(miss.second);
    Wait(1300);
    ASSERT_EQ(Screen(), "pairs") << "one try left";
    EXPECT_EQ(Picked(), 0);
    Turn(hit ? pair.first : miss.first);
    Turn(hit ? pair.second : miss.second);
    Wait(1300);
    EXPECT_EQ(Screen(), "relationships") << hit;
    // A failed meeting takes nothing from the relationship; its price is the 20 energy, which the
    // winner pays too.
    EXPECT_EQ(p->relationboss, hit ? 40 : 30);
    if (!hit) {
      EXPECT_EQ(LastBanner(), T(u"Fail!"));
    }
    EXPECT_FLOAT_EQ(p->energy, 80);
  }
}

// ---- The dilemma ------------------------------------------------------------------------------

TEST_F(LifeScreens, ADilemmaAsksOnlyWhoIsThereAndShowsTwoDifferentPictures) {
  for (const bool both : {false, true}) {
    p->relationgirlfriend = both ? 50 : 0;
    p->sponsor_amount[3] = both ? 50000 : 0;
    std::set<int> kinds;
    // Two hundred seeds give each possible kind ample chance to turn up. That matters for the
    // comparison of the sets below, which fails on a kind that is absent as well as on one that
    // should not be there.
    for (int seed = 1; seed <= 200; ++seed) {
      SeedRandom(seed);
      CareerUi().ShowScreen(u"Dilemma", 1);
      ASSERT_EQ(Screen(), "dilemma");
      const int k1 = TScreen_Dilemma::state.kind1, k2 = TScreen_Dilemma::state.kind2;
      ASSERT_NE(k1, k2);
      kinds.insert(k1);
      kinds.insert(k2);
      ASSERT_TRUE(TScreen_Dilemma::state.picture1 && TScreen_Dilemma::state.picture2);
      EXPECT_NE(TScreen_Dilemma::state.picture1, TScreen_Dilemma::state.picture2) << seed;
      // Each picture is one its kind may show.
      for (const auto& [kind, picture] : {std::pair{k1, TScreen_Dilemma::state.picture1}, std::pair{k2, TScreen_Dilemma::state.picture2}}) {
        bool ok = false;
        // PictureChoices gives indices into the list of loaded pictures, so each is looked up and
        // compared with the one on show.
        for (int i : TScreen_Dilemma::PictureChoices(kind)) ok = ok || TScreen_Dilemma::state.pictures[size_t(i)] == picture;
        EXPECT_TRUE(ok) << "kind " << kind << " seed " << seed;
      }
      // Kinds count from 1 and the array from 0, hence the k1 - 1.
      EXPECT_EQ(ToUtf8(TScreen_Dilemma::state.btn_relationship1->txt),
                T(std::array{u"Boss", u"Team", u"Fans", u"Friends", u"Girlfriend", u"Sponsors"}[size_t(k1 - 1)]));
    }
    // Without a girlfriend and a sponsor, kinds 5 and 6 must not be drawn for either side.
    EXPECT_EQ(kinds, both ? (std::set<int>{1, 2, 3, 4, 5, 6}) : (std::set<int>{1, 2, 3, 4}));
  }
}

TEST_F(LifeScreens, TheChosenSideGainsTenTheOtherLosesTen) {
  p->date.sdate = 300;
  struct Case {
    int kind1, kind2;
    const char16_t* button;
    int boss, fans, friends, girlfriend;  // before
    int eboss, efans, efriends, egirlfriend;
    int spentfriends, spentgirlfriend;
  };
  // The first row tries both ends: 95 + 10 is cut to 100 and 5 - 10 to 0. The other two choose
  // between friends and girlfriend each way round, and the date is stamped for the chosen one
  // alone.
  for (const Case& c : {Case{1, 3, u"btn_relationship1", 95, 5, 50, 0, 100, 0, 50, 0, 0, 0},
                        Case{4, 5, u"btn_relationship2", 50, 50, 50, 50, 50, 50, 40, 60, 0, 300},
                        Case{4, 5, u"btn_relationship1", 50, 50, 50, 50, 50, 50, 60, 40, 300, 0}}) {
    p->relationboss = c.boss;
    p->relationfans = c.fans;
    p->relationfriends = c.friends;
    p->relationgirlfriend = c.girlfriend;
    p->lastspendtimefriends = p->lastspendtimegirlfriend = 0;
    SeedRandom(1);
    CareerUi().ShowScreen(u"Dilemma", 1);
    // The drawn kinds are replaced once the screen is open, because setting it up draws new ones.
    // The labels still show the draw, but a click goes by the kinds kept in the state.
    TScreen_Dilemma::state.kind1 = c.kind1;
    TScreen_Dilemma::state.kind2 = c.kind2;
    Click(c.button);
    const std::string what = std::to_string(c.kind1) + " " + std::to_string(c.kind2) + " " + ToUtf8(c.button);
    EXPECT_EQ(Screen(), "relationships") << what;
    EXPECT_EQ(p->relationboss, c.eboss) << what;
    EXPECT_EQ(p->relationfans, c.efans) << what;
    EXPECT_EQ(p->relationfriends, c.efriends) << what;
    EXPECT_EQ(p->relationgirlfriend, c.egirlfriend) << what;
    EXPECT_EQ(p->lastspendtimefriends, c.spentfriends) << what;
    EXPECT_EQ(p->lastspendtimegirlfriend, c.spentgirlfriend) << what;
    EXPECT_FALSE(TScreen_Dilemma::state.picture1) << "the pictures go with the choice";
  }
}

// ---- The interview ----------------------------------------------------------------------------

// The flashes of an interview's showing, in order: the button number, negative for a blue one.
std::vector<int> WatchTheShowing(const std::function<void()>& step) {
  // Steps the screen until answers are taken and notes each button that has just turned green or
  // blue. The limit of 800 steps keeps a showing that fails to end from hanging the test.
  std::vector<int> seen;
  // The colour seen last for each button, so that a flash lasting several steps is counted once.
  // Buttons are numbered from 1, which leaves slot 0 unused.
  std::array<String, 16> colours;
  for (int i = 0; i < 800 && TScreen_Interview::state.answering == 0; ++i) {
    step();
    for (int n = 1; n <= 15; ++n) {
      const String c = TScreen_Interview::state.buttons[size_t(n)]->colour;
      if (c != colours[size_t(n)] && (c == u"00FF00" || c == u"0000FF")) seen.push_back(c == u"00FF00" ? n : -n);
      colours[size_t(n)] = c;
    }
  }
  return seen;
}

// The words and the order are drawn whether or not the screen was built, so a run without
// screens goes on with the same random numbers as the game.
TEST_F(LifeScreens, AnInterviewWithoutItsScreenDrawsWhatTheScreenDraws) {
  auto interview = [&](bool built) {
    // Reset takes away the screen of the run before, so the second run really has no buttons to
    // work on.
    TScreen_Interview::Reset();
    if (built) TScreen_Interview::CreateScreen();
    p->interviewskill = 9;
    SeedRandom(5);
    TScreen_Interview::SetUpScreen();
    // The extra number drawn last shows that both runs used up equally many random numbers; equal
    // words and order alone would not prove that.
    return std::tuple{TScreen_Interview::state.words_on, TScreen_Interview::state.sequence, RandomInt(1, 1000000)};
  };
  const auto shown = interview(true);
  const auto unseen = interview(false);
  EXPECT_EQ(std::get<0>(unseen), std::get<0>(shown));
  EXPECT_EQ(std::get<1>(unseen), std::get<1>(shown));
  EXPECT_EQ(std::get<2>(unseen), std::get<2>(shown));
  EXPECT_EQ(std::get<0>(shown)[2], GetLocalisedText(u"CLICHE_2"));
}

TEST_F(LifeScreens, TheInterviewGrowsWithTheSkill) {
  struct Case {
    int skill, buttons, words, allowance;
  };
  // A skill below 3 is raised to 3. Words follow the skill up to 5, and blue decoys may come from
  // skill 6 on, up to 3. The grid grows from 9 buttons to 12 at skill 6 and to 15 at skill 9.
  // Skill 8, for example, gives 12 buttons, 5 words and up to 3 decoys.
  for (const Case& c : {Case{0, 9, 3, 0}, Case{4, 9, 4, 0}, Case{5, 9, 5, 0}, Case{6, 12, 5, 1}, Case{8, 12, 5, 3},
                        Case{9, 15, 5, 3}, Case{14, 15, 5, 3}}) {
    p->interviewskill = c.skill;
    SeedRandom(c.skill + 1);
    // Home is opened first so that the interview starts from a screen it can lead back to.
    TScreen_Home::SetUpScreen();
    CareerUi().ShowScreen(u"Interview", 1);
    ASSERT_EQ(Screen(), "interview");
    // The raised value is written back to the profile, not just used for this interview.
    EXPECT_EQ(p->interviewskill, std::max(3, c.skill));
    std::set<String> texts;
    int shown = 0;
    for (int n = 1; n <= 15; ++n) {
      const ButtonPtr& b = TScreen_Interview::state.buttons[size_t(n)];
      // The texts of hidden buttons are collected too, so all 15 must differ even when 9 are
      // shown.
      texts.insert(b->txt);
      shown += b->hidden == 0;
      EXPECT_EQ(b->alive, 0) << "nothing to click while the words show";
    }
    EXPECT_EQ(shown, c.buttons) << c.skill;
    EXPECT_EQ(texts.size(), 15u) << "no two buttons say the same";
    for (int n = 1; n <= 3; ++n)
      EXPECT_EQ(TScreen_Interview::state.buttons[size_t(n)]->txt, GetLocalisedText(u"CLICHE_" + IntToString(n)));
    EXPECT_EQ(TScreen_Interview::state.words, c.words);
    EXPECT_EQ(TScreen_Interview::state.decoys, c.allowance);
    // The grid stays in the middle.
    const auto& panel = TScreen_Interview::state.pan_Interview;
    // Each step from 9 to 12 to 15 buttons moves the panel's top edge up by 25, which keeps its
    // middle in place as it grows.
    EXPECT_EQ(int(panel->y), virtualheight / 2 - (c.buttons == 15 ? 195 : c.buttons == 12 ? 170 : 145)) << c.skill;
    const std::vector<int> seen = WatchTheShowing([&] { Step(); });
    // The green flashes must match the number of words exactly. Decoys are left to chance, so for
    // blue there is an upper limit and no fixed count.
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](int n) { return n > 0; }), c.words) << c.skill;
    EXPECT_LE(std::count_if(seen.begin(), seen.end(), [](int n) { return n < 0; }), c.allowance) << c.skill;
    EXPECT_EQ(ToUtf8(TScreen_Interview::state.lbl_Sentence->txt), T(u"Go!"));
  }
}

TEST_F(LifeScreens, TheRightWordsInOrderMakeTheAnswerAndRaiseFameAndSkill) {
  // A seed whose showing has a decoy among the words: blue is shown and left out.
  p->interviewskill = 8;
  std::vector<int> seen;
  // Whether a decoy appears depends on the draw, so seeds are tried until one shows a blue flash;
  // the assertion after the loop fails if none of the 99 did.
  for (int seed = 1; seed < 100; ++seed) {
    SeedRandom(seed);
    p->interviewskill = 8;
    TScreen_Home::SetUpScreen();
    CareerUi().ShowScreen(u"Interview", 1);
    seen = WatchTheShowing([&] { Step(); });
    if (std::any_of(seen.begin(), seen.end(), [](int n) { return n < 0; })) break;
  }
  ASSERT_TRUE(std::any_of(seen.begin(), seen.end(), [](int n) { return n < 0; }));
  // Set after the showing and remembered, so that the gain of 5 is measured from a known value.
  const int fame = p->relationfame = 40;
  String expected;
  int blue = 0;
  for (int n : seen) {
    if (n < 0) {
      blue = -n;
      continue;
    }
    const String text = TScreen_Interview::state.buttons[size_t(n)]->txt;
    // The first word keeps its capital and each later one follows a comma in lower case: "Yes" and
    // "Maybe" would give "Yes, maybe" and, with the full stop added after the loop, "Yes, maybe."
    expected += expected.empty() ? text : u", " + ToLower(text);
    Click(u"btn_" + IntToString(n));
    Click(u"btn_" + IntToString(n));  // a second click on a word is ignored
  }
  (void)blue;
  expected += u".";
  EXPECT_EQ(ToUtf8(TScreen_Interview::state.lbl_Sentence->txt), ToUtf8(expected));
  EXPECT_EQ(p->relationfame, fame + 5);
  // A success raises the skill by one, from 8 to 9.
  EXPECT_EQ(p->interviewskill, 9);
  EXPECT_EQ(LastBanner(), T(u"Success!"));
  EXPECT_EQ(TScreen_Interview::state.btn_ok->icon, sharedmedia.imgTick);
  Click(u"btn_ok");
  EXPECT_EQ(Screen(), "home") << "back where the interview began";
}

TEST_F(LifeScreens, AWrongWordFailsAndTheWantedOneBlinksOnceTheBannerHasGone) {
  SeedRandom(9);
  p->interviewskill = 3;
  p->relationfame = 40;
  TScreen_Home::SetUpScreen();
  CareerUi().ShowScreen(u"Interview", 1);
  const std::vector<int> seen = WatchTheShowing([&] { Step(); });
  // At skill 3 there are three words and no decoys, so seen[0] is the word wanted first.
  ASSERT_EQ(seen.size(), 3u);
  // Finds the lowest button number that is not the wanted one: 1, or 2 when the first word is on
  // button 1. Both are in the smallest grid, so the click lands on a visible button.
  int wrong = 1;
  while (wrong == seen[0]) ++wrong;
  Click(u"btn_" + IntToString(wrong));
  EXPECT_EQ(ToUtf8(TScreen_Interview::state.lbl_Sentence->txt), "...");
  EXPECT_EQ(ToUtf8(TScreen_Interview::state.buttons[size_t(wrong)]->colour), "FF0000");
  // One wrong word ends the interview: fame falls by 5, while the skill is kept.
  EXPECT_EQ(p->relationfame, 35);
  EXPECT_EQ(p->interviewskill, 3);
  EXPECT_EQ(LastBanner(), T(u"Fail!"));
  EXPECT_EQ(TScreen_Interview::state.btn_ok->hidden, 0);
  const ButtonPtr& wanted = TScreen_Interview::state.buttons[size_t(seen[0])];
  // The banners leave the queue as they are drawn.
  for (int i = 0; i < 200 && TScreenMessage::Count() > 0; ++i) {
    // Stepping is not enough here; without the Render the banners would stay in the queue and the
    // blinking would not begin.
    Step();
    TScreen::Render(0);
  }
  ASSERT_EQ(TScreenMessage::Count(), 0);
  std::set<String> colours;
  // Fifty steps are enough to see both halves of the blink. Comparing the whole set also shows
  // that no other colour comes in between.
  for (int i = 0; i < 50; ++i) {
    Step();
    colours.insert(wanted->colour);
  }
  EXPECT_EQ(colours, (std::set<String>{u"FFFFFF", u"00FF00"}));
}

TEST_F(LifeScreens, AnInterviewStartsEvenWhenTheLanguageHasTooFewClichés) {
  // Gives entries 4 to 25 the same text, which leaves at most four different ones for 15 buttons.
  // Setting up the interview must then accept repeats instead of searching on for a new text.
  for (int n = 4; n <= 25; ++n) localestate.languages[localestate.currentlanguage][u"CLICHE_" + IntToString(n)] = u"No comment";
  p->interviewskill = 12;
  SeedRandom(3);
  CareerUi().ShowScreen(u"Interview", 1);
  EXPECT_EQ(Screen(), "interview");
  EXPECT_EQ(ToUtf8(TScreen_Interview::state.buttons[15]->txt), "No comment");
}

// ---- The shop ---------------------------------------------------------------------------------

TEST_F(LifeScreens, TheShopOpensWhereThereIsMostLeftToBuyAndItsTabsSwitch) {
  struct Case {
    int items, vehicles;
    const char* panel;
  };
  // Nothing bought opens the items; one of each item moves the choice to the vehicles, and one of
  // each vehicle as well to the property.
  for (const Case& c : {Case{0, 0, "pan_ShopItems"}, Case{1, 0, "pan_ShopVehicles"}, Case{1, 1, "pan_ShopProperty"}}) {
    // Tab 0 means that none has been chosen yet, which lets the shop decide; a tab kept from the
    // row before would be shown again.
    TScreen_Shop::state.tab = 0;
    p->items.fill(c.items);
    p->vehicles.fill(c.vehicles);
    TScreen_GameMenu::SetUpScreen();
    Click(u"btn_shop");
    ASSERT_EQ(Screen(), "shop");
    for (const char* panel : {"pan_ShopItems", "pan_ShopVehicles", "pan_ShopProperty"})
      EXPECT_EQ(screensystem.currentscreen->GetGadgetByName(FromUtf8(panel))->hidden, std::string(panel) == c.panel ? 0 : 1)
          << c.panel << " " << panel;
  }
  // A tab pressed shows its panel in the selected colour; it stays on the next visit.
  Click(u"btn_vehicles");
  EXPECT_EQ(screensystem.currentscreen->GetGadgetByName(u"pan_ShopVehicles")->hidden, 0);
  EXPECT_EQ(screensystem.currentscreen->GetGadgetByName(u"pan_ShopProperty")->hidden, 1);
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->GetGadgetByName(u"btn_vehicles")->colour), "00FF00");
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->GetGadgetByName(u"btn_items")->colour), "FFFFFF");
  // With the items empty again a fresh choice would open their panel, so finding the vehicles on
  // the next visit shows that the pressed tab was remembered.
  p->items.fill(0);
  Click(u"btn_home");
  Click(u"btn_shop");
  EXPECT_EQ(TScreen_Shop::state.tab, 2);
  EXPECT_EQ(screensystem.currentscreen->GetGadgetByName(u"pan_ShopVehicles")->hidden, 0);
}

TEST_F(LifeScreens, BuyingTakesEnergyAndTheBankAndIsRefusedWhenEitherIsShort) {
  TScreen_Shop::state.tab = 3;
  struct Case {
    float energy;
    int bank;
    int answer;
    const char16_t* message;  // empty: bought
  };
  const int price = GetItemPrice(1);
  // Tiredness is tested before money: the first row lacks both and gets the message about energy.
  // Energy of 10 and a bank of exactly the price are enough, and the last row ends with both at 0.
  // Answering No costs nothing.
  for (const Case& c : {Case{9.9f, 0, 1, u"CMESSAGE_NOSHOPPINGTIRED"}, Case{10.0f, price - 1, 1, u"CMESSAGE_NOTENOUGHCASH"},
                        Case{10.0f, price, 0, u""}, Case{10.0f, price, 1, u""}}) {
    p->energy = c.energy;
    p->bank = c.bank;
    p->items.fill(0);
    TScreen_Shop::SetUpScreen();
    ui->calls.clear();
    ui->answers = {c.answer};
    Click(u"btn_items1");
    const std::string what = std::to_string(c.energy) + " " + std::to_string(c.bank) + " " + std::to_string(c.answer);
    const bool bought = String(c.message).empty() && c.answer == 1;
    if (!String(c.message).empty()) {
      EXPECT_TRUE(ui->Said("msg " + T(c.message))) << what;
    } else {
      std::string q = T(u"CMESSAGE_CONFIRMPURCHASEENERGYCOST");
      // The placeholders are filled in the same way as the shop does it, so that the question can
      // be compared as a whole line.
      q = ToUtf8(Replace(Replace(FromUtf8(q), u"$cash", FormatMoney(price, 1)), u"$energy", u"10"));
      EXPECT_TRUE(ui->Said("ask " + q + " 10")) << what;
    }
    EXPECT_EQ(p->items[0], bought ? 1 : 0) << what;
    EXPECT_EQ(p->bank, bought ? 0 : c.bank) << what;
    EXPECT_FLOAT_EQ(p->energy, bought ? 0.0f : c.energy) << what;
  }
}

TEST_F(LifeScreens, WhatHeOwnsShowsBrightWithItsCountAndRaisesUpkeepAndLifestyle) {
  p->items.fill(0);
  p->vehicles.fill(0);
  p->property.fill(0);
  TScreen_Shop::state.tab = 3;
  TScreen_Shop::SetUpScreen();
  // Two answers for two purchases of the same item; the second must raise the count and not be
  // refused because he already has one.
  ui->answers = {1, 1};
  Click(u"btn_items1");
  p->energy = 100;
  Click(u"btn_items1");
  // The catalogues are stored from 0 and the tabs count from 1, so the items of tab 3 are at index
  // 2. An item he does not own stays faint and has no count after its name.
  EXPECT_EQ(ToUtf8(TScreen_Shop::state.catalogues[2].names[0]->txt), ToUtf8(GetItemName(1)) + " (2)");
  EXPECT_EQ(TScreen_Shop::state.catalogues[2].pictures[0]->alph, 1.0f);
  EXPECT_EQ(TScreen_Shop::state.catalogues[2].pictures[1]->alph, 0.25f);
  EXPECT_EQ(ToUtf8(TScreen_Shop::state.catalogues[2].names[1]->txt), ToUtf8(GetItemName(2)));

  struct Case {
    const char16_t* tab;
    const char16_t* button;
    // A pointer to the cost method, so that one loop can check vehicles and property alike.
    int (TProfile::*costs)() const;
  };
  for (const Case& c : {Case{u"btn_vehicles", u"btn_vehicles3", &TProfile::GetVehicleCosts},
                        Case{u"btn_property", u"btn_property1", &TProfile::GetPropertyCosts}}) {
    p->energy = 100;
    p->bank = 5000000;
    // Taken before the purchase; the amounts depend on the catalogue, so the test asks for a rise
    // and not for fixed figures.
    const int costs = (p->*c.costs)(), lifestyle = p->GetLifestyle();
    Click(c.tab);
    ui->answers = {1};
    Click(c.button);
    EXPECT_GT((p->*c.costs)(), costs) << ToUtf8(c.button);
    EXPECT_GT(p->GetLifestyle(), lifestyle) << ToUtf8(c.button);
  }
}

// ---- Every screen in every language ------------------------------------------------------------

// Every text is there and reads at its font's size; the pictures are kept as
// Life<screen><language>.png.
TEST_F(LifeScreens, EveryScreenInEveryLanguage) {
  // A girlfriend, a sponsor and some possessions bring out texts and looks that an empty career
  // would leave unseen.
  p->relationgirlfriend = 60;
  p->sponsor_amount[3] = 50000;
  p->items.fill(1);
  p->vehicles[0] = 2;
  std::vector<std::string> faults;
  // Looks through the screen showing now, so it has to be called after each SetUpScreen. It adds
  // to the shared list instead of failing at once, and so one run reports every language.
  auto check = [&](const std::string& where) {
    for (const GadgetPtr& g : screensystem.currentscreen->GetGadgetList()) {
      if (!g || g->hidden) continue;
      const std::string name = where + ToUtf8(g->name);
      if (g->txt.find(u'@') != String::npos) faults.push_back(name + " missing text " + ToUtf8(g->txt));
      if (g->lbl_ToolTip && g->lbl_ToolTip->txt.find(u'@') != String::npos)
        faults.push_back(name + " missing tooltip " + ToUtf8(g->lbl_ToolTip->txt));
      const auto b = std::dynamic_pointer_cast<TButton>(g);
      const int iconwidth = b && b->icon ? ImageWidth(b->icon) : 0;
      if (!g->txt.empty() && g->FitText(iconwidth) != TGadget::TextFit::FullSize)
        faults.push_back(name + " \"" + ToUtf8(g->txt) + "\" " + std::to_string(int(g->txtw)) + " px in " +
                         std::to_string(int(g->w)));
    }
    for (const auto& page : screensystem.currentscreen->HelpPages())
      if (page->lbl_Help1->txt.find(u'@') != String::npos) faults.push_back(where + "help page missing text");
  };
  for (const char* code : {"en", "de", "es"}) {
    const std::string L = std::string(code) == "en" ? "English" : std::string(code) == "de" ? "German" : "Spanish";
    TLocale::SetCurrentLanguage(FromUtf8(code));
    // The screens are made again after the switch, since their texts were fetched in the language
    // before; the title and navigation panels are then refreshed on top.
    Build();
    TScreen_GameMenu::UpdateTitlePanel();
    TScreen_GameMenu::UpdateNavPanel();
    const std::string w = std::string(code) + " ";
    TScreen_Relationships::SetUpScreen(1);
    check(w + "relationships: ");
    Shot("LifeRelationships" + L + ".png");
    for (int t : {3, 2, 1}) {
      TScreen_Shop::state.tab = t;
      TScreen_Shop::SetUpScreen();
      check(w + "shop: ");
      Shot("LifeShop" + std::string(t == 3 ? "Items" : t == 2 ? "Vehicles" : "Property") + L + ".png");
    }
    // The same seed before each screen with a random draw, so that the pictures of the three
    // languages show the same scene and can be compared side by side.
    SeedRandom(4);
    CareerUi().ShowScreen(u"Dilemma", 1);
    check(w + "dilemma: ");
    Shot("LifeDilemma" + L + ".png");
    SeedRandom(4);
    p->energy = 100;
    TScreenMessage::ClearAll(1);  // the dilemma's banner: the pairs game's own is to be seen
    TScreen_Pairs::SetUpScreen(5);
    check(w + "pairs: ");
    Wait(500);  // the banner in full
    Shot("LifePairsFaces" + L + ".png");
    // Together with the 500 above this passes the 3100 that the faces are shown for, so the second
    // picture has the cards face down.
    Wait(2600);
    Shot("LifePairs" + L + ".png");
    // Skill 9 brings out the full grid of 15 buttons, so that the longest set of texts is checked
    // for fit.
    p->interviewskill = 9;
    SeedRandom(4);
    TScreen_Home::SetUpScreen();
    CareerUi().ShowScreen(u"Interview", 1);
    for (int n = 4; n <= 15; ++n) EXPECT_EQ(TScreen_Interview::state.buttons[size_t(n)]->hidden, 0);
    check(w + "interview: ");
    Shot("LifeInterview" + L + ".png");
    // Clicks count once the showing is over, so it is played to its end first.
    WatchTheShowing([&] { Step(); });
    // The sequence is counted from 1. Two of the five words are given, so the picture shows a
    // sentence still being built.
    Click(u"btn_" + IntToString(TScreen_Interview::state.sequence[1]));
    Click(u"btn_" + IntToString(TScreen_Interview::state.sequence[2]));
    Shot("LifeInterviewAnswer" + L + ".png");
  }
  // Runs when the expectation fails and puts each fault on its own line.
  EXPECT_TRUE(faults.empty()) << [&] {
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    return all;
  }();
}

}  // namespace
}  // namespace kv
