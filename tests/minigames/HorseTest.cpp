// The stable's rules without its screen: who runs and at what odds, a race run step by step to
// its places, prizes and payouts, the six races between two matches, the horses' recovery after a
// match, and the horses' rows through the career save.
#include "career/CareerRulesFixture.h"

#include <algorithm>
#include <map>

#include "career/ScreenStable.h"
#include "minigames/Horse.h"
#include "ui/GameGlobals.h"
#include "ui/ScreenMessage.h"
#include "world/Competition.h"
#include "world/Continent.h"

namespace kv {
namespace {

class Stable : public test::CareerRulesTest {
 protected:
  void SetUp() override {
    CareerRulesTest::SetUp();
    TScreen_Stable::Reset();
    frameclock.currenttime = 1000;
  }
  void TearDown() override {
    TScreen_Stable::Reset();
    CareerRulesTest::TearDown();
  }
  static std::vector<std::shared_ptr<THorse>> Runners() {
    std::vector<std::shared_ptr<THorse>> v;
    if (horseglobals.runners)
      for (const auto& h : *horseglobals.runners) v.push_back(h);
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a->racenum < b->racenum; });
    return v;
  }
  // The race set up and started, then each runner (by runner number) put at its distance
  // behind the line, all at the same steady pace, so the order home is the order given.
  void StartRace(const std::vector<float>& behind) {
    currentprofile->bank = std::max(currentprofile->bank, 10000);
    TScreen_Stable::SetUpNextRace();
    ASSERT_EQ(TScreen_Stable::state.racestate, 1);
    TScreen_Stable::DoRace();
    ASSERT_EQ(TScreen_Stable::state.racestate, 2);
    const auto field = Runners();
    ASSERT_EQ(field.size(), behind.size());
    for (size_t i = 0; i < field.size(); ++i) {
      THorse& h = *field[i];
      h.x = h.oldx = 11552 - behind[i];
      h.xvel = 9;
      h.energy = 1;  // a spent horse keeps the slowest pace of the run-in: the order holds
    }
  }
  // Steps of 25 ms until the race is over; false when it never ends.
  static bool RunToEnd(int maxsteps = 3000) {
    for (int i = 0; i < maxsteps && TScreen_Stable::state.racestate != 0; ++i) {
      frameclock.currenttime += 25;
      TScreen_Stable::Update();
    }
    return TScreen_Stable::state.racestate == 0;
  }
  static std::vector<String> Banners() {
    std::vector<String> v;
    if (screenmessages.list)
      for (const auto& m : *screenmessages.list)
        if (!m->lbl) v.push_back(m->message);  // banners, not the achievements' alerts
    return v;
  }
  // How often the stable said the text of key, with a horse's name in it where it has one.
  int Messages(const char16_t* key, const String& name = String()) const {
    const std::string said = "msg " + ToUtf8(Replace(GetLocalisedText(key), u"$name", name)) + " grab";
    return int(std::count(ui->calls.begin(), ui->calls.end(), said));
  }
};

TEST_F(Stable, OnlyHorsesThatAreNeitherOwnedNorForSaleRunAndTheOddsClimbFromTwo) {
  SeedRandom(77);
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  int free = 0;
  for (const auto& h : *horseglobals.list) free += h->owned == 0;
  ASSERT_GE(free, 6);
  THorse::SelectRunners(6);
  THorse::SetRaceOdds();
  const auto field = Runners();
  ASSERT_EQ(field.size(), 6u);
  std::vector<int> odds;
  for (size_t i = 0; i < field.size(); ++i) {
    EXPECT_EQ(field[i]->racenum, int(i) + 1);
    EXPECT_EQ(field[i]->owned, 0) << ToUtf8(field[i]->name);
    odds.push_back(field[i]->betprice);
  }
  EXPECT_EQ(odds[0], 2);
  for (size_t i = 1; i < odds.size(); ++i) {
    EXPECT_GE(odds[i] - odds[i - 1], 1);
    EXPECT_LE(odds[i] - odds[i - 1], 3);
  }
  // A horse that does not run has no odds; the same seed draws the same field at the same odds.
  for (const auto& h : *horseglobals.list) EXPECT_EQ(h->betprice != 0, h->racenum != 0) << ToUtf8(h->name);
  std::vector<String> names;
  for (const auto& h : field) names.push_back(h->name);
  ResetCareer();
  ResetTeams();
  ResetCompetitions();
  TContinent::list.reset();
  SeedRandom(77);
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  THorse::SelectRunners(6);
  THorse::SetRaceOdds();
  std::vector<String> again;
  std::vector<int> oddsagain;
  for (const auto& h : Runners()) again.push_back(h->name), oddsagain.push_back(h->betprice);
  EXPECT_EQ(again, names);
  EXPECT_EQ(oddsagain, odds);

  // Fewer free horses than places: a short field, numbered from 1.
  int keep = 3;
  for (const auto& h : *horseglobals.list)
    if (h->owned == 0 && keep-- <= 0) h->owned = -1;
  THorse::SelectRunners(6);
  ASSERT_EQ(Runners().size(), 3u);
  EXPECT_EQ(Runners().back()->racenum, 3);
}

TEST_F(Stable, ARaceEndsWithEveryPlacePrizesFormAndThePhotoOfTheWinner) {
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  p->bank = 10000;
  // Runner 3 leads, then 1, 5, 2, 6, 4.
  ASSERT_NO_FATAL_FAILURE(StartRace({120, 300, 20, 500, 200, 400}));
  const auto field = Runners();
  std::vector<int> prizes;
  for (const auto& h : field) prizes.push_back(h->prize);
  // The winner crosses on the third step; the photo is taken on the step after it and holds the
  // race for 2.5 seconds.
  for (int i = 0; i < 3; ++i) {
    frameclock.currenttime += 25;
    TScreen_Stable::Update();
  }
  EXPECT_EQ(field[2]->raceposition, 1);
  EXPECT_EQ(TScreen_Stable::state.racestate, 2);
  frameclock.currenttime += 25;
  TScreen_Stable::Update();
  ASSERT_EQ(TScreen_Stable::state.racestate, 3);
  const float frozen = field[0]->x;
  for (int t = 0; t < 2500; t += 25) {
    frameclock.currenttime += 25;
    TScreen_Stable::Update();
  }
  EXPECT_EQ(field[0]->x, frozen) << "the photo stops the race";
  ASSERT_TRUE(RunToEnd());
  const int places[6] = {2, 4, 1, 6, 3, 5};
  const int won[6] = {25000, 0, 50000, 0, 10000, 0};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(field[i]->raceposition, places[i]) << i;
    EXPECT_EQ(field[i]->form[4], places[i]) << "the place is the newest form";
    EXPECT_EQ(field[i]->prize - prizes[i], won[i]) << i;
  }
  // No bet was made: the stake was taken, nothing paid, nothing said.
  EXPECT_EQ(p->bank, 10000 - 50);
  EXPECT_TRUE(Banners().empty());
  EXPECT_TRUE(ui->calls.empty()) << ui->calls.front();
}

TEST_F(Stable, TheBetPaysTheStakeTimesTheOddsOnTheWinnerOnly) {
  struct Case {
    int bet;  // runner number, 0 none
    int bank;
    const char* banner;  // the text key of the message over the photo, or none
  };
  // Runner 2 wins at odds 4; the stake is 500.
  for (const Case& c : {Case{2, 10000 - 500 + 2000, "bet_YouWon"}, Case{5, 10000 - 500, "bet_YouLost"},
                        Case{0, 10000 - 500, nullptr}}) {
    SCOPED_TRACE(c.bet);
    if (!horseglobals.list || horseglobals.list->IsEmpty()) {
      ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
    }
    ResetScreenMessages();
    TScreen_Stable::state.racestate = 0;
    p->achievements[71] = 0;
    p->bank = 10000;
    TScreen_Stable::state.stake = 500;
    TScreen_Stable::SetUpNextRace();
    TScreen_Stable::state.selectedhorse = c.bet;
    for (const auto& h : Runners()) h->betprice = h->racenum == 2 ? 4 : 9;
    TScreen_Stable::DoRace();
    EXPECT_EQ(p->bank, 10000 - 500) << "the stake goes when the race starts";
    for (const auto& h : Runners()) {
      h->x = h->oldx = 11552 - (h->racenum == 2 ? 10 : 100.0f + h->racenum);
      h->xvel = 9;
      h->energy = 1;
    }
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(p->bank, c.bank);
    const auto banners = Banners();
    if (c.banner) {
      const int amount = c.bet == 2 ? 2000 : 500;
      EXPECT_EQ(banners, std::vector<String>{GetLocalisedText(c.banner) + u" " + FormatMoney(amount, 1)});
    } else {
      EXPECT_TRUE(banners.empty());
    }
    EXPECT_EQ(p->achievements[71] != 0, c.bet == 2) << "achievement 72 for a winning bet";
  }
}

// The pay-outs go in the order the field finished: the bet on the winner is paid before the
// player's own horse, placed second, has its prize announced.
TEST_F(Stable, ThePayOutsFollowTheOrderOfTheFinish) {
  struct BankAtMessage : test::ScriptedCareerUi {
    std::vector<int> banks;
    void Message(const String& text, int grab) override {
      banks.push_back(currentprofile->bank);
      ScriptedCareerUi::Message(text, grab);
    }
  };
  auto said = std::make_shared<BankAtMessage>();
  SetCareerUi(said);
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  p->bank = 10000;
  TScreen_Stable::state.stake = 500;
  // Runner 3 wins, runner 1 (the player's) is second.
  ASSERT_NO_FATAL_FAILURE(StartRace({120, 300, 20, 500, 200, 400}));
  const auto field = Runners();
  field[0]->owned = 1;
  field[0]->energy = 50;
  field[2]->betprice = 4;
  TScreen_Stable::state.selectedhorse = 3;
  ASSERT_TRUE(RunToEnd());
  ASSERT_EQ(field[2]->raceposition, 1);
  ASSERT_EQ(field[0]->raceposition, 2);
  const std::string prize = "msg " + ToUtf8(Replace(GetLocalisedText(u"CMESSAGE_HORSEPRIZE"), u"$cash", FormatMoney(25000, 1))) + " grab";
  const auto at = std::find(said->calls.begin(), said->calls.end(), prize);
  ASSERT_NE(at, said->calls.end());
  EXPECT_EQ(said->banks[size_t(at - said->calls.begin())], 10000 - 500 + 2000) << "the bet paid first";
  EXPECT_EQ(p->bank, 10000 - 500 + 2000 + 25000);
}

TEST_F(Stable, ThePlayersPlacedHorseEarnsItsPrizeWhateverWasBet) {
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  p->bank = 10000;
  TScreen_Stable::SetUpNextRace();
  auto mine = Runners()[3];
  mine->owned = 1;
  TScreen_Stable::state.selectedhorse = 1;
  TScreen_Stable::DoRace();
  // Runner 4, the player's, comes second.
  for (const auto& h : Runners()) {
    h->x = h->oldx = 11552 - (h->racenum == 1 ? 10 : h->racenum == 4 ? 40 : 100.0f + h->racenum);
    h->xvel = 9;
    h->energy = 1;
  }
  const int before = mine->prize;
  const float strength = mine->strength;
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(mine->raceposition, 2);
  EXPECT_EQ(mine->prize - before, 25000);
  // 50 staked; the bet on runner 1 won at its odds; the horse's prize came to the bank.
  EXPECT_EQ(p->bank, 10000 - 50 + 50 * Runners()[0]->betprice + 25000);
  EXPECT_EQ(ui->calls.front(), "msg " + ToUtf8(Replace(GetLocalisedText(u"CMESSAGE_HORSEPRIZE"), u"$cash",
                                                         FormatMoney(25000, 1))) + " grab");
  EXPECT_EQ(p->achievements[82], 0) << "83 is for a win";
  // A spent horse of the player's gains strength and pays in health.
  EXPECT_GE(mine->strength, strength + 0.5f);
  EXPECT_LE(mine->strength, std::min(100.0f, strength + 2.5f));
  EXPECT_EQ(Messages(u"CMESSAGE_HORSEEXHAUSTED", mine->name), 1);
}

TEST_F(Stable, AfterTheRaceTheFormMovesOnAndOnlyTheExhaustedPlayersHorsePaysInHealth) {
  struct Case {
    int owned;
    float energy;
    bool exhausted;
  };
  for (const Case& c : {Case{1, 19, true}, Case{1, 20, false}, Case{0, 5, false}, Case{-1, 5, false}}) {
    SCOPED_TRACE(std::to_string(c.owned) + " " + std::to_string(c.energy));
    ui->calls.clear();
    THorse h;
    h.name = u"Copper Kettle";
    h.owned = c.owned;
    h.energy = c.energy;
    h.health = 90;
    h.strength = 60;
    h.form = {1, 2, 3, 4, 5};
    h.PostRaceUpdate(6);
    EXPECT_EQ(h.form, (std::array<int, 5>{2, 3, 4, 5, 6}));
    if (c.exhausted) {
      EXPECT_GE(h.health, 90 - 50.0f);
      EXPECT_LE(h.health, 90 - 25.0f);
      EXPECT_EQ(ui->calls, std::vector<std::string>{"msg " + ToUtf8(Replace(
                                                        GetLocalisedText(u"CMESSAGE_HORSEEXHAUSTED"), u"$name",
                                                        u"Copper Kettle")) + " grab"});
    } else {
      EXPECT_EQ(h.health, 90);
      EXPECT_TRUE(ui->calls.empty());
    }
    EXPECT_EQ(h.strength > 60, c.owned == 1);
  }
}

TEST_F(Stable, ARunnerOnTheLineHasNotFinishedAndHalfAPixelOverItHas) {
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  ASSERT_NO_FATAL_FAILURE(StartRace({9, 8.5f, 300, 300, 300, 300}));
  const auto field = Runners();
  frameclock.currenttime += 25;
  TScreen_Stable::Update();
  EXPECT_EQ(field[0]->x, 11552.0f);
  EXPECT_EQ(field[0]->raceposition, 0);
  EXPECT_EQ(field[1]->x, 11552.5f);
  EXPECT_EQ(field[1]->raceposition, 1);
}

TEST_F(Stable, SixRacesBetweenTwoMatchesAndTheSeventhRefused) {
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  for (int n = 1; n <= 6; ++n) {
    TScreen_Stable::SetUpNextRace();
    EXPECT_EQ(TScreen_Stable::state.racestate, 1) << n;
    EXPECT_EQ(TScreen_Stable::state.racenumber, n);
    TScreen_Stable::state.racestate = 0;  // as after the race
  }
  EXPECT_TRUE(ui->calls.empty());
  TScreen_Stable::SetUpNextRace();
  EXPECT_EQ(TScreen_Stable::state.racenumber, 7);
  EXPECT_EQ(TScreen_Stable::state.racestate, 0);
  EXPECT_EQ(Messages(u"CMESSAGE_NOMORERACES"), 1);
  // The start button asks again, and is refused again; the count stays at 7.
  TScreen_Stable::ButtonRace();
  EXPECT_EQ(Messages(u"CMESSAGE_NOMORERACES"), 2);
  EXPECT_EQ(TScreen_Stable::state.racenumber, 7);

  // The health update after the next match allows six more.
  p->UpdateHealth();
  EXPECT_EQ(TScreen_Stable::state.racenumber, 0);
  TScreen_Stable::ButtonRace();
  EXPECT_EQ(TScreen_Stable::state.racenumber, 1);
  EXPECT_EQ(TScreen_Stable::state.racestate, 1);

  // So does leaving the stable by its own button, which drops the race set up and unpaid.
  const int bank = p->bank;
  TScreen_Stable::state.racenumber = 7;
  TScreen_Stable::ButtonQuit();
  EXPECT_EQ(TScreen_Stable::state.racenumber, 0);
  EXPECT_EQ(TScreen_Stable::state.racestate, 0);
  EXPECT_EQ(ui->calls.back(), "screen Relationships 0");
  EXPECT_EQ(p->bank, bank);
}

TEST_F(Stable, ARaceWithoutRunnersTakesNoStakeAndNeverHangs) {
  // No names file: a career without horses.
  ResetHorses();
  TScreen_Stable::LoadData(Section({u"//"}));
  ASSERT_EQ(horseglobals.list->Count(), 0u);
  p->bank = 1000;
  TScreen_Stable::SetUpNextRace();
  EXPECT_EQ(TScreen_Stable::state.racestate, 1);
  EXPECT_TRUE(horseglobals.runners->IsEmpty());
  TScreen_Stable::state.selectedhorse = 1;
  TScreen_Stable::ButtonRace();
  EXPECT_EQ(TScreen_Stable::state.racestate, 0);
  EXPECT_EQ(p->bank, 1000);
  EXPECT_EQ(Messages(u"stable_NoRunners"), 1);
  // A race running with an empty field ends on its next step.
  TScreen_Stable::state.racestate = 2;
  EXPECT_TRUE(RunToEnd(1));
  EXPECT_EQ(p->bank, 1000);
}

TEST_F(Stable, HorsesOfADamagedSaveComeBackInRangeAndTheirRaceEnds) {
  std::vector<String> rows;
  const char16_t* values[] = {u"nan,nan,nan", u"1e39,-1e39,1e39", u"-5,500,0", u"inf,-inf,inf", u"x,,y",
                              u"85,90,70"};
  for (int i = 0; i < 6; ++i)
    rows.push_back(IntToString(i) + u",Runner " + IntToString(i) + u"," + values[i] + u",1,2,3,4,5,0,0,0,1");
  rows.push_back(u"//");
  TScreen_Stable::LoadData(Section(rows));
  ASSERT_EQ(horseglobals.list->Count(), 6u);
  for (const auto& h : *horseglobals.list) {
    EXPECT_TRUE(h->energy >= 1 && h->energy <= 100) << ToUtf8(h->name);
    EXPECT_TRUE(h->health >= 1 && h->health <= 100) << ToUtf8(h->name);
    EXPECT_TRUE(h->strength >= 30 && h->strength <= 100) << ToUtf8(h->name);
  }
  p->bank = 1000;
  TScreen_Stable::SetUpNextRace();
  ASSERT_EQ(horseglobals.runners->Count(), 6u);
  TScreen_Stable::DoRace();
  ASSERT_EQ(TScreen_Stable::state.racestate, 2);
  EXPECT_TRUE(RunToEnd());
  for (const auto& h : Runners()) EXPECT_GT(h->raceposition, 0) << ToUtf8(h->name);
}

TEST_F(Stable, AfterAMatchEachKindOfHorseRecoversOrAils) {
  struct Case {
    int owned;
    float health;
    float energy;
    float health_lo, health_hi, energy_lo, energy_hi;
    float strength;  // afterwards, from 60
    bool ill;        // the message that it fell ill
  };
  for (const Case& c : {
           Case{1, 90, 30, 85, 89, 80, 100, 60, false},      // loses 1..5 health, gains 50..75 energy
           Case{1, 72, 30, 70, 71, 80, 100, 60, false},      // stays at 70 or more: no harm ...
           Case{1, 52, 10, 47, 51, 60, 85, 57.5f, true},     // ... and is ill: it was above 50
           Case{1, 50, 10, 45, 49, 60, 85, 57.5f, false},    // ill already: no second message
           Case{0, 99.8f, 40, 100, 100, 90, 100, 60, false},  // gains half a point, up to 100
           Case{-1, 80, 50, 79.5f, 80.5f, 45, 55, 60, false},
       }) {
    SCOPED_TRACE(std::to_string(c.owned) + " " + std::to_string(c.health));
    ResetHorses();
    ui->calls.clear();
    auto h = THorse::Create(0, u"Morning Lark", c.energy, c.health, 60, {1, 1, 1, 1, 1}, 0, c.owned, 0, 1);
    // A drop below 70 depends on the draw: seeds that give the case's side of it. Searched
    // within a bound, so a case no seed can meet fails here instead of looping.
    bool seeded = c.owned != 1;
    SeedRandom(1);
    for (int seed = 1; !seeded && seed <= 1000; ++seed) {
      SeedRandom(seed);
      RandomInt(50, 75);
      const float after = c.health - float(RandomInt(1, 5));
      if ((after < 70) == (c.strength < 60)) {
        SeedRandom(seed);
        seeded = true;
      }
    }
    ASSERT_TRUE(seeded) << "no seed among the first 1000 gives this case's side of 70";
    TScreen_Stable::state.racenumber = 4;
    THorse::DoHealthUpdate();
    EXPECT_EQ(TScreen_Stable::state.racenumber, 0);
    EXPECT_GE(h->health, c.health_lo);
    EXPECT_LE(h->health, c.health_hi);
    EXPECT_GE(h->energy, c.energy_lo);
    EXPECT_LE(h->energy, c.energy_hi);
    EXPECT_EQ(h->strength, c.strength);
    EXPECT_EQ(Messages(u"CMESSAGE_HORSEBECOMESILL", u"Morning Lark"), c.ill ? 1 : 0);
  }
}

TEST_F(Stable, EveryHorseFieldComesBackFromTheCareerSave) {
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  TCompetition::SetUpCompetitionsAll();
  // A name with a comma and a tab (edited in the names file) must not shift the fields after it.
  auto first = horseglobals.list->First();
  first->name = u"Salt,\tPepper";
  first->energy = 12.345678f, first->health = 99.5f, first->strength = 30;
  first->form = {6, 0, 3, 7, 1}, first->prize = 1234567, first->owned = 1, first->lastran = 321, first->colour = 4;
  auto offer = TContractOffer::New();
  offer->club = clublist->Last();
  offer->wage = 900;
  struct Row {
    int id;
    String name;
    float energy, health, strength;
    std::array<int, 5> form;
    int prize, owned, lastran, colour;
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> before;
  for (const auto& h : *horseglobals.list)
    before.push_back({h->id, h->name, h->energy, h->health, h->strength, h->form, h->prize, h->owned, h->lastran,
                      h->colour});
  before.front().name = u"Salt  Pepper";
  careerglobals.savefilename = u"Horses.sav";
  currentprofile->SaveGame(String());
  ASSERT_FALSE(Payload("Horses.sav").empty());

  ResetCareer();
  ResetTeams();
  ResetCompetitions();
  TContinent::list.reset();
  ASSERT_EQ(TProfile::LoadSavedGame(u"Horses.sav"), 1);
  std::vector<Row> after;
  for (const auto& h : *horseglobals.list)
    after.push_back({h->id, h->name, h->energy, h->health, h->strength, h->form, h->prize, h->owned, h->lastran,
                     h->colour});
  EXPECT_TRUE(after == before);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(ToUtf8(after.front().name), "Salt  Pepper");
  EXPECT_EQ(after.front().energy, 12.345678f);
  // The section after the horses is read whole.
  ASSERT_TRUE(contractofferglobals.offers);
  ASSERT_EQ(contractofferglobals.offers->Count(), 1u);
  EXPECT_EQ(contractofferglobals.offers->First()->wage, 900);
}

}  // namespace
}  // namespace kv
