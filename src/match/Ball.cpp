// The ball's record, list and step: movement with its controller or freely, the landing
// prediction the players chase, the rolling animation, the kick and the after-touch that bends
// it, and the passing-lane test.
#include "match/Ball.h"

#include <cmath>
#include <cstring>
#include <span>

#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "core/Text.h"
#include "core/Trig.h"
#include "match/Engine.h"
#include "match/MatchMode.h"
#include "match/MatchSetup.h"
#include "match/MatchSounds.h"
#include "match/Pitch.h"
#include "match/Replay.h"
#include "match/Team.h"
#include "match/Tunables.h"
#include "match/Weather.h"
#include "match/player/Player.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/Media.h"
#include "ui/Music.h"
#include "ui/ScreenMessage.h"

namespace kv {

TBallTunables balltunables;
TBallState ballglobals;
TBallMedia ballmedia;

TBallList balllist;

namespace {

// Room for every ball of a long match with extra time and a shoot-out, so that a restart does
// not move the list in the middle of a match.
constexpr size_t kBallReserve = 256;

float Cos(float a) { return float(CosDeg(a)); }
float Sin(float a) { return float(SinDeg(a)); }

void PlayOn(const Sound& sound, const SoundChannel& channel) {
  if (sound) PlaySound(sound, channel);
}

using BT = TBallTunables;
// In the order the game reads them.
const TTunable<BT> kTunables[] = {
    Tunable(u"ballradius", &BT::ballradius, 0, 100),
    Tunable(u"fricGrass", &BT::fricGrass, 0, 100),
    Tunable(u"fricAir", &BT::fricAir, 0, 100),
    Tunable(u"gravity", &BT::gravity, 0, 100),
    Tunable(u"bounce", &BT::bounce, 0, 100),
    Tunable(u"passcheckradius", &BT::passcheckradius, 0, 10),
    Tunable(u"kickpow_pass", &BT::kickpow_pass, 0, 1000),
    Tunable(u"kickheight_pass", &BT::kickheight_pass, 0, 1000),
    Tunable(u"kickpow_shoot", &BT::kickpow_shoot, 0, 1000),
    Tunable(u"kickheight_shoot", &BT::kickheight_shoot, 0, 1000),
    Tunable(u"kickpow_lob", &BT::kickpow_lob, 0, 1000),
    Tunable(u"kickheight_lob", &BT::kickheight_lob, 0, 1000),
    Tunable(u"kickpow_head", &BT::kickpow_head, 0, 1000),
    Tunable(u"kickheight_head", &BT::kickheight_head, 0, 1000),
    Tunable(u"aftertouchtime", &BT::aftertouchtime, 0, 5000),
    Tunable(u"curlinc", &BT::curlinc, 0, 1000),
    Tunable(u"curlmax", &BT::curlmax, 0, 1000),
};

}  // namespace

TBallRef TBall::Ref() const {
  if (balllist.list.empty() || this < balllist.list.data() || this >= balllist.list.data() + balllist.list.size()) return TBallRef();
  return TBallRef(int(this - balllist.list.data()));
}

int TBall::Compare(const TBall& other) const {
  if (ballglobals.sortmode != 1) return 0;
  return id < other.id ? -1 : id > other.id ? 1 : 0;
}

void TBall::ClearAll() {
  balllist.active.reset();
  // Dropping the balls drops their player references with them.
  balllist.list.clear();
}

void TBall::SetUpTunables() {
  ReadTunables<TBallTunables>(balltunables, kTunables);
}

void TBall::SetUp() {
  SetUpTunables();
  if (!ballmedia.ballchannel) ballmedia.ballchannel = AllocChannel();
  if (balllist.list.capacity() < kBallReserve) balllist.list.reserve(kBallReserve);
}

void TBall::LoadMedia() {
  ballmedia.imgBall = LoadMyAnimImage(u"EngineMedia/Match/Ball/Ball.png", 20, 20, 0, 12, AUTOIMAGEFLAGS);
  if (ballmedia.imgBall) SetImageHandle(ballmedia.imgBall, 10, 17);
  ballmedia.imgBallShadow = LoadMyImage(u"EngineMedia/Match/Ball/Shadow.png", AUTOIMAGEFLAGS);
  if (ballmedia.imgBallShadow) SetImageHandle(ballmedia.imgBallShadow, 10, 5);
  ballmedia.imgBallMarker = LoadMyImage(u"EngineMedia/Match/Ball/Marker.png", AUTOIMAGEFLAGS);
  if (ballmedia.imgBallMarker) MidHandleImage(ballmedia.imgBallMarker);
  // The ten-yard ring only shows: a headless match never decodes it.
  ballmedia.imgTenYards = LoadMyImageWhenDrawn(u"EngineMedia/Match/Ball/TenYards.png", AUTOIMAGEFLAGS);
  if (ballmedia.imgTenYards) MidHandleImage(ballmedia.imgTenYards);
  if (!ballmedia.sndBounce) ballmedia.sndBounce = LoadMySound(u"EngineMedia/Match/Sounds/Bounce.ogg", 0);
  if (!ballmedia.sndKick) ballmedia.sndKick = LoadMySound(u"EngineMedia/Match/Sounds/Kick.ogg", 0);
  if (!ballmedia.sndPost) ballmedia.sndPost = LoadMySound(u"EngineMedia/Match/Sounds/Post.ogg", 0);
}

TBallRef TBall::CreateBall(int x, int y, int z) {
  ++ballglobals.ballcount;
  WriteLog(u"CreateBall:" + IntToString(ballglobals.ballcount));
  TBall b;
  b.id = ballglobals.ballcount;
  b.x = b.oldx = float(x);
  b.y = b.oldy = float(y);
  b.z = b.oldz = float(z);
  if (weatherglobals.weathertype == 1 && weatherglobals.snowcover > 0.5f) b.colour = u"FF9900";
  b.replayframes = std::make_shared<ObjectList<TReplayFrame>>();
  balllist.list.push_back(std::move(b));
  TBallRef ref(int(balllist.list.size()) - 1);
  SetActive(ref);
  return ref;
}

void TBall::SetActive(TBallRef ball) {
  TBall* chosen = ball.get();
  for (TBall& b : balllist.list) {
    if (&b == chosen) continue;
    b.ResetControllers();
    b.active = 0;
  }
  if (chosen) chosen->active = 1;
  balllist.active = chosen ? ball : TBallRef();
}

TBallRef TBall::GetActiveBall() {
  for (size_t i = 0; i < balllist.list.size(); ++i)
    if (balllist.list[i].active != 0) return TBallRef(int(i));
  return TBallRef();
}

void TBall::UpdateAll() {
  // By position, not by iterator: a restart started by a ball appends a new one.
  for (size_t i = 0; i < balllist.list.size(); ++i) balllist.list[i].Update();
}

void TBall::Update() {
  const size_t me = size_t(this - balllist.list.data());
  UpdateAlpha();
  CheckAfterTouch();
  UpdateMovement();
  UpdateMetaBall();
  UpdateAnimation();
  // A goal or a ball out of play hands over to the engine, which may make a new ball and move
  // the list: each check finds this ball again by its place.
  balllist.list[me].CheckGoals();
  balllist.list[me].CheckSideLines();
  balllist.list[me].CheckAdHoardings();
}

void TBall::UpdateAlpha() {
  if (active) {
    if (alph < 1) alph += 0.025f;
  } else {
    if (alph > 0) alph -= 0.015f;
    if (matchglobals.matchstate == kStateShootOutKick || matchglobals.matchstate == kStateCentre) alph = 0;
  }
}

void TBall::ResetPosition(int nx, int ny, int nz) {
  x = oldx = float(nx);
  y = oldy = float(ny);
  z = oldz = float(nz);
  metax = float(nx);
  metay = float(ny);
  velocity = 0;
  zvelocity = 0;
}

float TBall::GetHeightScale(int h) const { return 1.0f + float(h) * 0.01f; }

namespace {

// At a restart the ball waits on its spot, or over the thrower's head.
void HoldForRestart(TBall& ball) {
  const TPlayer* c = ball.controlledby.get();
  if (matchglobals.matchstate == kStateThrowIn && c && c->currentanim == &animThrowInHold) {
    const int hx = FloatToInt(c->x < 0 ? c->x - 2 : c->x + 2);
    ball.ResetPosition(hx, FloatToInt(c->y - 1), playertunables.playerheight - 5);
  } else {
    ball.ResetPosition(ball.setpiecex, ball.setpiecey, 0);
  }
}

// The ball at a man's feet (or in a keeper's or a celebrating scorer's hands) follows him, a
// little ahead of him.
void CarryBall(TBall& ball) {
  TPlayer& c = *ball.controlledby;
  ball.passtoid = 0;
  ball.teaminpossession = c.teamid;
  ball.lastkickedby = ball.controlledby;
  c.kickx = FloatToInt(ball.x);
  c.kicky = FloatToInt(ball.y);
  ball.lasttouchedby = ball.controlledby;
  ball.direction = c.direction;
  float reach = 6 + 3 * c.speed;
  if (c.KeeperHoldingBall()) {
    reach *= 1.5f;
    const float hands = c.GetKeeperHandHeight();
    if (ball.z > hands) {
      ball.z = hands;
      ball.oldx = ball.x;
      ball.oldy = ball.y;
      ball.oldz = ball.z;
    }
  }
  if (matchglobals.matchstate == kStateGoal) {
    // The scorer runs off with the ball circling in his hands.
    float hz = 0;
    c.GetPlayerRunningHandHeight(hz);
    ball.z = hz;
    reach *= 0.8f;
    if (c.speed < 1) reach *= 0.6f;
    ball.direction += 10;
  }
  // The ball sits further ahead across the pitch than along it.
  float cd, sd;
  ball.Trig(ball.direction, cd, sd);
  const float tx = c.x + cd * reach * 1.25f;
  const float ty = c.y + sd * reach;
  ball.x += (tx - ball.x) * 0.25f;
  ball.y += (ty - ball.y) * 0.25f;
  ball.velocity = c.speed;
  if (matchglobals.matchstate == kStateInPlay && ball.KeeperHolding()) {
    // A keeper cannot carry the ball over his own line.
    const float lim = float(pitchglobals.goalline - 5);
    if (ball.y < -lim) ball.y = -lim;
    if (ball.y > lim) ball.y = lim;
  }
}

// A free ball: the side that touched it last has it, and it curls and slows as it rolls or flies.
void RollFree(TBall& ball) {
  ball.teaminpossession = 0;
  if (ball.lastkickedby) ball.teaminpossession = ball.lastkickedby->teamid;
  if (ball.lasttouchedby) ball.teaminpossession = ball.lasttouchedby->teamid;
  ball.direction += ball.curlamount;
  if (ball.velocity != 0) ball.velocity *= ball.z <= 0 ? balltunables.fricGrass : balltunables.fricAir;
  float c, s;
  ball.Trig(ball.direction, c, s);
  ball.x += c * ball.velocity;
  ball.y += s * ball.velocity;
}

// Gravity, the height a carried ball may reach, and the bounce off the ground.
void FallAndBounce(TBall& ball) {
  ball.zvelocity -= balltunables.gravity;
  if (ball.controlledby && ball.z > 0) {
    if (ball.controlledby->KeeperHoldingBall()) {
      ball.zvelocity = 0;
    } else {
      ball.zvelocity -= balltunables.gravity;
      if (ball.z > float(playertunables.playerheight)) ball.z = float(playertunables.playerheight);
    }
  }
  ball.z += ball.zvelocity;
  if (ball.z <= 0) {
    ball.z = 0;
    ball.zvelocity = -ball.zvelocity * balltunables.bounce;
    if (ball.zvelocity > 1) PlayOn(ballmedia.sndBounce, ballmedia.ballchannel);
  }
}

// The pass is over once the ball moves away from its receiver.
void FollowPass(TBall& ball) {
  const TPlayer::Ptr to = TPlayer::GetPlayerById(ball.passtoid);
  if (!to) return;
  const float d = GetDistance(ball.x, ball.y, to->x, to->y);
  if (d <= ball.disttoreciever)
    ball.disttoreciever = d;
  else
    ball.passtoid = 0;
}

}  // namespace

void TBall::UpdateMovement() {
  oldx = x;
  oldy = y;
  oldz = z;
  if (active) {
    if (TEngine::SetPiece()) {
      HoldForRestart(*this);
      return;
    }
    if (controlledby) {
      const bool scorer = matchglobals.matchstate == kStateGoal && controlledby == matchglobals.goalscorer;
      if (!(matchglobals.matchstate == kStateInPlay || scorer)) controlledby.reset();
    }
    if (controlledby) {
      CarryBall(*this);
      if (matchglobals.matchstate == kStateGoal) return;
    }
  }
  if (!controlledby) RollFree(*this);
  FallAndBounce(*this);
  if (passtoid > 0) FollowPass(*this);
  if (active && matchglobals.matchstate == kStateShootOutKick && velocity > 0 && Sin(direction) > 0)
    ballglobals.shootoutkicktime = 0;
}

void TBall::UpdateMetaBall() {
  metax = x;
  metay = y;
  jumpx = jumpy = 0;
  if (controlledby) {
    metax = controlledby->metax;
    metay = controlledby->metay;
    return;
  }
  float pz = z, v = velocity, vz = zvelocity, d = direction;
  const float jumph = 1.1f * float(playertunables.playerheight), diveh = 0.6f * float(playertunables.playerheight);
  // Each loop ends by friction or gravity; the cap only stops tunables or a NaN speed that
  // would never let it end.
  int steps = 0;
  if (pz > 0) {
    while (steps++ < kMaxPredictionSteps) {
      v *= balltunables.fricAir;
      float c, s;
      Trig(d, c, s);
      metax += c * v;
      metay += s * v;
      vz -= balltunables.gravity;
      pz += vz;
      d += curlamount;
      if (vz < 0) {
        if (pz > jumph) {
          jumpx = metax;
          jumpy = metay;
        }
        if (pz > diveh) {
          divex = metax;
          divey = metay;
        }
      }
      if (pz <= 0 || v <= 0) break;
    }
  } else {
    while (steps++ < kMaxPredictionSteps) {
      v *= balltunables.fricGrass;
      float c, s;
      Trig(d, c, s);
      metax += c * v;
      metay += s * v;
      d += curlamount;
      if (v <= 3.0f) break;
    }
  }
}

void TBall::Trig(float a, float& c, float& s) {
  uint32_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  if (bits != trigangle) {
    trigangle = bits;
    trigcos = Cos(a);
    trigsin = Sin(a);
  }
  c = trigcos;
  s = trigsin;
}

void TBall::UpdateAnimation() {
  hideball = KeeperImageHolding();
  if (!(velocity > 0.1f && frameclock.currenttime > lastframetime + 50)) return;
  lastframetime = frameclock.currenttime;
  float c, s;
  Trig(direction, c, s);
  if (std::fabs(s) < std::fabs(c)) {
    frame += c > 0 ? 1 : -1;
    if (frame > 11) frame = 6;
    if (frame < 6) frame = 11;
  } else {
    frame += s > 0 ? 1 : -1;
    if (frame > 5) frame = 0;
    if (frame < 0) frame = 5;
  }
}

String TBall::GetStringKickType(int kicktype) {
  switch (kicktype) {
    case kKickPass: return u"PASS";
    case kKickShoot: return u"SHOOT";
    case kKickLob: return u"LOB";
    case kKickHeadPass: return u"HEAD PASS";
    case kKickHeadShoot: return u"HEAD SHOOT";
    case kKickHeadLob: return u"HEAD LOB";
    default: return u"NONE";
  }
}

namespace {

// The career player, tired or unhappy, may scuff a shot or a lob into a weak pass off line.
void MaybeScuffKick(TPlayer& p, float& dir, float& power, int& kicktype) {
  if (!(p.tamsen && matchglobals.matchstate == kStateInPlay && !InDrill() &&
        (kicktype == kKickShoot || kicktype == kKickLob) && RandomInt(1, 5) == 1))
    return;
  const float energy = MatchUserEnergy();
  if (energy < 30 && float(RandomInt(0, 40)) > energy) {
    power *= 0.5f;
    kicktype = kKickPass;
    const int turn = RandomInt(20, 40);
    dir += RandomInt(1, 2) == 1 ? float(turn) : -float(turn);
    p.DoAnimFall();
    p.tiredness = frameclock.currenttime;
    TScreenMessage::CreateAlert({.x = 10, .y = session.screenheight - 60,
        .text = GetLocalisedText("matchmsg_Tired"), .duration = 2500, .colour = u"666666",
        .txtcolour = u"FFFFFF", .icon = enginemedia.imgTiredFace, .fontsize = 3, .style = 1});
    PlayOn(playerglobals.sndTrainingError, gamechannels.fxchannel);
  } else if (float(p.happiness) < float(RandomInt(1, 70))) {
    power *= 0.75f;
    kicktype = kKickPass;
    const int turn = RandomInt(10, 30);
    dir += RandomInt(1, 2) == 1 ? float(turn) : -float(turn);
    p.unhappiness = frameclock.currenttime;
    TScreenMessage::CreateAlert({.x = 10, .y = session.screenheight - 60,
        .text = GetLocalisedText("matchmsg_Unhappy"), .duration = 2500, .colour = u"666666",
        .txtcolour = u"FFFFFF", .icon = enginemedia.imgSadFace, .fontsize = 3, .style = 1});
    PlayOn(playerglobals.sndTrainingError, gamechannels.fxchannel);
  }
}

// The ball leaves the kicker: who kicked it, to whom, which way, and whether a slide sent it.
void ReleaseToKick(TBall& ball, const TPlayer::Ptr& keep, float dir, int passto) {
  TPlayer& p = *keep;
  if (ball.controlledby) ball.controlledby->ResetKick();
  p.kickx = FloatToInt(p.x);
  p.kicky = FloatToInt(p.y);
  p.lastkickdirection = dir;
  ball.kicktime = frameclock.currenttime;
  ball.shotcounted = 0;
  ball.ontargetcounted = 0;
  ball.lastkickedby = keep;
  ball.lasttouchedby = keep;
  ball.teaminpossession = p.teamid;
  ball.controlledby.reset();
  ball.passtoid = passto;
  p.icalledforball = 0;
  if (passto > 0) {
    const TPlayer::Ptr to = TPlayer::GetPlayerById(passto);
    if (to) ball.disttoreciever = GetDistance(ball.x, ball.y, to->x, to->y);
  }

  ball.direction = dir;
  ball.curlamount = 0;
  if (p.PlayerSliding()) {
    ball.backpass = 0;
    ball.slidekick = 1;
  } else {
    ball.backpass = 1;
    ball.slidekick = 0;
  }
}

// Speed along the ground and upwards for the kind of kick and the restart it is taken from.
void LaunchBall(TBall& ball, const TPlayer& p, float power, int kicktype) {
  switch (kicktype) {
    case kKickPass:
      ball.velocity = power * balltunables.kickpow_pass;
      ball.zvelocity = balltunables.kickheight_pass;
      break;
    case kKickShoot:
      ball.velocity = power * balltunables.kickpow_shoot;
      ball.zvelocity = balltunables.kickheight_shoot;
      if (matchglobals.matchstate == kStatePenalty || matchglobals.matchstate == kStateShootOut) {
        ball.zvelocity = balltunables.kickheight_shoot * 1.4f / 50 * (power - 50);
      } else if (matchglobals.matchstate == kStateThrowIn) {
        ball.velocity *= 0.85f;
        ball.passtoid = -1;
      } else if (float(p.distancetogoal_opp) < TPitch::YardsToPixels(16)) {
        // Close in, a shot is kept low.
        const float cap = 0.3f * float(playertunables.playerheight);
        if (ball.z > cap) ball.z = cap;
        if (ball.z > 10)
          ball.zvelocity = balltunables.kickheight_pass;
        else
          ball.zvelocity *= 0.5f;
      }
      break;
    case kKickLob:
      ball.velocity = power * balltunables.kickpow_lob;
      ball.zvelocity = balltunables.kickheight_lob;
      if (matchglobals.matchstate == kStateThrowIn) {
        ball.velocity *= 0.85f;
        ball.passtoid = -1;
      }
      if (matchglobals.matchstate == kStateGoalKick) {
        ball.velocity *= 1.2f;
        ball.zvelocity *= 1.4f;
      }
      if (matchglobals.matchstate == kStateCorner ||
          (matchglobals.matchstate == kStateInPlay &&
           TPitch::InsideCrossZone(FloatToInt(ball.x), FloatToInt(ball.y), p.GetShootingDirection())))
        ball.velocity *= 1.1f;
      if (!InDrill() && float(p.distancetogoal_opp) < TPitch::YardsToPixels(12))
        ball.zvelocity *= 0.5f;
      break;
    case kKickHeadPass:
      ball.velocity = power * balltunables.kickpow_head;
      ball.zvelocity = balltunables.kickheight_head * 0.2f;
      ball.backpass = 0;
      break;
    case kKickHeadShoot:
      ball.velocity = power * balltunables.kickpow_head;
      ball.zvelocity = balltunables.kickheight_head * 0.75f;
      ball.backpass = 0;
      break;
    case kKickHeadLob:
      ball.velocity = power * balltunables.kickpow_head;
      ball.zvelocity = balltunables.kickheight_head * 1.0f;
      ball.backpass = 0;
      break;
    default: break;
  }
}

// A kick toward the goal from within fifty yards whose path would reach the goal line it
// attacks counts as a shot.
void CountShot(TBall& ball, TPlayer& p) {
  const float yards50 = TPitch::YardsToPixels(50);
  if (!(std::fabs(GetAngleDifference(ball.direction, float(p.directiontogoal_opp), 0)) < 25 &&
        float(p.distancetogoal_opp) < yards50))
    return;
  // A shot counts when the ball's path would reach the goal line it attacks.
  const float len = ball.velocity * balltunables.fricAir * 40;
  const float ex = ball.x + Cos(ball.direction) * len, ey = ball.y + Sin(ball.direction) * len;
  const float g = float(p.GetShootingDirection());
  const float gy = float(pitchglobals.goalline) * g;
  const TInterceptPoint ip = GetIntersection(ball.x, ball.y, ex, ey, -0.5f * float(pitchglobals.sideline), gy,
                                             0.5f * float(pitchglobals.sideline), gy);
  if (ip.intercept) {
    p.AddStat(kStatShot, ball.direction, float(p.distancetogoal_opp), 0, 0);
    if (p.tamsen) p.ihadashot = 1;
    const bool home = matchglobals.matchhometeam && matchglobals.matchhometeam->id == p.teamid;
    matchglobals.statshots[home ? 0 : 1] += 1;
    ball.shotcounted = 1;
  }
}

// The kick takes the match on: a shoot-out kick is under way, a restart is taken.
void PlayOnAfterKick(TBall& ball, TPlayer& p) {
  switch (matchglobals.matchstate) {
    case kStateTunnel:
    case kStateGoal:
    case kStateShootOutKick:
    case kStateMatchOver: break;
    case kStateShootOut:
      matchglobals.matchstate = kStateShootOutKick;
      ballglobals.shootoutkicktime = frameclock.currenttime;
      break;
    default:
      if (ball.lastkickmatchstate == kStatePenalty && p.tamsen) p.ihadashot = 1;
      CountShot(ball, p);
      matchglobals.matchstate = kStateInPlay;
      break;
  }
}

}  // namespace

void TBall::Kick(const PlayerPtr& player, float dir, float power, int kicktype, int passto) {
  if (!player) return;  // every kick has a kicker; a lost one sends nothing
  WriteLog(u"Kick:" + GetStringKickType(kicktype) + u": " + FloatToString(power));
  PlayOn(ballmedia.sndKick, ballmedia.ballchannel);
  // Keep the kicker alive whatever the calls below do to the ball's references.
  const PlayerPtr keep = player;
  TPlayer& p = *keep;

  MaybeScuffKick(p, dir, power, kicktype);

  power += 50;
  if (matchglobals.matchstate == kStateCorner) {
    if (power > 100) power = 130;
  } else if (power > 100) {
    power = 100;
  }

  ReleaseToKick(*this, keep, dir, passto);
  LaunchBall(*this, p, power, kicktype);

  lastkicktype = kicktype;
  lastkickmatchstate = matchglobals.matchstate;
  TPlayer::UpdatePositionWhenKickedAll(teaminpossession);
  TEngine::ResetClubLastChange();

  PlayOnAfterKick(*this, p);

  if (matchglobals.matchstate != kStateGoal && !InDrill()) {
    ClampFloat(x, float(-pitchglobals.sideline + 3), float(pitchglobals.sideline - 3));
    ClampFloat(y, float(-pitchglobals.goalline + 3), float(pitchglobals.goalline - 3));
  }
}

void TBall::CheckAfterTouch() {
  if (ingoal || lastkicktype > kKickLob) return;
  TPlayer* k = lastkickedby.get();
  float inc = balltunables.curlinc, max = balltunables.curlmax;
  if (k) {
    inc = balltunables.curlinc / 10 * k->flair;
    max = balltunables.curlmax / 10 * k->flair;
  }
  const bool open = passtoid == 0 && k && frameclock.currenttime > kicktime + 50 &&
                    frameclock.currenttime < kicktime + balltunables.aftertouchtime;
  if (!open) {
    // Out of the window the curl relaxes toward straight.
    if (curlamount > inc)
      curlamount -= inc * 0.25f;
    else if (curlamount < -inc)
      curlamount += inc * 0.25f;
    return;
  }
  float a = 0, f = 0;
  if (k->joy) {
    a = k->joy->direction.Value() - direction;
    f = k->joy->force;
  }
  if (k->controller == 0 && lastkickmatchstate != kStatePenalty &&
      lastkickmatchstate != kStateShootOut) {
    // The computer bends its own kicks, varied by the minute.
    if (float(k->distancetogoal_opp) < TPitch::YardsToPixels(18))
      f = 0;
    else if (TPitch::InsideCrossZone(FloatToInt(k->x), FloatToInt(k->y), 0))
      f *= 0.25f;
    else
      f *= 0.75f;
    if (k->selectionno == 0) {
      a = float((matchglobals.matchminute % 11 - 5) * 5 + 180);
      f = 1;
    } else {
      switch (matchglobals.matchminute % 5) {
        case 0: f = 0; break;
        case 1:
          if (float(k->distancetogoal_opp) > TPitch::YardsToPixels(40)) a += 180;
          break;
        case 2: a += 90; break;
        case 3: a -= 90; break;
        default: break;
      }
    }
  }
  if (f > 0.5f) {
    WrapAngle(a);
    if (a >= 315 || a <= 45) zvelocity -= 2 * inc;  // pushed on: the ball dips
    if (a >= 135 && a <= 225) {                     // pulled back: it climbs and carries
      zvelocity += 2 * inc;
      velocity += inc;
    }
    if (a >= 190 && a <= 350 && curlamount > -max) curlamount -= inc;
    if (a >= 10 && a <= 170 && curlamount < max) curlamount += inc;
  }
}

int TBall::CanSeePlayer(const PlayerPtr& player) const {
  return player ? CanSeePlayer(*player) : 0;
}

int TBall::CanSeePlayer(const TPlayer& to) const {
  const TPlayer* holder = controlledby.get();
  if (&to == holder) return 1;
  if (!playerglobals.players) return 1;
  const float r = TPitch::YardsToPixels(balltunables.passcheckradius);
  const float near = TPitch::YardsToPixels(2);
  // Asked for every footballer every step: a plain look over the list, no traversal kept, and
  // the lane from the ball to him measured once.
  const TSegment lane(x, y, to.x, to.y, r), ahead(lane, r * 0.5f);
  const TBoxPair boxes(lane, ahead);
  const auto blocks = [&](const TPlayer& q) {
    if (&q == &to || &q == holder) return false;
    // Most men are clear of both boxes: one question for the two.
    const int in = boxes.In(q.x, q.y, q.metax, q.metay);
    if (in == 0) return false;
    const bool inlane = (in & 1) != 0, inahead = (in & 2) != 0;
    // Nobody at the ball's feet blocks it.
    return ((inlane && lane.IsNearMeasured(q.x, q.y)) ||
            (inahead && ahead.IsNearMeasured(q.metax, q.metay))) &&
           !(GetDistance(x, y, q.x, q.y) <= near);
  };
  // Whether anybody blocks does not depend on the order they are asked in, and the man who
  // blocked the lane last step nearly always still does: the walk starts at his slot and wraps
  // round, asking every slot once.
  const std::span<const TPlayer::Ptr> slots = playerglobals.players->Slots();
  const size_t n = slots.size();
  for (size_t k = 0, i = to.laneblocker < n ? to.laneblocker : 0; k < n; ++k, i = i + 1 == n ? 0 : i + 1)
    if (slots[i] && blocks(*slots[i])) {
      to.laneblocker = i;
      return 0;
    }
  return 1;
}

}  // namespace kv
