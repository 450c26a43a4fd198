// The team sheet inside a paused match: the user's side (or the opponent's) on a tactics pitch,
// the preset formations a captain may pick, the request to the boss for another position, and
// the captaincy decided on the visit before kick-off.
#pragma once
#include <memory>

#include "core/StateFields.h"
#include "core/String.h"
#include "platform/Image.h"

namespace kv {

struct TTeam;
struct TLabel;
struct TScreen;

struct TScreen_Formation {
  // The screen's gadgets and state: one object, so that Reset brings every field back. Every
  // use names it: `state.field` in the screen's own methods, `TScreen_Formation::state.field` elsewhere.
  struct TState {
    int viewopponent = 0;  // 0 the user's side, 1 the opponent's
    std::shared_ptr<TTeam> shownteam;  // empty when the user steers neither side
    int myslot = 0;  // the user's slot in his side, 11 on the bench
    int requestedslot = 0;  // the slot asked of the boss, 0 none
    Image imgStar, imgMarker, imgMarkerGrey, imgTacticsPitch, imgArrow;
    std::shared_ptr<TLabel> lbl_Name;
    WeakRef<TScreen> screen;  // the current build's (gone with the build)
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  static void SetUpScreen(int view);
  // A preset picked by its button's name.
  static void ButtonFormation(const String& name);
  static void RefreshButtons();
  static void CheckPosition();
  static void ChangePosition();
  static void CancelRequest();
  static void AskBoss();
  static void UpdatePosition(int slot);
  static void ButtonPlay();
  static void ButtonViewOpponent();
  static void Draw();
  // The screen point of the figure of a slot (0 the keeper, 1..10) of the shown side; false when
  // the formation has no such slot.
  static bool SlotPoint(int slot, float& x, float& y);
  // The keeper's feet in the goal mouth of the tactics pitch drawn at (10, 120), its own goal at
  // the foot: low enough that a centre-back's name leaves him in sight, high enough that his own
  // name stays above the buttons.
  static constexpr int kKeeperLineY = 120 + 401;
  static void Reset();
};

}  // namespace kv
