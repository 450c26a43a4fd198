// The formation screen inside a match of our world: the user kept in his line and side when the
// formation changes, who may change the formation, the boss's answer to a position request, the
// position cycle, a national-team match, and the captaincy decided before kick-off.
#include "KickOffFixture.h"

namespace kv::test {
namespace {

class Formation : public KickOff {
 protected:
  // A club (level 0) or national-team (1) match of the world with the user starting for the home
  // side in tactic, in slot, with his natural line and side; the formation screen shown.
  void Start(const char16_t* tactic, int slot, int position, int side, int level = 0) {
    auto f = FixtureOf(0, level);
    ASSERT_TRUE(f);
    UserAtHome(*f);
    p->selectedformatch = kSelectedFirstTeam;
    (level == 0 ? p->tamsenselno : p->internationalselno) = slot;
    p->position = position;
    p->side = side;
    auto home = level == 0 ? std::shared_ptr<TBase_Team>(TClub::SelectById(f->GetHomeTeamId()))
                           : std::shared_ptr<TBase_Team>(TNation::SelectById(f->GetHomeTeamId()));
    home->formation = TFormation::GetTacticIdByName(tactic);
    PrepareMatch(f);
    // The managers may not change it for this test.
    matchglobals.matchhometeam->ChangeFormation(home->formation, 0);
    // Paused, as the pause menu or the kick-off pause leaves the match for this screen.
    Wait(200);
    TEngine::PauseEngine();
    ASSERT_EQ(matchglobals.enginemode, kModePaused);
    TScreen_Formation::SetUpScreen(0);
    ASSERT_EQ(ToUtf8(Screen()), "formation");
    Wait(200);
  }
  static int HumanSlot() {
    const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
    return me ? me->selectionno : -99;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const std::string& c : ui->calls)
      if (c.rfind("msg ", 0) == 0) out.push_back(c);
    return out;
  }
  static std::string Msg(const char16_t* key) { return "msg " + ToUtf8(GetLocalisedText(key)) + " grab"; }
};

TEST_F(Formation, ANewFormationKeepsTheUserInHisLineAndSide) {
  struct Case {
    const char16_t *from;
    int slot, position, side;
    const char16_t* to;
    int newslot, newposition, newside;
  };
  const Case cases[] = {
      // A left-sided striker: the new formation has no left forward, so the first forward's
      // slot counted from 10 down.
      {u"4-3-3", 8, 5, 0, u"3-5-2 A", 10, 5, 1},
      // A right midfielder finds the right midfield slot of the new formation.
      {u"4-4-2 A", 8, 3, 2, u"4-3-3", 7, 3, 2},
      // A left midfielder without a left slot on his line takes one on his side in midfield.
      {u"4-4-2 B", 6, 3, 0, u"4-2-2-2", 7, 4, 0},
      // Nothing on his side in midfield: he stays where he is.
      {u"4-4-2 A", 5, 3, 0, u"4-2-4", 5, 3, 0},
  };
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(Start(c.from, c.slot, c.position, c.side));
    EXPECT_EQ(p->tamsenselno, c.slot) << ToUtf8(c.from) << ": his place suits him already";
    p->captain = 1;
    p->relationboss = 100;
    TScreen_Formation::ButtonFormation(c.to);
    EXPECT_EQ(ToUtf8(matchglobals.matchhometeam->formation->name), ToUtf8(c.to));
    EXPECT_EQ(p->tamsenselno, c.newslot) << ToUtf8(c.from) << " to " << ToUtf8(c.to);
    EXPECT_EQ(matchglobals.matchhometeam->tamsenselno, c.newslot) << ToUtf8(c.to);
    EXPECT_EQ(HumanSlot(), c.newslot) << ToUtf8(c.to);
    EXPECT_EQ(p->position, c.newposition) << ToUtf8(c.to);
    EXPECT_EQ(p->side, c.newside) << ToUtf8(c.to);
    EXPECT_TRUE(Messages().empty());
    TEngine::EndMatch();
  }
  // On the visit itself: a left-sided striker in a slot of the centre moves at once.
  ASSERT_NO_FATAL_FAILURE(Start(u"4-4-2 A", 9, 5, 0));
  EXPECT_EQ(p->tamsenselno, 10);
  EXPECT_EQ(HumanSlot(), 10);
}

TEST_F(Formation, OnlyATrustedCaptainChangesTheFormationAndOnlyOnce) {
  struct Case {
    int captain, level, boss, changed;
    const char16_t* message;  // nullptr: none
    bool taken;
    int bossafter, changedafter;
  };
  const Case cases[] = {
      {0, 2, 100, 0, u"CMESSAGE_NEWFORMATIONNOTCAPTAIN", false, 100, 0},
      {1, 3, 85, 0, u"CMESSAGE_NEWFORMATIONFAILRELATIONSHIP", false, 85, 0},
      {1, 3, 90, 0, nullptr, true, 90, 0},
      {1, 2, 59, 0, u"CMESSAGE_NEWFORMATIONFAILRELATIONSHIP", false, 59, 0},
      {1, 1, 30, 0, nullptr, true, 30, 0},
      // The boss has just changed it himself: asking is refused and costs his goodwill, once.
      {1, 2, 80, 2, u"CMESSAGE_NEWFORMATIONFAILRECENT", false, 70, 3},
      {1, 2, 80, 1, u"CMESSAGE_NEWFORMATIONFAILRECENT", false, 70, 3},
      {1, 2, 80, 3, nullptr, false, 80, 3},
  };
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(Start(u"4-4-2 A", 9, 5, 1));
    ui->calls.clear();
    p->captain = c.captain;
    options.difficulty = c.level;
    p->relationboss = c.boss;
    p->formationchanged = c.changed;
    Click(u"4-3-3");
    const std::string at = std::to_string(c.captain) + "/" + std::to_string(c.level) + "/" + std::to_string(c.boss) +
                           "/" + std::to_string(c.changed);
    EXPECT_EQ(Messages(), c.message ? std::vector<std::string>{Msg(c.message)} : std::vector<std::string>{}) << at;
    EXPECT_EQ(ToUtf8(matchglobals.matchhometeam->formation->name), c.taken ? "4-3-3" : "4-4-2 A") << at;
    EXPECT_EQ(p->relationboss, c.bossafter) << at;
    EXPECT_EQ(p->formationchanged, c.changedafter) << at;
    TEngine::EndMatch();
  }
}

TEST_F(Formation, TheBossAnswersAPositionRequest) {
  struct Case {
    int level, boss, position, side, slot;  // the user's natural place and slot in 4-4-2 A
    int tackling, passing, shooting;
    int request;  // 1 defence, 5 midfield, 9 attack in 4-4-2 A
    const char16_t* message;
    bool granted;
  };
  const Case cases[] = {
      {1, 0, 3, 2, 8, 10, 10, 10, 1, u"CMESSAGE_NEWPOSITIONSUCCESS", true},
      {2, 49, 3, 2, 8, 90, 90, 90, 5, u"CMESSAGE_NEWPOSITIONFAIL", false},
      {3, 69, 3, 2, 8, 90, 90, 90, 5, u"CMESSAGE_NEWPOSITIONFAIL", false},
      // His own line group is granted whatever his skills.
      {2, 50, 3, 2, 8, 70, 75, 78, 5, u"CMESSAGE_NEWPOSITIONSUCCESS", true},
      {3, 70, 5, 1, 9, 10, 10, 10, 10, u"CMESSAGE_NEWPOSITIONSUCCESS", true},
      // Another line: only for a player suited to it, or good at it anyway.
      {2, 80, 3, 2, 8, 60, 50, 85, 1, u"CMESSAGE_NEWPOSITIONFAILDEFENDER", false},
      {2, 80, 3, 2, 8, 80, 50, 85, 1, u"CMESSAGE_NEWPOSITIONSUCCESS", true},
      {2, 80, 3, 2, 8, 75, 70, 70, 1, u"CMESSAGE_NEWPOSITIONSUCCESS", true},
      {3, 90, 3, 2, 8, 75, 50, 70, 9, u"CMESSAGE_NEWPOSITIONFAILFORWARD", false},
      {3, 90, 3, 2, 8, 50, 50, 79, 9, u"CMESSAGE_NEWPOSITIONSUCCESS", true},
      {2, 90, 5, 1, 9, 40, 60, 79, 5, u"CMESSAGE_NEWPOSITIONFAILMIDFIELDER", false},
      {2, 90, 1, 0, 1, 50, 80, 90, 5, u"CMESSAGE_NEWPOSITIONSUCCESS", true},
  };
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(Start(u"4-4-2 A", c.slot, c.position, c.side));
    ui->calls.clear();
    options.difficulty = c.level;
    p->relationboss = c.boss;
    p->tackling = c.tackling;
    p->passing = c.passing;
    p->shooting = c.shooting;
    const int position = p->position, side = p->side;
    // The request made as the player makes it: the position button pressed until it points at
    // the slot wanted.
    for (int i = 0; i < 10 && TScreen_Formation::state.requestedslot != c.request; ++i) Click(u"btn_position");
    ASSERT_EQ(TScreen_Formation::state.requestedslot, c.request);
    EXPECT_EQ(Gadget(u"formation", u"btn_play")->alive, 0) << "a pending request holds the match back";
    Click(u"btn_ask");
    const std::string at = std::to_string(c.level) + "/" + std::to_string(c.boss) + " to " + std::to_string(c.request);
    EXPECT_EQ(Messages(), std::vector<std::string>{Msg(c.message)}) << at;
    EXPECT_EQ(p->tamsenselno, c.granted ? c.request : c.slot) << at;
    EXPECT_EQ(HumanSlot(), c.granted ? c.request : c.slot) << at;
    const TFormation& f = *matchglobals.matchhometeam->formation;
    EXPECT_EQ(p->position, c.granted ? f.GetPosFromSelectionNo(c.request) : position) << at;
    EXPECT_EQ(p->side, c.granted ? f.GetSideFromSelectionNo(c.request) : side) << at;
    EXPECT_EQ(TScreen_Formation::state.requestedslot, 0) << at;
    EXPECT_EQ(Gadget(u"formation", u"btn_play")->alive, 1) << at;
    TEngine::EndMatch();
  }
}

TEST_F(Formation, ThePositionButtonCyclesPastHisOwnSlotAndCancelClearsIt) {
  ASSERT_NO_FATAL_FAILURE(Start(u"4-4-2 A", 9, 5, 1));
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    Click(u"btn_position");
    seen.push_back(TScreen_Formation::state.requestedslot);
  }
  EXPECT_EQ(seen, (std::vector<int>{10, 1, 2, 3}));
  // While it is pending the formations, the opponent and the play button wait.
  EXPECT_EQ(Gadget(u"formation", u"4-3-3")->alive, 0);
  EXPECT_EQ(Gadget(u"formation", u"btn_opponent")->alive, 0);
  EXPECT_EQ(Gadget(u"formation", u"btn_ask")->alive, 1);
  Picture("FormationRequestPending.png");
  Click(u"btn_cancel");
  EXPECT_EQ(TScreen_Formation::state.requestedslot, 0);
  EXPECT_EQ(p->tamsenselno, 9);
  EXPECT_EQ(Gadget(u"formation", u"btn_play")->alive, 1);
  EXPECT_EQ(Gadget(u"formation", u"btn_ask")->alive, 0);
  // A man sent off asks for nothing.
  TPlayer::GetHumanPlayer()->matchstats->reds = 1;
  Click(u"btn_position");
  EXPECT_EQ(TScreen_Formation::state.requestedslot, 0);
}

// The whole eleven stand on the team sheet: the keeper on his goal line below the defence, with
// his name under him, for his own side and the opponent's, in every formation.
TEST_F(Formation, TheKeeperStandsInGoalBelowTheDefence) {
  for (const char16_t* tactic : {u"4-4-2 A", u"3-5-2 A", u"5-3-2"}) {
    SCOPED_TRACE(ToUtf8(tactic));
    ASSERT_NO_FATAL_FAILURE(Start(tactic, 9, 5, 1));
    for (int view : {0, 1}) {
      TScreen_Formation::SetUpScreen(view);
      const TPlayer::Ptr keeper = TScreen_Formation::state.shownteam->GetPlayerBySelectionNo(0);
      ASSERT_TRUE(keeper);
      float kx = 0, ky = 0;
      ASSERT_TRUE(TScreen_Formation::SlotPoint(0, kx, ky));
      float deepest = 0;
      for (int slot = 1; slot <= 10; ++slot) {
        float x = 0, y = 0;
        if (TScreen_Formation::SlotPoint(slot, x, y)) deepest = std::max(deepest, y);
      }
      EXPECT_GT(ky, deepest) << view;
      Picture(view == 0 ? "FormationKeeper.png" : "FormationKeeperOpponent.png");
      // The names are drawn back to front: the keeper's, nearest the foot, comes last, under him.
      ASSERT_TRUE(TScreen_Formation::state.lbl_Name);
      const std::string shown = ToUtf8(TScreen_Formation::state.lbl_Name->txt);
      EXPECT_FALSE(shown.empty());
      EXPECT_NE(ToUtf8(keeper->name).find(shown), std::string::npos) << shown << " " << view;
      EXPECT_EQ(TScreen_Formation::state.lbl_Name->y, float(int(ky + 5))) << view;
      // Within the layout, above the buttons at its foot.
      EXPECT_LE(TScreen_Formation::state.lbl_Name->y + TScreen_Formation::state.lbl_Name->h, float(virtualheight - 60)) << view;
    }
    TEngine::EndMatch();
  }
}

TEST_F(Formation, ANationalTeamMatchKeepsItsFormationAndHisNaturalPlace) {
  ASSERT_NO_FATAL_FAILURE(Start(u"4-4-2 A", 8, 3, 2, 1));
  p->captain = 1;
  p->relationboss = 100;
  options.difficulty = 1;
  p->tamsenselno = 4;
  for (const char16_t* preset : {u"3-4-3", u"4-3-3", u"5-3-2"}) EXPECT_EQ(Gadget(u"formation", preset)->alive, 0);
  Click(u"4-3-3");
  EXPECT_EQ(ToUtf8(matchglobals.matchhometeam->formation->name), "4-4-2 A");
  while (TScreen_Formation::state.requestedslot != 2) Click(u"btn_position");
  Click(u"btn_ask");
  EXPECT_EQ(p->internationalselno, 2);
  EXPECT_EQ(HumanSlot(), 2);
  EXPECT_EQ(p->tamsenselno, 4);
  EXPECT_EQ(p->position, 3);
  EXPECT_EQ(p->side, 2);
}

TEST_F(Formation, TheCaptaincyIsDecidedBeforeKickOff) {
  struct Case {
    int captain, transferlisted;
    TSelection selected;
    int level, boss, fans, team;
    const char16_t* message;
    int captainafter;
  };
  const Case cases[] = {
      {0, 0, kSelectedFirstTeam, 0, 91, 91, 91, u"CMESSAGE_CAPTAINCYWON", 1},
      {0, 0, kSelectedFirstTeam, 0, 91, 90, 91, nullptr, 0},
      {0, 1, kSelectedFirstTeam, 0, 100, 100, 100, nullptr, 0},
      {0, 0, kSelectedFirstTeam, 1, 100, 100, 100, nullptr, 0},
      {0, 0, kSelectedSubstitute, 0, 100, 100, 100, nullptr, 0},
      {1, 0, kSelectedFirstTeam, 0, 59, 100, 100, u"CMESSAGE_CAPTAINCYLOSTBOSS", 0},
      {1, 1, kSelectedFirstTeam, 0, 100, 100, 100, u"CMESSAGE_CAPTAINCYLOSTBOSS", 0},
      {1, 0, kSelectedFirstTeam, 0, 60, 59, 100, u"CMESSAGE_CAPTAINCYLOSTFANS", 0},
      {1, 0, kSelectedFirstTeam, 0, 60, 60, 59, u"CMESSAGE_CAPTAINCYLOSTTEAM", 0},
      {1, 0, kSelectedFirstTeam, 0, 60, 60, 60, nullptr, 1},
  };
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(Start(u"4-4-2 A", 9, 5, 1, c.level));
    ASSERT_EQ(matchglobals.matchminute, 0);
    ui->calls.clear();
    p->captain = c.captain;
    p->transferlisted = c.transferlisted;
    p->selectedformatch = c.selected;
    p->relationboss = c.boss;
    p->relationfans = c.fans;
    p->relationteam = c.team;
    p->achievements.fill(0);
    Click(u"btn_play");
    const std::string at = std::to_string(&c - cases);
    EXPECT_EQ(Messages(), c.message ? std::vector<std::string>{Msg(c.message)} : std::vector<std::string>{}) << at;
    EXPECT_EQ(p->captain, c.captainafter) << at;
    EXPECT_EQ(p->achievements[88] > 0, c.message && std::u16string_view(c.message) == u"CMESSAGE_CAPTAINCYWON") << at;
    EXPECT_EQ(matchglobals.enginemode, kModeMatch) << at << ": the match has started";
    TEngine::EndMatch();
  }
}

}  // namespace
}  // namespace kv::test
