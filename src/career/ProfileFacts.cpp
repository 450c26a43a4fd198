/*
 * Forwards each call to whatever currentprofile holds at that moment and keeps no state itself, so
 * a profile must exist first.
 */
#include "career/ProfileFacts.h"

#include "career/Profile.h"

namespace kv {

namespace {

struct TProfileFacts final : TCareerFacts {
  // Writing through this reference changes the profile's own date.
  TMyDate& Date() override { return currentprofile->date; }
  const std::shared_ptr<TClub>& UserClub() const override { return currentprofile->myclub; }
  bool ConcernsUser(const TCompetition& competition) const override {
    return currentprofile->ConcernsUser(competition) != 0;
  }
  void Play(int target) override { currentprofile->Play(target); }
};

}  // namespace

TCareerFacts& ProfileFacts() {
  static TProfileFacts facts;
  return facts;
}

}  // namespace kv
