// Footballers: the shared tables, creation from a side's rating or the career profile, the grade
// scaling, the derived speeds, drills, sorting and clearing.
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "core/Text.h"
#include "match/Kit.h"
#include "match/Replay.h"
#include "minigames/Training.h"
#include "platform/Assets.h"

using namespace kv;

namespace {

class PlayerRecordTest : public kvtest::PlayerTest {};

}  // namespace

TEST_F(PlayerRecordTest, SetUpReadsTheFrameListsAndBuildsTheTables) {
  EXPECT_EQ(playertunables.jumpframes, (std::vector<int>{11, 12, 18, 19, 55, 57, 58, 59, 60}));
  EXPECT_EQ(playertunables.fallframes, (std::vector<int>{13, 14, 30, 61}));
  EXPECT_EQ(playertunables.holdballframes, (std::vector<int>{50, 51, 52, 53, 54, 58, 63}));
  EXPECT_TRUE(Logged("Adding:63"));
  EXPECT_EQ(animDiveGK, (AnimTable{59, 60, 60, 61, 61, 61, 61, 61, 61, 61, -1}));
  EXPECT_EQ(playertunables.spritecount_player, 192);
  EXPECT_FLOAT_EQ(playertunables.acceleration, 0.25f);
  EXPECT_TRUE(playerglobals.slidechannel && playerglobals.fallchannel);
}

TEST_F(PlayerRecordTest, MissingKeysGiveTheLowEndAndEmptyFrameLists) {
  static const std::string ini = "spritescale=50\nframelength=-3\n";
  RegisterAsset(u"Inc/Engine.ini", reinterpret_cast<const uint8_t*>(ini.data()), ini.size());
  TPlayer::SetUp();
  EXPECT_FLOAT_EQ(playertunables.spritescale, 10);
  EXPECT_EQ(playertunables.framelength, 0);
  EXPECT_FLOAT_EQ(playertunables.keeperaccel, 0.5f);
  EXPECT_FLOAT_EQ(playertunables.energydrain, 0.001f);
  EXPECT_TRUE(playertunables.jumpframes.empty());
  EXPECT_TRUE(playertunables.holdballframes.empty());
  kvtest::UseEngineIni();
}

TEST_F(PlayerRecordTest, NewPlayersNumberThemselvesInCreationOrder) {
  TPlayer::Ptr a = TPlayer::New();
  EXPECT_EQ(a->kickdirection, -1);
  EXPECT_EQ(a->currentanim, &animNone);
  for (int i = 0; i < 3; ++i) {
    TPlayer::Ptr p = TPlayer::CreatePlayerSimple(i, 7, 40, 0, 1, 2);
    EXPECT_EQ(p->id, i + 2);
    EXPECT_TRUE(Logged("CreatePlayerSimple:" + std::to_string(i + 2)));
    EXPECT_TRUE(p->joy && p->matchstats && p->replayframes);
    EXPECT_EQ(p->teamid, 7);
    EXPECT_EQ(p->happiness, 100);
  }
  balllist.active = TBall::CreateBall(0, 0, 0);
  TPlayer::ClearAll();
  EXPECT_TRUE(playerglobals.players->IsEmpty());
  EXPECT_FALSE(balllist.active);
}

TEST_F(PlayerRecordTest, LooksFollowTheSkinRules) {
  SeedRandom(99);
  for (int i = 0; i < 300; ++i) {
    TPlayer::Ptr p = TPlayer::CreatePlayerSimple(1, 1, 50, 0, 1, 5);
    ASSERT_TRUE(p->skincol == 1 || p->skincol == 5);
    ASSERT_GE(p->haircol, 1);
    ASSERT_LE(p->haircol, 7);
    if (p->skincol == 5) {
      ASSERT_EQ(p->haircol, 1);
    }
    ASSERT_GE(p->glovecolint, 1);
    ASSERT_LE(p->glovecolint, 4);
    ASSERT_EQ(p->glovecol, TKit::GetGloveColour(p->glovecolint));
    ASSERT_EQ(p->bootcolint, 1);
  }
  // Skin 2..4 allows only the first two hair colours.
  for (int i = 0; i < 100; ++i) {
    TPlayer::Ptr p = TPlayer::CreatePlayerSimple(1, 1, 50, 0, 3, 3);
    ASSERT_TRUE(p->haircol == 1 || p->haircol == 2);
  }
}

TEST_F(PlayerRecordTest, SameSeedSameFigureAndTheCareerPlayerDrawsAlike) {
  auto make = [](int tamsen) {
    SeedRandom(4242);
    TPlayer::Ptr p = TPlayer::CreatePlayerSimple(3, 1, 40, tamsen, 2, 4);
    return std::make_pair(p, RandomState());
  };
  auto [a, sa] = make(0);
  auto [b, sb] = make(0);
  auto [c, sc] = make(1);
  EXPECT_EQ(a->skincol, b->skincol);
  EXPECT_EQ(a->haircol, b->haircol);
  EXPECT_EQ(a->glovecolint, b->glovecolint);
  EXPECT_EQ(a->pace, b->pace);
  EXPECT_EQ(a->shooting, b->shooting);
  EXPECT_EQ(a->flair, b->flair);
  EXPECT_EQ(sa, sb);
  // The career player's values are replaced after the same draws.
  EXPECT_EQ(sc, sa);
  EXPECT_EQ(c->glovecolint, a->glovecolint);
}

TEST_F(PlayerRecordTest, CareerPlayerGradesBonusesAndGoldenLines) {
  TProfile& pr = *currentprofile;
  pr.name = u"Tam Sen#2";
  pr.pace = 50, pr.dribbling = 40, pr.tackling = 30, pr.passing = 45, pr.heading = 35;
  pr.shooting = 55, pr.flair = 60;
  pr.boots[8] = 1;  // model 9: dribbling and passing +2 levels, shooting +1
  pr.boots[9] = 1;  // a better pair owned too, but the first owned model counts
  pr.shinpads = 1;
  pr.NRG = 51;
  pr.booze = 1;
  pr.playercols.skin = 4, pr.playercols.hair = 6, pr.playercols.boots = u"FF0000";
  pr.relationfame = 80, pr.relationboss = 40;
  pr.CreateNewClubStats(1);
  pr.careerstats->Last()->appearances = 4;  // all club matches (level 3)
  TPlayer::Ptr p = TPlayer::CreatePlayerSimple(5, 1, 30, 1, 1, 1);

  for (const char* line :
       {"Player:1 Sel:5 Name:Tam Sen", "mypace:14.0000000", "mydribbling:12.0000000",
        "mytackling:8.00000000", "mypassing:13.0000000", "myheading:7.00000000",
        "myshooting:13.0000000", "myflair:7.00000000", "mygoalkeeping:6.00000000"})
    EXPECT_TRUE(Logged(line)) << line << "\n" << Log();
  EXPECT_EQ(p->name, u"Tam Sen");
  EXPECT_EQ(p->initials, u"Tam Sen");
  EXPECT_EQ(p->age, 16);
  EXPECT_EQ(p->value, FormatMoney(100, 1));  // a new career is worth the minimum
  EXPECT_EQ(p->skincol, 4);
  EXPECT_EQ(p->haircol, 6);
  EXPECT_EQ(p->bootcol, u"FF0000");
  EXPECT_EQ(p->bootcolint, TKit::GetBootColourInt(u"FF0000"));
  EXPECT_EQ(p->happiness, pr.GetHappiness());

  // acceleration 0.25 and slidevelocity 1.5 in our tunables: k = 0.001875.
  EXPECT_FLOAT_EQ(p->pace, 0.25f + 0.001875f * 14);
  EXPECT_FLOAT_EQ(p->dribbling, p->pace - 0.75f * 0.001875f * 9);
  EXPECT_FLOAT_EQ(p->tackling, 1.125f + 0.01875f * 8);
  EXPECT_EQ(p->passing, 8);
  EXPECT_EQ(p->heading, 14);
  EXPECT_EQ(p->shooting, 8);
  EXPECT_EQ(p->flair, 7);
  EXPECT_EQ(p->slide_delay, 1650);
}

TEST_F(PlayerRecordTest, CareerBonusesOneAtATime) {
  struct Case {
    const char* what;
    int bootsmodel, shinpads, nrg, booze;
    float pace, dribbling, tackling, passing, shooting, flair;  // scaled grades
  };
  // Every skill 50 (grade 10, flair 5) before the bonuses.
  const Case cases[] = {
      {"nothing owned", 0, 0, 0, 0, 10, 10, 10, 10, 10, 5},
      {"boots 1", 1, 0, 0, 0, 10, 12, 10, 10, 10, 5},
      {"boots 10", 10, 0, 0, 0, 10, 14, 10, 14, 14, 5},
      {"shin pads", 0, 1, 0, 0, 10, 10, 12, 10, 10, 5},
      {"one drink", 0, 0, 1, 0, 12, 10, 10, 10, 10, 5},
      {"many drinks", 0, 0, 51, 0, 14, 10, 10, 10, 10, 5},
      {"much booze", 0, 0, 0, 51, 10, 10, 10, 10, 10, 7},
  };
  for (const Case& c : cases) {
    *currentprofile = TProfile();
    TProfile& pr = *currentprofile;
    pr.pace = pr.dribbling = pr.tackling = pr.passing = pr.heading = pr.shooting = pr.flair = 50;
    if (c.bootsmodel) pr.boots[size_t(c.bootsmodel - 1)] = 1;
    pr.shinpads = c.shinpads, pr.NRG = c.nrg, pr.booze = c.booze;
    TPlayer::Ptr p = TPlayer::CreatePlayerSimple(4, 1, 30, 1, 1, 1);
    const float k = 0.001875f;
    EXPECT_FLOAT_EQ(p->pace, 0.25f + k * c.pace) << c.what;
    EXPECT_FLOAT_EQ(p->dribbling, p->pace - 0.75f * k * (21 - c.dribbling)) << c.what;
    EXPECT_FLOAT_EQ(p->tackling, 1.125f + 0.01875f * c.tackling) << c.what;
    EXPECT_FLOAT_EQ(p->passing, 21 - c.passing) << c.what;
    EXPECT_FLOAT_EQ(p->shooting, 21 - c.shooting) << c.what;
    EXPECT_FLOAT_EQ(p->flair, c.flair) << c.what;
    // Fewer than four appearances: happiness stays full.
    EXPECT_EQ(p->happiness, 100) << c.what;
  }
}

TEST_F(PlayerRecordTest, GradesAreScaledAndClamped) {
  // Level 0 draws 1..10, scaled to 0.2..2: what falls below 1 is raised to it; flair (0.1..1)
  // always ends at its floor of 3 and the keeping grade (0) at 1.
  for (int i = 0; i < 20; ++i) {
    TPlayer::Ptr low = TPlayer::CreatePlayerSimple(2, 1, 0, 0, 1, 1);
    EXPECT_GE(low->pace, 0.25f + 0.001875f);
    EXPECT_LE(low->pace, 0.25f + 0.001875f * 2);
    EXPECT_GE(low->passing, 19);
    EXPECT_LE(low->passing, 20);
    EXPECT_GE(low->slide_delay, 2100);
    EXPECT_LE(low->slide_delay, 2175);
    EXPECT_EQ(low->flair, 3);
  }
  EXPECT_TRUE(Logged("mypace:1.00000000"));
  EXPECT_TRUE(Logged("mygoalkeeping:1.00000000"));
  EXPECT_TRUE(Logged("myflair:3.00000000"));
  // Level 100 lies above every ceiling: 20, flair 10, keeping 10.
  log = OpenMemoryLog();
  TPlayer::Ptr high = TPlayer::CreatePlayerSimple(2, 1, 100, 0, 1, 1);
  for (const char* line : {"myshooting:20.0000000", "myflair:10.0000000", "mygoalkeeping:10.0000000"})
    EXPECT_TRUE(Logged(line)) << line;
  EXPECT_EQ(high->shooting, 1);
  EXPECT_EQ(high->slide_delay, 750);
  // A keeping grade that is not a whole number: 33 x 0.2 in single precision.
  log = OpenMemoryLog();
  TPlayer::CreatePlayerSimple(0, 1, 33, 0, 1, 1);
  EXPECT_TRUE(Logged("mygoalkeeping:6.59999990")) << Log();
}

TEST_F(PlayerRecordTest, InADrillSlotZeroRunsOnItsKeepingGrade) {
  TTraining::run.trainingtype = 3;
  TPlayer::Ptr keeper = TPlayer::CreatePlayerSimple(0, 1, 33, 0, 1, 1);
  TPlayer::Ptr outfield = TPlayer::CreatePlayerSimple(1, 1, 100, 0, 1, 1);
  const float k = 0.001875f;
  EXPECT_FLOAT_EQ(keeper->pace, 0.25f + k * (33 * 0.2f));
  EXPECT_FLOAT_EQ(outfield->pace, 0.25f + k * 20);
  for (const TPlayer::Ptr& p : {keeper, outfield}) {
    EXPECT_EQ(p->passing, 1);
    EXPECT_EQ(p->heading, 1);
    EXPECT_EQ(p->shooting, 1);
  }
}

TEST_F(PlayerRecordTest, CompareFollowsTheSortMode) {
  TPlayer::Ptr a = TPlayer::New(), b = TPlayer::New();
  a->id = 5, b->id = 2;
  a->selectionno = 1, b->selectionno = 9;
  a->distancetoball = 100, b->distancetoball = 150;
  a->distancetometaball = 30, b->distancetometaball = 20;
  struct Case {
    int mode, agoalside, expect;
  };
  const Case cases[] = {
      {1, 1, 1},    // by id: 5 after 2
      {9, 1, -1},   // by slot
      {10, 1, -1},  // by distance to the ball
      {12, 1, 1},   // by distance to the look-ahead point
      {13, 1, -1},  // 100 against 150
      {13, 0, 1},   // not goal-side: 200 against 150
      {4, 1, -1},   // no such mode: creation order
  };
  b->goalside = 1;
  for (const Case& c : cases) {
    playerglobals.playersortmode = c.mode;
    a->goalside = c.agoalside;
    EXPECT_EQ(a->Compare(*b), c.expect) << "mode " << c.mode;
    EXPECT_EQ(b->Compare(*a), -c.expect) << "mode " << c.mode;
  }
  // Equal keys fall back to creation order.
  playerglobals.playersortmode = 10;
  b->distancetoball = 100;
  EXPECT_EQ(a->Compare(*b), -1);
}

TEST_F(PlayerRecordTest, ReplayFigureTakesItsFrame) {
  TReplayFrame f;
  f.id = 14, f.selno = 3, f.clubid = 21, f.skincol = 2, f.haircol = 5, f.bootcol = 3,
  f.glovecol = 2;
  TPlayer::Ptr p = TPlayer::CreateReplayPlayer(f);
  EXPECT_EQ(p->id, 14);
  EXPECT_EQ(p->selectionno, 3);
  EXPECT_EQ(p->teamid, 21);
  EXPECT_EQ(p->skincol, 2);
  EXPECT_EQ(p->haircol, 5);
  EXPECT_EQ(p->bootcol, TKit::GetBootColour(3));
  EXPECT_EQ(p->glovecol, TKit::GetGloveColour(2));
  EXPECT_TRUE(p->replayframes && p->replayframes->IsEmpty());
}

// A replayed footballer takes the frame of each step from his list, found at its place in a
// list recorded a step at a time and by a walk in a damaged one (its frames out of order or
// missing). With no frame of the step he stands beside the pitch when his frames come later
// (he came on later) and stays where his last frame left him when they are all earlier.
TEST_F(PlayerRecordTest, ReplayFigureFindsTheFrameOfEachStep) {
  std::vector<int> steady;
  for (int t = 100; t < 200; ++t) steady.push_back(t);
  const std::vector<int> shuffled{5, 3, 4, 9, 7}, gapped{1, 2, 4, 5}, repeated{6, 6, 8, 7};
  constexpr float kStays = 7, kBeside = -1;
  struct Case {
    const std::vector<int>* steps;  // of the list's frames in order; frame i has x 1000 + i
    int step;
    float x;  // 1000 + the frame taken, or kStays, or kBeside
  };
  const Case cases[] = {
      {&steady, 100, 1000}, {&steady, 150, 1050}, {&steady, 199, 1099}, {&steady, 99, kBeside},
      {&steady, -5, kBeside}, {&steady, 200, kStays},  {&shuffled, 3, 1001}, {&shuffled, 7, 1004},
      {&shuffled, 5, 1000}, {&shuffled, 6, kBeside}, {&shuffled, 10, kStays}, {&gapped, 4, 1002},
      {&gapped, 5, 1003},   {&gapped, 3, kBeside},  {&repeated, 7, 1003},  {&repeated, 6, 1000},
  };
  TPlayer::Ptr p = TPlayer::CreateReplayPlayer(TReplayFrame{});
  const float beside = float(-20 - pitchglobals.sideline);
  for (const Case& c : cases) {
    p->replayframes->Clear();
    for (size_t i = 0; i < c.steps->size(); ++i) {
      auto f = std::make_shared<TReplayFrame>();
      f->frametime = (*c.steps)[i];
      f->x = 1000 + float(i);
      p->replayframes->AddLast(f);
    }
    p->x = kStays;
    p->UpdateReplay(c.step);
    EXPECT_EQ(p->x, c.x == kBeside ? beside : c.x) << "list of " << c.steps->size() << " from " << c.steps->front()
                                                 << ", step " << c.step;
    const TReplayFrame* f = ReplayFrameOfStep(*p->replayframes, c.step);
    EXPECT_EQ(f ? f->x : 0, c.x >= 1000 ? c.x : 0) << "step " << c.step;
  }
}
