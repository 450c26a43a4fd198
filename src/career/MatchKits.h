// The kits before a career match and its kick-off, as rules: the two sides of the fixture and
// which is his, the figures' skins and hair drawn for the preview, the first pairing of kits
// that does not clash, and the kick-off that builds both match sides. The kits screen shows them;
// career_sim calls them without a screen, in the same order, so that both draw the same numbers.
#pragma once
#include <memory>

namespace kv {

struct TBase_Team;
struct TFixture;
struct TKitStrings;
struct TTeam;

struct TMatchKits {
  std::shared_ptr<TFixture> fixture;
  std::shared_ptr<TBase_Team> home, away;
  int homeisuser = 0, awayisuser = 0;
  // 0 home v home, 1 home v away, 2 away v home, 3 away v away.
  int combo = 0;
  int homeskin = 1, awayskin = 1;
  // The preview figures' hair (1 to 7), drawn for their skins.
  int homehair = 1, awayhair = 1;
  bool operator==(const TMatchKits&) const = default;
};

// The kits of fixture f as they first stand: its sides (clubs at level 0, national teams at any
// other), the career player's side, two preview skins drawn from the game's generator (home, then
// away) and the home kits' clash settled by moving to the first pairing that does not clash; then,
// when both sides are there, the preview figures' hair (DrawPreviewHair).
TMatchKits SetUpMatchKits(const std::shared_ptr<TFixture>& f);
// The preview figures' hair drawn afresh for their skins (home, then away), as every new painting
// of the two figures draws it.
void DrawPreviewHair(TMatchKits& kits);
// 1 when the two sides' home kits clash: striped and split styles of the home side clash only
// when both shirt colours match, any other style when the first does.
int KitsClash(const TKitStrings& home, const TKitStrings& away);
// The kit strings a side wears in a combination: the home side's home kit in 0 and 1, its away
// kit in 2 and 3; the away side's home kit in 0 and 2, its away kit in 1 and 3.
TKitStrings& KitWorn(const TBase_Team& team, bool home, int combo);
// The combination Change Kits moves on to from `combo`: the next in the cycle whose shirts do not
// clash (two sides whose every pairing clashes still get the next one).
int NextKitCombo(const TMatchKits& kits, int combo);
// The career player's slot in his side by his selection: the starting slot, 11 on the bench, -1
// when he is not picked.
int MatchSlot(const TMatchKits& kits);
// The kick-off: he takes the preparation's energy onto the pitch, the managers answer a run of
// poor results with a new formation, and both match sides are built in the chosen kits (the
// home side first). False, with nothing built, when a side is missing.
bool BuildMatchSides(const TMatchKits& kits, std::shared_ptr<TTeam>& home, std::shared_ptr<TTeam>& away);

}  // namespace kv
