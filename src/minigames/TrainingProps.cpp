#include "minigames/TrainingProps.h"

#include <algorithm>
#include <cmath>

#include "core/Geometry.h"
#include "core/Random.h"
#include "core/Trig.h"
#include "match/Ball.h"
#include "match/DrawOb.h"
#include "match/MatchSounds.h"
#include "match/Pitch.h"
#include "match/player/Player.h"
#include "platform/Overlap.h"
#include "ui/GameGlobals.h"
#include "ui/Media.h"

namespace kv {

TTrainingPropMedia propmedia;

namespace {

float YtP(float yards) { return TPitch::YardsToPixels(yards); }

void Play(const Sound& sound, const SoundChannel& channel) {
  if (sound) PlaySound(sound, channel);
}

TBall* Ball() { return TBall::GetActiveBall().get(); }

// A loose ball that hits a cone or a dummy turns back with 60 % of its speed; a ball at a
// player's feet goes on with him.
void BounceOff(TBall& b) {
  if (b.controlledby) return;
  b.direction += float(RandomInt(160, 200));
  b.velocity *= 0.6f;
}

Image LoadStrip(const char16_t* path, int w, int h, float hx, float hy) {
  Image img = LoadMyAnimImageWhenDrawn(path, w, h, 0, 3, -1);
  if (img) SetImageHandle(img, hx, hy);
  return img;
}

// The pulse of live zones and lines: alpha 0 -> 1 -> 0 every two seconds.
float Pulse() {
  float a = float(frameclock.currenttime % 2000) * 0.001f;
  if (a > 1) a = 2 - a;
  return a;
}

// The shadow every standing prop casts: its sprite in black, a little to the right.
void Shadow(const TTrainingObject& o, float dy, int rotation) {
  TDrawOb::AddDrawOb({.img = o.img, .x = o.x + 1.5f, .y = o.y + dy, .frame = o.frame, .level = 2, .alph = o.alph * 0.3f, .rot = rotation, .col = u"000000", .sclx = playertunables.spritescale, .scly = playertunables.spritescale, .blend = 3});
}

}  // namespace

// ---- The list -------------------------------------------------------------------------------

void TTrainingObject::Add(const TrainingObjectPtr& object) { TTraining::run.props.push_back(object); }

void TTrainingObject::Remove() {
  const auto at = std::find_if(TTraining::run.props.begin(), TTraining::run.props.end(),
                               [this](const TrainingObjectPtr& p) { return p.get() == this; });
  if (at != TTraining::run.props.end()) TTraining::run.props.erase(at);
}

void TTrainingObject::UpdateAll() {
  if (TTraining::run.props.empty()) return;
  // A prop may take itself off the list while it updates (a split line, a faded zone): the
  // pass runs over the props that stood at its start.
  const std::vector<TrainingObjectPtr> pass = TTraining::run.props;
  for (const TrainingObjectPtr& p : pass) p->Update();
}

void TTrainingObject::RenderAll() {
  for (const TrainingObjectPtr& p : TTraining::run.props) p->Render();
}

void TTrainingObject::ClearAll() {
  while (!TTraining::run.props.empty()) {
    const TrainingObjectPtr p = TTraining::run.props.back();
    const size_t before = TTraining::run.props.size();
    p->Clear();
    if (TTraining::run.props.size() == before) TTraining::run.props.pop_back();  // a prop that did not remove itself
  }
}

void TTrainingObject::Clear() {
  Remove();
}

// ---- Cones ----------------------------------------------------------------------------------

void TCone::Create(int x, int y, int frame) {
  if (!propmedia.cones) {
    propmedia.cones = LoadStrip(u"EngineMedia/Match/Pitch/Cones.png", 48, 48, 24, 32);
    if (!propmedia.conehit) propmedia.conehit = LoadMySound(u"EngineMedia/Match/Sounds/ConeHit.ogg", 0);
  }
  auto c = std::make_shared<TCone>();
  c->img = propmedia.cones;
  c->x = float(x);
  c->y = float(y);
  c->frame = frame;
  Add(c);
}

int TCone::CheckKnockOver() {
  if (!alive) return 0;
  bool down = false;
  TBall* b = Ball();
  if (b && GetDistance(b->x, b->y, x, y) < YtP(0.75f) && b->z < YtP(1)) {
    down = true;
    fallen = b->x >= x ? -135 : 135;
    BounceOff(*b);
  } else if (frame == 2) {
    const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
    if (me && me->PlayerSliding() &&
        ImagesOverlap(me->imgPlayer, me->x, me->y, me->frame, me->spriterotation, playertunables.spritescale,
                      playertunables.spritescale, img, x, y, 0, 0, playertunables.spritescale, playertunables.spritescale)) {
      down = true;
      fallen = me->x >= x ? -135 : 135;
    }
  }
  if (!down) return 0;
  frame = 0;
  alive = 0;
  Play(propmedia.conehit, matchsounds.chantchannel);
  return 1;
}

void TCone::Update() { CheckKnockOver(); }

void TCone::Render() {
  if (alive) Shadow(*this, -0.5f, fallen + 24);
  TDrawOb::AddDrawOb({.img = img, .x = x, .y = y, .frame = frame, .level = 3, .alph = alph, .rot = fallen, .col = u"FFFFFF", .sclx = playertunables.spritescale, .scly = playertunables.spritescale, .blend = 3});
}

// ---- Dummies --------------------------------------------------------------------------------

void TDummy::Create(int x, int y) {
  if (!propmedia.dummies) {
    propmedia.dummies = LoadStrip(u"EngineMedia/Match/Pitch/Dummies.png", 32, 82, 16, 81);
    if (!propmedia.conehit) propmedia.conehit = LoadMySound(u"EngineMedia/Match/Sounds/ConeHit.ogg", 0);
  }
  auto d = std::make_shared<TDummy>();
  d->img = propmedia.dummies;
  d->x = float(x);
  d->y = float(y);
  Add(d);
}

void TDummy::ResetDummies() {
  for (const TrainingObjectPtr& p : TTraining::run.props)
    if (auto* d = dynamic_cast<TDummy*>(p.get())) {
      d->alive = 1;
      d->frame = 0;
    }
}

int TDummy::CheckHit() {
  if (!alive) return 0;
  TBall* b = Ball();
  if (!b || GetDistance(b->x, b->y, x, y) >= YtP(1) || b->z >= YtP(3.75f)) return 0;
  alive = 0;
  frame = 1;
  BounceOff(*b);
  Play(propmedia.conehit, matchsounds.chantchannel);
  return 1;
}

void TDummy::UpdateWallLocations(int x, int y) {
  // The wall stands on a circle of 10.5 yards round the spot, between the spot and the top
  // goal, its men spread a few degrees either side of the line to the goal's centre.
  static const int kOffsets[] = {0, 5, -5, 10, -10};
  const double a = ATan2Deg(double(y + pitchglobals.goalline), double(x));
  int n = 0;
  for (const TrainingObjectPtr& p : TTraining::run.props) {
    auto* d = dynamic_cast<TDummy*>(p.get());
    if (!d) continue;
    const int offset = n < 5 ? kOffsets[n] : -10;
    ++n;
    d->x = float(x) - YtP(10.5f) * float(CosDeg(a + offset));
    d->y = float(y) - YtP(10.5f) * float(SinDeg(a + offset));
  }
}

void TDummy::Update() { CheckHit(); }

void TDummy::Render() {
  Shadow(*this, -0.5f, 24);
  TDrawOb::AddDrawOb({.img = img, .x = x, .y = y, .frame = frame, .level = 3, .alph = alph, .col = u"FFFFFF", .sclx = playertunables.spritescale, .scly = playertunables.spritescale, .blend = 3});
}

// ---- Poles ----------------------------------------------------------------------------------

void TPole::Create(int x, int y, const String& colour) {
  if (!propmedia.poles) {
    propmedia.poles = LoadStrip(u"EngineMedia/Match/Pitch/Poles.png", 16, 80, 7, 79);
    propmedia.poleboing = LoadMySound(u"EngineMedia/Match/Sounds/PoleBoing.ogg", 0);
  }
  auto p = std::make_shared<TPole>();
  p->img = propmedia.poles;
  p->x = float(x);
  p->y = float(y);
  p->colour = colour;
  Add(p);
}

int TPole::CheckHit() {
  if (colour == u"FF0000") return 0;
  bool hit = false;
  if (TBall* b = Ball(); b && GetDistance(b->x, b->y, x, y) < YtP(0.6f) && b->z < kHitHeight)
    hit = true;
  if (const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
      me && GetDistance(me->x, me->y, x, y) < YtP(0.75f))
    hit = true;
  if (!hit) return 0;
  alive = 0;
  wobbling = 1;
  colour = u"FF0000";
  Play(propmedia.poleboing, matchsounds.chantchannel);
  return 1;
}

void TPole::Update() {
  CheckHit();
  if (wobbling > 0) {
    wobbling += 1;
    const int r = wobbling % 20;
    frame = r < 5 ? 0 : r < 10 ? 1 : r < 15 ? 0 : 2;
    if (wobbling > 60) {
      wobbling = 0;
      frame = 0;
    }
  }
}

void TPole::Render() {
  Shadow(*this, -1.0f, 24);
  TDrawOb::AddDrawOb({.img = img, .x = x, .y = y, .frame = frame, .level = 3, .alph = alph, .col = colour, .sclx = playertunables.spritescale, .scly = playertunables.spritescale, .blend = 3});
}

// ---- Zones ----------------------------------------------------------------------------------

std::shared_ptr<TTrainingZone> TTrainingZone::Create(int x, int y, float scale,
                                                     const String& colour, const String& caption) {
  if (!propmedia.zone) {
    propmedia.zone = LoadMyImageWhenDrawn(u"EngineMedia/Match/Pitch/Zone.png", -1);
    if (propmedia.zone) MidHandleImage(propmedia.zone);
  }
  auto z = std::make_shared<TTrainingZone>();
  z->img = propmedia.zone;
  z->x = float(x);
  z->y = float(y);
  z->scl = scale;
  z->colour = colour;
  z->txt = caption;
  Add(z);
  return z;
}

void TTrainingZone::Update() {
  if (alive) {
    alph = Pulse();
  } else {
    // A finished zone fades out from wherever its pulse stood, then leaves the pitch.
    alph -= 0.01f;
    if (alph < 0) Remove();
  }
}

void TTrainingZone::Render() {
  const float s = playertunables.spritescale * scl;
  TDrawOb::AddDrawOb({.img = img, .x = x, .y = y, .level = 2, .alph = alph, .col = colour, .sclx = s, .scly = s, .blend = 3});
  TDrawOb::AddDrawOb({.x = x, .y = y, .level = 3, .alph = 1, .col = u"FFFFFF", .sclx = s, .scly = s, .blend = 4, .txt = txt});
}

// ---- Lines ----------------------------------------------------------------------------------

std::shared_ptr<TTrainingLine> TTrainingLine::Create(int x, int y, int x2, int y2,
                                                     const String& colour) {
  if (!propmedia.conesplit)
    propmedia.conesplit = LoadMySound(u"EngineMedia/Match/Sounds/ConeSplit.ogg", 0);
  auto l = std::make_shared<TTrainingLine>();
  l->x = float(x);
  l->y = float(y);
  l->x2 = x2;
  l->y2 = y2;
  l->colour = colour;
  Add(l);
  return l;
}

namespace {

// Whether the step from (ax, ay) to (bx, by) crosses the line's segment.
bool Crosses(const TTrainingLine& l, float ax, float ay, float bx, float by) {
  // A ball or player standing still crosses nothing: GetIntersection answers a step of no length
  // (or one along the line) with its blank result, whose 0s would read as a crossing at the
  // step's start, so its own flag is the answer.
  return GetIntersection(ax, ay, bx, by, l.x, l.y, float(l.x2), float(l.y2)).intercept != 0;
}

}  // namespace

int TTrainingLine::CheckSplit() {
  if (!alive || colour == u"FF0000") return 0;
  if (TBall* b = Ball()) {
    if (colour == u"00FFFF" && b->lastkicktype < 4) return 0;
    if (Crosses(*this, b->oldx, b->oldy, b->x, b->y)) {
      KillMe();
      return 1;
    }
  }
  if (colour != u"00FF00") return 0;
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  if (me && Crosses(*this, me->oldx, me->oldy, me->x, me->y)) {
    KillMe();
    return 1;
  }
  return 0;
}

void TTrainingLine::ActivateNextLine() {
  bool first = true;
  for (const TrainingObjectPtr& p : TTraining::run.props) {
    auto* l = dynamic_cast<TTrainingLine*>(p.get());
    if (!l || (l->colour != u"00FF00" && l->colour != u"00FFFF")) continue;
    l->alive = first ? 1 : 0;
    first = false;
  }
}

void TTrainingLine::KillMe() {
  if (colour == u"FF0000") return;
  Play(propmedia.conesplit, matchsounds.crowdchannel);
  alive = 0;
  // Held while it leaves the list, so that it outlives the rest of this call.
  const TrainingObjectPtr self = [this] {
    for (const TrainingObjectPtr& p : TTraining::run.props)
      if (p.get() == this) return p;
    return TrainingObjectPtr();
  }();
  Remove();
  if (colour == u"00FF00") ActivateNextLine();
}

void TTrainingLine::Update() {
  if (!alive) return;
  if (CheckSplit()) return;
  alph = Pulse();
}

void TTrainingLine::Render() {
  if (!alive) return;
  TDrawOb::AddDrawOb({.x = x, .y = y, .z = float(x2), .level = 2, .alph = alph, .col = colour, .sclx = 1, .scly = 1, .blend = 3, .z2 = float(y2)});
}

}  // namespace kv
