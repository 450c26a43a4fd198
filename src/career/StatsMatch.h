// A footballer's statistics of one match, kept by the career with his records. Stand-in until
// the career statistics land: what the match engine and the squads record and count.
#pragma once
#include <memory>
#include <vector>

namespace kv {

// One footballer's statistics of one match.
struct TStats_Match {
  struct Event {
    int kind = 0, minute = 0, x = 0, y = 0;
    float direction = 0;
    int distance = 0;
  };
  int rating = 0;
  int motm = 0;  // 1 when he was man of the match
  int yellows = 0, reds = 0;
  float distance = 0;
  int lastdistancetime = 0;
  int subbedontime = -1, subbedofftime = -1;
  std::vector<Event> events;

  static std::shared_ptr<TStats_Match> Create() { return std::make_shared<TStats_Match>(); }
  void Clear() {
    *this = TStats_Match();
  }
  // Kind 1 adds to the distance run, 9 and 10 count cards, every other kind is an event.
  void AddStat(int kind, int minute, int x, int y, float direction, int dist) {
    if (kind == 1) {
      distance += float(dist);
      return;
    }
    if (kind == 9) ++yellows;
    if (kind == 10) ++reds;
    events.push_back(Event{kind, minute, x, y, direction, dist});
  }
  // Fouls (11) count the bookings and sendings-off too.
  int CountStat(int kind) const {
    int n = 0;
    for (const Event& e : events)
      if (e.kind == kind || (kind == 11 && (e.kind == 9 || e.kind == 10))) ++n;
    return n;
  }
};

}  // namespace kv
