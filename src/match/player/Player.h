// TPlayer: one footballer of the current match or drill — the user's career player, his
// team-mates, the opponents and a drill's extra figures. The record and the type-level state
// every footballer shares are here; the operations are spread over this folder by concern:
//
//   PlayerRecord.cpp      the record, the tunables, animation tables, media, creation, sorting
//   PlayerPerception.cpp  the per-step update pipeline and what a player sees
//   PlayerMovement.cpp    running, turning and the user's control
//   PlayerDrawing.cpp     the painted sheet and the queued sprite, shadow and markers
//   PlayerDecisions.cpp   the computer's choices on the ball
//   PlayerKeeping.cpp     goalkeepers
//   PlayerContact.cpp     collisions, fouls and cards
//   PlayerBallContact.cpp touching, trapping and saving the ball
//   PlayerKicks.cpp       kicks, headers and tackles
//   PlayerTargets.cpp     chasing, intercepting, covering and dribbling targets
//   PlayerPositions.cpp   set positions and readiness
//   PlayerLookups.cpp     lookups and directions
//   PlayerAnimation.cpp   animation frames, poses and celebrations
//   PlayerOffside.cpp     offside
//   PlayerStats.cpp       match events, ratings and the career's share of them
//   PlayerReplay.cpp      replay frames
//   PlayerMatchEnd.cpp    the whistle: ratings, man of the match, the result handed to the career
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Geometry.h"
#include "core/ObjectList.h"
#include "core/String.h"
#include "match/Ball.h"
#include "match/Joy.h"
#include "match/Replay.h"
#include "match/StatsMatch.h"
#include "platform/Audio.h"
#include "platform/Image.h"

namespace kv {

struct TTeam;
struct TKit;
struct TReplayFrame;
struct TMatchResult;
struct TPlayer;

// ---- Inc/Engine.ini tunables of the footballers (each named by its key) ----------------------
// TPlayer::SetUp reads them and the frame lists; TPlayer::Reset puts them all back.
struct TPlayerTunables {
  String spritename_player;  // read and kept
  int spritewidth_player = 0, spriteheight_player = 0, spritecount_player = 0;
  int handlex_player = 0, handley_player = 0;
  float spritescale = 0;
  float acceleration = 0;
  float keeperaccel = 0;  // read and kept
  float playerfriction = 0;
  float slidefriction = 0;
  float slidevelocity = 0;
  float jumpvelocity = 0;
  float joggingspeed = 0;
  float walkingspeed = 0;
  int framelength = 0;
  float touchdist_ball = 0;
  int jumpspotradius = 0;
  int playerheight = 0;
  int playerradius = 0;
  float turningcircle = 0;
  float powerbarspeed = 0;
  int highlightpass = 0;
  float shotpowerparry = 0, shotdistanceparry = 0;
  float injuryfrequency = 0;
  float energydrain = 0;
  float kickdistratio_shoot = 0, kickdistratio_lob = 0, kickdistratio_pass = 0;
  float kickdistratio_cross = 0;
  // Comma lists of sprite frames the pose tests look for.
  String jumpframestext, fallframestext, holdballframestext;  // as read
  std::vector<int> jumpframes, fallframes, holdballframes;

  bool operator==(const TPlayerTunables&) const = default;
};
extern TPlayerTunables playertunables;

// An animation is one of the shared frame tables below; a player points at the one he plays,
// so naming and comparing tables is by identity (some tables hold the same frames).
using AnimTable = std::vector<int>;
extern const AnimTable animNone;  // a new player's empty table
// The tables a player stands or runs on his feet with lie side by side, so that asking whether
// he is on his feet is one range check (TPlayer::PlayerOnFeet).
extern const AnimTable animOnFeet[6];
inline const AnimTable& animStand = animOnFeet[0];
inline const AnimTable& animRun = animOnFeet[1];
inline const AnimTable& animThrowInHold = animOnFeet[2];
inline const AnimTable& animStandGK = animOnFeet[3];
inline const AnimTable& animStandWithBallGK = animOnFeet[4];
inline const AnimTable& animWalkWithBallGK = animOnFeet[5];
inline bool OnFeetAnim(const AnimTable* a) {
  return reinterpret_cast<uintptr_t>(a) - reinterpret_cast<uintptr_t>(animOnFeet) < sizeof(animOnFeet);
}
extern const AnimTable animKick, animHeader, animSlide, animDive, animFall,
    animThrowIn, animCelebrate1, animCelebrate2, animCelebrate3, animCelebrate4,
    animCelebrate5, animScratchHead, animFallOnFace, animFallOnKnees, animHoldHead, animJumpGK, animJumpWithBallGK, animDiveGK,
    animDiveFallGK, animCatchGK, animCatchWithBallGK, animCatchLowGK, animCatchLowWithBallGK;

// What every footballer shares over the run: the list of them, the sort key, and the markers,
// sounds and channels that TPlayer::SetUp and TPlayer::LoadMedia fill once.
// TPlayer::Reset brings it all back. Each use names the owner: `playerglobals.players`.
struct TPlayerState {
  std::shared_ptr<ObjectList<TPlayer>> players;  // every footballer of the match
  // The key of TPlayer::Compare: 1 id, 9 slot, 10 distance to the ball, 12 distance to the
  // ball's look-ahead point, 13 distance to the ball counting a player who is not goal-side double.
  int playersortmode = 0;
  Image imgArrowGreen, imgArrowYellow, imgHighlight, imgOffsideFlag, imgSpeech;
  SoundChannel slidechannel, fallchannel;
  Sound sndSlide, sndOof, sndBoozedUp, sndTrainingError;
  bool operator==(const TPlayerState&) const = default;
};
extern TPlayerState playerglobals;

struct TPlayer : TObject, std::enable_shared_from_this<TPlayer> {
  using Ptr = std::shared_ptr<TPlayer>;

  // ---- The record -------------------------------------------------------------------------
  int tamsen = 0;  // 1 for the user's own career player
  Image imgPlayer;
  int id = 0;      // 1, 2, 3 ... in creation order within the match
  int teamid = 0;
  int controller = 0;  // 1 steered by the human
  String name;
  String initials;
  int age = 0;
  String value;
  String preferredposition;
  int happiness = 0;
  int boozedup = 0;
  int nrgsickness = 0;
  int unhappiness = 0;
  int tiredness = 0;
  int boozecount = 0;
  int nrgcount = 0;
  float x = 0, y = 0, z = 0;
  float oldx = 0, oldy = 0, oldz = 0;
  float xvel = 0, yvel = 0, zvel = 0;
  int runtime = 0;
  float speed = 0;
  float direction = 0;
  float desx = 0, desy = 0;
  float metax = 0, metay = 0;
  int goalside = 0;
  int keepercatchtime = 0;
  int kickx = 0, kicky = 0;
  int receivex = 0, receivey = 0;
  int posxwhenkicked = 0, posywhenkicked = 0;
  int offside = 0;
  int offsidewhenkicked = 0;
  float offsidealpha = 0;
  int offsidetime = 0;
  int selectionno = 0;  // 0 keeper, 1..10 outfield, 11+ substitutes, 50 sent off
  float kickpower = 0;
  float kickdirection = -1;
  float lastkickdirection = 0;
  TWholeAngle directiontoball;
  float distancetoball = 0;
  float distancetometaball = 0;
  int jumpspotgood = 0;
  TWholeAngle directiontogoal_opp;
  TWholeAngle directiontogoal_own;
  int distancetogoal_opp = 0;
  int distancetogoal_own = 0;
  int teammateid = 0;
  int lastchangedteammateid = 0;
  TWholeAngle directiontoteammate;
  float distancetoteammate = 0;
  int opponentid = 0;
  float distancetoopponent = 0;
  int passpotential = 0;
  int passison = 0;
  // The slot in the players' list of the man who last stood in the passing lane to him
  // (TBall::CanSeePlayer): he is asked first next time. Only the order of the questions.
  mutable size_t laneblocker = SIZE_MAX;
  int calling = 0;
  int calltype = 0;
  int bonus = 0;
  int icalledforball = 0;
  int ihadashot = 0;
  int facing = 0;  // 0 left (the sheet mirrored), 1 right, 2 up, 3 down
  float spriterotation = 0;
  const AnimTable* currentanim = &animNone;
  int frame = 0;
  int lastframetime = 0;
  int imageframenumber = 0;
  int skincol = 0;
  int haircol = 0;
  int bootcolint = 0;
  int glovecolint = 0;
  String bootcol;
  String glovecol;
  std::shared_ptr<TJoy> joy;
  String obtext;
  std::shared_ptr<ObjectList<TReplayFrame>> replayframes;
  float pace = 0;       // top running speed
  float dribbling = 0;  // top speed with the ball
  float tackling = 0;   // sliding speed
  float passing = 0;    // 21 - grade: smaller is better
  float heading = 0;
  float shooting = 0;
  float flair = 0;      // 3..10
  int forcecputime = 0;  // when the computer last had to keep him clear (goal kick, keeper's ball)
  float energybaralpha = 0;
  int slide_start = 0;
  int slide_delay = 0;
  std::shared_ptr<TStats_Match> matchstats;

  // Every footballer of the match or drill in creation order (also the update and draw order);
  // empty until the first player is made.

  // ---- Record and creation (PlayerRecord.cpp) ---------------------------------------------
  // A player with every value 0 or empty (kickdirection -1), appended to the list.
  static Ptr New();
  void Delete();
  // By playersortmode; equal keys and other modes fall back to creation order.
  int Compare(const TPlayer& other) const;
  // Once per run: tunables, animation tables, frame lists and channels.
  static void SetUp();
  // The markers' pictures and the sounds, with the match's media (TEngine::LoadMedia).
  static void LoadMedia();
  static void ClearAll();
  static Ptr CreatePlayerSimple(int selectionno, int teamid, int level, int tamsen, int skin1,
                                int skin2);
  static Ptr CreateReplayPlayer(const TReplayFrame& frame);
  // Forgets the shared state of SetUp and the list (tests).
  static void Reset();

  // ---- Drawing (PlayerDrawing.cpp) ---------------------------------------------------------
  void PaintPlayer(const TKit& kit);
  static void RenderAll(float f);
  void Render(float f);
  void GetShadowOffsetAndRot(int frame, float& offset, float& rotation);
  static void RenderGUIAll(int a, int b);
  void RenderGUI(int a, int b);

  // ---- Update pipeline and perception (PlayerPerception.cpp) -------------------------------
  static void UpdateAll();
  void Update();
  void UpdateCalling();
  void UpdateFundamentals();
  void UpdateTeamMateId();
  void UpdateTeamMateId_Human();
  int UpdateTeamMateId_CPU();
  int UpdateOpponent();
  static void UpdatePassPotentialAll();
  void UpdatePassPotential();

  // ---- Movement and control (PlayerMovement.cpp) -------------------------------------------
  void UpdateMovement();
  int ForceControlCPU();
  void UpdateJoy();
  void UpdateJoyAI_TouchControls();
  void UpdateJoyAI();

  // ---- Decisions on the ball (PlayerDecisions.cpp) -----------------------------------------
  void DoHeadingAI();
  void DoKickingAI();
  void ShootAI();
  void PassAI();
  void DoTacklingAI();
  static void ResetKickAll();
  void ResetKick();
  static void JoyClearAll();

  // ---- Goalkeepers (PlayerKeeping.cpp) -----------------------------------------------------
  void UpdateKeeperPosition();
  void DoKeeperDiveAI();
  void KeeperDive(const TInterceptPoint& ip, int height);
  void KeeperCatchLow();
  void KeeperCatchHigh();
  void KeeperJump();
  int BackPass();

  // ---- Contact, fouls and cards (PlayerContact.cpp) ----------------------------------------
  static int CheckPlayerContactAll();
  static void DoCollision(const Ptr& a, const Ptr& b);
  int CheckFoul(const Ptr& victim);
  void YellowCard();
  void RedCard();
  int CleanThrough();

  // ---- Ball contact (PlayerBallContact.cpp) ------------------------------------------------
  void CheckBallContact();
  void CheckKeeperSave();
  void CheckHoldingKick();

  // ---- Kicks, headers and tackles (PlayerKicks.cpp) ----------------------------------------
  void CheckKick();
  void Call();
  void TapKick();
  void TapKickAdvanced();
  void HoldKick();
  void HoldKickAdvanced();
  void SlideBall();
  void BlockTackle();
  void BlockSave();
  void HeadBall();
  void HeadBallAdvanced();
  void DiveHeadBall();

  // ---- Chasing, intercepting, covering, dribbling (PlayerTargets.cpp) ----------------------
  void InterceptBall(TBallRef ball);
  void ChaseBall(float tx, float ty, const Ptr& carrier);
  void GetCoveringLocation(float tx, float ty);
  void DoDribbling();
  void DoRepulsion(float px, float py, float& dx, float& dy, double strength);
  // base raised to exponent + 1: the repulsion falls off with the cube of the distance.
  static int pow(int base, int exponent);
  void MoveYardsClear(float yards, int px, int py);

  // ---- Set positions and readiness (PlayerPositions.cpp) -----------------------------------
  static void SetTunnelPositionAll();
  void GetTunnelPosition(int place);
  void GetHuddlePosition(int& hx, int& hy);
  void GetShootOutPosition();
  void GetMatchOverPosition();
  static int AllPlayersReady();
  int PlayerReady();
  void ResetPosition();

  // ---- Lookups and directions (PlayerLookups.cpp) ------------------------------------------
  int GetShootingDirection() const;
  static Ptr GetHumanPlayer();
  // Whether the user's player is in the match: every footballer's run asks it each step, so a
  // pass of UpdateAll finds him once (THumanHold) and a new footballer lets the hold go.
  static bool HumanInMatch();
  struct THumanHold {
    THumanHold();
    ~THumanHold();
    THumanHold(const THumanHold&) = delete;
    THumanHold& operator=(const THumanHold&) = delete;
    static void Forget();  // a footballer joined or changed hands: look again at the next ask
  };
  static Ptr GetPlayerById(int id);
  int GetFacingDirection(float angle) const;
  float GetDistanceToByLine(int end) const;
  std::shared_ptr<TTeam> GetMyTeam() const;
  // GetMyTeam without taking a reference, for the questions asked every step.
  TTeam* Side() const;
  std::shared_ptr<TTeam> GetOppTeam() const;
  int GetHumanNumber() const;
  static String GetStringAnim(const AnimTable* anim);
  void CheckJoyAngle();
  Ptr GetOppKeeper() const;
  int GetMouseDirection() const;

  // ---- Animation, poses and celebrations (PlayerAnimation.cpp) -----------------------------
  void UpdateAnimation();
  int GetAnimFrame(int hold) const;
  void ValidateAnimDirection();
  void ValidateKeeperAnim();
  int PlayerOnFeet() const { return z <= 0 && OnFeetAnim(currentanim) ? 1 : 0; }
  int ImageJumping() const;
  int ImageFalling() const;
  int ImageHoldingBall(int frame) const;
  int PlayerSliding() const;
  int PlayerDiving() const;
  int PlayerFalling() const;
  int PlayerKicking() const;
  int KeeperHoldingBall() const;
  int KeeperDiving() const;
  int KeeperJumping() const;
  float GetKeeperHandHeight() const;
  void GetPlayerRunningHandHeight(float& hz) const;
  void DoAnimJump();
  void DoAnimDive();
  void DoAnimSlide();
  void DoAnimFall();
  void DoAnimKick(int power);
  void DoCelebrations();
  int PlayerCelebrating() const;
  void DoAnimCelebrate(int facingchoice);
  void DoAnimCommiserate(int facingchoice);
  static void ResetAnimationsAll();
  int GoalScorer() const;

  // ---- Replay frames (PlayerReplay.cpp) ----------------------------------------------------
  static void RecordReplayFramesAll(int frametime);
  void RecordReplayFrame(int frametime);
  static void UpdateReplayAll(int frametime);
  void UpdateReplay(int frametime);
  static void RenderReplayAll(float tween);
  void RenderReplay(float tween);

  // ---- Offside (PlayerOffside.cpp) ---------------------------------------------------------
  void UpdateOffside();
  static void UpdatePositionWhenKickedAll(int kickteamid);
  static void ResetOffsideAll();
  int CheckOffside();

  // ---- Match events, ratings and the career (PlayerStats.cpp) ------------------------------
  void AddStat(TStatKind kind, float a, float b, float c, float d);
  static void UpdateMatchRatingAll();
  // The match as it stands: the fixture, the sides, the minute and every footballer's record.
  static TMatchResult MatchResult();
  // At the whistle: the ratings, the man of the match, and the result handed to the career.
  static int RecordPlayerStats();
  int AddPlayerRating(int category, int change, const String& shoutkey);
  int BossPositive();
};

using Player = std::shared_ptr<TPlayer>;

// Every footballer of a list in order, for the per-step passes that may change players but
// never the list itself: a plain look that registers no traversal and copies no references,
// over the list's slots taken once.
template <class F>
void ForEachPlayer(const ObjectList<TPlayer>& list, F visit) {
  for (const TPlayer::Ptr& p : list.Slots())
    if (p) visit(*p);
}

// A celebration reward's size by the career player's line (his position as the career hands it): midfield
// (3), attacking midfield (4), attack (5), or deeper (any other).
int CareerPositionReward(int p3, int p4, int p5, int other);

}  // namespace kv
