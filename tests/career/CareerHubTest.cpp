// The career's hub drawn headless over our world: the game menu's title and navigation panels
// with their refreshes, and the home, abilities, finances and statistics screens, pressed
// through the real input path. Pictures are kept with the other screenshots.
#include "ui/ScreenTestSupport.h"

#include "CareerRulesFixture.h"
#include "career/Achievement.h"
#include "career/Catalogue.h"
#include "career/Profile.h"
#include "career/ScreenAbilities.h"
#include "career/ScreenAchievements.h"
#include "career/ScreenFinances.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenHome.h"
#include "career/ScreenStats.h"
#include "minigames/Training.h"
#include "platform/Input.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "ui/Combo.h"
#include "ui/GameGlobals.h"
#include "ui/HelpBox.h"
#include "ui/Media.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/Team.h"

namespace kv {
namespace {

// The recording responder, with the Play button's icon passed on to the real game menu.
struct HubUi : test::ScriptedCareerUi {
  // The profile asks for its icon through the career UI, so without this the button would never
  // get the icon that the Play button test reads.
  void SetPlayIcon(const String& icon) override { TScreen_GameMenu::SetPlayIcon(icon); }
};

// Sets up a playable career before each test: media and a scratch save folder, then texts, the
// window, the profile and world, the competitions, and last the screens. Tests change p, call a
// screen's SetUpScreen or click a gadget, and read the result from that screen's static state.
// This state is shared by the whole program, so ResetHub runs both before and after.
class CareerHub : public test::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    ResetHub();
    UseGameMedia();
    sharedmedia.iconpath = datapath + u"GameMedia/Images/Icons/";
    user = test::ScratchDir("career");
    std::filesystem::create_directories(user + "/Save");
    // Saves go to the scratch folder, where the test of saving and quitting looks for its file.
    saveloc = FromUtf8(user + "/");
    options.language = u"en";
    TLocale::SetUp();
    // A failed assertion inside a helper leaves only the helper; this wrapper ends the set-up too,
    // so nothing is drawn without a window.
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    TScreen::SetUp();
    TProfile::SetUp();
    // The fixtures have to exist before the loop below can look for a club that has one.
    TCompetition::SetUpCompetitionsAll();
    // A plain pointer to the profile of this moment: it does not keep the profile alive and does
    // not follow currentprofile when that is replaced.
    p = currentprofile.get();
    // A club of a league with fixtures, whose player has seen every tutorial.
    for (const auto& c : *clublist)
      if (c->leagueid != 0 && c->GetNextFixture(0)) {
        // A club with a league and a next fixture is needed because the navigation panel and the
        // match day icon are drawn from that fixture.
        club = c;
        break;
      }
    ASSERT_TRUE(club);
    // The id and the pointer are separate fields, so both are set to the same club; rules read one
    // or the other.
    p->clubid = club->id;
    p->myclub = club;
    p->name = u"Sam Vale";
    // Marks the tutorials as seen, so that help pages do not get in the way of the clicks. The
    // tutorial test takes one mark back.
    p->ResetTutorial(1);
    ui = std::make_shared<HubUi>();
    SetCareerUi(ui);
    // The screens come last, after the texts, the world and the career UI they rely on.
    Build();
  }
  void TearDown() override {
    // The responder is taken away first, so that nothing called during the clean-up reaches a
    // recorder about to go.
    ResetCareerUi();
    ResetHub();
    ScreenFixture::TearDown();
  }
  static void ResetHub() {
    TScreen_GameMenu::Reset();
    TScreen_Home::Reset();
    TScreen_Abilities::Reset();
    TScreen_Finances::Reset();
    TScreen_Stats::Reset();
    TScreen_Achievements::Reset();
    ResetCareer();
    ResetTeams();
    ResetCompetitions();
    TContinent::list.reset();
  }
  // The career screens in the order of the program's build: the game menu first.
  static void Build() {
    // The old screens are dropped first, because a test that changes the language builds them
    // again.
    TScreen::ClearAll();
    TScreen_GameMenu::CreateScreen();
    TScreen_Home::CreateScreen();
    TScreen_Stats::CreateScreen();
    TScreen_Finances::CreateScreen();
    TScreen_Abilities::CreateScreen();
    TScreen_Achievements::CreateScreen();
  }
  void Shot(const char* name) {
    // Lets a few frames pass so that the picture shows the screen after its updates, then draws
    // once more and grabs the whole 800 by 600.
    for (int i = 0; i < 4; ++i) Step();
    TScreen::Render(0);
    SaveShot(GrabPixmap(0, 0, 800, 600), name);
  }
  static String Text(const char16_t* name) {
    // An absent gadget gives the word "missing", so a comparison fails with a readable text
    // instead of following a null pointer.
    GadgetPtr g = screensystem.currentscreen->GetGadgetByName(name);
    return g ? g->txt : String(u"missing");
  }
  static std::string T(const char16_t* key) { return ToUtf8(GetLocalisedText(key)); }
  static float Percent(const ProgressBarPtr& b) { return b->percent; }

  std::string user;
  TProfile* p = nullptr;
  std::shared_ptr<TClub> club;
  std::shared_ptr<HubUi> ui;
};

// The energy is cut, not rounded, for the text: 37.9 reads 37%. The colour follows the uncut
// number: 50.1 is green, 50.0 is already amber and 20.0 already red, even though the first two
// show the same 50%.
TEST_F(CareerHub, TheTitlePanelShowsNameMoneyAndEnergyByItsThresholds) {
  p->bank = 1234567;
  struct Case {
    float energy;
    const char* text;
    const char* fill;
  };
  for (const Case& c : {Case{50.1f, "50%", "00FF00"}, Case{50.0f, "50%", "FF9900"}, Case{37.9f, "37%", "FF9900"},
                        Case{20.0f, "20%", "FF0000"}, Case{100.0f, "100%", "00FF00"}}) {
    p->energy = c.energy;
    TScreen_GameMenu::UpdateTitlePanel();
    const auto& bar = TScreen_GameMenu::state.prg_energy;
    EXPECT_EQ(ToUtf8(bar->txt), c.text) << c.energy;
    EXPECT_EQ(ToUtf8(bar->fillcolour), c.fill) << c.energy;
    EXPECT_FLOAT_EQ(bar->percent, c.energy);
    // The bar holds a target and a drawn value. Both must be at the new energy straight away, with
    // no frame stepped in between.
    EXPECT_FLOAT_EQ(bar->livepercent, c.energy) << "set at once";
  }
  EXPECT_EQ(TScreen_GameMenu::state.lbl_name->txt, u"Sam Vale");
  EXPECT_EQ(TScreen_GameMenu::state.lbl_cash->txt, FormatMoney(1234567, 0));
  // The energy bar carries this name, so any lookup by name has to use it.
  EXPECT_EQ(ToUtf8(TScreen_GameMenu::state.prg_energy->name), "prg_Achievements");
}

TEST_F(CareerHub, ThePlayButtonShowsTheStepAndKeepsItAcrossABuild) {
  struct Case {
    int step;
    const char* report;  // the text that offers the step
    const char16_t* icon;
  };
  for (const Case& c : {Case{1, "physio", u"PlayPhysio.png"}, Case{1, "boss", u"PlayBoss.png"},
                        Case{2, "web", u"PlayWeb.png"}, Case{3, "", u"PlayRelations.png"},
                        Case{5, "news", u"PlayNewspaper.png"}}) {
    // Step 1 shows the physio or the boss depending on which report has text, so each row writes
    // both and leaves no report over from the row before.
    p->physioreport = std::string(c.report) == "physio" ? u"Fit." : u"";
    p->bossreport = std::string(c.report) == "boss" ? u"Well played." : u"";
    p->playbuttontype = c.step;
    p->SetPlayButtonIcon();
    // Without this check a picture that failed to load would compare equal to an empty button icon
    // and the row would pass.
    ASSERT_TRUE(TScreen_GameMenu::Icon(c.icon)) << ToUtf8(c.icon);
    EXPECT_EQ(TScreen_GameMenu::state.btn_play->icon, TScreen_GameMenu::Icon(c.icon)) << ToUtf8(c.icon);
  }
  // The match day: a ball, or a cup when the next fixture is a cup tie.
  p->playbuttontype = 4;
  p->SetPlayButtonIcon();
  const auto f = p->GetNextFixture(0);
  const auto comp = f ? TCompetition::SelectById(f->compid) : nullptr;
  ASSERT_TRUE(comp);
  // The expected picture is worked out from the fixture itself, because the club was picked by
  // search and its next match may be either kind.
  const char16_t* matchicon = comp->comptype == 1 ? u"PlayCup.png" : u"PlayBall.png";
  EXPECT_EQ(TScreen_GameMenu::state.btn_play->icon, TScreen_GameMenu::Icon(matchicon));
  // A new build (a change of language) keeps the step's icon, and the icons are loaded once.
  const Image before = TScreen_GameMenu::Icon(u"Options.png");
  Build();
  // The build made a new button, so the icon has to be put back from the career's step; nothing
  // here asks for it again.
  EXPECT_EQ(TScreen_GameMenu::state.btn_play->icon, TScreen_GameMenu::Icon(matchicon));
  EXPECT_EQ(TScreen_GameMenu::Icon(u"Options.png"), before);
}

TEST_F(CareerHub, TheNextOpponentLineWithItsBansAndItsAbsence) {
  const auto f = p->GetNextFixture(0);
  ASSERT_TRUE(f);
  const auto comp = TCompetition::SelectById(f->compid);
  ASSERT_TRUE(comp);
  // GetNextOpponent fills both numbers by reference; home then decides between the two side
  // labels.
  int home = 0, international = 0;
  const auto opp = p->GetNextOpponent(home, international);
  ASSERT_TRUE(opp);
  // On neutral ground neither side is at home, so the line shows only the opponent's name, without
  // a side in front.
  const bool neutral = comp->IsCupFinal() || (comp->level == 1 && (comp->locale == 2 || comp->compstatus == 1));
  const std::string side = "(" + T(home ? u"sla_Home" : u"sla_Away") + ") " + ToUtf8(opp->labelname);

  TScreen_GameMenu::UpdateNavPanel();
  EXPECT_EQ(TScreen_GameMenu::state.lbl_year->txt, p->date.GetString(u"YYYY"));
  EXPECT_EQ(TScreen_GameMenu::state.lbl_week->txt, p->date.GetString(u"WWWW"));
  EXPECT_EQ(ToUtf8(TScreen_GameMenu::state.lbl_nextopp2->txt), neutral ? ToUtf8(opp->labelname) : side);

  // A club ban before a league match: the first three letters of "Banned", the count, in red.
  p->banclub = 2;
  // A ban and an injury are set together to show that the ban is the one displayed before a league
  // match.
  p->injury = 3;
  TScreen_GameMenu::UpdateNavPanel();
  // The club ban is only expected for a league fixture with a home and an away side, and the
  // world's data decides whether this is one.
  if (comp->locale == 0 && !neutral) {
    EXPECT_EQ(ToUtf8(TScreen_GameMenu::state.lbl_nextopp2->txt), side + " - BAN (2)");
    EXPECT_EQ(ToUtf8(TScreen_GameMenu::state.lbl_nextopp2->colour), "FF0000");
  }
  // An injury alone adds its own suffix and keeps the grey.
  p->banclub = 0;
  TScreen_GameMenu::UpdateNavPanel();
  if (!neutral) {
    EXPECT_EQ(ToUtf8(TScreen_GameMenu::state.lbl_nextopp2->txt), side + " - INJ (3)");
  }
  // The colour has to return to grey; otherwise the red of the ban before would stay on the label.
  EXPECT_EQ(ToUtf8(TScreen_GameMenu::state.lbl_nextopp2->colour), "888888");

  // Without a club or a nation there is no next fixture: a bye.
  p->myclub.reset();
  p->mynation.reset();
  TScreen_GameMenu::UpdateNavPanel();
  EXPECT_EQ(ToUtf8(TScreen_GameMenu::state.lbl_nextopp2->txt), T(u"fixture_Bye"));
}

TEST_F(CareerHub, TheGameMenuLandsOnHomeWithTheProfileBarsAndTheLoanClub) {
  // On loan: the home screen shows the club he is on loan from.
  std::shared_ptr<TClub> from;
  for (const auto& c : *clublist)
    if (c != club && c->leagueid != 0) {
      // Any other club in a league will do: the home screen needs a league position to show for
      // it.
      from = c;
      break;
    }
  ASSERT_TRUE(from);
  p->onloanfrom = from->id;
  // Happiness 5: (fame + boss + team + fans + friends + 2 girlfriend + sponsors) / 8.
  p->relationfame = 8;
  p->relationboss = p->relationteam = p->relationfans = p->relationfriends = 8;
  p->relationgirlfriend = 0;
  p->relationsponsors = 0;
  ASSERT_EQ(p->GetHappiness(), 5);
  p->pace = 60;
  p->items[0] = 1;
  // Slot 56 is achievement 57, unlocked on day 30; it is the first of the two counted by the bar
  // further down.
  p->achievements[56] = 30;

  // Setting up the game menu ends on the home screen, which is why the current screen is asked for
  // by name next.
  TScreen_GameMenu::SetUpScreen();
  ASSERT_EQ(ToUtf8(screensystem.currentscreen->name), "home");
  EXPECT_EQ(TScreen_Home::state.lbl_TeamCurrent1->txt, from->labelname);
  EXPECT_EQ(TScreen_Home::state.lbl_TeamCurrent1->colour, from->GetPrimaryColour());
  const auto league = TCompetition::SelectById(int(from->leagueid));
  ASSERT_TRUE(league);
  EXPECT_EQ(TScreen_Home::state.lbl_TeamCurrent2->txt, league->GetStringTeamPosition(from->id) + u" " + league->name);
  // Rating, league and colour all come from the lending club's id, not from the club he plays for
  // now.
  EXPECT_EQ(TScreen_Home::state.lbl_Rating2->txt, p->GetStringStat(kCareerAverageRating, 3, from->id, 0, 1));
  EXPECT_EQ(TScreen_Home::state.lbl_Value2->txt, FormatMoney(p->GetValue(), 1));
  EXPECT_FLOAT_EQ(Percent(TScreen_Home::state.prg_Fame), 8);
  EXPECT_FLOAT_EQ(Percent(TScreen_Home::state.prg_Happiness), 5);
  EXPECT_EQ(ToUtf8(TScreen_Home::state.prg_Happiness->fillcolour), "00FF00") << "a low happiness is still green";
  EXPECT_FLOAT_EQ(Percent(TScreen_Home::state.prg_Skills), float(p->GetSkillRating()));
  EXPECT_FLOAT_EQ(Percent(TScreen_Home::state.prg_Lifestyle), float(p->GetLifestyle()));
  EXPECT_FLOAT_EQ(Percent(TScreen_Home::state.prg_Achievements), 2);  // 57 and the quiet 80
  // Entering home unlocks 80 once, on the first day.
  const int first = p->achievements[79];
  EXPECT_GT(first, 0);
  // A week passes and home is opened again: the stored day must stay the first one, as an
  // achievement is dated once.
  p->date.sdate += 7;
  TScreen_Home::SetUpScreen();
  EXPECT_EQ(p->achievements[79], first);
  // The frame is the game menu's own panels.
  EXPECT_EQ(screensystem.currentscreen->gadgetlist.First(), TScreen_GameMenu::state.pan_title);
  EXPECT_EQ(TScreen_Home::state.screen->lHelp.Count(), 7u);
  Shot("CareerHome.png");
}

TEST_F(CareerHub, TheNavigationIconsLeadToEachScreenAndBack) {
  TScreen_GameMenu::SetUpScreen();
  // The clicks go through the real gadgets of whichever screen is current, so each step depends on
  // the one before having arrived.
  Click(u"btn_training");
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "abilities");
  Click(u"btn_home");
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "home");
  Click(u"btn_Finances");
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "finances");
  Click(u"btn_home");
  Click(u"btn_Stats");
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "stats");
  Click(u"btn_home");
  Click(u"btn_Achievements");
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "achievements");
  // The frame is taken over from the game menu before the screen adds its own gadgets, hence the
  // title panel comes first.
  EXPECT_EQ(screensystem.currentscreen->gadgetlist.First(), TScreen_GameMenu::state.pan_title);
  EXPECT_FALSE(screensystem.currentscreen->GetGadgetByName(u"btn_Skills")) << "the frame only, not the home screen's gadgets";
  Click(u"btn_home");
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "home");
}

TEST_F(CareerHub, TheNavigationButtonsWithoutScreensOfTheirOwnAskTheCareerUi) {
  TScreen_GameMenu::SetUpScreen();
  // Emptied after the set-up, so only the clicks are counted.
  ui->calls.clear();
  Click(u"btn_shop");
  Click(u"btn_relationships");
  Click(u"btn_Happiness");
  // Four clicks but three calls: this one asks nothing of the career UI, and the happiness button
  // leads to the same place as the relationships button.
  Click(u"btn_competitions");
  ASSERT_EQ(ui->calls.size(), 3u);
  EXPECT_EQ(ui->calls[0], "screen Shop 1");
  EXPECT_EQ(ui->calls[1], "screen Relationships 1");
  EXPECT_EQ(ui->calls[2], "screen Relationships 1");
}

TEST_F(CareerHub, SaveAndQuitKeepsTheCareerAndStartsAFreshProfile) {
  // Quitting saves under this name, so it has to be set before the click.
  careerglobals.savefilename = u"Hub.sav";
  int mainmenu = 0;
  // The hook stands in for the main menu and counts its calls. It refers to a local variable, so
  // it is removed right after the click, before that variable is gone.
  TScreen_GameMenu::state.showmainmenu = [&] { ++mainmenu; };
  TScreen_GameMenu::SetUpScreen();
  p->bank = 4321;
  Click(u"quit");
  TScreen_GameMenu::state.showmainmenu = nullptr;
  EXPECT_EQ(mainmenu, 1);
  EXPECT_TRUE(std::filesystem::exists(user + "/Save/Hub.sav"));
  // From the click on, the career has to be read through currentprofile; p still holds the address
  // of the profile that was replaced and is only compared.
  EXPECT_EQ(currentprofile->bank, 0);
  EXPECT_NE(currentprofile.get(), p);
}

TEST_F(CareerHub, AbilitiesShowTheSkillsAndDimTheButtonsThatCannotTrain) {
  // Skills run to 100 but are shown out of 10 with one decimal, cut and not rounded. 5 gives 0.5
  // and 100 gives 10.0.
  p->pace = 5;
  p->flair = 100;
  p->tackling = 99;
  p->dribbling = 73;
  p->passing = 7;
  p->shooting = 50;
  p->heading = 40;
  p->finishing = 55;
  // Exactly the limit: 20 still allows training, while 19.9 in the table below does not.
  p->energy = 20.0f;
  TScreen_Abilities::SetUpScreen();
  ASSERT_EQ(ToUtf8(screensystem.currentscreen->name), "abilities");
  EXPECT_EQ(Text(u"lbl_PaceNum"), u"0.5");
  EXPECT_EQ(Text(u"lbl_FlairNum"), u"10.0");
  EXPECT_EQ(Text(u"lbl_DribblingNum"), u"7.3");
  EXPECT_EQ(Text(u"lbl_PassingNum"), u"0.6") << "7 as a float is 0.699999988";
  EXPECT_FLOAT_EQ(Percent(TScreen_Abilities::state.rows[3].bar), 73);
  EXPECT_FLOAT_EQ(Percent(TScreen_Abilities::state.prg_Skills), float(p->GetSkillRating()));
  EXPECT_EQ(ToUtf8(Text(u"prg_Finishing")), "Finishing 55");
  EXPECT_FLOAT_EQ(Percent(TScreen_Abilities::state.levels[3]), 55);
  auto alpha = [](const char16_t* name) { return screensystem.currentscreen->GetGadgetByName(name)->alph; };
  EXPECT_EQ(alpha(u"btn_Pace"), 1.0f) << "energy 20 still trains";
  EXPECT_EQ(alpha(u"btn_Flair"), 0.5f) << "at 100";
  EXPECT_EQ(alpha(u"btn_Tackling"), 1.0f) << "at 99";
  Shot("CareerAbilities.png");

  // A bright button starts its drill and the screen comes back.
  std::vector<int> drills;
  // Stands in for the training game and notes which drill was asked for, so the click comes
  // straight back to the abilities screen.
  TScreen_Abilities::state.playdrill = [&drills](int kind) {
    drills.push_back(kind);
    return 0;
  };
  Click(u"btn_Dribbling");
  EXPECT_EQ(drills, std::vector<int>{kDrillDribbling});
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "abilities");
  EXPECT_TRUE(ui->calls.empty());
  // A dimmed button can still be pressed; it explains itself with a message and starts no drill.
  Click(u"btn_Flair");
  ASSERT_EQ(ui->calls.size(), 1u);
  EXPECT_EQ(ui->calls[0], "msg " + T(u"CMESSAGE_NOTRAININGMAX"));

  struct Case {
    float energy;
    int injury;
    const char16_t* message;
  };
  // The last row is both tired and injured, and the injury is the reason given.
  for (const Case& c : {Case{19.9f, 0, u"CMESSAGE_NOTRAININGTIRED"}, Case{100.0f, 2, u"CMESSAGE_NOTRAININGINJURY"},
                        Case{5.0f, 2, u"CMESSAGE_NOTRAININGINJURY"}}) {
    p->energy = c.energy;
    p->injury = c.injury;
    // The dimming is worked out when the screen is set up, so it has to be opened again after each
    // change to the profile.
    TScreen_Abilities::SetUpScreen();
    for (const auto& r : TScreen_Abilities::state.rows) EXPECT_EQ(r.button->alph, 0.5f) << ToUtf8(r.button->name);
    ui->calls.clear();
    Click(u"btn_Heading");
    ASSERT_EQ(ui->calls.size(), 1u);
    EXPECT_EQ(ui->calls[0], "msg " + T(c.message));
  }

  // Past thirty the pace cap dims pace and dribbling at the cap, and only them.
  p->energy = 80;
  p->injury = 0;
  p->date.sdate = TMyDate::Create(1, 1, 16)->sdate;  // age 31
  // At 31 the cap is 80, so both skills sit exactly on it and can go no further.
  p->pace = p->dribbling = p->GetPaceCap();
  // Flair was at 100 and would be dimmed for its own reason, which would spoil the check that only
  // two buttons are.
  p->flair = 60;
  TScreen_Abilities::SetUpScreen();
  for (const auto& r : TScreen_Abilities::state.rows) {
    const bool capped = r.button->name == u"btn_Pace" || r.button->name == u"btn_Dribbling";
    EXPECT_EQ(r.button->alph, capped ? 0.5f : 1.0f) << ToUtf8(r.button->name);
  }
}

TEST_F(CareerHub, TheAbilitiesTutorialRunsOnTheFirstVisitOnly) {
  // Takes back one of the marks set by ResetTutorial(1), so this page counts as unseen; opening
  // the screen marks it again.
  p->helppages[16] = 0;
  TScreen_Abilities::SetUpScreen();
  EXPECT_EQ(p->helppages[16], 1);
  EXPECT_EQ(TScreen_Abilities::state.screen->lHelp.Count(), 3u);  // the general page and its two
}

TEST_F(CareerHub, FinancesListTheWeekAndSellAPossession) {
  p->date.sdate = 100;
  // An expired contract pays 1001 / 2 = 500 in whole pounds. The contract still counts as run out
  // with a single day between the dates.
  p->contractexpires = 99;  // ran out yesterday: half the wage, the odd pound lost
  p->contractwage = 1001;
  // The three bonuses share one row: 100 + 20 + 3 = 123.
  p->lastweeksgoalbonus = 100;
  p->lastweeksassistbonus = 20;
  p->lastweekscleanbonus = 3;
  // One item and one vehicle make the two possessions listed further down, and no property is
  // owned, so the rent applies.
  p->items[1] = 1;
  p->vehicles[0] = 1;
  TScreen_Finances::SetUpScreen();
  ASSERT_EQ(ToUtf8(screensystem.currentscreen->name), "finances");
  const TablePtr& t = TScreen_Finances::state.tbl_Finances;
  ASSERT_EQ(t->CountItems(), 7);
  // Reading a cell selects its row. That does no harm in this table, but in the table of
  // possessions the selection is what gets sold, so the helper is not used there.
  auto cell = [&](int row, int column) {
    t->SelectItemByRow(row);
    return ToUtf8(t->GetSelectedText(column));
  };
  EXPECT_EQ(cell(1, 1), ToUtf8(FormatMoney(500, 0)));
  EXPECT_EQ(cell(1, 2), "-");
  EXPECT_EQ(cell(2, 1), ToUtf8(FormatMoney(123, 0)));
  // No property: rent.
  ASSERT_GT(p->GetRentCosts(), 0);
  EXPECT_EQ(cell(5, 0), T(u"Property Costs") + " (" + T(u"Rent") + ")");
  EXPECT_EQ(cell(5, 2), ToUtf8(FormatMoney(p->GetRentCosts(), 0)));
  EXPECT_EQ(cell(6, 2), ToUtf8(FormatMoney(p->GetVehicleCosts(), 0)));
  // The totals are added up again from the profile's own amounts, since sponsors and shirt sales
  // depend on the club that was found.
  const int income = 500 + 123 + p->GetSponsorshipAmount() + p->GetLastWeeksShirtSales();
  const int out = p->GetRentCosts() + p->GetPropertyCosts() + p->GetVehicleCosts();
  EXPECT_EQ(cell(7, 1), ToUtf8(FormatMoney(income, 0)));
  EXPECT_EQ(cell(7, 2), ToUtf8(FormatMoney(out, 0)));
  EXPECT_EQ(ToUtf8(TScreen_Finances::state.lbl_Finances->txt),
            T(u"finances_WeeklyBalance") + " = " + ToUtf8(FormatMoney(income - out, 0)));
  EXPECT_EQ(TScreen_Finances::state.tbl_Sponsors->CountItems(), 9) << "every slot, taken or not";
  ASSERT_EQ(TScreen_Finances::state.tbl_Lifestyle->CountItems(), 2);
  // Nothing may be chosen on opening, because the sell button acts on the chosen row.
  EXPECT_EQ(TScreen_Finances::state.tbl_Lifestyle->GetSelectedItem(), 0);
  EXPECT_FLOAT_EQ(Percent(TScreen_Finances::state.prg_Lifestyle), float(p->GetLifestyle()));
  Shot("CareerFinances.png");

  // Sell with nothing chosen sells nothing and asks nothing.
  Click(u"btn_sell");
  EXPECT_TRUE(ui->calls.empty());
  // The item chosen, sold for half its price on Yes.
  const int bank = p->bank;
  TScreen_Finances::state.tbl_Lifestyle->SelectItemByRow(1);
  // Confirms that row 1 is the item and not the vehicle. Slot 1 belongs to item number 2, as items
  // are numbered from 1.
  ASSERT_EQ(TScreen_Finances::state.tbl_Lifestyle->GetSelectedText(0), GetItemName(2));
  // The answer has to be waiting before the click, since the question is asked while the click is
  // handled.
  ui->answers.push_back(1);
  Click(u"btn_sell");
  ASSERT_EQ(ui->calls.size(), 1u);
  EXPECT_EQ(ui->calls[0].substr(0, 4), "ask ");
  EXPECT_EQ(p->items[1], 0);
  EXPECT_EQ(p->bank, bank + GetItemPrice(2) / 2);
  // The list is rebuilt after the sale, leaving only the vehicle.
  EXPECT_EQ(TScreen_Finances::state.tbl_Lifestyle->CountItems(), 1);
}

TEST_F(CareerHub, StatisticsByClubAndYearAndTheHistory) {
  // Two seasons at our club, one at another; a goalless season; a cap.
  std::shared_ptr<TClub> other;
  for (const auto& c : *clublist)
    if (c != club) {
      other = c;
      break;
    }
  // Adds one finished record for a level, a team and a year. Levels 0 and 3 feed the league and
  // the total column, so a league season is entered twice with the same numbers; level 4 is the
  // national side, with the nation's id as its team.
  auto record = [&](int level, int team, int year, int apps, int goals, int shots, int passes) {
    auto s = TStats_Team::Create(level, team, year);
    s->appearances = apps;
    s->goals = goals;
    s->shots = shots;
    s->passes = passes;
    s->distance = 1000;
    p->careerstats->AddLast(s);
  };
  // Removes whatever the new career already holds, as one extra record would change the totals and
  // the lists of clubs and years.
  p->careerstats->Clear();
  record(0, club->id, 1, 10, 4, 20, 1500);
  record(3, club->id, 1, 10, 4, 20, 1500);
  record(0, other->id, 2, 5, 0, 7, 100);
  record(3, other->id, 2, 5, 0, 7, 100);
  // This season has a total but no league record, so only the total column has appearances for
  // year 3.
  record(3, club->id, 3, 4, 2, 2, 40);
  record(4, p->nationid, 3, 2, 1, 3, 10);
  p->date.sdate = TMyDate::Create(1, 1, 3)->sdate;
  p->banclub = 2;
  p->history->AddLast(THistory::Create(2, other->id, 0, u"Winners Cup", 0, 1));
  // An entry without a team has to leave its side blank in the history, which the second row
  // checks below.
  p->history->AddLast(THistory::Create(3, 0, 0, u"An award", 0, 0));

  TScreen_Stats::SetUpScreen();
  ASSERT_EQ(ToUtf8(screensystem.currentscreen->name), "stats");
  // Our club chosen, its last year with it chosen.
  EXPECT_EQ(TScreen_Stats::state.cmb_Clubs->GetSelectedItemId(), club->id);
  EXPECT_EQ(TScreen_Stats::state.cmb_Clubs->CountItems(), 3);  // all clubs, ours, the other
  // The year offered first is the last one with the chosen club; year 2 is absent from the list
  // because it was spent elsewhere.
  EXPECT_EQ(TScreen_Stats::state.cmb_Years->GetSelectedItemId(), 3);
  EXPECT_EQ(TScreen_Stats::state.cmb_Years->CountItems(), 3);  // all time, 1, 3
  const TablePtr& t = TScreen_Stats::state.tbl_Stats;
  ASSERT_EQ(t->CountItems(), 20);
  auto cell = [&](const TablePtr& table, int row, int column) {
    table->SelectItemByRow(row);
    return ToUtf8(table->GetSelectedText(column));
  };
  EXPECT_EQ(cell(t, 1, 0), T(u"Appearances") + " (" + T(u"tla_Substitute") + ")");
  EXPECT_EQ(cell(t, 1, 4), "4 (0)");
  EXPECT_EQ(cell(t, 2, 4), "2");
  // The ban stands in the league column only; a total of bans means nothing, so that cell is a
  // dash.
  EXPECT_EQ(cell(t, 16, 1), "2") << "the club ban";
  EXPECT_EQ(cell(t, 16, 4), "-");
  EXPECT_EQ(ToUtf8(t->columns.Last()->heading), T(u"Year") + " 3");

  // All clubs: all time, the career's totals; passes over a thousand per game divide right.
  TScreen_Stats::state.cmb_Clubs->SelectItemById(-1);
  TScreen_Stats::ComboClub();
  EXPECT_EQ(TScreen_Stats::state.cmb_Years->GetSelectedItemId(), 0);
  EXPECT_EQ(ToUtf8(t->columns.Last()->heading), T(u"All Time"));
  // The three total records give 10 + 5 + 4 = 19; the league records must not be added on top.
  EXPECT_EQ(cell(t, 1, 4), "19 (0)");
  // 1500 + 100 passes over 10 + 5 games, about 106.7 a game. The amount above a thousand matters:
  // a division done on the formatted text with its separator would go wrong.
  EXPECT_EQ(cell(t, 8, 1), ToUtf8(FloatToText(1600.0f / 15.0f, 2))) << "1,600 passes in 15 league games";
  // The other club's goalless year: shots per goal 0.
  TScreen_Stats::state.cmb_Clubs->SelectItemById(other->id);
  TScreen_Stats::ComboClub();
  EXPECT_EQ(TScreen_Stats::state.cmb_Years->GetSelectedItemId(), 2);
  // Seven shots and no goals: the division by 0 must be caught and shown as 0.
  EXPECT_EQ(cell(t, 6, 4), "0");
  // Year 2 is chosen and the cap dates from year 3, yet its goal is still shown.
  EXPECT_EQ(cell(TScreen_Stats::state.tbl_StatsInt, 2, 1), "1") << "the international column keeps all time";
  EXPECT_EQ(cell(TScreen_Stats::state.tbl_StatsInt, 17, 0), T(u"Distance") + " (" + T(u"tla_Yards") + ")");
  Shot("CareerStats.png");

  // The history: the side, the year, the text.
  ASSERT_EQ(TScreen_Stats::state.tbl_History->CountItems(), 2);
  EXPECT_EQ(cell(TScreen_Stats::state.tbl_History, 1, 0), ToUtf8(other->labelname));
  EXPECT_EQ(cell(TScreen_Stats::state.tbl_History, 1, 1), "2");
  EXPECT_EQ(cell(TScreen_Stats::state.tbl_History, 2, 0), "");
  Click(u"btn_History");
  // The two panels share the screen and are swapped by hiding one as the other appears.
  EXPECT_EQ(TScreen_Stats::state.pan_History->hidden, 0);
  EXPECT_EQ(TScreen_Stats::state.pan_stats->hidden, 1);
  Shot("CareerHistory.png");
  Click(u"btn_Stats");
  EXPECT_EQ(TScreen_Stats::state.pan_stats->hidden, 0);

  // Metres: the label and the values change together.
  options.distance = 1;
  TScreen_Stats::UpdateStatTable();
  EXPECT_EQ(cell(TScreen_Stats::state.tbl_StatsInt, 17, 0), T(u"Distance") + " (" + T(u"tla_Metres") + ")");
  EXPECT_EQ(cell(TScreen_Stats::state.tbl_StatsInt, 17, 1), "914");

  // In the first year there is no history yet.
  p->date.sdate = 10;
  TScreen_Stats::SetUpScreen();
  EXPECT_EQ(TScreen_Stats::state.btn_History->hidden, 1);
}

// Every text of the hub, in every shipped language, is there (no missing key) and reads at its
// font's size: no gadget narrows or shrinks its text, no table cell runs past its column.
TEST_F(CareerHub, EveryTextIsThereAndFitsInEveryLanguage) {
  // The career is filled with long amounts, every possession and a ban, so that the tables have
  // many rows and wide cells to measure.
  p->date.sdate = TMyDate::Create(1, 1, 3)->sdate;
  p->contractwage = 123456;
  p->items.fill(1);
  p->vehicles.fill(1);
  p->property.fill(1);
  p->banclub = 2;
  for (int n = 1; n <= 9; ++n) p->sponsor_amount[size_t(n - 1)] = 250000;
  p->careerstats->AddLast(TStats_Team::Create(3, club->id, 2));
  p->history->AddLast(THistory::Create(2, club->id, 0, club->labelname + u" Cup", 0, 1));
  // Achievements unlocked late in a long career: the widest dates of every language.
  for (size_t id = 0; id < 100; id += 3) p->achievements[id] = TMyDate::Create(7, 52, 20)->sdate;
  // Faults are collected instead of failing at the first, so one run lists every text to correct
  // in all the languages.
  std::vector<std::string> faults;
  auto check = [&](const std::string& where, const GadgetPtr& g) {
    if (!g) return;
    const std::string name = where + ToUtf8(g->name);
    // A text that is not in the language table comes back with an @ in it, so finding one means a
    // missing key.
    if (g->txt.find(u'@') != String::npos) faults.push_back(name + " missing text " + ToUtf8(g->txt));
    if (g->lbl_ToolTip && g->lbl_ToolTip->txt.find(u'@') != String::npos)
      faults.push_back(name + " missing tooltip " + ToUtf8(g->lbl_ToolTip->txt));
    const auto b = std::dynamic_pointer_cast<TButton>(g);
    // An icon takes room from the text beside it, so its width is passed on to the fitting.
    const int iconwidth = b && b->icon ? ImageWidth(b->icon) : 0;
    if (!g->txt.empty() && g->FitText(iconwidth) != TGadget::TextFit::FullSize)
      faults.push_back(name + " \"" + ToUtf8(g->txt) + "\" " + std::to_string(int(g->txtw)) + " px in " +
                       std::to_string(int(g->w)));
    if (const auto t = std::dynamic_pointer_cast<TTable>(g)) {
      // Widths and heights are measured in the current font, so the table's own font has to be
      // chosen before any of its cells are measured.
      SetImageFont(GadgetFont(t->fntSize));
      // A row holds its font's whole line, accents of capitals and descenders with it.
      if (TextHeight(u"\u00C9g") > t->ih)
        faults.push_back(name + " rows of " + std::to_string(t->ih) + " px for a line of " +
                         std::to_string(TextHeight(u"\u00C9g")));
      auto cell = [&](const String& text, const TColumn& c) {
        if (text.find(u'@') != String::npos) faults.push_back(name + " missing text " + ToUtf8(text));
        if (TextWidth(text) > c.w)
          faults.push_back(name + " \"" + ToUtf8(text) + "\" " + std::to_string(TextWidth(text)) + " px in column " +
                           std::to_string(c.w));
      };
      // Copied into a vector so that a cell can be paired with its column by position; a row with
      // more fields than columns is measured only as far as the columns go.
      std::vector<std::shared_ptr<TColumn>> columns;
      for (const auto& c : t->columns) columns.push_back(c);
      for (const auto& c : columns) cell(c->heading, *c);
      for (const auto& r : t->items)
        for (size_t i = 0; i < r->fields.size() && i < columns.size(); ++i) cell(r->fields[i], *columns[i]);
    }
  };
  // Each language with property, and without it (the rent's row instead).
  struct Pass {
    const char16_t* code;
    int owned;
  };
  for (const Pass& pass : {Pass{u"en", 1}, Pass{u"de", 1}, Pass{u"es", 1}, Pass{u"en", 0}, Pass{u"de", 0},
                           Pass{u"es", 0}}) {
    const char16_t* code = pass.code;
    // Set before the screens are filled, since owning property decides which text the finances row
    // shows: the property costs or the longer form with the rent.
    p->property.fill(pass.owned);
    TLocale::SetCurrentLanguage(code);
    ASSERT_EQ(ToUtf8(localestate.currentlanguage), ToUtf8(code));
    // Gadgets take their texts when they are created, so changing the language alone would leave
    // the old words on the screens.
    Build();
    TScreen_GameMenu::UpdateTitlePanel();
    TScreen_GameMenu::UpdateNavPanel();
    for (void (*setup)() : {TScreen_Home::SetUpScreen, TScreen_Abilities::SetUpScreen, TScreen_Finances::SetUpScreen,
                            TScreen_Stats::SetUpScreen, TScreen_Achievements::SetUpScreen}) {
      setup();
      const std::string where = ToUtf8(code) + " " + ToUtf8(screensystem.currentscreen->name) + ": ";
      for (const GadgetPtr& g : screensystem.currentscreen->GetGadgetList()) {
        check(where, g);
        // A combo's head and its entries are buttons of their own, so they are handed to the check
        // one by one, closed list or not.
        if (const auto c = std::dynamic_pointer_cast<TCombo>(g)) {
          check(where, c->btn_head);
          for (const ButtonPtr& item : c->buttons) check(where, item);
        }
      }
      // Runs once for each language, in the pass with property, so the picture is not taken twice.
      if (setup == TScreen_Achievements::SetUpScreen && pass.owned) {
        // The rows speak the language chosen now, whichever the list was read in.
        ASSERT_GT(TScreen_Achievements::state.tbl_achievements->CountItems(), 0);
        // Finds the first achievement in catalogue order that the screen lists, to compare with
        // its top row.
        int first = 0;
        for (const auto& a : *achievementglobals.catalogue)
          if (!first && a->id != 80) first = a->id;  // 80 is a quiet one, not listed
        EXPECT_EQ(ToUtf8(TScreen_Achievements::state.tbl_achievements->items.ValueAtIndex(0)->fields[1]),
                  ToUtf8(GetLocalisedText(u"CACHIEVEMENT_" + IntToString(first))))
            << ToUtf8(code);
        const String lang = code;
        Shot(("Achievements" + std::string(lang == u"en" ? "English" : lang == u"de" ? "German" : "Spanish") + ".png")
                 .c_str());
      }
      // The help pages wrap their texts: only that they are there.
      for (const auto& page : screensystem.currentscreen->HelpPages())
        if (page->lbl_Help1->txt.find(u'@') != String::npos) faults.push_back(where + "help page missing text");
    }
  }
  // The expectation's message is only built when it fails; the lambda then joins the faults, one
  // to a line.
  EXPECT_TRUE(faults.empty()) << [&] {
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    return all;
  }();
}

}  // namespace
}  // namespace kv
