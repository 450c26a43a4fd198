// The match meets the career only through what the career hands over (its player and his
// figure) and what the match hands back (his news, the result): a stand-in career shows both
// sides of that seam without a profile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BallEventsTestSupport.h"
#include "match/Engine.h"
#include "match/MatchSetup.h"
#include "match/StatsMatch.h"
#include "world/Competition.h"

using namespace kv;

namespace {

struct TStandInCareer final : TMatchCareer {
  TMatchUser user;
  TMatchUserFigure figure;
  Image photo;
  std::vector<TMatchResult> results;

  void HandUser(TMatchUser& u) override { u = user; }
  void HandFigure(TMatchUserFigure& f) override { f = figure; }
  float ClubAppearances() override { return 0; }
  void PutInSide(int, int, float) override {}
  void SpendEnergy(float energy) override { user.energy = energy; }
  void RecoverEnergy(float change) override { user.energy += change; }
  void Injure() override {}
  int ChangeRelation(int, int change) override { return change; }
  void CoachNotes(int, int) override {}
  void Achieve(int) override {}
  void Rate(int category, int value) override { user.ratings[size_t(category - 1)] = value; }
  Image& CelebrationPhoto() override { return photo; }
  void Apply(TMatchResult& result) override { results.push_back(result); }
};

class MatchSetup : public kvtest::BallEventsTest {
 protected:
  void SetUp() override {
    installed = matchcareer;
    matchcareer = &career;
    career.user.present = true;
    BallEventsTest::SetUp();
  }
  void TearDown() override {
    BallEventsTest::TearDown();
    matchglobals.matchfixture.reset();
    matchcareer = installed;
  }

  TStandInCareer career;
  TMatchCareer* installed = nullptr;
};

TEST_F(MatchSetup, TheUserPlaysWithTheFigureTheCareerHandsOver) {
  career.figure = {.name = u"Ada Quill",
                   .age = 19,
                   .value = u"1.2M",
                   .skin = 3,
                   .hair = 4,
                   .boots = u"112233",
                   .happiness = 77,
                   .pace = 60,
                   .dribbling = 60,
                   .tackling = 60,
                   .passing = 5,     // a fifth of it, raised to the floor of 1
                   .heading = 60,
                   .shooting = 120,  // boots' bonus past the top: a fifth of it, down to 20
                   .flair = 50};
  const TPlayer::Ptr me = TPlayer::CreatePlayerSimple(5, 10, 50, 1, 1, 2);
  EXPECT_EQ(ToUtf8(me->name), "Ada Quill");
  EXPECT_EQ(me->age, 19);
  EXPECT_EQ(ToUtf8(me->value), "1.2M");
  EXPECT_EQ(me->skincol, 3);
  EXPECT_EQ(me->haircol, 4);
  EXPECT_EQ(me->happiness, 77);
  EXPECT_FLOAT_EQ(me->shooting, 1);  // smaller is better: 21 less the skill
  EXPECT_FLOAT_EQ(me->passing, 20);

  // With nobody behind the match the same slot is a drawn figure of the side's level.
  career.user.present = false;
  const TPlayer::Ptr drawn = TPlayer::CreatePlayerSimple(5, 10, 50, 1, 1, 2);
  EXPECT_NE(ToUtf8(drawn->name), "Ada Quill");
  EXPECT_EQ(drawn->happiness, 100);
}

TEST_F(MatchSetup, ACareerThatOnlyHandsTheWholeRecordIsAskedItsEnergyThroughIt) {
  career.user.energy = 12.5f;
  EXPECT_EQ(MatchUserEnergy(), 12.5f);
  matchcareer->SpendEnergy(3.25f);
  EXPECT_EQ(MatchUserEnergy(), 3.25f);
  matchcareer = nullptr;
  EXPECT_EQ(MatchUserEnergy(), 0);
}

TEST_F(MatchSetup, TheWhistleHandsTheResultToTheCareerBehindTheMatch) {
  struct Case {
    const char* what;
    bool installed, present;
    size_t results;
  } cases[] = {
      {"a career and its player", true, true, 1},
      {"a career without a player in the match", true, false, 0},
      {"no career at all", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    career.results.clear();
    career.user.present = c.present;
    matchcareer = c.installed ? &career : nullptr;
    matchglobals.matchfixture = TFixture::CreateFixture(1, 1, 1, 1, 0, 10, 20, 0, 0);
    matchglobals.matchfixture->score1 = 2;
    matchglobals.matchfixture->score2 = 1;
    matchglobals.matchminute = 90;
    Me()->matchstats->AddStat(kStatGoal, 80, 0, -300, 0, 0);
    EXPECT_EQ(MatchUser().present, c.present);
    TPlayer::RecordPlayerStats();
    ASSERT_EQ(career.results.size(), c.results);
    if (!c.results) continue;
    const TMatchResult& r = career.results[0];
    EXPECT_EQ(r.fixture, matchglobals.matchfixture);
    EXPECT_EQ(r.fixture->score1 * 10 + r.fixture->score2, 21);
    EXPECT_EQ(r.home, matchglobals.matchhometeam);
    EXPECT_EQ(r.away, matchglobals.matchawayteam);
    EXPECT_EQ(r.minutes, 90);
    EXPECT_EQ(r.user, Me());
    ASSERT_EQ(r.footballers.size(), playerglobals.players->Count());
    int users = 0, marked = 0;
    for (const TFootballerResult& f : r.footballers) {
      ASSERT_TRUE(f.stats);
      EXPECT_GT(f.stats->rating, 0) << f.id;  // every rating brought up to date at the whistle
      users += f.user ? 1 : 0;
      marked += f.stats->motm;
      if (f.user) {
        EXPECT_EQ(f.id, Me()->id);
        EXPECT_EQ(f.stats->CountStat(kStatGoal), 1);
      }
    }
    EXPECT_EQ(users, 1);
    EXPECT_EQ(marked, 1);  // one man of the match over both sides
  }
}

TEST_F(MatchSetup, EachRunningRatingItChangesIsHandedBack) {
  // A rating past the range is brought back into it with the one the event changed.
  career.user.ratings = {12, 0, 0, 0, 0, 0, 4, 0, 0, 0};
  EXPECT_EQ(Me()->AddPlayerRating(7, -5, u""), 4);
  EXPECT_EQ(career.user.ratings, (std::array<int, 10>{10, 0, 0, 0, 0, 0, -1, 0, 0, 0}));
  EXPECT_EQ(Me()->AddPlayerRating(7, -20, u""), -1);
  EXPECT_EQ(career.user.ratings[6], -10);
}

}  // namespace
