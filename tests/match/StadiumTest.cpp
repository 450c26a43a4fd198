// The pitch, stadium, crowd, pitch marks and pitch-side figures as they reach the screen: a
// recording draw target stands in for the drawing layer and the real art of the build folder
// is loaded once.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <tuple>

#include "core/Geometry.h"
#include "core/Paths.h"
#include "match/Ball.h"
#include "match/CameraMan.h"
#include "match/DrawOb.h"
#include "match/Engine.h"
#include "match/Kit.h"
#include "match/Photographer.h"
#include "match/Pitch.h"
#include "match/PitchDrawing.h"
#include "match/PitchMark.h"
#include "match/player/Player.h"
#include "match/Replay.h"
#include "match/StadiumLayout.h"
#include "match/Team.h"
#include "match/Weather.h"
#include "minigames/Training.h"
#include "app/Game.h"
#include "MatchTestSupport.h"
#include "RecordingTarget.h"

using namespace kv;
using kvtest::DrawnImage;

namespace {

namespace L = stadiumlayout;

enum Zone { kEndTop, kEndBottom, kSideLeft, kSideRight, kCornerTopLeft, kCornerTopRight,
            kCornerBottomLeft, kCornerBottomRight, kInside };

Zone ZoneOf(float x, float y) {
  const bool ends = std::fabs(x) < L::kEndHalf, sides = std::fabs(y) < L::kStandNear;
  if (ends && y <= -L::kStandNear) return kEndTop;
  if (ends && y >= L::kStandNear) return kEndBottom;
  if (sides && x <= -L::kSideNear) return kSideLeft;
  if (sides && x >= L::kSideNear) return kSideRight;
  if (x < -L::kSideNear && y < -L::kStandNear) return kCornerTopLeft;
  if (x > L::kSideNear && y < -L::kStandNear) return kCornerTopRight;
  if (x < -L::kSideNear && y > L::kStandNear) return kCornerBottomLeft;
  if (x > L::kSideNear && y > L::kStandNear) return kCornerBottomRight;
  return kInside;
}

// The whole ground on the screen: a quarter zoom with the centre spot in the middle.
constexpr float kZoom = 0.25f, kVx = -400, kVy = -300;

TTeam::Ptr Side(int id, const char16_t* shirt, const char16_t* shirt2) {
  auto t = TTeam::New();
  t->id = id;
  t->skin1 = 2;
  t->skin2 = 4;
  TKitStrings ks;
  ks.shirt1 = shirt;
  ks.shirt2 = shirt2;
  t->kitplayer = TKit::CreateKit(ks, u"EngineMedia/Match/Player/Player.png");
  return t;
}

class StadiumTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    kvtest::UseEngineIni();
    datapath = FromUtf8(std::string(KV_BINARY_DIR) + "/game/");
    session.screenwidth = 800;
    session.screenheight = 600;
    TPitch::SetUp();
    TPitchMark::SetUp();
    TWeather::SetUp();
    TPitch::LoadMedia();
    TPitchMark::LoadMedia();
    TWeather::LoadMedia();
    ResetPaths();
  }

  void SetUp() override {
    kvtest::UseEngineIni();
    datapath = FromUtf8(std::string(KV_BINARY_DIR) + "/game/");
    session.screenwidth = 800;
    session.screenheight = 600;
    frameclock.currenttime = 0;
    TPitch::SetUpGeometry();
    TEngine::ResetMatchGlobals();
    TWeather::Reset();
    TCameraMan::ClearAll();
    TPhotographer::ClearAll();
    TDrawOb::ClearAll();
    TDrawOb::SetDrawTarget(&rec);
    home = Side(11, u"D01010", u"FFFFFF");
    away = Side(12, u"1030C0", u"F0D020");
  }

  void TearDown() override {
    // The side's crowd and managers stay in the pitch's pictures otherwise, and a later test's
    // walk-out would draw them.
    pitchimages.teamfans = {};
    pitchimages.bosses = {};
    if (playerglobals.players) playerglobals.players->Clear();
    TDrawOb::ClearAll();
    TDrawOb::SetDrawTarget(nullptr);
    TCameraMan::ClearAll();
    TPhotographer::ClearAll();
    TEngine::ResetMatchGlobals();
    TWeather::Reset();
    matchglobals.replaycursor = 0;
    frameclock.currenttime = 0;
    TPitch::Reset();
    TKit::Reset();
    ResetPaths();
  }

  // A ground of this capacity with its crowd and figures, drawn once.
  void Ground(int capacity, int neutral) {
    TPitch::SetStadiumSize(capacity, neutral);
    TPitch::SetUpFans(home, away, 0);
    Draw();
  }

  void Draw() {
    rec.Clear();
    TPitch::Render(kZoom, kVx, kVy);
    TDrawOb::RenderAll(kZoom, kVx, kVy);
  }

  // Pitch point of a screen point.
  static float PitchX(const DrawnImage& d) { return (d.x + kVx) / kZoom; }
  static float PitchY(const DrawnImage& d) { return (d.y + kVy) / kZoom; }

  std::vector<DrawnImage> SupportersOf(int side) const {
    const auto& looks = pitchimages.teamfans[side - 1];
    return rec.Where([&](const DrawnImage& d) { return d.img == looks[0] || d.img == looks[1]; });
  }
  std::vector<DrawnImage> Crowd() const {
    return rec.Where([&](const DrawnImage& d) {
      for (const auto& c : pitchimages.crowd)
        if (d.img == c) return true;
      for (const auto& side : pitchimages.teamfans)
        if (d.img == side[0] || d.img == side[1]) return true;
      return false;
    });
  }
  std::set<Zone> CrowdZones() const {
    std::set<Zone> zones;
    for (const auto& d : Crowd()) zones.insert(ZoneOf(PitchX(d), PitchY(d)));
    return zones;
  }

  kvtest::RecordingTarget rec;
  TTeam::Ptr home, away;
};

}  // namespace

TEST_F(StadiumTest, StandsAndCrowdFollowTheStadiumClass) {
  struct Case {
    int capacity;
    std::set<Zone> crowd;
    std::vector<int> banks;
  };
  const Case cases[] = {
      {4999, {kSideLeft, kCornerBottomLeft}, {kBankTop, kBankBottom, kBankSide, kBankCornerTop, kBankCornerBottom}},
      {5000, {kSideLeft, kSideRight, kCornerBottomLeft, kCornerBottomRight}, {kBankTop, kBankBottom, kBankCornerTop}},
      {19999, {kEndTop, kEndBottom, kSideLeft, kSideRight, kCornerBottomLeft, kCornerBottomRight}, {kBankCornerTop2}},
      {20000, {kEndTop, kEndBottom, kSideLeft, kSideRight, kCornerTopLeft, kCornerTopRight,
               kCornerBottomLeft, kCornerBottomRight}, {}}};
  for (const auto& c : cases) {
    Ground(c.capacity, 0);
    EXPECT_EQ(CrowdZones(), c.crowd) << c.capacity;
    std::set<int> banks;
    for (int p = kBankCornerTop; p <= kBankCornerBottom2; ++p)
      if (!rec.Of(pitchimages.stand[p]).empty()) banks.insert(p);
    EXPECT_EQ(banks, std::set<int>(c.banks.begin(), c.banks.end())) << c.capacity;
    // Every stand shows its seats over it; the roofs only in the biggest grounds.
    EXPECT_EQ(rec.Of(pitchimages.stand[kOverlayTunnel]).size(), 1u);
    EXPECT_EQ(rec.Of(pitchimages.stand[kStandRoofTop]).size(), c.capacity >= 20000 ? 2u : 0u);
  }
}

TEST_F(StadiumTest, NeutralGroundsGiveTheAwaySupportersMoreRoom) {
  Ground(60000, 0);
  const size_t home0 = SupportersOf(1).size(), away0 = SupportersOf(2).size();
  // The away supporters stand together in the upper tiers of the +y corners.
  for (const auto& d : SupportersOf(2)) {
    const Zone z = ZoneOf(PitchX(d), PitchY(d));
    EXPECT_TRUE(z == kCornerBottomLeft || z == kCornerBottomRight);
  }
  Ground(60000, 1);
  EXPECT_GT(away0, 0u);
  EXPECT_GT(SupportersOf(2).size(), 3 * away0);
  EXPECT_LT(SupportersOf(1).size(), home0);
}

// The crowds and the sides' own supporters are painted on one reading of the crowd sheet, and
// the photographers' three views on one sheet left in its file until drawn: each frame still
// shows the painting or the cell it is, asked for in any order.
TEST_F(StadiumTest, CrowdsAndPhotographersShowTheirOwnCellsOfSheetsReadOnce) {
  TPitch::SetUpFans(home, away, 0);
  const PixelBuffer fans = LoadPixmap(datapath + u"EngineMedia/Match/Pitch/Fans.png");
  ASSERT_TRUE(fans);
  ASSERT_TRUE(pitchimages.fans);
  EXPECT_TRUE(pitchimages.fans->pixmap.FromAFile());
  for (int s = 0; s < 2; ++s) {
    SCOPED_TRACE(s);
    const TTeam& team = *(s == 0 ? home : away);
    TKit kit = *team.kitplayer;
    kit.pixmap = TKitSheet(CopyPixmap(fans));
    const Image want = MakeAnimImage(kit.GetPaintedFan(team.skin1, 1), 64, 128, 0, 30, -1);
    const Image& got = pitchimages.teamfans[size_t(s)][0];
    ASSERT_TRUE(want && got);
    ASSERT_EQ(got->frames.size(), want->frames.size());
    for (size_t f = 0; f < want->frames.size(); f += 7) {
      SCOPED_TRACE(f);
      EXPECT_EQ(got->frames[f].Pixels()->pixels, want->frames[f].Pixels()->pixels);
      EXPECT_EQ(got->frames[f].mask, want->frames[f].mask);
      EXPECT_EQ(got->frames[f].boxy0, want->frames[f].boxy0);
      EXPECT_EQ(got->frames[f].boxy1, want->frames[f].boxy1);
    }
  }
  const Image sheet = LoadAnimImage(datapath + u"EngineMedia/Match/Pitch/Photographer.png", 80, 112, 0, 18, -1);
  ASSERT_TRUE(sheet);
  for (const Image& view : TPhotographer::state.img) ASSERT_TRUE(view);
  // Views taken in turn, so that each may find another view's decoded sheet held.
  const std::pair<int, int> order[] = {{0, 0}, {1, 0}, {2, 4}, {0, 5}, {2, 1}, {1, 3}};
  for (const auto& [v, f] : order) {
    SCOPED_TRACE(testing::Message() << "view " << v << " frame " << f);
    TImageFrame& got = TPhotographer::state.img[size_t(v)]->frames[size_t(f)];
    EXPECT_EQ(got.Pixels()->pixels, sheet->frames[size_t(v * 6 + f)].pixmap->pixels);
    EXPECT_EQ(got.Shaped().mask, sheet->frames[size_t(v * 6 + f)].mask);
  }
}

TEST_F(StadiumTest, SupportersCheerTheirSidesGoalAndTheKickOff) {
  TPitch::SetStadiumSize(60000, 1);
  TPitch::SetUpFans(home, away, 0);
  auto cheering = [](const std::vector<DrawnImage>& v) {
    size_t n = 0;
    for (const auto& d : v) n += (d.frame % 10 == 1 || d.frame % 10 == 2) ? 1 : 0;
    return n;
  };
  matchglobals.enginemode = 2;
  matchglobals.matchstate = kStateGoal;
  matchglobals.scoringside = 2;
  Draw();
  EXPECT_EQ(cheering(SupportersOf(2)), SupportersOf(2).size());
  EXPECT_EQ(cheering(SupportersOf(1)), 0u);
  // Seat by seat out of phase, and the frames swap 200 ms later.
  std::vector<int> before;
  for (const auto& d : SupportersOf(2)) before.push_back(d.frame);
  EXPECT_NE(std::set<int>(before.begin(), before.end()).size(), 1u);
  frameclock.currenttime = 200;
  Draw();
  const auto after = SupportersOf(2);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_NE(after[i].frame, before[i]);
  // The whole ground greets the kick-off, and nobody cheers once play is on.
  matchglobals.matchstate = kStateCentre;
  matchglobals.matchminute = 0;
  Draw();
  EXPECT_EQ(cheering(Crowd()), Crowd().size());
  matchglobals.matchstate = kStateInPlay;
  Draw();
  EXPECT_EQ(cheering(Crowd()), 0u);
}

// Where the drawing cannot be seen the ground, stands, figures, marks and weather are left out
// altogether, and the pen ends as a drawn frame leaves it, from any pen before.
TEST_F(StadiumTest, WhereNothingIsSeenNothingIsDrawnOrQueuedAndThePenEndsAsDrawn) {
  TPitch::SetStadiumSize(60000, 0);
  TPitch::SetUpFans(home, away, 0);
  TPitchMark::ResetPitchMarks();
  matchglobals.matchframe = 10;
  TPitchMark::AddPitchMark(10, 5, 30, 1, 0.5f);
  auto pen = [this] {
    return std::make_tuple(rec.Colour(), rec.Alpha(), rec.Rotation(), rec.Blend(), rec.ScaleX(),
                           rec.linewidth);
  };
  auto frame = [this] {
    rec.SetColour(1, 2, 3);
    rec.SetAlpha(0.25f);
    rec.SetRotation(33);
    rec.SetBlend(5);
    rec.SetScale(3, 3);
    rec.Clear();
    TPitch::Render(kZoom, kVx, kVy);
    TPitchMark::Render();
    TWeather::Render(0);
  };
  for (int type : {0, 1}) {  // rain, snow
    SCOPED_TRACE(type);
    TWeather::SetWeatherTimes(0, 90, type);
    weatherglobals.weatheralpha = 0.5f;
    weatherglobals.snowcover = 0.5f;
    weatherglobals.snowalpha = 1;
    rec.pixels = true;
    frame();
    ASSERT_FALSE(rec.images.empty());
    ASSERT_FALSE(drawqueue.list.empty());
    const auto drawn = pen();
    TDrawOb::ClearAll();
    rec.pixels = false;
    frame();
    EXPECT_TRUE(rec.images.empty());
    EXPECT_TRUE(drawqueue.list.empty());
    EXPECT_EQ(pen(), drawn);
  }
  TPitchMark::ResetPitchMarks();
}

TEST_F(StadiumTest, NegativeCapacityNeverGivesANegativeGrassFrame) {
  for (int capacity : {-1, -4, -5000, -2147483647, INT_MIN}) {
    Ground(capacity, 0);
    EXPECT_EQ(pitchglobals.stadiumsize, 0) << capacity;
    const auto grass = rec.Of(pitchimages.grass);
    ASSERT_FALSE(grass.empty()) << capacity;
    for (const auto& d : grass) {
      EXPECT_GE(d.frame, 0) << capacity;
      EXPECT_LE(d.frame, 2) << capacity;  // no snow: only the three grass looks
    }
    EXPECT_GE(pitchglobals.mowtype, 0);
    for (const auto& d : rec.Of(pitchimages.mows)) EXPECT_GE(d.frame, 0) << capacity;
  }
}

TEST_F(StadiumTest, SnowSettlesOnTheGrassWithItsCover) {
  Ground(30000, 0);
  const auto plain = rec.Of(pitchimages.grass);
  TWeather::SetWeatherTimes(0, 90, 1);  // snow from the kick-off: fully white at once
  weatherglobals.weatheralpha = 0.4f;
  weatherglobals.snowcover = 0.4f;
  Draw();
  const auto snowy = rec.Of(pitchimages.grass);
  ASSERT_EQ(snowy.size(), 2 * plain.size());
  for (size_t i = plain.size(); i < snowy.size(); ++i) {
    EXPECT_EQ(snowy[i].frame, 3);
    EXPECT_FLOAT_EQ(snowy[i].alpha, 0.4f);
  }
}

TEST_F(StadiumTest, DrillsHaveNoDugouts) {
  Ground(30000, 0);
  const auto dugouts = rec.Of(pitchimages.dugout);
  ASSERT_EQ(dugouts.size(), 2u);
  for (const auto& d : dugouts) EXPECT_FLOAT_EQ(PitchX(d), float(-pitchglobals.sideline - 70));
  TTraining::run.trainingtype = 3;
  Draw();
  EXPECT_TRUE(rec.Of(pitchimages.dugout).empty());
  EXPECT_EQ(rec.Of(pitchimages.goal1).size(), 1u);  // the rest of the pitch stays
}

TEST_F(StadiumTest, PitchMarksKeepTheLatest200AndReplaysShowOnlyTheEarlierOnes) {
  TPitchMark::ResetPitchMarks();
  ASSERT_EQ(TPitchMark::state.list->Count(), 3u);
  EXPECT_EQ(TPitchMark::state.list->First()->y, 0);
  for (int i = 0; i < 201; ++i) {
    matchglobals.matchframe = i;
    TPitchMark::AddPitchMark(i, 5, 30, 1, 0.5f);
  }
  ASSERT_EQ(TPitchMark::state.list->Count(), 200u);
  EXPECT_EQ(TPitchMark::state.list->First()->x, 1);  // the three patches and the first mark are gone
  rec.Clear();
  TPitchMark::Render();
  TDrawOb::RenderAll(kZoom, kVx, kVy);
  EXPECT_EQ(rec.Of(TPitchMark::state.img).size(), 200u);
  // The replay of step 50 shows marks 1..49 only.
  matchglobals.replaycursor = 50;
  rec.Clear();
  TPitchMark::RenderReplay();
  TDrawOb::RenderAll(kZoom, kVx, kVy);
  const auto marks = rec.Of(TPitchMark::state.img);
  ASSERT_EQ(marks.size(), 49u);
  for (const auto& d : marks) EXPECT_LT(PitchX(d), 50.0f);
  // A new match starts from the three worn spots.
  TPitchMark::ResetPitchMarks();
  EXPECT_EQ(TPitchMark::state.list->Count(), 3u);
}

TEST_F(StadiumTest, PhotographersAndCameraMenByClass) {
  struct Case { int capacity, photographers, cameramen; };
  const Case cases[] = {{0, 4, 2}, {5000, 16, 4}, {10000, 20, 8}, {20000, 38, 8}};
  for (const auto& c : cases) {
    Ground(c.capacity, 0);
    // A second set-up (a replay after the match) does not stand them twice.
    TPitch::SetUpFans(home, away, 0);
    Draw();
    EXPECT_EQ(int(TPhotographer::state.list->Count()), c.photographers) << c.capacity;
    EXPECT_EQ(int(TCameraMan::state.list->Count()), c.cameramen) << c.capacity;
    size_t photos = 0;
    for (const auto& img : TPhotographer::state.img) photos += rec.Of(img).size();
    EXPECT_EQ(photos, size_t(2 * c.photographers));  // each with his shadow
    EXPECT_EQ(rec.Of(TCameraMan::state.img).size(), size_t(2 * c.cameramen));
    EXPECT_EQ(rec.Of(TCameraMan::state.imgCamera).size(), size_t(c.cameramen));
  }
  // The smallest grounds have their two camera men on the tunnel side.
  Ground(100, 0);
  for (const auto& c : *TCameraMan::state.list) EXPECT_LT(c->x, 0);
}

TEST_F(StadiumTest, CameraMenFollowTheBallAndTheScorer) {
  Ground(30000, 0);
  matchglobals.enginemode = kModeMatch;
  TPitch::Update();
  for (const auto& c : *TCameraMan::state.list) EXPECT_FLOAT_EQ(c->rot, GetAngle(c->x, c->y, 0, 0));
  balllist.active = TBall::CreateBall(120, -300, 0);
  TPitch::Update();
  for (const auto& c : *TCameraMan::state.list) EXPECT_FLOAT_EQ(c->rot, GetAngle(c->x, c->y, 120, -300));
  auto scorer = TPlayer::New();
  scorer->x = -50;
  scorer->y = 400;
  matchglobals.goalscorer = scorer;
  matchglobals.matchstate = kStateGoal;
  TPitch::Update();
  for (const auto& c : *TCameraMan::state.list) EXPECT_FLOAT_EQ(c->rot, GetAngle(c->x, c->y, -50, 400));
  // The frame follows the direction: looking at +x frame 0, down 2, up 1, at -x frame 0 mirrored
  // with the camera turned back round.
  auto& man = *TCameraMan::state.list->First();
  struct Case { float rot; int frame; bool mirrored; int camrot; };
  const Case cases[] = {{10, 0, false, 10}, {90, 2, false, 90}, {180, 0, true, 360}, {270, 1, false, 270}, {330, 0, false, 330}};
  for (const auto& c : cases) {
    man.rot = c.rot;
    rec.Clear();
    man.Render();
    TDrawOb::RenderAll(1, 0, 0);
    const auto body = rec.Of(TCameraMan::state.img), camera = rec.Of(TCameraMan::state.imgCamera);
    ASSERT_EQ(body.size(), 2u);
    ASSERT_EQ(camera.size(), 1u);
    EXPECT_EQ(body[1].frame, c.frame) << c.rot;
    EXPECT_EQ(body[1].sx < 0, c.mirrored) << c.rot;
    // His shadow, a quarter wide and a fifth high, is never mirrored.
    EXPECT_EQ(body[0].col, u"000000") << c.rot;
    EXPECT_FLOAT_EQ(body[0].sx, 0.25f) << c.rot;
    EXPECT_FLOAT_EQ(body[0].sy, 0.2f) << c.rot;
    EXPECT_FLOAT_EQ(camera[0].rot, float(c.camrot)) << c.rot;
  }
}

TEST_F(StadiumTest, CameraMenFollowTheRecordedScorerInAReplay) {
  Ground(30000, 0);
  matchglobals.enginemode = kModeReplay;
  matchglobals.matchstate = kStateGoal;
  matchglobals.replaycursor = 7;
  auto p = TPlayer::New();
  p->replayframes = std::make_shared<ObjectList<TReplayFrame>>();
  for (int step : {6, 7}) {
    auto f = std::make_shared<TReplayFrame>();
    f->frametime = step;
    f->x = step == 7 ? 200.0f : -999.0f;
    f->y = 100;
    f->active = 1;
    p->replayframes->AddLast(f);
  }
  playerglobals.players = std::make_shared<ObjectList<TPlayer>>();
  playerglobals.players->AddLast(p);
  TPitch::Update();
  for (const auto& c : *TCameraMan::state.list) EXPECT_FLOAT_EQ(c->rot, GetAngle(c->x, c->y, 200, 100));
  playerglobals.players.reset();
}

TEST_F(StadiumTest, PhotographersFlashOnlyDuringAGoal) {
  Ground(30000, 0);
  auto& ph = *TPhotographer::state.list->First();
  EXPECT_GE(ph.flashmod, 20);
  EXPECT_LE(ph.flashmod, 60);
  matchglobals.enginemode = 2;
  frameclock.currenttime = ph.flashmod * 10 + 1;
  auto frame = [&] {
    rec.Clear();
    ph.Render();
    TDrawOb::RenderAll(1, 0, 0);
    return rec.images.back().frame;
  };
  matchglobals.matchstate = kStateInPlay;
  EXPECT_EQ(frame(), ph.pose);
  matchglobals.matchstate = kStateGoal;
  EXPECT_EQ(frame(), ph.pose + 3);
  frameclock.currenttime += 1;
  EXPECT_EQ(frame(), ph.pose);
  // In the replay the cursor keeps the rhythm; behind the front-end screens nobody flashes.
  matchglobals.enginemode = 3;
  matchglobals.replaycursor = ph.flashmod + 1;
  EXPECT_EQ(frame(), ph.pose + 3);
  matchglobals.enginemode = 1;
  EXPECT_EQ(frame(), ph.pose);
}

TEST_F(StadiumTest, ManagersWatchTheBallAndCelebrateTheirGoals) {
  Ground(30000, 0);
  auto frames = [&] {
    rec.Clear();
    TPitch::DrawBosses();
    TDrawOb::RenderAll(1, 0, 0);
    const auto h = rec.Of(pitchimages.bosses[0]), a = rec.Of(pitchimages.bosses[1]);
    return std::pair<int, int>(h.back().frame, a.back().frame);
  };
  EXPECT_EQ(frames(), std::make_pair(3, 3));  // no ball: across the pitch
  balllist.active = TBall::CreateBall(0, 500, 0);  // far down the pitch from both
  EXPECT_EQ(frames(), std::make_pair(6, 6));
  balllist.active->y = -150;  // level with the away manager, far up from the home one
  EXPECT_EQ(frames(), std::make_pair(0, 3));
  matchglobals.matchstate = kStateGoal;
  matchglobals.scoringside = 1;
  matchglobals.enginemode = 2;
  const auto cheer = frames();
  EXPECT_TRUE(cheer.first == 1 || cheer.first == 2);
  EXPECT_EQ(cheer.second, 3);
}

TEST_F(StadiumTest, InAReplayCameraMenFilmTheBallWhoseRecordedFrameIsActive) {
  Ground(30000, 0);
  matchglobals.enginemode = kModeReplay;
  matchglobals.matchstate = kStateInPlay;
  matchglobals.replaycursor = 12;
  // The live ball stands where play stopped; the replay's balls carry their recorded frames.
  balllist.active = TBall::CreateBall(300, 300, 0);
  const auto recorded = [](float x, float y, int active) {
    TBallRef b = TBall::CreateBall(x, y, 0);
    b->replayframes = std::make_shared<ObjectList<TReplayFrame>>();
    for (int step : {11, 12}) {
      auto f = std::make_shared<TReplayFrame>();
      f->frametime = step;
      f->active = step == 12 ? active : 1;
      b->replayframes->AddLast(f);
    }
    return b;
  };
  TBallRef filmed = recorded(-100, 50, 1);
  recorded(80, -80, 0);
  TPitch::Update();
  for (const auto& c : *TCameraMan::state.list) EXPECT_FLOAT_EQ(c->rot, GetAngle(c->x, c->y, -100, 50));
  // No recorded ball active at the cursor: the centre spot, never the live ball.
  filmed->replayframes.reset();
  TPitch::Update();
  for (const auto& c : *TCameraMan::state.list) EXPECT_FLOAT_EQ(c->rot, GetAngle(c->x, c->y, 0, 0));
  TBall::ClearAll();
  balllist.active.reset();
}
