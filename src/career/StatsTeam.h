// The career's season records (one per season, team and competition level) and its history of
// trophies, exits and awards: both kept by the profile and carried in the save as one
// tab-separated line each.
#pragma once
#include <memory>
#include <vector>

#include "core/ObjectList.h"
#include "core/String.h"
#include "world/LineStream.h"

namespace kv {

struct TStats_Match;

// One season's statistics of the user's player for one team and level (0 league, 1 cup,
// 2 continental, 3 all club matches, 4 international matches).
struct TStats_Team : TObject {
  int statlevel = 0;
  int teamid = 0;  // the club for levels 0..3, the nation for level 4
  int year = 0;
  int appearances = 0, subs = 0, shots = 0, goals = 0, hattricks = 0, passes = 0, assists = 0,
      headers = 0, tackles = 0, fouls = 0, yellowcards = 0, redcards = 0;
  int distance = 0;  // whole yards
  int manofthematch = 0;
  std::vector<int> form;  // the rating of every match counted, oldest first

  static std::shared_ptr<TStats_Team> Create(int statlevel, int teamid, int year);
  // Adds one match. Returns 0.
  void UpdateStats(const TStats_Match& match);
  // The 17 values, then the form, each followed by a tab. Returns 0.
  void WriteData(TLineStream& stream) const;
  static std::shared_ptr<TStats_Team> CreateFromString(String line);
};

// One entry of the career history.
struct THistory : TObject {
  int year = 0;
  int clubid = 0;
  int nationid = 0;
  String text;  // composed in the language of the moment it was made
  int compid = 0;
  int winner = 0;  // 1 a trophy won, 0 an exit or an award

  static std::shared_ptr<THistory> Create(int year, int clubid, int nationid, const String& text,
                                          int compid, int winner);
  void WriteData(TLineStream& stream) const;
  static std::shared_ptr<THistory> CreateFromString(String line);
};

}  // namespace kv
