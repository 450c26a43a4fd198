// The screen system: screens of a build, the current screen and focus, the layout offset in a
// larger window, and a callback that rebuilds every screen while it runs.
#include "ui/ScreenTestSupport.h"

#include "app/ScreenBuild.h"

#include "app/ScreenMainMenu.h"
#include "app/ScreenOptions.h"
#include "career/ScreenAbilities.h"
#include "career/ScreenAchievements.h"
#include "career/ScreenBootShop.h"
#include "career/ScreenDilemma.h"
#include "career/ScreenFormation.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenHome.h"
#include "career/ScreenLeagues.h"
#include "career/ScreenMatchPrep.h"
#include "career/ScreenNegotiate.h"
#include "career/ScreenNewspaper.h"
#include "career/ScreenRelationships.h"
#include "career/ScreenReports.h"
#include "career/ScreenShop.h"
#include "career/ScreenStable.h"
#include "career/ScreenStats.h"
#include "minigames/ScreenCasino.h"
#include "minigames/ScreenPairs.h"

#include "ui/Colour.h"
#include "ui/Button.h"
#include "ui/HelpBox.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ProgressBar.h"
#include "match/PanelControls.h"

namespace kv {
namespace {

using test::ScreenFixture;

ButtonPtr Button(const char16_t* name, int x, int y, int alive = 1, GadgetCallback hit = nullptr) {
  return TButton::CreateButton({.name = name, .x = x, .y = y, .w = 100, .h = 30, .alive = alive, .fontsize = 1,
                                .colour = u"FFFFFF", .textcolour = u"FFFFFF", .hit = std::move(hit), .alpha = 1,
                                .style = 1});
}

class ScreenSystem : public ScreenFixture {};

TEST_F(ScreenSystem, SetActiveMatchesAnyCaseAndKeepsTheFocusByName) {
  auto log = OpenMemoryLog();
  ScreenPtr menu = TScreen::CreateScreen(u"mainmenu", nullptr, nullptr, nullptr);
  // The first screen of a build is current before anything sets it up.
  EXPECT_EQ(screensystem.currentscreen, menu);
  ScreenPtr opts = TScreen::CreateScreen(u"options", nullptr, nullptr, nullptr);
  EXPECT_EQ(screensystem.currentscreen, menu);
  menu->AddGadget(Button(u"btn_a", 10, 10));
  menu->AddGadget(Button(u"btn_tick", 10, 50));
  opts->AddGadget(Button(u"btn_first", 10, 10));
  opts->AddGadget(Button(u"btn_tick", 10, 50));

  TScreen::SetActiveGadget(u"BTN_TICK");
  EXPECT_EQ(screensystem.activegadget, menu->gadgetlist.ValueAtIndex(1));
  // The focused gadget's name carries over to the new screen.
  EXPECT_EQ(TScreen::SetActive(u"OPTIONS", String()), opts);
  EXPECT_EQ(screensystem.activegadget, opts->gadgetlist.ValueAtIndex(1));
  // A name the new screen lacks: its first alive gadget.
  TScreen::SetActiveGadget(u"btn_a");  // not on this screen: the first focusable instead
  EXPECT_EQ(screensystem.activegadget->name, u"btn_first");
  screensystem.activegadget = menu->gadgetlist.ValueAtIndex(0);
  TScreen::SetActive(u"options", String());
  EXPECT_EQ(screensystem.activegadget->name, u"btn_first");
  // An explicit gadget name wins.
  TScreen::SetActive(u"MainMenu", u"btn_tick");
  EXPECT_EQ(screensystem.currentscreen, menu);
  EXPECT_EQ(screensystem.activegadget, menu->gadgetlist.ValueAtIndex(1));
  // Unknown names change nothing; of two screens with one name the last wins.
  EXPECT_EQ(TScreen::SetActive(u"nosuchscreen", String()), menu);
  ScreenPtr second = TScreen::CreateScreen(u"Options", nullptr, nullptr, nullptr);
  EXPECT_EQ(TScreen::SetActive(u"options", String()), second);
  const std::string text(log->Data().begin(), log->Data().end());
  EXPECT_NE(text.find("Create Screen:mainmenu"), std::string::npos);
  EXPECT_NE(text.find("SetActive:nosuchscreen"), std::string::npos);
  CloseLog();
}

TEST_F(ScreenSystem, FocusSkipsHiddenGadgetsAndTakesAliveChildrenOfDeadOnes) {
  ScreenPtr s = TScreen::CreateScreen(u"home", nullptr, nullptr, nullptr);
  ButtonPtr hidden = Button(u"hidden", 0, 0);
  hidden->AddChild(Button(u"hiddenchild", 0, 40));
  hidden->Hide();
  PanelPtr panel = TPanel::CreatePanel({.name = u"pan", .y = 100, .w = 300, .h = 100, .colour = u"666666",
      .textcolour = u"FFFFFF", .fontsize = 1, .alpha = 1, .style = 1});
  ButtonPtr child = Button(u"child", 10, 110);
  child->Hide();  // hidden or not, an alive child of a visible dead gadget is taken
  panel->AddChild(child);
  s->AddGadget(hidden);
  s->AddGadget(panel);
  s->AddGadget(Button(u"last", 0, 300));
  TScreen::FindNewActiveGadget();
  EXPECT_EQ(screensystem.activegadget, child);
  // The walk of every gadget: each followed by its children, one level.
  std::vector<String> names;
  for (const GadgetPtr& g : s->GetGadgetList()) names.push_back(g->name);
  EXPECT_EQ(names, (std::vector<String>{u"hidden", u"hiddenchild", u"pan", u"child", u"last"}));
  EXPECT_EQ(s->GetGadgetByName(u"child"), child);
  EXPECT_EQ(s->GetGadgetByName(u"CHILD"), nullptr);  // exact names only
  // Removing the focused gadget passes the focus on.
  screensystem.activegadget = s->gadgetlist.ValueAtIndex(2);
  s->RemoveGadget(screensystem.activegadget);
  EXPECT_EQ(screensystem.activegadget, child);
  EXPECT_EQ(s->gadgetlist.Count(), 2u);
}

TEST_F(ScreenSystem, EachScreenHasAHelpPageFromItsNameOrTheNoHelpText) {
  TLocale::Reset();
  ScreenPtr s = TScreen::CreateScreen(u"MainMenu", nullptr, nullptr, nullptr);
  // Made when first asked for, once.
  EXPECT_TRUE(s->lHelp.IsEmpty());
  ASSERT_EQ(s->HelpPages().Count(), 1u);
  ASSERT_EQ(s->HelpPages().Count(), 1u);
  HelpBoxPtr page = s->lHelp.First();
  // No language table here: the key is missing, so the no-help key stands in.
  EXPECT_EQ(page->lbl_Help1->txt, GetLocalisedText(u"help_nohelp"));
  EXPECT_EQ(page->lbl_Help1->x, 160);
  EXPECT_EQ(page->lbl_Help1->y, 170);
  EXPECT_EQ(page->lbl_Help1->w, 480);
  EXPECT_EQ(page->lbl_Help1->h, 220);
  EXPECT_EQ(page->lbl_Help2->y, 390);
}

TEST_F(ScreenSystem, LayoutAreaCentredInALargerWindowWithTheSurroundDarkened) {
  ASSERT_NO_FATAL_FAILURE(OpenScreen(1024, 768));
  EXPECT_EQ(screensystem.offsetx, 112.0f);
  EXPECT_EQ(screensystem.offsety, 84.0f);
  ScreenPtr s = TScreen::CreateScreen(u"mainmenu", nullptr, [] {
    // Drawn in layout coordinates, clipped to the layout area.
    kv::SetColour(0, 0, 255);
    DrawRect(-50, 0, 100, 50);
    kv::SetColour(255, 255, 255);
  }, nullptr);
  ButtonPtr b = Button(u"btn", 0, 100);
  b->colour = u"FF0000";
  s->AddGadget(b);
  SetClsColour(200, 200, 200);
  Cls();
  TScreen::Render(0);
  PixelBuffer shot = GrabPixmap(0, 0, 1024, 768);
  auto r = [&](int x, int y) { return static_cast<int>(shot->ReadPixel(x, y) >> 16 & 255); };
  auto b8 = [&](int x, int y) { return static_cast<int>(shot->ReadPixel(x, y) & 255); };
  // Every band of the surround at half brightness; the layout area itself untouched.
  EXPECT_NEAR(r(50, 50), 100, 2);
  EXPECT_NEAR(r(1000, 400), 100, 2);
  EXPECT_NEAR(r(500, 760), 100, 2);
  EXPECT_EQ(r(700, 500), 200);
  // The screen's own drawing starts at the layout's corner and stops at its edge.
  EXPECT_EQ(b8(112 + 10, 84 + 10), 255);
  EXPECT_NEAR(b8(112 - 10, 84 + 10), 100, 2);
  // A gadget at layout (0, 100) sits at window (112, 184).
  EXPECT_GT(r(112 + 50, 184 + 5), kFaceBrightness - 20);
  EXPECT_LT(b8(112 + 50, 184 + 5), 100);

  // A wide window only gets bands left and right.
  session.screenwidth = 1280;
  session.screenheight = 600;
  TScreen::UpdateOffset();
  EXPECT_EQ(screensystem.offsetx, 240.0f);
  EXPECT_EQ(screensystem.offsety, 0.0f);
}

TEST_F(ScreenSystem, ABuildMakesEveryScreenAndTheLanguageScreenIsCurrent) {
  auto log = OpenMemoryLog();
  CreateScreensAll();
  EXPECT_EQ(screensystem.screenlist.Count(), 52u);
  ASSERT_TRUE(screensystem.currentscreen);
  EXPECT_EQ(screensystem.currentscreen->name, u"language");
  for (const char16_t* name : {u"mainmenu", u"gamemenu", u"nations", u"tournaments", u"matchpaused"}) {
    SCOPED_TRACE(ToUtf8(name));
    EXPECT_EQ(TScreen::SetActive(name, String())->name, name);
  }
  const std::string text(log->Data().begin(), log->Data().end());
  EXPECT_NE(text.find("CreateScreensAll:"), std::string::npos);
  EXPECT_NE(text.find("ScreensAllCreated:"), std::string::npos);
  CloseLog();
}

// Start-up's build stops after the language screen and the main menu (and the on-pitch panels a
// replay from the menu shows); the rest comes, in the order of a whole build, before anything
// could reach it: a press on the screen shown, unless its gadget keeps to its own screen, or a
// screen asked for by name that is not built yet.
TEST_F(ScreenSystem, ADeferredBuildEndsBeforeAPressOrAMissingScreen) {
  CreateScreensAll();
  std::vector<String> whole;
  for (const ScreenPtr& s : screensystem.screenlist) whole.push_back(s->name);
  TScreen::ClearAll();
  struct Case {
    const char* what;
    bool press;  // else SetActive of a screen of the rest
    bool own = false;  // the pressed gadget keeps to its own screen
  };
  for (const Case c :
       {Case{"press", true}, Case{"screen by name", false}, Case{"press on its own screen", true, true}}) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    DeferScreenBuild(true);
    CreateScreensAll();
    ASSERT_EQ(screensystem.screenlist.Count(), 2u);
    EXPECT_TRUE(ScreenBuildPending());
    EXPECT_TRUE(TPanel_Controls::state.pan_Replay);
    // Only the next build is cut short.
    ScreenPtr menu = TScreen::SetActive(u"mainmenu", String());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->name, u"mainmenu");
    size_t seen = 0;
    GadgetPtr probe = Button(u"btn_probe", 100, 100, 1, [&] { seen = screensystem.screenlist.Count(); });
    probe->ownscreenonly = c.own;
    menu->AddGadget(probe);
    if (c.press) {
      TScreen::SetActiveGadget(u"btn_probe");
      Apply(TInputEvent::KeyPress, VK_RETURN);
      At(25);
      TScreen::Update();
      EXPECT_EQ(seen, c.own ? 2u : whole.size());
      EXPECT_EQ(ScreenBuildPending(), c.own);
      // The screen shown and its focus stay as they were.
      EXPECT_EQ(screensystem.currentscreen, menu);
      EXPECT_EQ(TGadget::GetActiveGadgetName(), u"btn_probe");
      // The next screen asked for ends a build still waiting all the same.
      if (c.own) TScreen::SetActive(u"gamemenu", String());
    } else {
      ScreenPtr shown = TScreen::SetActive(u"gamemenu", String());
      ASSERT_TRUE(shown);
      EXPECT_EQ(shown->name, u"gamemenu");
    }
    EXPECT_FALSE(ScreenBuildPending());
    std::vector<String> names;
    for (const ScreenPtr& s : screensystem.screenlist) names.push_back(s->name);
    EXPECT_EQ(names, whole);
    ResetAll();
  }
  // A build not asked to wait is whole at once.
  CreateScreensAll();
  EXPECT_FALSE(ScreenBuildPending());
  EXPECT_EQ(screensystem.screenlist.Count(), whole.size());
}

// The career's and the minigames' screens are all built at start-up, most never shown in a
// session: their pictures are decoded when first drawn, so building them decodes none.
TEST_F(ScreenSystem, BuildingTheCareerAndMinigameScreensDecodesNoPicture) {
  UseGameMedia();
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  TLocale::SetUp();
  TScreen::SetUp();
  // The front end's own screens first: the gadgets' shared pictures come with them.
  TScreen_MainMenu::CreateScreen();
  TScreen_Options::CreateScreen();
  const struct {
    const char* name;
    void (*create)();
  } kScreens[] = {
      {"gamemenu", TScreen_GameMenu::CreateScreen},       {"shop", TScreen_Shop::CreateScreen},
      {"bootshop", TScreen_BootShop::CreateScreen},       {"home", TScreen_Home::CreateScreen},
      {"stats", TScreen_Stats::CreateScreen},             {"abilities", TScreen_Abilities::CreateScreen},
      {"relationships", TScreen_Relationships::CreateScreen}, {"leagues", TScreen_Leagues::CreateScreen},
      {"matchprep", TScreen_MatchPrep::CreateScreen},     {"dilemma", TScreen_Dilemma::CreateScreen},
      {"newspaper", TScreen_Newspaper::CreateScreen},     {"achievements", TScreen_Achievements::CreateScreen},
      {"webpage", TScreen_WebPage::CreateScreen},         {"physio", TScreen_ReportPhysio::CreateScreen},
      {"boss", TScreen_ReportBoss::CreateScreen},         {"casino", TScreen_Casino::CreateScreen},
      {"blackjack", TScreen_BlackJack::CreateScreen},     {"roulette", TScreen_Roulette::CreateScreen},
      {"slots", TScreen_Slots::CreateScreen},             {"pairs", TScreen_Pairs::CreateScreen},
      {"negotiate", TScreen_Negotiate::CreateScreen},     {"interview", TScreen_Interview::CreateScreen},
      {"stable", TScreen_Stable::CreateScreen},           {"formation", TScreen_Formation::CreateScreen},
  };
  for (const auto& s : kScreens) {
    SCOPED_TRACE(s.name);
    const int64_t before = GetPictureCacheStats().decodes;
    s.create();
    EXPECT_EQ(GetPictureCacheStats().decodes, before);
  }
}

TEST_F(ScreenSystem, ACallbackRebuildsEveryScreenWhileItRuns) {
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  CreateScreensAll();
  ScreenPtr lang = screensystem.currentscreen;
  int calls = 0;
  std::weak_ptr<TGadget> gone;
  // After a change of language: every screen is cleared and built again from inside the button.
  ButtonPtr choose = Button(u"btn_english", 100, 100, 1, [&] {
    ++calls;
    EXPECT_EQ(TGadget::GetActiveGadgetName(), u"btn_english");
    TScreen::ResetScreens();
    // The old screens are gone from the build while the callback still runs.
    EXPECT_EQ(screensystem.screenlist.Count(), 52u);
    EXPECT_FALSE(screensystem.screenlist.Contains(lang));
    TScreen::SetActive(u"mainmenu", String());
  });
  gone = choose;
  lang->AddGadget(choose);
  lang->AddGadget(Button(u"btn_other", 100, 150));
  TScreen::SetActiveGadget(u"btn_english");
  choose.reset();
  Apply(TInputEvent::KeyPress, VK_RETURN);
  At(25);
  TScreen::Update();
  TScreen::Render(0);
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(screensystem.currentscreen);
  EXPECT_EQ(screensystem.currentscreen->name, u"mainmenu");
  EXPECT_NE(screensystem.currentscreen, lang);
  EXPECT_EQ(screensystem.screenlist.Count(), 52u);
  // The old screen and its gadgets are released once nothing uses them.
  EXPECT_TRUE(lang->gadgetlist.IsEmpty());
  lang.reset();
  screensystem.activegadget.reset();
  EXPECT_TRUE(gone.expired());
}

TEST_F(ScreenSystem, StepsRunTheFocusedGadgetsCallbackAndTheScreensUpdate) {
  ScreenPtr s = TScreen::CreateScreen(u"home", nullptr, nullptr, nullptr);
  int hits = 0, steps = 0;
  s->fUpdate = [&] { ++steps; };
  ButtonPtr dead = Button(u"dead", 0, 0, 0, [&] { ++hits; });
  s->AddGadget(dead);
  s->AddGadget(Button(u"live", 0, 50, 1, [&] { ++hits; }));
  // The kick key and a click both activate the focused gadget; a gadget that is not alive never.
  screensystem.activegadget = dead;
  Apply(TInputEvent::KeyPress, options.controlKick[0]);
  TScreen::Update();
  EXPECT_EQ(hits, 0);
  TScreen::SetActiveGadget(u"live");
  Apply(TInputEvent::KeyPress, options.controlKick2[0]);
  TScreen::Update();
  EXPECT_EQ(hits, 1);
  Apply(TInputEvent::MouseMove, 0, 5, 55);
  Apply(TInputEvent::MouseDown, 1);
  Apply(TInputEvent::MouseUp, 1);
  At(100);
  TScreen::Update();
  EXPECT_EQ(hits, 2);
  EXPECT_EQ(steps, 3);
  // Without a current screen a step does nothing.
  TScreen::ClearAll();
  TScreen::Update();
  EXPECT_TRUE(screensystem.screenlist.IsEmpty());
  EXPECT_EQ(steps, 3);
}


TEST_F(ScreenSystem, TheFrameDrawsTheMessageQueueOverTheScreen) {
  ASSERT_NO_FATAL_FAILURE(OpenScreen(1024, 768));
  ScreenPtr s = TScreen::CreateScreen(u"home", nullptr, nullptr, nullptr);
  ButtonPtr b = Button(u"btn", 0, 0);
  b->w = 800;
  b->h = 600;
  b->SetButtonStyle(0);
  b->colour = u"00FF00";
  s->AddGadget(b);
  // An alert at window pixels, drawn after (over) every gadget and outside the layout origin.
  TScreenMessage::CreateAlert({.x = 20, .y = 20, .text = u"Saved", .duration = 1000, .colour = u"FF0000",
      .txtcolour = u"FFFFFF", .fontsize = 2, .w = 100, .h = 40, .alignment = 1});
  At(500);
  TScreen::Render(0);
  PixelBuffer shot = GrabPixmap(0, 0, 1024, 768);
  const uint32_t alert = shot->ReadPixel(60, 30);
  EXPECT_GT(alert >> 16 & 255, 100u);
  EXPECT_LT(alert >> 8 & 255, 100u);
  const uint32_t gadget = shot->ReadPixel(500, 400);
  EXPECT_GT(gadget >> 8 & 255, 80u);
  EXPECT_EQ(TScreenMessage::Count(), 1);
  At(1100);
  TScreen::Render(0);
  EXPECT_EQ(TScreenMessage::Count(), 0);  // the frame advanced the queue
}


TEST_F(ScreenSystem, TheStadiumPictureFollowsTheWindowShape) {
  UseGameMedia();
  const struct {
    int w, h;
    int picture;  // height of the picture in use; 0 none
    float hx, hy;
  } windows[] = {{800, 600, 0, 0, 0}, {1024, 768, 1600, 505, 503}, {1280, 600, 600, 240, 0},
                 {1280, 600, 600, 240, 0}, {1280, 1024, 1600, 505, 503}, {800, 600, 1600, 505, 503}};
  for (const auto& w : windows) {
    SCOPED_TRACE(std::to_string(w.w) + "x" + std::to_string(w.h));
    session.screenwidth = w.w;
    session.screenheight = w.h;
    TScreen::UpdateOffset();
    EXPECT_EQ(ImageHeight(screensystem.stadiumbg), w.picture);  // the last one is kept for an 800 x 600 window
    if (!screensystem.stadiumbg) continue;
    EXPECT_EQ(screensystem.stadiumbg->handlex, w.hx);
    EXPECT_EQ(screensystem.stadiumbg->handley, w.hy);
  }
}

// Every field changed, then one reset: the screen system is a fresh state again.
TEST(ScreenSystemState, ResetRestoresEveryStartValue) {
  TScreenSystem& ss = screensystem;
  ScreenPtr scr = std::make_shared<TScreen>();
  ss.screenlist.AddLast(scr);
  ss.currentscreen = scr;
  ss.activegadget = std::make_shared<TLabel>();
  for (RasterFont& f : ss.fonts) f = std::make_shared<TRasterFont>();
  ss.defaultbg = ss.imgCursor = ss.stadiumbg = CreateImage(2, 2, 1, 0);
  ss.sndClick = ss.sndSelect = std::make_shared<TSound>();
  ss.tween = ss.offsetx = ss.offsety = 1;
  ss.mousex = ss.mousey = ss.lastmousex = ss.lastmousey = 1;
  ss.mousetime = 1;
  ss.stickcentred = 0;
  ss.lastrepeat = 1;
  ss.messageresult = 1;
  ss.inputresult = u"x";
  ss.loading.bar = std::make_shared<TProgressBar>();
  ss.loading.background = ss.defaultbg;
  ss.loading.tippanel = std::make_shared<TPanel>();
  ss.loading.tiplabel = std::make_shared<TLabel>();
  ss.loading.percent = 50;
  // The gadgets' shared pictures and timers go with the screens they served: a new build loads
  // them afresh, and a combo or table of a new run does not wait on the last run's clock.
  gadgetstate.highlightpulse = 0;
  gadgetstate.imgCombo = gadgetstate.imgTableShade = CreateImage(2, 2, 1, 0);
  gadgetstate.lastcombomove = gadgetstate.lastpointerscroll = 1000000;
  EXPECT_FALSE(ss == TScreenSystem{});
  ResetScreens();
  EXPECT_TRUE(ss == TScreenSystem{});
  EXPECT_TRUE(ss.loading == TLoadingScreen{});
  EXPECT_TRUE(gadgetstate == TGadgetState{});
}

}  // namespace
}  // namespace kv
