// The match loop: fixed logic steps on the common clock, one drawing per frame eased between
// the last two camera positions, the per-step order of the match, the camera, the radar and the
// scoreboard.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "match/Ball.h"
#include "match/DrawOb.h"
#include "match/Engine.h"
#include "match/GroundCache.h"
#include "match/Kit.h"
#include "match/MatchMode.h"
#include "match/MatchSetup.h"
#include "match/OverlayLooks.h"
#include "match/PanelControls.h"
#include "match/Particle.h"
#include "match/Pitch.h"
#include "match/PitchMark.h"
#include "match/Replay.h"
#include "match/SpeechBubble.h"
#include "match/StatsMatch.h"
#include "match/Team.h"
#include "match/Weather.h"
#include "match/player/Player.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/ImageMemory.h"
#include "platform/Input.h"
#include "platform/Memory.h"
#include "platform/Window.h"
#include "ui/Colour.h"
#include "ui/GameGlobals.h"
#include "ui/Label.h"
#include "ui/Locale.h"
#include "ui/MatchFont.h"
#include "ui/Music.h"
#include "ui/Options.h"
#include "ui/PlayScript.h"
#include "ui/Screen.h"
#include "ui/ScreenMessage.h"
#include "ui/Settings.h"
#include "world/Competition.h"

namespace kv {

namespace {

// The step length of this frame: the match speed, three times as long in a slow replay.
float StepLength() {
  float s = float(options.matchspeed);
  if (matchglobals.enginemode == kModeReplay && matchglobals.slowmotion != 0) s *= 3;
  return s;
}

}  // namespace

void TEngine::BeginLoop() {
  WriteLog("MatchLoop");
  frameclock.currenttime = MilliSecs() - frameclock.starttime;
  frameclock.lasttime = frameclock.currenttime;
  if (ActiveMode()) {
    ForcePositionResetAll();
    matchglobals.matchstate = kStateTraining;
    if (MatchUser().wage == 0)
      PlayMusic(3);
    else
      PlayMusic(RandomInt(1, 2) == 1 ? 3 : 4);
  } else {
    PlayMusic(0);
  }
}

bool TEngine::StepFrame() {
  frameclock.currenttime = MilliSecs() - frameclock.starttime;
  frameclock.accumulator += frameclock.currenttime - frameclock.lasttime;
  frameclock.lasttime = frameclock.currenttime;
  const float s = StepLength();
  while (float(frameclock.accumulator) >= s) {
    switch (matchglobals.enginemode) {
      case kModePaused: TScreen::Update(); break;
      case kModeMatch: Update(); break;
      case kModeReplay: UpdateReplay(); break;
      default: break;
    }
    frameclock.accumulator = int(float(frameclock.accumulator) - s);
  }
  RenderGameEngine(float(frameclock.accumulator) / s);
  // The next frame's input: scripted events, then the system's.
  AdvanceInputFrame();
  PollSystem();
  // Closing the window stops the loop and leaves the request to the caller, whose loop ends
  // the program; the match is not ended and nothing is saved.
  return matchglobals.enginemode != kModeStopped && !PeekCloseRequest();
}

int TEngine::MatchLoop() {
  // Every texture made before the match's first frame belongs to the loading screen or the
  // front end, which the match never draws (the set-up let most of the front end's go already).
  const uint64_t frontend = TexturesMade();
  const int shown = groundcache.shown, fresh = groundcache.fresh, made = groundcache.made;
  BeginLoop();
  // The set-up's freed pictures are handed back once the first frames have drawn: drawing made
  // the textures, and the pictures that can be decoded again let their pixels go then. The
  // loading screen's and the front end's textures go with them, the pictures kept for loading
  // again (the match's own are drawn by now), and the kit sheets' scans (the footballers' frames
  // paint from their cuts).
  for (int frames = 0; StepFrame();)
    if (++frames == 3) {
      TScreen::LetLoadingScreenGo();
      ReleaseTexturesMadeBefore(frontend);
      ClearPictureCache();
      TKit::LetSheetScansGo();
      ReturnFreedMemory();
    }
  WriteLog(u"Ground: " + IntToString(groundcache.shown - shown) + u" frames from kept pieces, " +
           IntToString(groundcache.fresh - fresh) + u" drawn afresh, " + IntToString(groundcache.made - made) + u" pieces made, at most " +
           IntToString(int(groundcache.most)) + u" kept");
  return matchglobals.enginemode != kModeStopped ? 1 : 0;
}

void TEngine::RenderGameEngine(float f) {
  switch (matchglobals.enginemode) {
    case kModePaused: TScreen::Render(f); break;
    case kModeMatch: Render(f); break;
    case kModeReplay: RenderReplay(f); break;
    default: break;
  }
  TScreenMessage::DrawAll();
  if (settings.debuglevel == 2) {
    SetDrawStyle(u"FFFFFF", 1, 1, 0, 3);
    // The developer's lines in the bottom right corner: one font line apart, each ending 5
    // pixels inside the right edge, the last 5 pixels above the bottom.
    std::vector<String> lines;
    if (TPlayer::Ptr me = TPlayer::GetHumanPlayer(); me && me->matchstats)
      lines.push_back(u"Rating: " + IntToString(me->matchstats->rating));
    lines.push_back(u"FPS: " + IntToString(matchglobals.fps));
    lines.push_back(u"Time: " + IntToString(frameclock.currenttime));
    lines.push_back(u"Mem: " + IntToString(matchglobals.memalloced));
    lines.push_back(GetStringMatchState());
    const int line = std::max(10, TextHeight(u"0") + 1);
    int y = session.screenheight - 5 - line * static_cast<int>(lines.size());
    for (const String& text : lines) {
      DrawText(text, float(session.screenwidth - 5 - TextWidth(text)), float(y));
      y += line;
    }
  }
  // A scripted session looks at the frame before it is shown.
  StepPlayScript();
  Flip(1);
  matchglobals.fpsframes += 1;
  if (frameclock.currenttime > matchglobals.fpstime + 1000) {
    matchglobals.fpstime = frameclock.currenttime;
    matchglobals.fps = matchglobals.fpsframes;
    matchglobals.fpsframes = 0;
  }
}

void TEngine::Update() {
  UpdateSounds();
  UpdateOffset(0.1f);
  matchglobals.matchframe += 1;
  if (Recording()) {
    RecordReplayFrame(matchglobals.matchframe);
    TPlayer::RecordReplayFramesAll(matchglobals.matchframe);
    TBall::RecordReplayFramesAll(matchglobals.matchframe);
  }
  UpdateSetPieceReady();
  if (TMatchMode* mode = ActiveMode()) mode->Update();
  if (matchglobals.matchhometeam) matchglobals.matchhometeam->Update();
  if (matchglobals.matchawayteam) matchglobals.matchawayteam->Update();
  TPlayer::UpdateAll();
  TBall::UpdateAll();
  TPitch::Update();
  UpdateMatchTime();
  TWeather::Update(matchglobals.matchminute);
  TParticle::UpdateParticlesAll();
  CheckInput();
}

void TEngine::UpdateOffset(float rate) {
  matchglobals.oldviewx = matchglobals.viewx;
  matchglobals.oldviewy = matchglobals.viewy;
  matchglobals.oldviewzoom = matchglobals.viewzoom;
  float tx = 0, ty = 0;
  const float zoom = matchglobals.viewzoom;
  TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  if (balllist.active) {
    const TBall& b = *balllist.active;
    // A ball in the air is drawn its height up the screen from its shadow: the camera looks
    // half-way between the two, so a long high ball stays in the picture with its shadow.
    tx = b.x * zoom;
    ty = (b.y - b.z * 0.5f) * zoom;
    switch (matchglobals.matchstate) {
      case kStateCentre:
        if (b.setpiecetaker) {
          tx = b.setpiecetaker->x * zoom;
          ty = b.setpiecetaker->y * zoom;
        }
        break;
      case kStateGoal:
        if (matchglobals.goalscorer) {
          tx = matchglobals.goalscorer->x * zoom;
          ty = matchglobals.goalscorer->y * zoom;
        }
        break;
      case kStateTunnel:
        tx = float(-pitchglobals.sideline) * zoom;
        ty = 0;
        break;
      case kStateMatchOver: {
        tx = float(-pitchglobals.sideline) * zoom;
        ty = 0;
        if (std::shared_ptr<TTeam> winner = GetWinningClub()) {
          TPlayer::Ptr five;
          for (const TPlayer::Ptr& p : winner->squad)
            if (p->selectionno == 5) five = p;
          if (five) {
            tx = five->x * zoom;
            ty = five->y * zoom;
          }
        }
        break;
      }
      default:
        if (SetPiece() && b.setpiecetaker && b.setpiecetaker == b.controlledby) {
          const TPlayer& taker = *b.setpiecetaker;
          float d = 0;
          float a = float(taker.directiontogoal_opp);
          if (matchglobals.matchstate == kStateFreeKick || matchglobals.matchstate == kStateGoalKick) d = TPitch::YardsToPixels(10);
          if (matchglobals.matchstate == kStateCorner) {
            d = TPitch::YardsToPixels(20);
            a = GetAngle(taker.x, taker.y, 0, float(pitchglobals.penspoty * taker.GetShootingDirection()));
          }
          const float r = a * std::numbers::pi_v<float> / 180.0f;
          tx = (b.x + std::cos(r) * d) * zoom;
          ty = (b.y + std::sin(r) * d) * zoom;
        }
        break;
    }
    const bool sideholdsuser = (matchglobals.matchhometeam && matchglobals.matchhometeam->tamsenselno > -1) ||
                               (matchglobals.matchawayteam && matchglobals.matchawayteam->tamsenselno > -1);
    const bool takingsetpiece = SetPiece() && me && b.setpiecetaker == me;
    if (sideholdsuser && options.playercam > 0 && me && me->selectionno < 11 && !takingsetpiece &&
        matchglobals.matchstate != kStateTunnel && matchglobals.matchstate != kStatePenalty &&
        matchglobals.matchstate != kStateShootOut && matchglobals.matchstate != kStateShootOutKick) {
      if (options.playercam == 1) {
        tx = me->x * matchglobals.viewzoom;
        ty = me->y * matchglobals.viewzoom;
      } else {
        float fx = b.x, fy = b.y - b.z * 0.5f;
        if (TMatchMode* mode = ActiveMode())
          mode->GetFocus(*me, fx, fy);
        else
          fx = me->x, fy = me->y;
        const float z = float(session.screenheight - 100) /
                        (TPitch::YardsToPixels(15) + GetDistance(fx, fy, me->x, me->y));
        if (options.playercam == 2) {
          matchglobals.viewzoom += (z - matchglobals.viewzoom) * 0.075f;
          ClampFloat(matchglobals.viewzoom, 0.75f, 1.75f);
        } else {
          matchglobals.viewzoom += (z - matchglobals.viewzoom) * 0.05f;
          ClampFloat(matchglobals.viewzoom, 0.5f, 1.25f);
        }
        tx = (fx + me->x) / 2 * matchglobals.viewzoom;
        ty = (fy + me->y) / 2 * matchglobals.viewzoom;
      }
    }
  } else if (ActiveMode() && me) {
    float fx = me->x, fy = me->y;
    ActiveMode()->GetFocus(*me, fx, fy);
    tx = fx * matchglobals.viewzoom;
    ty = fy * matchglobals.viewzoom;
  }
  return EaseViewTo(tx, ty, rate);
}

void TEngine::EaseViewTo(float tx, float ty, float rate) {
  tx -= float(session.screenwidth / 2);
  ty -= float(session.screenheight / 2);
  matchglobals.viewx += (tx - matchglobals.viewx) * rate;
  matchglobals.viewy += (ty - matchglobals.viewy) * rate;
  // The bounds use the zoom as it now stands.
  const float bx = (float(pitchglobals.sideline) + TPitch::YardsToPixels(float(enginetunables.limitscrollx))) * matchglobals.viewzoom;
  const float by1 = (float(pitchglobals.goalline) + TPitch::YardsToPixels(float(enginetunables.limitscrolly1))) * matchglobals.viewzoom;
  const float by2 = (float(pitchglobals.goalline) + TPitch::YardsToPixels(float(enginetunables.limitscrolly2))) * matchglobals.viewzoom;
  if (-bx >= bx - float(session.screenwidth))
    matchglobals.viewx = -float(session.screenwidth / 2);
  else
    ClampFloat(matchglobals.viewx, -bx, bx - float(session.screenwidth));
  if (-by1 >= by1 - float(session.screenheight))
    matchglobals.viewy = -float(session.screenheight / 2);
  else
    ClampFloat(matchglobals.viewy, -by1, by2 - float(session.screenheight));
}

void TEngine::Render(float f) {
  const float x = Between(matchglobals.oldviewx, matchglobals.viewx, f);
  const float y = Between(matchglobals.oldviewy, matchglobals.viewy, f);
  const float zoom = Between(matchglobals.oldviewzoom, matchglobals.viewzoom, f);
  TPitch::Render(zoom, x, y);
  TPitchMark::Render();
  if (TMatchMode* mode = ActiveMode()) mode->Render();
  TPlayer::RenderAll(f);
  TBall::RenderAll(f);
  TDrawOb::RenderAll(zoom, x, y);
  TWeather::Render(0);
  TPlayer::RenderGUIAll(int(zoom), int(matchglobals.viewzoom));
  if (TMatchMode* mode = ActiveMode()) {
    mode->RenderScoreboard(f);
  } else {
    RenderRadar();
    RenderScoreboard();
  }
  TParticle::RenderParticlesAll(zoom, x, y);
  TBossMessage::DrawAll(zoom, x, y);
  // The celebration photo, from this frame as it is drawn and before it is shown.
  TakeCelebrationPhoto(zoom, x, y);
}

void TEngine::TakeCelebrationPhoto(float zoom, float vx, float vy) {
  if (matchglobals.photowanted && !CelebrationPhoto()) {
    const int sx = FloatToInt(matchglobals.photox * zoom - vx);
    const int sy = FloatToInt(matchglobals.photoy * zoom - vy);
    CelebrationPhoto() = GrabImage(sx - 80, sy - 55, 160, 110);
  }
  matchglobals.photowanted = false;
}

void TEngine::RenderRadar() {
  if (TDrawOb::Unseen() || options.radar == 0 || matchglobals.matchstate == kStateTunnel || matchglobals.matchstate == kStateGoal ||
      matchglobals.matchstate == kStateMatchOver)
    return;
  const TBall* ball = balllist.active.get();
  DrawRadar(0, ball != nullptr, ball ? ball->x : 0, ball ? ball->y : 0);
}

void TEngine::DrawRadar(int replay, bool hasball, float ballx, float bally) {
  const float t = options.radar == 1 ? 0.1f : 0.2f;
  const float cy = float(session.screenheight / 2);
  const float u = t * float(pitchglobals.goalline), v = float(pitchglobals.sideline) * t;
  SetBlend(3);
  SetScale(1, 1);
  SetAlpha(0.5f);
  SetColour(153, 255, 153);
  DrawRect(10, cy - u, 2 * v, 2 * u);
  SetAlpha(0.8f);
  SetColour(255, 255, 255);
  const float l = 10, r = 10 + 2 * v, top = cy - u, bottom = cy + u;
  DrawLine(l, top, r, top);
  DrawLine(l, bottom, r, bottom);
  DrawLine(l, top, l, bottom);
  DrawLine(r, top, r, bottom);
  DrawLine(l, cy, r, cy);
  const float bw = t * float(pitchglobals.penboxside), bd = t * (float(pitchglobals.penboxd) * 0.45f), mid = 10 + v;
  for (const float end : {top, bottom}) {
    const float inner = end == top ? end + bd : end - bd;
    DrawLine(mid - bw, end, mid - bw, inner);
    DrawLine(mid + bw, end, mid + bw, inner);
    DrawLine(mid - bw, inner, mid + bw, inner);
  }
  SetAlpha(1);
  const float s = options.radar == 1 ? 0.5f : 1.0f;
  SetScale(s, s);
  const int homeid = matchglobals.matchhometeam ? matchglobals.matchhometeam->id : -1;
  if (playerglobals.players) {
    for (const TPlayer::Ptr& p : *playerglobals.players) {
      if (p->selectionno > 10 || (p->matchstats && p->matchstats->reds != 0)) continue;
      // A replay shows only the men of the match, in their sides' colours.
      if (replay && !p->matchstats) continue;
      String colour = p->teamid == homeid ? matchglobals.radarcolourhome : matchglobals.radarcolouraway;
      if (!replay && p->controller == 1 && frameclock.currenttime % 500 < 250)
        colour = matchglobals.radarcolourhome == u"000000" ? u"FFFFFF" : u"000000";
      SetColourHex(colour);
      DrawImage(enginemedia.imgRadarPlayer, float(int(10 + v + t * p->x)), float(int(cy + t * p->y)), 0);
    }
  }
  if (hasball) {
    SetColour(255, 255, 255);
    DrawImage(enginemedia.imgRadarPlayer, float(int(10 + v + t * ballx)), float(int(cy + t * bally)), 1);
  }
  SetScale(1, 1);
}

namespace {

struct TStatRow {
  const char* key;
  const std::array<int, 2>* values;
  const char16_t* colour;
};

// The possession percentages as the panel shows them: rounding down may lose a point, which
// goes to the home side.
void PossessionPercent(int& home, int& away) {
  const float h = matchglobals.statpossession[0], a = matchglobals.statpossession[1];
  if (h + a <= 0) {
    home = away = 0;
    return;
  }
  home = int(100.0f / (h + a) * h);
  away = int(100.0f / (h + a) * a);
  if (home + away < 100) home = 100 - away;
}


// Before the kick-off: the two sides' names over the message band.
void DrawLineUpBanner(int sw, int sh) {
  TPanel_Controls::RenderPauseReplay(sw - 142, 10);
  DrawImageRect(sharedmedia.imgMessageBg, 0, float(sh / 2 - 180), float(sw), 360);
  DrawImageRect(sharedmedia.imgMessageLine, 0, float(sh / 2 - 182), float(sw), 4);
  DrawImageRect(sharedmedia.imgMessageLine, 0, float(sh / 2 + 178), float(sw), 4);
  const String home = matchglobals.matchhometeam ? matchglobals.matchhometeam->name : String();
  const String away = matchglobals.matchawayteam ? matchglobals.matchawayteam->name : String();
  TEngine::DrawMyText(home, float(sw / 2), float(sh / 2 - 100), 1, 1, 1, matchglobals.statsalpha, u"FFFFFF", 1);
  TEngine::DrawMyText(GetLocalisedText("tla_Versus"), float(sw / 2), float(sh / 2), 1, 1, 1,
             matchglobals.statsalpha, u"FFFFFF", 0);
  TEngine::DrawMyText(away, float(sw / 2), float(sh / 2 + 100), 1, 1, 1, matchglobals.statsalpha, u"FFFFFF", 1);
  TPanel_Controls::RenderKickToContinue();
}

// The half- and full-time panel's page 0, centred on cx: the sides' statistics.
void DrawSidesPage(int cx, int sw, int sh) {
  int y = sh / 2 - 220;
  DrawImageRect(sharedmedia.imgMessageBg, 0, float(y - 30), float(sw), 500);
  DrawImageRect(sharedmedia.imgMessageLine, 0, float(y - 32), float(sw), 4);
  DrawImageRect(sharedmedia.imgMessageLine, 0, float(y + 468), float(sw), 4);
  if (matchglobals.imgFlagHome && matchglobals.imgFlagAway) {
    SetDrawStyle(u"FFFFFF", 1, matchglobals.statsalpha, 0, 3);
    DrawImage(matchglobals.imgFlagHome, float(cx - 200), float(y - 58));
    DrawImage(matchglobals.imgFlagAway, float(cx + 200), float(y - 58));
    SetDrawStyle(u"FFFFFF", 1, 1, 0, 3);
  }
  TEngine::DrawMyText(matchglobals.matchhometeam ? matchglobals.matchhometeam->name : String(), float(cx - 200), float(y), 1, 1, 1,
             matchglobals.statsalpha, u"FFFFFF", 0);
  TEngine::DrawMyText(matchglobals.matchawayteam ? matchglobals.matchawayteam->name : String(), float(cx + 200), float(y), 1, 1, 1,
             matchglobals.statsalpha, u"FFFFFF", 0);
  y += 72;
  const int s1 = matchglobals.matchfixture ? matchglobals.matchfixture->score1 : 0, s2 = matchglobals.matchfixture ? matchglobals.matchfixture->score2 : 0;
  TEngine::DrawMyText(IntToString(s1), float(cx - 200), float(y), 1, 1, 1, matchglobals.statsalpha, u"FFFFFF", 1);
  TEngine::DrawMyText(IntToString(s2), float(cx + 200), float(y), 1, 1, 1, matchglobals.statsalpha, u"FFFFFF", 1);
  y += 72;
  static const TStatRow kRows[] = {
      {"Shots", &matchglobals.statshots, u"00FF00"},          {"On Target", &matchglobals.statontarget, u"99FF99"},
      {"Corners", &matchglobals.statcorners, u"FFFFFF"},      {"Offside", &matchglobals.statoffsides, u"FFFFFF"},
      {"Penalties", &matchglobals.statpenalties, u"FFFFFF"},  {"Free Kicks", &matchglobals.statfreekicks, u"FFFFFF"},
      {"Yellow Cards", &matchglobals.statyellows, u"FFFF00"}, {"Red Cards", &matchglobals.statreds, u"FF0000"},
  };
  for (const TStatRow& row : kRows) {
    TEngine::DrawMyText(IntToString((*row.values)[0]), float(cx - 200), float(y), 1, 1, 1, matchglobals.statsalpha, row.colour, 0);
    TEngine::DrawMyText(IntToString((*row.values)[1]), float(cx + 200), float(y), 1, 1, 1, matchglobals.statsalpha, row.colour, 0);
    TEngine::DrawMyText(ToUpper(GetLocalisedText(row.key)), float(cx), float(y), 1, 1, 1, matchglobals.statsalpha, row.colour, 0);
    y += 36;
  }
  y += 6;  // the last row stands 42 pixels below the one before (36 + 6)
  int ph = 0, pa = 0;
  PossessionPercent(ph, pa);
  TEngine::DrawMyText(IntToString(ph), float(cx - 200), float(y), 1, 1, 1, matchglobals.statsalpha, u"FFFFFF", 0);
  TEngine::DrawMyText(IntToString(pa), float(cx + 200), float(y), 1, 1, 1, matchglobals.statsalpha, u"FFFFFF", 0);
  TEngine::DrawMyText(ToUpper(GetLocalisedText("Possession")), float(cx), float(y), 1, 1, 1,
             matchglobals.statsalpha, u"FFFFFF", 0);
}

// Page 1, one screen to the right of page 0: the user's own statistics and the small pitch; the
// stick or the keys slide the panel between the pages.
void DrawMyStatsPage(const TPlayer::Ptr& me, int cx, int sw, int sh) {
  const int x = cx + sw - 10;
  int ry = sh / 2 - 174;
  TEngine::DrawMyText(GetLocalisedText("My Stats"), float(x + 40), float(ry), 2, 1, 1, matchglobals.statsalpha, u"FFFFFF", 1);
  ry += 72;
  const TStats_Match empty;
  const TStats_Match& st = me->matchstats ? *me->matchstats : empty;
  const bool metres = options.distance == 1;
  const float run = metres ? TPitch::PixelsToMetres(st.distance) : TPitch::PixelsToYards(st.distance);
  struct TMine {
    String label;
    int value;
    const char16_t* colour;
  };
  const auto* colour = kMyStatsColours;
  const TMine mine[] = {
      {ToUpper(GetLocalisedText("Goals")), st.CountStat(kStatGoal), colour[0]},
      {ToUpper(GetLocalisedText("Shots")), st.CountStat(kStatShot), colour[1]},
      {ToUpper(GetLocalisedText("Passes")), st.CountStat(kStatPass), colour[2]},
      {ToUpper(GetLocalisedText("Assists")), st.CountStat(kStatAssist), colour[3]},
      {ToUpper(GetLocalisedText("Headers")), st.CountStat(kStatHeader), colour[4]},
      {ToUpper(GetLocalisedText("Tackles")), st.CountStat(kStatBlock) + st.CountStat(kStatSlide), colour[5]},
      {ToUpper(GetLocalisedText("Fouls")), st.CountStat(kStatFoul), colour[6]},
      {ToUpper(GetLocalisedText("Yellow Cards")), st.yellows, colour[7]},
      {ToUpper(GetLocalisedText("Red Cards")), st.reds, colour[8]},
      {ToUpper(GetLocalisedText("Distance")) + u" (" +
           GetLocalisedText(metres ? "tla_Metres" : "tla_Yards") + u")",
       int(run), colour[9]},
  };
  for (const TMine& row : mine) {
    TEngine::DrawMyText(row.label, float(x - 40), float(ry), 2, 1, 0.8f, matchglobals.statsalpha, row.colour, 0);
    TEngine::DrawMyText(IntToString(row.value), float(x), float(ry), 1, 1, 0.8f, matchglobals.statsalpha, row.colour, 0);
    ry += int(36 * 0.8f) + 5;
  }
  st.DrawPitch(x + 225, sh / 2);
  const int port = 0;
  const bool joy = session.joystickcount > 0;
  if (matchglobals.statspanelx == 0 &&
      (KeyDown(options.controlRight[0]) || (joy && (JoyDown(options.controlRight[1], port) || JoyX(port) > 0.5f)))) {
    matchglobals.statspage = 1;
    if (me->matchstats) me->matchstats->SortListBy(kStatSortKind);
  } else if (matchglobals.statspanelx == sw &&
             (KeyDown(options.controlLeft[0]) || (joy && (JoyDown(options.controlLeft[1], port) || JoyX(port) < -0.5f)))) {
    matchglobals.statspage = 0;
  }
  if (matchglobals.statspage == 0)
    matchglobals.statspanelx = std::max(0, matchglobals.statspanelx - 50);
  else
    matchglobals.statspanelx = std::min(sw, matchglobals.statspanelx + 50);
}

// The shoot-out's tally in the bottom left corner: a flag per side and each kick's mark.
void DrawShootOutTally(int sh) {
  TEngine::DrawMyText(ToUpper(GetLocalisedText("Penalties")), 10, float(sh - 100), 0, 0, 0.5f, 1, u"FFFFFF", 0);
  if (matchglobals.imgFlagHome && matchglobals.imgFlagAway) {
    SetScale(0.5f, 0.5f);
    DrawImage(matchglobals.imgFlagHome, 30, float(sh - 60));
    DrawImage(matchglobals.imgFlagAway, 30, float(sh - 30));
    SetScale(1, 1);
  }
  int col = 66 - 26;
  for (int i = 1; i <= matchglobals.shootoutkicks - 1 && i < int(matchglobals.shootoutresults.size()); ++i) {
    if (i % 2 == 1) col += 26;
    const bool scored = matchglobals.shootoutresults[size_t(i)] == 1;
    TEngine::DrawMyText(scored ? u"1" : u"0", float(col), float(i % 2 == 1 ? sh - 60 : sh - 30), 1, 1, 0.5f,
               1, scored ? u"00FF00" : u"FF0000", 0);
  }
}

}  // namespace

void TEngine::RenderScoreboard() {
  SetColour(255, 255, 255);
  SetAlpha(1);
  const bool panelstate = matchglobals.matchstate == kStateTunnel || matchglobals.matchstate == kStateGoal ||
                          matchglobals.matchstate == kStateCentre || matchglobals.matchstate == kStateMatchOver;
  // The steps of 0.025 do not add up to exactly 1 in floats: the fade stops at its ends.
  if (panelstate) {
    if (matchglobals.statsalpha < 1) matchglobals.statsalpha = std::min(1.0f, matchglobals.statsalpha + 0.025f);
  } else if (matchglobals.statsalpha > 0) {
    matchglobals.statsalpha = std::max(0.0f, matchglobals.statsalpha - 0.025f);
  }
  const int sw = session.screenwidth, sh = session.screenheight;
  TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  if ((matchglobals.matchstate == kStateTunnel || matchglobals.matchstate == kStateMatchOver) && TScreenMessage::Count() == 0) {
    if (matchglobals.statpossession[0] == 0 && matchglobals.statpossession[1] == 0) {
      DrawLineUpBanner(sw, sh);
      return;
    }
    const int cx = sw / 2 - matchglobals.statspanelx;
    DrawSidesPage(cx, sw, sh);
    if (!me) {
      matchglobals.statspage = 0;
    } else {
      DrawMyStatsPage(me, cx, sw, sh);
    }
    TPanel_Controls::RenderKickToContinue();
    return;
  }
  matchglobals.statspage = 0;
  matchglobals.statspanelx = 0;
  // In play the scores, the hints and the shoot-out's tally are only pictures.
  if (TDrawOb::Unseen()) return;
  DrawScores();
  if (matchglobals.matchstate == kStateGoal || matchglobals.matchstate == kStateGoalKick || matchglobals.matchstate == kStateCorner)
    TPanel_Controls::RenderPauseReplay(sw - 142, 10);
  else if (!me || me->selectionno > 10)
    TPanel_Controls::RenderPauseSkipTime(sw - 142, 10);
  if (matchglobals.shootoutkicks > 0) DrawShootOutTally(sh);
}

namespace {

// The scoreboard's labels in the order they are drawn: the cup box under the rest.
std::array<TLabel*, 6> ScoreboardLabels() {
  const TEngineMedia& m = enginemedia;
  return {m.agglabel.get(), m.scorelabels[0].get(), m.scorelabels[1].get(), m.scorelabels[2].get(),
          m.scorelabels[3].get(), m.timelabel.get()};
}

void DrawScoreLabels() {
  for (TLabel* l : ScoreboardLabels())
    if (l->hidden == 0) l->Draw();
}

// The scoreboard as one picture at (x, y): the box its labels that show cover, with two pixels
// round it. Null where the pen would not place it as it is.
Image MakeScoreboardPicture(int& x, int& y) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const TLabel* l : ScoreboardLabels()) {
    if (l->hidden != 0) continue;
    x0 = std::min(x0, l->x);
    y0 = std::min(y0, l->y);
    x1 = std::max(x1, l->x + l->w);
    y1 = std::max(y1, l->y + l->h);
  }
  if (x1 <= x0 || y1 <= y0) return nullptr;
  x = int(std::floor(x0)) - 2;
  y = int(std::floor(y0)) - 2;
  const int w = int(std::ceil(x1)) + 2 - x, h = int(std::ceil(y1)) + 2 - y;
  return FlattenDrawing(x, y, w, h, DrawScoreLabels);
}

// A label's text set only when it changes: setting it measures it again. The pen keeps its font
// (measuring sets it; the label sets its own as it draws).
void SetScoreText(TLabel& l, const String& text) {
  if (l.txt == text) return;
  const RasterFont font = GetImageFont();
  l.SetText(text, u"", -1, -1);
  SetImageFont(font);
}

}  // namespace

void TEngine::DrawScores() {
  if (!enginemedia.scorelabels[0]) return;
  TEngineMedia& m = enginemedia;
  const int s1 = matchglobals.matchfixture ? matchglobals.matchfixture->score1 : 0, s2 = matchglobals.matchfixture ? matchglobals.matchfixture->score2 : 0;
  if (m.agglabel->hidden == 0 && matchglobals.matchfixture && matchglobals.matchfixture->leg == 2) {
    m.agglabel->SetFontSize(2);
    m.agglabel->SetText(GetLocalisedText("tla_Aggregate") + u" " + IntToString(matchglobals.firstleghome + s1) + u" - " +
                            IntToString(matchglobals.firstlegaway + s2),
                        u"", -1, -1);
    SetScoreText(*m.scorelabels[0], u"(" + IntToString(matchglobals.firstleghome) + u") " + IntToString(s1));
    SetScoreText(*m.scorelabels[2], u"(" + IntToString(matchglobals.firstlegaway) + u") " + IntToString(s2));
  } else {
    SetScoreText(*m.scorelabels[0], IntToString(s1));
    SetScoreText(*m.scorelabels[2], IntToString(s2));
  }
  SetScoreText(*m.timelabel, IntToString(matchglobals.matchminute));
  // Blended as one picture once the labels hold still, from a pen that places it as it is.
  const std::array<TLabel*, 6> labels = ScoreboardLabels();
  bool same = DrawState() == m.scorepenin;
  for (size_t i = 0; same && i < labels.size(); ++i) same = labels[i]->LooksAs(m.scorelooks[i]);
  if (same && m.scorepicture) {
    SetColour(255, 255, 255);
    SetAlpha(1);
    SetBlend(ALPHABLEND);
    DrawImage(m.scorepicture, float(m.scorepicturex), float(m.scorepicturey));
    SetDrawState(m.scorepenout);
    return;
  }
  if (!same) {
    for (size_t i = 0; i < labels.size(); ++i) m.scorelooks[i] = labels[i]->Look();
    m.scorepenin = DrawState();
    m.scorepicture = nullptr;
    m.scorepicturetried = false;
  } else if (!m.scorepicturetried) {
    m.scorepicturetried = true;
    m.scorepicture = MakeScoreboardPicture(m.scorepicturex, m.scorepicturey);
  }
  DrawScoreLabels();
  m.scorepenout = DrawState();
}

void TEngine::DrawMyText(StringView text, float x, float y, int halign, int valign, float scale,
                         float alpha, const String& colour, int font) {
  DrawInMatchFont(text, x, y, halign, valign, scale, alpha, colour, font);
}

}  // namespace kv
