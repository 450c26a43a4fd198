// What a drill shows over the pitch in place of the match's radar and scoreboard: its counters
// at the top (balls left, seconds left, goals still needed), the banner with the title, level and
// a scrolling instruction before the challenge and again with the result after it, the club
// trial's instruction boxes at level 1, and the control hints.
#include "career/Profile.h"
#include "core/Text.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/PanelControls.h"
#include "match/player/Player.h"
#include "minigames/Training.h"
#include "platform/Graphics.h"
#include "ui/GameGlobals.h"
#include "ui/Label.h"
#include "ui/MatchFont.h"
#include "ui/Options.h"
#include "ui/Screen.h"

namespace kv {

namespace {

// The control hints of the drill running, under its scoreboard.
void RenderControls(float x, float y) {
  using H = TPanel_Controls::THint;
  const int kind = TTraining::run.trainingtype;
  const bool advanced = options.j_Scheme == 1;
  const TBall* b = TBall::GetActiveBall().get();
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  const bool atfeet = b && me && b->controlledby == me;
  std::array<H, 3> rows{};
  if (kind == kDrillPace || kind == kDrillDribbling) {
    rows = {H{&options.controlPause, "controls_Pause"}};
    if (TTraining::run.challengestate == kChallengeIntro) rows[1] = {&options.controlKick, "controls_Kick"};
  } else if (TacklingDrill(kind)) {
    if (advanced)
      rows = {H{&options.controlKick3, "controls_Tackle"}};
    else
      rows = {H{&options.controlKick, "controls_Tackle"}, H{&options.controlPause, "controls_Pause"}};
  } else if (SetPieceDrill(kind) || (kind == kDrillShooting && atfeet)) {
    if (advanced)
      rows = {H{&options.controlKick2, "controls_Pass"}, H{&options.controlKick3, "controls_Lob"},
              H{&options.controlKick, "controls_Shoot"}};
    else
      rows = {H{&options.controlKick, "controls_Kick"}, H{&options.controlPause, "controls_Pause"}};
  } else if (kind == kDrillHeading || kind == kDrillHeadingAdvanced) {
    if (advanced)
      rows = {H{&options.controlKick2, "controls_HeadLow"}, H{&options.controlKick3, "controls_HeadHigh"},
              H{&options.controlKick, "controls_HeadHard"}};
    else
      rows = {H{&options.controlKick, "controls_Head"}, H{&options.controlPause, "controls_Pause"}};
  } else if (kind == kDrillShooting) {
    if (advanced)
      rows = {H{&options.controlKick2, "controls_CallLow"}, H{&options.controlKick3, "controls_CallHigh"},
              H{&options.controlKick, "controls_CallHard"}};
    else
      rows = {H{&options.controlKick, "controls_Call"}, H{&options.controlPause, "controls_Pause"}};
  }
  TPanel_Controls::RenderHints(x, y, SetPieceDrill(kind) ? "controls_Aim" : "controls_Run", rows);
}

float InstructionWidth() {
  return matchfonts.bmfntMatchM ? float(matchfonts.bmfntMatchM->GetTxtWidth(TTraining::run.state.instruction)) : 0.0f;
}

// The banner across the middle: title, level and the instruction ticker at tx.
void Banner(int y0, float tx) {
  const TTrainingState& s = TTraining::run.state;
  const int sw = session.screenwidth;
  DrawImageRect(sharedmedia.imgMessageBg, 0, float(y0 - 30), float(sw), 300);
  DrawImageRect(sharedmedia.imgMessageLine, 0, float(y0 - 32), float(sw), 4);
  DrawImageRect(sharedmedia.imgMessageLine, 0, float(y0 + 268), float(sw), 4);
  TEngine::DrawMyText(s.title, float(sw / 2), float(y0 + 50), 1, 1, 1, 1, u"FFFFFF", 1);
  TEngine::DrawMyText(s.leveltext, float(sw / 2), float(y0 + 150), 1, 1, 1, 1, u"FFFF00", 0);
  TEngine::DrawMyText(s.instruction, tx, float(y0 + 220), 0, 1, 1, 1, u"FFFFFF", 0);
}

void Icon(const Image& img, int x, int y) {
  if (!img) return;
  SetColour(255, 255, 255);
  SetAlpha(1);
  DrawImage(img, float(x), float(y), 0);
}

}  // namespace

void TTraining::AnimateScoreboard() {
  TTrainingState& s = run.state;
  if (run.challengestate != kChallengeRunning) {
    s.oldtickerx = s.tickerx;
    s.tickerx -= 7.5f;
    // Scrolled fully out to the left: it comes in again from the right edge.
    if (s.tickerx < -InstructionWidth()) s.tickerx = s.oldtickerx = float(session.screenwidth);
  }
  if (run.challengestate == kChallengeIntro) {
    s.panelx = float(screensystem.offsetx) + 10;
    s.panelspeed = 0.5f;
  } else if (run.challengestate == kChallengeRunning) {
    // The hint panel slides, faster and faster, from the layout's margin to the window's.
    if (s.panelx > 10) {
      s.panelx -= s.panelspeed;
      s.panelspeed *= 1.25f;
    }
    if (s.panelx < 10) s.panelx = 10;
  }
}

void TTraining::FillTrialLabels(const String& explanation, int counter, const String& countertext) {
  if (media.triallabels[0]) media.triallabels[0]->SetText(explanation, u"", -1, -1);
  if (counter >= 2 && counter <= 4 && media.triallabels[size_t(counter - 1)])
    media.triallabels[size_t(counter - 1)]->SetText(countertext, u"", -1, -1);
}

void TTraining::RenderScoreboard(float tween) {
  const TTrainingState& s = run.state;
  const int sw = session.screenwidth, sh = session.screenheight;
  const float tx = s.tickerx * tween + s.oldtickerx * (1 - tween);
  if (run.challengestate == kChallengeIntro) {
    // The trial's boxes stand in for the banner at level 1; a career drill at level 1 (no
    // trial text) shows the banner rather than an empty box.
    if (s.level == 1 && media.triallabels[0] && !media.triallabels[0]->txt.empty()) {
      if (const auto& l = media.triallabels[0]) {
        l->SetPosition(float(screensystem.offsetx) + 164, float(sh - 184), 1);
        l->Draw();
      }
      for (int i = 1; i < 4; ++i) {
        const auto& l = media.triallabels[size_t(i)];
        if (!l || l->txt.empty()) continue;
        const float x = i == 1 ? 20.0f : i == 2 ? float(sw / 2) - l->w / 2 : float(sw - 20) - l->w;
        l->SetPosition(x, 120, 1);
        l->Draw();
      }
    } else {
      Banner(sh / 2 - 170, tx);
    }
  } else if (run.challengestate == kChallengeOver) {
    Banner(sh / 2 - 150, tx);
    TPanel_Controls::RenderKickToContinue();
  }
  if (s.balls > -1) {
    Icon(media.imgBallIcon, 40, 20);
    TEngine::DrawMyText(IntToString(s.balls), 70, 0, 0, 0, 1, 1, u"FFFFFF", 1);
  }
  if (s.timeleft > -1) {
    Icon(media.imgStopWatch, sw / 2 - 80, 20);
    TEngine::DrawMyText(IntToString(s.timeleft), float(sw / 2 - 50), 0, 0, 0, 1, 1, u"FFFF00", 1);
  }
  if (s.goalsneeded > -1) {
    Icon(media.imgGoalIcon, sw - 150, 20);
    TEngine::DrawMyText(IntToString(s.goalsneeded), float(sw - 100), 0, 0, 0, 1, 1, u"FFFFFF", 1);
  }
  if (run.challengestate != kChallengeOver) RenderControls(s.panelx, float(sh - 184));
}

}  // namespace kv
