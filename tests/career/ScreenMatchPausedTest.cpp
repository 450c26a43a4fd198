// The pause menu of a career match on the engine: the team talk before kick-off, every button
// of the menu pressed through the real input path, the options visited and left with the match
// untouched, and the menu of a drill, of a user on the bench and of one who only watches (no team
// talk, no formation).
#include "KickOffFixture.h"

#include "match/MatchRun.h"
#include "ui/Label.h"

namespace kv::test {
namespace {

class Paused : public KickOff {
 protected:
  // A league match of the world with the user picked as selected (his side at home), played up
  // to the team talk: the kick that carries on from the tunnel pauses for the formation screen.
  void KickOffTalk(TSelection selected) {
    auto f = FixtureOf(0, 0);
    ASSERT_TRUE(f);
    UserAtHome(*f);
    p->selectedformatch = selected;
    p->tamsenselno = 9;
    PrepareMatch(f);
    Wait(200);
    Press(options.controlKick[0]);
    Frame();
  }
  // From a running match: the pause key, and the menu's guard waited out.
  void PauseKey() {
    Wait(200);
    Press(options.controlPause[0]);
    Frame();
    ASSERT_EQ(matchglobals.enginemode, kModePaused);
    ASSERT_EQ(ToUtf8(Screen()), "matchpaused");
    Wait(200);
  }
  static String Tip(const char16_t* name) {
    GadgetPtr g = Gadget(u"matchpaused", name);
    return g && g->lbl_ToolTip ? g->lbl_ToolTip->txt : String(u"none");
  }
  static ScreenPtr PausedScreen() {
    for (const auto& s : screensystem.screenlist)
      if (s->name == u"matchpaused") return s;
    return nullptr;
  }
};

TEST_F(Paused, TheTeamTalkBeforeKickOffThenEveryButtonOfTheMenu) {
  ASSERT_NO_FATAL_FAILURE(KickOffTalk(kSelectedFirstTeam));
  // The kick-off waits for the team talk on the formation screen.
  EXPECT_EQ(matchglobals.enginemode, kModePaused);
  EXPECT_EQ(ToUtf8(Screen()), "formation");
  EXPECT_EQ(TScreen_Formation::state.shownteam, matchglobals.matchhometeam);
  Picture("FormationBeforeKickOff.png");
  Wait(200);
  Click(u"btn_play");
  EXPECT_EQ(matchglobals.enginemode, kModeMatch) << "its Play button starts the match";
  ASSERT_TRUE(PausedScreen());
  EXPECT_EQ(PausedScreen()->bg, screensystem.defaultbg) << "the picture of the paused kick-off is let go";
  for (int i = 0; i < 40; ++i) Frame();

  // Continue: the menu stands over the last picture of the match, and leaves it for the match.
  ASSERT_NO_FATAL_FAILURE(PauseKey());
  ScreenPtr menu = PausedScreen();
  ASSERT_TRUE(menu);
  EXPECT_NE(menu->bg, screensystem.defaultbg);
  EXPECT_EQ(Gadget(u"matchpaused", u"replay")->alive, 1);
  EXPECT_EQ(Gadget(u"matchpaused", u"tactics")->alive, 1);
  EXPECT_EQ(ToUtf8(Tip(u"skiptime")), ToUtf8(GetLocalisedText(u"skiptime_SubstitutionOff")));
  Picture("MatchPausedOverPlay.png");
  Click(u"continue");
  EXPECT_EQ(matchglobals.enginemode, kModeMatch);
  EXPECT_EQ(menu->bg, screensystem.defaultbg);

  // Replay: the instant replay of the last stretch.
  ASSERT_NO_FATAL_FAILURE(PauseKey());
  Click(u"replay");
  EXPECT_EQ(matchglobals.enginemode, kModeReplay);
  TEngine::EndReplay();
  EXPECT_EQ(matchglobals.enginemode, kModeMatch);

  // Formation during play: its Play button goes back to the menu, still paused.
  ASSERT_NO_FATAL_FAILURE(PauseKey());
  matchglobals.matchminute = 12;
  Click(u"tactics");
  EXPECT_EQ(ToUtf8(Screen()), "formation");
  Wait(200);
  Click(u"btn_opponent");
  EXPECT_EQ(TScreen_Formation::state.shownteam, matchglobals.matchawayteam);
  Picture("FormationOpponent.png");
  Click(u"btn_play");
  EXPECT_EQ(TScreen_Formation::state.shownteam, matchglobals.matchhometeam);
  Click(u"btn_play");
  EXPECT_EQ(ToUtf8(Screen()), "matchpaused");
  EXPECT_EQ(matchglobals.enginemode, kModePaused);

  // Options: visited and left by Back and by the tick, the match stands as it was.
  const std::string before = MatchStateDigest();
  const int score1 = matchglobals.matchfixture->score1, minute = matchglobals.matchminute;
  Click(u"options");
  EXPECT_EQ(ToUtf8(Screen()), "options");
  Wait(100);
  Click(u"tick");
  EXPECT_EQ(ToUtf8(Screen()), "matchpaused");
  Click(u"options");
  Wait(100);
  Click(u"back");
  EXPECT_EQ(ToUtf8(Screen()), "matchpaused");
  EXPECT_EQ(matchglobals.enginemode, kModePaused);
  EXPECT_EQ(MatchStateDigest(), before);
  EXPECT_EQ(matchglobals.matchfixture->score1, score1);
  EXPECT_EQ(matchglobals.matchminute, minute);
  Click(u"continue");
  EXPECT_EQ(matchglobals.enginemode, kModeMatch);

  // Skip Time asks first: No keeps the menu, Yes plays the rest out and the match ends.
  ASSERT_NO_FATAL_FAILURE(PauseKey());
  PushDialogAnswer(0);
  Click(u"skiptime");
  EXPECT_EQ(ToUtf8(Screen()), "matchpaused");
  EXPECT_EQ(matchglobals.enginemode, kModePaused);
  EXPECT_NE(Log().find("CMESSAGE_SKIPTIMEEND"), std::string::npos);
  PushDialogAnswer(1);
  Click(u"skiptime");
  EXPECT_TRUE(matchglobals.matchstate == kStateMatchOver || matchglobals.enginemode == kModeStopped);
  TPlayOn on;
  for (int i = 0; i < 2000 && TPlayOn::Going(); ++i) {
    on.Press();
    on.Step();
  }
  EXPECT_EQ(matchglobals.enginemode, kModeStopped);
  EXPECT_EQ(ended, 1);
}

TEST_F(Paused, ADrillsMenuOffersQuitAndABenchedUserComesOnByTheSkip) {
  ASSERT_NO_FATAL_FAILURE(KickOffTalk(kSelectedSubstitute));
  // On the bench the team talk shows his side with the grey marker.
  EXPECT_EQ(ToUtf8(Screen()), "formation");
  EXPECT_EQ(matchglobals.matchhometeam->tamsenselno, 11);
  Wait(200);
  Click(u"btn_play");
  ASSERT_NO_FATAL_FAILURE(PauseKey());
  EXPECT_EQ(ToUtf8(Tip(u"skiptime")), ToUtf8(GetLocalisedText(u"skiptime_SubstitutionOn")));
  PushDialogAnswer(0);
  Click(u"skiptime");
  EXPECT_NE(Log().find("CMESSAGE_SKIPTIMESUB"), std::string::npos);

  // The same menu in a drill: no replay and no formation, and Skip Time is Quit.
  TTraining::run.trainingtype = 1;
  TScreen_MatchPaused::SetUpScreen(nullptr);
  for (const char16_t* name : {u"replay", u"tactics"}) {
    EXPECT_EQ(Gadget(u"matchpaused", name)->alive, 0);
    EXPECT_FLOAT_EQ(Gadget(u"matchpaused", name)->alph, 0.5f);
  }
  EXPECT_EQ(ToUtf8(Gadget(u"matchpaused", u"skiptime")->txt), ToUtf8(GetLocalisedText(u"Quit")));
  EXPECT_EQ(ToUtf8(Tip(u"skiptime")), ToUtf8(GetLocalisedText(u"skiptime_EndTraining")));
  PushDialogAnswer(0);
  Click(u"skiptime");
  EXPECT_NE(Log().find("CMESSAGE_QUIT"), std::string::npos);
  EXPECT_EQ(matchglobals.enginemode, kModePaused);
}

TEST_F(Paused, AUserWhoOnlyWatchesGoesStraightToTheKickOffAndHasNoFormationToShow) {
  ASSERT_NO_FATAL_FAILURE(KickOffTalk(kNotPickedForm));
  // Nobody of his steers a side: there is no team talk, the kick carries on to the kick-off.
  EXPECT_EQ(matchglobals.enginemode, kModeMatch);
  EXPECT_EQ(matchglobals.matchstate, kStateCentre);
  for (int i = 0; i < 40; ++i) Frame();
  // His pause menu offers no formation: dimmed, and a click on it leaves the menu as it was.
  ASSERT_NO_FATAL_FAILURE(PauseKey());
  EXPECT_EQ(ToUtf8(Tip(u"skiptime")), ToUtf8(GetLocalisedText(u"skiptime_EndMatch")));
  EXPECT_EQ(Gadget(u"matchpaused", u"tactics")->alive, 0);
  EXPECT_FLOAT_EQ(Gadget(u"matchpaused", u"tactics")->alph, 0.5f);
  EXPECT_EQ(Gadget(u"matchpaused", u"replay")->alive, 1);
  Picture("MatchPausedWatching.png");
  Click(u"tactics");
  EXPECT_EQ(ToUtf8(Screen()), "matchpaused");
  Click(u"continue");
  EXPECT_EQ(matchglobals.enginemode, kModeMatch);
}

TEST_F(Paused, TheMatchDayScreensInEveryLanguage) {
  for (const char* code : {"en", "de", "es"}) {
    TLocale::SetCurrentLanguage(FromUtf8(code));
    TScreen::ClearAll();
    TScreen_Options::CreateScreen();
    TScreen_Kits::CreateScreen();
    TScreen_Formation::CreateScreen();
    TScreen_MatchPaused::CreateScreen();
    const std::string L = std::string(code) == "en" ? "English" : std::string(code) == "de" ? "German" : "Spanish";
    ASSERT_NO_FATAL_FAILURE(KickOffTalk(kSelectedFirstTeam));
    ASSERT_EQ(ToUtf8(Screen()), "formation") << code << ": each match of a session pauses for the team talk";
    Picture(("Formation" + L + ".png").c_str());
    Wait(200);
    Click(u"btn_play");
    ASSERT_NO_FATAL_FAILURE(PauseKey());
    Picture(("MatchPaused" + L + ".png").c_str());
    // Skip Time's tip, whole beside the pointer resting on the button.
    const GadgetPtr skip = Gadget(u"matchpaused", u"skiptime");
    Mouse(TInputEvent::MouseMove, 0, int(screensystem.offsetx + skip->x + skip->w - 10), int(screensystem.offsety + skip->y + skip->h / 2));
    Wait(1500);
    Picture(("SkipTimeTip" + L + ".png").c_str());
    // The same menu in a drill: Replay and Formation greyed.
    TTraining::run.trainingtype = 1;
    TScreen_MatchPaused::SetUpScreen(nullptr);
    Picture(("DrillPaused" + L + ".png").c_str());
    TTraining::run.trainingtype = 0;
    TScreen_Kits::SetUpScreen(matchglobals.matchfixture, nullptr, nullptr);
    Picture(("Kits" + L + ".png").c_str());
    // Change Kits pressed: the next pairing whose shirts do not clash.
    const int entry = TScreen_Kits::state.kits.combo;
    Click(u"btn_change");
    EXPECT_NE(TScreen_Kits::state.kits.combo, entry) << code;
    Picture(("KitsChanged" + L + ".png").c_str());
    // The loading screen the kits screen's Play button shows while the match is prepared.
    TScreen::DoProgressBar(1, GetLocalisedText(u"Retrieve Team"), u"00FF00", 1);
    Shot(("LoadingMatch" + L + ".png").c_str());
    // Every text of the three screens is there in the language (a missing one reads "@key").
    for (const auto& screen : screensystem.screenlist) {
      if (screen->name != u"kits" && screen->name != u"formation" && screen->name != u"matchpaused") continue;
      for (const GadgetPtr& g : screen->GetGadgetList()) {
        EXPECT_EQ(g->txt.find(u'@'), String::npos) << code << ": " << ToUtf8(g->name) << " " << ToUtf8(g->txt);
        if (g->lbl_ToolTip) {
          EXPECT_EQ(g->lbl_ToolTip->txt.find(u'@'), String::npos) << code << ": " << ToUtf8(g->name);
        }
      }
    }
    TEngine::EndMatch();
    // A match he only watches: no team talk, and a pause menu with Formation greyed.
    TScreen_Kits::CreateScreen();
    ASSERT_NO_FATAL_FAILURE(KickOffTalk(kNotPickedForm));
    for (int i = 0; i < 40; ++i) Frame();
    ASSERT_NO_FATAL_FAILURE(PauseKey());
    Picture(("MatchPausedWatching" + L + ".png").c_str());
    TEngine::EndMatch();
  }
}

}  // namespace
}  // namespace kv::test
