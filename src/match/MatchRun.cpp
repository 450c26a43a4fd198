#include "match/MatchRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/Files.h"
#include "core/Geometry.h"
#include "core/Hash.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/Printf.h"
#include "core/Random.h"
#include "core/Stream.h"
#include "core/Text.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/Kit.h"
#include "match/MatchRunCheck.h"
#include "match/MatchSetup.h"
#include "match/MatchSoak.h"
#include "match/Pitch.h"
#include "match/Replay.h"
#include "match/Team.h"
#include "match/Weather.h"
#include "match/player/Player.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/Media.h"
#include "ui/Options.h"
#include "ui/Screen.h"
#include "world/Competition.h"
#include "world/Team.h"
#include "world/WorldSim.h"

namespace kv {

TMatchRunState matchrunglobals;

void ResetMatchRun() { matchrunglobals = TMatchRunState(); }

namespace {

struct TScriptEvent {
  int step = 0;
  TInputEvent::Kind kind = TInputEvent::KeyPress;
  int code = 0;
};

// "<step> press|down|up <key code>" per line; "#" starts a comment. False on a bad line.
bool ReadScript(const String& path, std::vector<TScriptEvent>& events, std::string& error) {
  StreamPtr in = OpenFile(path, FileMode::Read);
  if (!in) {
    error = "cannot read " + ToUtf8(path);
    return false;
  }
  int number = 0;
  while (!in->Eof()) {
    const std::string text = ToUtf8(Trim(in->ReadLine()));
    ++number;
    if (text.empty() || text[0] == '#') continue;
    char verb[16] = {};
    TScriptEvent e;
    if (std::sscanf(text.c_str(), "%d %15s %d", &e.step, verb, &e.code) != 3 || e.step < 1) {
      error = "script line " + std::to_string(number) + ": " + text;
      return false;
    }
    const std::string v = verb;
    if (v == "press")
      e.kind = TInputEvent::KeyPress;
    else if (v == "down")
      e.kind = TInputEvent::KeyDown;
    else if (v == "up")
      e.kind = TInputEvent::KeyUp;
    else {
      error = "script line " + std::to_string(number) + ": " + text;
      return false;
    }
    events.push_back(e);
  }
  return true;
}

// The team statistics while the match still holds them (its end clears them).
struct TStatsCopy {
  std::array<float, 2> possession{};
  std::array<std::array<int, 2>, 9> counts{};
  void Take() {
    possession = matchglobals.statpossession;
    counts = {matchglobals.statshots, matchglobals.statontarget, matchglobals.statfreekicks, matchglobals.statcorners, matchglobals.statthrowins, matchglobals.statpenalties,
              matchglobals.statoffsides, matchglobals.statyellows, matchglobals.statreds};
  }
};

// Completed passes and tackles won by each side, from the footballers' match events, while the
// match still holds them.
// Events are only ever added in a match (its end clears them), so the counts are made again only
// when the number of events or of men with a record changed since the last step.
struct TPlayCounts {
  std::array<int, 2> passes{}, tackles{};
  size_t seen = size_t(-1);
  void Take() {
    if (!playerglobals.players) {
      passes = tackles = {};
      seen = size_t(-1);
      return;
    }
    size_t events = 0;
    playerglobals.players->ForEach([&events](const TPlayer& p) {
      if (p.matchstats) events += p.matchstats->list.size() + 1;
    });
    if (events == seen) return;
    seen = events;
    passes = tackles = {};
    playerglobals.players->ForEach([this](const TPlayer& p) {
      if (!p.matchstats) return;
      const size_t side = matchglobals.matchhometeam && p.teamid == matchglobals.matchhometeam->id ? 0 : 1;
      for (const TStat& e : p.matchstats->list) {
        if (e.stype == kStatPass) ++passes[side];
        else if (e.stype == kStatSlide || e.stype == kStatBlock) ++tackles[side];
      }
    });
  }
};

// What the scripted user does with the ball, step by step: when he takes it and each kick he
// makes, by the kick button's road (a tap or the power bar) and where the ball goes.
struct TUserWatch {
  bool had = false;
  float bar = 0;  // his power bar before the step
  float fromx = 0, fromy = 0;  // where he took the ball
  void Before() {
    const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
    bar = me ? me->kickpower : 0;
  }
  // How far he has carried the ball from where he took it, in whole yards.
  std::string Run(const TPlayer& me) const {
    return Printf("%d yards", int(TPitch::PixelsToYards(GetDistance(fromx, fromy, me.x, me.y))));
  }
  // After the last step: the run he is still making with the ball.
  void End(std::string& out) const {
    const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
    if (me && had) out += "the user is on the ball: " + Run(*me) + "\n";
  }
  void After(int step, std::string& out) {
    const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
    const TBall* b = balllist.active.get();
    if (!me || !b) return;
    const bool has = b->controlledby == me;
    if (has && !had) {
      out += Printf("step %d: the user takes the ball\n", step);
      fromx = me->x;
      fromy = me->y;
    }
    if (had && !has) out += Printf("step %d: the user's run with the ball: %s\n", step, Run(*me).c_str());
    had = has;
    if (b->lastkickedby == me && b->kicktime == frameclock.currenttime && !b->controlledby &&
        b->lastkicktype != 0) {
      const std::string to =
          b->passtoid > 0 ? "player " + std::to_string(b->passtoid) : std::string("nobody");
      // A bar below a tap's limit fires as a tap (a release adds nothing, and the bar fires by
      // itself only far above it); the kick spends the bar, so the step before tells.
      out += Printf("step %d: the user's %s: %s to %s\n", step,
                  bar >= 15 ? "power-bar kick" : "tap",
                  ToUtf8(TBall::GetStringKickType(b->lastkicktype)).c_str(), to.c_str());
    }
  }
};

// A trace of the play, one line per event, for reading where possessions end: each kick (its
// kind, the kicker's side and shirt, the spot, its pace and lift, whom it was meant for), each
// new man on the ball, each touch that is neither, and each change of the match's state with the
// spot of the ball and the side that touched it last. Sides are H and A, shirts the formation's
// slot (0 the keeper); spots in yards from the centre spot.
struct TTrace {
  int state = -1;
  int kicktime = -1;
  const TPlayer* owner = nullptr;
  const TPlayer* toucher = nullptr;
  float bx = 0, by = 0, bz = 0;
  static std::string Who(const TPlayer* p) {
    if (!p) return "-";
    const bool home = matchglobals.matchhometeam && p->teamid == matchglobals.matchhometeam->id;
    return Printf("%c%d", home ? 'H' : 'A', p->selectionno);
  }
  static std::string Spot(float x, float y) {
    return Printf("(%.0f,%.0f)", TPitch::PixelsToYards(x), TPitch::PixelsToYards(y));
  }
  void After(int step, std::string& out) {
    const TBall* b = balllist.active.get();
    const std::string head = Printf("t %d m%d ", step, matchglobals.matchminute);
    if (int(matchglobals.matchstate) != state) {
      // The ball of the step before: a restart puts a new ball on its spot.
      out += head + Printf("state %s ball was at %s z%.0f last %s\n",
                           ToUtf8(TEngine::GetStringMatchState()).c_str(), Spot(bx, by).c_str(),
                           bz, Who(toucher).c_str());
      state = int(matchglobals.matchstate);
    }
    if (!b) return;
    bx = b->x;
    by = b->y;
    bz = b->z;
    if (b->kicktime == frameclock.currenttime && b->lastkickedby && b->kicktime != kicktime &&
        !b->controlledby && b->lastkicktype != 0) {
      const TPlayer& k = *b->lastkickedby;
      // A parry or a deflection stamps the time but leaves the kick's kind and kicker.
      const bool own = b->lasttouchedby == b->lastkickedby;
      out += head + Printf("%s %s %s at %s goal %.0fy v%.2f z%.2f dir%.0f to %d\n",
                           own ? "kick" : "knock",
                           own ? Who(&k).c_str() : Who(b->lasttouchedby.get()).c_str(),
                           ToUtf8(TBall::GetStringKickType(b->lastkicktype)).c_str(),
                           Spot(b->x, b->y).c_str(),
                           TPitch::PixelsToYards(float(k.distancetogoal_opp)), b->velocity,
                           b->zvelocity, b->direction, b->passtoid);
      kicktime = b->kicktime;
    }
    const TPlayer* c = b->controlledby.get();
    if (c && c != owner)
      out += head + Printf("ctrl %s at %s prev %s\n", Who(c).c_str(), Spot(b->x, b->y).c_str(),
                           Who(toucher).c_str());
    else if (!c && b->lasttouchedby.get() != toucher && b->kicktime != frameclock.currenttime)
      out += head + Printf("touch %s at %s z%.0f v%.2f\n", Who(b->lasttouchedby.get()).c_str(),
                           Spot(b->x, b->y).c_str(), b->z, b->velocity);
    owner = c;
    toucher = b->lasttouchedby.get();
  }
};

// Pictures of the restarts that stop play for a moment, taken in a whole match: each throw-in,
// corner and penalty as the ball is struck and again a few steps on.
struct TRestartShots {
  int lastkick = -1;
  int later = 0;  // the step of the picture a few steps on; 0 none
  std::string name;
  static constexpr int kOn = 8;
  // The file name of the picture to take after this step, or empty.
  std::string Due(int step) {
    const TBall* b = balllist.active.get();
    if (later == step) {
      later = 0;
      return name + "_b";
    }
    // A kick stamps the time with its kicker as the last man to touch it; a save or a
    // deflection after the restart stamps it too, with somebody else.
    if (!b || b->kicktime != frameclock.currenttime || b->kicktime == lastkick ||
        b->lasttouchedby != b->lastkickedby)
      return "";
    const int st = b->lastkickmatchstate;
    if (st != kStateThrowIn && st != kStateCorner && st != kStatePenalty) return "";
    lastkick = b->kicktime;
    name = Printf("%s_%d", st == kStateThrowIn ? "throwin" : st == kStateCorner ? "corner" : "penalty",
                  step);
    later = step + kOn;
    return name + "_a";
  }
};

void OnMatchEnd() { ++matchrunglobals.endcalls; }

// How the match was decided: the result type, the shoot-out and the periods played.
std::string DecidedBy(const TFixture& fixture, int lastperiod) {
  return Printf("decided: result type %d, periods %d, shoot-out %d - %d in %d kicks\n",
              fixture.resulttype, lastperiod, fixture.penscore1, fixture.penscore2,
              std::max(0, matchglobals.shootoutkicks - 1));
}

// The whole match timed on the real clock: its logic steps per second and its length.
std::string BenchFigures(int frames, int steps, double ms) {
  const double seconds = ms / 1000.0;
  return Printf("bench: %d frames, %.4f ms per frame (one step and one drawing each); %d steps, "
              "%.0f steps per second; the whole match %.3f s on one core\n",
              frames, ms / frames, steps, seconds > 0 ? steps / seconds : 0.0, seconds);
}

// The user folder of the run: where a replay saved from the match goes.
void UseRunUserFolder(const TMatchRunArgs& args) {
  if (args.userfolder.empty()) return;
  saveloc = args.userfolder;
  if (saveloc.back() != u'/') saveloc += u'/';
  CreateDir(saveloc + u"Replays/", true);
}

// The record of the match's last stretch written as a replay file, as the replay's save key
// does; its name is printed.
std::string SaveRunReplay(const TMatchRunArgs& args, const std::shared_ptr<TFixture>& fixture) {
  if (!args.savereplay) return "";
  if (matchglobals.enginemode == kModeStopped) return "replay: none (the match has ended)\n";
  const String name = TReplay::CreateReplay(matchglobals.matchhometeam, matchglobals.matchawayteam, fixture->score1,
                                            fixture->score2, pitchglobals.pitchtype, pitchglobals.mowtype, weatherglobals.doingweather,
                                            weatherglobals.weathertype, fixture->level);
  return Printf("replay: %s\n", name.empty() ? "not saved" : ToUtf8(name).c_str());
}

// The script's input events due by this step, from the one at `next` on.
void ApplyScriptUpTo(const std::vector<TScriptEvent>& script, int step, size_t& next) {
  while (next < script.size() && script[next].step <= step) {
    TInputEvent e;
    e.kind = script[next].kind;
    e.code = script[next].code;
    ApplyInputEvent(e);
    ++next;
  }
}

// The frame on screen written as DIR/NAME.png; false (with the error) when it cannot be.
bool SaveShot(const String& dir, const String& name, std::string& error) {
  std::filesystem::create_directories(ToUtf8(dir));
  PixelBuffer shot = GrabPixmap(0, 0, session.screenwidth, session.screenheight);
  const String file = dir + u"/" + name + u".png";
  if (!shot || !SavePixmapPNG(shot, file)) {
    error = "cannot write " + ToUtf8(file);
    return false;
  }
  return true;
}

}  // namespace

void TPlayOn::Press() {
  if (kick_) {
    TInputEvent e;
    e.kind = TInputEvent::KeyPress;
    e.code = options.controlKick[0];
    ApplyInputEvent(e);
    kick_ = false;
  }
  if (matchglobals.enginemode == kModePaused && frameclock.currenttime >= matchglobals.pausetime + 100) TEngine::PauseEngine();
  AdvanceClock(options.matchspeed);
}

void TPlayOn::Step() {
  TEngine::StepFrame();
  kick_ = matchglobals.kicktocontinue == 1;
}

bool TPlayOn::Going() { return matchglobals.enginemode != kModeStopped && !PeekCloseRequest(); }

int PlayMatchOn(int maxsteps) {
  TPlayOn on;
  int steps = 0;
  for (; steps < maxsteps && TPlayOn::Going(); ++steps) {
    on.Press();
    on.Step();
  }
  return steps;
}

void MatchStateValues(std::vector<float>& v) {
  // Taken every step: written in place into room for all of them, which the vector keeps from
  // step to step.
  const size_t players = playerglobals.players ? playerglobals.players->Count() : 0;
  v.resize(15 + 6 * (players + balllist.list.size()));
  float* out = v.data();
  auto put = [&out](float f) { *out++ = f; };
  for (int i : {int(matchglobals.matchstate), matchglobals.enginemode, matchglobals.matchperiod, matchglobals.matchminute, matchglobals.matchframe, matchglobals.kicktocontinue,
                matchglobals.setpieceready, RandomState()})
    put(float(i));
  for (float f : {matchglobals.viewx, matchglobals.viewy, matchglobals.viewzoom, matchglobals.statpossession[0], matchglobals.statpossession[1]}) put(f);
  if (matchglobals.matchfixture) {
    put(float(matchglobals.matchfixture->score1));
    put(float(matchglobals.matchfixture->score2));
  }
  if (playerglobals.players)
    playerglobals.players->ForEach([&put](const TPlayer& p) {
      for (float f : {float(p.id), float(p.selectionno), p.x, p.y, p.z, p.direction}) put(f);
    });
  for (const TBall& b : balllist.list)
    for (float f : {b.x, b.y, b.z, b.velocity, b.zvelocity, b.direction}) put(f);
  v.resize(size_t(out - v.data()));
}

std::string MatchStateDigest(const std::vector<float>& values) {
  return DigestHex(Sha256Buffer(values.data(), values.size() * sizeof(float)));
}

std::string MatchStateDigest() {
  std::vector<float> v;
  MatchStateValues(v);
  return MatchStateDigest(v);
}

std::shared_ptr<TTeam> BuildSide(const TBase_Team& team, int side, int user,
                                 const std::shared_ptr<TFixture>& fixture) {
  TKitStrings kit = side == 1 || !team.kitcolsAway ? *team.kitcolsHome : *team.kitcolsAway;
  TKitStrings keeper = *team.kitcolsKeeper;
  Kit playerkit = TKit::CreateKit(kit, u"EngineMedia/Match/Player/Player.png");
  Kit keeperkit = TKit::CreateKit(keeper, u"EngineMedia/Match/Player/Keeper.png");
  const bool mine = user == side;
  return TTeam::CreateTeamSimple({.id = team.id,
                                  .name = team.name,
                                  .tla = team.tla,
                                  .rating = team.strength,
                                  .controller = mine ? 1 : 0,
                                  .kit = playerkit,
                                  .keeperkit = keeperkit,
                                  .tacticid = team.formation,
                                  .tamsenslot = mine ? MatchUser().slot : -1,
                                  .paintpart = side,
                                  .fixture = fixture});
}

int OpenHeadlessMatch(bool nullrender, std::string& error) {
  // The window the match draws on: the software renderer on SDL's offscreen video, or none.
  if (nullrender) {
    OpenNullRenderer(virtualwidth, virtualheight);
  } else if (!OpenWindow(u"Kickvale 5", virtualwidth, virtualheight, false) ||
             !OpenRenderer(GetSDLWindow(), false)) {
    error = "cannot open the offscreen window";
    return 1;
  }
  session.screenwidth = virtualwidth;
  session.screenheight = virtualheight;
  SetVirtualResolution(float(session.screenwidth), float(session.screenheight));
  ResetDrawState();
  SetAudioDriver(kAudioSilent);
  TLocale::SetUp();
  TLocale::SetCurrentLanguage(u"en");
  sharedmedia.imgMessageBg = LoadMyImage(u"GameMedia/Images/Interface/MessageBg.png", -1);
  sharedmedia.imgMessageLine = LoadMyImage(u"GameMedia/Images/Interface/MessageLine.png", 1);
  TScreen::SetUp();
  TEngine::SetUp();
  return 0;
}

int StartMatchRun(const TMatchRunArgs& args, TMatchRunStart& start, std::string& error) {
  UseVirtualClock(0);
  frameclock.starttime = frameclock.currenttime = frameclock.lasttime = frameclock.accumulator = 0;
  if (!args.game.empty()) datapath = args.game;
  sharedmedia.iconpath = datapath + u"GameMedia/Images/Icons/";
  if (LoadWorldFolder(args.data, error) != 0) return 1;
  SeedRandom(args.seed);

  std::shared_ptr<TClub> home, away;
  if (args.home) home = TClub::SelectById(args.home);
  if (args.away) away = TClub::SelectById(args.away);
  if (clublist)
    for (const auto& c : *clublist) {
      if (!args.home && !home && c != away) home = c;
      else if (!args.away && !away && c != home) away = c;
    }
  if (!home || !away || home == away) {
    error = "the two sides are not two clubs of the world";
    return 1;
  }

  if (OpenHeadlessMatch(args.nullrender, error) != 0) return 1;

  options.j_Scheme = args.scheme;
  if (args.user != 0) {
    const int clubid = args.user == 1 ? home->id : away->id;
    // He comes to the match rested, as a career's match day finds him: a blank profile's empty
    // legs would slow every man on the pitch and sap his kicks.
    if (matchcareer) matchcareer->PutInSide(clubid, 9, 100);
  }
  auto fixture = TFixture::CreateFixture(MatchUser().day, args.matchtype, 1, 1, 0, home->id,
                                         away->id, 0, 0);
  auto hometeam = BuildSide(*home, 1, args.user, fixture);
  auto awayteam = BuildSide(*away, 2, args.user, fixture);
  // Building a side reseeds the generator with its id and then from the clock; the run's seed
  // stands for that clock, so it decides the match's own draws.
  SeedRandom(args.seed);
  ResetMatchRun();
  TEngine::PrepareMatch(KickOffSetup(fixture, hometeam, awayteam, OnMatchEnd));
  TEngine::BeginLoop();
  start.home = home;
  start.away = away;
  start.fixture = fixture;
  return 0;
}

int RunMatch(const TMatchRunArgs& args, std::string& out, std::string& error) {
  std::vector<TScriptEvent> script;
  if (!args.script.empty() && !ReadScript(args.script, script, error)) return 1;
  if (args.user != 0 && args.script.empty()) {
    error = "--user needs --script";
    return 1;
  }
  UseRunUserFolder(args);
  TMatchRunStart start;
  if (StartMatchRun(args, start, error) != 0) return 1;
  const auto& home = start.home;
  const auto& away = start.away;
  const auto& fixture = start.fixture;

  out += Printf("matchrun: %s (%d) v %s (%d), seed %d\n", ToUtf8(home->name).c_str(), home->id,
              ToUtf8(away->name).c_str(), away->id, args.seed);
  TStatsCopy stats;
  TPlayCounts counts;
  TUserWatch user;
  TSoakWatch soak;
  TTrace trace;
  TRestartShots restarts;
  size_t next = 0;
  const int last = args.full ? 1000000 : args.steps;
  double frametime = 0;
  // The state of the last step that the match still held (its end clears it all), hashed once
  // at the end.
  std::vector<float> laststate;
  MatchStateValues(laststate);
  int step = 0, steps = 0, lastperiod = 0;
  TPlayOn playon;
  const auto clock = [] { return std::chrono::steady_clock::now(); };
  for (step = 1; step <= last && TPlayOn::Going(); ++step) {
    // This frame's input: the script's, then the driver's own kick to carry on.
    ApplyScriptUpTo(script, step, next);
    playon.Press();
    if (args.user != 0) user.Before();
    const auto t0 = clock();
    playon.Step();
    const auto t1 = clock();
    if (args.user != 0) user.After(step, out);
    frametime += std::chrono::duration<double, std::milli>(t1 - t0).count();
    if (args.soak) soak.Observe();
    if (args.trace) trace.After(step, out);
    if (matchglobals.enginemode != kModeStopped) {
      stats.Take();
      counts.Take();
      MatchStateValues(laststate);
      lastperiod = matchglobals.matchperiod;
      steps = matchglobals.matchframe;
    }
    if (args.check && matchglobals.enginemode != kModeStopped && !CheckMatchSane(step, error)) return 1;
    if (!args.restartshots.empty() && !args.nullrender && matchglobals.enginemode != kModeStopped) {
      if (const std::string name = restarts.Due(step); !name.empty())
        if (!SaveShot(args.restartshots, FromUtf8(name), error)) return 1;
    }
    if (args.every > 0 && step % args.every == 0) {
      out += Printf("step %d: %s minute %d period %d digest %s\n", step,
                  ToUtf8(TEngine::GetStringMatchState()).c_str(), matchglobals.matchminute, matchglobals.matchperiod,
                  MatchStateDigest().substr(0, 16).c_str());
      if (!args.shots.empty() && !args.nullrender)
        if (!SaveShot(args.shots, u"matchrun_" + IntToString(step), error)) return 1;
    }
  }
  const int ran = step - 1;
  if (args.user != 0) user.End(out);
  if (matchglobals.enginemode != kModeStopped && PeekCloseRequest()) {
    error = "the window was closed after step " + std::to_string(ran);
    return 1;
  }
  out += SaveRunReplay(args, fixture);
  out += Printf("steps: %d, ended: %s\n", ran, matchrunglobals.endcalls > 0 ? "yes" : "no");
  out += Printf("result: %s %d - %d %s\n", ToUtf8(home->tla).c_str(), fixture->score1,
              fixture->score2, ToUtf8(away->tla).c_str());
  const char* names[] = {"shots", "on target", "free kicks", "corners", "throw-ins",
                         "penalties", "offsides", "yellow cards", "red cards"};
  const float total = stats.possession[0] + stats.possession[1];
  const int ph = total > 0 ? int(100.0f / total * stats.possession[0]) : 0;
  out += Printf("possession: %d - %d\n", ph, total > 0 ? 100 - ph : 0);
  for (size_t i = 0; i < stats.counts.size(); ++i)
    out += Printf("%s: %d - %d\n", names[i], stats.counts[i][0], stats.counts[i][1]);
  out += Printf("passes: %d - %d\n", counts.passes[0], counts.passes[1]);
  out += Printf("tackles: %d - %d\n", counts.tackles[0], counts.tackles[1]);
  out += Printf("digest: %s\n", MatchStateDigest(laststate).c_str());
  if (args.check) out += Printf("check: every footballer sane after each of %d steps\n", ran);
  const bool ended = matchrunglobals.endcalls > 0;
  if (ended) out += DecidedBy(*fixture, lastperiod);
  if (args.soak) out += soak.Row(args.seed, home->id, away->id, fixture->score1, fixture->score2, ended);
  if (args.bench && ran > 0) out += BenchFigures(ran, steps, frametime);
  return 0;
}

}  // namespace kv
