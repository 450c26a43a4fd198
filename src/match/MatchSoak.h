// The soak's eye on a headless match (matchrun --soak): after every step it checks the rules of
// cards and keepers (matchrun --check sees to sane values) and keeps the counts that a step's
// state does not hold on its own
// (saves, and the sides' figures before the end of the match clears them); at the end it gives
// one row for the match. scripts/soak.sh runs many matches and sums the rows up.
#pragma once
#include <array>
#include <string>

namespace kv {

struct TSoakWatch {
  int steps = 0;
  // [0] home, [1] away, as last seen while the match still held them.
  std::array<int, 2> shots{}, ontarget{}, saves{}, passes{}, fouls{}, yellows{}, sentoff{};
  std::array<int, 2> corners{}, throwins{}, penalties{}, offsides{};
  // Goal kicks taken by each side, counted as play turns to one: nothing else on the board says
  // how often the ball goes out over a goal line.
  std::array<int, 2> goalkicks{};
  std::array<float, 2> possession{};
  // The shot the keepers last dealt with (its kick time), so a save counts once.
  int lastsavedkick = -1;
  int holdingkeeper = 0;  // id of the keeper who held the ball last step
  // Times play turned to Goal!: the balls that went in, whoever counts them on the scoreboard.
  int netted = 0;
  int laststate = 0;
  std::string broken;     // the first rule broken, with its step; empty while none is

  // After each step of the match.
  void Observe();
  // The match's row: its result, the figures and whether every rule held.
  std::string Row(int seed, int homeid, int awayid, int score1, int score2, bool ended) const;
};

}  // namespace kv
