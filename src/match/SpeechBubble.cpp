// The managers' speech bubbles: queue timing and drawing.
#include "match/SpeechBubble.h"

#include <algorithm>

#include "match/Pitch.h"
#include "platform/Clock.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "ui/Colour.h"
#include "ui/GameGlobals.h"
#include "ui/Options.h"
#include "ui/Screen.h"

namespace kv {

TBossMessage::TState TBossMessage::state;

namespace {
constexpr int kBubbleTime = 1750;
constexpr int kBubbleGap = 500;
}  // namespace

void TBossMessage::SetUp() {
  if (!state.list) state.list = std::make_shared<ObjectList<TBossMessage>>();
}

void TBossMessage::LoadMedia() {
  if (!state.img) {
    state.img = LoadMyImageWhenDrawn(u"EngineMedia/Match/Other/Speech.png", -1);
    if (state.img) SetImageHandle(state.img, 51, 127);
  }
}

void TBossMessage::Create(int homeboss, const String& message, const String& colour) {
  if (options.bossoff == 1) return;
  if (!state.list) state.list = std::make_shared<ObjectList<TBossMessage>>();
  auto b = std::make_shared<TBossMessage>();
  b->homeboss = homeboss;
  // The managers stand 60 pixels outside the left touch line; the tip points just right of them.
  b->x = (float)(-pitchglobals.sideline - 50);
  b->y = homeboss != 0 ? 120.0f : -160.0f;
  b->message = message;
  b->starttime = MilliSecs() - frameclock.starttime;
  b->delaytime = kBubbleTime;
  b->finishtime = frameclock.currenttime + kBubbleTime;
  b->alfa = 1;
  b->colour = colour;
  b->flipit = -1;
  state.list->AddLast(b);
}

void TBossMessage::DrawAll(float zoom, float viewx, float viewy) {
  if (!state.list) return;
  const RasterFont old = GetImageFont();
  SetImageFont(screensystem.fonts[2]);
  SetScale(1, 1);
  int d = 0;
  for (const auto& b : *state.list) {
    if (b->starttime < d) {
      b->starttime = d + kBubbleGap;
      b->finishtime = d + b->delaytime + kBubbleGap;
    }
    b->Draw(zoom, viewx, viewy);
    d = b->finishtime;
  }
  SetImageFont(old);
  // The drawing state back to plain for whatever draws next.
  SetDrawStyle(u"FFFFFF", 1, 1, 0, ALPHABLEND);
}

void TBossMessage::Reset() { state = TState(); }

void TBossMessage::Draw(float zoom, float viewx, float viewy) {
  if (frameclock.currenttime < starttime) return;
  if (frameclock.currenttime > finishtime) {
    state.list->RemoveObject(this);
    return;
  }
  int t = (finishtime - starttime) / 100;
  if (t == 0) t = 1;
  if (frameclock.currenttime < starttime + 25 * t)
    alfa = (float)(frameclock.currenttime - starttime) / (float)t / 25.0f;
  else if (frameclock.currenttime > starttime + 75 * t)
    alfa = (float)(finishtime - frameclock.currenttime) / (float)t / 25.0f;
  else
    alfa = 1;  // fully shown in between, whatever the last fade frame left
  alfa = std::clamp(alfa, 0.0f, 1.0f);
  if (message.empty()) return;

  SetAlpha(alfa);
  SetColourHex(colour);
  const float sx = std::max(x * zoom - viewx, 50.0f);
  float sy = y * zoom - viewy;
  // Near the top of the screen the bubble hangs below its tip, and keeps doing so for its whole
  // life even when the camera moves.
  if (flipit == -1) flipit = sy < 128 ? 1 : 0;
  sy = std::max(sy, flipit ? 72.0f : 200.0f);
  sy = std::min(sy, (float)session.screenheight);

  const int tw = TextWidth(message), th = TextHeight(message);
  float tx = sx + 76 - (float)(tw / 2), ty;
  if (flipit) {
    float scx, scy;
    GetScale(scx, scy);
    SetScale(scx, -scy);
    DrawImage(state.img, sx, sy);
    SetScale(scx, scy);
    ty = sy + 88 - (float)(th / 2);
  } else {
    DrawImage(state.img, sx, sy);
    ty = sy - 88 - (float)(th / 2);
  }
  SetColour(0, 0, 0);
  SetAlpha(alfa);
  DrawText(message, tx, ty);
}

}  // namespace kv
