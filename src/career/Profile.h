// The career of the user's player: the one place the match, the world and the front end read
// career facts from (the date, the user's club, his skills, his relations, his progress). One
// profile exists from start-up to the end of the run, so readers never check for none; a new or
// loaded career fills it in place of the fresh one.
#pragma once
#include <array>
#include <memory>

#include "core/String.h"
#include "match/Kit.h"
#include "world/Calendar.h"

namespace kv {

struct TClub;
struct TCompetition;

// The career of the user's player. A fresh one loads and shows nothing. So far only the fields
// the match engine reads, with the getters that read them.
struct TProfile {
  String name;
  int nationid = 0, clubid = 0;
  std::shared_ptr<TClub> myclub;
  TMyDate date = [] {  // a fresh career starts on day 1 of year 1
    TMyDate d;
    d.sdate = 1;
    return d;
  }();
  int tamsenselno = 0;
  TPlayerColours playercols;
  int pace = 0, shooting = 0, passing = 0, tackling = 0, heading = 0, dribbling = 0, flair = 0;
  int freekicks = 0, corners = 0, penalties = 0;
  float energy = 100;
  int captain = 0;
  std::array<int, 10> boots{};  // owned count per model 1..10 at index model - 1
  std::array<int, 10> sponsor_amount{};  // per sponsor kind 1..10 at index kind - 1; 0: none
  int shinpads = 0;
  int NRG = 0;
  int booze = 0;
  int fame = 0;
  int relationboss = 0, relationteam = 0, relationfans = 0, relationfriends = 0,
      relationgirlfriend = 0, relationsponsors = 0;
  // Stand-in for the season statistics records until the career keeps them: the total of each
  // column over every record.
  std::array<float, 32> stattotals{};

  // The player's market value as the career computes it (nothing to value yet).
  int GetValue() const { return 0; }
  int GetHappiness() const {
    return (fame + relationboss + relationteam + relationfans + relationfriends +
            2 * relationgirlfriend + relationsponsors) / 8;
  }
  // One column of the season records (12: appearances) summed over the matching records.
  float GetStat(int stat, int level, int team, int year) const;
  // The name up to the first "#" (else the first "@").
  String GetOriginalName() const;
  int GetAge() const { return date.GetYear() + 15; }
  // Whether a changed competition concerns the user beyond the national-team competitions
  // (which always do). Stand-in until the career lands: nothing else does.
  int ConcernsUser(const TCompetition& competition) const {
    (void)competition;
    return 0;
  }

  int tipcount = 0;                // the last loading tip shown, 1..50
  std::array<int, 30> helppages{};  // per screen with a tutorial: 1 once it was shown
  // The next loading tip ("CTIP_n", back to 1 after 50 or at the first missing one).
  String GetNewTip();
  String GetCurrentTip();
  void ResetTutorial(int value) { helppages.fill(value); }

  // Stand-ins until the career lands: loading the master world data only starts a fresh
  // profile; a saved career cannot be read yet, so loading one says it could not be loaded.
  static int SetUp();
  // A fresh profile in place of the current one (start-up, shut-down, tests).
  static void ResetCurrent();
  static int LoadSavedGame(const String& filename);
  // Stand-in: the career writer is not in yet; nothing is written and savefilename stays
  // (logged).
  int SaveGame(const String& name);
};
// Never empty: a fresh profile from start-up; ResetCurrent puts a fresh one back.
extern std::shared_ptr<TProfile> currentprofile;
// The career's save file in Save/, with ".sav".
extern String savefilename;

}  // namespace kv
