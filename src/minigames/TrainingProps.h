// The props a drill stands on the pitch: cones, dummies, poles, zones and lines. Each tests every
// logic step whether the active ball or the user's player has hit, knocked over or crossed it,
// and queues its sprite into the match's depth-sorted draw list. The drills read their state
// (alive, colour, frame); the drill framework updates, draws and clears them.
//
// Line colours carry their rules: green lines ("00FF00") are split by the player's path or the
// ball's and go live one at a time in creation order, blue ("0000FF") only by the ball, cyan
// ("00FFFF") only by a headed ball, and red ("FF0000") never: it only marks a distance.
#pragma once
#include <memory>
#include <vector>

#include "core/String.h"
#include "minigames/Training.h"
#include "platform/Audio.h"
#include "platform/Image.h"

namespace kv {

struct TTrainingObject;
using TrainingObjectPtr = std::shared_ptr<TTrainingObject>;

struct TTrainingObject {
  Image img;
  int frame = 0;
  float x = 0, y = 0;
  int alive = 1;  // 1 standing or live; 0 knocked, hit or split
  float alph = 1;
  float scl = 1;

  virtual ~TTrainingObject() = default;

  // Every prop of the drill in creation order; the order decides every pass below. The list
  // is the drill's (TDrillRun::props), so the drill's reset takes the props with it.

  static void UpdateAll();
  static void RenderAll();
  // Removes every prop (each Clear takes its own off the list).
  static void ClearAll();
  virtual void Update() = 0;
  virtual void Render() = 0;
  virtual void Clear();

  // Appends a new prop to the list.
  static void Add(const TrainingObjectPtr& object);
  // Takes this prop off the list (it may be in the middle of a pass over the list).
  void Remove();
};

struct TCone : TTrainingObject {
  int fallen = 0;  // 0 standing, else the angle it lies at (±135)

  // Frames: 1 an ordinary cone, 2 a tackling cone (a sliding tackle knocks it over too), 0 down.
  static void Create(int x, int y, int frame);
  int CheckKnockOver();
  void Update() override;
  void Render() override;
};

struct TDummy : TTrainingObject {
  static void Create(int x, int y);
  // Every dummy stands again.
  static void ResetDummies();
  int CheckHit();
  // Stands the dummies as a wall for a free kick from (x, y).
  static void UpdateWallLocations(int x, int y);
  void Update() override;
  void Render() override;
};

struct TPole : TTrainingObject {
  String colour = u"FFFF00";  // red once hit
  int wobbling = 0;           // steps since the hit; 0 still
  // The ball hits a pole only below this height (pixels); above, it flies over.
  static constexpr float kHitHeight = 100;

  static void Create(int x, int y, const String& colour);
  int CheckHit();
  void Update() override;
  void Render() override;
};

struct TTrainingZone : TTrainingObject {
  String colour;
  String txt;

  static std::shared_ptr<TTrainingZone> Create(int x, int y, float scale, const String& colour,
                                               const String& caption);
  void Update() override;
  void Render() override;
};

struct TTrainingLine : TTrainingObject {
  String colour;
  int x2 = 0, y2 = 0;  // the second end

  static std::shared_ptr<TTrainingLine> Create(int x, int y, int x2, int y2, const String& colour);
  int CheckSplit();
  // The first green or cyan line goes live, every later one of those colours dormant.
  static void ActivateNextLine();
  void KillMe();
  void Update() override;
  void Render() override;
};

// The props' images and sounds, loaded by the first prop of each kind that needs them.
struct TTrainingPropMedia {
  Image cones, dummies, poles, zone;
  Sound conehit, poleboing, conesplit;
  bool operator==(const TTrainingPropMedia&) const = default;
};
extern TTrainingPropMedia propmedia;

}  // namespace kv
