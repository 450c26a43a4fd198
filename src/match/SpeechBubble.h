// The managers' touch-line shouts: a speech bubble over the home or the away manager, one at a
// time, 1750 ms each with 500 ms between them. Bubbles sit in pitch coordinates and are drawn
// through the camera; only drawing advances the queue.
#pragma once
#include <memory>

#include "core/ObjectList.h"
#include "core/String.h"
#include "ui/Media.h"

namespace kv {

struct TBossMessage {
  int homeboss = 0;   // non-zero: the home manager
  float x = 0, y = 0;  // the bubble's tip, pitch pixels
  String message;
  int starttime = 0;
  int delaytime = 0;
  int finishtime = 0;
  int delaystart = 0;
  float alfa = 0;
  String colour;   // the bubble's tint
  int flipit = -1;  // -1 not yet drawn, 0 upright, 1 mirrored below the tip

  // The queue of shouts and the bubble: one object, so that Reset brings every field back; each
  // use names it (`state.list`, outside the type `TBossMessage::state.list`).
  struct TState {
    std::shared_ptr<ObjectList<TBossMessage>> list;
    Image img;  // handle at (51, 127), the tip of the bubble
    bool operator==(const TState&) const = default;
  };
  static TState state;

  // Creates the list when missing.
  static void SetUp();
  // Loads the bubble once, with the match's media.
  static void LoadMedia();
  // Queues a shout; nothing while the option bossoff is 1.
  static void Create(int homeboss, const String& message, const String& colour);
  static void DrawAll(float zoom, float viewx, float viewy);
  // Back to before the first set-up: the queue and the bubble let go (TEngine::Reset).
  static void Reset();

  void Draw(float zoom, float viewx, float viewy);
};

}  // namespace kv
