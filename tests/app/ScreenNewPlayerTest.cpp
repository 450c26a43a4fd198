// The new player and the difficulty, headless over our world: the name, nation and position
// rules, the lists the combos offer, the looks repainting the picture, the club trial's drills and
// its pass mark, and the difficulty choice written to the options file at once.
#include "ui/ScreenTestSupport.h"

#include "app/ScreenNewPlayer.h"
#include "career/CareerRulesFixture.h"
#include "career/ContractOffer.h"
#include "career/Profile.h"
#include "career/ScreenContract.h"
#include "career/ScreenGameMenu.h"
#include "core/Random.h"
#include "match/Kit.h"
#include "match/MatchTestSupport.h"
#include "match/ScreenMatchPaused.h"
#include "minigames/Training.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "ui/Combo.h"
#include "ui/HelpBox.h"
#include "ui/InputBox.h"
#include "ui/GameGlobals.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/Team.h"

namespace kv {
namespace {

struct NewPlayerUi : test::ScriptedCareerUi {
  // Each message with the screen it was shown over and whether a kick waited to answer it.
  std::vector<std::string> over;
  void Message(const String& text, int grab) override {
    ScriptedCareerUi::Message(text, grab);
    over.push_back((screensystem.currentscreen ? ToUtf8(screensystem.currentscreen->name) : "") + (KeyHit(options.controlKick[0]) ? " kick" : ""));
  }
  bool Told(const std::string& text) const {
    for (const std::string& c : calls)
      if (c.find(text) != std::string::npos) return true;
    return false;
  }
};

class NewPlayer : public test::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    ResetAllScreens();
    UseGameMedia();
    sharedmedia.iconpath = datapath + u"GameMedia/Images/Icons/";
    user = test::ScratchDir("app");
    std::filesystem::create_directories(user + "/Settings");
    saveloc = FromUtf8(user + "/");
    options.language = u"en";
    TLocale::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    TScreen::SetUp();
    kvtest::UseEngineIni();
    TKit::SetUp();  // the painting's colours, read at the engine's start in the game
    TProfile::SetUp();
    SeedRandom(52);
    p = currentprofile.get();
    p->helppages[0] = 1;  // the tutorial was seen
    ui = std::make_shared<NewPlayerUi>();
    SetCareerUi(ui);
    TScreen::ClearAll();
    TScreen_GameMenu::CreateScreen();
    TScreen_NewPlayer::CreateScreen();
    TScreen_Difficulty::CreateScreen();
    TScreen_ContractOffer::CreateScreen();
    TScreen_NewPlayer::state.playdrill = [this](int drill) { return Drill(drill); };
    TScreen_NewPlayer::SetUpScreen();
  }
  void TearDown() override {
    TKit::Reset();
    ResetCareerUi();
    ResetAllScreens();
    ScreenFixture::TearDown();
  }
  static void ResetAllScreens() {
    TScreen_GameMenu::Reset();
    TScreen_NewPlayer::Reset();
    TScreen_Difficulty::Reset();
    TScreen_ContractOffer::Reset();
    TTraining::run.trialabandoned = 0;
    ResetCareer();
    ResetTeams();
    ResetCompetitions();
    TContinent::list.reset();
  }
  // One drill of the trial: it is noted with the skills it found, gives the points asked for and
  // may be left half way.
  int Drill(int drill) {
    drills.push_back(drill);
    skillsbefore.push_back(p->pace + p->dribbling + p->tackling + p->passing + p->heading + p->shooting + p->flair);
    if (!points.empty()) {
      p->UpdateAbility(int(drills.size()), points.front());
      points.erase(points.begin());
    }
    if (int(drills.size()) == abandonat) TTraining::run.trialabandoned = 1;
    // Paused and continued: the pause menu stays the current screen when the drill goes on.
    if (int(drills.size()) == pausedat) TScreen_MatchPaused::SetUpScreen(nullptr);
    // The last drill left with a second tap of the kick, as players do.
    if (drills.size() == 7 && kickatend) {
      TInputEvent e;
      e.kind = TInputEvent::KeyPress;
      e.code = options.controlKick[0];
      ApplyInputEvent(e);
    }
    return 0;
  }
  void Click(const String& name) {
    ASSERT_TRUE(screensystem.currentscreen);
    GadgetPtr g = screensystem.currentscreen->GetGadgetByName(name);
    ASSERT_TRUE(g) << ToUtf8(name) << " on " << ToUtf8(screensystem.currentscreen->name);
    Apply(TInputEvent::MouseMove, 0, int(screensystem.offsetx + g->x + g->w / 2), int(screensystem.offsety + g->y + g->h / 2));
    Apply(TInputEvent::MouseDown, 1);
    Step();
    Apply(TInputEvent::MouseUp, 1);
    Step();
  }
  static std::string Screen() { return screensystem.currentscreen ? ToUtf8(screensystem.currentscreen->name) : ""; }
  static std::string T(const char16_t* key) { return ToUtf8(GetLocalisedText(key)); }
  static std::vector<std::string> Items(const TCombo& c) {
    std::vector<std::string> out;
    for (const auto& b : c.buttons) out.push_back(ToUtf8(b->txt));
    return out;
  }
  // The trial's message with its club.
  static std::string Trial(const char16_t* key, const TClub& club) {
    std::string text = T(key);
    text.replace(text.find("$clubname"), 9, ToUtf8(club.labelshortname));
    return text;
  }
  // What a message says after its club's name, whichever club it is.
  static std::string After(const char16_t* key) {
    const std::string text = T(key);
    return text.substr(text.find("$clubname") + 9);
  }

  std::string user;
  TProfile* p = nullptr;
  std::shared_ptr<NewPlayerUi> ui;
  std::vector<int> drills, skillsbefore, points;
  int abandonat = 0, pausedat = 0;
  bool kickatend = false;
};

TEST_F(NewPlayer, TheNameNationAndPositionRules) {
  using N = TScreen_NewPlayer;
  struct Case {
    const char16_t* typed;
    int nation, side, position;
    const char16_t* refusal;  // none: the trial starts
    const char16_t* name;     // the name he gets
  };
  const Case cases[] = {
      {u"Al", 62, 2, 5, u"CMESSAGE_ENTERNAME", u"Al"},
      {u"Al#@", 62, 2, 5, u"CMESSAGE_ENTERNAME", u"Al"},  // the save's markers are no letters
      {u"J@o#e", 62, 2, 5, nullptr, u"Joe"},
      {u"Sam Vale", 0, 2, 5, u"CMESSAGE_CHOOSENATIONALITY", u"Sam Vale"},
      {u"Sam Vale", 62, 0, 5, u"CMESSAGE_CHOOSEPOSITION", u"Sam Vale"},
      {u"Sam Vale", 62, 2, 0, u"CMESSAGE_CHOOSEPOSITION", u"Sam Vale"},
      {u"Sam Vale", 41, 3, 1, nullptr, u"Sam Vale"},
  };
  for (const Case& c : cases) {
    drills.clear();
    ui->calls.clear();
    N::state.inp_Name->txt = c.typed;
    N::state.cmb_Nation->SelectItemById(c.nation);
    N::state.cmb_Side->SelectItemById(c.side);
    N::state.cmb_Position->SelectItemById(c.position);
    Click(u"btn_play");
    EXPECT_EQ(p->name, String(c.name)) << ToUtf8(c.typed);
    if (c.refusal) {
      EXPECT_TRUE(ui->Told(T(c.refusal))) << ToUtf8(c.typed) << " " << T(c.refusal);
      EXPECT_TRUE(drills.empty()) << ToUtf8(c.typed);
    } else {
      EXPECT_EQ(drills.size(), 7u) << ToUtf8(c.typed);
      EXPECT_EQ(p->nationid, c.nation);
      ASSERT_TRUE(p->mynation);
      EXPECT_EQ(p->mynation->id, c.nation);
      EXPECT_EQ(p->position, c.position);
      EXPECT_EQ(p->side, c.side - 1);
    }
  }
}

TEST_F(NewPlayer, TheListsOfOurWorld) {
  using N = TScreen_NewPlayer;
  EXPECT_EQ(Items(*N::state.cmb_Nation),
            (std::vector<std::string>{"Correvia", "Dravenia", "Ellamar", "Hanvira", "Isvardia", "Karnholt", "Kwenzara",
                                      "Lusveria", "Marandi", "Paraloma", "Tauwera", "Valmoria"}));
  // Only the countries with a league of their own.
  EXPECT_EQ(Items(*N::state.cmb_ClubNation),
            (std::vector<std::string>{"Correvia", "Dravenia", "Karnholt", "Kwenzara", "Lusveria", "Valmoria"}));
  EXPECT_EQ(N::state.cmb_Nation->GetSelectedItemId(), 62);
  EXPECT_EQ(N::state.cmb_ClubNation->GetSelectedItemId(), 62);
  EXPECT_EQ(N::state.cmb_Position->GetSelectedItemId(), 5) << "a forward unless chosen";
  EXPECT_EQ(N::state.cmb_Side->GetSelectedItemId(), 2) << "in the centre unless chosen";
  EXPECT_EQ(N::state.flag->image, TNation::SelectById(62)->imgFlagSmall);
  N::state.cmb_Nation->SelectItemById(41);
  N::ComboNation();
  EXPECT_EQ(N::state.flag->image, TNation::SelectById(41)->imgFlagSmall);
  // The choices stay when the screen is shown again.
  N::SetUpScreen();
  EXPECT_EQ(N::state.cmb_Nation->GetSelectedItemId(), 41);
  EXPECT_EQ(N::state.cmb_Nation->CountItems(), 12);
}

TEST_F(NewPlayer, TheLooksRepaintThePictureAtOnce) {
  using N = TScreen_NewPlayer;
  // The picture as drawn on the screen, inside the button's frame.
  auto picture = [&] {
    Cls();
    TScreen::Render(0);
    PixelBuffer shot = GrabPixmap(470, 230, 160, 240);
    std::vector<uint32_t> px;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 160; ++x) px.push_back(shot->ReadPixel(x, y));
    return px;
  };
  auto looks = [&](int skin, int hair) {
    N::state.cmb_Skin->SelectItem(skin);
    N::ComboSkin();
    N::state.cmb_Hair->SelectItemById(hair);
    N::ComboHair();
    EXPECT_EQ(p->playercols.skin, skin);
    EXPECT_EQ(p->playercols.hair, hair);
    EXPECT_EQ(N::state.cmb_Skin->colour, TKit::GetHexSkinColour(skin)) << "the list shows its swatch";
    EXPECT_EQ(N::state.cmb_Hair->colour, TKit::GetHexHairCol(hair));
    return picture();
  };
  const auto first = looks(2, 1);
  const auto darker = looks(5, 1);
  const auto redhead = looks(5, 6);
  EXPECT_NE(first, darker) << "the skin shows";
  EXPECT_NE(darker, redhead) << "the hair shows";
  EXPECT_EQ(looks(2, 1), first) << "the same looks, the same picture";
  // The hair list in its own order.
  std::vector<int> ids;
  for (const auto& b : N::state.cmb_Hair->buttons) ids.push_back(TextToInt(b->name));
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 6, 4, 7, 3, 5}));
}

TEST_F(NewPlayer, TheTrialPassesAtTwentyPointsAndIsToldOnce) {
  using N = TScreen_NewPlayer;
  N::state.inp_Name->txt = u"Sam Vale";
  points = {3, 3, 3, 3, 3, 3, 2};  // 20
  Click(u"btn_play");
  EXPECT_EQ(drills, (std::vector<int>{1, 2, 4, 6, 9, 7, 3}));
  EXPECT_EQ(skillsbefore.front(), 0);
  ASSERT_EQ(Screen(), "contractoffer");
  auto offer = TScreen_ContractOffer::state.offer;
  ASSERT_TRUE(offer && offer->club);
  EXPECT_TRUE(ui->Told(Trial(u"CMESSAGE_TRIAL", *offer->club)));
  EXPECT_TRUE(ui->Told(Trial(u"CMESSAGE_TRIALSUCCESS", *offer->club)));
  EXPECT_EQ(offer->club->nationid, 62) << "a club of the chosen country";
  EXPECT_EQ(p->energy, 100.0f);
  EXPECT_FALSE(p->myclub) << "the trial club is his only once he signs";
  EXPECT_EQ(p->contractwage, 0);

  // Turning the offer down (after saying so) goes back to the screen with the choices kept.
  ui->answers = {1};
  Click(u"reject");
  EXPECT_EQ(Screen(), "newplayer");
  EXPECT_EQ(N::state.inp_Name->GetText(), u"Sam Vale");

  // A second attempt: no invitation, skills from nothing again, and 19 points fail.
  ui->calls.clear();
  drills.clear();
  skillsbefore.clear();
  points = {3, 3, 3, 3, 3, 3, 1};  // 19
  Click(u"btn_play");
  EXPECT_EQ(skillsbefore.front(), 0);
  EXPECT_EQ(drills.size(), 7u);
  EXPECT_EQ(Screen(), "newplayer");
  bool invited = false, failed = false;
  for (const std::string& call : ui->calls) {
    invited = invited || call.find(After(u"CMESSAGE_TRIAL")) != std::string::npos;
    failed = failed || call.find(After(u"CMESSAGE_TRIALFAIL")) != std::string::npos;
  }
  EXPECT_FALSE(invited);
  EXPECT_TRUE(failed);
  EXPECT_FALSE(p->myclub);
}

TEST_F(NewPlayer, LeavingADrillEndsTheTrialWithoutAResult) {
  using N = TScreen_NewPlayer;
  N::state.inp_Name->txt = u"Sam Vale";
  points = {9, 9, 9, 9, 9, 9, 9};
  abandonat = 3;
  Click(u"btn_play");
  EXPECT_EQ(drills, (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(Screen(), "newplayer");
  EXPECT_EQ(TTraining::run.trialabandoned, 0) << "cleared by the screen";
  for (const std::string& call : ui->calls) {
    EXPECT_EQ(call.find(After(u"CMESSAGE_TRIALFAIL")), std::string::npos) << call;
    EXPECT_EQ(call.find(After(u"CMESSAGE_TRIALSUCCESS")), std::string::npos) << call;
  }
  EXPECT_FALSE(p->myclub);
}

// The verdict, passed or failed, is given over the new player's screen even when a drill was
// paused and continued (its menu was the current screen), and a kick that left the last drill
// does not answer it; a failed trial leaves him there.
TEST_F(NewPlayer, TheVerdictComesOnTheNewPlayerScreenWhateverTheDrillsLeft) {
  struct Case {
    const char* what;
    int points;
    int pausedat;
    bool kick;
    const char* after;
  };
  const Case cases[] = {
      {"failed after a pause", 2, 3, false, "newplayer"},
      {"failed, a kick at the end", 2, 0, true, "newplayer"},
      {"passed after a pause in the last drill", 3, 7, true, "contractoffer"},
  };
  TScreen_MatchPaused::CreateScreen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TScreen_NewPlayer::SetUpScreen();
    TScreen_NewPlayer::state.inp_Name->txt = u"Sam Vale";
    points = std::vector<int>(7, c.points);
    pausedat = c.pausedat;
    kickatend = c.kick;
    drills.clear();
    ui->over.clear();
    Click(u"btn_play");
    EXPECT_EQ(drills.size(), 7u);
    ASSERT_FALSE(ui->over.empty());
    EXPECT_EQ(ui->over.back(), "newplayer");
    EXPECT_EQ(Screen(), c.after);
  }
}

// The name typed into its box, then one click on a list beside it: that click ends the typing,
// keeps the name and opens the list (the first click used to end the typing alone).
TEST_F(NewPlayer, OneClickOnAListAfterTypingTheNameOpensIt) {
  for (const char16_t* list : {u"cmb_Nation", u"cmb_Skin", u"cmb_ClubNation"}) {
    SCOPED_TRACE(ToUtf8(list));
    TScreen_NewPlayer::SetUpScreen();
    TScreen_NewPlayer::state.inp_Name->txt.clear();
    Click(u"inp_Name");
    ASSERT_EQ(TScreen_NewPlayer::state.inp_Name->gettinginput, 1);
    for (char16_t c : std::u16string(u"Sam")) Apply(TInputEvent::Char, c);
    Step();
    Click(list);
    EXPECT_EQ(TScreen_NewPlayer::state.inp_Name->GetText(), u"Sam");
    EXPECT_EQ(TScreen_NewPlayer::state.inp_Name->gettinginput, 0);
    const auto combo = std::dynamic_pointer_cast<TCombo>(screensystem.currentscreen->GetGadgetByName(list));
    ASSERT_TRUE(combo);
    EXPECT_TRUE(combo->ListOpen()) << "one click opens the list";
    // Its head clicked again closes it for the next one.
    Click(list);
    ASSERT_FALSE(combo->ListOpen());
  }
}

// A world edited so that no league lasts the ten weeks a club needs has no club to invite him:
// Play says so and leaves him on the screen with no drill played, whichever country he chose.
TEST_F(NewPlayer, AWorldWithNoClubToInviteHimSaysSo) {
  for (const auto& c : *TCompetition::list) c->duration = std::min(c->duration, 9);
  TScreen_NewPlayer::state.inp_Name->txt = u"Sam Vale";
  for (int item : {1, TScreen_NewPlayer::state.cmb_ClubNation->CountItems()}) {
    SCOPED_TRACE(item);
    ui->calls.clear();
    TScreen_NewPlayer::state.cmb_ClubNation->SelectItem(item);
    Click(u"btn_play");
    EXPECT_TRUE(drills.empty());
    ASSERT_EQ(ui->calls.size(), 1u);
    EXPECT_TRUE(ui->Told(T(u"CMESSAGE_NOTRIALCLUB")));
    EXPECT_EQ(Screen(), "newplayer");
    EXPECT_FALSE(p->myclub);
  }
}

TEST_F(NewPlayer, TheDifficultyIsSavedAtOnceAndTheScreenBeforeReturns) {
  for (int level : {1, 3, 2}) {
    TScreen_NewPlayer::SetUpScreen();
    TScreen_Difficulty::SetUpScreen();
    ASSERT_EQ(Screen(), "difficulty");
    Click(level == 1 ? u"btn_easy" : level == 2 ? u"btn_normal" : u"btn_hard");
    EXPECT_EQ(options.difficulty, level);
    EXPECT_EQ(Screen(), "newplayer");
    const std::string ini = test::ReadBytes(user + "/Settings/Options.ini");
    EXPECT_NE(ini.find("difficulty=" + std::to_string(level) + "\r\n"), std::string::npos) << ini;
  }
}

// Every text of the two screens, in every language, is there and reads at its font's size.
TEST_F(NewPlayer, EveryTextIsThereAndFitsInEveryLanguage) {
  std::vector<std::string> faults;
  auto check = [&](const std::string& where, const GadgetPtr& g) {
    if (!g) return;
    const std::string name = where + ToUtf8(g->name);
    if (g->txt.find(u'@') != String::npos) faults.push_back(name + " missing text " + ToUtf8(g->txt));
    if (g->lbl_ToolTip && g->lbl_ToolTip->txt.find(u'@') != String::npos)
      faults.push_back(name + " missing tooltip " + ToUtf8(g->lbl_ToolTip->txt));
    const auto b = std::dynamic_pointer_cast<TButton>(g);
    const int iconwidth = b && b->icon ? ImageWidth(b->icon) : 0;
    if (!g->txt.empty() && g->FitText(iconwidth) != TGadget::TextFit::FullSize)
      faults.push_back(name + " \"" + ToUtf8(g->txt) + "\" " + std::to_string(int(g->txtw)) + " px in " +
                       std::to_string(int(g->w)));
  };
  for (const char16_t* code : {u"en", u"de", u"es"}) {
    TLocale::SetCurrentLanguage(code);
    ASSERT_EQ(ToUtf8(localestate.currentlanguage), ToUtf8(code));
    TScreen::ClearAll();
    TScreen_NewPlayer::Reset();
    TScreen_NewPlayer::CreateScreen();
    TScreen_Difficulty::CreateScreen();
    TScreen_NewPlayer::SetUpScreen();
    for (const char16_t* screen : {u"newplayer", u"difficulty"}) {
      TScreen::SetActive(screen, u"");
      const std::string where = ToUtf8(code) + " " + ToUtf8(screen) + ": ";
      for (const GadgetPtr& g : screensystem.currentscreen->GetGadgetList()) {
        check(where, g);
        if (const auto c = std::dynamic_pointer_cast<TCombo>(g)) {
          check(where, c->btn_head);
          for (const ButtonPtr& item : c->buttons) check(where, item);
          // A list shows its choice centred in its head, clear of the arrow at its left.
          const float room = c->w - 2.0f * float(ImageWidth(gadgetstate.imgCombo) + 2);
          for (const ButtonPtr& item : c->buttons)
            if (item->txtw > room)
              faults.push_back(where + ToUtf8(c->name) + " \"" + ToUtf8(item->txt) + "\" meets the arrow");
        }
      }
      for (const auto& page : screensystem.currentscreen->HelpPages())
        if (page->lbl_Help1->txt.find(u'@') != String::npos) faults.push_back(where + "help page missing text");
    }
  }
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

}  // namespace
}  // namespace kv
