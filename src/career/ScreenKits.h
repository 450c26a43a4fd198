// The kit choice before a career match: the two sides, who steers each, a figure painted in each
// side's kit, the Change Kits cycle, and the Play button that builds both match sides and hands
// the fixture to the match engine.
#pragma once
#include <memory>

#include "career/MatchKits.h"
#include "core/StateFields.h"
#include "core/String.h"
#include "platform/Image.h"

namespace kv {

struct TFixture;
struct TBase_Team;
struct TKit;
struct TKitStrings;
struct TScreen;
struct TTeam;

struct TScreen_Kits {
  // The screen's gadgets and state: one object, so that Reset brings every field back; each use
  // names it (`state.kits.combo`, outside the screen `TScreen_Kits::state.kits.combo`).
  struct TState {
    // The match day's kits as the rule set them up and Change Kits moved them on: the sides, who
    // steers each, the pairing, the preview figures' skins and hair.
    TMatchKits kits;
    void (*onquit)() = nullptr;  // the Back button's target
    void (*onmatchend)() = nullptr;  // passed on to the engine as the end callback
    std::shared_ptr<TKit> homekit, awaykit, homekeeperkit, awaykeeperkit;
    Image homepreview, awaypreview;
    WeakRef<TScreen> screen;  // the current build's (gone with the build)
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  static void SetUpScreen(const std::shared_ptr<TFixture>& fixture, void (*onquit)(), void (*onmatchend)());
  static void ButtonChangeKits();
  static void ButtonPlay();
  static void ButtonQuit();
  static void RefreshKits();
  static void CreateKits(const String& sheet);
  static void Draw();

  // 1 when the two sides' home kits clash: striped and split styles of the home side clash only
  // when both shirt colours match, any other style when the first does.
  static int KitsClash(const TKitStrings& home, const TKitStrings& away);
  // The combination Change Kits moves on to from `combo`: the next in the cycle whose shirts do
  // not clash.
  static int NextKitCombo(int combo);
  // The user's slot in his side by his selection: the starting slot, 11 on the bench, -1 when
  // he is not picked.
  static int UserSlot();
  // Everything of the Play button up to the match: the energy, the managers' reaction, the kits
  // for the match sheet and both sides built.
  static void BuildSides(std::shared_ptr<TTeam>& home, std::shared_ptr<TTeam>& away);
  // What the screen shows, as the match day's rule takes it.
  static TMatchKits Kits();
  static void Reset();
};

}  // namespace kv
