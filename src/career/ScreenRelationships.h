// The relationships screen: the player's six relationships (boss, team, fans, friends,
// girlfriend, sponsors) and his happiness as bars, a meeting button for each party (a round of
// the pairs game), a night at the casino with the team, an afternoon at the races with friends,
// and the end of the relationship with his girlfriend. Meetings and outings cost energy: what he
// cannot do is dimmed, and each button checks again for itself.
#pragma once
#include <array>

#include "platform/Image.h"
#include "ui/Button.h"
#include "ui/Panel.h"
#include "ui/ProgressBar.h"
#include "ui/Screen.h"

namespace kv {

struct TScreen_Relationships {
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    ScreenPtr screen;
    PanelPtr pan_relations;
    // Boss, team, fans, friends, girlfriend, sponsors, happiness.
    std::array<ProgressBarPtr, 7> bars;
    ButtonPtr btn_Boss, btn_Team, btn_TeamCasino, btn_Fans, btn_Friends, btn_FriendsRacing, btn_Girlfriend,
      btn_GirlfriendEnd, btn_Sponsors;
    Image imgBoss, imgTeam, imgFans, imgFriends, imgGirlfriend, imgSponsors, imgCasino, imgStable;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  // instant 1 sets the bars at once; 0 lets each move from what it showed before.
  static void SetUpScreen(int instant);
  // The six meeting buttons: the pairs game for the party of the button pressed.
  static void ButtonRelationship();
  static void ButtonTeamCasino();
  static void ButtonFriendsRacing();
  static void ButtonGirlEnd();
  // Back to before the first build (tests).
  static void Reset();
};

}  // namespace kv
