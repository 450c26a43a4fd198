// The camera men: where they stand, what they follow and how they are drawn.
#include "match/CameraMan.h"

#include "core/Geometry.h"
#include "match/Ball.h"
#include "match/DrawOb.h"
#include "match/Engine.h"
#include "match/Pitch.h"
#include "match/player/Player.h"
#include "match/Replay.h"
#include "match/Tunables.h"
#include "platform/Image.h"

namespace kv {

TCameraMan::TState TCameraMan::state;

namespace {

using K = TCameraKeys;
const TTunable<K> kCameraKeys[] = {
    Tunable(u"camerax1", &K::camerax1, 0, 10000),
    Tunable(u"cameray1", &K::cameray1, 0, 10000),
    Tunable(u"camerax2", &K::camerax2, 0, 10000),
    Tunable(u"cameray2", &K::cameray2, 0, 10000),
};

}  // namespace

void ReadCameraKeys(TCameraKeys& keys) { ReadTunables<TCameraKeys>(keys, kCameraKeys); }

void TCameraMan::SetUp() {
  state.list = std::make_shared<ObjectList<TCameraMan>>();
  ReadCameraKeys(state.keys);
}

void TCameraMan::LoadMedia() {
  state.img = LoadMyAnimImage(u"EngineMedia/Match/Pitch/CameraMan.png", 64, 128, 0, 3, -1);
  if (state.img) SetImageHandle(state.img, 48, 96);
  state.imgCamera = LoadMyAnimImage(u"EngineMedia/Match/Pitch/Camera.png", 64, 64, 0, 3, -1);
  if (state.imgCamera) SetImageHandle(state.imgCamera, 16, 32);
}

void TCameraMan::Create(float x, float y) {
  if (!state.list) state.list = std::make_shared<ObjectList<TCameraMan>>();
  auto c = std::make_shared<TCameraMan>();
  c->x = x;
  c->y = y;
  state.list->AddLast(c);
}

void TCameraMan::SetUpPositions() {
  // A new match (or its replay) stands its own figures, never on top of the last ones.
  ClearAll();
  const float x1 = float(state.keys.camerax1), y1 = float(state.keys.cameray1);
  const float x2 = float(state.keys.camerax2), y2 = float(state.keys.cameray2);
  // The tunnel side always has its two; the far side and then the ends come with bigger grounds.
  Create(-x1, -y1);
  Create(-x1, y1);
  if (pitchglobals.stadiumsize >= 1) {
    Create(x1, -y1);
    Create(x1, y1);
  }
  if (pitchglobals.stadiumsize >= 2) {
    Create(-x2, -y2);
    Create(x2, -y2);
    Create(-x2, y2);
    Create(x2, y2);
  }
}

void TCameraMan::GetTarget(float& tx, float& ty) {
  tx = 0;
  ty = 0;
  if (matchglobals.enginemode == kModeReplay) {
    // In a replay the recorded frames say who is active: the scorer during a celebration,
    // otherwise the ball in play. When several qualify the last one found wins.
    bool found = false;
    if (matchglobals.matchstate == kStateGoal && playerglobals.players) {
      for (const auto& p : *playerglobals.players) {
        if (!p->replayframes) continue;
        const TReplayFrame* f = ReplayFrameOfStep(*p->replayframes, matchglobals.replaycursor);
        if (f && f->active) {
          tx = f->x;
          ty = f->y;
          found = true;
        }
      }
    }
    // The ball being filmed is the one whose recorded frame is active at the cursor, not the
    // live match's ball, which stands wherever play stopped.
    if (!found) {
      for (const TBall& b : balllist.list) {
        if (!b.replayframes) continue;
        const TReplayFrame* f = ReplayFrameOfStep(*b.replayframes, matchglobals.replaycursor);
        if (f && f->active) {
          tx = b.x;
          ty = b.y;
        }
      }
    }
    return;
  }
  if (balllist.active) {
    tx = balllist.active->x;
    ty = balllist.active->y;
  }
  if (matchglobals.matchstate == kStateGoal && matchglobals.goalscorer) {
    tx = matchglobals.goalscorer->x;
    ty = matchglobals.goalscorer->y;
  }
}

void TCameraMan::UpdateAll() {
  if (!state.list || state.list->Count() == 0) return;
  // Every man films the same thing, found once; turning leaves the list alone: a plain walk.
  float tx, ty;
  GetTarget(tx, ty);
  state.list->ForEach([tx, ty](TCameraMan& c) { c.rot.Measure(c.x, c.y, tx, ty); });
}

void TCameraMan::Update() {
  float tx, ty;
  GetTarget(tx, ty);
  rot.Measure(x, y, tx, ty);
}

void TCameraMan::RenderAll() {
  if (!state.list) return;
  for (const auto& c : *state.list) c->Render();
}

void TCameraMan::Render() const {
  int frame = 0, level = 4;
  bool mirrored = false;
  const float turn = rot;
  if (turn > 315 || turn < 45) frame = 0;
  else if (turn < 135) frame = 2;
  else if (turn < 225) mirrored = true;
  else {
    frame = 1;
    level = 3;  // filming up the pitch: the camera is behind him
  }
  const float sx = mirrored ? -0.25f : 0.25f;
  TDrawOb::AddDrawOb({.img = state.img, .x = x, .y = y, .frame = frame, .level = 3, .alph = 1, .col = u"FFFFFF",
      .sclx = sx, .scly = 0.25f, .blend = 3});
  // The shadow lies the same way whichever way he faces: never mirrored.
  TDrawOb::AddDrawOb({.img = state.img, .x = x, .y = y, .frame = frame, .level = 2, .alph = 0.3f, .rot = 20,
      .col = u"000000", .sclx = 0.25f, .scly = 0.2f, .blend = 3});
  const int camrot = int(mirrored ? turn + 180 : turn);
  // Held at his shoulders.
  TDrawOb::AddDrawOb({.img = state.imgCamera, .x = x, .y = y, .z = 17, .frame = frame, .level = level, .alph = 1,
      .rot = camrot, .col = u"FFFFFF", .sclx = sx, .scly = 0.25f, .blend = 3});
}

void TCameraMan::ClearAll() {
  if (state.list) state.list->Clear();
}

void TCameraMan::Reset() { state = TState(); }

}  // namespace kv
