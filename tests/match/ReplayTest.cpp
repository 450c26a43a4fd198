// The replay file: written from a played stretch and read back byte for byte, its names in
// Replays/, files that are cut short, damaged or beyond the limits refused, and the footballers'
// side of recording, restoring and drawing a replay.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <set>

#include "EngineTestSupport.h"
#include "RecordingTarget.h"
#include "core/Stream.h"
#include "match/Ball.h"
#include "match/DrawOb.h"
#include "match/DrawTarget.h"
#include "match/Kit.h"
#include "match/MatchRun.h"
#include "match/PaintedPlayers.h"
#include "match/Pitch.h"
#include "match/player/Player.h"
#include "platform/System.h"
#include "platform/Zip.h"
#include "ui/MatchFont.h"
#include "ui/SaveFiles.h"
#include "world/Continent.h"

using namespace kv;

namespace {

namespace fs = std::filesystem;

std::string Bytes(const TMemoryStream& m) { return std::string(m.Data().begin(), m.Data().end()); }

std::string EntryOf(const TReplay& r) {
  TMemoryStream m;
  r.WriteEntry(m);
  return Bytes(m);
}

TReplayFrame::Ptr Frame(int obtype, int frametime, int id, const char16_t* text = u"") {
  auto f = std::make_shared<TReplayFrame>();
  f->obtype = obtype;
  f->frametime = frametime;
  f->id = id;
  f->obtext = text;
  return f;
}

// A small replay with every kind of frame and every field set.
TReplay SmallReplay() {
  TReplay r;
  r.name = u"REDvBLU_01.rep";
  r.teamid1 = 12;
  r.teamid2 = 40;
  r.teamname1 = u"RED";
  r.teamname2 = u"BLU";
  r.score1 = 2;
  r.score2 = 1;
  r.pitchtype = 1;
  r.mowtype = 3;
  r.doingweather = 1;
  r.weathertype = 1;
  r.kit1cols.style = u"STRIPES";
  r.kit1cols.shirt1 = u"D01010";
  r.keeperkit2cols.socks = u"20B040";
  r.fixlevel = 1;
  r.stadiumsize = 2;
  for (int t = 7; t <= 9; ++t) {
    auto s = Frame(3, t, kStateGoal);
    s->clubid = 1;
    s->alph = 0.25f;
    r.matchstateframes.AddLast(s);
    auto b = Frame(1, t, 5, u"FFFFFF");
    b->x = -12.5f;
    b->y = 300.25f;
    b->z = 4;
    b->frame = 6;
    b->active = 1;
    r.ballframes.AddLast(b);
  }
  for (int id : {0, 1})
    for (int t = 7; t <= 9; ++t) {
      auto p = Frame(2, t, id, id == 0 ? u"A.B" : u"C.D");
      p->selno = id;
      p->clubid = id == 0 ? 12 : 40;
      p->skincol = 3;
      p->haircol = 2;
      p->bootcol = 4;
      p->glovecol = 1;
      p->x = float(t) * 1.5f;
      p->y = -float(t);
      p->xvel = 0.75f;
      p->yvel = -0.5f;
      p->frame = 17;
      p->facing = 2;
      p->rotation = -45.5f;
      p->active = t == 9 ? 1 : 0;
      r.playerframes.AddLast(p);
    }
  return r;
}

class ReplayFile : public kvtest::EngineTest {
 protected:
  void SetUp() override {
    user = test::ScratchDir("match");
    saveloc = FromUtf8(user + "/");
    fs::create_directories(user + "/Replays");
  }
  void TearDown() override {
    saveloc.clear();
    ClearDialogAnswers();
    UseDefaultDialogs();
    ResetCareer();
    ResetTeams();
    ResetCompetitions();
    TContinent::list.reset();
    EngineTest::TearDown();
  }
  std::string Path(const std::string& name) const { return user + "/Replays/" + name; }
  // A real match of our world played for that many steps as matchrun plays it (the clock moves
  // a step a frame, kick carries on, a pause is left as soon as it may be), with a window of
  // 80 steps kept for the replay. Unshared, each footballer is painted his own (the engine's
  // reset shares paintings again).
  void PlayStretch(bool nullrender, int steps, bool shared = true) {
    TEngine::Reset();
    kitstate.sharepaintedplayers = shared;
    kvtest::UseEngineIni();
    static const std::string font = test::ReadBytes(KV_INTERFACE_FONT);
    RegisterAsset(u"Inc/TCCEB.TTF", reinterpret_cast<const uint8_t*>(font.data()), font.size());
    TMatchRunArgs args;
    args.game = FromUtf8(std::string(KV_BINARY_DIR) + "/game/");
    args.data = args.game + u"GameMedia/Data/";
    args.nullrender = nullrender;
    TMatchRunStart start;
    std::string error;
    ASSERT_EQ(StartMatchRun(args, start, error), 0) << error;
    enginetunables.replaylength = 2000;
    for (int i = 0; i < steps; ++i) ASSERT_NO_FATAL_FAILURE(StepOnce());
  }
  void StepOnce() {
    if (matchglobals.kicktocontinue == 1) Press(options.controlKick[0]);
    if (matchglobals.enginemode == kModePaused && frameclock.currenttime >= matchglobals.pausetime + 100) TEngine::PauseEngine();
    AdvanceClock(options.matchspeed);
    ASSERT_TRUE(TEngine::StepFrame());
  }
  void WriteArchive(const std::string& name, const std::string& entry,
                    const char16_t* entryname = kReplayEntryName) const {
    ASSERT_TRUE(WriteZipEntry(FromUtf8(Path(name)), entryname, entry.data(), entry.size()));
  }
  std::string user;
};

// A played stretch of a real match saved as the instant replay: the file is where the name
// says, its header is the match's, and reading it and writing it again gives the same bytes.
TEST_F(ReplayFile, APlayedStretchWrittenReadAndWrittenAgainGivesTheSameBytes) {
  ASSERT_NO_FATAL_FAILURE(PlayStretch(true, 299));
  // Where everybody stands when the last step starts: what that step records.
  std::map<int, std::pair<float, float>> before;
  for (const TPlayer::Ptr& p : *playerglobals.players) before[p->id] = {p->x, p->y};
  ASSERT_NO_FATAL_FAILURE(StepOnce());
  // Where the ball's or the match state's recorder keeps nothing, a few frames stand in for it,
  // so that every list of the file is written.
  if (balllist.list.empty()) TBall::CreateBall(0, 0, 0);
  TBall& ball = balllist.list[0];
  if (!ball.replayframes) ball.replayframes = std::make_shared<ObjectList<TReplayFrame>>();
  if (ball.replayframes->IsEmpty())
    for (int t = matchglobals.matchframe - 2; t <= matchglobals.matchframe; ++t) ball.replayframes->AddLast(Frame(1, t, ball.id, u"FFFFFF"));
  if (matchglobals.matchstateframes->IsEmpty())
    for (int t = matchglobals.matchframe - 2; t <= matchglobals.matchframe; ++t) matchglobals.matchstateframes->AddLast(Frame(3, t, matchglobals.matchstate));
  size_t ballframes = 0;
  for (const TBall& b : balllist.list) ballframes += b.replayframes ? b.replayframes->Count() : 0;
  const size_t stateframes = matchglobals.matchstateframes->Count();

  const String name = TReplay::CreateReplay(matchglobals.matchhometeam, matchglobals.matchawayteam, 3, 2, pitchglobals.pitchtype,
                                            pitchglobals.mowtype, 0, 1, 0);
  ASSERT_FALSE(name.empty());
  EXPECT_TRUE(IsFitSaveName(name));
  EXPECT_EQ(name.substr(name.size() - 7), u"_01.rep");
  StreamPtr entry = OpenZipEntry(ReplayFolder() + name, kReplayEntryName);
  ASSERT_TRUE(entry);
  const std::string written = test::StreamText(entry);

  auto r = TReplay::LoadReplayFile(name);
  ASSERT_TRUE(r);
  EXPECT_EQ(EntryOf(*r), written);
  EXPECT_EQ(r->name, name);
  EXPECT_EQ(r->teamid1, matchglobals.matchhometeam->id);
  EXPECT_EQ(r->teamname2, matchglobals.matchawayteam->tla);
  EXPECT_EQ(r->score1, 3);
  EXPECT_EQ(r->score2, 2);
  EXPECT_EQ(r->weathertype, 1);
  EXPECT_EQ(r->stadiumsize, pitchglobals.stadiumsize);
  EXPECT_EQ(r->kit1cols.shirt1, matchglobals.matchhometeam->kitplayer->newcol[1]);
  EXPECT_EQ(r->keeperkit2cols.socks, matchglobals.matchawayteam->kitkeeper->newcol[10]);
  EXPECT_EQ(r->ballframes.Count(), ballframes);
  EXPECT_EQ(r->matchstateframes.Count(), stateframes);
  // Every footballer kept the window of 81 steps, in id order, oldest first, and his last
  // frame is where he stands now.
  ASSERT_TRUE(playerglobals.players);
  EXPECT_EQ(r->playerframes.Count(), playerglobals.players->Count() * 81);
  int lastid = -1, lasttime = -1;
  for (const auto& f : r->playerframes) {
    ASSERT_GE(f->id, lastid);
    if (f->id != lastid) lasttime = -1;
    EXPECT_EQ(f->frametime, lasttime == -1 ? matchglobals.matchframe - 80 : lasttime + 1);
    lastid = f->id;
    lasttime = f->frametime;
  }
  for (const TPlayer::Ptr& p : *playerglobals.players) {
    const auto last = p->replayframes->Last();
    EXPECT_EQ(last->frametime, matchglobals.matchframe);
    EXPECT_EQ(last->x, before[p->id].first);
    EXPECT_EQ(last->y, before[p->id].second);
    EXPECT_EQ(last->obtext, p->initials);
    EXPECT_EQ(last->clubid, p->teamid);
  }
  // The match is not disturbed: its ball and players keep their order.
  for (size_t i = 1; i < balllist.list.size(); ++i) EXPECT_LE(balllist.list[i - 1].id, balllist.list[i].id);
}

// A saved replay read back and its sides built as a stored replay builds them: every
// footballer with a frame at the cursor is drawn there, in his kit, with his initials and his
// shadow (the picture is kept with the screenshots).
TEST_F(ReplayFile, AStoredReplayDrawsItsFootballersOnThePitch) {
  ASSERT_NO_FATAL_FAILURE(PlayStretch(false, 400));
  InstallGraphicsDrawTarget();
  const String name = TReplay::CreateReplay(matchglobals.matchhometeam, matchglobals.matchawayteam, 1, 0, pitchglobals.pitchtype,
                                            pitchglobals.mowtype, 0, 0, 0);
  auto r = TReplay::LoadReplayFile(name);
  ASSERT_TRUE(r);
  playerglobals.players->Clear();
  auto kit = [](TKitStrings k, const char16_t* sheet) { return TKit::CreateKit(k, sheet); };
  auto home = TTeam::CreateReplayTeam(*r, r->teamid1, r->teamname1, r->teamname1,
                                      kit(r->kit1cols, u"EngineMedia/Match/Player/Player.png"),
                                      kit(r->keeperkit1cols, u"EngineMedia/Match/Player/Keeper.png"), 1);
  auto away = TTeam::CreateReplayTeam(*r, r->teamid2, r->teamname2, r->teamname2,
                                      kit(r->kit2cols, u"EngineMedia/Match/Player/Player.png"),
                                      kit(r->keeperkit2cols, u"EngineMedia/Match/Player/Keeper.png"), 2);
  ASSERT_GT(home->squad.Count(), 0u);
  ASSERT_GT(away->squad.Count(), 0u);

  // Half way through the window, the camera on the figures.
  const int cursor = r->playerframes.First()->frametime + 40;
  TPlayer::UpdateReplayAll(cursor);
  float sx = 0, sy = 0;
  int shown = 0;
  for (const TPlayer::Ptr& p : *playerglobals.players) {
    ASSERT_TRUE(p->imgPlayer) << p->id;
    for (const auto& f : *p->replayframes)
      if (f->frametime == cursor) {
        EXPECT_EQ(p->x, f->x);
        EXPECT_EQ(p->y, f->y);
        // Still in the tunnel: out of sight.
        if (p->x < float(-pitchglobals.sideline) - TPitch::YardsToPixels(33.5f)) continue;
        sx += p->x;
        sy += p->y;
        ++shown;
      }
  }
  ASSERT_GT(shown, 10);
  matchglobals.viewzoom = 1;
  matchglobals.viewx = sx / float(shown) - 400;
  matchglobals.viewy = sy / float(shown) - 300;
  options.displayinitials = 1;
  TDrawOb::ClearAll();
  TPlayer::RenderReplayAll(1);
  size_t sprites = 0;
  for (const TDrawOb& e : drawqueue.list) sprites += e.img && e.level == 3;
  EXPECT_EQ(sprites, size_t(shown));
  EXPECT_EQ(drawqueue.list.size(), size_t(shown) * 3);
  SetClsColour(0, 0, 0);
  Cls();
  TPitch::Render(matchglobals.viewzoom, matchglobals.viewx, matchglobals.viewy);
  TDrawOb::RenderAll(matchglobals.viewzoom, matchglobals.viewx, matchglobals.viewy);
  PixelBuffer picture = GrabPixmap(0, 0, 800, 600);
  const fs::path dir = test::OutputDir() / "screenshots";
  fs::create_directories(dir);
  EXPECT_TRUE(SavePixmapPNG(picture, FromUtf8((dir / "ReplayFootballers.png").string())));
}

// Where one frame drew each footballer on the screen: his sprite and his shadow; and where it
// drew the balls and their shadows.
struct Figure {
  float x = 0, y = 0, shadowx = 0, shadowy = 0;
  int frame = 0, sprites = 0, shadows = 0;
};
struct Drawn {
  std::map<int, Figure> figures;
  std::vector<kvtest::DrawnImage> balls, ballshadows;
};

Drawn WhatWasDrawn(const kvtest::RecordingTarget& rec) {
  std::map<const TImage*, int> whose;
  for (const TPlayer::Ptr& p : *playerglobals.players)
    if (p->imgPlayer) whose[p->imgPlayer.get()] = p->id;
  Drawn out;
  for (const kvtest::DrawnImage& d : rec.images) {
    if (d.img && d.img == ballmedia.imgBall) out.balls.push_back(d);
    if (d.img && d.img == ballmedia.imgBallShadow) out.ballshadows.push_back(d);
    auto it = whose.find(d.img.get());
    if (it == whose.end()) continue;
    Figure& f = out.figures[it->second];
    if (d.col == u"000000") {
      f.shadowx = d.x;
      f.shadowy = d.y;
      ++f.shadows;
    } else {
      f.x = d.x;
      f.y = d.y;
      f.frame = d.frame;
      ++f.sprites;
    }
  }
  return out;
}

// A stretch of a real match played and drawn, saved, read back from the file and played as the
// main menu plays a stored replay: at every step each footballer's sprite and shadow stand
// where the live frame of that step drew them, within a pixel, his initials sit just above the
// head drawn there, and the balls, high ones too, sit over their shadows as they did; at the
// match's camera and at a closer replay camera.
TEST_F(ReplayFile, AStoredReplayDrawsEveryFootballerWhereTheMatchDrewHim) {
  // Each footballer is told apart by the picture he is drawn with.
  struct Restore {
    ~Restore() { kitstate.sharepaintedplayers = true; }
  } restore;
  ASSERT_NO_FATAL_FAILURE(PlayStretch(false, 1, false));
  // The draw list goes to the recording target (quicker than the pixels), up to a stretch that
  // holds a high ball, recorded in a window of 320 steps.
  kvtest::RecordingTarget rec;
  TDrawOb::SetDrawTarget(&rec);
  enginetunables.replaylength = 8000;
  for (int i = 0; i < 2600; ++i) {
    rec.Clear();
    ASSERT_NO_FATAL_FAILURE(StepOnce());
  }
  struct Live {
    float zoom, x, y;
    Drawn drawn;
  };
  std::map<int, Live> live;  // by the step whose frame it is
  std::map<int, String> initials;
  for (const TPlayer::Ptr& p : *playerglobals.players) initials[p->id] = p->initials;
  float highest = 0;
  for (int i = 0; i < 320; ++i) {
    ASSERT_NO_FATAL_FAILURE(StepOnce());
    // The frame at the end of the step: everybody where the step left him (a frame between two
    // steps draws between these points in the match and in the replay alike).
    rec.Clear();
    TPlayer::RenderAll(1);
    TBall::RenderAll(1);
    TDrawOb::RenderAll(matchglobals.viewzoom, matchglobals.viewx, matchglobals.viewy);
    live[matchglobals.matchframe] = {matchglobals.viewzoom, matchglobals.viewx, matchglobals.viewy, WhatWasDrawn(rec)};
    for (const TBall& b : balllist.list) highest = std::max(highest, b.oldz);
  }
  ASSERT_EQ(matchglobals.enginemode, kModeMatch);
  // The stretch holds a high ball.
  EXPECT_GT(highest, 20);
  const String name = TReplay::CreateReplay(matchglobals.matchhometeam, matchglobals.matchawayteam, 1, 0, pitchglobals.pitchtype,
                                            pitchglobals.mowtype, 0, 0, 0);
  auto replay = TReplay::LoadReplayFile(name);
  ASSERT_TRUE(replay);
  TEngine::PrepareReplay(replay, nullptr);
  ASSERT_EQ(matchglobals.enginemode, kModeReplay);
  TDrawOb::SetDrawTarget(&rec);
  options.displayinitials = 1;
  const float texthalf = float(matchfonts.bmfntMatchM->GetFontHeight()) * 0.35f / 2;
  ASSERT_GT(texthalf, 2);
  int compared = 0, balls = 0;
  for (const float zoom : {0.0f, 1.75f}) {
    for (const auto& [step, l] : live) {
      if (step + 1 > matchglobals.replaylast) continue;
      // The replay at the end of that step: the frame recorded as the next one began, shown
      // coming from the step itself, as the replay plays.
      matchglobals.replaycursor = step;
      TEngine::UpdateReplay();
      TEngine::UpdateReplay();
      const float z = zoom == 0 ? l.zoom : zoom;
      matchglobals.viewzoom = matchglobals.oldviewzoom = z;
      matchglobals.viewx = matchglobals.oldviewx = (l.x + 400) / l.zoom * z - 400;
      matchglobals.viewy = matchglobals.oldviewy = (l.y + 300) / l.zoom * z - 300;
      rec.Clear();
      TEngine::RenderReplay(1);
      const Drawn drawn = WhatWasDrawn(rec);
      // The live frame's points through the replay's camera.
      auto seen = [&](float sx, float sy) {
        return std::pair<float, float>((sx + l.x) / l.zoom * z - matchglobals.viewx, (sy + l.y) / l.zoom * z - matchglobals.viewy);
      };
      for (const auto& [id, want] : l.drawn.figures) {
        SCOPED_TRACE(testing::Message() << "step " << step << " zoom " << z << " player " << id);
        ASSERT_EQ(want.sprites, 1);
        auto it = drawn.figures.find(id);
        ASSERT_NE(it, drawn.figures.end());
        const Figure& got = it->second;
        ASSERT_EQ(got.sprites, 1);
        ASSERT_EQ(got.shadows, 1);
        const auto [wx, wy] = seen(want.x, want.y);
        const auto [wsx, wsy] = seen(want.shadowx, want.shadowy);
        EXPECT_NEAR(got.x, wx, 1);
        EXPECT_NEAR(got.y, wy, 1);
        EXPECT_NEAR(got.shadowx, wsx, 1);
        EXPECT_NEAR(got.shadowy, wsy, 1);
        EXPECT_EQ(got.frame, want.frame);
        // His initials, centred on their point: their lower edge just above the head of the
        // figure the match drew (the top of its frame's solid pixels), in the air too.
        const TPlayer::Ptr me = TPlayer::GetPlayerById(id);
        ASSERT_TRUE(me && me->imgPlayer);
        const TImageFrame& pic = me->imgPlayer->frames.at(size_t(want.frame));
        const float top = wy - (me->imgPlayer->handley - float(pic.boxy0)) * playertunables.spritescale * z;
        int shown = 0;
        for (const kvtest::DrawnText& t : rec.texts)
          if (t.txt == initials[id] && std::abs(t.x - wx) <= 1 && t.y + texthalf <= top &&
              t.y + texthalf >= top - 4)
            ++shown;
        EXPECT_EQ(shown, 1);
        ++compared;
      }
      // Every ball the match showed, and its shadow, where the match drew them.
      auto near = [&](const std::vector<kvtest::DrawnImage>& in, const kvtest::DrawnImage& want) {
        const auto [wx, wy] = seen(want.x, want.y);
        for (const kvtest::DrawnImage& d : in)
          if (std::abs(d.x - wx) <= 1 && std::abs(d.y - wy) <= 1 && std::abs(d.alpha - want.alpha) < 0.01f)
            return true;
        return false;
      };
      for (const kvtest::DrawnImage& b : l.drawn.balls) {
        if (b.alpha <= 0) continue;
        EXPECT_TRUE(near(drawn.balls, b)) << "step " << step << " zoom " << z;
        ++balls;
      }
      for (const kvtest::DrawnImage& b : l.drawn.ballshadows)
        if (b.alpha > 0) {
          EXPECT_TRUE(near(drawn.ballshadows, b)) << "step " << step << " zoom " << z;
        }
    }
  }
  EXPECT_GT(compared, 2 * 300 * 20);
  EXPECT_GT(balls, 2 * 300);
  TDrawOb::SetDrawTarget(nullptr);
}

TEST_F(ReplayFile, NamesNumberUpToTenFillGapsAndKeepToSafeCharacters) {
  struct Case {
    const char16_t *home, *away;
    std::vector<std::string> present;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"RED", u"BLU", {}, u"REDvBLU_01.rep"},
      {u"RED", u"BLU",
       {"REDvBLU_01.rep", "REDvBLU_02.rep", "REDvBLU_03.rep", "REDvBLU_04.rep", "REDvBLU_05.rep",
        "REDvBLU_06.rep", "REDvBLU_07.rep", "REDvBLU_08.rep", "REDvBLU_09.rep"},
       u"REDvBLU_10.rep"},
      // A gap left by a deleted file is filled first; another pairing's files do not count.
      {u"RED", u"BLU", {"REDvBLU_01.rep", "REDvBLU_03.rep", "BLUvRED_02.rep"}, u"REDvBLU_02.rep"},
      {u"RED", u"BLU", {"REDvBLU_1.rep", "redvblu_01.rep"}, u"REDvBLU_01.rep"},
      // Team codes from an edited world are not trusted with the file system.
      {u"../", u"B/L\\U", {}, u"XvBLU_01.rep"},
      {u"..\\..\\x", u"A:B", {}, u"xvAB_01.rep"},
      {u"R\u00c9D", u"", {}, u"RDvX_01.rep"},
  };
  for (const Case& c : cases) {
    fs::remove_all(user + "/Replays");
    fs::create_directories(user + "/Replays");
    for (const std::string& f : c.present) test::WriteBytes(Path(f), "x");
    const String name = TReplay::NewReplayName(c.home, c.away);
    EXPECT_EQ(name, c.expected) << ToUtf8(c.home);
    EXPECT_TRUE(IsFitSaveName(name));
  }
}

// The whole road with hostile codes: the file lands in Replays/ and nowhere else.
TEST_F(ReplayFile, ATeamCodeHoldingAPathWritesInsideReplays) {
  StartEngine(false);
  auto home = Side(1, u"FF0000"), away = Side(2, u"0000FF");
  home->tla = u"../..";
  away->tla = u"../";
  const String name = TReplay::CreateReplay(home, away, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(name, u"XvX_01.rep");
  EXPECT_TRUE(fs::exists(Path("XvX_01.rep")));
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(user)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
  EXPECT_TRUE(TReplay::LoadReplayFile(name));
}

// A file that cannot be written is not reported as saved: the player is told, the name is
// empty and nothing is left behind.
TEST_F(ReplayFile, AReplayThatCannotBeWrittenIsReportedAsNotSaved) {
  StartEngine(false);
  UseScriptedDialogs(true);
  auto log = OpenMemoryLog();
  for (int way = 0; way < 2; ++way) {
    fs::remove_all(user + "/Replays");
    if (way == 0) {
      test::WriteBytes(user + "/Replays", "a file where the folder should be");
    } else {
      fs::create_directories(user + "/Replays");
      FailNextZipWrite(10);
    }
    EXPECT_EQ(TReplay::CreateReplay(Side(1, u"FF0000"), Side(2, u"0000FF"), 0, 0, 0, 0, 0, 0, 0),
              u"") << way;
    if (way == 1) {
      EXPECT_TRUE(fs::is_empty(user + "/Replays"));
    }
  }
  const std::string text(log->Data().begin(), log->Data().end());
  auto count = [&text](const char* what) {
    size_t n = 0;
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; ++at) ++n;
    return n;
  };
  EXPECT_EQ(count("CreateReplay: not saved"), 2u) << text;
  EXPECT_EQ(count("Dialog: "), 2u) << text;
  CloseLog();
}

TEST_F(ReplayFile, HostileFilesAreRefused) {
  const std::string good = EntryOf(SmallReplay());
  ASSERT_TRUE((WriteArchive("Good.rep", good), !HasFailure()));
  ASSERT_TRUE(TReplay::LoadReplayFile(u"Good.rep"));
  const std::string archive = test::ReadBytes(Path("Good.rep"));
  const size_t header = [&] {
    size_t at = 0;
    for (int i = 0; i < 32; ++i) at = good.find('\n', at) + 1;
    return at;
  }();
  // A frame of the small replay starts here; its numbers follow its text line.
  const size_t frame = header;
  auto patched = [&](size_t at, const std::string& bytes) {
    std::string e = good;
    e.replace(at, bytes.size(), bytes);
    return e;
  };
  auto le = [](int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[size_t(i)] = char((uint32_t(v) >> (8 * i)) & 0xFF);
    return s;
  };
  auto f32 = [&](float v) {
    int32_t i;
    std::memcpy(&i, &v, 4);
    return le(i);
  };
  // Offsets in the first frame (a match-state frame with an empty text line).
  const size_t ftext = frame + 4, fobtype = ftext + 2, fid = fobtype + 4, fclub = fobtype + 12,
               fx = fobtype + 32;
  auto manyplayers = [&] {
    TReplay r = SmallReplay();
    for (int id = 0; id <= kMaxReplayPlayers; ++id) r.playerframes.AddLast(Frame(2, 1, 100 + id));
    return EntryOf(r);
  };
  std::string damagedbody = archive;
  for (size_t i = 40; i < 60 && i < damagedbody.size(); ++i) damagedbody[i] = char(damagedbody[i] ^ 0x5A);
  enum Kind { kFile, kEntry };
  struct Case {
    const char* what;
    Kind kind;
    std::string bytes;  // the whole file, or the archive's entry
    const char16_t* entryname = kReplayEntryName;
  };
  const Case cases[] = {
      {"not an archive", kFile, "x"},
      {"empty file", kFile, ""},
      {"archive cut in half", kFile, archive.substr(0, archive.size() / 2)},
      {"archive without its directory's end", kFile, archive.substr(0, archive.size() - 30)},
      {"archive with a damaged body", kFile, damagedbody},
      {"another entry name", kEntry, good, u"somethingelse"},
      {"empty entry", kEntry, ""},
      {"cut inside the header", kEntry, good.substr(0, header / 2)},
      {"header without its last line end", kEntry, good.substr(0, header - 1)},
      {"cut inside a frame", kEntry, good.substr(0, good.size() - 3)},
      {"cut inside a frame's text", kEntry, good.substr(0, ftext + 1)},
      {"a step before the first", kEntry, patched(frame, le(-1))},
      {"a match state out of range", kEntry, patched(fid, le(99))},
      {"a scoring side out of range", kEntry, patched(fclub, le(7))},
      {"a position that is not a number", kEntry, patched(fx, f32(std::numeric_limits<float>::quiet_NaN()))},
      {"a position out of reach", kEntry, patched(fx, f32(3.0e7f))},
      {"an endless text line", kEntry, good.substr(0, header) + le(1) + std::string(100000, 'A')},
      {"more footballers than two squads", kEntry, manyplayers()},
  };
  for (const Case& c : cases) {
    fs::remove(Path("Bad.rep"));
    if (c.kind == kFile)
      test::WriteBytes(Path("Bad.rep"), c.bytes);
    else
      WriteArchive("Bad.rep", c.bytes, c.entryname);
    EXPECT_FALSE(TReplay::LoadReplayFile(u"Bad.rep")) << c.what;
  }
  // Missing files and names that reach out of the folder are refused without being opened.
  test::WriteBytes(user + "/Outside.rep", archive);
  for (const char16_t* name : {u"Missing.rep", u"../Outside.rep", u"", u"sub/Good.rep"})
    EXPECT_FALSE(TReplay::LoadReplayFile(name)) << ToUtf8(name);
}

// An archive of a few kilobytes whose entry inflates past the replay's 64 MB (its CRC right)
// is refused before more than that is inflated, and a FIFO named like a replay without waiting.
TEST_F(ReplayFile, EntriesPastTheLimitAndSpecialFilesAreRefusedCheaply) {
  {
    std::string big((64u << 20) + 1, '\n');
    WriteArchive("Huge.rep", big);
  }
  KV_EXPECT_WITHIN_MEMORY(100, {
    if (TReplay::LoadReplayFile(u"Huge.rep")) std::_Exit(1);
  });
  if (test::kHasFifos) {
    ASSERT_TRUE(test::MakeFifo(Path("Pipe.rep")));
    EXPECT_FALSE(TReplay::LoadReplayFile(u"Pipe.rep"));
  }
}

// What an older or hand-made file may hold and the game still plays: no stadium field, frames
// marked with negative kinds, kinds the game does not know, ids out of order and looks beyond
// their tables.
TEST_F(ReplayFile, LenientReadingOfWhatTheGameCanStillPlay) {
  TReplay r = SmallReplay();
  std::string e = EntryOf(r);
  // Line 32 without the stadium field.
  const std::string line32 = "1\t2\r\n";
  const size_t at = e.find(line32);
  ASSERT_NE(at, std::string::npos);
  e.replace(at, line32.size(), "1\r\n");
  // Negative kinds, an unknown kind, a later id before an earlier one, looks out of range.
  TReplay extra;
  auto b = Frame(-1, 3, 9);
  auto p2 = Frame(-2, 3, 7);
  p2->skincol = 99;
  p2->haircol = -5;
  p2->frame = 5000;
  p2->facing = 9;
  p2->alph = 4;
  auto p1 = Frame(2, 3, 0);
  auto s = Frame(-3, 3, 1);
  auto odd = Frame(4, 3, 1);
  TMemoryStream m;
  for (const auto& f : {b, p2, p1, s, odd}) f->SaveFrame(m);
  e += Bytes(m);
  ASSERT_TRUE((WriteArchive("Old.rep", e), !HasFailure()));

  auto read = TReplay::LoadReplayFile(u"Old.rep");
  ASSERT_TRUE(read);
  // A renamed file keeps the name it was saved under.
  EXPECT_EQ(read->name, u"REDvBLU_01.rep");
  EXPECT_EQ(read->fixlevel, 1);
  EXPECT_EQ(read->stadiumsize, 3);
  EXPECT_EQ(read->ballframes.Count(), 4u);
  EXPECT_EQ(read->matchstateframes.Count(), 4u);
  EXPECT_EQ(read->playerframes.Count(), 8u);
  // Each id's frames together, ids rising, the file's order kept within an id.
  std::vector<std::pair<int, int>> order;
  for (const auto& f : read->playerframes) order.push_back({f->id, f->frametime});
  EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{0, 7}, {0, 8}, {0, 9}, {0, 3}, {1, 7}, {1, 8}, {1, 9}, {7, 3}}));
  EXPECT_EQ(read->ballframes.First()->id, 5);
  EXPECT_EQ(read->ballframes.Last()->id, 9);
  const auto& q = *read->playerframes.Last();
  EXPECT_EQ(q.obtype, -2);
  EXPECT_EQ(q.skincol, 5);
  EXPECT_EQ(q.haircol, -1);
  EXPECT_EQ(q.frame, 1279);
  EXPECT_EQ(q.facing, 3);
  EXPECT_EQ(q.alph, 1.0f);
}

// The header's values that pick pictures, grounds and weather stay within the game's own.
TEST_F(ReplayFile, HeaderValuesAreKeptWithinTheirRanges) {
  TReplay r = SmallReplay();
  r.score1 = -4;
  r.score2 = 100000;
  r.pitchtype = 9;
  r.mowtype = -1;
  r.doingweather = 5;
  r.weathertype = -2;
  r.fixlevel = 3;
  r.stadiumsize = 40;
  ASSERT_TRUE((WriteArchive("Wild.rep", EntryOf(r)), !HasFailure()));
  auto read = TReplay::LoadReplayFile(u"Wild.rep");
  ASSERT_TRUE(read);
  EXPECT_EQ(std::vector<int>({read->score1, read->score2, read->pitchtype, read->mowtype,
                              read->doingweather, read->weathertype, read->fixlevel,
                              read->stadiumsize}),
            std::vector<int>({0, 999, 2, 0, 1, 0, 1, 3}));
}

class PlayerReplay : public kvtest::EngineTest {
 protected:
  void SetUp() override {
    kvtest::UseEngineIni();
    TPitch::SetUpGeometry();
    playerglobals.players = std::make_shared<ObjectList<TPlayer>>();
    me = TPlayer::New();
    me->replayframes = std::make_shared<ObjectList<TReplayFrame>>();
    me->initials = u"J.K";
    me->teamid = 3;
    me->selectionno = 9;
  }
  void TearDown() override {
    TDrawOb::ClearAll();
    EngineTest::TearDown();
  }
  TPlayer::Ptr me;
};

TEST_F(PlayerReplay, TheWindowKeepsTheStepsOfTheReplayLength) {
  struct Case {
    int length, steps, kept;
  };
  for (const Case c : {Case{10000, 600, 401}, Case{10000, 50, 50}, Case{24, 30, 1}, Case{0, 5, 1},
                       Case{25, 30, 2}, Case{99, 10, 4}}) {
    enginetunables.replaylength = c.length;
    me->replayframes->Clear();
    for (int t = 1; t <= c.steps; ++t) {
      me->x = float(t);
      TPlayer::RecordReplayFramesAll(t);
    }
    ASSERT_EQ(int(me->replayframes->Count()), c.kept) << c.length;
    int t = c.steps - c.kept + 1;
    for (const auto& f : *me->replayframes) {
      EXPECT_EQ(f->frametime, t) << c.length;
      EXPECT_EQ(f->x, float(t));
      ++t;
    }
  }
}

// A full window hands its oldest frame on to the new step, so a match records without
// allocating; a frame still held elsewhere (a replay being written) is left as it is.
TEST_F(PlayerReplay, AFullWindowRecordsIntoTheFramesItDrops) {
  enginetunables.replaylength = 100;  // 5 steps
  auto frames = [this] {
    std::set<const TReplayFrame*> s;
    for (const auto& f : *me->replayframes) s.insert(f.get());
    return s;
  };
  int t = 1;
  for (; t <= 5; ++t) me->RecordReplayFrame(t);
  const auto first = frames();
  for (; t <= 40; ++t) me->RecordReplayFrame(t);
  EXPECT_EQ(frames(), first);
  const TReplayFrame::Ptr held = me->replayframes->First();
  const int heldtime = held->frametime;
  me->RecordReplayFrame(t);
  EXPECT_EQ(held->frametime, heldtime);
  EXPECT_EQ(me->replayframes->Count(), 5u);
  EXPECT_EQ(me->replayframes->Last()->frametime, t);
}

TEST_F(PlayerReplay, AFrameHoldsThePlayerAndMarksTheScorerInAGoal) {
  enginetunables.replaylength = 1000;
  me->x = 10;
  me->y = -20;
  me->z = 3;
  me->xvel = 1.5f;
  me->imageframenumber = 42;
  me->facing = 2;
  me->spriterotation = 90;
  me->skincol = 4;
  me->bootcolint = 7;
  for (int state : {kStateInPlay, kStateGoal}) {
    matchglobals.matchstate = TMatchStateKind(state);
    matchglobals.goalscorer = me;
    me->RecordReplayFrame(state);
  }
  matchglobals.goalscorer.reset();
  me->RecordReplayFrame(20);
  const auto f = me->replayframes->First();
  EXPECT_EQ(f->obtype, 2);
  EXPECT_EQ(f->obtext, u"J.K");
  EXPECT_EQ(f->selno, 9);
  EXPECT_EQ(f->clubid, 3);
  EXPECT_EQ(f->skincol, 4);
  EXPECT_EQ(f->bootcol, 7);
  EXPECT_EQ(f->x, 10);
  EXPECT_EQ(f->z, 3);
  EXPECT_EQ(f->xvel, 1.5f);
  EXPECT_EQ(f->frame, 42);
  EXPECT_EQ(f->facing, 2);
  EXPECT_EQ(f->rotation, 90);
  EXPECT_EQ(f->alph, 1.0f);
  std::vector<int> active;
  for (const auto& g : *me->replayframes) active.push_back(g->active);
  EXPECT_EQ(active, (std::vector<int>{0, 1, 0}));
}

TEST_F(PlayerReplay, TheCursorRestoresParksOrLeavesThePlayer) {
  for (int t = 10; t <= 12; ++t) {
    auto f = Frame(2, t, me->id, u"J.K");
    f->x = float(t * 10);
    f->y = 5;
    f->facing = 0;
    f->frame = t;
    f->rotation = 30;
    me->replayframes->AddLast(f);
  }
  me->x = 1;
  me->y = 2;
  // What the live match drew him with last: his pose's caption.
  me->obtext = u"F:3 Im:7";
  // Before his first frame: beside the pitch, out of sight, until the cursor reaches him, and
  // under his initials should the camera look there.
  TPlayer::UpdateReplayAll(5);
  EXPECT_EQ(me->x, float(-20 - pitchglobals.sideline));
  EXPECT_EQ(me->oldx, me->x);
  EXPECT_EQ(me->y, 0);
  EXPECT_EQ(me->facing, 1);
  EXPECT_EQ(me->imageframenumber, 0);
  EXPECT_EQ(me->obtext, u"J.K");
  TPlayer::UpdateReplayAll(11);
  EXPECT_EQ(me->oldx, float(-20 - pitchglobals.sideline));
  EXPECT_EQ(me->x, 110);
  EXPECT_EQ(me->y, 5);
  EXPECT_EQ(me->facing, 0);
  EXPECT_EQ(me->imageframenumber, 11);
  EXPECT_EQ(me->spriterotation, 30);
  EXPECT_EQ(me->obtext, u"J.K");
  // Past his last frame nothing changes but the old position.
  TPlayer::UpdateReplayAll(40);
  EXPECT_EQ(me->x, 110);
  EXPECT_EQ(me->oldx, 110);
}

TEST_F(PlayerReplay, DrawingQueuesTheSpriteTheInitialsAndTheShadowBetweenTwoSteps) {
  playertunables.spritescale = 0.5f;
  playertunables.handley_player = 60;
  matchglobals.viewzoom = matchglobals.oldviewzoom = 2;
  me->oldx = 0;
  me->oldy = 0;
  me->x = 100;
  me->y = 40;
  me->facing = 0;
  me->imageframenumber = 12;
  me->obtext = u"J.K";
  struct Case {
    int initials;
    size_t entries;
  };
  for (const Case c : {Case{1, 3}, Case{0, 2}}) {
    options.displayinitials = c.initials;
    TDrawOb::ClearAll();
    TPlayer::RenderReplayAll(0.25f);
    ASSERT_EQ(drawqueue.list.size(), c.entries);
    const TDrawOb& sprite = drawqueue.list[0];
    EXPECT_EQ(sprite.x, 25);
    EXPECT_EQ(sprite.y, 10);
    EXPECT_EQ(sprite.level, 3);
    EXPECT_EQ(sprite.frame, 12);
    EXPECT_EQ(sprite.sclx, -0.5f);  // facing left: mirrored
    EXPECT_EQ(sprite.scly, 0.5f);
    const TDrawOb& shadow = drawqueue.list.back();
    EXPECT_EQ(shadow.level, 2);
    EXPECT_EQ(shadow.x, 26);
    EXPECT_EQ(shadow.col, u"000000");
    EXPECT_FLOAT_EQ(shadow.scly, 0.4f);
    if (c.initials) {
      // Over the top of the sprite (60 above his feet at half size), 2 screen pixels higher at
      // the zoom of 2 (no text height without a renderer).
      EXPECT_EQ(drawqueue.list[1].txt, u"J.K");
      EXPECT_EQ(drawqueue.list[1].x, 25);
      EXPECT_EQ(drawqueue.list[1].y, 10 - 30 - 1);
    }
  }
  // In the air the initials go up with him.
  options.displayinitials = 1;
  me->z = me->oldz = 8;
  TDrawOb::ClearAll();
  TPlayer::RenderReplayAll(0.25f);
  ASSERT_EQ(drawqueue.list.size(), 3u);
  EXPECT_EQ(drawqueue.list[1].y, 10 - 8 - 30 - 1);
  me->z = me->oldz = 0;
  // Parked beside the pitch: nothing at all.
  TDrawOb::ClearAll();
  me->x = me->oldx = float(-pitchglobals.sideline) - TPitch::YardsToPixels(34);
  TPlayer::RenderReplayAll(0.5f);
  EXPECT_TRUE(drawqueue.list.empty());
}

}  // namespace

// Painted kits outlive their match: the same match played again in the program paints no
// footballer and no crowd, and draws the same pixels as the first time.
TEST_F(ReplayFile, TheSameMatchPlayedAgainPaintsNothingAndLooksTheSame) {
  TKit::ForgetPaintings();
  ASSERT_NO_FATAL_FAILURE(PlayStretch(false, 150));
  const PixelBuffer first = GrabPixmap(0, 0, 800, 600);
  const TPaintedKitStats once = TKit::GetPaintedKitStats();
  ASSERT_TRUE(first);
  ASSERT_GT(once.frames, 0);
  ASSERT_NO_FATAL_FAILURE(PlayStretch(false, 150));
  const TPaintedKitStats twice = TKit::GetPaintedKitStats();
  EXPECT_EQ(twice.paintings, once.paintings);
  EXPECT_EQ(twice.frames, once.frames);
  EXPECT_GT(twice.reuses, once.reuses);
  const PixelBuffer second = GrabPixmap(0, 0, 800, 600);
  ASSERT_TRUE(second);
  EXPECT_TRUE(first->pixels == second->pixels);
}
