// The kit choice before a career match: the clash rule, the kit combinations, who controls each
// side, the user's slot by his selection, and both sides built for a league, cup and
// international fixture as the Play button hands them to the engine.
#include "KickOffFixture.h"

#include <algorithm>
#include <vector>

#include "career/MatchKits.h"
#include "core/Random.h"
#include "match/Kit.h"
#include "ui/Label.h"
#include "world/KitStrings.h"

namespace kv::test {
namespace {

TKitStrings Kit(const char16_t* style, const char16_t* shirt1, const char16_t* shirt2) {
  TKitStrings k;
  k.style = style;
  k.shirt1 = shirt1;
  k.shirt2 = shirt2;
  return k;
}

TEST(ScreenKits, KitsClashByTheHomeSidesStyle) {
  struct Case {
    TKitStrings home, away;
    int clash;
  };
  const Case cases[] = {
      // Two-colour shirts of the home side clash only when both colours match.
      {Kit(u"STRIPES", u"FF0000", u"FFFFFF"), Kit(u"PLAIN", u"FF0000", u"000000"), 0},
      {Kit(u"STRIPES", u"FF0000", u"FFFFFF"), Kit(u"PLAIN", u"FF0000", u"FFFFFF"), 1},
      {Kit(u"CHEQUERED", u"00FF00", u"FFFFFF"), Kit(u"HOOPS", u"00FF00", u"FFFFFF"), 1},
      {Kit(u"DIAGONALSPLIT", u"00FF00", u"FFFFFF"), Kit(u"PLAIN", u"0000FF", u"FFFFFF"), 0},
      // Any other style of the home side: the first colour decides, whatever the away style.
      {Kit(u"PLAIN", u"FF0000", u"FFFFFF"), Kit(u"STRIPES", u"FF0000", u"000000"), 1},
      {Kit(u"HOOPS", u"FF0000", u"FFFFFF"), Kit(u"STRIPES", u"FF0001", u"FFFFFF"), 0},
      // The colours are compared as text.
      {Kit(u"PLAIN", u"ff0000", u"FFFFFF"), Kit(u"PLAIN", u"FF0000", u"FFFFFF"), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TScreen_Kits::KitsClash(c.home, c.away), c.clash)
        << ToUtf8(c.home.style) << " " << ToUtf8(c.home.shirt1) << "/" << ToUtf8(c.home.shirt2) << " v "
        << ToUtf8(c.away.shirt1) << "/" << ToUtf8(c.away.shirt2);
}

class Kits : public KickOff {
 protected:
  // The shirt colour a built kit wears (the first shirt colour as painted).
  static String Shirt(const std::shared_ptr<TKit>& kit) { return kit ? kit->newcol[1] : String(u"none"); }
  static String Label(const char16_t* name) {
    GadgetPtr g = Gadget(u"kits", name);
    return g ? g->txt : String(u"missing");
  }
};

TEST_F(Kits, EachCombinationDressesBothSidesAndFourChangesComeBack) {
  auto f = FixtureOf(0, 0);
  ASSERT_TRUE(f);
  UserAtHome(*f);
  auto home = TClub::SelectById(f->GetHomeTeamId()), away = TClub::SelectById(f->GetAwayTeamId());
  // Kits that do not clash, so the screen opens on combination 0.
  *home->kitcolsHome = Kit(u"PLAIN", u"AA0000", u"FFFFFF");
  *home->kitcolsAway = Kit(u"PLAIN", u"BB0000", u"FFFFFF");
  *away->kitcolsHome = Kit(u"PLAIN", u"00CC00", u"FFFFFF");
  *away->kitcolsAway = Kit(u"PLAIN", u"00DD00", u"FFFFFF");
  *away->kitcolsKeeper = Kit(u"PLAIN", u"EEEE00", u"FFFFFF");
  TScreen_Kits::SetUpScreen(f, nullptr, nullptr);
  EXPECT_EQ(ToUtf8(Screen()), "kits");
  struct Wear {
    const char *home, *away;
  };
  const Wear wears[] = {{"AA0000", "00CC00"}, {"AA0000", "00DD00"}, {"BB0000", "00CC00"}, {"BB0000", "00DD00"}};
  for (int press = 0; press <= 4; ++press) {
    const Wear& w = wears[press % 4];
    EXPECT_EQ(TScreen_Kits::state.kits.combo, press % 4);
    EXPECT_EQ(ToUtf8(Shirt(TScreen_Kits::state.homekit)), w.home) << press;
    EXPECT_EQ(ToUtf8(Shirt(TScreen_Kits::state.awaykit)), w.away) << press;
    // Goalkeepers always wear their own kit.
    EXPECT_EQ(ToUtf8(Shirt(TScreen_Kits::state.awaykeeperkit)), "EEEE00") << press;
    EXPECT_TRUE(TScreen_Kits::state.homepreview && TScreen_Kits::state.awaypreview);
    if (press == 1) Picture("KitsScreenHomeAgainstAway.png");
    if (press < 4) Click(u"btn_change");
  }
  // Back and in again: the choice starts afresh.
  Click(u"btn_change");
  TScreen_Kits::SetUpScreen(f, nullptr, nullptr);
  EXPECT_EQ(TScreen_Kits::state.kits.combo, 0);

  // A clash of the home kits moves on to the first pairing that does not clash: home against
  // away clashes as well here, so the home side changes.
  *away->kitcolsHome = Kit(u"STRIPES", u"AA0000", u"000000");
  *away->kitcolsAway = Kit(u"PLAIN", u"AA0000", u"FFFFFF");
  TScreen_Kits::SetUpScreen(f, nullptr, nullptr);
  EXPECT_EQ(TScreen_Kits::state.kits.combo, 2);
  EXPECT_EQ(ToUtf8(Shirt(TScreen_Kits::state.homekit)), "BB0000");
  EXPECT_EQ(ToUtf8(Shirt(TScreen_Kits::state.awaykit)), "AA0000");
}

// The screen's figures are the kits' rule's: opening the screen draws exactly what the rule draws
// (the skins, then each figure's hair for his skin), so a run without the screen goes on from the
// same state of the generator; Change Kits paints them afresh with new hair. A fixture with a side
// missing shows no figures, not the last match's.
TEST_F(Kits, TheFiguresDrawWhatTheKitsRuleDrawsAndNoMore) {
  auto f = FixtureOf(0, 0);
  ASSERT_TRUE(f);
  UserAtHome(*f);
  std::vector<int> skins;
  for (int seed = 1; seed <= 12; ++seed) {
    SeedRandom(seed);
    const TMatchKits kits = SetUpMatchKits(f);
    const int32_t after = RandomState();
    skins.push_back(kits.homeskin);
    skins.push_back(kits.awayskin);
    SeedRandom(seed);
    TScreen_Kits::SetUpScreen(f, nullptr, nullptr);
    EXPECT_EQ(RandomState(), after) << seed;
    const TMatchKits shown = TScreen_Kits::Kits();
    EXPECT_EQ(shown.homeskin, kits.homeskin) << seed;
    EXPECT_EQ(shown.homehair, kits.homehair) << seed;
    EXPECT_EQ(shown.awayhair, kits.awayhair) << seed;
    // The rule draws each hair as a player of that skin is drawn.
    SeedRandom(seed);
    RandomInt(1, 5);
    RandomInt(1, 5);
    EXPECT_EQ(kits.homehair, TKit::RandomHair(kits.homeskin)) << seed;
    EXPECT_EQ(kits.awayhair, TKit::RandomHair(kits.awayskin)) << seed;
    // Change Kits: the same draws a fresh pair of hair takes.
    TMatchKits again = shown;
    const int32_t before = RandomState();
    DrawPreviewHair(again);
    const int32_t drawn = RandomState();
    SetRandomState(before);
    Click(u"btn_change");
    EXPECT_EQ(RandomState(), drawn) << seed;
    EXPECT_EQ(TScreen_Kits::Kits().homehair, again.homehair) << seed;
    EXPECT_TRUE(TScreen_Kits::state.homepreview && TScreen_Kits::state.awaypreview) << seed;
  }
  // The seeds cover skins that draw hair and skins that do not.
  EXPECT_TRUE(std::any_of(skins.begin(), skins.end(), [](int s) { return s <= 3; }));
  EXPECT_TRUE(std::any_of(skins.begin(), skins.end(), [](int s) { return s >= 4; }));

  const auto nobody = TFixture::CreateFixture(f->sdate, 1, 1, 1, 0, 0, 0, 0, 0);
  SeedRandom(9);
  const TMatchKits none = SetUpMatchKits(nobody);
  const int32_t after = RandomState();
  SeedRandom(9);
  TScreen_Kits::SetUpScreen(nobody, nullptr, nullptr);
  EXPECT_FALSE(none.home || none.away);
  EXPECT_EQ(RandomState(), after);
  EXPECT_FALSE(TScreen_Kits::state.homekit || TScreen_Kits::state.awaykit);
  EXPECT_FALSE(TScreen_Kits::state.homepreview || TScreen_Kits::state.awaypreview);
}

// Change Kits never dresses both sides alike: each press moves on to the next pairing whose
// shirts do not clash. Two sides whose every pairing clashes still cycle through them all.
TEST_F(Kits, ChangeKitsPassesOverEveryPairingThatClashes) {
  auto f = FixtureOf(0, 0);
  ASSERT_TRUE(f);
  UserAtHome(*f);
  auto home = TClub::SelectById(f->GetHomeTeamId()), away = TClub::SelectById(f->GetAwayTeamId());
  struct Case {
    const char* what;
    const char16_t *homehome, *homeaway, *awayhome, *awayaway;  // each kit's first shirt colour
    std::vector<int> combos;  // on entry, then after each press
  };
  const Case cases[] = {
      // Red against red at first; the two white change kits must never meet.
      {"red v red, white v white", u"CC0000", u"FFFFFF", u"CC0000", u"FFFFFF", {1, 2, 1, 2}},
      {"only home v home clashes", u"CC0000", u"FFFFFF", u"CC0000", u"0000CC", {1, 2, 3, 1}},
      {"nothing clashes", u"CC0000", u"FFFFFF", u"0000CC", u"00CC00", {0, 1, 2, 3, 0}},
      {"everything clashes", u"CC0000", u"CC0000", u"CC0000", u"CC0000", {1, 2, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    *home->kitcolsHome = Kit(u"PLAIN", c.homehome, u"000000");
    *home->kitcolsAway = Kit(u"PLAIN", c.homeaway, u"000000");
    *away->kitcolsHome = Kit(u"PLAIN", c.awayhome, u"000000");
    *away->kitcolsAway = Kit(u"PLAIN", c.awayaway, u"000000");
    TScreen_Kits::SetUpScreen(f, nullptr, nullptr);
    for (size_t press = 0; press < c.combos.size(); ++press) {
      if (press > 0) Click(u"btn_change");
      EXPECT_EQ(TScreen_Kits::state.kits.combo, c.combos[press]) << press;
    }
  }
}

TEST_F(Kits, ControllersNameTheUserTheSecondUserAndTheComputer) {
  auto f = FixtureOf(0, 0);
  ASSERT_TRUE(f);
  const std::string name = ToUtf8(p->GetOriginalName());
  struct Case {
    int clubid;  // the user's club: 1 home, 2 away, 3 both (a derby of his own), 0 neither
    const char *one, *two;
  };
  for (const Case& c : {Case{1, name.c_str(), "CPU"}, Case{2, "CPU", name.c_str()}, Case{0, "CPU", "CPU"}}) {
    p->clubid = c.clubid == 1 ? f->GetHomeTeamId() : c.clubid == 2 ? f->GetAwayTeamId() : 0;
    TScreen_Kits::SetUpScreen(f, nullptr, nullptr);
    EXPECT_EQ(ToUtf8(Label(u"controller1")), c.one) << c.clubid;
    EXPECT_EQ(ToUtf8(Label(u"controller2")), c.two) << c.clubid;
  }
  // Both sides the user's: the second is "Player 2".
  auto both = TFixture::CreateFixture(f->sdate, 1, 1, f->groupno, 0, f->hometeam, f->hometeam, 0, f->compid);
  p->clubid = f->GetHomeTeamId();
  TScreen_Kits::SetUpScreen(both, nullptr, nullptr);
  EXPECT_EQ(ToUtf8(Label(u"controller1")), name);
  EXPECT_EQ(ToUtf8(Label(u"controller2")), ToUtf8(GetLocalisedText(u"Player 2")));
  EXPECT_EQ(ToUtf8(Label(u"team1")), ToUtf8(TClub::SelectById(f->GetHomeTeamId())->labelname));
}

TEST_F(Kits, TheUsersSlotFollowsHisSelectionAndTheKindOfFixture) {
  p->tamsenselno = 7;
  p->internationalselno = 4;
  struct Case {
    TSelection selected;
    int level, slot;
  };
  const Case cases[] = {{kSelectedFirstTeam, 0, 7}, {kSelectedFirstTeam, 1, 4}, {kSelectedSubstitute, 0, 11},
                        {kSelectedSubTired, 1, 11},  {kSelectionNone, 0, -1},   {kNotPickedForm, 0, -1},
                        {kNotPickedBoss, 1, -1}};
  for (const Case& c : cases) {
    p->selectedformatch = c.selected;
    TScreen_Kits::state.kits.fixture = TFixture::CreateFixture(1, 1, 1, 1, 0, 1, 2, c.level, 0);
    EXPECT_EQ(TScreen_Kits::UserSlot(), c.slot) << c.selected << " " << c.level;
  }
}

TEST_F(Kits, BothSidesAreBuiltForALeagueACupAndAnInternationalFixture) {
  struct Case {
    const char* what;
    int comptype, level;
  };
  for (const Case& c : {Case{"league", 0, 0}, Case{"cup", 1, 0}, Case{"international", 0, 1}}) {
    auto f = FixtureOf(c.comptype, c.level);
    ASSERT_TRUE(f) << c.what;
    UserAtHome(*f);
    p->selectedformatch = kSelectedFirstTeam;
    p->tamsenselno = 8;
    p->internationalselno = 6;
    p->formationchanged = 3;
    careerglobals.matchenergy = 71.5f;
    TScreen_Kits::SetUpScreen(f, nullptr, nullptr);
    std::shared_ptr<TTeam> home, away;
    TScreen_Kits::BuildSides(home, away);
    ASSERT_TRUE(home && away) << c.what;
    const TBase_Team& h = *TScreen_Kits::state.kits.home;
    const TBase_Team& a = *TScreen_Kits::state.kits.away;
    EXPECT_EQ(home->id, f->GetHomeTeamId()) << c.what;
    EXPECT_EQ(away->id, f->GetAwayTeamId()) << c.what;
    EXPECT_EQ(ToUtf8(home->name), ToUtf8(h.labelshortname)) << c.what;
    EXPECT_EQ(ToUtf8(away->tla), ToUtf8(a.tla)) << c.what;
    EXPECT_EQ(home->controller, 1) << c.what;
    EXPECT_EQ(away->controller, 0) << c.what;
    EXPECT_EQ(home->tamsenselno, c.level == 1 ? 6 : 8) << c.what;
    EXPECT_EQ(ToUtf8(home->formation->name), ToUtf8(TFormation::GetStringTacticName(h.formation))) << c.what;
    EXPECT_EQ(home->kitplayer, TScreen_Kits::state.homekit) << c.what;
    EXPECT_EQ(away->kitkeeper, TScreen_Kits::state.awaykeeperkit) << c.what;
    // Exactly one footballer is the user's, in his slot of the home side.
    int mine = 0;
    for (const auto& pl : home->squad)
      if (pl->tamsen) {
        ++mine;
        EXPECT_EQ(pl->selectionno, c.level == 1 ? 6 : 8) << c.what;
      }
    for (const auto& pl : away->squad) EXPECT_EQ(pl->tamsen, 0) << c.what;
    EXPECT_EQ(mine, 1) << c.what;
    EXPECT_FLOAT_EQ(p->energy, 71.5f) << c.what;
    // The managers have had their say afresh for this match.
    EXPECT_LT(p->formationchanged, 2) << c.what;
    playerglobals.players.reset();
  }
}

TEST_F(Kits, AUserNotPickedWatchesAndASubstituteStartsOnTheBench) {
  auto f = FixtureOf(0, 0);
  ASSERT_TRUE(f);
  UserAtHome(*f);
  struct Case {
    TSelection selected;
    int controller, slot;
  };
  // Not picked: the computer plays his side and he watches. A substitute's side is his, and he
  // waits outside the eleven for the engine to bring him on.
  for (const Case& c : {Case{kSelectionNone, 0, -1}, Case{kNotPickedForm, 0, -1}, Case{kSelectedSubstitute, 1, 11}}) {
    p->selectedformatch = c.selected;
    TScreen_Kits::SetUpScreen(f, nullptr, nullptr);
    std::shared_ptr<TTeam> home, away;
    TScreen_Kits::BuildSides(home, away);
    EXPECT_EQ(home->controller, c.controller) << c.selected;
    EXPECT_EQ(home->tamsenselno, c.slot) << c.selected;
    EXPECT_EQ(home->squad.Count(), 11) << c.selected;
    for (const auto& pl : home->squad) EXPECT_EQ(pl->tamsen, 0) << c.selected;
    playerglobals.players.reset();
  }
}

}  // namespace
}  // namespace kv::test
