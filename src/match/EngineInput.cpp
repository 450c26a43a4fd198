// The match-wide keys (pause, instant replay, zoom, skip, kick to continue, dismissing
// messages, the developer keys) and the pause toggle.
#include <cstdlib>

#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Text.h"
#include "match/Engine.h"
#include "match/Formation.h"
#include "match/ScreenMatchPaused.h"
#include "ui/ScreenMessage.h"
#include "match/Weather.h"
#include "match/Pitch.h"
#include "match/player/Player.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/ImageMemory.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "ui/GameGlobals.h"
#include "ui/Options.h"
#include "ui/Screen.h"
#include "ui/Settings.h"

namespace kv {

int MatchJoyPort() { return options.j_Control == 2 ? 1 : 0; }

bool BindingHit(const int (&binding)[2]) {
  if (KeyHit(binding[0])) return true;
  return session.joystickcount > 0 && JoyHit(binding[1], MatchJoyPort());
}

bool ZoomKeys(float highest) {
  const int zoomout = KeyHit(120), zoomin = KeyHit(121);
  if (!zoomout && !zoomin) return false;
  if (zoomout) matchglobals.viewzoom -= 0.25f;
  if (zoomin) matchglobals.viewzoom += 0.25f;
  ClampFloat(matchglobals.viewzoom, 0.75f, highest);
  return true;
}

namespace {

// A kick hit as the scheme knows it: Kick, and in the advanced scheme Kick2 or Kick3 (keys
// before buttons).
bool KickHit() {
  if (BindingHit(options.controlKick)) return true;
  if (options.j_Scheme != 1) return false;
  if (KeyHit(options.controlKick2[0]) || KeyHit(options.controlKick3[0])) return true;
  return session.joystickcount > 0 &&
         (JoyHit(options.controlKick2[1], MatchJoyPort()) || JoyHit(options.controlKick3[1], MatchJoyPort()));
}

}  // namespace

void TEngine::CheckInput() {
  if (BindingHit(options.controlPause)) {
    PauseEngine();
    return;
  }
  if (ZoomKeys(2.0f)) {
    UpdateOffset(1.0f);
    options.matchscale = matchglobals.viewzoom;
  }
  if (BindingHit(options.controlReplay)) StartReplay();
  if (KeyHit(116)) {
    PauseEngine();
    TScreen_MatchPaused::ButtonSkipTime();
  }
  if (matchglobals.enginemode == kModeReplay) {
    CheckReplayInput();
    return;
  }
  matchglobals.kicktocontinue = 0;
  if (TScreenMessage::Count() > 0) {
    if (KickHit()) TScreenMessage::RemoveFirst();
    return;
  }
  switch (matchglobals.matchstate) {
    case kStateTunnel:
    case kStateMatchOver:
    case kStateTraining: matchglobals.kicktocontinue = 1; break;
    case kStateCentre:
      if (matchglobals.setpieceready == 0) matchglobals.kicktocontinue = 1;
      break;
    case kStateCorner:
      if (matchglobals.setpieceready == 0) {
        // The players are put in place at once rather than left to walk there.
        SkipTime();
        return;
      }
      break;
    default: break;
  }
  if (matchglobals.kicktocontinue == 1) {
    if (KickHit()) SkipTime();
    return;
  }
  if (settings.debuglevel == 2) {
    if (KeyHit(9)) PostCloseRequest();
    if (KeyHit(84)) matchglobals.matchminute += 5;
    if (KeyHit(82)) TFormation::SetUp();
    if (KeyHit(80)) pitchglobals.pitchtype = (pitchglobals.pitchtype + 1) % 3;
    if (KeyHit(77)) pitchglobals.mowtype = (pitchglobals.mowtype + 1) % 6;
    if (KeyHit(87)) {
      weatherglobals.weathertype = KeyDown(162) ? 1 : 0;
      if (weatherglobals.doingweather == 1)
        TWeather::SetWeatherTimes(0, matchglobals.matchminute, weatherglobals.weathertype);
      else
        TWeather::SetWeatherTimes(matchglobals.matchminute, 120, weatherglobals.weathertype);
    }
  }
}

void TEngine::PauseEngine() {
  if (frameclock.currenttime < matchglobals.pausetime + 100) return;
  frameclock.currenttime = MilliSecs() - frameclock.starttime;
  if (matchglobals.enginemode == kModePaused) {
    matchglobals.enginemode = matchglobals.pausedmode;
    WriteLog(u"Unpause:" + IntToString(matchglobals.enginemode));
    TScreen_MatchPaused::LeaveToMatch();
    // The pause's screens (the team talk's formation, the pause menu and their backgrounds) are
    // not drawn in play: the textures made for them go, and come back if they are shown again.
    // So does the copy of the pause's repeated frame, which no frame of play ever takes up.
    ReleaseTexturesMadeSince(matchglobals.pausetextures);
    ReleaseKeptFrame();
    // The paused time does not count on the common clock.
    frameclock.starttime += frameclock.currenttime - matchglobals.pausetime;
    frameclock.currenttime = MilliSecs() - frameclock.starttime;
    frameclock.lasttime = frameclock.currenttime;
  } else {
    WriteLog("Pause");
    matchglobals.pausetime = frameclock.currenttime;
    matchglobals.pausedmode = matchglobals.enginemode;
    matchglobals.enginemode = kModePaused;
    matchglobals.pausetextures = TexturesMade();
    // The pause menu stands over the last picture of the match.
    TScreen_MatchPaused::SetUpScreen(
        GrabImage(int(screensystem.offsetx), int(screensystem.offsety), virtualwidth, virtualheight));
  }
  if (TPlayer::Ptr me = TPlayer::GetHumanPlayer(); me && me->joy) {
    me->joy->kickenabled = 0;
    me->joy->Clear();
  }
  FlushInput();
}

}  // namespace kv
