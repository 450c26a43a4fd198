// TBall: the football of a match or a drill. Balls are plain values in one contiguous list
// (balllist.list); a restart makes a new ball and the old ones keep rolling, bouncing and fading
// at almost no cost. Code outside the list holds a ball through TBallRef, a handle that stays
// valid when the list grows.
//
//   Ball.cpp      the record, the list, set-up, the step (movement, prediction, animation),
//                 the kick and its after-touch, the passing-lane test
//   BallGoal.cpp  posts, crossbar, nets, goal lines, touch lines and hoardings
//   BallControl.cpp  who holds the ball: control, deflections, parries, restarts, crosses
//   BallDrawing.cpp  the ball's sprites and its replay frames
//   BallRatings.cpp  the manager's judgement of the user's player from ball events
#pragma once
#include <memory>
#include <vector>

#include "core/ObjectList.h"
#include "core/String.h"
#include "match/MatchStateKind.h"
#include "platform/Audio.h"
#include "platform/Image.h"

namespace kv {

struct TPlayer;
struct TBall;
struct TReplay;
struct TReplayFrame;

// Kick types of TBall::Kick.
enum : int {
  kKickPass = 1,
  kKickShoot = 2,
  kKickLob = 3,
  kKickHeadPass = 4,
  kKickHeadShoot = 5,
  kKickHeadLob = 6,
};

// ---- Inc/Engine.ini tunables of the ball (each named by its key) ---------------------------
// Read once per run through the ball's tunables table (TBall::SetUpTunables); the start values
// are the ones before the read. Each use names the owner: `balltunables.gravity`.
struct TBallTunables {
  int ballradius = 0;  // how far past a line the centre must be for a goal or out of play
  float fricGrass = 0, fricAir = 0;  // speed kept per step on the ground and in the air
  float gravity = 0;                 // taken from the vertical speed each step
  float bounce = 0;                  // speed kept on a bounce
  float passcheckradius = 0;         // yards: half width of a passing lane
  float kickpow_pass = 0, kickheight_pass = 0;
  float kickpow_shoot = 0, kickheight_shoot = 0;
  float kickpow_lob = 0, kickheight_lob = 0;
  float kickpow_head = 0, kickheight_head = 0;
  // How long after his kick the kicker keeps steering the ball (ms). Read as a float, kept
  // whole: it is only ever added to a millisecond clock.
  int aftertouchtime = 0;
  float curlinc = 0, curlmax = 0;

  bool operator==(const TBallTunables&) const = default;
};
extern TBallTunables balltunables;

// The balls' shared values over the run; TEngine::Reset brings them back (the match's reset
// only the shoot-out's stamp). Each use names the owner: `ballglobals.ballcount`.
struct TBallState {
  int shootoutkicktime = 0;  // currenttime of the shoot-out kick in flight; 0 once it heads wide
  int ballcount = 0;         // balls made by CreateBall since the run's start
  int sortmode = 0;          // 1: Compare by id (the replay writer)
  int crowdtime = 0;         // when the home crowd last reacted to the user's player
  // The fades of the user's highlight under the ball (0..0.2) and of the red ten-yard circle
  // (0..0.1); they carry over from match to match.
  float highlightalpha = 0.2f, tenyardsalpha = 0;
  bool operator==(const TBallState&) const = default;
};
extern TBallState ballglobals;

// The ball's pictures and sounds (TBall::LoadMedia) and its channel (TBall::SetUp), once per run.
struct TBallMedia {
  Image imgBall, imgBallShadow, imgBallMarker, imgTenYards;
  Sound sndBounce, sndKick, sndPost;
  SoundChannel ballchannel;
  bool operator==(const TBallMedia&) const = default;
};
extern TBallMedia ballmedia;

// A handle on one ball of balllist.list: its position in the list, which never changes while the
// list lives (balls are only appended; ClearAll ends them all).
class TBallRef {
 public:
  TBallRef() = default;
  explicit TBallRef(int index) : index_(index) {}
  inline TBall* get() const;  // defined after TBall
  TBall* operator->() const { return get(); }
  TBall& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { index_ = -1; }
  int index() const { return index_; }
  bool operator==(const TBallRef& other) const { return get() == other.get(); }

 private:
  int index_ = -1;
};

// The balls of the current match or drill and the one in play; TBall::ClearAll brings them back
// (the list keeps the room TBall::SetUp made).
struct TBallList {
  std::vector<TBall> list;
  TBallRef active;  // empty when no ball is in play
  // A handle compares by the ball it finds, so two lost handles would look the same: here the
  // handles themselves are compared.
  bool operator==(const TBallList& o) const;
};
extern TBallList balllist;

struct TBall {
  using PlayerPtr = std::shared_ptr<TPlayer>;

  int id = 0;
  int active = 0;
  float alph = 1.0f;
  String colour = u"FFFFFF";
  float x = 0, y = 0, z = 0;
  float oldx = 0, oldy = 0, oldz = 0;
  float metax = 0, metay = 0;  // where the ball lands or stops
  float jumpx = 0, jumpy = 0;  // last point on the way down still above a header's reach
  float divex = 0, divey = 0;  // last point on the way down still above a dive's reach
  int setpiecex = 0, setpiecey = 0;
  int ingoal = 0;
  float velocity = 0;   // ground speed, pixels per step
  float zvelocity = 0;  // upwards, pixels per step
  float direction = 0;
  int teaminpossession = 0;
  int kicktime = 0;
  int lastkicktype = 0;
  TMatchStateKind lastkickmatchstate = kStateTunnel;
  PlayerPtr controlledby;
  PlayerPtr lastkickedby;
  PlayerPtr lasttouchedby;
  PlayerPtr assistedby;
  PlayerPtr setpiecetaker, setpiecebuddy;
  int backpass = 0;
  int slidekick = 0;
  int posthit = 0;
  // The match statistics of the last kick: whether it went into the count of shots, and whether
  // it has since been counted on target (a save or a goal), so that each shot counts once.
  int shotcounted = 0;
  int ontargetcounted = 0;
  float disttoreciever = 0;
  float curlamount = 0;
  int passtoid = 0;  // 0 none; -1 a throw-in or a ball nobody aimed
  int frame = 1;
  int lastframetime = 0;
  int hideball = 0;
  // One frame per match step for the instant replay, trimmed to its window; empty only for a
  // ball built outside CreateBall.
  std::shared_ptr<ObjectList<TReplayFrame>> replayframes;
  // The cosine and sine (degrees) of the last angle asked of Trig, kept while the angle is the
  // same to the bit: a rolling or resting ball keeps its direction for many steps.
  uint32_t trigangle = 0;  // the bits of 0.0f
  float trigcos = 1, trigsin = 0;

  // Every ball of the current match or drill in creation order.

  int Compare(const TBall& other) const;
  static void ClearAll();
  // Once per run: tunables and channel.
  static void SetUp();
  // The ball's pictures and sounds, with the rest of the match's media (TEngine::LoadMedia).
  static void LoadMedia();
  // Just the tunables of SetUp (drivers and tests).
  static void SetUpTunables();
  static TBallRef CreateBall(int x, int y, int z);
  static void SetActive(TBallRef ball);
  static TBallRef GetActiveBall();
  static void UpdateAll();
  // ---- Drawing and replay frames (BallDrawing.cpp) -----------------------------------------
  static void RenderAll(float f);
  void Render(float f);
  static void RecordReplayFramesAll(int frametime);
  void RecordReplayFrame(int frametime);
  static void UpdateReplayAll(int frametime);
  void UpdateReplay(int frametime);
  static void RenderReplayAll(float f);
  void RenderReplay(float f);
  // The balls of a stored replay, one per ball id, each with its frames; none is active.
  static void CreateReplayBalls(const TReplay& replay);
  static void CreateReplayBalls(const ObjectList<TReplayFrame>& ballframes);
  void Update();
  void UpdateAlpha();
  void UpdateMovement();
  void UpdateMetaBall();
  void UpdateAnimation();
  // c and s := cos and sin of a degrees, as float(CosDeg(a)) and float(SinDeg(a)).
  void Trig(float a, float& c, float& s);
  void Kick(const PlayerPtr& player, float direction, float power, int kicktype, int passto);
  void CheckAfterTouch();
  void CheckGoals();
  void CheckSideLines();
  void CheckAdHoardings();
  void HitPost(float t);
  void HitNet(int side);
  // ---- Who holds the ball (BallControl.cpp) ------------------------------------------------
  // Any of these may start a restart, which appends a ball to the list: a caller must not use
  // its reference to this ball afterwards without finding it again.
  void NewController(const PlayerPtr& player);
  void Deflect(const PlayerPtr& player);
  void Parry(const PlayerPtr& keeper);
  // The last kick, by the side of team id teamid, reached the goal (a keeper saved a counted
  // shot, or it went in): one shot on target for that side, and one shot as well when the kick
  // did not look like one as it left the boot (a cross or a deflection that went in). Once per
  // kick; nothing for a team id of neither side.
  void CountOnTarget(int teamid);
  int KeeperHolding() const;
  int KeeperImageHolding() const;
  void SetUpSetPieceBall(int x, int y, int team);
  void ResetControllers();
  // 1 while the free ball travels as a cross (within 35 degrees of across the pitch, deep in a
  // half); dir 0 means the ball's own direction.
  int Crossing(float dir) const;
  void ResetPosition(int x, int y, int z);
  float GetHeightScale(int z) const;
  // 1 when no other footballer stands in the lane from the ball to the player (or he has it).
  int CanSeePlayer(const PlayerPtr& player) const;
  int CanSeePlayer(const TPlayer& player) const;
  static String GetStringKickType(int kicktype);
  // ---- Ratings (BallRatings.cpp) -----------------------------------------------------------
  // Before the ball changes hands to player (empty: it went out of play).
  void CheckForPlayerRatings(const PlayerPtr& player);
  void CheckLongShotRating();

  // This ball's handle.
  TBallRef Ref() const;

  // Most steps the landing prediction may take: far beyond any real flight or roll, so it only
  // ever stops a prediction that would never end (friction 1, no gravity, a NaN speed).
  static constexpr int kMaxPredictionSteps = 10000;

  bool operator==(const TBall&) const = default;
};

inline bool TBallList::operator==(const TBallList& o) const {
  return list == o.list && active.index() == o.active.index();
}

// Asked many times by every footballer every step, so it is inline.
inline TBall* TBallRef::get() const {
  if (index_ < 0 || size_t(index_) >= balllist.list.size()) return nullptr;
  return &balllist.list[size_t(index_)];
}

// The ball in play; empty when there is none.

}  // namespace kv
