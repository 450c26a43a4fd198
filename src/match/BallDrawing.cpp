// The ball on the draw list (shadow, ball, landing marker, the user's highlight and the red
// ten-yard circle) and its replay frames: recorded each step, played back, and rebuilt from a
// stored replay.
#include <algorithm>
#include <unordered_map>

#include "core/Geometry.h"
#include "core/Numbers.h"
#include "match/Ball.h"
#include "match/DrawOb.h"
#include "match/Engine.h"
#include "match/Pitch.h"
#include "match/Replay.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "ui/GameGlobals.h"
#include "ui/Options.h"

namespace kv {

namespace {

void Queue(const Image& img, float x, float y, float z, int frame, int level, float alpha,
           const String& colour, float scale) {
  TDrawOb::AddDrawOb({.img = img, .x = x, .y = y, .z = z, .frame = frame, .level = level, .alph = alpha,
      .col = colour, .sclx = scale, .scly = scale, .blend = 3});
}

}  // namespace

void TBall::RenderAll(float f) {
  for (TBall& b : balllist.list) b.Render(f);
}

void TBall::RenderReplayAll(float f) {
  for (TBall& b : balllist.list) b.RenderReplay(f);
}

void TBall::RenderReplay(float f) {
  // A faded ball draws nothing: the old balls of earlier restarts cost no draw entries.
  if (hideball || alph <= 0 || TDrawOb::Unseen()) return;
  const float px = x * f + oldx * (1 - f);
  const float py = y * f + oldy * (1 - f);
  const float pz = z * f + oldz * (1 - f);
  Queue(ballmedia.imgBallShadow, px, py, 0, 0, 2, alph * 0.35f, u"FFFFFF", playertunables.spritescale);
  // The ball grows with its height, as if nearer the camera.
  Queue(ballmedia.imgBall, px, py, pz, frame, 3, alph, colour, playertunables.spritescale * GetHeightScale(int(z)));
}

void TBall::Render(float f) {
  if (hideball) return;
  // Where nothing can be seen nothing is queued; the glow's and the circle's fades move on.
  const bool queue = !TDrawOb::Unseen();
  RenderReplay(f);
  if (queue && z > 20 && alph > 0 && !controlledby && matchglobals.matchstate == kStateInPlay)
    Queue(ballmedia.imgBallMarker, metax, metay, 0, 0, 2, alph, u"FFFF00", 1);
  if (!active) return;

  if (options.highlightball) {
    // The glow under the ball fades while the user has it: it is there to find the ball.
    if (controlledby && controlledby->tamsen)
      ballglobals.highlightalpha -= 0.02f;
    else
      ballglobals.highlightalpha += 0.01f;
    ClampFloat(ballglobals.highlightalpha, 0, 0.2f);
    if (queue) {
      const float px = x * f + oldx * (1 - f);
      const float py = y * f + oldy * (1 - f);
      Queue(playerglobals.imgHighlight, px, py - 1, 0, 0, 1, ballglobals.highlightalpha, u"FFFFFF", 0.5f);
    }
  }

  // The red circle warns the user's player off an opponents' free kick or corner.
  if (matchglobals.matchstate == kStateFreeKick || matchglobals.matchstate == kStateCorner) {
    const bool homeball = matchglobals.matchhometeam && teaminpossession == matchglobals.matchhometeam->id;
    const std::shared_ptr<TTeam>& defending = homeball ? matchglobals.matchawayteam : matchglobals.matchhometeam;
    if (defending) {
      const float near = TPitch::YardsToPixels(10.1f);
      for (const TPlayer::Ptr& p : defending->squad)
        if (p->tamsen && GetDistance(p->x, p->y, x, y) < near) ballglobals.tenyardsalpha += 0.01f;
    }
  }
  ballglobals.tenyardsalpha -= 0.005f;
  ClampFloat(ballglobals.tenyardsalpha, 0, 0.1f);
  if (queue && ballglobals.tenyardsalpha > 0)
    Queue(ballmedia.imgTenYards, float(setpiecex), float(setpiecey), 0, 0, 2, ballglobals.tenyardsalpha, u"FF0000",
          0.5f);
}

void TBall::RecordReplayFramesAll(int frametime) {
  for (TBall& b : balllist.list) b.RecordReplayFrame(frametime);
}

void TBall::RecordReplayFrame(int frameno) {
  if (!replayframes) return;
  ObjectList<TReplayFrame>& frames = *replayframes;
  const int oldest = frameno - enginetunables.replaylength / timestep;
  // Once the window is full the frame leaving it carries this step's: recording then allocates
  // nothing.
  TReplayFrame& f = NextReplayFrame(frames, oldest);
  f.frametime = frameno;
  f.id = id;
  // The frame leaving the window nearly always carries the same colour already.
  if (f.obtext != colour) f.obtext = colour;
  f.obtype = 1;
  f.x = x;
  f.y = y;
  f.z = z;
  f.frame = frame;
  f.alph = alph;
  f.active = active;
  TrimReplayFrames(frames, oldest);
}

void TBall::UpdateReplayAll(int frametime) {
  for (TBall& b : balllist.list) b.UpdateReplay(frametime);
}

void TBall::UpdateReplay(int frameno) {
  oldx = x;
  oldy = y;
  oldz = z;
  // A ball with no frame of this step is not there.
  alph = 0;
  if (replayframes)
    if (const TReplayFrame* f = ReplayFrameOfStep(*replayframes, frameno)) {
      x = f->x;
      y = f->y;
      z = f->z;
      frame = f->frame;
      alph = f->alph;
      colour = f->obtext;
    }
  // Nor is a ball the keeper holds in his hands at that step.
  hideball = 0;
  if (!playerglobals.players) return;
  for (const TPlayer::Ptr& p : *playerglobals.players) {
    if (p->selectionno != 0 || !p->replayframes) continue;
    const TReplayFrame* k = ReplayFrameOfStep(*p->replayframes, frameno);
    if (k && p->ImageHoldingBall(k->frame)) {
      hideball = 1;
      break;
    }
  }
}

void TBall::CreateReplayBalls(const TReplay& replay) { CreateReplayBalls(replay.ballframes); }

void TBall::CreateReplayBalls(const ObjectList<TReplayFrame>& ballframes) {
  ClearAll();
  // One ball per id, whatever order a file keeps them in, so every frame finds its ball.
  std::unordered_map<int, size_t> byid;
  for (const auto& f : ballframes) {
    auto at = byid.find(f->id);
    if (at == byid.end()) {
      TBall b;
      b.id = f->id;
      b.replayframes = std::make_shared<ObjectList<TReplayFrame>>();
      balllist.list.push_back(std::move(b));
      at = byid.emplace(f->id, balllist.list.size() - 1).first;
    }
    balllist.list[at->second].replayframes->AddLast(f);
  }
}

}  // namespace kv
