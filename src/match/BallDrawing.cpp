#include "match/Ball.h"

#include "core/Numbers.h"
#include "match/DrawOb.h"
#include "match/Engine.h"
#include "match/player/Player.h"

namespace kv {

int TBall::RenderAll(float f) {
  // Stand-in until the ball's drawing lands in full: the ball, its shadow and the landing
  // marker, so that a match can be watched; no highlight, ten-yard circle or replay frames yet.
  for (const TBall& b : list) {
    if (b.hideball || b.alph <= 0) continue;
    const float px = b.x * f + b.oldx * (1 - f);
    const float py = b.y * f + b.oldy * (1 - f);
    const float pz = b.z * f + b.oldz * (1 - f);
    TDrawOb::AddDrawOb(imgBallShadow, px, py, 0, 0, 2, b.alph * 0.35f, 0, u"FFFFFF", spritescale,
                       spritescale, 3, 0, u"", 0, 0);
    const float s = spritescale * b.GetHeightScale(FloatToInt(b.z));
    TDrawOb::AddDrawOb(imgBall, px, py, pz, b.frame, 3, b.alph, 0, b.colour, s, s, 3, 0, u"", 0,
                       0);
    if (b.z > 20 && !b.controlledby && matchstate == kStateInPlay)
      TDrawOb::AddDrawOb(imgBallMarker, b.metax, b.metay, 0, 0, 2, b.alph, 0, u"FFFF00", 1, 1, 3,
                         0, u"", 0, 0);
  }
  return 0;
}

int TBall::RecordReplayFramesAll(int frametime) {
  (void)frametime;
  return 0;
}

int TBall::CreateReplayBalls(const TReplay& replay) {
  (void)replay;
  return 0;
}

}  // namespace kv
