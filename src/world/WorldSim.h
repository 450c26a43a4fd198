// Seasons of a whole world without a career: load the five master tables from a folder, play
// years of fixtures by quick results with a seeded generator and a fixed clock, report each
// season and write the tables back with the game's own writers. The headless driver worldsim
// and its tests share it.
#pragma once
#include <string>

#include "core/String.h"

namespace kv {

struct TWorldSimArgs {
  String data;   // folder of Continents.csv, Nations.csv, Clubs.csv, Competitions.csv,
                 // PromotionPlaces.csv and the host tables venues*.txt
  int seed = 1;
  int years = 1;
  String write;  // folder to write the five tables into afterwards; empty: none
  bool generate = false;  // a generated large world (seeded by seed) in place of data
  int nations = 210;      // its size (see ScaledWorldSpec)
};

// Reads the five world tables of folder (and points the host tables there) in place of the
// loaded world. Returns 0, or 1 with the reason in error when a table cannot be read.
int LoadWorldFolder(const String& folder, std::string& error);

// Appends the report to out. Returns 0, or 1 with the reason in error when a table cannot be
// read or written.
int RunWorldSim(const TWorldSimArgs& args, std::string& out, std::string& error);

}  // namespace kv
