// The game's one random generator: Park-Miller "minimal standard" with multiplier 48271,
// stepped by Schrage's method so no intermediate leaves 31 bits. The order of draws is part
// of the game's behaviour (squads, fixtures and hosts are rebuilt from seeds), so callers never
// add or reorder a draw.
#pragma once
#include <cstdint>

namespace kv {

// Seeding with n keeps its low 31 bits; 0 and 2147483647 are fixed points of the step, so
// they fall back to the initial state 0x1234.
void SeedRandom(int32_t n);

// The raw state, for tests and for code that must put the generator back exactly.
int32_t RandomState();
void SetRandomState(int32_t state);

// One step of the generator; returns the new state.
int32_t RandomStep();

// A draw in [0, 1) built from two steps.
double RandomDouble();

// An integer between a and b, both included; the bounds may come in either order.
int32_t RandomInt(int32_t a, int32_t b);

// A real between a and b (the smaller bound plus a draw times the distance).
double RandomReal(double a, double b);

}  // namespace kv
