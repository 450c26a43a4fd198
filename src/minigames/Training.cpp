/*
 * Runs the training drills as a mode of the match engine. PrepareTraining lays out a course,
 * builds two teams from the profile's club and prepares a match; the engine then drives the drill
 * through TDrillMode, whose methods mostly forward to TTraining. The state sits in TTraining::run,
 * where trainingtype tells whether a drill is on and challengestate moves from intro to running to
 * over. Update counts the clock down and calls the drill's own judge, and TimeUp, Fail or Success
 * ends it through Over. ClearUpTraining finally switches the mode off and charges the energy.
 */
#include "minigames/Training.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "career/Profile.h"
#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "core/Trig.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/Formation.h"
#include "match/Kit.h"
#include "match/MatchSetup.h"
#include "match/MatchSounds.h"
#include "match/Pitch.h"
#include "match/Team.h"
#include "match/Weather.h"
#include "match/player/Player.h"
#include "minigames/TrainingProps.h"
#include "platform/Input.h"
#include "ui/GameGlobals.h"
#include "ui/Label.h"
#include "ui/Locale.h"
#include "ui/Media.h"
#include "ui/Music.h"
#include "ui/Options.h"
#include "ui/Screen.h"
#include "ui/ScreenMessage.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

namespace {

float YtP(float yards) { return TPitch::YardsToPixels(yards); }

// An empty sound handle is skipped, so callers need not test whether a sound was loaded.
void Play(const Sound& sound, const SoundChannel& channel) {
  if (sound) PlaySound(sound, channel);
}

void LoadMedia() {
  TTrainingMedia& m = TTraining::media;
  // The flag makes every later drill reuse the same media. ResetMedia replaces the whole object,
  // flag included.
  if (m.loaded) return;
  m.loaded = true;
  const String s = u"EngineMedia/Match/Sounds/";
  m.sndStopWatch = LoadMySound(s + u"StopWatch.ogg", 0);
  m.sndStopWatchBeep = LoadMySound(s + u"StopWatchBeep.ogg", 0);
  for (int i = 0; i < 4; ++i)
    m.birdsounds[size_t(i)] = LoadMySound(s + u"Bird" + IntToString(i + 1) + u".ogg", 0);
  m.sndTrainingSuccess = LoadMySound(s + u"TrainingSuccess.ogg", 0);
  m.sndTrainingClap = LoadMySound(s + u"TrainingClap.ogg", 0);
  m.sndNoGoal = LoadMySound(s + u"TrainingError.ogg", 0);
  TTraining::media.sndReset = LoadMySound(s + u"TrainingReset.ogg", 0);
  m.imgBallIcon = LoadMyImageWhenDrawn(u"EngineMedia/Match/Other/BallIcon.png", -1);
  m.imgGoalIcon = LoadMyImageWhenDrawn(u"EngineMedia/Match/Other/GoalIcon.png", -1);
  m.imgStopWatch = LoadMyImageWhenDrawn(u"EngineMedia/Match/Other/StopWatch.png", -1);
  // The counters stand beside their icons: each icon is drawn about its centre.
  for (const Image& i : {m.imgBallIcon, m.imgGoalIcon, m.imgStopWatch})
    if (i) MidHandleImage(i);
  // The trial's instruction boxes: the explanation over the bottom of the pitch and three
  // pointers under the counters they explain.
  struct TBox {
    const char16_t* name;
    int y, w, h, pointer;
  };
  // The last column is handed to the label as its pointer setting: 0 for the explanation, 1 for
  // the three boxes that point at a counter. The labels keep this order in triallabels, and their
  // texts are blanked at each course set-up and clean-up.
  static const TBox kBoxes[4] = {{u"lbl_TrialInstrucs1", 0, 626, 174, 0},
                                 {u"lbl_TrialInstrucs2", 120, 200, 100, 1},
                                 {u"lbl_TrialInstrucs3", 120, 200, 100, 1},
                                 {u"lbl_TrialInstrucs4", 120, 200, 100, 1}};
  for (int i = 0; i < 4; ++i) {
    const TBox& b = kBoxes[i];
    TTraining::media.triallabels[size_t(i)] =
        TLabel::CreateLabel({.name = b.name, .y = b.y, .w = b.w, .h = b.h, .fontsize = 3, .colour = u"666666",
                             .textcolour = u"FFFFFF", .alpha = 0.75f, .style = 1, .border = 1, .alignment = 1,
                             .forcetxtalpha = 1, .pointer = b.pointer});
  }
}

// Gives a plain pointer that owns nothing and may be null, so callers test it and use it at once
// instead of keeping it.
TPlayer* Me() { return TPlayer::GetHumanPlayer().get(); }

}  // namespace

// ---- Kinds, levels and rewards --------------------------------------------------------------

TDrillReward DrillReward(int kind) {
  switch (kind) {
    case kDrillPace: return {1, 10};
    case kDrillDribbling: return {2, 5};
    case kDrillFlair: return {7, 10};
    case kDrillTackling:
    case kDrillTacklingAdvanced: return {3, 5};
    case kDrillPassing: return {4, 5};
    case kDrillHeading:
    case kDrillHeadingAdvanced: return {5, 10};
    case kDrillShooting:
    case kDrillShootingAdvanced: return {6, 5};
    default: return {};
  }
}

// Pace, flair and heading go up a level every 10 points of skill, the others every 5. A skill of
// 35 gives 35 / 10 + 1 = 4 for pace and (70 + 10) / 10 = 8 for passing. A skill of 100 reaches the
// top levels, 11 and 21, and the clamp holds values outside 0 to 100 within the range.
int DrillLevel(int kind, int skill) {
  const bool ten = kind == kDrillPace || kind == kDrillFlair || kind == kDrillHeading ||
                   kind == kDrillHeadingAdvanced;
  int level = ten ? skill / 10 + 1 : (skill * 2 + 10) / 10;
  ClampInt(level, 1, ten ? 11 : 21);
  return level;
}

// Accepts a drill's name or its number as one or two digits, and returns 0 for anything else. The
// advanced variants have no name here and can only be given by number.
int DrillKindByName(const String& name) {
  static const struct {
    const char16_t* name;
    int kind;
  } kNames[] = {{u"pace", kDrillPace},         {u"dribbling", kDrillDribbling},
                {u"flair", kDrillFlair},       {u"tackling", kDrillTackling},
                {u"passing", kDrillPassing},   {u"heading", kDrillHeading},
                {u"shooting", kDrillShooting}};
  for (const auto& n : kNames)
    if (name == n.name) return n.kind;
  // Two characters at most keep k below 100; an empty name would otherwise fall through the loop.
  if (name.empty() || name.size() > 2) return 0;
  int k = 0;
  for (char16_t c : name) {
    if (c < u'0' || c > u'9') return 0;
    k = k * 10 + (c - u'0');
  }
  return k >= 1 && k <= kDrillKinds ? k : 0;
}

// ---- Set-up ---------------------------------------------------------------------------------

void TTraining::SetTexts(const char* title, const char* instruction, int lastlevel) {
  run.state.title = GetLocalisedText(title);
  run.state.leveltext = GetLocalisedText("Level") + u" " + IntToString(std::min(run.state.level, lastlevel));
  run.state.instruction = GetLocalisedText(instruction);
}

// Only run.state is blanked, not the whole run, so trialabandoned survives from one drill to the
// next until Reset. The common values are set before the switch, which lets a course's own set-up
// overwrite them.
void TTraining::SetUpCourse(int kind) {
  // A new drill starts from blank counters; the course's own set-up fills what it uses.
  run.state = TTrainingState{};
  TTrainingObject::ClearAll();
  run.trainingtype = kind;
  run.challengestate = kChallengeIntro;
  run.startx = run.starty = 0;
  // The current and the previous position are set together, so that the text starts at the right
  // edge with no movement left over from before.
  run.state.tickerx = run.state.oldtickerx = float(session.screenwidth);
  run.state.panelx = float(screensystem.offsetx + 10);
  run.state.panelspeed = 0.5f;
  for (const auto& l : media.triallabels)
    if (l) l->SetText(u"", u"", -1, -1);
  switch (kind) {
    case kDrillPace: SetUpTraining_Pace(); break;
    case kDrillDribbling: SetUpTraining_Dribbling(); break;
    case kDrillFlair: SetUpTraining_Flair(); break;
    case kDrillTackling: SetUpTraining_Tackling(); break;
    case kDrillPassing: SetUpTraining_Passing(); break;
    case kDrillHeading: SetUpTraining_Heading(); break;
    case kDrillShooting: SetUpTraining_Shooting(); break;
    default: break;  // the variants are reached only through their skill's set-up
  }
}

// Returns 0 when the match is ready and 1 when the profile has no club. The course is laid out
// first because the teams depend on it: the opponents' tactic follows run.state.opponents and
// their rating run.state.level. The match loop is left to the caller.
int TTraining::PrepareTraining(int kind) {
  WriteLog(u"SetUpTraining:" + IntToString(kind));
  LoadMedia();
  SetUpCourse(kind);

  TProfile& p = *currentprofile;
  const std::shared_ptr<TClub> club = p.myclub;
  if (!club) {
    WriteLog("SetUpTraining: no club");
    // The course has already set the type, so it is taken back here; otherwise Running would
    // report a drill that has no match.
    run.trainingtype = kDrillNone;
    return 1;
  }
  // A club may lack any of its kits: the away and keeper colours fall back to the home ones, and
  // those to a default set.
  TKitStrings home = club->kitcolsHome ? *club->kitcolsHome : TKitStrings{};
  TKitStrings away = club->kitcolsAway ? *club->kitcolsAway : home;
  TKitStrings keeper = club->kitcolsKeeper ? *club->kitcolsKeeper : home;
  Kit homekit = TKit::CreateKit(home, u"EngineMedia/Match/Player/Player.png");
  Kit awaykit = TKit::CreateKit(away, u"EngineMedia/Match/Player/Player.png");
  Kit keeperkit = TKit::CreateKit(keeper, u"EngineMedia/Match/Player/Keeper.png");
  const int tactic = TFormation::GetTacticIdByName(
      run.state.opponents == 2 || run.state.opponents == 4 ? u"3-4-3" : u"4-2-4");
  auto mine = TTeam::CreateTeamSimple({.id = club->id,
                                       .name = club->labelshortname,
                                       .tla = club->tla,
                                       .rating = club->strength,
                                       .controller = 1,
                                       .kit = homekit,
                                       .keeperkit = keeperkit,
                                       .tacticid = club->formation,
                                       .tamsenslot = p.tamsenselno});
  // The opponents are the same club in its away kit, with an id one higher so that the two sides
  // differ. Their rating grows with the drill: level 11 gives 33, level 21 gives 63.
  auto others = TTeam::CreateTeamSimple({.id = club->id + 1,
                                         .name = club->labelshortname,
                                         .tla = club->tla,
                                         .rating = run.state.level * 3,
                                         .kit = awaykit,
                                         .keeperkit = keeperkit,
                                         .tacticid = tactic,
                                         .tamsenslot = p.tamsenselno,
                                         .paintpart = 2});
  auto fixture = std::make_shared<TFixture>();
  // The weather follows the season of the day the drill is played.
  fixture->sdate = p.date.sdate;
  // Played at his club's ground, to empty stands.
  TMatchSetup setup = KickOffSetup(fixture, mine, others, ClearUpTraining);
  setup.weathernation = int(club->nationid);
  setup.crowd = false;
  TEngine::PrepareMatch(setup);
  return 0;
}

// Without a prepared match the loop must not start, so a profile with no club simply returns.
void TTraining::SetUpTraining(int kind) {
  if (PrepareTraining(kind) != 0) return;
  TEngine::MatchLoop();
}

// The parameter opponents is a flag for the computer's side, whereas run.state.opponents is how
// many of them the drill wants. The user's side gets 0 for every slot. Outside a drill the answer
// is 1, so that ordinary matches keep all their players.
int TTraining::IsPlayerNeededForTraining(int slot, int opponents) {
  if (run.trainingtype == kDrillNone) return 1;
  if (opponents == 0) return 0;
  if (run.trainingtype == kDrillTackling && slot == 0) return 0;
  // Two opponents use slots 0 and 2, three use 0, 2 and 3, and other counts the first slots in
  // order. The basic tackling drill has already dropped slot 0 above, so a count of 5 leaves it
  // slots 1 to 4.
  switch (run.state.opponents) {
    case 2: return slot == 0 || slot == 2 ? 1 : 0;
    case 3: return slot == 0 || slot == 2 || slot == 3 ? 1 : 0;
    default: return slot < run.state.opponents ? 1 : 0;
  }
}

// ---- The step -------------------------------------------------------------------------------

void TTraining::Update() {
  if (run.trainingtype == kDrillNone) return;
  TTrainingObject::UpdateAll();
  if (run.challengestate == kChallengeRunning) {
    // A negative timeleft means a drill without a clock.
    if (run.state.timeleft > -1) {
      if (frameclock.currenttime > run.state.stopwatchtime + 1000) {
        // The next second is counted from now rather than from the last mark plus 1000, so a long
        // gap between two steps costs one second and not several. The beep replaces the tick from
        // 5 seconds left.
        run.state.stopwatchtime = frameclock.currenttime;
        run.state.timeleft -= 1;
        Play(run.state.timeleft < 6 ? media.sndStopWatchBeep : media.sndStopWatch, gamechannels.fxchannel);
      }
      if (run.state.timeleft <= 0) {
        run.state.timeleft = 0;
        TimeUp();
      }
    }
    // A drill that the clock has just ended judges nothing more.
    if (run.challengestate == kChallengeRunning) {
      switch (run.trainingtype) {
        case kDrillPace: UpdatePace(); break;
        case kDrillDribbling: UpdateDribbling(); break;
        case kDrillFlair: UpdateFlair(); break;
        case kDrillTackling: UpdateTackling1(); break;
        case kDrillTacklingAdvanced: UpdateTackling2(); break;
        case kDrillPassing: UpdatePassing(); break;
        case kDrillHeading: UpdateHeading1(); break;
        case kDrillHeadingAdvanced: UpdateHeading2(); break;
        case kDrillShooting: UpdateShooting1(); break;
        case kDrillShootingAdvanced: UpdateShooting2(); break;
        default: break;
      }
    }
  }
  AnimateScoreboard();
}

void TTraining::UpdateSounds() {
  // The volumes are set again at each call, so a changed option takes effect at once. A setting of
  // 80 gives 0.8 for the chant and crowd channels and 0.4 for the ambience.
  const float v = options.soundfx / 100.0f;
  SetChannelVolume(matchsounds.ambiencechannel, v * 0.5f);
  SetChannelVolume(matchsounds.chantchannel, v);
  SetChannelVolume(matchsounds.crowdchannel, v);
  // Now and then a bird over the empty ground.
  if (!ChannelPlaying(matchsounds.ambiencechannel) && !weatherglobals.doingweather && RandomInt(1, 500) == 1)
    Play(media.birdsounds[size_t(RandomInt(0, 3))], matchsounds.ambiencechannel);
}

void TTraining::Render() {
  if (run.trainingtype != kDrillNone) TTrainingObject::RenderAll();
}

// ---- Engine events --------------------------------------------------------------------------

void TTraining::StartChallenge() {
  run.state.stopwatchtime = frameclock.currenttime;
  run.challengestate = kChallengeRunning;
  TEngine::SetUpSetPiece(0, 1, 0, 0);
  FlushInput();
  // The kick that started the clock must not also kick the ball.
  if (TPlayer* me = Me(); me && me->joy) me->joy->kickenabled = 0;
  Play(matchsounds.sndWhistle, matchsounds.whistlechannel);
}

// More than a query: in a set-piece drill each call uses up a ball and lays out the restart, so it
// must be called once per restart. In the intro and in open play x and y are left as the caller
// passed them.
void TTraining::GetMatchState(int& kind, int& x, int& y) {
  if (run.challengestate == kChallengeIntro) {
    kind = kStateTunnel;
    return;
  }
  if (SetPieceDrill(run.trainingtype)) {
    kind = kStateFreeKick;
    if (run.trainingtype == kDrillShootingAdvanced) {
      x = run.state.spotx;
      y = run.state.spoty;
      run.state.balls -= 1;
      // The wall is placed for the current spot before the dummies are reset. The spot itself is
      // not moved here, so a missed free kick is taken again from the same place; GoalScored moves
      // it on.
      TDummy::UpdateWallLocations(run.state.spotx, run.state.spoty);
      TDummy::ResetDummies();
    } else {
      x = run.startx;
      y = run.starty;
      run.state.balls -= 1;
      ResetTraining();
    }
    return;
  }
  kind = kStateInPlay;
}

// Lays out the next attempt for drills that change between attempts. It runs after a goal that
// counts and, for set-piece drills other than the free kicks, at each restart.
void TTraining::ResetTraining() {
  switch (run.trainingtype) {
    case kDrillFlair: return ResetFlairGates();
    case kDrillPassing: return ResetPassingCones();
    case kDrillShootingAdvanced: return ResetFreeKickSpot();
    default: return;
  }
}

void TTraining::GoalScored(TBall& ball) {
  // The target goal lies at negative y, so a ball at the other end is ignored, as is one with no
  // kicker on record or one that comes after the last goal needed.
  if (ball.y >= 0 || run.state.goalsneeded <= 0 || !ball.lastkickedby) return;
  const int k = run.trainingtype;
  if (k != kDrillHeading && k != kDrillShooting && k != kDrillShootingAdvanced) return;
  const TPlayer& kicker = *ball.lastkickedby;
  // These comparisons rely on the order of the kick types: headers count from kKickHeadPass
  // upwards, and kicks by foot up to kKickLob. New types must be put in with that in mind.
  const bool type = k == kDrillHeading   ? ball.lastkicktype >= kKickHeadPass
                    : k == kDrillShooting ? ball.lastkicktype <= kKickLob
                                          : true;
  // The kick must come from farther out than the drill's line. With linedistance 18, a kick from
  // 20 yards before the goal line counts, and one from exactly 18 does not.
  const bool far = float(kicker.kicky) > float(-pitchglobals.goalline) + YtP(float(run.state.linedistance));
  if (type && kicker.tamsen && far) {
    run.state.goalsneeded -= 1;
    Play(media.sndTrainingClap, matchsounds.crowdchannel);
    ResetTraining();
  } else {
    // A goal that breaks a rule is answered with the error sound and leaves the count and the
    // layout alone; the drill goes on.
    Play(media.sndNoGoal, matchsounds.crowdchannel);
  }
}

// Starts from the player's own position and lets the drill shift it. Subtracting from y looks
// ahead towards the target goal: 5 yards for advanced tackling, 30 for passing. Flair uses a fixed
// point three quarters of the way from y = 0 to the goal line.
void TTraining::GetFocus(const TPlayer& player, float& x, float& y) {
  x = player.x;
  y = player.y;
  if (matchglobals.matchstate == kStateTraining) return;
  const TBall* b = TBall::GetActiveBall().get();
  switch (run.trainingtype) {
    case kDrillFlair:
      x = 0;
      y = -float(pitchglobals.goalline) * 0.75f;
      break;
    case kDrillTacklingAdvanced: y = player.y - YtP(5); break;
    case kDrillPassing: y = player.y - YtP(30); break;
    case kDrillHeading:
    case kDrillShooting:
    case kDrillShootingAdvanced:
      // With no active ball the view stays on the player rather than on the goal.
      if (b) {
        x = 0;
        y = -float(pitchglobals.goalline);
      }
      break;
    default: break;
  }
}

int TTraining::TrainingSetPiece(const TPlayer& player) {
  (void)player;
  return SetPieceDrill(run.trainingtype) ? 1 : 0;
}

// In a set-piece drill the one who controls the active ball may move and the others wait; with no
// active ball they all wait. Selection number 0 is exempt.
int TTraining::PlayerCanMove(const TPlayer& player) {
  if (player.selectionno == 0 || !SetPieceDrill(run.trainingtype)) return 1;
  const TBall* b = TBall::GetActiveBall().get();
  return b && b->controlledby.get() == &player ? 1 : 0;
}

// Outside a drill nothing is restricted. In a drill only the crossing kinds allow a call.
int TTraining::CanCallForBall() {
  if (run.trainingtype == kDrillNone) return 1;
  if (!CrossingDrill(run.trainingtype)) return 0;
  // A ball already on its way to him, high and close, is not called for again.
  const TBall* b = TBall::GetActiveBall().get();
  const TPlayer* me = Me();
  if (b && me && b->z > float(playertunables.playerheight) / 2 && GetDistance(b->x, b->y, me->x, me->y) < YtP(10))
    return 0;
  return 1;
}

// What a call does depends on the drill: advanced shooting sets the free kick up again at its
// spot, the crossing drills send in a new ball, and the rest just clear the player's calling flag.
void TTraining::Call(TPlayer& player) {
  const int k = run.trainingtype;
  if (k == kDrillShootingAdvanced) {
    TEngine::SetUpSetPiece(kStateFreeKick, 1, run.state.spotx, run.state.spoty);
    return;
  }
  if (!CrossingDrill(k)) {
    player.calling = 0;
    return;
  }
  if (run.state.balls == 0) return;
  // A ball comes in from 30 yards out on his side of the pitch, aimed where he runs to.
  float sx = std::fabs(player.x) + YtP(30);
  if (player.x < 0) sx = -sx;
  const int bx = int(sx), by = int(player.y);
  float tx = player.metax, ty = player.metay;
  // The run's target may lie off the pitch; it is corrected before direction and power are worked
  // out from it.
  TPitch::ValidateOnPitch(tx, ty);
  TBallRef ball = TBall::CreateBall(bx, by, 0);
  // If no ball could be made, the call ends here and costs none.
  if (!ball) return;
  const float direction = float(int(GetAngle(float(bx), float(by), tx, ty)));
  // Power grows with distance: 400 pixels give 60. The heading drills lift it to at least 40, so
  // 200 pixels give 40 instead of 30. A ground pass is cut to a quarter further down, which turns
  // 60 into 15.
  float power = GetDistance(float(bx), float(by), tx, ty) * 0.15f;
  int type = kKickLob;
  if (k == kDrillHeading || k == kDrillHeadingAdvanced) power = std::max(power, 40.0f);
  if (k == kDrillShooting) {
    type = kKickPass;
    // Under this control scheme the pressed button chooses the kind of ball; otherwise, or with
    // another button, it stays a pass.
    if (options.j_Scheme == 1 && player.joy) {
      switch (player.joy->activebutton) {
        case 1: type = kKickShoot; break;
        case 2: type = kKickPass; break;
        case 3: type = kKickLob; break;
        default: break;
      }
    }
  }
  if (type == kKickPass) power *= 0.25f;
  WriteLog(u"kicktype:" + IntToString(type));
  // The user's player is both the kicker of record and the one the ball is meant for.
  ball->Kick(TPlayer::GetHumanPlayer(), direction, power, type, player.id);
  run.state.balls -= 1;
}

// Puts the marked player in the centre and the rest on a circle of 11 yards around him. It writes
// only desx and desy, the places to go to.
void TTraining::GetPiggyInTheMiddlePosition(TTeam& team) {
  const int n = int(team.squad.Count());
  // Guards the division by n below.
  if (n == 0) return;
  for (const TPlayer::Ptr& p : team.squad) {
    if (p->tamsen) {
      p->desx = 0;
      p->desy = 0;
      continue;
    }
    // The step is a whole number of degrees: 11 players give 32, so selection number 3 stands at
    // 96, and the last gap is a little wider. The angle follows the selection number, so the
    // centre player's own place on the circle stays empty.
    const double a = double(p->selectionno * (360 / n));
    p->desx = YtP(11) * float(CosDeg(a));
    p->desy = YtP(11) * float(SinDeg(a));
  }
}

// ---- Endings --------------------------------------------------------------------------------

namespace {

// The shared end of every drill. Leaving the running stage is what stops the clock and the judges
// in Update, and the match state is set to over along with it.
void Over(int outcome, const char* title, const char* instruction) {
  TTraining::run.state.outcome = outcome;
  TTraining::run.challengestate = kChallengeOver;
  matchglobals.matchstate = kStateMatchOver;
  TTraining::run.state.title = ToUpper(GetLocalisedText(title));
  TTraining::run.state.instruction = GetLocalisedText(instruction);
  // The result banner's instruction scrolls in afresh from the right.
  TTraining::run.state.tickerx = TTraining::run.state.oldtickerx = float(session.screenwidth);
}

}  // namespace

// Shows the same instruction as Fail but keeps its own outcome, so that the two can be told apart
// afterwards.
void TTraining::TimeUp() {
  WriteLog("TimeUp");
  Over(kOutcomeTimeUp, "Time Up!", "CMESSAGE_TRAININGFAIL");
}

void TTraining::Fail() {
  WriteLog("Fail");
  Play(playerglobals.sndTrainingError, gamechannels.fxchannel);
  // Messages still on the screen are removed before the result is set.
  TScreenMessage::ClearAll(0);
  Over(kOutcomeFail, "Fail!", "CMESSAGE_TRAININGFAIL");
}

// Ends the drill first and then pays the reward, which is looked up by run.trainingtype; it
// therefore has to run before ClearUpTraining clears the type.
void TTraining::Success() {
  WriteLog("Success");
  Play(media.sndTrainingSuccess, gamechannels.fxchannel);
  Play(media.sndTrainingClap, matchsounds.crowdchannel);
  TScreenMessage::ClearAll(0);
  Over(kOutcomeSuccess, "Success!", "CMESSAGE_TRAININGSUCCESS");
  TProfile& p = *currentprofile;
  // The boss notices a player who trains while he is not skipping matches, and a cold boss
  // warms a little more.
  if (p.matchskipped == 0) {
    p.UpdateRelationship(1, 2);
    // The relationship is read after the first update, so the extra applies when the boss is still
    // below 20 by then.
    if (p.relationboss < 20) p.UpdateRelationship(1, 3);
  }
  const TDrillReward r = DrillReward(run.trainingtype);
  if (r.skill) p.UpdateAbility(r.skill, r.points);
  static const struct {
    int TProfile::*skill;
    int id;
  } kMastered[] = {{&TProfile::pace, 64},    {&TProfile::dribbling, 65}, {&TProfile::tackling, 66},
                   {&TProfile::passing, 67}, {&TProfile::heading, 68},   {&TProfile::shooting, 69},
                   {&TProfile::flair, 70}};
  // Checked after the reward, so a skill that this drill has just brought to 100 counts at once.
  // All seven skills are tested, not only the trained one.
  for (const auto& m : kMastered)
    if (p.*m.skill >= 100) p.CheckAchievement(m.id);
  if (p.GetSkillRating() >= 100) p.CheckAchievement(71);
}

// Clears the whole run, including trialabandoned, which a new course and ClearUpTraining both
// leave in place.
void TTraining::Reset() {
  TTrainingObject::ClearAll();
  run = TDrillRun();
}

void TTraining::ResetMedia() {
  media = TTrainingMedia();
  propmedia = TTrainingPropMedia();
}

// Releases the props and the two zones that the state still holds, then switches the mode off. The
// outcome stays in run.state and can be read afterwards. The energy is charged whatever the
// result.
void TTraining::ClearUpTraining() {
  WriteLog("ClearUpTraining");
  TTrainingObject::ClearAll();
  run.state.startzone.reset();
  run.state.finishzone.reset();
  run.trainingtype = kDrillNone;
  for (const auto& l : media.triallabels)
    if (l) l->SetText(u"", u"", -1, -1);
  currentprofile->UpdateEnergy(-kEnergyCost);
  FlushInput();
}

// ---- The engine's mode ---------------------------------------------------------------------

bool TDrillMode::Running() const { return TTraining::run.trainingtype != kDrillNone; }
// A plain cast: the challenge stages and TModeStage must keep the same values in the same order.
TModeStage TDrillMode::Stage() const { return TModeStage(TTraining::run.challengestate); }
bool TDrillMode::SlotPlays(int slot, bool computer) const {
  return TTraining::IsPlayerNeededForTraining(slot, computer ? 1 : 0) != 0;
}
void TDrillMode::StartSpot(int& x, int& y) const { x = TTraining::run.startx, y = TTraining::run.starty; }
bool TDrillMode::KeepAwayRing() const { return TTraining::run.trainingtype == kDrillTackling; }
void TDrillMode::PlaceRing(TTeam& team) const { TTraining::GetPiggyInTheMiddlePosition(team); }
bool TDrillMode::TacklesAnywhere() const { return TacklingDrill(TTraining::run.trainingtype); }
bool TDrillMode::ComputerShoots() const { return TTraining::run.trainingtype == kDrillShooting; }
bool TDrillMode::FromSpot() const { return SetPieceDrill(TTraining::run.trainingtype); }
bool TDrillMode::PlayerCanMove(const TPlayer& player) const {
  return TTraining::PlayerCanMove(player) != 0;
}
// Passes on the side effects of GetMatchState too: in a set-piece drill a restart costs a ball.
void TDrillMode::Restart(int& state, int& x, int& y) { TTraining::GetMatchState(state, x, y); }
// Hands out a reference into the shared media, whose sound is loaded by the first PrepareTraining
// and emptied by ResetMedia.
const Sound& TDrillMode::RestartSound() const { return TTraining::media.sndReset; }
void TDrillMode::Start() { TTraining::StartChallenge(); }
void TDrillMode::GoalScored(TBall& ball) { TTraining::GoalScored(ball); }
void TDrillMode::Abandoned() {
  // Left before the career has started: the club trial stops.
  if (currentprofile->contractwage == 0) TTraining::run.trialabandoned = 1;
}
void TDrillMode::GetFocus(const TPlayer& player, float& x, float& y) const {
  TTraining::GetFocus(player, x, y);
}
bool TDrillMode::CanCallForBall() const { return TTraining::CanCallForBall() != 0; }
void TDrillMode::Call(TPlayer& player) { TTraining::Call(player); }
void TDrillMode::Update() { TTraining::Update(); }
void TDrillMode::UpdateSounds() { TTraining::UpdateSounds(); }
void TDrillMode::Render() { TTraining::Render(); }
void TDrillMode::RenderScoreboard(float tween) { TTraining::RenderScoreboard(tween); }
void TDrillMode::Reset() { TTraining::Reset(); }
void TDrillMode::ResetMedia() { TTraining::ResetMedia(); }

}  // namespace kv
