// A small built match for the tests of touching, kicking and deciding on the ball: two sides
// of eleven (home 10, away 20) in the first half, in play, with a ball on the centre spot and
// every player far out of everyone's way until a test places him. Home attacks -y.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "PlayerTestSupport.h"
#include "match/Ball.h"
#include "match/Particle.h"
#include "ui/ScreenMessage.h"
#include "minigames/Training.h"
#include "ui/Options.h"

namespace kvtest {

class BallPlayTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    kv::TBall::SetUpTunables();
    MakeTwoSides(11, -1);
    kv::matchglobals.matchperiod = 1;
    kv::matchglobals.matchstate = kv::kStateInPlay;
    kv::matchglobals.setpieceready = 1;
    savedscheme = kv::options.j_Scheme;
    kv::options.j_Scheme = 0;
    kv::frameclock.currenttime = 100000;
    kv::balllist.active = kv::TBall::CreateBall(0, 0, 0);
    for (const kv::TPlayer::Ptr& p : *kv::playerglobals.players) {
      p->currentanim = &kv::animStand;
      Place(p, -float(p->id) * 1000, float(p->id) * 1000);
    }
  }
  void TearDown() override {
    kv::options.j_Scheme = savedscheme;
    kv::TTraining::run.trainingtype = 0;
    kv::TParticle::ClearAll();
    kv::TScreenMessage::ClearAll(1);
    PlayerTest::TearDown();
  }
  kv::TPlayer::Ptr P(int side, int slot) const {
    return (side == 1 ? kv::matchglobals.matchhometeam : kv::matchglobals.matchawayteam)->GetPlayerBySelectionNo(slot);
  }
  kv::TBall& Ball() const { return *kv::balllist.active; }
  static void Place(const kv::TPlayer::Ptr& p, float x, float y) {
    p->x = p->oldx = p->metax = x;
    p->y = p->oldy = p->metay = y;
    p->xvel = p->yvel = 0;
  }
  // The ball at (x, y, z), loose and still, nobody's.
  void PutBall(float x, float y, float z) {
    kv::TBall& b = Ball();
    b.ResetPosition(int(x), int(y), int(z));
    b.x = b.oldx = x;
    b.y = b.oldy = y;
    b.z = b.oldz = z;
    b.ResetControllers();
  }
  // The ball at his feet, his; he is on his feet again after any kick before.
  void GiveBall(const kv::TPlayer::Ptr& p) {
    if (p->selectionno != 0) p->currentanim = &kv::animStand;
    PutBall(p->x + 6, p->y, 0);
    kv::TBall& b = Ball();
    b.controlledby = b.lastkickedby = b.lasttouchedby = p;
    b.teaminpossession = p->teamid;
    p->ResetKick();
  }
  // What every player perceives this step, as the update works it out.
  static void Perceive() {
    for (const kv::TPlayer::Ptr& p : *kv::playerglobals.players) p->UpdateFundamentals();
    kv::TPlayer::UpdatePassPotentialAll();
  }
  float Yards(float y) const { return kv::TPitch::YardsToPixels(y); }
  // The log from here on is what Saw looks at.
  void Mark() { mark = log->Data().size(); }
  std::string Since() const {
    return std::string(log->Data().begin() + long(mark), log->Data().end());
  }
  bool Saw(const std::string& line) const {
    return Since().find(line + "\r\n") != std::string::npos;
  }

  int savedscheme = 0;
  size_t mark = 0;
};

}  // namespace kvtest
