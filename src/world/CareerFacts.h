// What the world reads of the career: the day (the career's date, which the season's play moves
// on), the user's club and which competitions concern him, and the career's day loop for the
// editor's test season. The career installs its answers (`careerfacts`); a program without a
// career gets the world's own: a day of its own, no club, and the bare day loop.
#pragma once
#include <memory>

namespace kv {

struct TClub;
struct TCompetition;
struct TMyDate;

struct TCareerFacts {
  virtual ~TCareerFacts() = default;
  virtual TMyDate& Date() = 0;
  virtual const std::shared_ptr<TClub>& UserClub() const = 0;
  virtual bool ConcernsUser(const TCompetition& competition) const = 0;
  // Plays the days up to target as the career does.
  virtual void Play(int target) = 0;
};

// The career's answers; null without a career.
extern TCareerFacts* careerfacts;
// The installed answers, or the world's own.
TCareerFacts& CareerFacts();

}  // namespace kv
