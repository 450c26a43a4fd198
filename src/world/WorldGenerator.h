// Large invented worlds for benchmarks and tests: continents, nations with club leagues and
// cups, continental club competitions and national-team tournaments of every kind, built
// straight into the world lists (no files).
#pragma once

namespace kv {

struct TWorldGenSpec {
  int nations = 210;         // the first clubnations have clubs, the rest national teams only
  int clubnations = 170;     // 24 clubs each: a league of 16 and one of 8
  int continents = 6;
};

// The default world's shape at another size: nations with clubs and continents in the same
// proportions (105 nations: 85 with clubs on 3 continents; 840: 680 on 24).
TWorldGenSpec ScaledWorldSpec(int nations);

// Replaces the world lists with a generated world; draws from the game's generator, so the same
// seed gives the same world.
void GenerateWorld(const TWorldGenSpec& spec);

}  // namespace kv
