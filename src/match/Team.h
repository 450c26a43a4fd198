// TTeam: one side of a match or drill — identity, rating, formation, kits and the squad of
// footballers. The operations are spread by concern:
//
//   TeamSquad.cpp       building a side and its squad (also from a replay), painting, formation
//   TeamControl.cpp     the player the human steers, nearest players, attacking end, positions
//   TeamSetPieces.cpp   set-piece takers, the wall and the corner targets
//   TeamManager.cpp     the computer manager's decisions about the career player, random picks
//   TeamPositioning.cpp where each player wants to stand
#pragma once
#include <memory>

#include "core/ObjectList.h"
#include "core/String.h"
#include "core/Vector.h"
#include "match/Formation.h"
#include "match/Kit.h"
#include "match/Replay.h"
#include "match/player/Player.h"

namespace kv {

struct TFixture;
struct TBall;
struct TReplay;

// What TTeam::CreateTeamSimple builds a side from.
struct TTeamDef {
  int id = 0;  // club or nation id; also the seed of the squad's names
  // Views of the caller's texts, which outlive the call: the side keeps its own copies.
  StringView name{}, tla{};
  int rating = 0;
  int controller = 0;  // 1 the user's side (only with a career player's slot)
  std::shared_ptr<TKit> kit{}, keeperkit{};
  int tacticid = 0;     // the formation (TFormation's tactic ids); 0 the 4-4-2 A
  int tamsenslot = -1;  // the career player's slot in the side; -1 none, and then no user
  int paintpart = 1;    // 1 the side painted first (the loading bar's first half), 2 second
  // The match's fixture: its level picks the squad's nation; none takes the career club's.
  std::shared_ptr<TFixture> fixture{};
};

struct TTeam : TObject {
  using Ptr = std::shared_ptr<TTeam>;

  int id = 0;  // club or nation id (drills use their own)
  String name;
  String tla;
  int rating = 0;      // the level computer players' grades are drawn from
  int controller = 0;  // 1 the human's side
  ObjectList<TPlayer> squad;
  int lastchangeplayer = 0;
  std::shared_ptr<TFormation> formation;
  ObjectList<TMyVector> cornerformation;  // 4 or 5 target spots for attacking corners
  std::shared_ptr<TKit> kitplayer;
  std::shared_ptr<TKit> kitkeeper;
  int skin1 = 0, skin2 = 0;  // skin colours of the side's nationality
  int tamsenselno = -1;      // the career player's slot; -1 none

  static Ptr New() { return std::make_shared<TTeam>(); }
  void Delete() { Clear(); }
  std::shared_ptr<TKit> Getkitplayer() const { return kitplayer; }
  void Setkitplayer(std::shared_ptr<TKit> kit) { kitplayer = std::move(kit); }
  std::shared_ptr<TKit> Getkitkeeper() const { return kitkeeper; }
  void Setkitkeeper(std::shared_ptr<TKit> kit) { kitkeeper = std::move(kit); }

  // ---- Building (TeamSquad.cpp) -------------------------------------------------------------
  void Clear();
  // The generator is reseeded with the id first, so the same id builds the same side; the
  // clock reseeds it at the end.
  static Ptr CreateTeamSimple(const TTeamDef& def);
  void CreateSquadSimple();
  static Ptr CreateReplayTeam(const TReplay& replay, int id, const String& name,
                              const String& tla, std::shared_ptr<TKit> kit,
                              std::shared_ptr<TKit> keeperkit, int paintpart);
  void CreateReplaySquad(const TReplay& replay);
  void PaintSquad(int paintpart);
  void UpdateTamsenPosition(int slot);
  void ChangeFormation(int tacticid, int refresh);

  // ---- Steering and lookups (TeamControl.cpp) ----------------------------------------------
  void Update();
  void UpdateLocalPlayer();
  void NewLocalPlayer(const TPlayer::Ptr& p);
  void GetTunnelPositions(int n);
  void GetShootoutPositions();
  void GetMatchOverPositions();
  void ForcePositionReset();
  // +1 when this side attacks the goal at +y this period, -1 for -y.
  int GetShootingDirection() const;
  TPlayer::Ptr GetPlayerNearestToXY(float px, float py, int withkeeper,
                                    const TPlayer::Ptr& exclude, int goalsideweight) const;

  // ---- Set pieces (TeamSetPieces.cpp) ------------------------------------------------------
  void ResetCornerFormation();
  void GetWallLocation(int kind, float bx, float by, float& outx, float& outy) const;
  int GetSetPieceTakers(int kind, TBall& ball);

  // ---- The computer manager (TeamManager.cpp) ----------------------------------------------
  void CheckComManagement();
  int GetLosingBy() const;
  TPlayer::Ptr SelectRandomPlayer(int keepers, int defenders, int midfielders, int forwards);

  // ---- Off-ball positioning (TeamPositioning.cpp) ------------------------------------------
  int UpdatePlayerDestinations();

  // The squad player in slot n, or empty.
  TPlayer::Ptr GetPlayerBySelectionNo(int n) const;
  // Not sent off and in slots 0..10.
  static bool Eligible(const TPlayer& p);
};

using Team = std::shared_ptr<TTeam>;

}  // namespace kv
