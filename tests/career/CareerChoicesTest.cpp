// The choices a player makes on the formation board, the my-contract page, the stable and in a
// dilemma, taken as career rules with no screen built.
#include <climits>

#include "CareerRulesFixture.h"
#include "minigames/Horse.h"
#include "ui/Options.h"

namespace kv::test {

// The captain's standing with the boss must reach 30, 60 or 90 at difficulty 1, 2 or 3, so the
// rows sit on each limit and one below it. Not being captain refuses him even at 100.
TEST_F(CareerRulesTest, AskingToChangeTheFormation) {
  struct Case {
    int difficulty, captain, boss, changed;
    int granted, bossafter, changedafter;
    const char* message;  // the text key told, or none
  } cases[] = {
      {2, 0, 100, 0, 0, 100, 0, "CMESSAGE_NEWFORMATIONNOTCAPTAIN"},
      {1, 1, 29, 0, 0, 29, 0, "CMESSAGE_NEWFORMATIONFAILRELATIONSHIP"},
      {1, 1, 30, 0, 1, 30, 0, nullptr},
      {2, 1, 59, 0, 0, 59, 0, "CMESSAGE_NEWFORMATIONFAILRELATIONSHIP"},
      {2, 1, 60, 0, 1, 60, 0, nullptr},
      {3, 1, 89, 0, 0, 89, 0, "CMESSAGE_NEWFORMATIONFAILRELATIONSHIP"},
      {3, 1, 90, 0, 1, 90, 0, nullptr},
      // The boss changed it himself: the first ask costs goodwill, later ones are ignored.
      {2, 1, 80, 1, 0, 70, 3, "CMESSAGE_NEWFORMATIONFAILRECENT"},
      {2, 1, 80, 2, 0, 70, 3, "CMESSAGE_NEWFORMATIONFAILRECENT"},
      {2, 1, 80, 3, 0, 80, 3, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.difficulty << " " << c.captain << " " << c.boss << " " << c.changed);
    options.difficulty = c.difficulty;
    p->captain = c.captain;
    p->relationboss = c.boss;
    p->formationchanged = c.changed;
    // The rows share one recorder, so it is emptied before each ask; otherwise a row that expects
    // silence would see the message of the row before.
    ui->calls.clear();
    EXPECT_EQ(p->AskFormationChange(), c.granted);
    EXPECT_EQ(p->relationboss, c.bossafter);
    EXPECT_EQ(p->formationchanged, c.changedafter);
    if (c.message)
      EXPECT_EQ(ui->calls, std::vector<std::string>{"msg " + T(c.message) + " grab"});
    else
      EXPECT_TRUE(ui->calls.empty());
  }
  // The options outlive the loop, so the difficulty is put back to 2 whichever row comes last.
  options.difficulty = 2;
}

// formationchanged goes from 1 to 2 once the player has been told, which keeps the second call
// silent. AskFormationChange answers 1 and 2 alike and moves either to 3.
TEST_F(CareerRulesTest, TheBossesOwnFormationChangeIsToldOnce) {
  p->formationchanged = 1;
  p->TellBossFormationChange();
  p->TellBossFormationChange();
  EXPECT_EQ(p->formationchanged, 2);
  EXPECT_EQ(ui->calls, std::vector<std::string>{"msg " + T("CMESSAGE_BOSSCHANGINGFORMATION") + " grab"});
}

// PositionRefusal returns the key of the text to tell, or null when the move is granted. At
// difficulty 2 the boss must stand at 50 or more, at 3 at 70 or more, and at 1 his opinion does
// not count. Only then do the skills decide, unless the player stays in his own line.
TEST_F(CareerRulesTest, AskingForANewPositionOnTheFormation) {
  struct Case {
    int difficulty, boss, position, tackling, shooting, passing, line;
    const char* refusal;
  } cases[] = {
      {1, 0, 5, 10, 90, 10, 1, nullptr},  // easy: always granted
      {2, 49, 3, 50, 50, 50, 3, "CMESSAGE_NEWPOSITIONFAIL"},
      {3, 69, 3, 50, 50, 50, 3, "CMESSAGE_NEWPOSITIONFAIL"},
      {3, 70, 3, 50, 50, 50, 2, nullptr},  // his own line: any midfield slot
      {2, 50, 5, 40, 90, 50, 1, "CMESSAGE_NEWPOSITIONFAILDEFENDER"},
      {2, 50, 5, 80, 90, 50, 1, nullptr},  // good enough at it anyway
      {2, 50, 3, 60, 50, 40, 1, nullptr},  // his best skill suits it
      {2, 50, 1, 90, 40, 50, 5, "CMESSAGE_NEWPOSITIONFAILFORWARD"},
      {2, 50, 1, 90, 40, 50, 4, "CMESSAGE_NEWPOSITIONFAILMIDFIELDER"},
      {2, 50, 1, 60, 40, 70, 4, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.difficulty << " " << c.position << " to line " << c.line);
    options.difficulty = c.difficulty;
    p->relationboss = c.boss;
    p->position = c.position;
    p->tackling = c.tackling;
    p->shooting = c.shooting;
    p->passing = c.passing;
    const char16_t* refusal = p->PositionRefusal(c.line);
    // An unexpected null becomes an empty string here, so a wrongly granted move fails the
    // comparison instead of passing null to ToUtf8.
    if (c.refusal)
      EXPECT_EQ(refusal ? ToUtf8(refusal) : std::string(), c.refusal);
    else
      EXPECT_EQ(refusal, nullptr);
  }
  options.difficulty = 2;
}

TEST_F(CareerRulesTest, TheDressingRoomsVerdictOnTheCaptaincy) {
  p->transferlisted = 0;
  p->captain = 0;
  p->selectedformatch = kSelectedFirstTeam;
  // All three relations are high enough, so the only thing that separates the next two calls is
  // the flag for a match with his nation.
  p->relationboss = p->relationfans = p->relationteam = 91;
  p->ReviewCaptaincy(true);  // not with his nation
  EXPECT_EQ(p->captain, 0);
  p->ReviewCaptaincy(false);
  EXPECT_EQ(p->captain, 1);
  // Slots count from 0 and achievement ids from 1, so slot 88 is achievement 89.
  EXPECT_NE(p->achievements[88], 0);
  // Only the fans drop, with boss and team still at 91, so the message must name the fans as the
  // reason.
  p->relationfans = 59;
  ui->calls.clear();
  p->ReviewCaptaincy(false);
  EXPECT_EQ(p->captain, 0);
  EXPECT_EQ(ui->calls, std::vector<std::string>{"msg " + T("CMESSAGE_CAPTAINCYLOSTFANS") + " grab"});
}

// The wish runs from continent to nation to league to club. A 0 at one level clears everything
// below it, whatever was passed there: without a nation, league 30 and club 400 are both dropped.
TEST_F(CareerRulesTest, AWishedMoveNarrowsOnlyUnderTheWishAboveIt) {
  p->SetDesiredMove(2, 7, 30, 400);
  EXPECT_EQ((std::array{p->desiredcontinentid, p->desirednationid, p->desiredleagueid, p->desiredclubid}),
            (std::array{2, 7, 30, 400}));
  p->SetDesiredMove(2, 0, 30, 400);
  EXPECT_EQ((std::array{p->desiredcontinentid, p->desirednationid, p->desiredleagueid, p->desiredclubid}),
            (std::array{2, 0, 0, 0}));
  p->SetDesiredMove(0, 7, 30, 400);
  EXPECT_EQ((std::array{p->desiredcontinentid, p->desirednationid, p->desiredleagueid, p->desiredclubid}),
            (std::array{0, 0, 0, 0}));
  // Of the five transfer states, only 0 and 4 lock the wish.
  for (int listed : {0, 1, 2, 3, 4}) {
    p->transferlisted = listed;
    EXPECT_EQ(p->MoveWishLocked(), listed == 0 || listed == 4) << listed;
  }
}

TEST_F(CareerRulesTest, ARacesPayOutsInFinishingOrder) {
  auto horse = [](int place, int number, int price, int owned, int prize) {
    auto h = std::make_shared<THorse>();
    h->raceposition = place;
    h->racenum = number;
    h->betprice = price;
    h->owned = owned;
    h->prize = prize;
    return h;
  };
  // The winner starts 10 short of the largest int, so that adding its 50000 would overflow unless
  // the total is held at the limit.
  const auto first = horse(1, 4, 5, 1, INT_MAX - 10), second = horse(2, 2, 3, 0, 0), third = horse(3, 1, 2, 1, 0),
             fourth = horse(4, 3, 9, 0, 0);
  p->bank = 1000;
  // The arguments after the field are the number of the horse backed, here the winner's 4, and the
  // stake.
  p->SettleRace({first, second, third, fourth}, 4, 2000);
  // The bet on the winner at 5/1, his winner's and his third's prizes.
  EXPECT_EQ(p->bank, 1000 + 2000 * 5 + 50000 + 10000);
  EXPECT_EQ(first->prize, INT_MAX);
  // The second horse earns its 25000 on its own record, but none of it reaches the bank because
  // the player does not own it.
  EXPECT_EQ(second->prize, 25000);
  EXPECT_EQ(third->prize, 10000);
  EXPECT_EQ(fourth->prize, 0);
  EXPECT_NE(p->achievements[71], 0);
  EXPECT_NE(p->achievements[82], 0);
  // A bet on another runner pays nothing and no prize of a horse not his.
  p->bank = 1000;
  // Number 3 came fourth, so the bet is lost. The bank stays at 1000 although the stake is 2000:
  // settling pays winnings out and does not take the stake.
  p->SettleRace({second, fourth}, 3, 2000);
  EXPECT_EQ(p->bank, 1000);
}

// His horse entered for a race: a full field's last runner stands down and lends it its number,
// a short field gives it the next one, and a horse already running keeps its place.
TEST_F(CareerRulesTest, HisHorseJoinsTheRacesField) {
  // Entering a race works on these two shared lists, so they are built here and given back by
  // ResetHorses at the end.
  horseglobals.list = std::make_shared<ObjectList<THorse>>();
  horseglobals.runners = std::make_shared<ObjectList<THorse>>();
  // Builds a fresh field numbered from 1. Only the runners are cleared; the list of all horses
  // keeps growing, so his own horse stays in it between fields.
  auto field = [](int runners) {
    horseglobals.runners->Clear();
    std::vector<std::shared_ptr<THorse>> v;
    for (int n = 1; n <= runners; ++n) {
      auto h = std::make_shared<THorse>();
      h->racenum = n;
      h->betprice = 2 + n;
      horseglobals.list->AddLast(h);
      horseglobals.runners->AddLast(h);
      v.push_back(h);
    }
    return v;
  };
  auto mine = std::make_shared<THorse>();
  mine->owned = 1;
  horseglobals.list->AddLast(mine);
  const auto six = field(6);
  // A finishing place left over from an earlier race has to be wiped on entry.
  mine->raceposition = 3;  // from its last race
  p->EnterHorseInRace(mine);
  EXPECT_EQ(mine->racenum, 6);
  EXPECT_EQ(mine->raceposition, 0);
  EXPECT_GT(mine->betprice, 0);
  EXPECT_EQ(horseglobals.runners->Count(), 6u);
  // The runner who stood down loses its number and price as well as its place in the field.
  EXPECT_FALSE(horseglobals.runners->Contains(six[5]));
  EXPECT_EQ(six[5]->racenum, 0);
  EXPECT_EQ(six[5]->betprice, 0);
  // Entering twice must change nothing, or the horse would push out another runner or appear
  // twice.
  p->EnterHorseInRace(mine);
  EXPECT_EQ(mine->racenum, 6);
  EXPECT_EQ(horseglobals.runners->Count(), 6u);
  // The new field no longer holds his horse, so although it still carries number 6 it counts as
  // not running and takes the next free number, 3.
  field(2);
  p->EnterHorseInRace(mine);
  EXPECT_EQ(mine->racenum, 3);
  EXPECT_EQ(horseglobals.runners->Count(), 3u);
  ResetHorses();
}

TEST_F(CareerRulesTest, TheStablesPurchasesAreAskedAndPaidThroughTheBank) {
  auto h = std::make_shared<THorse>();
  h->strength = 50;
  h->health = 60;
  h->owned = -1;
  const int value = h->GetValue();
  // The bank holds exactly the price, so the purchase must be allowed at equality and leave 0.
  p->bank = value;
  p->property[4] = 0;  // no stable: no room
  // A yes is waiting, yet the lack of room is told and no question is recorded, so that check
  // comes before the asking.
  ui->answers = {1};
  EXPECT_EQ(p->BuyHorse(h.get()), 0);
  EXPECT_EQ(ui->calls, std::vector<std::string>{"msg " + T("CMESSAGE_STABLE_NOROOM") + " grab"});
  p->property[4] = 1;
  ui->answers = {0};
  EXPECT_EQ(p->BuyHorse(h.get()), 0);  // he said no
  EXPECT_EQ(p->bank, value);
  ui->answers = {1};
  EXPECT_EQ(p->BuyHorse(h.get()), 1);
  EXPECT_EQ(h->owned, 1);
  EXPECT_EQ(p->bank, 0);
  // Treatment at 1,000 a point of health lacking, refused when the money is short.
  ui->answers = {1};
  // Health 60 lacks 40 points, which costs 40000 and cannot be paid from an empty bank; the health
  // stays as it was.
  EXPECT_EQ(p->TreatHorse(*h), 0);
  EXPECT_FLOAT_EQ(h->health, 60);
  p->bank = 40000;
  ui->answers = {1};
  EXPECT_EQ(p->TreatHorse(*h), 1);
  EXPECT_EQ(p->bank, 0);
  EXPECT_FLOAT_EQ(h->health, 100);
  ui->calls.clear();
  EXPECT_EQ(p->TreatHorse(*h), 0);
  EXPECT_EQ(ui->calls, std::vector<std::string>{"msg " + T("CMESSAGE_HORSEHEALTHY") + " grab"});
  ui->answers = {1};
  EXPECT_EQ(p->SellHorse(*h), 1);
  EXPECT_EQ(h->owned, 0);
  // A sale pays the full value of the horse as it is now, with its health restored to 100.
  EXPECT_EQ(p->bank, h->GetValue());
  ui->calls.clear();
  // Null stands for no horse chosen and is answered with a message.
  EXPECT_EQ(p->BuyHorse(nullptr), 0);
  EXPECT_EQ(ui->calls, std::vector<std::string>{"msg " + T("CMESSAGE_SELECTHORSE") + " grab"});
}

TEST_F(CareerRulesTest, ADilemmaFavoursOneSideAndCountsTheTimeSpent) {
  p->relationboss = p->relationfriends = 50;
  p->date.sdate = Day(3, 5, 2);
  // The first two arguments are the two sides, here the boss and the friends, and the flag decides
  // for the first. The favoured side gains 10 and the other loses 10.
  p->SettleDilemma(1, 4, false);
  EXPECT_EQ(p->relationboss, 40);
  EXPECT_EQ(p->relationfriends, 60);
  EXPECT_EQ(p->lastspendtimefriends, p->date.sdate);
  // Cleared so that the next call would show if it wrongly counted time with the friends when the
  // boss was favoured.
  p->lastspendtimefriends = 0;
  p->SettleDilemma(1, 4, true);
  EXPECT_EQ(p->relationboss, 50);
  EXPECT_EQ(p->relationfriends, 50);
  EXPECT_EQ(p->lastspendtimefriends, 0);
}

}  // namespace kv::test
