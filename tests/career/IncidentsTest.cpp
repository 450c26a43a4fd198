/*
 * Checks which random incident strikes a career player and what it does to relationships, money,
 * belongings and energy. The table test gives each row a fresh profile, seeds the dice, runs
 * RandomIncident once and compares the recorded UI calls and the profile. Order matters there:
 * shared defaults first, then the row's own setup, then the seed immediately before the incident.
 * The second test runs in a full world and repeats one incident, club news, to see how it moves a
 * rival club.
 */
#include <functional>

#include "CareerRulesFixture.h"
#include "career/Catalogue.h"

namespace kv::test {

namespace {
std::string L(const char16_t* key) { return ToUtf8(GetLocalisedText(String(key))); }
std::string Msg(const char16_t* key) { return "msg " + L(key); }
// Entries the recording UI leaves when a screen is shown: its name, then the setup argument.
// Incidents told in a message open Relationships with 1 before it and show it again with 0
// afterwards.
const std::string kRel1 = "screen Relationships 1", kRel0 = "screen Relationships 0", kDilemma = "screen Dilemma 1";
// Rolls that miss: 1 to 10 landing on 2 to 10, and 1 to 5 landing on 2 to 5. When the drawn kind
// comes to nothing, the rows show a 1 in 10 roll for club news, a 1 in 10 roll for an energy boost
// and a 1 in 5 roll for a request, with the dilemma screen left when all three miss.
constexpr Draw kNo10{1, 10, 2, 10}, kNo5{1, 5, 2, 5};
// The repair of vehicle 5 (100000) for half its price.
std::string CarRepairAsk() {
  String ask = Replace(GetLocalisedText(u"CMESSAGE_LOSTVEHICLE3"), u"$vehicle", GetVehicleName(5));
  ReplaceAll(ask, u"$cost", FormatMoney(50000, 0));
  return "ask " + ToUtf8(ask) + " 10";
}
}  // namespace

// Each row spells out the dice (the seed is found to match them) and the answers given.
TEST_F(CareerRulesTest, RandomIncidents) {
  // calls and check are functions because they need the row's own profile, which exists only once
  // the loop reaches that row. News text in particular is built from that profile and its club.
  // answers holds the replies to questions in order; a row that leaves it empty although a
  // question comes gets No.
  struct Row {
    const char* what;
    std::function<void(TProfile&)> setup;
    std::vector<Draw> draws;
    std::deque<int> answers;
    std::function<std::vector<std::string>(TProfile&)> calls;
    std::function<void(TProfile&)> check;
  };
  const Row rows[] = {
      {"drinking upsets the boss", [](TProfile& p) { p.booze = 95; }, {Is(1, 6, 1), Is(1, 5, 1)}, {},
       [](TProfile&) { return std::vector<std::string>{kRel1, Msg(u"CMESSAGE_BOOZINGBOSS"), kRel0}; },
       [](TProfile& p) {
         EXPECT_EQ(p.relationboss, 30);
         // The first roll, 1 to 6, is the kind of incident. It is remembered so that the same kind
         // does not strike twice running.
         EXPECT_EQ(careerglobals.lastincident, 1);
       }},
      {"drinking with friends while injured does not apply: no phone",
       [](TProfile& p) {
         // The loop hands out a phone before setup runs, so this row has to take it away again.
         // The injury rules out the friends incident drawn by the 3, and the missing phone is what
         // remains to be told.
         p.booze = 95, p.injury = 2, p.items[0] = 0;
       },
       {Is(1, 6, 1), Is(1, 5, 3), Is(1, 2, 1)}, {}, [](TProfile&) { return std::vector<std::string>{Msg(u"CMESSAGE_NEEDAPHONE")}; },
       [](TProfile& p) {
         EXPECT_EQ(p.relationteam, 48);
         EXPECT_EQ(p.relationfriends, 50);
       }},
      {"the same kind twice in a row does nothing of its kind",
       [](TProfile& p) {
         p.booze = 95;
         // Equal to the kind the first roll picks, so that kind is passed over and the later rolls
         // decide.
         careerglobals.lastincident = 1;
       },
       {Is(1, 6, 1), kNo10, kNo10, kNo5}, {}, [](TProfile&) { return std::vector<std::string>{kDilemma}; },
       [](TProfile& p) {
         // The passed over kind is not remembered, so drinking can come up again next time.
         EXPECT_EQ(careerglobals.lastincident, 0);
         EXPECT_EQ(p.relationboss, 50);
       }},
      {"a sponsor offers a deal, accepted", [](TProfile& p) { p.relationfame = 30; }, {Is(1, 6, 3)}, {1},
       [](TProfile&) {
         // Sponsors are numbered from 1 but their amounts are stored from index 0, so sponsor 1
         // fills sponsor_amount[0].
         String ask = Replace(GetLocalisedText(u"CMESSAGE_SPONSOROFFER"), u"$sponsor", ToUpper(GetSponsorName(1)));
         ReplaceAll(ask, u"$cash", FormatMoney(64500, 0));
         return std::vector<std::string>{"ask " + ToUtf8(ask) + " 10", Msg(u"CMESSAGE_SPONSORSHIPACCEPTBOOTS"),
                                         "screen Finances 1"};
       },
       [](TProfile& p) { EXPECT_EQ(p.sponsor_amount[0], 64500); }},  // 15000 + 3 * 1500 + 30 * 1500
      {"meeting a girlfriend, Yes",
       [](TProfile& p) {
         p.date.sdate = 100, p.relationfriends = 90;
         for (int i = 0; i < 7; ++i) p.items[size_t(i)] = 1;  // lifestyle 23
       },
       {Is(1, 6, 4), {1, 40, 1, 50}, {1, 30, 1, 3}, Is(1, 100, 37)}, {1},
       [](TProfile&) {
         // The scandal rating is rolled before the question, since the question quotes it. Yes
         // stores the same 37 in the profile.
         return std::vector<std::string>{
             "ask " + ToUtf8(Replace(GetLocalisedText(u"CMESSAGE_GIRLFRIENDMEET"), u"$scandalrating", u"37")) + " 10",
             Msg(u"CMESSAGE_GIRLFRIENDGET"), kRel1};
       },
       [](TProfile& p) {
         EXPECT_EQ(p.relationgirlfriend, 50);
         EXPECT_EQ(p.girlscandalrating, 37);
         // The loop set this to day 10, so 100 shows that accepting stamped the current date.
         EXPECT_EQ(p.lastspendtimegirlfriend, 100);
         EXPECT_GT(p.achievements[78], 0);
       }},
      {"meeting a girlfriend, No", [](TProfile& p) { p.date.sdate = 100, p.relationfriends = 90, p.items.fill(1); },
       {Is(1, 6, 4), {1, 40, 1, 50}, {1, 30, 1, 10}, Is(1, 100, 37)}, {0},
       [](TProfile&) {
         // After No nothing else is shown: no message and no Relationships screen.
         return std::vector<std::string>{
             "ask " + ToUtf8(Replace(GetLocalisedText(u"CMESSAGE_GIRLFRIENDMEET"), u"$scandalrating", u"37")) + " 10"};
       },
       [](TProfile& p) { EXPECT_EQ(p.relationgirlfriend, 0); }},
      {"too few friends to meet anyone", [](TProfile& p) { p.date.sdate = 100, p.relationfriends = 40; },
       {Is(1, 6, 4), {1, 40, 1, 40}}, {}, [](TProfile&) { return std::vector<std::string>{Msg(u"CMESSAGE_GIRLFRIENDNOTMET")}; },
       [](TProfile& p) { EXPECT_EQ(p.relationgirlfriend, 0); }},
      {"a scandal with a wild girlfriend",
       [](TProfile& p) {
         // The roll of at most 79 falls below the rating of 80, which brings on the scandal. The
         // next roll, 3, picks the third of the high news texts.
         p.relationgirlfriend = 60, p.girlscandalrating = 80, p.relationfame = 10;
         p.lastspendtimegirlfriend = p.date.sdate;
       },
       {Is(1, 6, 4), {1, 100, 1, 79}, Is(1, 10, 3)}, {},
       [](TProfile& p) {
         return std::vector<std::string>{
             kRel1, "web " + ToUtf8(p.DoNews(GetLocalisedText(u"CNEWS_GIRLSCANDALHIGH3"), p.myclub.get(), nullptr, 0, 0)) +
                        " > Relationships"};
       },
       [](TProfile& p) {
         EXPECT_EQ(p.relationboss, 30);
         EXPECT_EQ(p.relationfame, 15);  // +7 capped at 5 by a club of 50
       }},
      {"a middling scandal, the low news",
       [](TProfile& p) { p.relationgirlfriend = 60, p.girlscandalrating = 60, p.relationfame = 10; },
       {Is(1, 6, 4), {1, 100, 1, 59}, Is(1, 2, 2), Is(1, 10, 10)}, {},
       [](TProfile& p) {
         // At a rating of 60 an extra 1 in 2 roll chooses between the texts, here the low set, and
         // the 10 picks its tenth.
         return std::vector<std::string>{
             kRel1, "web " + ToUtf8(p.DoNews(GetLocalisedText(u"CNEWS_GIRLSCANDALLOW10"), p.myclub.get(), nullptr, 0, 0)) +
                        " > Relationships"};
       },
       [](TProfile& p) {
         // Half the loss of the wild girlfriend's row. Fame gains 3, which is under the club's cap
         // of 5 and so counts in full.
         EXPECT_EQ(p.relationboss, 40);
         EXPECT_EQ(p.relationfame, 13);
       }},
      {"a girlfriend left alone for 29 days",
       [](TProfile& p) {
         // 60 - 31 = 29 days. With a rating of 1 no roll from 1 to 100 falls below it, so neglect
         // decides whatever comes up.
         p.date.sdate = 60, p.relationgirlfriend = 60, p.girlscandalrating = 1, p.lastspendtimegirlfriend = 31;
       },
       {Is(1, 6, 4), {1, 100, 1, 100}}, {},
       [](TProfile&) { return std::vector<std::string>{kRel1, Msg(u"CMESSAGE_LONGTIMEGIRLFRIEND") + " grab", kRel0}; },
       [](TProfile& p) { EXPECT_EQ(p.relationgirlfriend, 50); }},
      {"friends left alone for 43 days", [](TProfile& p) { p.date.sdate = 100, p.lastspendtimefriends = 57; },
       {Is(1, 6, 5)}, {},
       [](TProfile&) { return std::vector<std::string>{kRel1, Msg(u"CMESSAGE_LONGTIMEFRIENDS") + " grab", kRel0}; },
       [](TProfile& p) { EXPECT_EQ(p.relationfriends, 40); }},
      {"an energy boost from the physio", [](TProfile& p) { p.energy = 30; },
       {Is(1, 6, 5), kNo10, Is(1, 10, 1), Is(1, 4, 2), Is(1, 4, 3)}, {},
       [](TProfile&) {
         // The 2 in the first 1 to 4 roll makes the physio the giver; a 1 there means the
         // girlfriend. The 50 in the text is the amount added, 30 to 80.
         return std::vector<std::string>{"msg " + ToUtf8(Replace(GetLocalisedText(u"CMESSAGE_ENERGYBOOSTPHYSIO3"), u"$energy", u"50"))};
       },
       [](TProfile& p) { EXPECT_FLOAT_EQ(p.energy, 80); }},
      {"the girlfriend's boost without a girlfriend: a dilemma", [](TProfile& p) { p.energy = 30; },
       {Is(1, 6, 5), kNo10, Is(1, 10, 1), Is(1, 4, 1)}, {}, [](TProfile&) { return std::vector<std::string>{kDilemma}; },
       [](TProfile& p) { EXPECT_FLOAT_EQ(p.energy, 30); }},
      {"the team's request, Yes", [](TProfile& p) { p.energy = 50; },
       {Is(1, 6, 5), kNo10, kNo10, Is(1, 5, 1), Is(1, 6, 2), Is(1, 5, 4)}, {1},
       [](TProfile&) {
         // The 2 makes the team ask, by the same numbers as the relationship kinds, and the 4
         // picks the wording.
         return std::vector<std::string>{
             kRel1, "ask " + ToUtf8(Replace(GetLocalisedText(u"CMESSAGE_TEAMREQUEST4"), u"$percent", u"15")) + " 11", kRel0};
       },
       [](TProfile& p) {
         EXPECT_EQ(p.relationteam, 55);
         // Yes costs the 15 named in the question. A player with 14 could not pay it, which is why
         // the tired row gets a dilemma instead.
         EXPECT_FLOAT_EQ(p.energy, 35);
       }},
      {"the sponsor's request needs a sponsor: drawn again, then No", [](TProfile& p) { p.energy = 50; },
       {Is(1, 6, 5), kNo10, kNo10, Is(1, 5, 1), Is(1, 6, 6), Is(1, 6, 5), Is(1, 6, 3), Is(1, 5, 2)}, {},
       [](TProfile&) {
         // 6 is the sponsor and 5 the girlfriend. This player has neither, so the asker is rolled
         // again until 3, the fans, can ask.
         return std::vector<std::string>{
             kRel1, "ask " + ToUtf8(Replace(GetLocalisedText(u"CMESSAGE_FANSREQUEST2"), u"$percent", u"15")) + " 11", kRel0};
       },
       [](TProfile& p) {
         EXPECT_EQ(p.relationfans, 45);
         // Refusing costs 5 points with the fans but no energy.
         EXPECT_FLOAT_EQ(p.energy, 50);
       }},
      {"too tired for a request: a dilemma", [](TProfile& p) { p.energy = 14; },
       {Is(1, 6, 5), kNo10, kNo10, Is(1, 5, 1)}, {}, [](TProfile&) { return std::vector<std::string>{kDilemma}; },
       [](TProfile&) {}},
      {"an expensive car damaged, repaired for half its price",
       [](TProfile& p) { p.date.sdate = 200, p.vehicles[4] = 1, p.bank = 200000; },
       {Is(1, 6, 6), Is(1, 4, 2), Is(1, 10, 5)}, {1},
       [](TProfile&) { return std::vector<std::string>{CarRepairAsk()}; },
       [](TProfile& p) {
         // Half of 100000 is paid, 200000 - 50000, and the car stays. vehicles[4] is vehicle 5, as
         // names count from 1.
         EXPECT_EQ(p.bank, 150000);
         EXPECT_EQ(p.vehicles[4], 1);
       }},
      {"an expensive car damaged, given up", [](TProfile& p) { p.date.sdate = 200, p.vehicles[4] = 1, p.bank = 200000; },
       {Is(1, 6, 6), Is(1, 4, 2), Is(1, 10, 5)}, {0},
       [](TProfile&) { return std::vector<std::string>{CarRepairAsk()}; },
       [](TProfile& p) {
         EXPECT_EQ(p.bank, 200000);
         // Refusing the repair costs no money but loses the car.
         EXPECT_EQ(p.vehicles[4], 0);
       }},
      {"a cheap car stolen", [](TProfile& p) { p.date.sdate = 200, p.vehicles[0] = 1, p.bank = 6000; },
       {Is(1, 6, 6), Is(1, 4, 2), Is(1, 10, 1), Is(1, 2, 2)}, {},
       [](TProfile&) {
         // A theft only brings a message: there is no question and so nothing to answer.
         return std::vector<std::string>{"msg " + ToUtf8(Replace(GetLocalisedText(u"CMESSAGE_LOSTVEHICLE2"), u"$vehicle", GetVehicleName(1)))};
       },
       [](TProfile& p) { EXPECT_EQ(p.vehicles[0], 0); }},
      {"an item lost only when the bank could replace it twice",
       [](TProfile& p) { p.date.sdate = 200, p.items[1] = 1, p.bank = 1000; },
       {Is(1, 6, 6), Is(1, 4, 1), Is(1, 10, 2), kNo10, kNo10, kNo5}, {},
       [](TProfile&) { return std::vector<std::string>{kDilemma}; },
       [](TProfile& p) { EXPECT_EQ(p.items[1], 1); }},
      {"a gambling addict in the papers",
       [](TProfile& p) {
         // The girlfriend and the sponsor are set up so that each has points to lose. Without a
         // sponsor amount, that relationship would be put to 0 instead.
         p.gambling = 95, p.contractwage = 6000, p.relationgirlfriend = 50, p.sponsor_amount[0] = 1, p.relationsponsors = 50;
       },
       {Is(1, 6, 2)}, {},
       [](TProfile& p) {
         return std::vector<std::string>{
             kRel1, "web " + ToUtf8(p.DoNews(GetLocalisedText(u"CNEWS_GAMBLINGADDICT"), p.myclub.get(), nullptr, 0, 0)) +
                        " > Relationships"};
       },
       [](TProfile& p) {
         // Everyone but the team drops by 20; the team stays at 50.
         EXPECT_EQ(std::vector<int>({p.relationsponsors, p.relationgirlfriend, p.relationfriends, p.relationfans,
                                     p.relationboss, p.relationteam}),
                   std::vector<int>({30, 30, 30, 30, 30, 50}));
       }},
      {"gambling upsets the boss", [](TProfile& p) { p.gambling = 70; }, {Is(1, 6, 2), Is(1, 5, 4)}, {},
       [](TProfile&) { return std::vector<std::string>{kRel1, Msg(u"CMESSAGE_GAMBLINGADDICT5"), kRel0}; },
       [](TProfile& p) { EXPECT_EQ(p.relationboss, 30); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TProfile::ResetCurrent();
    p = currentprofile.get();
    careerglobals.lastincident = 0;
    // A strength of 50 caps each fame gain at 5, which the scandal rows rely on.
    p->myclub = LoneClub(50);
    p->clubid = p->myclub->id;
    p->items[0] = 1;  // a phone
    p->energy = 95;
    p->date.sdate = 10;
    // Friends and girlfriend were seen today, so no row meets the neglect incidents unless its
    // setup moves the dates.
    p->lastspendtimefriends = p->lastspendtimegirlfriend = 10;
    // Setup comes after the defaults so that a row can override them, and before the calls are
    // cleared so that only the incident is recorded.
    r.setup(*p);
    ui->calls.clear();
    ui->answers = r.answers;
    // Nothing may roll between this and RandomIncident, or the dice would no longer match the row.
    SeedWhere(r.draws);
    ASSERT_EQ(p->playbuttontype, 1);
    p->RandomIncident();
    EXPECT_EQ(ui->calls, r.calls(*p));
    // A leftover answer would mean that an expected question was not asked.
    EXPECT_TRUE(ui->answers.empty());
    // The Play button moved on before the incident: past the web page, which had no news then.
    EXPECT_EQ(p->playbuttontype, 3);
    r.check(*p);
  }
}

TEST_F(CareerRulesTest, ClubNewsMovesARivalsStrengthWithinTheWorldsRange) {
  NewCareerInOurWorld();
  p->myclub = clublist->First();
  p->clubid = p->myclub->id;
  p->items[0] = 1;
  std::vector<std::shared_ptr<TClub>> rivals;
  for (const auto& c : *clublist)
    if (c != p->myclub && int(c->leagueid) == int(p->myclub->leagueid)) rivals.push_back(c);
  // With a single rival, the check that exactly one changed would prove little.
  ASSERT_GT(rivals.size(), 1u);
  int seed = 0, clamped = 0;
  for (int round = 0; round < 8; ++round) {
    // Friends seen today: kind 5 does not apply, and the 1 in 10 for club news comes up.
    for (const auto& c : rivals) c->strength = round % 2 ? 99 : 2;
    // Searching on from seed + 1 gives each round a new seed, so club and direction can differ.
    seed = SeedWhere({Is(1, 6, 5), Is(1, 10, 1)}, seed + 1);
    careerglobals.lastincident = 0;
    ui->calls.clear();
    p->lastspendtimefriends = p->date.sdate;
    p->RandomIncident();
    ASSERT_EQ(ui->calls.size(), 1u);
    EXPECT_EQ(ui->calls[0].rfind("web ", 0), 0u);
    EXPECT_EQ(ui->calls[0].substr(ui->calls[0].size() - 7), " > Home");
    int changed = 0;
    for (const auto& c : rivals) {
      const int was = round % 2 ? 99 : 2;
      // All rivals start a round at the same strength, so a different value marks the one the news
      // moved.
      if (c->strength == was) continue;
      ++changed;
      EXPECT_TRUE(c->strength == std::min(was + 3, 100) || c->strength == std::max(was - 3, 1)) << c->strength;
      if (c->strength == 100 || c->strength == 1) ++clamped;
    }
    EXPECT_EQ(changed, 1);
  }
  // The direction is rolled, so a single round may miss the limits; at least one of the eight has
  // to reach them.
  EXPECT_GT(clamped, 0);
}

}  // namespace kv::test
