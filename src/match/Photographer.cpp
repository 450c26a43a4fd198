// The photographers: where they kneel, when they flash and how they are drawn.
#include "match/Photographer.h"

#include "core/Random.h"
#include "match/DrawOb.h"
#include "match/Engine.h"
#include "match/Pitch.h"
#include "match/Replay.h"
#include "platform/Image.h"
#include "ui/GameGlobals.h"

namespace kv {

TPhotographer::TState TPhotographer::state;

void TPhotographer::SetUp() {
  state.list = std::make_shared<ObjectList<TPhotographer>>();
  ReadCameraKeys(state.keys);
}

void TPhotographer::LoadMedia() {
  // The three views are one sheet, decoded when a photographer is first drawn: a match nobody
  // sees never decodes it, and the views drawn together share one decode.
  for (int v = 0; v < 3; ++v) {
    state.img[v] = LoadMyAnimImageWhenDrawn(u"EngineMedia/Match/Pitch/Photographer.png", 80, 112, v * 6, 6, -1);
    if (state.img[v]) SetImageHandle(state.img[v], 32, 112);
  }
}

void TPhotographer::Create(float x, float y, int facing, int pose) {
  if (!state.list) state.list = std::make_shared<ObjectList<TPhotographer>>();
  auto p = std::make_shared<TPhotographer>();
  p->x = x;
  p->y = y;
  p->facing = facing;
  p->pose = pose;
  p->flashmod = RandomInt(20, 60);
  state.list->AddLast(p);
}

void TPhotographer::SetUpPositions() {
  // A new match (or its replay) stands its own figures, never on top of the last ones.
  ClearAll();
  const float x1 = float(state.keys.camerax1), y1 = float(state.keys.cameray1);
  const float x2 = float(state.keys.camerax2), y2 = float(state.keys.cameray2);
  // One row behind each goal: a man outside each post line, more outwards in bigger grounds and
  // the inner places filled in the biggest. They kneel a pixel or few apart in depth so that
  // neighbours overlap in a fixed order.
  int n = 0;
  auto kneel = [&](float x, float y, int facing) {
    const float depth = float(1 + n % 5);
    const int pose = RandomInt(0, 2);
    Create(x, y + (facing == 2 ? -depth : depth), facing, pose);
    ++n;
  };
  for (int facing : {2, 1}) {
    const float y = facing == 2 ? -y2 : y2;
    kneel(-x2 - 40, y, facing);
    kneel(x2 + 40, y, facing);
    if (pitchglobals.stadiumsize >= 1)
      for (float off : {55.0f, 70.0f, 85.0f}) {
        kneel(-x2 - off, y, facing);
        kneel(x2 + off, y, facing);
      }
    if (pitchglobals.stadiumsize >= 3)
      for (float off : {40.0f, 55.0f, 70.0f, 85.0f}) {
        kneel(-x2 + off, y, facing);
        kneel(x2 - off, y, facing);
      }
  }
  if (pitchglobals.stadiumsize >= 2) {
    Create(-x1, -y1 - 150, 4, RandomInt(0, 2));
    Create(x1, -y1 - 150, 3, RandomInt(0, 2));
    Create(-x1, y1 + 150, 4, RandomInt(0, 2));
    Create(x1, y1 + 150, 3, RandomInt(0, 2));
  }
  if (pitchglobals.stadiumsize >= 3) {
    Create(x1, 160 - y1, 3, RandomInt(0, 2));
    Create(x1, y1 - 160, 3, RandomInt(0, 2));
  }
}

int TPhotographer::Flashing() const {
  // Only a goal is worth a picture, and only in the match or its replay (never behind the
  // front-end screens).
  if (matchglobals.matchstate != kStateGoal || flashmod <= 0) return 0;
  if (matchglobals.enginemode == kModeMatch) return frameclock.currenttime % flashmod == 1 ? 1 : 0;
  if (matchglobals.enginemode == kModeReplay) return matchglobals.replaycursor % flashmod == 1 ? 1 : 0;
  return 0;
}

void TPhotographer::RenderAll() {
  if (!state.list) return;
  for (const auto& p : *state.list) p->Render();
}

void TPhotographer::Render() const {
  int view = 2;
  if (facing == 1) view = 0;
  else if (facing == 2) view = 1;
  const float sx = facing == 3 ? -0.25f : 0.25f;
  const int frame = pose + (Flashing() ? 3 : 0);
  TDrawOb::AddDrawOb({.img = state.img[view], .x = x, .y = y, .frame = frame, .level = 3, .alph = 1,
      .col = u"FFFFFF", .sclx = sx, .scly = 0.25f, .blend = 3});
  // His shadow is flattened as the camera man's is (a quarter wide, a fifth high), so both
  // figures on the touch line cast alike; mirrored with him.
  TDrawOb::AddDrawOb({.img = state.img[view], .x = x, .y = y, .frame = frame, .level = 2, .alph = 0.3f, .rot = 20,
      .col = u"000000", .sclx = sx, .scly = 0.2f, .blend = 3});
}

void TPhotographer::ClearAll() {
  if (state.list) state.list->Clear();
}

void TPhotographer::Reset() { state = TState(); }

}  // namespace kv
