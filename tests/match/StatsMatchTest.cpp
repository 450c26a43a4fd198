// A footballer's match record: events, cards, distance, play time, the match rating with the
// weights of our Engine.ini, the sort modes, and the small pitch of the statistics page drawn
// through a recording target and, for the eye, through the software renderer.
#include <gtest/gtest.h>

#include "Contrast.h"
#include "TestSupport.h"

#include <filesystem>

#include "app/Game.h"
#include "core/KeyValue.h"
#include "core/Paths.h"
#include "core/Text.h"
#include "match/DrawTarget.h"
#include "match/Formation.h"
#include "match/MatchTestSupport.h"
#include "match/OverlayLooks.h"
#include "match/Pitch.h"
#include "match/PlayerTestSupport.h"
#include "match/RecordingTarget.h"
#include "match/StatsMatch.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "ui/Colour.h"
#include "ui/Locale.h"
#include "ui/MatchFont.h"
#include "ui/Options.h"
#include "ui/Screen.h"
#include "world/Competition.h"

namespace kv {
namespace {

class MatchRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    kvtest::UseEngineIni();
    datapath = FromUtf8(std::string(KV_BINARY_DIR) + "/game/");
    TPitch::SetUpGeometry();
    TStats_Match::Reset();
    ResetOptions();
    ResetInput();
    session.joystickcount = 0;
    frameclock.currenttime = 0;
  }
  void TearDown() override {
    TStats_Match::Reset();
    ResetOptions();
    ResetInput();
    session.joystickcount = 0;
    frameclock.currenttime = 0;
    datapath.clear();
    ResetPaths();
  }
};

// A full match (minute 90) without events, against a side of the same rating, 0-0.
int GoallessRating(TStats_Match& m, int postype) {
  m.UpdateRating(postype, 0, 0, 90, 70, 70);
  return m.rating;
}

TEST_F(MatchRecord, OurEngineIniCarriesEveryWeightAtItsFirstValue) {
  // A key missing from the file would read 0: the file must hold each one.
  TStats_Match::Create();
  const TStatsMatchState fresh;
  EXPECT_EQ(statsmatchglobals.ratingperminute, fresh.ratingperminute);
  EXPECT_EQ(statsmatchglobals.ratingpasses, fresh.ratingpasses);
  EXPECT_EQ(statsmatchglobals.ratingdefensiveheaders, fresh.ratingdefensiveheaders);
  EXPECT_EQ(statsmatchglobals.ratingshots, fresh.ratingshots);
  EXPECT_EQ(statsmatchglobals.ratinggoals, fresh.ratinggoals);
  EXPECT_EQ(statsmatchglobals.ratingassists, fresh.ratingassists);
  EXPECT_EQ(statsmatchglobals.ratingtackles, fresh.ratingtackles);
  EXPECT_EQ(statsmatchglobals.ratingfouls, fresh.ratingfouls);
  EXPECT_EQ(statsmatchglobals.ratingyellows, fresh.ratingyellows);
  EXPECT_EQ(statsmatchglobals.ratingreds, fresh.ratingreds);
  EXPECT_EQ(LoadVariable(u"Inc/Engine.ini", u"ratingreds", -25, 25), -22.0f);
  // The four pictures, with their handles.
  ASSERT_TRUE(statsmatchglobals.imgStatsPitch && statsmatchglobals.imgBlob &&
              statsmatchglobals.imgArrow && statsmatchglobals.imgHeatmap);
  EXPECT_EQ(statsmatchglobals.imgStatsPitch->handlex, statsmatchglobals.imgStatsPitch->width / 2.0f);
  EXPECT_EQ(statsmatchglobals.imgArrow->handlex, 0);
  EXPECT_EQ(statsmatchglobals.imgArrow->handley, 9);
  EXPECT_EQ(statsmatchglobals.imgHeatmap->handley, statsmatchglobals.imgHeatmap->height / 2.0f);
}

TEST_F(MatchRecord, GoallessDrawAgainstAnEqualSideRatesTheDefenderAndTheForward) {
  auto m = TStats_Match::Create();
  // Defender: 65, +5, +30 for ninety minutes' clean sheet, -0.25 a minute: 77.5.
  EXPECT_EQ(GoallessRating(*m, 1), 77);
  // Forward: 65 and nothing for a goalless margin, -22.5: 42.5.
  EXPECT_EQ(GoallessRating(*m, 5), 42);
  // The keeper's slot rates like a defender.
  EXPECT_EQ(GoallessRating(*m, 0), 77);
  // Shorter and longer matches weigh each minute to match: 100 - 13.5 and 100 - 31.5.
  options.matchlength = 3;
  EXPECT_EQ(GoallessRating(*m, 1), 86);
  options.matchlength = 7;
  EXPECT_EQ(GoallessRating(*m, 1), 68);
}

TEST_F(MatchRecord, RatingFollowsScoreStrengthAndSubstitutions) {
  struct Case {
    const char* what;
    int on, off, postype, gf, ga, minute, own, opp, rating;
  };
  const Case cases[] = {
      // Each step is cut to a whole number. Margin capped at 3: a 5-0 win gives a midfielder
      // 65 + 7.5 (72), - 22.5: 49.
      {"midfielder 5-0", -1, -1, 3, 5, 0, 90, 70, 70, 49},
      // No lower cap on a defeat: 65 - 12.5 (52), - 22.5: 29.
      {"forward 0-5", -1, -1, 5, 0, 5, 90, 70, 70, 29},
      // A defender who let in two: 65 + 5 - 10 - 22.5 = 37.5.
      {"defender 1-2", -1, -1, 2, 1, 2, 90, 70, 70, 37},
      // Stronger by 20 (clamped to 15): a draw adds 7.5 (72), a defeat 15 (62 + 15), a win
      // 3.75 (67 + 3.75), each then - 22.5.
      {"strong draw", -1, -1, 5, 1, 1, 90, 90, 70, 49},
      {"strong defeat", -1, -1, 5, 0, 1, 90, 90, 70, 54},
      {"strong win", -1, -1, 5, 1, 0, 90, 90, 70, 47},
      // Weaker sides get nothing for it.
      {"weak draw", -1, -1, 5, 1, 1, 90, 60, 70, 42},
      // Came on at 60 (base 60, off -1 makes it 65): 65 - 7.5 over 30 minutes.
      {"on at 60", 60, -1, 5, 0, 0, 90, 70, 70, 57},
      // Came on at 70: 20 minutes, 65 - 5.
      {"on at 70", 70, -1, 5, 0, 0, 90, 70, 70, 60},
      // Taken off at 50: base 55, 50 minutes: 55 - 12.5.
      {"off at 50", -1, 50, 5, 0, 0, 90, 70, 70, 42},
      // Taken off at 30: base 65 again: 65 - 7.5.
      {"off at 30", -1, 30, 5, 0, 0, 90, 70, 70, 57},
  };
  for (const Case& c : cases) {
    TStats_Match m;
    m.subbedontime = c.on;
    m.subbedofftime = c.off;
    m.UpdateRating(c.postype, c.gf, c.ga, c.minute, c.own, c.opp);
    EXPECT_EQ(m.rating, c.rating) << c.what;
  }
}

TEST_F(MatchRecord, EventsCountUpToTheirCapsWhileCardsAndFoulsAlwaysCount) {
  TStats_Match::Create();
  const float far = TPitch::YardsToPixels(31), near = TPitch::YardsToPixels(10);
  struct Case {
    const char* what;
    int postype;
    std::vector<std::pair<TStatKind, int>> events;  // kind, how many (headers at y given by `at`)
    float at;
    int rating;  // forward base 42, defender base 77 before the events
  };
  const Case cases[] = {
      {"three goals", 5, {{kStatGoal, 3}}, 0, 42 + 51},
      {"the fourth goal adds nothing", 5, {{kStatGoal, 4}}, 0, 42 + 51},
      {"ten shots", 5, {{kStatShot, 10}}, 0, 52},
      {"the eleventh shot adds nothing", 5, {{kStatShot, 11}}, 0, 52},
      {"eleven passes", 5, {{kStatPass, 11}}, 0, 72},
      {"four assists", 5, {{kStatAssist, 4}}, 0, 72},
      {"eleven tackles of both kinds", 5, {{kStatSlide, 6}, {kStatBlock, 5}}, 0, 92},
      {"a forward's headers near halfway", 5, {{kStatHeader, 4}}, near, 42},
      {"a forward's headers far from halfway", 5, {{kStatHeader, 4}}, far, 54},
      {"a forward's headers far back", 5, {{kStatHeader, 4}}, -far, 54},
      {"a defender's headers anywhere, ten of eleven", 1, {{kStatHeader, 11}}, near, 100},
      {"every foul", 5, {{kStatFoul, 7}}, 0, 7},
      {"two yellows", 5, {{kStatYellow, 2}}, 0, 26},
      {"a red", 5, {{kStatRed, 1}}, 0, 20},
      {"fouls and cards to the floor", 5, {{kStatFoul, 5}, {kStatRed, 2}}, 0, 1},
      {"a defender's goals to the ceiling", 1, {{kStatGoal, 3}}, 0, 100},
  };
  for (const Case& c : cases) {
    TStats_Match m;
    for (const auto& [kind, n] : c.events)
      for (int i = 0; i < n; ++i) m.AddStat(kind, 20, 0, FloatToInt(c.at), 0, 0);
    m.UpdateRating(c.postype, 0, 0, 90, 70, 70);
    EXPECT_EQ(m.rating, c.rating) << c.what;
  }
}

TEST_F(MatchRecord, UnderTenMinutesTheRatingStaysBetweenFiftyAndSixty) {
  TStats_Match::Create();
  TStats_Match hero, villain, ten;
  hero.subbedontime = villain.subbedontime = 85;
  for (int i = 0; i < 3; ++i) hero.AddStat(kStatGoal, 88, 0, 0, 0, 0);
  villain.AddStat(kStatRed, 86, 0, 0, 0, 0);
  hero.UpdateRating(5, 3, 0, 90, 70, 70);
  villain.UpdateRating(5, 0, 0, 90, 70, 70);
  EXPECT_EQ(hero.rating, 60);
  EXPECT_EQ(villain.rating, 50);
  // Ten minutes is enough to be judged.
  ten.subbedontime = 80;
  for (int i = 0; i < 3; ++i) ten.AddStat(kStatGoal, 88, 0, 0, 0, 0);
  ten.UpdateRating(5, 3, 0, 90, 70, 70);
  EXPECT_EQ(ten.rating, 100);
  // Early in the match everyone is still average.
  TStats_Match early;
  early.UpdateRating(1, 0, 0, 5, 70, 70);
  EXPECT_EQ(early.rating, 60);
}

TEST_F(MatchRecord, PlayTimeByTheSubstitutionMinutes) {
  struct Case {
    int on, off, minutes, played;
  };
  const Case cases[] = {
      {-1, -1, 90, 90}, {70, -1, 90, 20}, {30, 80, 90, 50},
      {-1, 60, 90, 60}, {-1, 0, 90, 1},   {0, -1, 90, 90},
  };
  for (const Case& c : cases) {
    TStats_Match m;
    m.subbedontime = c.on;
    m.subbedofftime = c.off;
    EXPECT_EQ(m.GetPlayTime(c.minutes), c.played) << c.on << " " << c.off;
  }
}

TEST_F(MatchRecord, CardsCountAsFoulsAndEachCardByItsKind) {
  TStats_Match m;
  m.AddStat(kStatYellow, 10, 0, 0, 0, 0);
  m.AddStat(kStatRed, 50, 0, 0, 0, 0);
  m.AddStat(kStatFoul, 12, 0, 0, 0, 0);
  m.AddStat(kStatYellow, 49, 0, 0, 0, 0);
  EXPECT_EQ(m.CountStat(kStatFoul), 4);
  EXPECT_EQ(m.CountStat(kStatYellow), 2);
  EXPECT_EQ(m.CountStat(kStatRed), 1);
  EXPECT_EQ(m.yellows, 2);
  EXPECT_EQ(m.reds, 1);
  EXPECT_EQ(m.CountStat(kStatGoal), 0);
  m.Clear();
  EXPECT_EQ(m.CountStat(kStatFoul), 0);
}

TEST_F(MatchRecord, EveryStepRunsButTheListKeepsOneStepPerQuarterSecond) {
  TStats_Match m;
  frameclock.currenttime = 1000;
  m.AddStat(kStatMove, 3, 10, 20, 90, 7);
  frameclock.currenttime = 1100;
  m.AddStat(kStatMove, 3, 12, 20, 90, 5);
  EXPECT_FLOAT_EQ(m.distance, 12);
  EXPECT_EQ(m.CountStat(kStatMove), 1);
  EXPECT_EQ(m.lastdistancetime, 1000);
  frameclock.currenttime = 1250;  // exactly 250 ms later: not yet
  m.AddStat(kStatMove, 3, 14, 20, 90, 1);
  frameclock.currenttime = 1251;
  m.AddStat(kStatMove, 3, 16, 20, 90, 1);
  EXPECT_EQ(m.CountStat(kStatMove), 2);
  EXPECT_FLOAT_EQ(m.distance, 14);
  // Other kinds are listed whenever they come, with their geometry.
  m.AddStat(kStatShot, 40, -30, 400, 12.5f, 250);
  const TStat& shot = m.list.back();
  EXPECT_EQ(shot.stype, 2);
  EXPECT_EQ(shot.minute, 40);
  EXPECT_EQ(shot.x, -30);
  EXPECT_EQ(shot.y, 400);
  EXPECT_FLOAT_EQ(shot.direction, 12.5f);
  EXPECT_FLOAT_EQ(shot.distance, 250);
}

TEST_F(MatchRecord, SortsByMinuteOrByKindWithTiesInRecordingOrder) {
  TStats_Match m;
  const int events[][2] = {{3, 50}, {2, 10}, {3, 10}, {2, 50}, {3, 10}, {9, 5}};
  for (const auto& e : events) m.AddStat(TStatKind(e[0]), e[1], int(m.list.size()), 0, 0, 0);
  auto order = [&] {
    std::vector<int> x;
    for (const TStat& s : m.list) x.push_back(s.x);
    return x;
  };
  m.SortListBy(28);
  EXPECT_EQ(order(), (std::vector<int>{1, 3, 2, 4, 0, 5}));
  m.SortListBy(27);
  EXPECT_EQ(order(), (std::vector<int>{5, 1, 2, 4, 3, 0}));
  m.SortListBy(0);  // any other mode: the order they were recorded in
  EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(MatchRecord, MatchStateResetsToAFreshOne) {
  statsmatchglobals.setup = true;
  statsmatchglobals.imgBlob = CreateImage(2, 2);
  statsmatchglobals.ratinggoals = 1;
  statsmatchglobals.statsortmode = 28;
  statsmatchglobals.movementhint = 1;
  TStats_Match::Reset();
  EXPECT_TRUE(statsmatchglobals == TStatsMatchState());
}

// The small pitch through a recording target: the events drawn kind by kind, or the heat map
// while Right is held.
class SmallPitch : public MatchRecord {
 protected:
  void SetUp() override {
    MatchRecord::SetUp();
    stats = TStats_Match::Create();
    TLocale::SetUp();  // our language table, for the unit words and the hint
  }
  void TearDown() override {
    TLocale::Reset();
    MatchRecord::TearDown();
  }
  std::shared_ptr<TStats_Match> stats;
  kvtest::RecordingTarget rec;
};

TEST_F(SmallPitch, EventsDrawnInTheirColoursAroundTheCentre) {
  TStats_Match& m = *stats;
  m.AddStat(kStatShot, 30, 100, -400, 270, 200);  // a shot that scored
  m.AddStat(kStatGoal, 30, 100, -400, 270, 200);
  m.AddStat(kStatShot, 31, 50, -300, 260, 150);   // one that did not
  m.AddStat(kStatShot, 32, 100, -400, 270, 200);  // same place, other minute: no goal of its own
  m.AddStat(kStatPass, 40, 0, 0, 45, 100);
  m.AddStat(kStatAssist, 41, 10, 10, 45, 100);
  m.AddStat(kStatHeader, 42, 20, 20, 0, 0);
  m.AddStat(kStatSlide, 43, 30, 30, 0, 0);
  m.AddStat(kStatBlock, 44, 40, 40, 0, 0);
  m.AddStat(kStatFoul, 45, 50, 50, 0, 0);
  m.AddStat(kStatYellow, 45, 50, 50, 0, 0);
  m.AddStat(kStatRed, 46, 60, 60, 0, 0);
  m.SortListBy(28);
  m.DrawPitch(400, 300, rec);

  const TStatsMatchState& g = statsmatchglobals;
  const auto pitch = rec.Of(g.imgStatsPitch);
  ASSERT_EQ(pitch.size(), 1u);
  EXPECT_EQ(pitch[0].x, 400);
  EXPECT_EQ(pitch[0].y, 300);

  const auto arrows = rec.Of(g.imgArrow);
  ASSERT_EQ(arrows.size(), 5u);  // three shots, the pass and the assist
  EXPECT_EQ(arrows[0].col, u"00FF00");
  EXPECT_EQ(arrows[1].col, u"99FF99");
  EXPECT_EQ(arrows[2].col, u"99FF99");
  EXPECT_EQ(arrows[3].col, u"0000FF");
  EXPECT_EQ(arrows[4].col, u"990099");
  EXPECT_EQ(arrows[0].x, 440);  // 400 + 100 * 0.4
  EXPECT_EQ(arrows[0].y, 140);  // 300 - 400 * 0.4
  EXPECT_FLOAT_EQ(arrows[0].sx, 80);  // the kick's length at 0.4
  EXPECT_FLOAT_EQ(arrows[0].sy, float(ImageHeight(g.imgArrow)));
  EXPECT_FLOAT_EQ(arrows[0].rot, 270);
  EXPECT_FLOAT_EQ(arrows[0].alpha, 0.5f);

  const auto blobs = rec.Of(g.imgBlob);
  std::vector<String> cols;
  for (const auto& b : blobs) cols.push_back(b.col);
  EXPECT_EQ(cols, (std::vector<String>{u"9999FF", u"FF0099", u"FF0099", u"FFFF00", u"FF0000",
                                       u"FF9900"}));
  EXPECT_FLOAT_EQ(blobs[0].alpha, 0.75f);
  EXPECT_TRUE(rec.Of(g.imgHeatmap).empty());

  // The goal's distance, one decimal, in black under green; then the blinking hint.
  ASSERT_EQ(rec.texts.size(), 3u);
  EXPECT_EQ(rec.texts[0].txt, u"20.0 yds");  // 200 pixels at 10 to the yard
  EXPECT_EQ(rec.texts[0].col, u"000000");
  EXPECT_EQ(rec.texts[0].x, 445);
  EXPECT_EQ(rec.texts[1].col, u"00FF00");
  EXPECT_EQ(rec.texts[1].y, 134);
  EXPECT_TRUE(rec.texts[0].interface);
  EXPECT_EQ(rec.texts[2].txt, GetLocalisedText("CMESSAGE_MOVEMENTMAP"));
  EXPECT_FALSE(rec.texts[2].interface);
  EXPECT_FLOAT_EQ(rec.texts[2].scale, 0.5f);

  // The pen is left white, opaque, unturned and unscaled.
  EXPECT_EQ(rec.Colour(), u"FFFFFF");
  EXPECT_EQ(rec.Alpha(), 1);
  EXPECT_EQ(rec.Rotation(), 0);
  EXPECT_EQ(rec.ScaleX(), 1);
  EXPECT_EQ(rec.Blend(), 3);
  EXPECT_EQ(rec.linewidth, 1);
}

TEST_F(SmallPitch, GoalDistanceInMetresWithTheOption) {
  options.distance = 1;
  stats->AddStat(kStatGoal, 30, 0, 0, 0, 200);
  stats->DrawPitch(400, 300, rec);
  ASSERT_FALSE(rec.texts.empty());
  EXPECT_EQ(rec.texts[0].txt,
            FloatToText(TPitch::PixelsToMetres(200), 1) + u" " + GetLocalisedText("tla_Metres"));
}

TEST_F(SmallPitch, HintBlinksEachSecondUntilRightIsHeld) {
  frameclock.currenttime = 1500;  // the dark half of the second
  stats->DrawPitch(400, 300, rec);
  EXPECT_TRUE(rec.texts.empty());
  frameclock.currenttime = 2100;
  stats->DrawPitch(400, 300, rec);
  EXPECT_EQ(rec.texts.size(), 1u);
  EXPECT_EQ(statsmatchglobals.movementhint, 1);

  ApplyInputEvent({TInputEvent::KeyDown, options.controlRight[0]});
  rec.Clear();
  stats->DrawPitch(400, 300, rec);
  EXPECT_TRUE(rec.texts.empty());
  EXPECT_EQ(statsmatchglobals.movementhint, 0);
  ApplyInputEvent({TInputEvent::KeyUp, options.controlRight[0]});
  rec.Clear();
  stats->DrawPitch(400, 300, rec);
  EXPECT_TRUE(rec.texts.empty());  // found once: gone for this match
  // A new match shows it again.
  TStats_Match::Create();
  stats->DrawPitch(400, 300, rec);
  EXPECT_EQ(rec.texts.size(), 1u);
}

TEST_F(SmallPitch, HeatMapWhileRightIsHeldSkipsRepeatedPoints) {
  TStats_Match& m = *stats;
  const int steps[][2] = {{0, 0}, {10, 10}, {10, 10}, {11, 11}, {0, 0}};
  for (const auto& s : steps) {
    frameclock.currenttime += 300;
    m.AddStat(kStatMove, 1, s[0], s[1], 0, 3);
  }
  m.AddStat(kStatShot, 5, 0, 0, 0, 100);
  ApplyInputEvent({TInputEvent::KeyDown, options.controlRight[0]});
  m.DrawPitch(0, 0, rec);
  const auto heat = rec.Of(statsmatchglobals.imgHeatmap);
  // (0, 0) is where the previous point starts; (10, 10) twice and (11, 11) land on (4, 4);
  // back at (0, 0) is a new point again.
  ASSERT_EQ(heat.size(), 2u);
  EXPECT_EQ(heat[0].x, 4);
  EXPECT_EQ(heat[0].y, 4);
  EXPECT_EQ(heat[1].x, 0);
  EXPECT_EQ(heat[0].col, u"FF0000");
  EXPECT_FLOAT_EQ(heat[0].alpha, 0.5f);
  EXPECT_TRUE(rec.Of(statsmatchglobals.imgArrow).empty());
  EXPECT_EQ(rec.Of(statsmatchglobals.imgStatsPitch).size(), 1u);
}

TEST_F(SmallPitch, JoystickHoldsRightByStickOrButton) {
  ApplyInputEvent({TInputEvent::JoyConnect, 0, 0});
  session.joystickcount = 1;
  frameclock.currenttime = 1000;
  stats->AddStat(kStatMove, 1, 100, 100, 0, 3);
  auto heatdrawn = [&] {
    rec.Clear();
    stats->DrawPitch(0, 0, rec);
    return !rec.Of(statsmatchglobals.imgHeatmap).empty();
  };
  options.controlLeft[1] = -1;  // the stick steers
  EXPECT_FALSE(heatdrawn());
  ApplyInputEvent({TInputEvent::JoyAxes, 0, 0, 0, 0, 0.8f, 0});
  EXPECT_TRUE(heatdrawn());
  options.controlLeft[1] = 2;  // buttons steer: the stick no longer counts, Right's button does
  options.controlRight[1] = 3;
  EXPECT_FALSE(heatdrawn());
  ApplyInputEvent({TInputEvent::JoyDown, 3, 0});
  EXPECT_TRUE(heatdrawn());
}

// The footballers record their events and the match clock rates all of them, each from his own
// side of the score and his row in the formation.
class PlayersRated : public kvtest::PlayerTest {
 protected:
  void TearDown() override {
    kvtest::PlayerTest::TearDown();
    TStats_Match::Reset();
  }
};

TEST_F(PlayersRated, EveryPlayerFromHisSideAndRow) {
  kvtest::MakeTwoSides(11, 3);
  for (const auto& t : {matchglobals.matchhometeam, matchglobals.matchawayteam}) {
    t->formation = std::make_shared<TFormation>();  // 4-4-2: rows 1, 3 and 5
    t->rating = 70;
  }
  matchglobals.matchfixture = std::make_shared<TFixture>();
  matchglobals.matchfixture->score1 = 2;
  matchglobals.matchfixture->score2 = 0;
  matchglobals.matchminute = 90;
  TPlayer::UpdateMatchRatingAll();
  auto rating = [](const std::shared_ptr<TTeam>& t, size_t slot) {
    return t->squad.ValueAtIndex(slot)->matchstats->rating;
  };
  EXPECT_EQ(rating(matchglobals.matchhometeam, 0), 77);  // clean sheet: 100, then 90 minutes
  EXPECT_EQ(rating(matchglobals.matchhometeam, 3), 77);
  EXPECT_EQ(rating(matchglobals.matchhometeam, 7), 47);  // midfield: 65 + 5 for the margin
  EXPECT_EQ(rating(matchglobals.matchhometeam, 10), 47);
  EXPECT_EQ(rating(matchglobals.matchawayteam, 0), 37);  // two let in: 65 + 5 - 10
  EXPECT_EQ(rating(matchglobals.matchawayteam, 10), 37);  // 65 - 5 for the margin

  // Events are recorded at the minute, where they happened or where he stands.
  const TPlayer::Ptr me = matchglobals.matchhometeam->squad.ValueAtIndex(3);
  me->x = 12.7f;
  me->y = -40.2f;
  matchglobals.matchminute = 61;
  me->AddStat(kStatShot, 45, 300.9f, 0, 0);
  me->AddStat(kStatGoal, 10, 100, 55, -66);
  ASSERT_EQ(me->matchstats->list.size(), 2u);
  const TStat& shot = me->matchstats->list[0];
  EXPECT_EQ(shot.minute, 61);
  EXPECT_EQ(shot.x, 12);
  EXPECT_EQ(shot.y, -40);
  EXPECT_FLOAT_EQ(shot.direction, 45);
  EXPECT_FLOAT_EQ(shot.distance, 300);
  EXPECT_EQ(me->matchstats->list[1].x, 55);
  EXPECT_EQ(me->matchstats->list[1].y, -66);
}

// The small pitch on the software renderer, saved for the eye.
TEST_F(MatchRecord, SmallPitchScreenshot) {
  ASSERT_NO_FATAL_FAILURE(kvtest::OpenOverlayScreen());
  InstallFileSystem();
  datapath = FromUtf8(std::string(KV_BINARY_DIR) + "/game/");
  screensystem.fonts[0] = LoadRasterFont(u"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 12, 0);
  auto m = TStats_Match::Create();
  ASSERT_TRUE(statsmatchglobals.imgStatsPitch);
  frameclock.currenttime = 1500;
  // A forward's afternoon: runs up the right, two shots (one in), passes, a header, a tackle
  // and a booking.
  for (int i = 0; i < 40; ++i) {
    frameclock.currenttime += 300;
    m->AddStat(kStatMove, i, 150 + (i % 7) * 10, 300 - i * 18, 0, 20);
  }
  m->AddStat(kStatShot, 20, 120, -420, 250, 300);
  m->AddStat(kStatGoal, 20, 120, -420, 250, 300);
  m->AddStat(kStatShot, 60, -150, -380, 290, 350);
  m->AddStat(kStatPass, 30, 200, 0, 300, 250);
  m->AddStat(kStatPass, 35, 250, -150, 200, 200);
  m->AddStat(kStatAssist, 70, 300, -450, 200, 240);
  m->AddStat(kStatHeader, 50, 0, -480, 0, 0);
  m->AddStat(kStatSlide, 52, 200, 250, 0, 0);
  m->AddStat(kStatYellow, 53, 200, 250, 0, 0);
  m->SortListBy(28);
  TLocale::SetUp();
  LoadMatchFonts();  // the blinking hint over the left pitch, fitted to its width
  frameclock.currenttime = 2000;
  SetClsColour(20, 30, 40);
  Cls();
  m->DrawPitch(200, 300, TGraphicsDrawTarget::Get());
  ApplyInputEvent({TInputEvent::KeyDown, options.controlRight[0]});
  m->DrawPitch(600, 300, TGraphicsDrawTarget::Get());
  const std::filesystem::path out = kv::test::OutputDir() / "screenshots";
  std::filesystem::create_directories(out);
  const PixelBuffer shot = GrabPixmap(0, 0, 800, 600);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(SavePixmapPNG(shot, FromUtf8((out / "stats_small_pitch.png").string())));
  screensystem.fonts[0].reset();
  matchfonts.bmfntMatchM.reset();
  matchfonts.bmfntMatchL.reset();
  TLocale::Reset();
  ResetDrawState();
  CloseRenderer();
  CloseWindow();
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The "My Stats" page of the half- and full-time panel lies on the message band: every row's
// colour reads on the band's lightest navy as large text must.
TEST(MyStatsPage, EveryRowsColourReadsOnTheBand) {
  const PixelBuffer band =
      DecodePixmapFile(FromUtf8(std::string(KV_BINARY_DIR) + "/game/GameMedia/Images/Interface/MessageBg.png"));
  ASSERT_TRUE(band);
  uint32_t lightest = 0;
  for (int y = 0; y < band->height; ++y)
    for (int x = 0; x < band->width; ++x) {
      const uint32_t c = band->ReadPixel(x, y) & 0xFFFFFFu;
      if (test::ContrastRatio(c, 0) > test::ContrastRatio(lightest, 0)) lightest = c;
    }
  for (const char16_t* colour : kMyStatsColours) {
    int r = 0, g = 0, b = 0;
    HexToRGB(colour, r, g, b);
    const uint32_t rgb = uint32_t(r << 16 | g << 8 | b);
    EXPECT_GE(test::ContrastRatio(rgb, lightest), 3.0) << ToUtf8(colour) << " on " << std::hex << lightest;
  }
}

}  // namespace
}  // namespace kv
