// Star showers of the match view: a flash, thirty yellow stars flying out and a floating
// caption ("Goal!", "Tackle", "+" ...) fired at a pitch position. Particles move once per logic
// step and are drawn through the camera; each fades away on its own.
#pragma once
#include <memory>

#include "core/ObjectList.h"
#include "core/String.h"
#include "ui/Media.h"

namespace kv {

// A new particle's fields (TParticle's, which say what each is); left out, a field is zero.
struct TParticleDef {
  float x = 0, y = 0;
  float dir = 0, vel = 0;
  float scale = 0, alph = 0, rot = 0;
  float grav = 0, inflate = 0;
  String colour{}, txt{};
};

struct TParticle {
  float x = 0, y = 0;  // pitch pixels
  float dir = 0;       // direction of travel in degrees; 0 stands still
  float vel = 0;       // pixels per step
  float scale = 0;
  float alph = 0;
  float rot = 0;
  float grav = 0;      // added to y every step
  float inflate = 0;   // kept; neither motion nor drawing uses it
  String colour;
  String txt;          // a particle with text is drawn as text instead of a star

  // The particles, the star and its sound: one object, so that Reset brings every field back.
  // Each use names it (`state.list`, outside the type `TParticle::state.list`).
  struct TState {
    std::shared_ptr<ObjectList<TParticle>> list;
    Image img;  // the star, handle at its centre
    Sound sndSkill;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  // Creates the list.
  static void SetUp();
  // The star and the sound, with the match's media.
  static void LoadMedia();
  static void CreateParticle(const TParticleDef& def);
  // A shower at a pitch position; the caption and the stars take their own colours (white and
  // yellow), whatever colour the caller passes. Nothing when match effects are off.
  static void StarShower(int x, int y, const String& text, const String& colour);
  static void UpdateParticlesAll();
  static void RenderParticlesAll(float zoom, float viewx, float viewy);
  static int Count();
  static void ClearAll();
  // Back to before the first set-up: the particles, the star and its sound let go
  // (TEngine::Reset). The sound plays once on the shared effects channel, which keeps its own
  // hold on it until it ends, so letting go cuts nothing short and leaves nothing sounding.
  static void Reset();

  void Update();
  void Render(float zoom, float viewx, float viewy);
};

}  // namespace kv
