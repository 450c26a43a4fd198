// Replay frames: each footballer's record of the last stretch of play, one frame per match
// step, and his figure restored from it and drawn while a replay plays.
#include "core/Geometry.h"
#include "core/Numbers.h"
#include "match/DrawOb.h"
#include "match/Engine.h"
#include "match/Pitch.h"
#include "match/Replay.h"
#include "match/player/Player.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "ui/GameGlobals.h"
#include "ui/MatchFont.h"
#include "ui/Options.h"

namespace kv {

namespace {

const String kWhite = u"FFFFFF", kBlack = u"000000", kNone;

// The initials' size, and the screen pixels between their lower edge and the top of the sprite.
constexpr float kInitialsScale = 0.35f;
constexpr float kInitialsGap = 2.0f;

// Half the height of the initials on the screen: the draw list centres a text on its point.
float InitialsHalfHeight() {
  if (!RendererIsOpen() || !matchfonts.bmfntMatchM) return 0;
  return float(matchfonts.bmfntMatchM->GetFontHeight()) * kInitialsScale / 2;
}

// How far above his feet the figure of that frame starts, in sprite pixels: the top of the
// frame's solid pixels under the handle (the whole frame above it when that is not known).
float FigureTop(const Image& img, int frame) {
  if (!img) return float(playertunables.handley_player);
  if (frame < 0 || size_t(frame) >= img->frames.size() || img->frames[size_t(frame)].Empty())
    return img->handley;
  return img->handley - float(img->frames[size_t(frame)].boxy0);
}

}  // namespace

void TPlayer::RecordReplayFramesAll(int frametime) {
  if (!playerglobals.players) return;
  // Recording leaves the list alone: a plain walk.
  playerglobals.players->ForEach([frametime](TPlayer& p) { p.RecordReplayFrame(frametime); });
}

void TPlayer::RecordReplayFrame(int frametime) {
  if (!replayframes) return;
  const int oldest = frametime - enginetunables.replaylength / timestep;
  TReplayFrame& f = NextReplayFrame(*replayframes, oldest);
  f.frametime = frametime;
  // The frame leaving the window nearly always carries his initials already.
  if (f.obtext != initials) f.obtext.assign(initials);
  f.obtype = 2;
  f.id = id;
  f.selno = selectionno;
  f.clubid = teamid;
  f.skincol = skincol;
  f.haircol = haircol;
  f.bootcol = bootcolint;
  f.glovecol = glovecolint;
  f.x = x;
  f.y = y;
  f.z = z;
  f.xvel = xvel;
  f.yvel = yvel;
  f.zvel = zvel;
  f.frame = imageframenumber;
  f.facing = facing;
  f.rotation = spriterotation;
  f.alph = 1.0f;
  // The camera of a replayed goal follows the scorer.
  f.active = matchglobals.matchstate == kStateGoal && matchglobals.goalscorer.get() == this ? 1 : 0;
  TrimReplayFrames(*replayframes, oldest);
}

void TPlayer::UpdateReplayAll(int frametime) {
  if (!playerglobals.players) return;
  for (const Ptr& p : *playerglobals.players) p->UpdateReplay(frametime);
}

void TPlayer::UpdateReplay(int frametime) {
  oldx = x;
  oldy = y;
  oldz = z;
  if (!replayframes) return;
  if (const TReplayFrame* f = ReplayFrameOfStep(*replayframes, frametime)) {
    x = f->x;
    y = f->y;
    z = f->z;
    xvel = f->xvel;
    yvel = f->yvel;
    zvel = f->zvel;
    facing = f->facing;
    spriterotation = f->rotation;
    imageframenumber = f->frame;
    obtext.assign(f->obtext);
    return;
  }
  // Not on the pitch at that step but later (he came on later): out of sight beside it, under
  // the initials his frames carry (not what the live match last wrote there, his pose's debug
  // caption). After his last frame he stays where that left him.
  if (const auto later = replayframes->FindFirst([frametime](const TReplayFrame& f) { return f.frametime > frametime; })) {
    oldx = x = float(-20 - pitchglobals.sideline);
    oldy = y = 0;
    facing = 1;
    imageframenumber = 0;
    obtext.assign(later->obtext);
  }
}

void TPlayer::RenderReplayAll(float tween) {
  if (!playerglobals.players) return;
  for (const Ptr& p : *playerglobals.players) p->RenderReplay(tween);
}

void TPlayer::RenderReplay(float tween) {
  if (x < float(-pitchglobals.sideline) - TPitch::YardsToPixels(33.5f)) return;
  const float px = oldx * (1 - tween) + x * tween;
  const float py = oldy * (1 - tween) + y * tween;
  const float pz = oldz * (1 - tween) + z * tween;
  const float sx = (KeeperDiving() && xvel < 0) || facing == 0 ? -playertunables.spritescale : playertunables.spritescale;
  const int rot = FloatToInt(spriterotation);
  TDrawOb::AddDrawOb({.img = imgPlayer, .x = px, .y = py, .z = pz, .frame = imageframenumber, .level = 3,
      .alph = 1, .rot = rot, .col = kWhite, .sclx = sx, .scly = playertunables.spritescale, .blend = 3, .txt = kNone});
  if (!obtext.empty() && options.displayinitials) {
    // Just above his head, wherever the sprite is drawn (in the air too) and at any zoom: the
    // sprite grows with the zoom, the text does not, so the text's own height and the gap are
    // screen pixels taken back through the zoom this frame is drawn at.
    const float zoom = Between(matchglobals.oldviewzoom, matchglobals.viewzoom, tween);
    const float head = py - pz - FigureTop(imgPlayer, imageframenumber) * playertunables.spritescale;
    const float lift = zoom > 0 ? (kInitialsGap + InitialsHalfHeight()) / zoom : 0;
    TDrawOb::AddDrawOb({.x = px, .y = head - lift, .level = 3, .alph = 0.75f, .col = kWhite,
        .sclx = kInitialsScale, .scly = kInitialsScale, .blend = 3, .txt = obtext});
  }
  float dy = -2, shadowrot = float(rot);
  GetShadowOffsetAndRot(imageframenumber, dy, shadowrot);
  TDrawOb::AddDrawOb({.img = imgPlayer, .x = px + 1, .y = py + dy, .frame = imageframenumber, .level = 2,
      .alph = 0.35f, .rot = FloatToInt(shadowrot), .col = kBlack, .sclx = sx, .scly = playertunables.spritescale * 0.8f,
      .blend = 3, .txt = kNone});
}

}  // namespace kv
