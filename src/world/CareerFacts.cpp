#include "world/CareerFacts.h"

#include "world/Calendar.h"
#include "world/DayLoop.h"

namespace kv {

TCareerFacts* careerfacts = nullptr;

namespace {

// A world without a career: day 1 of year 1 to start with, no club, nothing concerns him.
struct TNoCareer final : TCareerFacts {
  TMyDate date;
  std::shared_ptr<TClub> none;
  TNoCareer() { date.sdate = 1; }
  TMyDate& Date() override { return date; }
  const std::shared_ptr<TClub>& UserClub() const override { return none; }
  bool ConcernsUser(const TCompetition&) const override { return false; }
  void Play(int target) override { PlayDays(date.sdate, target); }
};

}  // namespace

TCareerFacts& CareerFacts() {
  if (careerfacts) return *careerfacts;
  static TNoCareer own;
  return own;
}

}  // namespace kv
