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

Image& CelebrationPhoto() {
  static Image none;
  return matchcareer ? matchcareer->CelebrationPhoto() : none;
}

}  // namespace kv
