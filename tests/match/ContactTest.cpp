// Players meeting players on crafted scenes: slides judged from behind and from the front, on a
// man clean through and on a keeper with the ball, the keeper's own challenges, the card rules,
// injuries to the user's player, collisions, and the contact check of a whole step with real
// sprites.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SceneTestSupport.h"
#include "core/Geometry.h"
#include "ui/ScreenMessage.h"
#include "platform/Graphics.h"
#include "app/Game.h"

using namespace kv;

namespace {

class ContactTest : public kvtest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    BuildScene();
  }
  void TearDown() override {
    TScreenMessage::ClearAll(1);
    SceneTest::TearDown();
  }
  // Both sides far off, the first half (home attacks -y), the ball in play at the centre; the
  // career player is home slot 3.
  void BuildScene() {
    TPlayer::ClearAll();
    kvtest::MakeTwoSides(12, 3);
    matchglobals.matchperiod = 1;
    matchglobals.matchstate = kStateInPlay;
    matchglobals.statyellows = {};
    matchglobals.statreds = {};
    balllist.active = TBall::CreateBall(0, 0, 0);
    for (const TPlayer::Ptr& p : *playerglobals.players) {
      p->currentanim = &animStand;
      p->x = p->oldx = -5000 - float(p->id) * 100;
      p->y = p->oldy = 0;
    }
    Perceive();
  }
  static void Perceive() {
    for (const TPlayer::Ptr& p : *playerglobals.players) p->UpdateFundamentals();
  }
  // O brings V down from the front as V runs at the goal at -y with the ball, a defender
  // goal-side of him: an ordinary foul.
  int FoulFromTheFront(const TPlayer::Ptr& v, const TPlayer::Ptr& o) {
    v->x = 0, v->y = -200, v->direction = 270;
    o->x = 0, o->y = -190, o->direction = 90;
    P(2, 2)->x = 0, P(2, 2)->y = -500;
    matchglobals.matchstate = kStateInPlay;
    balllist.active->x = 0, balllist.active->y = -198;
    balllist.active->controlledby = v;
    balllist.active->lastkickedby = v;
    Perceive();
    return o->CheckFoul(v);
  }
  static std::string LastBanner() {
    if (!screenmessages.list || screenmessages.list->Count() == 0) return "";
    return ToUtf8(screenmessages.list->Last()->message);
  }
  static bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  }
};

// Home forward V running at the goal at -y with the ball, away defender O sliding in.
TEST_F(ContactTest, SlidesFromBehindAndFromTheFront) {
  struct Case {
    const char* what;
    bool defended;  // an away defender stands goal-side of V
    float odir;     // O's direction (V runs at 270)
    int kicker;     // last kick: 0 nobody, 1 V, 2 O
    int holder;     // the ball: 0 loose at V's feet, 1 V's, 2 a team-mate of O's
    float ballaway;  // the ball's distance from O, yards
    int state;
    int result;
    const char* line;  // "" none
    int yellows, reds, fouls;  // O's bookings, sendings-off and recorded fouls after it
    bool falls;
  };
  const Case cases[] = {
      {"from behind", true, 275, 1, 1, 0.5f, kStateInPlay, 1, "Yellow card: From behind", 1, 0,
       1, true},
      {"from the front", true, 95, 1, 1, 0.5f, kStateInPlay, 1, "", 0, 0, 1, true},
      {"from the side", true, 200, 1, 0, 0.5f, kStateInPlay, 1, "", 0, 0, 1, true},
      {"clean through, from behind", false, 300, 1, 1, 0.5f, kStateInPlay, 1,
       "Red card: Clean through and from behind", 0, 1, 1, true},
      {"clean through, from the front", false, 90, 1, 1, 0.5f, kStateInPlay, 1,
       "Yellow card: Clean through but not from behind", 1, 0, 1, true},
      {"got the ball first", true, 275, 2, 0, 0.5f, kStateInPlay, 0, "No Foul: Got ball", 0, 0,
       0, true},
      {"ten yards from the ball", true, 275, 1, 0, 10.5f, kStateInPlay, 0,
       "No Foul: Too far from ball", 0, 0, 0, true},
      {"the ball is someone else's", true, 275, 1, 2, 0.5f, kStateInPlay, 0, "", 0, 0, 0, true},
      {"a throw-in", true, 275, 1, 0, 0.5f, kStateThrowIn, 0, "", 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    BuildScene();
    TPlayer::Ptr v = P(1, 9), o = P(2, 4);
    v->x = v->oldx = 0, v->y = v->oldy = -200, v->direction = 270;
    o->x = o->oldx = 0, o->y = o->oldy = -190, o->direction = c.odir;
    o->currentanim = &animSlide;
    if (c.defended) P(2, 2)->x = 10, P(2, 2)->y = -500;
    TBall& b = *balllist.active;
    b.x = 0, b.y = o->y - Yards(c.ballaway);
    b.controlledby = c.holder == 1 ? v : c.holder == 2 ? P(2, 7) : nullptr;
    b.lastkickedby = b.lasttouchedby = c.kicker == 1 ? v : c.kicker == 2 ? o : nullptr;
    Perceive();
    ASSERT_EQ(v->CleanThrough(), c.defended ? 0 : 1) << c.what;
    matchglobals.matchstate = TMatchStateKind(c.state);
    ClearLog();
    EXPECT_EQ(o->CheckFoul(v), c.result) << c.what;
    if (*c.line) {
      EXPECT_TRUE(Logged(c.line)) << c.what << "\n" << Log();
    }
    for (const char* l : {"Yellow card:", "Red card:", "No Foul:"}) {
      if (!*c.line || std::string(c.line).find(l) != 0) {
        EXPECT_EQ(Log().find(l), std::string::npos) << c.what << ": " << l;
      }
    }
    EXPECT_EQ(v->currentanim == &animFall, c.falls) << c.what;
    EXPECT_EQ(o->matchstats->yellows, c.yellows) << c.what;
    EXPECT_EQ(o->matchstats->reds, c.reds) << c.what;
    EXPECT_EQ(o->matchstats->CountStat(kStatFoul), c.fouls) << c.what;
    EXPECT_EQ(o->selectionno, c.reds ? 50 : 4) << c.what;
    EXPECT_EQ(matchglobals.statyellows[1], c.yellows) << c.what;
    EXPECT_EQ(matchglobals.statreds[1], c.reds) << c.what;
    if (c.result) {
      // A free kick to the home side where V went down.
      EXPECT_EQ(matchglobals.matchstate, kStateFreeKick) << c.what;
      EXPECT_EQ(balllist.active->x, 0) << c.what;
      EXPECT_EQ(balllist.active->y, -200) << c.what;
      EXPECT_EQ(balllist.active->teaminpossession, matchglobals.matchhometeam->id) << c.what;
    } else {
      EXPECT_EQ(matchglobals.matchstate, c.state) << c.what;
    }
  }
}

TEST_F(ContactTest, TheRefereeJudgesTheDistanceToTheBallTheOffenderPerceived) {
  // The contact check runs at the head of a step, on what every player saw the step before;
  // the ball has rolled on since. The distance he perceived decides.
  struct Case {
    const char* what;
    bool keeper;  // the away keeper down on the man, else an outfield slide from the front
    float seen, now;  // yards from the offender to the ball: perceived, and as it lies now
    int result;
  };
  const Case cases[] = {
      {"seen within ten yards, rolled beyond", false, 9.5f, 10.5f, 1},
      {"seen beyond ten yards, rolled within", false, 10.5f, 9.5f, 0},
      {"keeper: seen three yards off, rolled to him", true, 3, 2, 1},
      {"keeper: seen at the ball, rolled away", true, 2, 3, 0},
  };
  for (const Case& c : cases) {
    BuildScene();
    TPlayer::Ptr v = P(1, 9), o = c.keeper ? P(2, 0) : P(2, 4);
    v->x = 0, v->y = c.keeper ? -510.0f : -200.0f, v->direction = 270;
    o->x = 0, o->y = c.keeper ? -520.0f : -190.0f, o->direction = c.keeper ? 0.0f : 95.0f;
    o->currentanim = c.keeper ? &animDiveGK : &animSlide;
    P(2, 2)->x = 10, P(2, 2)->y = -500;  // goal-side of the forward: no clean through
    TBall& b = *balllist.active;
    b.lastkickedby = b.lasttouchedby = v;
    auto at = [&](float yards) {
      if (c.keeper) b.x = Yards(yards), b.y = o->y;
      else b.x = 0, b.y = o->y - Yards(yards);
    };
    at(c.seen);
    Perceive();
    at(c.now);
    ClearLog();
    EXPECT_EQ(o->CheckFoul(v), c.result) << c.what << "\n" << Log();
    const char* none = c.keeper ? "No Foul: Made save" : "No Foul: Too far from ball";
    EXPECT_EQ(Logged(none), c.result == 0) << c.what;
  }
}

TEST_F(ContactTest, CardRules) {
  TPlayer::Ptr o = P(2, 4), v = P(1, 9);
  auto ordinaryfoul = [&] { return FoulFromTheFront(v, o); };
  // Five fouls are recorded; the sixth is a booking, the seventh the second one.
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(ordinaryfoul(), 1);
    EXPECT_EQ(o->matchstats->CountStat(kStatFoul), i);
    EXPECT_EQ(o->matchstats->yellows, 0);
  }
  ClearLog();
  EXPECT_EQ(ordinaryfoul(), 1);
  EXPECT_TRUE(Logged("Yellow card: Too many fouls"));
  EXPECT_TRUE(Logged("Yellows:0"));
  EXPECT_EQ(o->matchstats->yellows, 1);
  EXPECT_EQ(o->matchstats->CountStat(kStatFoul), 6);
  EXPECT_TRUE(EndsWith(LastBanner(), "YELLOW CARD!")) << LastBanner();
  EXPECT_EQ(screenmessages.list->Last()->imgScale, 2.0f);
  EXPECT_EQ(o->selectionno, 4);
  ClearLog();
  EXPECT_EQ(ordinaryfoul(), 1);
  EXPECT_TRUE(Logged("Yellow card: Too many fouls"));
  EXPECT_TRUE(Logged("Yellows:1"));
  EXPECT_EQ(o->matchstats->yellows, 2);
  EXPECT_EQ(o->matchstats->reds, 1);
  EXPECT_EQ(o->selectionno, 50);
  EXPECT_TRUE(EndsWith(LastBanner(), "SECOND YELLOW!")) << LastBanner();
  EXPECT_EQ(matchglobals.statyellows[1], 2);
  EXPECT_EQ(matchglobals.statreds[1], 0);
  EXPECT_FALSE(TTeam::Eligible(*o));

  // A straight red.
  TPlayer::Ptr h = P(1, 6);
  h->RedCard();
  EXPECT_EQ(h->selectionno, 50);
  EXPECT_EQ(h->matchstats->reds, 1);
  EXPECT_EQ(matchglobals.statreds[0], 1);
  EXPECT_TRUE(EndsWith(LastBanner(), "RED CARD!")) << LastBanner();

  // A keeper is booked but never sent off.
  TPlayer::Ptr k = P(1, 0);
  k->YellowCard();
  k->YellowCard();
  k->RedCard();
  EXPECT_EQ(k->selectionno, 0);
  EXPECT_EQ(k->matchstats->yellows, 1);
  EXPECT_EQ(k->matchstats->reds, 0);
  EXPECT_EQ(matchglobals.statyellows[0], 2);
  EXPECT_EQ(matchglobals.statreds[0], 1);
  EXPECT_TRUE(TTeam::Eligible(*k));
}

TEST_F(ContactTest, SlidingIntoTheKeeperAndTheKeepersOwnChallenges) {
  // The away keeper holds the ball in his box at -y; home forward S slides into him.
  struct Case {
    const char* what;
    float sy;        // the slider's y
    bool touched;    // the slider touched the ball last
    bool sliding;
    int result;
    const char* line;
  };
  const Case cases[] = {
      {"in the box", -500, false, true, 1, "Foul: Slide on keeper!"},
      {"from outside the box", -300, false, true, 0, "Don't block tackle keeper."},
      {"after touching the ball", -500, true, true, 0, "Don't block tackle keeper."},
      {"on his feet", -500, false, false, 0, "Don't block tackle keeper."},
  };
  for (const Case& c : cases) {
    BuildScene();
    TPlayer::Ptr k = P(2, 0), s = P(1, 9);
    k->x = 20, k->y = -520;
    k->currentanim = &animStandWithBallGK;
    balllist.active->controlledby = k;
    balllist.active->x = 20, balllist.active->y = -518;
    balllist.active->lasttouchedby = c.touched ? s : k;
    s->x = 20, s->y = c.sy;
    s->currentanim = c.sliding ? &animSlide : &animStand;
    Perceive();
    ClearLog();
    EXPECT_EQ(s->CheckFoul(k), c.result) << c.what;
    EXPECT_TRUE(Logged(c.line)) << c.what;
    EXPECT_EQ(s->matchstats->yellows, c.result) << c.what;
    EXPECT_EQ(k->currentanim == &animFall, c.result == 1) << c.what;
    if (c.result) {
      EXPECT_EQ(matchglobals.matchstate, kStateFreeKick);
      EXPECT_EQ(balllist.active->x, 20);
      EXPECT_EQ(balllist.active->y, -520);
      EXPECT_EQ(balllist.active->teaminpossession, matchglobals.matchawayteam->id);
    } else {
      EXPECT_EQ(matchglobals.matchstate, kStateInPlay) << c.what;
    }
  }

  // The keeper bringing a man down: a foul only away from the ball, on the man who played it.
  struct KeeperCase {
    const char* what;
    float ballaway;  // yards from the keeper
    bool victimkicked;
    bool keepertouched;
    int result;
  };
  const KeeperCase kcases[] = {
      {"three yards from the ball", 3, true, false, 1},
      {"at the ball", 2, true, false, 0},
      {"after his own touch", 3, true, true, 0},
      {"the man did not play it", 3, false, false, 0},
  };
  for (const KeeperCase& c : kcases) {
    BuildScene();
    TPlayer::Ptr k = P(2, 0), v = P(1, 9);
    k->x = 0, k->y = -520, k->currentanim = &animDiveGK;
    v->x = 0, v->y = -510;
    balllist.active->x = Yards(c.ballaway), balllist.active->y = -520;
    balllist.active->lastkickedby = c.victimkicked ? v : P(1, 8);
    balllist.active->lasttouchedby = c.keepertouched ? k : balllist.active->lastkickedby;
    Perceive();
    ClearLog();
    EXPECT_EQ(k->CheckFoul(v), c.result) << c.what;
    EXPECT_EQ(Logged("No Foul: Made save"), c.result == 0) << c.what;
    EXPECT_EQ(k->matchstats->CountStat(kStatFoul), c.result) << c.what;
    EXPECT_EQ(k->matchstats->yellows, 0) << c.what;
    EXPECT_EQ(v->currentanim, &animFall) << c.what;
  }
}

TEST_F(ContactTest, InjuriesOnlyHurtTheUsersPlayerMoreOftenWhenTired) {
  // Brings the home player in `slot` down from the front once; true when he went off injured
  // (his minute off is kept in `offminute`).
  int offminute = -1;
  auto foul = [&](int slot) {
    TPlayer::Ptr v = P(1, slot), o = P(2, 4);
    o->matchstats = std::make_shared<TStats_Match>();  // a clean record: no booking for this
    currentprofile->injury = 0;
    ClearLog();
    EXPECT_EQ(FoulFromTheFront(v, o), 1);
    const bool hurt = Logged("DoInjury");
    EXPECT_EQ(hurt, currentprofile->injury > 0);
    offminute = v->matchstats->subbedofftime;
    if (hurt) BuildScene();  // he has gone off: a fresh side for the next one
    return hurt;
  };
  // A chance of one in `injuryfrequency`, twice that below 30 energy or on painkillers.
  struct Case {
    float energy;
    int painkillers;
    double chance;
  };
  playertunables.injuryfrequency = 6;
  for (const Case& c : {Case{100, 0, 1.0 / 6}, Case{65, 0, 1.0 / 5}, Case{20, 0, 1.0 / 3},
                        Case{100, 1, 1.0 / 3}}) {
    currentprofile->energy = c.energy;
    currentprofile->takenpainkillers = c.painkillers;
    int hurt = 0;
    const int n = 600;
    for (int i = 0; i < n; ++i) hurt += foul(3) ? 1 : 0;
    EXPECT_NEAR(double(hurt) / n, c.chance, 0.06) << c.energy << " " << c.painkillers;
    EXPECT_EQ(playertunables.injuryfrequency, 6);
  }
  // Going off: he is substituted and the career hears of it.
  playertunables.injuryfrequency = 1;
  currentprofile->energy = 100;
  currentprofile->takenpainkillers = 0;
  P(1, 3)->controller = 1;
  matchglobals.matchminute = 37;
  EXPECT_TRUE(foul(3));
  EXPECT_EQ(offminute, 37);
  // Anybody else is never hurt, however likely it would be for him.
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(foul(9));
}

TEST_F(ContactTest, OpponentsArePushedApartByTheFullOverlap) {
  ASSERT_GT(playertunables.playerradius, 4);
  const float r = float(playertunables.playerradius);
  struct Case {
    const char* what;
    int side2;  // the second man's side
    const AnimTable* anim2;
    int state;
    bool pushed;
  };
  const Case cases[] = {
      {"two opponents", 2, &animStand, kStateInPlay, true},
      {"two team-mates", 1, &animStand, kStateInPlay, false},
      {"one of them down", 2, &animFall, kStateInPlay, false},
      {"a restart", 2, &animStand, kStateFreeKick, false},
  };
  for (const Case& c : cases) {
    BuildScene();
    TPlayer::Ptr a = P(1, 5), b = P(c.side2, 6);
    a->x = 100, a->y = 50;
    b->x = 104, b->y = 50;
    b->currentanim = c.anim2;
    matchglobals.matchstate = TMatchStateKind(c.state);
    TPlayer::CheckPlayerContactAll();
    if (c.pushed) {
      // Each moves the whole overlap: they end further apart than the radius.
      EXPECT_FLOAT_EQ(a->x, 100 - (r - 4)) << c.what;
      EXPECT_FLOAT_EQ(b->x, 104 + (r - 4)) << c.what;
      EXPECT_GT(GetDistance(a->x, a->y, b->x, b->y), r) << c.what;
    } else {
      EXPECT_EQ(a->x, 100) << c.what;
      EXPECT_EQ(b->x, 104) << c.what;
    }
  }
  // Diagonal: along the line between them.
  TPlayer::Ptr a = P(1, 5), b = P(2, 6);
  a->x = 0, a->y = 0, b->x = 3, b->y = 4;
  TPlayer::DoCollision(a, b);
  EXPECT_NEAR(a->x, -0.6f * (r - 5), 1e-4);
  EXPECT_NEAR(a->y, -0.8f * (r - 5), 1e-4);
  EXPECT_NEAR(b->x, 3 + 0.6f * (r - 5), 1e-4);
  EXPECT_NEAR(b->y, 4 + 0.8f * (r - 5), 1e-4);
}

// The step's check finds the man who meets the dribbler head-on, whichever side has the ball,
// and leaves alone the one running with him and the keeper with the ball at his feet.
TEST_F(ContactTest, AStandingTackleInTheStepsCheckTakesTheBallOnlyHeadOn) {
  struct Case {
    const char* what;
    int carrierside, carrierslot;
    float tacklerdir;
    bool taken;
  };
  const Case cases[] = {
      {"home dribbler met head-on", 1, 9, 90, true},
      {"away dribbler met head-on", 2, 9, 90, true},
      {"run down from behind", 1, 9, 270, false},
      {"the keeper with the ball at his feet", 2, 0, 90, false},
  };
  for (const Case& c : cases) {
    BuildScene();
    TPlayer::Ptr q = P(c.carrierside, c.carrierslot);
    TPlayer::Ptr p = P(3 - c.carrierside, 5);
    p->tackling = 20;  // head-on counts from 95 degrees
    q->x = 0, q->y = 0, q->direction = 270, q->facing = q->GetFacingDirection(270);
    p->x = 0, p->y = -float(playertunables.playerradius) / 2, p->direction = c.tacklerdir;
    p->facing = p->GetFacingDirection(c.tacklerdir);
    balllist.active->x = 0, balllist.active->y = -2;
    balllist.active->controlledby = q;
    Perceive();
    ClearLog();
    TPlayer::CheckPlayerContactAll();
    EXPECT_EQ(Logged("BlockTackle"), c.taken) << c.what << "\n" << Log();
    EXPECT_EQ(q->currentanim == &animFall, c.taken) << c.what;
  }
}

TEST_F(ContactTest, CleanThroughCountsOnlyOutfieldOpponentsOnThePitch) {
  TPlayer::Ptr v = P(1, 9);
  v->x = 0, v->y = -200;  // 35 yards out
  struct Case {
    const char* what;
    int slot;   // the away man placed at (0, y)
    float y;
    int through;
  };
  const Case cases[] = {
      {"nobody back", 2, 2000, 1},
      {"a defender goal-side", 2, -400, 0},
      {"a defender level with him", 2, -200, 1},
      {"a defender just under two yards ahead", 2, -219, 1},
      {"a defender more than two yards ahead", 2, -221, 0},
      {"only the keeper", 0, -500, 1},
      {"a substitute by the goal", 11, -500, 1},
  };
  for (const Case& c : cases) {
    for (const TPlayer::Ptr& p : matchglobals.matchawayteam->squad) p->x = -5000, p->y = 0;
    P(2, c.slot)->x = 0, P(2, c.slot)->y = c.y;
    Perceive();
    EXPECT_EQ(v->CleanThrough(), c.through) << c.what;
  }
  // A man sent off no longer defends.
  for (const TPlayer::Ptr& p : matchglobals.matchawayteam->squad) p->x = -5000, p->y = 0;
  P(2, 2)->x = 0, P(2, 2)->y = -400;
  P(2, 2)->RedCard();
  Perceive();
  EXPECT_EQ(v->CleanThrough(), 1);
}

// The contact check of a whole step, on painted sprites.
TEST_F(ContactTest, AStepOfContactOnRealSprites) {
  OpenNullRenderer(800, 600);
  datapath = FromUtf8(std::string(KV_BINARY_DIR) + "/game/");
  std::shared_ptr<TKit> kit =
      kvtest::MakeKit("PLAIN", "D01010", "FFFFFF", "000000", "D01010",
                      "EngineMedia/Match/Player/Player.png");
  std::shared_ptr<TKit> gk =
      kvtest::MakeKit("PLAIN", "20B040", "101010", "101010", "20B040",
                      "EngineMedia/Match/Player/Keeper.png");
  auto scene = [&] {
    BuildScene();
    // Only the men of the scenes: an unpainted player touches nobody.
    for (const TPlayer::Ptr& p : {P(1, 9), P(1, 5), P(2, 0), P(2, 2), P(2, 4), P(2, 6)})
      p->PaintPlayer(p->selectionno == 0 ? *gk : *kit);
  };
  auto pose = [](const TPlayer::Ptr& p, float x, float y, float dir, const AnimTable* anim) {
    p->x = p->oldx = x, p->y = p->oldy = y;
    p->direction = dir;
    p->facing = p->GetFacingDirection(dir);
    p->currentanim = anim;
    p->frame = 2;
    p->imageframenumber = p->GetAnimFrame(1);
  };

  // Away defender D slides from behind into home forward F, who has the ball.
  scene();
  ASSERT_TRUE(P(1, 9)->imgPlayer);
  TPlayer::Ptr f = P(1, 9), d = P(2, 4);
  pose(f, 0, -200, 270, &animRun);
  pose(d, 0, -192, 270, &animSlide);
  pose(P(2, 2), 0, -500, 90, &animStand);  // F is not through
  balllist.active->x = 0, balllist.active->y = -205;
  balllist.active->controlledby = f;
  balllist.active->lastkickedby = f;
  // Two other opponents standing on each other: the foul ends the step's checks first.
  TPlayer::Ptr a = P(1, 5), b = P(2, 6);
  pose(a, 100, 0, 0, &animStand);
  pose(b, 104, 0, 0, &animStand);
  Perceive();
  ClearLog();
  TPlayer::CheckPlayerContactAll();
  EXPECT_TRUE(Logged("Yellow card: From behind")) << Log();
  EXPECT_EQ(f->currentanim, &animFall);
  EXPECT_EQ(matchglobals.matchstate, kStateFreeKick);
  EXPECT_EQ(a->x, 100);
  EXPECT_EQ(b->x, 104);

  // The same slide a yard and a half short touches nobody; the pair is pushed apart.
  scene();
  f = P(1, 9), d = P(2, 4), a = P(1, 5), b = P(2, 6);
  pose(f, 0, -200, 270, &animRun);
  pose(d, 0, -185, 270, &animSlide);
  pose(a, 100, 0, 0, &animStand);
  pose(b, 104, 0, 0, &animStand);
  balllist.active->x = 0, balllist.active->y = -205;
  balllist.active->controlledby = f;
  Perceive();
  ClearLog();
  TPlayer::CheckPlayerContactAll();
  EXPECT_EQ(Log().find("card"), std::string::npos) << Log();
  EXPECT_EQ(f->currentanim, &animRun);
  EXPECT_GT(GetDistance(a->x, a->y, b->x, b->y), float(playertunables.playerradius));

  // A diving keeper on the ground takes a man without the ball down (he played it last).
  scene();
  TPlayer::Ptr k = P(2, 0);
  f = P(1, 9);
  pose(k, 0, -520, 180, &animDiveFallGK);
  pose(f, 0, -520, 270, &animRun);
  balllist.active->x = Yards(4), balllist.active->y = -540;
  balllist.active->lastkickedby = balllist.active->lasttouchedby = f;
  Perceive();
  ClearLog();
  TPlayer::CheckPlayerContactAll();
  EXPECT_EQ(f->currentanim, &animFall) << Log();
  EXPECT_EQ(k->matchstats->CountStat(kStatFoul), 1);
}

}  // namespace
