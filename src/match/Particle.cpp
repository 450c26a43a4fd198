// Star showers: creation, motion and drawing.
#include "match/Particle.h"

#include "core/Random.h"
#include "core/Trig.h"
#include "match/Engine.h"
#include "platform/Audio.h"
#include "platform/Graphics.h"
#include "ui/Colour.h"
#include "ui/GameGlobals.h"
#include "ui/Options.h"

namespace kv {

// Keeps the live particles in one shared list: StarShower fills it, UpdateParticlesAll moves its
// members one step and RenderParticlesAll draws them through the camera. A particle takes itself
// off the list once its alpha has faded below 0.01. None of this needs SetUp first, since
// CreateParticle makes a missing list and the other calls treat it as empty.
TParticle::TState TParticle::state;

void TParticle::SetUp() {
  // A repeated call keeps the existing list and the particles in it.
  if (!state.list) state.list = std::make_shared<ObjectList<TParticle>>();
}

void TParticle::LoadMedia() {
  state.img = LoadMyImageWhenDrawn(u"EngineMedia/Match/Other/Star.png", -1);
  if (state.img) MidHandleImage(state.img);
  state.sndSkill = LoadMySound(u"EngineMedia/Match/Sounds/Skill.ogg", 0);
}

void TParticle::CreateParticle(const TParticleDef& def) {
  if (!state.list) state.list = std::make_shared<ObjectList<TParticle>>();
  auto p = std::make_shared<TParticle>();
  p->x = def.x;
  p->y = def.y;
  p->dir = def.dir;
  p->vel = def.vel;
  p->scale = def.scale;
  p->alph = def.alph;
  p->rot = def.rot;
  p->grav = def.grav;
  p->inflate = def.inflate;
  p->colour = def.colour;
  p->txt = def.txt;
  state.list->AddLast(p);
}

void TParticle::StarShower(int x, int y, const String& text, const String& colour) {
  if (options.matchfx == 0) return;
  const float fx = (float)x, fy = (float)y;
  CreateParticle({.x = fx, .y = fy, .vel = 0.5f, .scale = 0.6f, .alph = 0.5f, .colour = u"FFFFFF"});
  for (int i = 0; i < 30; ++i) {
    // The order of the draws is part of the game's repeatable randomness.
    const float a = (float)RandomReal(0, 360);
    const float rot = (float)RandomReal(0, 360);
    const float scale = (float)RandomReal(0.05, 0.1);
    const float vel = (float)RandomReal(1.5, 2.5);
    // Each star starts 5 pixels out along its own heading. As its speed shrinks by 4% a step, it
    // covers about 36 to 61 pixels before it fades.
    CreateParticle({.x = fx + (float)CosDeg(a) * 5, .y = fy + (float)SinDeg(a) * 5, .dir = a, .vel = vel,
                    .scale = scale, .alph = 0.5f, .rot = rot, .colour = u"FFFF00"});
  }
  // Starting at alpha 3, the caption lasts 124 steps, against 85 for the flash and stars that
  // start at 0.5.
  CreateParticle({.x = fx, .y = fy, .scale = 0.3f, .alph = 3, .colour = u"FFFFFF", .txt = text});
  if (state.sndSkill) PlaySound(state.sndSkill, gamechannels.fxchannel);
}

void TParticle::Update() {
  // Direction 0 skips only the travel; the speed still drives the spin, so the flash turns on the
  // spot.
  if (dir != 0) {
    x += (float)CosDeg(dir) * vel;
    y += (float)SinDeg(dir) * vel;
  }
  y += grav;
  rot += vel * 20;
  vel *= 0.96f;
  scale *= 1.015f;
  alph *= 0.955f;
  if (alph < 0.01f) state.list->RemoveObject(this);
}

void TParticle::UpdateParticlesAll() {
  if (!state.list) return;
  for (const auto& p : *state.list) p->Update();
}

void TParticle::Render(float zoom, float viewx, float viewy) {
  // The view offset is in zoomed pixels: x = 100 at zoom 2 with viewx = 50 lands at 150.
  const float sx = x * zoom - viewx, sy = y * zoom - viewy;
  if (!txt.empty()) {
    TEngine::DrawMyText(txt, sx, sy, 1, 1, zoom * scale, alph, colour, 0);
    return;
  }
  SetBlend(LIGHTBLEND);
  SetScale(zoom * scale, zoom * scale);
  SetAlpha(alph);
  SetColourHex(colour);
  SetRotation(rot);
  DrawImage(state.img, sx, sy);
}

void TParticle::RenderParticlesAll(float zoom, float viewx, float viewy) {
  if (!state.list) return;
  for (const auto& p : *state.list) p->Render(zoom, viewx, viewy);
  // The drawing state back to plain for whatever draws next.
  SetDrawStyle(u"FFFFFF", 1, 1, 0, ALPHABLEND);
}

int TParticle::Count() { return state.list ? (int)state.list->Count() : 0; }

void TParticle::ClearAll() {
  if (state.list) state.list->Clear();
}

void TParticle::Reset() { state = TState(); }

}  // namespace kv
