#include "match/MatchSetup.h"

namespace kv {

TMatchCareer* matchcareer = nullptr;

const TMatchUser& MatchUser() {
  // Asked afresh each time: the career's values change between the match's steps (its screens
  // during a pause, the match's own news to it).
  static TMatchUser user;
  if (matchcareer) matchcareer->HandUser(user);
  else user = TMatchUser();
  return user;
}

float MatchUserEnergy() { return matchcareer ? matchcareer->UserEnergy() : 0; }

TMatchSetup KickOffSetup(const std::shared_ptr<TFixture>& fixture,
                         const std::shared_ptr<TTeam>& home, const std::shared_ptr<TTeam>& away,
                         void (*onend)()) {
  TMatchSetup setup;
  setup.fixture = fixture;
  setup.home = home;
  setup.away = away;
  setup.onend = onend;
  setup.user = MatchUser();
  return setup;
}

Image& CelebrationPhoto() {
  static Image none;
  return matchcareer ? matchcareer->CelebrationPhoto() : none;
}

}  // namespace kv
