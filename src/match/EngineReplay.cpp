// The instant replay: the match state recorded step by step beside the balls' and players'
// frames, the replay cursor and its keys, the replay camera and the replay screen. A stored
// replay plays through the same player.
#include <algorithm>
#include <climits>

#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Text.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/MatchMode.h"
#include "match/OverlayLooks.h"
#include "ui/MatchFont.h"
#include "match/PanelControls.h"
#include "match/Pitch.h"
#include "match/PitchMark.h"
#include "match/Replay.h"
#include "ui/ScreenMessage.h"
#include "match/Team.h"
#include "match/Weather.h"
#include "match/DrawOb.h"
#include "match/player/Player.h"
#include "platform/Input.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/Options.h"
#include "world/Competition.h"

namespace kv {

namespace {

using FrameList = ObjectList<TReplayFrame>;

const TReplayFrame* FrameAt(const std::shared_ptr<FrameList>& frames, int frame) {
  return frames ? ReplayFrameOfStep(*frames, frame) : nullptr;
}

// The ball whose frame at the cursor is the one in play, or none.
const TReplayFrame* ActiveBallFrame(int frame) {
  for (const TBall& b : balllist.list)
    if (const TReplayFrame* f = FrameAt(b.replayframes, frame); f && f->active) return f;
  return nullptr;
}

bool KickHeld() {
  const int port = MatchJoyPort();
  for (const int* binding : {options.controlKick, options.controlKick2, options.controlKick3}) {
    if (KeyDown(binding[0])) return true;
    if (session.joystickcount > 0 && JoyDown(binding[1], port)) return true;
  }
  return false;
}

// Every footballer and ball, and the match state, at one recorded step.
void ShowFrame(int frame) {
  TEngine::UpdateReplayFrame(frame);
  TPlayer::UpdateReplayAll(frame);
  TBall::UpdateReplayAll(frame);
  TPitch::Update();
}

}  // namespace

void ClearReplayFrames() { matchglobals.matchstateframes.reset(); }

bool TEngine::Recording() { return matchglobals.matchstateframes != nullptr; }

void TEngine::RecordReplayFrame(int frame) {
  if (!matchglobals.matchstateframes) return;
  const int oldest = frame - enginetunables.replaylength / 25;
  // The frame leaving the window carries the new one, so that a running match records without
  // allocating; it starts blank, as a new one would.
  static const TReplayFrame blank;
  TReplayFrame& f = NextReplayFrame(*matchglobals.matchstateframes, oldest);
  f = blank;
  f.frametime = frame;
  f.obtype = 3;
  f.id = matchglobals.matchstate;
  f.clubid = matchglobals.scoringside;
  f.alph = weatherglobals.weatheralpha;
  TrimReplayFrames(*matchglobals.matchstateframes, oldest);
}

void TEngine::CreateReplayFrames(const TReplay& replay) {
  if (!matchglobals.matchstateframes) matchglobals.matchstateframes = std::make_shared<FrameList>();
  for (const std::shared_ptr<TReplayFrame>& f : replay.matchstateframes)
    matchglobals.matchstateframes->AddLast(f);
}

void TEngine::UpdateReplayFrame(int frame) {
  const TReplayFrame* f = FrameAt(matchglobals.matchstateframes, frame);
  if (!f) return;
  matchglobals.matchstate = TMatchStateKind(f->id);
  matchglobals.scoringside = f->clubid;
  TWeather::UpdateReplay(f->alph, frame);
}

void TEngine::StartReplay() {
  // A match that records nothing has nothing to show.
  if (!Recording()) return;
  if (balllist.list.empty() || ActiveMode()) {
    // A stored replay with nothing to show hands straight back to its caller.
    if (!matchglobals.matchfixture && matchglobals.enginemode != kModeMatch) return EndMatch();
    return;
  }
  WriteLog("StartReplay");
  matchglobals.viewzoom = options.replayscale;
  FlushInput();
  matchglobals.replaysaved = 0;
  int first = INT_MAX, last = INT_MIN;
  for (const TBall& b : balllist.list) {
    if (!b.replayframes) continue;
    for (const std::shared_ptr<TReplayFrame>& f : *b.replayframes) {
      first = std::min(first, f->frametime);
      last = std::max(last, f->frametime);
    }
  }
  if (first > last) {
    first = -1;
    last = 0;
  }
  matchglobals.replayfirst = first;
  matchglobals.replaylast = last;
  matchglobals.replaycursor = matchglobals.replayfirst;
  TPlayer::UpdateReplayAll(matchglobals.replaycursor);
  TBall::UpdateReplayAll(matchglobals.replaycursor);
  UpdateReplayFrame(matchglobals.replaycursor);
  matchglobals.enginemode = kModeReplay;
}

void TEngine::EndReplay() {
  WriteLog("EndReplay");
  matchglobals.viewzoom = options.matchscale;
  matchglobals.replaycursor = matchglobals.replaylast;
  ShowFrame(matchglobals.replaycursor);
  matchglobals.enginemode = kModeMatch;
  FlushInput();
  // A stored replay ends with the match's own end; an instant replay goes back to the match
  // exactly where it stopped.
  if (!matchglobals.matchfixture) return EndMatch();
  if (TPlayer::Ptr me = TPlayer::GetHumanPlayer(); me && me->joy) me->joy->kickenabled = 0;
}

void TEngine::UpdateReplay() {
  UpdateSounds();
  UpdateOffsetReplay(0.1f);
  ShowFrame(matchglobals.replaycursor);
  matchglobals.replaycursor = std::min(matchglobals.replaycursor + 1, matchglobals.replaylast);
  CheckReplayInput();
}

void TEngine::CheckReplayInput() {
  if (KeyHit(113)) options.displayinitials = options.displayinitials ? 0 : 1;
  if (KeyHit(114)) SaveReplay();
  if (KeyHit(115)) matchglobals.showreplaycontrols = matchglobals.showreplaycontrols ? 0 : 1;
  matchglobals.slowmotion = 0;
  // Up and down mean nothing here: their presses are taken so that the match does not see them.
  KeyHit(options.controlUp[0]);
  KeyHit(options.controlDown[0]);
  bool left = KeyDown(options.controlLeft[0]) != 0, right = KeyDown(options.controlRight[0]) != 0;
  if (session.joystickcount > 0) {
    const int port = MatchJoyPort();
    if (options.controlLeft[1] == -1) {
      left = left || JoyX(port) < -0.5f;
      right = right || JoyX(port) > 0.5f;
    } else {
      left = left || JoyDown(options.controlLeft[1], port);
      right = right || JoyDown(options.controlRight[1], port);
      JoyHit(options.controlUp[1], port);
      JoyHit(options.controlDown[1], port);
    }
  }
  if (ZoomKeys(1.75f)) {
    UpdateOffsetReplay(1.0f);
    options.replayscale = matchglobals.viewzoom;
  }
  // With the step's own +1: normal +1, right +4, left -3; holding kick freezes the picture and
  // slows the steps, and then right and left step one frame either way.
  if (KickHeld()) {
    matchglobals.replaycursor -= 1;
    matchglobals.slowmotion = 1;
    if (left) matchglobals.replaycursor -= 1;
    if (right) matchglobals.replaycursor += 1;
  } else {
    if (left) matchglobals.replaycursor -= 4;
    if (right) matchglobals.replaycursor += 3;
  }
  matchglobals.replaycursor = std::clamp(matchglobals.replaycursor, matchglobals.replayfirst, std::max(matchglobals.replayfirst, matchglobals.replaylast));
  if (BindingHit(options.controlPause) || BindingHit(options.controlReplay)) EndReplay();
}

void TEngine::UpdateOffsetReplay(float rate) {
  matchglobals.oldviewx = matchglobals.viewx;
  matchglobals.oldviewy = matchglobals.viewy;
  matchglobals.oldviewzoom = matchglobals.viewzoom;
  float tx = 0, ty = 0;
  bool found = false;
  // After a goal the camera stays on the scorer, otherwise on the ball in play.
  if (matchglobals.matchstate == kStateGoal && playerglobals.players) {
    for (const TPlayer::Ptr& p : *playerglobals.players) {
      const TReplayFrame* f = FrameAt(p->replayframes, matchglobals.replaycursor);
      if (f && f->active) {
        tx = f->x;
        ty = f->y;
        found = true;
        break;
      }
    }
  }
  if (!found) {
    if (const TReplayFrame* f = ActiveBallFrame(matchglobals.replaycursor)) {
      tx = f->x;
      ty = f->y;
    }
  }
  return EaseViewTo(tx * matchglobals.viewzoom, ty * matchglobals.viewzoom, rate);
}

void TEngine::RenderReplay(float f) {
  const float x = Between(matchglobals.oldviewx, matchglobals.viewx, f);
  const float y = Between(matchglobals.oldviewy, matchglobals.viewy, f);
  const float zoom = Between(matchglobals.oldviewzoom, matchglobals.viewzoom, f);
  TPitch::Render(zoom, x, y);
  TPitchMark::RenderReplay();
  TPlayer::RenderReplayAll(f);
  TBall::RenderReplayAll(f);
  TDrawOb::RenderAll(zoom, x, y);
  TWeather::Render(1);
  RenderReplayGUI();
  RenderReplayRadar();
}

void TEngine::RenderReplayGUI() {
  if (frameclock.currenttime % 2000 < 1000)
    DrawMyText(ToUpper(GetLocalisedText("Replay")), float(session.screenwidth - 20), 0, 2, 0, 0.5f, 1,
               u"FFFFFF", 1);
  if (matchglobals.showreplaycontrols) TPanel_Controls::RenderReplay(ReplayControlsX(), session.screenheight - 214);
  // At the end the picture stands still: say how to go back in it or leave it.
  if (matchglobals.replaylast > matchglobals.replayfirst && matchglobals.replaycursor >= matchglobals.replaylast) {
    const String hint = ReplayEndHint();
    float x = 0, scale = 0;
    ReplayEndHintPlace(hint, x, scale);
    DrawMyText(hint, x, float(session.screenheight - 40), 1, 1, scale, 1, u"FFFFFF", 0);
  }
}

int ReplayControlsX() { return session.screenwidth - 154; }

void ReplayEndHintPlace(const String& hint, float& x, float& scale) {
  // Clear of the controls panel while it shows, made smaller where a language's words are longer.
  const int right = matchglobals.showreplaycontrols ? ReplayControlsX() - 10 : session.screenwidth - 10;
  x = float((10 + right) / 2);
  scale = MatchTextScaleToFit(hint, 0.5f, float(right - 10), 0);
}

String TEngine::ReplayEndHint() {
  auto name = [](int code) {
    const String n = code >= 0 && size_t(code) < localestate.keynames.size() ? localestate.keynames[size_t(code)] : String();
    return n.empty() ? u"?" + IntToString(code) : n;
  };
  String text = GetLocalisedText("replay_End");
  text = Replace(text, u"$LEFT", name(options.controlLeft[0]));
  text = Replace(text, u"$PAUSE", name(options.controlPause[0]));
  return Replace(text, u"$REPLAY", name(options.controlReplay[0]));
}

void TEngine::RenderReplayRadar() {
  if (options.radar == 0) return;
  const TReplayFrame* ball = ActiveBallFrame(matchglobals.replaycursor);
  DrawRadar(1, ball != nullptr, ball ? ball->x : 0, ball ? ball->y : 0);
}

void TEngine::SaveReplay() {
  if (matchglobals.replaysaved) {
    // A stored replay is its file already: saying "saved" would claim a write that never happens.
    TScreenMessage::Create(0, 0, GetLocalisedText(matchglobals.matchfixture ? "replay_Saved" : "replay_FromFile"),
                           1750, matchfonts.bmfntMatchM, nullptr, 1, u"FFFFFF");
    return;
  }
  const TFixture* f = matchglobals.matchfixture.get();
  const String name = TReplay::CreateReplay(matchglobals.matchhometeam, matchglobals.matchawayteam, f ? f->score1 : 0,
                                            f ? f->score2 : 0, pitchglobals.pitchtype, pitchglobals.mowtype, weatherglobals.doingweather,
                                            weatherglobals.weathertype, f ? f->level : 0);
  // A file that could not be written has had its own message; it may be tried again.
  if (name.empty()) return;
  matchglobals.replaysaved = 1;
  TScreenMessage::Create(0, 0, ToUpper(GetLocalisedText("replay_Saved")) + u": " + name, 1750,
                         matchfonts.bmfntMatchM, nullptr, 1, u"FFFFFF");
}

}  // namespace kv
