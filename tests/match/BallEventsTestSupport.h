// Two sides of eleven in the first half (home, id 10, attacks -y; away, id 20, attacks +y), the
// career player in home slot 5, and an active ball in open play: the ground the tests of ball
// control, ratings, restarts and substitutions stand on.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "PlayerTestSupport.h"
#include "match/Ball.h"
#include "match/Particle.h"
#include "ui/ScreenMessage.h"
#include "match/SpeechBubble.h"
#include "minigames/Training.h"

namespace kvtest {

class BallEventsTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    MakeTwoSides(11, 5);
    kv::matchglobals.matchperiod = 1;
    kv::matchglobals.matchstate = kv::kStateInPlay;
    kv::matchglobals.matchminute = 30;
    kv::frameclock.currenttime = 100000;
    // Everybody well apart, on his feet, in his own half.
    for (const std::shared_ptr<kv::TTeam>& t : {kv::matchglobals.matchhometeam, kv::matchglobals.matchawayteam})
      for (const kv::TPlayer::Ptr& p : t->squad) {
        p->currentanim = p->selectionno == 0 ? &kv::animStandGK : &kv::animStand;
        p->x = p->oldx = float(p->selectionno * 40 - 200);
        p->y = p->oldy = float(t == kv::matchglobals.matchhometeam ? 150 : -150);
      }
    kv::balllist.active = kv::TBall::CreateBall(0, 0, 0);
    if (!kv::TBossMessage::state.list)
      kv::TBossMessage::state.list = std::make_shared<kv::ObjectList<kv::TBossMessage>>();
    kv::TBossMessage::state.list->Clear();
  }
  void TearDown() override {
    kv::TParticle::ClearAll();
    kv::TScreenMessage::ClearAll(1);
    if (kv::TBossMessage::state.list) kv::TBossMessage::state.list->Clear();
    kv::TTraining::run.trainingtype = 0;
    PlayerTest::TearDown();
  }

  static kv::TPlayer::Ptr Home(int slot) { return kv::matchglobals.matchhometeam->GetPlayerBySelectionNo(slot); }
  static kv::TPlayer::Ptr Away(int slot) { return kv::matchglobals.matchawayteam->GetPlayerBySelectionNo(slot); }
  static kv::TPlayer::Ptr Me() { return Home(5); }
  static kv::TBall& Ball() { return *kv::balllist.active; }

  static void Place(const kv::TPlayer::Ptr& p, float x, float y) {
    p->x = p->oldx = x;
    p->y = p->oldy = y;
  }

  // The ball as it leaves a kick of p from where he stands (the kick's own bookkeeping, without
  // the kick's physics or random draws).
  static void KickedBy(const kv::TPlayer::Ptr& p, kv::TMatchStateKind kickstate, int kicktype = kv::kKickPass) {
    kv::TBall& b = Ball();
    p->kickx = int(p->x);
    p->kicky = int(p->y);
    b.controlledby.reset();
    b.lastkickedby = p;
    b.lasttouchedby = p;
    b.lastkickmatchstate = kickstate;
    b.lastkicktype = kicktype;
    b.slidekick = 0;
    b.posthit = 0;
    // A shot is taken to be one the count of shots saw leave the boot.
    b.shotcounted = kicktype == kv::kKickShoot ? 1 : 0;
    b.ontargetcounted = 0;
    b.x = p->x;
    b.y = p->y;
  }

  // The texts of the queued banners, in order.
  static std::vector<std::string> Banners() {
    std::vector<std::string> out;
    if (kv::screenmessages.list)
      for (const auto& m : *kv::screenmessages.list) out.push_back(kv::ToUtf8(m->message));
    return out;
  }
};

}  // namespace kvtest
