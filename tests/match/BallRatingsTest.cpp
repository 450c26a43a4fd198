// The manager's judgement of the user's player from ball events: which of the ten match ratings
// moves, by how much and with which shout, for each way the ball changes hands or goes out.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "BallEventsTestSupport.h"
#include "career/Profile.h"

using namespace kv;

namespace {

// Names the players by role, so the case table can be written without holding any player pointers.
// Of turns a role into a player of the sides SetUp has built for the running test.
enum Who { kNobody, kMe, kMate, kMate2, kOpp, kOppKeeper };

// The ten ratings in category order (1 free kicks ... 10 penalties).
std::array<int, 10> Ratings() {
  // Category numbers start at 1 and array indexes at 0, so category 4 (positioning) sits at index
  // 3. The expected array in the table test is filled by the same rule, so the order of this list
  // must not change.
  const TProfile& p = *currentprofile;
  return {p.temp_freekicks, p.temp_corners,      p.temp_crossing,   p.temp_positioning,
          p.temp_shortpassing, p.temp_longpassing, p.temp_aggression, p.temp_longshots,
          p.temp_finishing, p.temp_penalties};
}

class BallRatingsTest : public kvtest::BallEventsTest {
 protected:
  // The slots only have to be distinct: the user is home slot 5, his mates are home 9 and 2, the
  // opponents away 4 and away 0. kNobody falls through to null, which CheckForPlayerRatings takes
  // as the ball having gone out.
  static TPlayer::Ptr Of(Who w) {
    switch (w) {
      case kMe: return Me();
      case kMate: return Home(9);
      case kMate2: return Home(2);
      case kOpp: return Away(4);
      case kOppKeeper: return Away(0);
      default: return nullptr;
    }
  }
  // Sets the two goal distances by hand instead of deriving them from x and y, so a case can
  // choose the half independently of the spot. The two crosses taken by kOpp differ in nothing but
  // this, and only the one upfield is rated.
  static void SetHalf(const TPlayer::Ptr& p, bool attacking) {
    p->distancetogoal_opp = attacking ? 100 : 900;
    p->distancetogoal_own = attacking ? 900 : 100;
  }
  // Whether a rating line was logged since that length of the log.
  bool RatedSince(size_t from) const {
    // The added newline lets a rating line at the very start of the cut match too. Searching for
    // newline plus name keeps a name in the middle of some other line from counting.
    const std::string log = "\n" + Log().substr(from);
    for (const char* name : {"Free Kicks ", "Corners ", "Crossing ", "Positioning ", "Short Passing ",
                             "Long Passing ", "Aggression ", "Long Shots ", "Finishing ", "Penalties "})
      if (log.find(std::string("\n") + name) != std::string::npos) return true;
    return false;
  }
  // Gives the newest shout as UTF-8, or an empty string when none is queued. It tells nothing
  // about age, so a caller has to clear the list before the event it wants to examine.
  static std::string Shout() {
    if (!TBossMessage::state.list || TBossMessage::state.list->IsEmpty()) return "";
    return ToUtf8(TBossMessage::state.list->Last()->message);
  }
};

// The defaults describe a plain short pass by the user from (0, 0) to y = -100 in open play, so a
// row names just what differs. Designated initialisers must follow declaration order, so a new
// field's position decides where rows may name it.
struct Case {
  const char* what;
  Who receiver = kNobody;  // nobody: the ball went out of play
  Who kicker = kMe;
  Who toucher = kNobody;  // the last toucher; nobody: the kicker
  bool mecontrolled = false;
  TMatchStateKind s = kStateInPlay;  // the state the last kick was taken in
  bool shot = false, called = false;
  float kx = 0, ky = 0;   // the kick spot
  float rx = 0, ry = -100;  // where the receiver (or the ball) is
  bool meattacking = false, rattacking = false;
  float oppyards = 5;  // from the user to his nearest opponent
  float dir = 270;     // the ball's direction
  int kicktype = kKickPass;
  bool slide = false, post = false, sliding = false;
  int state = kStateInPlay, drill = 0;
  bool bossspeaking = false;
  // A category with change 0 is not the same as no category: "robbed" must log a positioning line
  // and bring a shout although the number stays put.
  int category = 0, change = 0;  // category 0: no rating at all
  // A rating may also come without a shout: "a cross cut out upfield" costs 1 in crossing and
  // leaves this empty.
  const char* key = "";          // the shout, without its digit; "" none
};

}  // namespace

TEST_F(BallRatingsTest, EveryBallEventMovesTheRightRatingWithTheRightShout) {
  // The corner spot lies at the end the home side attacks, three pixels inside the goal line.
  const float corner = float(-pitchglobals.sideline), cornery = float(-pitchglobals.goalline + 3);
  // Many rows come in pairs that straddle one decision: an opponent 11 or 9 yards away, a shot
  // from y = -300 or -450, a pass of 200 or 100 pixels. A completed 200 pixel pass counts as long
  // (category 6) only if the receiver is in his attacking half; otherwise it is rated as a short
  // one (category 5).
  const Case cases[] = {
      // The user receives the ball.
      {.what = "free in the attacking half", .receiver = kMe, .kicker = kMate, .meattacking = true,
       .oppyards = 11, .category = 4, .change = 2, .key = "CBOSSSHOUT_GOODPOSITIONING"},
      {.what = "marked in the attacking half", .receiver = kMe, .kicker = kMate,
       .meattacking = true, .oppyards = 9},
      {.what = "after a restart it is no run of his", .receiver = kMe, .kicker = kMate,
       .s = kStateCorner, .meattacking = true, .oppyards = 11},
      {.what = "an interception", .receiver = kMe, .kicker = kOpp, .category = 4, .change = 2,
       .key = "CBOSSSHOUT_GOODINTERCEPTION"},
      {.what = "an interception on the slide", .receiver = kMe, .kicker = kOpp, .sliding = true},
      {.what = "a ball a team-mate touched first", .receiver = kMe, .kicker = kOpp,
       .toucher = kMate2},
      {.what = "his own kick back", .receiver = kMe, .kicker = kMe},
      // Somebody else receives it.
      {.what = "robbed", .receiver = kOpp, .kicker = kMate, .mecontrolled = true, .category = 4,
       .change = 0, .key = "CBOSS_GENERICBAD"},
      {.what = "called for a pass the other side took", .receiver = kOpp, .kicker = kMate,
       .called = true, .category = 4, .change = -1, .key = "CBOSSSHOUT_BADCALL"},
      {.what = "called for a pass a team-mate took", .receiver = kMate2, .kicker = kMate,
       .called = true},
      {.what = "a long shot saved", .receiver = kOppKeeper, .shot = true, .ky = -300,
       .ry = -540, .category = 8, .change = 1, .key = "CBOSSSHOUT_GOODEFFORT"},
      {.what = "a shot from the box saved", .receiver = kOppKeeper, .shot = true, .ky = -450,
       .ry = -540, .category = 9, .change = -1, .key = "CBOSSSHOUT_BADFINISHING"},
      {.what = "a penalty saved", .receiver = kOppKeeper, .s = kStatePenalty, .shot = true,
       .ky = float(-pitchglobals.penspoty), .ry = -540, .category = 10, .change = -5,
       .key = "CBOSSSHOUT_EXPLETIVE"},
      {.what = "a corner met far out", .receiver = kMate, .s = kStateCorner, .kx = corner,
       .ky = cornery, .rx = -100, .ry = -450, .category = 2, .change = 5,
       .key = "CBOSSSHOUT_GOODCORNER"},
      {.what = "a short corner", .receiver = kMate, .s = kStateCorner, .kx = corner,
       .ky = cornery, .rx = corner + 70, .ry = cornery + 50},
      {.what = "a corner headed away", .receiver = kOpp, .s = kStateCorner, .kx = corner,
       .ky = cornery, .rx = corner + 70, .ry = cornery + 50, .category = 2, .change = -1,
       .key = "CBOSSSHOUT_BADCORNER"},
      {.what = "a free kick met far out", .receiver = kMate, .s = kStateFreeKick, .ry = -200,
       .category = 1, .change = 3, .key = "CBOSSSHOUT_GOODFREEKICK"},
      {.what = "a short free kick", .receiver = kMate, .s = kStateFreeKick, .ry = -100},
      {.what = "a free kick to the other side", .receiver = kOpp, .s = kStateFreeKick,
       .category = 1, .change = -1, .key = "CBOSSSHOUT_BADFREEKICK"},
      {.what = "a shot from the box blocked", .receiver = kOpp, .shot = true, .ky = -450,
       .ry = -500, .category = 9, .change = -1, .key = "CBOSSSHOUT_BADFINISHING"},
      {.what = "a long shot blocked", .receiver = kOpp, .shot = true, .ky = -300, .ry = -350,
       .category = 8, .change = -3, .key = "CBOSSSHOUT_BADLONGSHOT"},
      {.what = "a cross met", .receiver = kMate, .kx = 300, .ky = -450, .rx = 50, .ry = -460,
       .rattacking = true, .dir = 180, .category = 3, .change = 3, .key = "CBOSSSHOUT_GOODCROSS"},
      {.what = "a cross cut out upfield", .receiver = kOpp, .kx = 300, .ky = -450, .rx = 50,
       .ry = -460, .rattacking = true, .dir = 180, .category = 3, .change = -1},
      {.what = "a cross cleared from the box", .receiver = kOpp, .kx = 300, .ky = -450, .rx = 50,
       .ry = -460, .dir = 180},
      {.what = "a long pass intercepted", .receiver = kOpp, .ry = -200, .category = 6,
       .change = -2, .key = "CBOSSSHOUT_BADVISION"},
      {.what = "a short pass intercepted", .receiver = kOpp, .ry = -100, .category = 5,
       .change = -3, .key = "CBOSSSHOUT_BADVISION"},
      {.what = "a header intercepted", .receiver = kOpp, .kicktype = kKickHeadPass},
      {.what = "a block on the slide intercepted", .receiver = kOpp, .slide = true},
      {.what = "a pass off the woodwork intercepted", .receiver = kOpp, .post = true},
      {.what = "a long pass upfield", .receiver = kMate, .ry = -200, .rattacking = true,
       .category = 6, .change = 3, .key = "CBOSSSHOUT_GOODLONGPASS"},
      {.what = "a long pass at the back", .receiver = kMate, .ry = -200, .category = 5,
       .change = 3, .key = "CBOSSSHOUT_GOODPASS"},
      {.what = "a short pass", .receiver = kMate, .category = 5, .change = 3,
       .key = "CBOSSSHOUT_GOODPASS"},
      {.what = "a pass off the woodwork", .receiver = kMate, .post = true},
      {.what = "a pass a team-mate touched on", .receiver = kMate, .toucher = kMate2},
      {.what = "a team-mate's pass", .receiver = kMate2, .kicker = kMate},
      // The ball goes out of play.
      {.what = "a long shot wide", .shot = true, .ky = -300, .category = 8, .change = -5,
       .key = "CBOSSSHOUT_BADLONGSHOT"},
      {.what = "a shot from the box wide", .shot = true, .ky = -450, .category = 9, .change = -2,
       .key = "CBOSSSHOUT_BADFINISHING"},
      {.what = "a penalty wide", .s = kStatePenalty, .shot = true, .ky = float(-pitchglobals.penspoty),
       .category = 10, .change = -5, .key = "CBOSSSHOUT_EXPLETIVE"},
      {.what = "a corner out", .s = kStateCorner, .kx = corner, .ky = cornery, .category = 2,
       .change = -1, .key = "CBOSSSHOUT_BADCORNER"},
      {.what = "a free kick out", .s = kStateFreeKick, .category = 1, .change = -1,
       .key = "CBOSSSHOUT_BADFREEKICK"},
      {.what = "a cross out", .kx = 300, .ky = -450, .rx = -380, .ry = -460, .meattacking = true,
       .dir = 180, .category = 3, .change = -1},
      {.what = "a cross from the middle out", .kx = 0, .ky = -150, .rx = -380, .ry = -460,
       .meattacking = true, .dir = 180},
      {.what = "a pass out", .ry = -560},
      {.what = "a team-mate's ball out", .kicker = kMate, .shot = true},
      // When nothing is judged.
      {.what = "not in play", .receiver = kMate, .state = kStateFreeKick},
      {.what = "the manager still shouting", .receiver = kMate, .bossspeaking = true},
      {.what = "after a throw-in", .receiver = kOpp, .s = kStateThrowIn},
      {.what = "in a drill", .receiver = kMate, .drill = 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TProfile& pr = *currentprofile;
    // Ratings add up and stop at ten either way, so each row starts from zero; then the value
    // afterwards equals the row's change.
    pr.temp_freekicks = pr.temp_corners = pr.temp_crossing = pr.temp_positioning = 0;
    pr.temp_shortpassing = pr.temp_longpassing = pr.temp_aggression = pr.temp_longshots = 0;
    pr.temp_finishing = pr.temp_penalties = 0;
    TBossMessage::state.list->Clear();
    // A message already in the queue is what makes the manager count as still speaking, so it has
    // to go in after the clear.
    if (c.bossspeaking) TBossMessage::Create(1, u"Earlier shout", u"FFFFFF");
    matchglobals.matchstate = TMatchStateKind(c.state);
    TTraining::run.trainingtype = c.drill;
    balllist.active = TBall::CreateBall(0, 0, 0);

    // Everybody starts in his own half; the user and the receiver are overridden below, so this
    // loop has to come first.
    for (const TPlayer::Ptr& p : {Me(), Of(kMate), Of(kMate2), Of(kOpp), Of(kOppKeeper)})
      SetHalf(p, false);
    const TPlayer::Ptr kicker = Of(c.kicker);
    // KickedBy copies the kicker's position into the kick spot, so he must be placed before it
    // runs.
    Place(kicker, c.kx, c.ky);
    KickedBy(kicker, c.s, c.kicktype);
    // KickedBy names the kicker as last toucher and clears the controller, the slide and the
    // woodwork flags. Whatever a row says about these is therefore set after it.
    if (c.toucher != kNobody) Ball().lasttouchedby = Of(c.toucher);
    if (c.mecontrolled) Ball().controlledby = Me();
    TPlayer& me = *Me();
    me.ihadashot = c.shot ? 1 : 0;
    me.icalledforball = c.called ? 1 : 0;
    me.distancetoopponent = TPitch::YardsToPixels(c.oppyards);
    me.currentanim = c.sliding ? &animSlide : &animStand;
    SetHalf(Me(), c.meattacking);
    const TPlayer::Ptr receiver = Of(c.receiver);
    // The user is left out because his half was just set from meattacking. Running him through
    // here would apply rattacking, which is false in "free in the attacking half", and put him
    // back in his own half.
    if (receiver && receiver != Me()) {
      Place(receiver, c.rx, c.ry);
      SetHalf(receiver, c.rattacking);
    }
    // KickedBy left the ball at the kicker's feet; this moves it to where it was received or went
    // out. The kick spot stays behind, and the two together give the length of the pass.
    Ball().x = c.rx;
    Ball().y = c.ry;
    Ball().direction = c.dir;
    Ball().slidekick = c.slide ? 1 : 0;
    Ball().posthit = c.post ? 1 : 0;
    // The log grows through all the rows, so only what is written after this point belongs to the
    // call below.
    const size_t loglength = Log().size();

    Ball().CheckForPlayerRatings(receiver);

    // Comparing all ten values also proves that no other rating moved. Category 8 with change -5,
    // for example, expects -5 at index 7 and zero elsewhere.
    std::array<int, 10> want{};
    if (c.category) want[size_t(c.category - 1)] = c.change;
    EXPECT_EQ(Ratings(), want);
    const bool rated = RatedSince(loglength);
    EXPECT_EQ(rated, c.category != 0);
    // With the manager still speaking, the planted message would be found here, so it is not taken
    // for a new shout.
    const std::string shout = c.bossspeaking ? "" : Shout();
    if (*c.key) {
      // The manager says it kindly or harshly, or now and then in words of his own.
      std::string key = c.key;
      const size_t at = key.find("SHOUT");
      // A key without GOOD counts as bad, so CBOSSSHOUT_EXPLETIVE may also come out as
      // CBOSS_GENERICBAD.
      const std::string kind = key.find("GOOD") != std::string::npos ? "GOOD" : "BAD";
      const std::string said = shout.substr(0, shout.size() - 1);
      if (at == std::string::npos) {
        EXPECT_EQ(said, "@" + key);
      } else {
        // The first replace changes key itself: CBOSSSHOUT_GOODCROSS becomes CBOSSPOS_GOODCROSS.
        // The second runs only if that did not match, and so swaps three letters, POS for NEG, at
        // the same place.
        EXPECT_TRUE(said == "@" + key.replace(at, 5, "POS") || said == "@" + key.replace(at, 3, "NEG") ||
                    said == "@CBOSS_GENERIC" + kind)
            << shout;
      }
      const int digit = shout.back() - '0';
      EXPECT_GE(digit, 1);
      EXPECT_LE(digit, said.find("GENERIC") != std::string::npos ? 5 : 4);
    } else {
      EXPECT_EQ(shout, "");
    }
    // The flags are spent whenever the manager looked.
    const bool looked = c.state == kStateInPlay && !c.bossspeaking;
    EXPECT_EQ(me.ihadashot, looked ? 0 : (c.shot ? 1 : 0));
    EXPECT_EQ(me.icalledforball, looked ? 0 : (c.called ? 1 : 0));
  }
  EXPECT_TRUE(Logged("Player kicked ball out of play"));
}

TEST_F(BallRatingsTest, RatingsStayWithinTenAndOnlyTheCareerPlayerIsRated) {
  currentprofile->temp_penalties = -8;
  // The return value is the rating before the change. -8 - 5 would be -13 and stops at -10, while
  // the log still shows the full -5 asked for.
  EXPECT_EQ(Me()->AddPlayerRating(10, -5, u""), -8);
  EXPECT_EQ(currentprofile->temp_penalties, -10);
  EXPECT_TRUE(Logged("Penalties -5"));
  currentprofile->temp_corners = 9;
  Me()->AddPlayerRating(2, 5, u"CBOSSSHOUT_GOODCORNER1");
  EXPECT_EQ(currentprofile->temp_corners, 10);
  EXPECT_TRUE(Logged("Corners +5"));
  // A team-mate moves nothing.
  Home(9)->AddPlayerRating(2, -5, u"CBOSSSHOUT_BADCORNER1");
  // The one shout counted below is the user's corner: neither the call with an empty text nor the
  // team-mate's call may queue another.
  EXPECT_EQ(currentprofile->temp_corners, 10);
  // The shout comes from the user's own bench: home here.
  ASSERT_EQ(TBossMessage::state.list->Count(), 1u);
  EXPECT_EQ(TBossMessage::state.list->First()->homeboss, 1);
}

TEST_F(BallRatingsTest, AShotOffTheWoodworkOrParriedIsJudgedByWhereItWasStruck) {
  struct Case {
    float ky;
    bool shot;
    int longshots, finishing;
  };
  // All three rows kick with kKickShoot, so the last one shows that ihadashot, not the kick type,
  // decides whether a shot is judged. From -300 the effort earns +1 in long shots; from -450 it
  // costs 1 in finishing.
  for (const Case c : {Case{-300, true, 1, 0}, Case{-450, true, 0, -1}, Case{-300, false, 0, 0}}) {
    currentprofile->temp_longshots = currentprofile->temp_finishing = 0;
    Place(Me(), 0, c.ky);
    KickedBy(Me(), kStateInPlay, kKickShoot);
    Me()->ihadashot = c.shot ? 1 : 0;
    Ball().CheckLongShotRating();
    EXPECT_EQ(currentprofile->temp_longshots, c.longshots) << c.ky;
    EXPECT_EQ(currentprofile->temp_finishing, c.finishing) << c.ky;
    EXPECT_EQ(Me()->ihadashot, 0);
  }
  // Somebody else's shot is not the user's to answer for.
  currentprofile->temp_longshots = 0;
  KickedBy(Home(9), kStateInPlay, kKickShoot);
  Ball().CheckLongShotRating();
  EXPECT_EQ(currentprofile->temp_longshots, 0);
}
