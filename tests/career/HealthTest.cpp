/*
 * Checks the rules by which a career moves a player's relationships, energy, habits, injuries and
 * news text. Each test sets fields on the current profile, calls its methods and compares return
 * values, fields and the calls recorded by the scripted UI. The table tests reset the profile for
 * each row, so no row inherits what an earlier one left. The options are not part of the profile,
 * so tests that depend on the difficulty set it themselves.
 */
#include <algorithm>

#include "CareerRulesFixture.h"

namespace kv::test {

TEST_F(CareerRulesTest, RelationshipChanges) {
  // change is what the caller asks for, result what UpdateRelationship returns and after what the
  // field then holds. The result reflects the fame cap but not the 0 to 100 limit: 99 plus 10
  // returns 10 and stores 100. The fame rows fit a cap of a tenth of the club's strength, rounded
  // down but at least 1: 45 gives 4, 5 gives 1.
  struct Row {
    const char* what;
    int kind, before, strength, change, result, after;
  };
  const Row rows[] = {
      {"fame capped by a club of 45", 7, 10, 45, 8, 4, 14},
      {"fame capped by a club of 5", 7, 10, 5, 8, 1, 11},
      {"a fame loss is never capped", 7, 10, 5, -8, -8, 2},
      {"fame stays within 100", 7, 99, 100, 10, 10, 100},
      {"boss within 0..100", 1, 5, 50, -20, -20, 0},
      {"team", 2, 95, 50, 10, 10, 100},
      {"fans", 3, 50, 50, 5, 5, 55},
      {"friends", 4, 50, 50, -5, -5, 45},
      {"girlfriend stays at 10", 5, 15, 50, -5, -5, 10},
      {"girlfriend leaves below 10", 5, 15, 50, -6, -6, 0},
      {"no girlfriend: nothing", 5, 0, 50, 20, 0, 0},
  };
  for (const Row& r : rows) {
    TProfile::ResetCurrent();
    p = currentprofile.get();
    p->myclub = LoneClub(r.strength);
    // Kind n sits at index n - 1, so this order must follow the kinds. The pointers lead into the
    // row's own profile and are therefore taken after the reset.
    int* field[] = {&p->relationboss, &p->relationteam, &p->relationfans, &p->relationfriends,
                    &p->relationgirlfriend, &p->relationsponsors, &p->relationfame};
    *field[r.kind - 1] = r.before;
    EXPECT_EQ(p->UpdateRelationship(r.kind, r.change), r.result) << r.what;
    EXPECT_EQ(*field[r.kind - 1], r.after) << r.what;
  }
}

TEST_F(CareerRulesTest, GirlfriendLeavingIsNewsForAFamousPlayer) {
  p->myclub = LoneClub(50);
  p->relationgirlfriend = 12;
  p->UpdateRelationship(5, -5);
  EXPECT_EQ(ui->calls, std::vector<std::string>{"msg " + T("CMESSAGE_GIRLFRIENDDUMPSYOU")});
  ui->calls.clear();
  // 12 - 5 = 7 fell below 10 and left 0, where a further change does nothing, so the value is set
  // again.
  p->relationgirlfriend = 12;
  p->relationfame = 51;
  p->UpdateRelationship(5, -5);
  EXPECT_EQ(ui->calls, std::vector<std::string>{
                           "web " + ToUtf8(p->DoNews(GetLocalisedText(u"CNEWS_GIRLFRIENDDUMPSYOU"), p->myclub.get(), nullptr, 0, 0)) +
                           " > GameMenu"});
  EXPECT_EQ(p->relationgirlfriend, 0);
}

TEST_F(CareerRulesTest, SponsorsRelationshipNeedsASponsorAndBossOnLoanMovesTheParentClubToo) {
  // With no sponsor amount the change returns 0 and the leftover 40 is cleared as well.
  p->relationsponsors = 40;
  EXPECT_EQ(p->UpdateRelationship(6, 10), 0);
  EXPECT_EQ(p->relationsponsors, 0);
  p->sponsor_amount[0] = 1;
  p->relationsponsors = 95;
  EXPECT_EQ(p->UpdateRelationship(6, 10), 10);
  EXPECT_EQ(p->relationsponsors, 100);
  EXPECT_GT(p->achievements[47], 0);
  p->transferlisted = 4;
  // While transferlisted is 4 (on loan), a boss change also moves oldbossrel, which stops at 1
  // rather than 0: 3 - 10 gives 1, then 1 + 40 gives 41.
  p->relationboss = 70, p->oldbossrel = 3;
  p->UpdateRelationship(1, -10);
  EXPECT_EQ(p->relationboss, 60);
  EXPECT_EQ(p->oldbossrel, 1);
  p->UpdateRelationship(1, 40);
  EXPECT_EQ(p->relationboss, 100);
  EXPECT_EQ(p->oldbossrel, 41);
  EXPECT_GT(p->achievements[44], 0);
  EXPECT_EQ(p->UpdateRelationship(9, 10), 0);
}

TEST_F(CareerRulesTest, HealthUpdateAfterAMatch) {
  struct Row {
    int difficulty, skipped;
    float gained;
  };
  // A skipped match restores 40 at difficulty 1 and 3 alike. A played one restores less as the
  // difficulty rises from 1 to 3, and 7 restores nothing.
  const Row rows[] = {{3, 1, 40}, {3, 0, 50}, {2, 0, 65}, {1, 0, 80}, {1, 1, 40}, {7, 0, 0}};
  for (const Row& r : rows) {
    TProfile::ResetCurrent();
    p = currentprofile.get();
    options.difficulty = r.difficulty;
    p->matchskipped = r.skipped;
    p->energy = 10;
    p->UpdateHealth();
    EXPECT_FLOAT_EQ(p->energy, std::min(10 + r.gained, 100.0f)) << r.difficulty << r.skipped;
  }
  options.difficulty = 2;
  // 90 + 65 would pass the limit, so energy ends at 100.
  p->energy = 90;
  p->drugs = 99, p->NRG = 40, p->booze = 130, p->gambling = 3, p->injury = 1, p->takenpainkillers = 1;
  p->boughtfilm = p->boughtgame = p->boughtmusic = 1;
  ui->calls.clear();
  p->UpdateHealth();
  EXPECT_FLOAT_EQ(p->energy, 100);
  EXPECT_EQ(p->drugs, 99);
  EXPECT_EQ(p->NRG, 0);
  EXPECT_EQ(p->booze, 100);
  EXPECT_EQ(p->gambling, 0);
  EXPECT_EQ(p->injury, 0);
  EXPECT_EQ(p->takenpainkillers + p->boughtfilm + p->boughtgame + p->boughtmusic, 0);
  EXPECT_EQ(ui->calls, (std::vector<std::string>{"bar MatchPrep.prg_NRG=0", "bar MatchPrep.prg_Booze=100",
                                                 "bar MatchPrep.prg_Injury=0"}));
  // 98 is wiped by the update, while the 99 above came through it unchanged.
  p->drugs = 98;
  p->UpdateHealth();
  EXPECT_EQ(p->drugs, 0);
}

TEST_F(CareerRulesTest, InjuriesAndThePhysioReport) {
  struct Row {
    std::vector<Draw> draws;
    int painkillers, matches;
  };
  // Injury draws, then the skill draws of the longer injuries: every skill at 50 loses points.
  const Row rows[] = {
      {{Is(1, 3, 1), Is(1, 5, 2)}, 0, 1},
      {{Is(1, 3, 2), Is(1, 5, 3), Is(1, 7, 1)}, 0, 2},
      {{Is(1, 3, 3), Is(1, 5, 1), Is(3, 5, 5), Is(1, 7, 1), Is(1, 7, 1)}, 0, 5},
      {{Is(1, 3, 1), Is(1, 5, 4), Is(5, 7, 7), Is(1, 7, 2), Is(1, 7, 6), Is(1, 7, 2)}, 1, 7},
  };
  for (const Row& r : rows) {
    TProfile::ResetCurrent();
    p = currentprofile.get();
    p->pace = p->dribbling = p->tackling = p->passing = p->heading = p->shooting = p->flair = 50;
    p->takenpainkillers = r.painkillers;
    SeedWhere(r.draws);
    p->DoInjury();
    // One more than the matches to miss, because the UpdateHealth below takes one off: 7 matches
    // store 8 and leave 7.
    EXPECT_EQ(p->injury, r.matches + 1);
    String report = r.matches == 1 ? GetLocalisedText(u"CREPORT_PHYSIO1")
                                   : Replace(GetLocalisedText(u"CREPORT_PHYSIO2"), u"$num", IntToString(r.matches));
    if (r.matches == 2) {
      report += u" " + Replace(GetLocalisedText(u"CREPORT_PHYSIO3"), u"$skillslost", ToUpper(GetLocalisedText(u"Pace")));
      EXPECT_EQ(p->pace, 40);
    }
    if (r.matches == 5) {
      EXPECT_EQ(p->pace, 30);  // one name, two losses
    }
    if (r.matches == 7) {
      report += u" " + Replace(GetLocalisedText(u"CREPORT_PHYSIO3"), u"$skillslost",
                               ToUpper(GetLocalisedText(u"Dribbling")) + u", " + ToUpper(GetLocalisedText(u"Heading")) +
                                   u", " + ToUpper(GetLocalisedText(u"Dribbling")));
      // Draws 2, 6, 2 name Dribbling twice, in draw order. Its two losses come to 10 here, against
      // 20 for Pace in the 5 match row.
      EXPECT_EQ(p->dribbling, 40);
    }
    if (r.matches != 5) {
      EXPECT_EQ(ToUtf8(p->physioreport), ToUtf8(report)) << r.matches;
    }
    options.difficulty = 2;
    p->UpdateHealth();
    EXPECT_EQ(p->injury, r.matches);
  }
}

TEST_F(CareerRulesTest, NewsPlaceholders) {
  p->name = u"Tom#Vale#";
  p->injury = 3;
  p->contractwage = 2500;
  const String text = u"$playername $years $num $injurylength $value $wage $clubname $opposingclubname";
  // The # marks are dropped from the name, and with null clubs the club placeholders stay in the
  // text as written.
  EXPECT_EQ(p->DoNews(text, nullptr, nullptr, 4, 9),
            u"TomVale 4 9 3 " + FormatMoney(100, 1) + u" " + FormatMoney(2500, 1) + u" $clubname $opposingclubname");
  auto home = LoneClub(50);
  auto away = LoneClub(60);
  away->labelshortname = u"Pike FC";
  away->stadiumname = u"The Weir";
  EXPECT_EQ(p->DoNews(u"$clubname at $clubstadium v $opposingclubname at $opposingclubstadium, $offerclubname $offerclubstadium",
                      home.get(), away.get(), 0, 0),
            u"Vale Rovers at Vale Rovers v Pike FC at The Weir, Pike FC The Weir");
}

}  // namespace kv::test
