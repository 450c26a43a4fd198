// The stadium art, by group. Each function writes its pictures into the pitch folder and
// returns false when one cannot be written.
#pragma once
#include <string>

namespace art {

// Grass, snow, mowing patterns, pitch markings, the maker's emblem, worn patches.
bool Ground(const std::string& dir, const std::string& font);
// Goals and nets, corner flags, dugouts, advertising boards.
bool Props(const std::string& dir, const std::string& font);
// Stands, corners, roofs, the tunnel and its barrier, grass banks and the seat overlays.
bool Stands(const std::string& dir);
// Rain and the snowflake.
bool Weather(const std::string& dir);

}  // namespace art
