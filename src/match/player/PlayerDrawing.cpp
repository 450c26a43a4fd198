// Drawing a footballer: his painted sprite sheet, and the queued sprite with its shadow, the
// steered player's arrow or ring, the receiver highlight, the offside flag and, for the career
// player, his call, his status picture and his energy bar.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/Geometry.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "match/Ball.h"
#include "match/DrawOb.h"
#include "match/Engine.h"
#include "match/Kit.h"
#include "match/MatchMode.h"
#include "match/MatchSetup.h"
#include "match/Pitch.h"
#include "match/player/Player.h"
#include "ui/GameGlobals.h"
#include "ui/Options.h"

namespace kv {

namespace {

const String kWhite = u"FFFFFF", kBlack = u"000000", kGreen = u"00FF00", kYellow = u"FFFF00",
             kNone;

// Writes v's digits at out and returns the number written (at most 11).
int FormatInt(char16_t* out, int v) {
  char16_t digits[12];
  int n = 0;
  const bool negative = v < 0;
  unsigned u = negative ? 0u - unsigned(v) : unsigned(v);
  do {
    digits[n++] = char16_t(u'0' + u % 10);
    u /= 10;
  } while (u);
  int k = 0;
  if (negative) out[k++] = u'-';
  while (n) out[k++] = digits[--n];
  return k;
}

// The debug caption "F:<facing> Im:<frame>".
void FormatCaption(String& caption, int facing, int frame) {
  char16_t text[32] = {u'F', u':'};
  int n = 2;
  n += FormatInt(text + n, facing);
  for (char16_t c : {u' ', u'I', u'm', u':'}) text[n++] = c;
  n += FormatInt(text + n, frame);
  if (caption.compare(0, String::npos, text, size_t(n)) != 0) caption.assign(text, size_t(n));
}

// Sets the caption, written only when it reads differently. The usual ones (the four facings,
// the first 256 frames) are made once, so a frame then only compares and copies nothing.
void SetCaption(String& caption, int facing, int frame) {
  constexpr int kFacings = 4, kFrames = 256;
  static const std::vector<String> usual = [] {
    std::vector<String> v(size_t(kFacings * kFrames));
    for (int f = 0; f < kFacings; ++f)
      for (int i = 0; i < kFrames; ++i) FormatCaption(v[size_t(f * kFrames + i)], f, i);
    return v;
  }();
  if (facing < 0 || facing >= kFacings || frame < 0 || frame >= kFrames)
    return FormatCaption(caption, facing, frame);
  const String& want = usual[size_t(facing * kFrames + frame)];
  // Compared as bytes: the character-wise comparison was a fifth of a headless frame's drawing.
  if (caption.size() != want.size() ||
      std::memcmp(caption.data(), want.data(), want.size() * sizeof(char16_t)) != 0)
    caption = want;
}

// The flag fades a little every frame; a player still offside tops it up first.
void FadeOffsideFlag(TPlayer& p) {
  if (p.offsidealpha > 0) p.offsidealpha -= 0.035f;
}

}  // namespace

void TPlayer::PaintPlayer(const TKit& kit) {
  imgPlayer = kit.GetPaintedPlayerImage(bootcol, skincol, haircol, glovecol, playertunables.spritewidth_player,
                                        playertunables.spriteheight_player, playertunables.spritecount_player, AUTOIMAGEFLAGS);
  if (imgPlayer) SetImageHandle(imgPlayer, float(playertunables.handlex_player), float(playertunables.handley_player));
}

void TPlayer::RenderAll(float f) {
  if (!playerglobals.players) return;
  // Drawing leaves the list alone: a plain walk.
  playerglobals.players->ForEach([f](TPlayer& p) { p.Render(f); });
}

namespace {

// The drawn frame, which way the sprite faces and its turn while sliding, and the debug caption.
// Gives the sprite's horizontal scale (negative when mirrored).
float PoseSprite(TPlayer& p) {
  if (p.currentanim->empty()) {
    // A new figure starts standing, each at his own point of the idle sway.
    p.currentanim = &animStand;
    p.frame = RandomInt(0, 7);
  }
  p.imageframenumber = p.GetAnimFrame(1);

  float sx = playertunables.spritescale;
  if (p.KeeperDiving()) {
    if (p.xvel < 0) sx = -sx;
  } else if (p.facing == 0) {
    sx = -sx;
  }

  p.spriterotation = 0;
  if (p.PlayerSliding()) {
    switch (p.facing) {
      case 2: p.spriterotation = p.direction - 270; break;
      case 3: p.spriterotation = p.direction - 90; break;
      case 0: p.spriterotation = p.direction - 180; break;
      default: p.spriterotation = p.direction; break;
    }
  }

  SetCaption(p.obtext, p.facing, p.imageframenumber);
  return sx;
}

// The sprite and its shadow.
void QueueSprite(TPlayer& p, float rx, float ry, float rz, float sx) {
  const int rot = FloatToInt(p.spriterotation);
  TDrawOb::AddDrawOb({.img = p.imgPlayer, .x = rx, .y = ry, .z = rz, .frame = p.imageframenumber, .level = 3,
      .alph = 1, .rot = rot, .col = kWhite, .sclx = sx, .scly = playertunables.spritescale, .blend = 3, .txt = kNone});
  float offset = -2, shadowrot = float(rot);
  p.GetShadowOffsetAndRot(p.imageframenumber, offset, shadowrot);
  TDrawOb::AddDrawOb({.img = p.imgPlayer, .x = rx + 1, .y = ry + offset, .frame = p.imageframenumber,
      .level = 2, .alph = 0.35f, .rot = FloatToInt(shadowrot), .col = kBlack, .sclx = sx,
      .scly = playertunables.spritescale * 0.8f, .blend = 3, .txt = kNone});
}

// The steered player's arrow (filling up with the kick's power) while he aims, his ring else.
void QueueSteeringMark(TPlayer& p, const TBall* b, float rx, float ry, bool queue) {
  const bool booked = p.matchstats && p.matchstats->yellows > 0;
  const bool taking = b && b->setpiecetaker.get() == &p && matchglobals.setpieceready != 0 &&
                      frameclock.currenttime > matchglobals.setpieceready + 1000;
  // Asked even where nothing is queued: the answer can stamp the player's own clock.
  const bool aiming = (matchglobals.matchstate == kStateInPlay && !p.ForceControlCPU()) || taking;
  if (queue && aiming) {
    // The arrow fills up with the kick's power.
    int n = 0;
    if (p.kickpower > 15) n = std::min(FloatToInt((p.kickpower - 15) / 1.65f), 19);
    const float arrowrot = p.kickdirection != -1 ? p.kickdirection : p.direction;
    TDrawOb::AddDrawOb({.img = booked ? playerglobals.imgArrowYellow : playerglobals.imgArrowGreen, .x = rx, .y = ry, .frame = n,
        .level = 1, .alph = 0.5f, .rot = FloatToInt(arrowrot), .col = kWhite, .sclx = 0.4f, .scly = 0.4f,
        .blend = 3, .txt = kNone});
  } else if (queue) {
    TDrawOb::AddDrawOb({.img = playerglobals.imgHighlight, .x = rx, .y = ry, .level = 1, .alph = 0.5f,
        .col = booked ? kYellow : kGreen, .sclx = 0.4f, .scly = 0.4f, .blend = 3, .txt = kNone});
  }
}

// The offside flag over a man standing offside in play, fading in; then its fade.
void ShowOffsideFlag(TPlayer& p, const TBall* b, float rx, float ry, bool queue) {
  if (b && (matchglobals.matchstate == kStateInPlay || matchglobals.matchstate == kStateFreeKick) &&
      !(!b->controlledby && b->teaminpossession == p.teamid && p.offsidewhenkicked == 0) &&
      p.offside) {
    if (p.offsidealpha < 1) p.offsidealpha += 0.1f;
    if (queue)
      TDrawOb::AddDrawOb({.img = playerglobals.imgOffsideFlag, .x = rx - 8, .y = ry - 28, .level = 5, .alph = p.offsidealpha,
          .col = kWhite, .sclx = 0.5f, .scly = 0.5f, .blend = 3, .txt = kNone});
  }
  FadeOffsideFlag(p);
}

// One status picture over the career player's head; the passing ones blink.
struct Status {
  const Image* image = nullptr;
  float scale = 0.5f;
  bool blinks = false;
};

Status CareerStatus(const TPlayer& p) {
  Status s;
  if (MatchUser().injury != 0) {
    s.image = &enginemedia.imgInjury;
  } else if (p.matchstats && p.matchstats->reds > 0) {
    s.image = &enginemedia.imgRedCard;
    s.scale = 0.25f;
  } else if (p.selectionno > 10) {
    s.image = &enginemedia.imgSubstitution;
  } else {
    s.blinks = true;
    if (p.boozecount > 0 && frameclock.currenttime < p.boozedup + 2500) s.image = &enginemedia.imgBoozeFace;
    else if (p.nrgcount > 0 && frameclock.currenttime < p.nrgsickness + 5000) s.image = &enginemedia.imgSickFace;
    else if (p.unhappiness != 0 && frameclock.currenttime < p.unhappiness + 2000) s.image = &enginemedia.imgSadFace;
    else if (p.tiredness != 0 && frameclock.currenttime < p.tiredness + 2000) s.image = &enginemedia.imgTiredFace;
  }
  return s;
}

// The energy bar shows while play stands (or always, by option), never over a status.
void ShowEnergyBar(TPlayer& p, bool hasstatus, float rx, float ry, bool queue) {
  if (matchglobals.matchstate != kStateInPlay || options.showenergy) p.energybaralpha += 0.02f;
  else p.energybaralpha -= 0.02f;
  if (ActiveMode() || hasstatus) p.energybaralpha = 0;
  ClampFloat(p.energybaralpha, 0, 1);
  if (!(queue && p.energybaralpha > 0.01f)) return;
  const float energy = MatchUserEnergy();
  TDrawOb::AddDrawOb({.img = energy <= 30 ? enginemedia.imgEnergyBackRed : enginemedia.imgEnergyBack, .x = rx - 16, .y = ry - 50,
      .level = 5, .alph = p.energybaralpha, .col = kWhite, .sclx = 0.5f, .scly = 0.5f, .blend = 3,
      .txt = kNone});
  // Drawn leftwards from the bar's right end over the share already spent.
  TDrawOb::AddDrawOb({.img = enginemedia.imgEnergy, .x = rx + 15, .y = ry - 49, .level = 5, .alph = p.energybaralpha,
      .col = kWhite, .sclx = (energy - 100) / 200, .scly = 0.5f, .blend = 3, .txt = kNone});
}

// The career player's call for the ball, his status picture and his energy bar.
void ShowCareerMarks(TPlayer& p, float rx, float ry, bool queue) {
  if (queue && p.calling)
    TDrawOb::AddDrawOb({.img = playerglobals.imgSpeech, .x = rx + 8, .y = ry - 28, .level = 5, .alph = 1, .col = kWhite,
        .sclx = 0.5f, .scly = 0.5f, .blend = 3, .txt = kNone});
  const Status status = CareerStatus(p);
  if (queue && status.image && (!status.blinks || frameclock.currenttime % 500 < 350))
    TDrawOb::AddDrawOb({.img = *status.image, .x = rx, .y = ry - 35, .level = 5, .alph = 1, .col = kWhite,
        .sclx = status.scale, .scly = status.scale, .blend = 3, .txt = kNone});
  ShowEnergyBar(p, status.image != nullptr, rx, ry, queue);
}

}  // namespace

void TPlayer::Render(float f) {
  // Waiting in the tunnel, out of sight.
  if (x < float(-pitchglobals.sideline) - TPitch::YardsToPixels(33.5f)) return;

  // Where nothing can be seen nothing is queued; what drawing moves on (the drawn frame, the
  // sprite's turn, the caption, the fading flag and energy bar) moves on all the same.
  const TDrawTarget* target = TDrawOb::GetDrawTarget();
  const bool queue = !target || target->MakesPixels();

  const float rx = x * f + oldx * (1 - f);
  const float ry = y * f + oldy * (1 - f);
  const float rz = z * f + oldz * (1 - f);

  const float sx = PoseSprite(*this);
  if (queue) QueueSprite(*this, rx, ry, rz, sx);

  TBall* b = balllist.active.get();
  if (queue && playertunables.highlightpass == 1 && b && b->controlledby && b->controlledby->controller == 1 &&
      b->controlledby->teammateid == id)
    TDrawOb::AddDrawOb({.img = playerglobals.imgHighlight, .x = rx, .y = ry, .level = 2, .alph = 0.4f, .col = kWhite,
        .sclx = 0.6f, .scly = 0.4f, .blend = 3, .txt = kNone});

  if (matchglobals.matchstate == kStateTunnel || matchglobals.matchstate == kStateGoal ||
      matchglobals.matchstate == kStateShootOutKick || matchglobals.matchstate == kStateMatchOver) {
    FadeOffsideFlag(*this);
    return;
  }

  if (controller == 1) QueueSteeringMark(*this, b, rx, ry, queue);
  ShowOffsideFlag(*this, b, rx, ry, queue);
  if (tamsen) ShowCareerMarks(*this, rx, ry, queue);
}

void TPlayer::GetShadowOffsetAndRot(int frame, float& offset, float& rotation) {
  (void)frame;  // the drawn frame is the player's own
  if (ImageFalling()) {
    offset = -1;
  } else {
    rotation += 20;
    if (ImageJumping()) offset = -1;
  }
}

void TPlayer::RenderGUIAll(int a, int b) {
  if (!playerglobals.players) return;
  playerglobals.players->ForEach([a, b](TPlayer& p) { p.RenderGUI(a, b); });
}

void TPlayer::RenderGUI(int a, int b) {
  // A player draws nothing over the interface.
  (void)a;
  (void)b;
}

}  // namespace kv
