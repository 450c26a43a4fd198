// Drawing a footballer: his painted sprite sheet, and the queued sprite with its shadow, the
// steered player's arrow or ring, the receiver highlight, the offside flag and, for the career
// player, his call, his status picture and his energy bar.
#include <algorithm>
#include <vector>

#include "career/Profile.h"
#include "core/Geometry.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "match/Ball.h"
#include "match/DrawOb.h"
#include "match/Engine.h"
#include "match/Kit.h"
#include "match/Pitch.h"
#include "match/player/Player.h"
#include "minigames/Training.h"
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
  if (caption != want) caption = want;
}

// The flag fades a little every frame; a player still offside tops it up first.
void FadeOffsideFlag(TPlayer& p) {
  if (p.offsidealpha > 0) p.offsidealpha -= 0.035f;
}

}  // namespace

int TPlayer::PaintPlayer(const TKit& kit) {
  imgPlayer = kit.GetPaintedPlayerImage(bootcol, skincol, haircol, glovecol, spritewidth_player,
                                        spriteheight_player, spritecount_player, AUTOIMAGEFLAGS);
  if (imgPlayer) SetImageHandle(imgPlayer, float(handlex_player), float(handley_player));
  return 0;
}

int TPlayer::RenderAll(float f) {
  if (!list) return 0;
  // Drawing leaves the list alone: a plain walk.
  list->ForEach([f](TPlayer& p) { p.Render(f); });
  return 0;
}

int TPlayer::Render(float f) {
  // Waiting in the tunnel, out of sight.
  if (x < float(-sideline) - TPitch::YardsToPixels(33.5f)) return 0;

  // Where nothing can be seen nothing is queued; what drawing moves on (the drawn frame, the
  // sprite's turn, the caption, the fading flag and energy bar) moves on all the same.
  const TDrawTarget* target = TDrawOb::GetDrawTarget();
  const bool queue = !target || target->MakesPixels();

  const float rx = x * f + oldx * (1 - f);
  const float ry = y * f + oldy * (1 - f);
  const float rz = z * f + oldz * (1 - f);

  if (currentanim->empty()) {
    // A new figure starts standing, each at his own point of the idle sway.
    currentanim = &animStand;
    frame = RandomInt(0, 7);
  }
  imageframenumber = GetAnimFrame(1);

  float sx = spritescale;
  if (KeeperDiving()) {
    if (xvel < 0) sx = -sx;
  } else if (facing == 0) {
    sx = -sx;
  }

  spriterotation = 0;
  if (PlayerSliding()) {
    switch (facing) {
      case 2: spriterotation = direction - 270; break;
      case 3: spriterotation = direction - 90; break;
      case 0: spriterotation = direction - 180; break;
      default: spriterotation = direction; break;
    }
  }

  SetCaption(obtext, facing, imageframenumber);

  if (queue) {
    const int rot = FloatToInt(spriterotation);
    TDrawOb::AddDrawOb({.img = imgPlayer, .x = rx, .y = ry, .z = rz, .frame = imageframenumber, .level = 3,
        .alph = 1, .rot = rot, .col = kWhite, .sclx = sx, .scly = spritescale, .blend = 3, .txt = kNone});
    float offset = -2, shadowrot = float(rot);
    GetShadowOffsetAndRot(imageframenumber, offset, shadowrot);
    TDrawOb::AddDrawOb({.img = imgPlayer, .x = rx + 1, .y = ry + offset, .frame = imageframenumber,
        .level = 2, .alph = 0.35f, .rot = FloatToInt(shadowrot), .col = kBlack, .sclx = sx,
        .scly = spritescale * 0.8f, .blend = 3, .txt = kNone});
  }

  TBall* b = activeball.get();
  if (queue && highlightpass == 1 && b && b->controlledby && b->controlledby->controller == 1 &&
      b->controlledby->teammateid == id)
    TDrawOb::AddDrawOb({.img = imgHighlight, .x = rx, .y = ry, .level = 2, .alph = 0.4f, .col = kWhite,
        .sclx = 0.6f, .scly = 0.4f, .blend = 3, .txt = kNone});

  if (matchstate == kStateTunnel || matchstate == kStateGoal ||
      matchstate == kStateShootOutKick || matchstate == kStateMatchOver) {
    FadeOffsideFlag(*this);
    return 0;
  }

  const bool booked = matchstats && matchstats->yellows > 0;
  if (controller == 1) {
    const bool taking = b && b->setpiecetaker.get() == this && setpieceready != 0 &&
                        currenttime > setpieceready + 1000;
    // Asked even where nothing is queued: the answer can stamp the player's own clock.
    const bool aiming = (matchstate == kStateInPlay && !ForceControlCPU()) || taking;
    if (queue && aiming) {
      // The arrow fills up with the kick's power.
      int p = 0;
      if (kickpower > 15) p = std::min(FloatToInt((kickpower - 15) / 1.65f), 19);
      const float arrowrot = kickdirection != -1 ? kickdirection : direction;
      TDrawOb::AddDrawOb({.img = booked ? imgArrowYellow : imgArrowGreen, .x = rx, .y = ry, .frame = p,
          .level = 1, .alph = 0.5f, .rot = FloatToInt(arrowrot), .col = kWhite, .sclx = 0.4f, .scly = 0.4f,
          .blend = 3, .txt = kNone});
    } else if (queue) {
      TDrawOb::AddDrawOb({.img = imgHighlight, .x = rx, .y = ry, .level = 1, .alph = 0.5f,
          .col = booked ? kYellow : kGreen, .sclx = 0.4f, .scly = 0.4f, .blend = 3, .txt = kNone});
    }
  }

  if (b && (matchstate == kStateInPlay || matchstate == kStateFreeKick) &&
      !(!b->controlledby && b->teaminpossession == teamid && offsidewhenkicked == 0) &&
      offside) {
    if (offsidealpha < 1) offsidealpha += 0.1f;
    if (queue)
      TDrawOb::AddDrawOb({.img = imgOffsideFlag, .x = rx - 8, .y = ry - 28, .level = 5, .alph = offsidealpha,
          .col = kWhite, .sclx = 0.5f, .scly = 0.5f, .blend = 3, .txt = kNone});
  }
  FadeOffsideFlag(*this);

  if (!tamsen) return 0;
  if (queue && calling)
    TDrawOb::AddDrawOb({.img = imgSpeech, .x = rx + 8, .y = ry - 28, .level = 5, .alph = 1, .col = kWhite,
        .sclx = 0.5f, .scly = 0.5f, .blend = 3, .txt = kNone});

  // One status picture over his head; the passing ones blink.
  const Image* status = nullptr;
  float statusscale = 0.5f;
  bool blinks = false;
  if (currentprofile->injury != 0) {
    status = &imgInjury;
  } else if (matchstats && matchstats->reds > 0) {
    status = &imgRedCard;
    statusscale = 0.25f;
  } else if (selectionno > 10) {
    status = &imgSubstitution;
  } else {
    blinks = true;
    if (boozecount > 0 && currenttime < boozedup + 2500) status = &imgBoozeFace;
    else if (nrgcount > 0 && currenttime < nrgsickness + 5000) status = &imgSickFace;
    else if (unhappiness != 0 && currenttime < unhappiness + 2000) status = &imgSadFace;
    else if (tiredness != 0 && currenttime < tiredness + 2000) status = &imgTiredFace;
  }
  if (queue && status && (!blinks || currenttime % 500 < 350))
    TDrawOb::AddDrawOb({.img = *status, .x = rx, .y = ry - 35, .level = 5, .alph = 1, .col = kWhite,
        .sclx = statusscale, .scly = statusscale, .blend = 3, .txt = kNone});

  // The energy bar shows while play stands (or always, by option), never over a status.
  if (matchstate != kStateInPlay || showenergy) energybaralpha += 0.02f;
  else energybaralpha -= 0.02f;
  if (TTraining::trainingtype > 0 || status) energybaralpha = 0;
  ClampFloat(energybaralpha, 0, 1);
  if (queue && energybaralpha > 0.01f) {
    const float energy = currentprofile->energy;
    TDrawOb::AddDrawOb({.img = energy <= 30 ? imgEnergyBackRed : imgEnergyBack, .x = rx - 16, .y = ry - 50,
        .level = 5, .alph = energybaralpha, .col = kWhite, .sclx = 0.5f, .scly = 0.5f, .blend = 3,
        .txt = kNone});
    // Drawn leftwards from the bar's right end over the share already spent.
    TDrawOb::AddDrawOb({.img = imgEnergy, .x = rx + 15, .y = ry - 49, .level = 5, .alph = energybaralpha,
        .col = kWhite, .sclx = (energy - 100) / 200, .scly = 0.5f, .blend = 3, .txt = kNone});
  }
  return 0;
}

int TPlayer::GetShadowOffsetAndRot(int frame, float& offset, float& rotation) {
  (void)frame;  // the drawn frame is the player's own
  if (ImageFalling()) {
    offset = -1;
  } else {
    rotation += 20;
    if (ImageJumping()) offset = -1;
  }
  return 0;
}

int TPlayer::RenderGUIAll(int a, int b) {
  if (!list) return 0;
  list->ForEach([a, b](TPlayer& p) { p.RenderGUI(a, b); });
  return 0;
}

int TPlayer::RenderGUI(int a, int b) {
  // A player draws nothing over the interface.
  (void)a;
  (void)b;
  return 0;
}

}  // namespace kv
