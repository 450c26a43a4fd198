// The match preparation: the energy for the match, the selection and its reason, the kit bag's
// purchases with their prices, questions and effects, and skipping the match at its cost.
#include "MatchDayFixture.h"

#include "career/Catalogue.h"

namespace kv {
namespace {

using test::MatchDay;

// Drives the preparation screen through the profile p and the shared careerglobals. A test writes
// the figures it needs, calls Enter to set the screen up from them, clicks gadgets by name, then
// reads back the profile, the gadgets in TScreen_MatchPrep::state and the calls the screen made.
// The order matters: figures go in before Enter, and the answer to a question is queued in
// ui->answers before the click that asks it. TakeCalls hands over the questions, messages and
// match starts since the last take, so some tests call it just to drop earlier ones.
class MatchPrep : public MatchDay {
 protected:
  // ASSERT_EQ in a helper returns from the helper only. If the screen does not open, the test is
  // marked as failed but its remaining lines still run.
  void Enter() {
    TScreen_MatchPrep::SetUpScreen();
    ASSERT_EQ(Screen(), "matchprep");
  }
  // Achievement numbers count from 1 and the array from 0, so number 55 is read at index 54. Zero
  // must not be passed, as the index would wrap round to a huge value.
  bool Held(int achievement) const { return p->achievements[size_t(achievement - 1)] != 0; }
};

// Drinks give two fifths of NRG: 80 - 30 + 50 * 0.4 = 70. The result is held between 0 and 100: 95
// + 60 * 0.4 = 119 reads 100, and 10 - 40 reads 0. The drink button is dimmed either when NRG is
// at 100 or when the match energy is already full, which is why 60 of NRG is enough to dim it in
// the third case.
TEST_F(MatchPrep, EnergyForTheMatchIsTheEnergyLessTheJourneyPlusTheDrinks) {
  struct Case {
    float energy;
    int tiredness, nrg;
    float match;
    bool drinkable;
  };
  for (const Case& c : {Case{80, 30, 50, 70, true}, Case{80, 30, 100, 90, false}, Case{95, 0, 60, 100, false},
                        Case{80, 30, 0, 50, true}, Case{10, 40, 0, 0, true}}) {
    p->energy = c.energy;
    p->NRG = c.nrg;
    careerglobals.traveltiredness = c.tiredness;
    Enter();
    EXPECT_FLOAT_EQ(careerglobals.matchenergy, c.match) << c.energy << " " << c.nrg;
    EXPECT_FLOAT_EQ(TScreen_MatchPrep::state.prg_Energy->percent, c.match);
    EXPECT_EQ(ToUtf8(TScreen_MatchPrep::state.prg_Energy->txt), T(u"Energy") + ": " + std::to_string(int(c.match)) + "%");
    EXPECT_EQ(TScreen_MatchPrep::state.btn_NRG->alive, c.drinkable ? 1 : 0) << c.energy << " " << c.nrg;
    EXPECT_EQ(TScreen_MatchPrep::state.btn_NRG->alph, c.drinkable ? 1.0f : 0.5f);
  }
}

TEST_F(MatchPrep, TheSelectionAndWhyWithWatchForThoseLeftOut) {
  struct Case {
    int injury, ban, boss;
    float energy;
    int selected;
    const char16_t* status;
  };
  // Each row gives one reason to be left out and keeps the other figures harmless, so the status
  // can come from that reason alone.
  for (const Case& c : {Case{2, 0, 50, 100, kNotPickedInjured, u"Injured"},
                        Case{0, 1, 50, 100, kNotPickedBanned, u"Banned"},
                        Case{0, 0, 10, 100, kNotPickedBoss, u"Boss Unhappy"},
                        Case{0, 0, 50, 15, kNotPickedTired, u"Tiredness"}}) {
    p->injury = c.injury;
    // Both bans are set together, so the row holds whichever of the two competitions the next
    // fixture belongs to.
    p->banclub = p->bancontinent = c.ban;
    p->relationboss = c.boss;
    p->energy = c.energy;
    Enter();
    EXPECT_EQ(p->selectedformatch, c.selected);
    EXPECT_EQ(ToUtf8(TScreen_MatchPrep::state.lbl_Selection->txt), T(u"Not Picked"));
    EXPECT_EQ(ToUtf8(TScreen_MatchPrep::state.lbl_Status->txt), T(c.status));
    EXPECT_EQ(ToUtf8(TScreen_MatchPrep::state.lbl_Status->colour), "FF0000");
    EXPECT_EQ(ToUtf8(TScreen_MatchPrep::state.btn_play->txt), T(u"match_Watch"));
    EXPECT_EQ(TScreen_MatchPrep::state.btn_Drugs->alive, 0) << "no enhancers for a player left out";
    EXPECT_EQ(TScreen_MatchPrep::state.btn_Booze->alive, 0);
  }
  // Fit and rested: picked, and the button reads Play.
  p->injury = p->banclub = p->bancontinent = 0;
  p->relationboss = 80;
  p->energy = 100;
  Enter();
  ASSERT_GT(p->selectedformatch, 0);
  EXPECT_EQ(ToUtf8(TScreen_MatchPrep::state.btn_play->txt), T(u"Play"));
  EXPECT_EQ(TScreen_MatchPrep::state.btn_play->icon, sharedmedia.imgTick);
  // Being picked can mean the first team or the bench. The test accepts either and checks the
  // label that goes with it.
  if (p->selectedformatch == kSelectedFirstTeam) {
    EXPECT_EQ(ToUtf8(TScreen_MatchPrep::state.lbl_Status->txt), T(u"Match Fit"));
    EXPECT_EQ(ToUtf8(TScreen_MatchPrep::state.lbl_Status->colour), "00FF00");
  } else {
    EXPECT_EQ(ToUtf8(TScreen_MatchPrep::state.lbl_Selection->txt), T(u"Substitute"));
  }
}

// Each kit bag item: its price, whether it asks, its effect and its achievement.
TEST_F(MatchPrep, KitBagItemsCostTheirPriceAskWhenNewAndTakeEffect) {
  p->pace = 50;
  struct Case {
    const char16_t* button;
    int bank;
    int answer;  // -1: no question expected
    int cost;
    // A pointer to member lets one table cover items kept in different profile fields; p->*c.field
    // reads or writes the one the row names.
    int TProfile::*field;
    int before, after;
    int achievement;
  };
  const Case cases[] = {
      {u"btn_Drugs", 5000, 1, 1000, &TProfile::drugs, 0, 50, 0},
      {u"btn_Drugs", 5000, -1, 1000, &TProfile::drugs, 50, 100, 0},  // asked only the first time
      {u"btn_Booze", 100, 1, 100, &TProfile::booze, 0, 50, 55},      // exactly the price is enough
      {u"btn_Booze", 1000, 0, 0, &TProfile::booze, 0, 0, 0},         // No buys nothing
      {u"btn_ShinPads", 500, -1, 500, &TProfile::shinpads, 0, 5, 90},  // paid pads are not asked about
      {u"btn_ShinPads", 500, -1, 500, &TProfile::shinpads, 2, 5, 90},
      {u"btn_NRG", 250, 1, 250, &TProfile::NRG, 0, 50, 54},
      {u"btn_NRG", 250, -1, 250, &TProfile::NRG, 50, 100, 54},
  };
  for (const Case& c : cases) {
    const std::string where = ToUtf8(c.button) + " from " + std::to_string(c.before);
    // Each row starts from an empty bag and no achievements, so a purchase in one row can't
    // satisfy or dim the next. The row's own starting amount has to be written after this, or it
    // would be cleared again.
    p->drugs = p->booze = p->shinpads = p->NRG = 0;
    p->achievements.fill(0);
    p->energy = 60;
    p->relationboss = 80;
    p->pace = 50;
    p->bank = c.bank;
    p->*c.field = c.before;
    Enter();
    ASSERT_GE(p->selectedformatch, 0) << where;
    if (c.answer >= 0) ui->answers.push_back(c.answer);
    Click(c.button);
    const auto calls = TakeCalls();
    if (c.answer >= 0) {
      ASSERT_FALSE(calls.empty()) << where;
      EXPECT_EQ(calls[0].substr(0, 4), "ask ") << where;
    } else {
      for (const auto& call : calls) EXPECT_NE(call.substr(0, 4), "ask ") << where;
    }
    EXPECT_EQ(p->bank, c.bank - c.cost) << where;
    EXPECT_EQ(p->*c.field, c.after) << where;
    // Zero means the row has no achievement to check, and it also keeps Held from being called
    // with 0. The second NRG row expects 54 again because the achievements were cleared, so buying
    // from 50 to 100 awards it as well.
    if (c.achievement) {
      EXPECT_EQ(Held(c.achievement), c.after != c.before) << where;
    }
    EXPECT_EQ(Screen(), "matchprep") << where;
    EXPECT_EQ(TScreen_MatchPrep::state.lbl_cash->txt, FormatMoney(p->bank, 0)) << where;
  }
}

TEST_F(MatchPrep, KitBagRefusalsAndDimmedItems) {
  p->energy = 60;
  // 999 is one short of the price of 1000, the nearest amount that must be refused.
  p->relationboss = 80;
  // Not enough money: told, nothing changes.
  p->bank = 999;
  Enter();
  Click(u"btn_Drugs");
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"msg " + T(u"CMESSAGE_NOTENOUGHCASH")});
  EXPECT_EQ(p->drugs, 0);
  EXPECT_EQ(p->bank, 999);
  // A fast player may take enhancers once; then the button is dimmed below 100.
  p->pace = 95;
  // Enough for two purchases: 1000 is left after the first, so the dimmed button is due to the
  // player's pace and not to his money.
  p->bank = 2000;
  Enter();
  EXPECT_EQ(TScreen_MatchPrep::state.btn_Drugs->alive, 1);
  ui->answers.push_back(1);
  Click(u"btn_Drugs");
  EXPECT_EQ(p->drugs, 50);
  EXPECT_EQ(TScreen_MatchPrep::state.btn_Drugs->alive, 0);
  EXPECT_EQ(TScreen_MatchPrep::state.btn_Drugs->alph, 0.5f);
  p->pace = 100;
  p->drugs = 0;
  Enter();
  EXPECT_EQ(TScreen_MatchPrep::state.btn_Drugs->alive, 0) << "at the top already";
  // New shin pads dim the button; the bar reads the matches left.
  p->shinpads = 5;
  Enter();
  EXPECT_EQ(TScreen_MatchPrep::state.btn_ShinPads->alive, 0);
  // Five matches are a full bar, so each match left is worth 20 percent.
  EXPECT_FLOAT_EQ(TScreen_MatchPrep::state.prg_ShinPads->percent, 100);
  EXPECT_EQ(ToUtf8(TScreen_MatchPrep::state.prg_ShinPads->txt), "5 " + T(u"Matches"));
  p->shinpads = 1;
  Enter();
  EXPECT_EQ(ToUtf8(TScreen_MatchPrep::state.prg_ShinPads->txt), "1 " + T(u"Match"));
  p->shinpads = 0;
  Enter();
  EXPECT_EQ(ToUtf8(TScreen_MatchPrep::state.prg_ShinPads->txt), T(u"No Shin Pads"));
}

TEST_F(MatchPrep, SponsoredDrinksAndPadsAreFree) {
  p->energy = 60;
  p->relationboss = 80;
  // With nothing in the bank, a purchase that goes through proves that the item was free.
  p->bank = 0;
  p->sponsor_expires[1] = 400;  // energy drinks
  p->sponsor_expires[2] = 400;  // shin pads
  p->sponsor_expires[0] = 400;  // boots
  Enter();
  EXPECT_EQ(ToUtf8(TScreen_MatchPrep::state.btn_NRG->txt), T(u"price_Free"));
  EXPECT_EQ(ToUtf8(TScreen_MatchPrep::state.btn_ShinPads->txt), T(u"price_Free"));
  EXPECT_EQ(ToUtf8(TScreen_MatchPrep::state.btn_Boots->txt), T(u"price_Free"));
  // The drink: free and not asked about.
  Click(u"btn_NRG");
  // Paid drinks ask at the first purchase and paid pads do not; under a sponsor it is the other
  // way round.
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_EQ(p->NRG, 50);
  // The sponsor's first pads are asked about.
  ui->answers.push_back(1);
  Click(u"btn_ShinPads");
  const auto calls = TakeCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], "ask " + T(u"CMESSAGE_BUYSHINPADS") + " 11");
  EXPECT_EQ(p->shinpads, 5);
  EXPECT_EQ(p->bank, 0);
}

// Painkillers cost 5000 for each match out. Five matches are refused although the bank holds the
// full 25000, so the limit is the length of the injury; four cost 20000 and leave 5000.
TEST_F(MatchPrep, PainkillersMaskALightInjuryOnly) {
  p->energy = 80;
  p->relationboss = 80;
  p->bank = 25000;
  p->injury = 5;
  Enter();
  EXPECT_EQ(ToUtf8(TScreen_MatchPrep::state.btn_Injury->txt), ToUtf8(FormatMoney(25000, 0)));
  EXPECT_EQ(ToUtf8(TScreen_MatchPrep::state.prg_Injury->txt), "5 " + T(u"Matches"));
  Click(u"btn_Injury");
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"msg " + T(u"CMESSAGE_PAINKILLERSSERIOUSINJURY")});
  EXPECT_EQ(p->injury, 5);
  EXPECT_EQ(p->bank, 25000);

  // Four matches out cost 20,000; fit again, he travels and is told so.
  auto league = std::make_shared<TCompetition>();
  TScreen_WorldMap::state.competition = league;
  careerglobals.venue.longitude = club->stadiumlongitude + 6.1f;
  careerglobals.venue.latitude = club->stadiumlatitude;
  // Cleared so that the 21 expected below has to be worked out during this test. The venue is set
  // 6.1 degrees of longitude from the club's stadium to give a journey, and the match energy then
  // becomes 80 - 21 = 59.
  careerglobals.traveltiredness = 0;
  p->injury = 4;
  Enter();
  ASSERT_EQ(p->selectedformatch, kNotPickedInjured);
  ui->answers.push_back(1);
  Click(u"btn_Injury");
  const auto calls = TakeCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], "ask " + T(u"CMESSAGE_BUYPAINKILLERS") + " 11");
  EXPECT_EQ(calls[1], "msg " + T(u"CMESSAGE_FITAGAINTRAVELTIME"));
  EXPECT_EQ(p->bank, 5000);
  EXPECT_EQ(p->injury, 0);
  EXPECT_EQ(p->takenpainkillers, 1);
  EXPECT_TRUE(Held(56));
  EXPECT_EQ(careerglobals.traveltiredness, 21);
  EXPECT_FLOAT_EQ(careerglobals.matchenergy, 59);
  EXPECT_EQ(TScreen_MatchPrep::state.btn_Injury->alive, 0);
  EXPECT_EQ(ToUtf8(TScreen_MatchPrep::state.prg_Injury->txt), T(u"No Injury"));
}

// A boost adds 10 to a bar and one to its count. Full enhancers give pace two, 40 to 60; booze
// lifts flair from 30 to 40, shin pads lift tackling from 20 to 30, and the worn boots lift
// shooting from 50 to 60. Bars without a boost must show no icon.
TEST_F(MatchPrep, TheDaysBoostsOnTheAbilityBars) {
  p->energy = 80;
  p->relationboss = 80;
  p->pace = 40;
  p->flair = 30;
  p->tackling = 20;
  p->dribbling = p->passing = p->shooting = p->heading = 50;
  p->drugs = 100;
  p->booze = 50;
  p->shinpads = 3;
  p->boots[2] = 4;  // model 3: shooting +1
  p->boots[6] = 2;  // model 7 is not the one worn
  Enter();
  const auto& a = TScreen_MatchPrep::state.abilities;
  struct Case {
    size_t row;
    float percent;
    int boosts;
  };
  for (const Case& c : {Case{0, 60, 2}, Case{1, 40, 1}, Case{2, 30, 1}, Case{3, 50, 0}, Case{4, 50, 0},
                        Case{5, 60, 1}, Case{6, 50, 0}}) {
    EXPECT_FLOAT_EQ(a[c.row]->percent, c.percent) << ToUtf8(a[c.row]->name);
    EXPECT_EQ(a[c.row]->numboost, c.boosts) << ToUtf8(a[c.row]->name);
    EXPECT_EQ(bool(a[c.row]->boosticon), c.boosts > 0) << ToUtf8(a[c.row]->name);
  }
  // Boots use the same scale of five matches as the pads: 4 of 5 is 80 percent.
  EXPECT_FLOAT_EQ(TScreen_MatchPrep::state.prg_Boots->percent, 80);
  EXPECT_EQ(ToUtf8(TScreen_MatchPrep::state.prg_Boots->txt), "4 " + T(u"Matches"));
}

TEST_F(MatchPrep, SkippingTheMatchCostsWhenPickedOnly) {
  // Picked for a club match whose wage is more than the bank: asked, then the bank is emptied.
  // The garage costs more each week than the wage brings, so the weekly settlement that the
  // skipped match's days bring is refused and leaves the bank as the skip left it.
  p->energy = 100;
  p->relationboss = 80;
  p->contractwage = 5000;
  p->vehicles.fill(1);
  // Checks the premise above, so that a change in rents or vehicle costs fails here and not as a
  // puzzling bank figure later.
  ASSERT_GT(p->GetRentCosts() + p->GetVehicleCosts(), 5000 + 200);
  p->bank = 3000;
  Enter();
  ASSERT_GT(p->selectedformatch, 0);
  // Taken before the skip, because skipping moves the profile on to the next fixture.
  const auto fixture = p->GetNextFixture(0);
  ui->answers.push_back(0);
  Click(u"btn_skip");
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"ask " + T(u"CMESSAGE_SKIPMATCH") + " 11"});
  EXPECT_EQ(p->bank, 3000) << "No keeps the match";
  ui->answers.push_back(1);
  Click(u"btn_skip");
  // The 5000 wage is more than the 3000 held, so the bank stops at 0 and does not go negative.
  EXPECT_EQ(p->bank, 0);
  EXPECT_EQ(p->relationboss, 65);
  EXPECT_EQ(p->relationteam, 40);
  EXPECT_EQ(p->relationfans, 40);
  EXPECT_EQ(p->relationfame, 45);
  EXPECT_NE(p->webheadline.find(club->labelshortname), String::npos) << ToUtf8(p->webheadline);
  EXPECT_EQ(p->matchskipped, 1);
  EXPECT_EQ(p->mylastfixture, fixture);
  EXPECT_NE(p->GetNextFixture(0), fixture) << "the match is behind him";

  // Injured and left out: skipping asks nothing and costs nothing.
  p->injury = 3;
  p->bank = 3000;
  // The first skip lowered these figures and wrote a headline, so both are reset for the unchanged
  // values below to mean something.
  p->relationboss = p->relationteam = p->relationfans = p->relationfame = 50;
  p->webheadline.clear();
  Enter();
  ASSERT_EQ(p->selectedformatch, kNotPickedInjured);
  TakeCalls();
  Click(u"btn_skip");
  for (const auto& call : TakeCalls()) EXPECT_NE(call.substr(0, 4), "ask ");
  EXPECT_EQ(p->bank, 3000);
  EXPECT_EQ(p->relationboss, 50);
  EXPECT_TRUE(p->webheadline.empty());
}

// The relations are set once, outside the loop, and carry over: 60 falls to 55, then to 45. Energy
// is set low again in each round so that tiredness is the reason both times, which the assertion
// confirms.
TEST_F(MatchPrep, StayingAwayWhenLeftOutTiredCostsMoreTheSecondTime) {
  p->relationboss = p->relationteam = p->relationfans = p->relationfame = 60;
  for (int n : {5, 10}) {
    p->energy = 10;
    p->injury = 0;
    Enter();
    ASSERT_EQ(p->selectedformatch, kNotPickedTired) << n;
    const int boss = p->relationboss, team = p->relationteam, fans = p->relationfans, fame = p->relationfame;
    // Called directly, without the skip button, so the cost is checked where the fixture is passed
    // over.
    TScreen_MatchPrep::NextFixture(1);
    EXPECT_EQ(boss - p->relationboss, n);
    EXPECT_EQ(team - p->relationteam, n);
    EXPECT_EQ(fans - p->relationfans, n);
    EXPECT_EQ(fame - p->relationfame, n);
  }
}

TEST_F(MatchPrep, PlayGoesToTheMatchBackToTheMapAndBootsToTheShop) {
  p->energy = 100;
  p->relationboss = 80;
  Enter();
  Click(u"btn_Boots");
  EXPECT_EQ(Screen(), "bootshop");
  // The shop has a button of the same name, and there it leads back to the preparation. Only the
  // second click, made on this screen, starts the match.
  Click(u"btn_play");
  EXPECT_EQ(Screen(), "matchprep");
  TakeCalls();
  Click(u"btn_play");
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"match"});
  // Playing records the fixture but leaves it as the next one, unlike skipping, which moves past
  // it.
  EXPECT_EQ(p->mylastfixture, p->GetNextFixture(0));
}

}  // namespace
}  // namespace kv
