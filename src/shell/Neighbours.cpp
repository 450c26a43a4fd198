#include "shell/Neighbours.h"

#include "match/MatchFont.h"

namespace kv {

std::shared_ptr<TProfile> currentprofile;

int TEngine::SetUp() {
  LoadMatchFonts();
  return 0;
}

void TScreen_Controls::RefreshButtons() {}

}  // namespace kv
