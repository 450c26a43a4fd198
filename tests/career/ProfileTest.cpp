// The profile: a new career's values, its small queries, the season records and history lines,
// the start of a career with its save name, and the horses and offers of the save.
#include "CareerFixture.h"

#include "core/Text.h"
#include "match/MatchSetup.h"
#include "match/Pitch.h"
#include "match/StatsMatch.h"

namespace kv {
namespace {

using test::CareerTest;

TEST_F(CareerTest, ANewProfileStartsFromTheCareersDefaults) {
  const TProfile p;
  EXPECT_EQ(p.date.sdate, 1);
  EXPECT_EQ(p.GetAge(), 16);
  EXPECT_EQ(p.bank, 0);
  EXPECT_EQ(p.nationid, 62);
  EXPECT_EQ(p.tamsenselno, 9);
  EXPECT_EQ(p.internationalselno, 9);
  EXPECT_EQ(p.playbuttontype, 1);
  EXPECT_EQ(p.energy, 0);
  for (int r : {p.relationboss, p.relationteam, p.relationfans, p.relationfriends}) EXPECT_EQ(r, 50);
  for (int r : {p.relationgirlfriend, p.relationsponsors, p.relationfame}) EXPECT_EQ(r, 0);
  EXPECT_EQ(p.sponsor_amount.size(), 9u);
  EXPECT_EQ(p.dbName, u"#");
  EXPECT_EQ(p.lastconnecthash.size(), 33u);
  EXPECT_EQ(p.careerstats->Count(), 0u);
  EXPECT_EQ(p.GetAchievements(), 0);
}

TEST_F(CareerTest, TheMatchAsksHisEnergyAloneAndGetsWhatHisWholeRecordSays) {
  ASSERT_NE(matchcareer, nullptr);
  currentprofile = std::make_shared<TProfile>();
  // Either side of the match's thresholds (tired legs under 15, a scuffed kick under 30), and
  // what a step's running leaves.
  for (const float e : {0.0f, 4.999f, 14.5f, 29.75f, 100.0f}) {
    currentprofile->energy = e;
    EXPECT_EQ(MatchUserEnergy(), e);
    EXPECT_EQ(MatchUser().energy, e);
    matchcareer->SpendEnergy(e / 2);
    EXPECT_EQ(MatchUserEnergy(), e / 2);
  }
  // Without a player behind the match his legs are as empty as the blank record's.
  currentprofile.reset();
  EXPECT_EQ(MatchUserEnergy(), 0);
  EXPECT_FALSE(MatchUser().present);
  EXPECT_EQ(MatchUser().energy, 0);
}

TEST_F(CareerTest, NamesWithAndWithoutTheirMarkers) {
  struct Case {
    const char16_t* name;
    const char16_t* original;
    const char16_t* hashtagless;
  };
  const Case cases[] = {
      {u"Jo#Ann#", u"Jo#Ann", u"JoAnn"},     // cut at the last "#"
      {u"Ana@Lu@", u"Ana@Lu", u"AnaLu"},     // no "#": cut at the last "@"
      {u"Max@#", u"Max@", u"Max"},           // a "#" wins over a later "@"
      {u"Plain", u"Plain", u"Plain"},
      {u"", u"", u""},
  };
  TProfile p;
  for (const Case& c : cases) {
    p.name = c.name;
    EXPECT_EQ(p.GetOriginalName(), c.original) << ToUtf8(c.name);
    EXPECT_EQ(p.GetHashtaglessName(), c.hashtagless) << ToUtf8(c.name);
  }
  p.ResetTutorial(1);
  for (int f : p.helppages) EXPECT_EQ(f, 1);
}

TEST_F(CareerTest, SkillsChangeOnlyWithinTheirRangeAndStaySealed) {
  TProfile p;
  p.pace = 95;
  p.UpdateAbility(1, 15);
  EXPECT_EQ(p.pace, 100);
  EXPECT_EQ(p.skillshash, p.GetSkillHash());
  p.SetAbility(7, -5);
  EXPECT_EQ(p.flair, 0);
  p.SetAbility(5, 44);
  EXPECT_EQ(p.heading, 44);
  p.UpdateAbility(9, 3);  // no such skill: nothing but the seal
  EXPECT_EQ(p.skillshash, p.GetSkillHash());
  const String sealed = p.skillshash;
  p.CheckSkillHash();
  EXPECT_EQ(p.heading, 44);
  EXPECT_EQ(p.skillshash, sealed);
}

TEST_F(CareerTest, SeasonRecordsAndTheirLines) {
  TProfile p;
  p.date.sdate = 2 * 364 + 5;  // year 3
  p.CreateNewClubStats(17);
  ASSERT_EQ(p.careerstats->Count(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const auto& s = p.careerstats->ValueAtIndex(i);
    EXPECT_EQ(s->statlevel, int(i));
    EXPECT_EQ(s->teamid, 17);
    EXPECT_EQ(s->year, 3);
  }
  p.CreateNewInternationalStats();
  EXPECT_EQ(p.careerstats->Last()->statlevel, 4);
  EXPECT_EQ(p.careerstats->Last()->teamid, 62);

  // Six goals make two hat-tricks; a booking and a sending-off are fouls too.
  TStats_Match m;
  for (int i = 0; i < 6; ++i) m.AddStat(kStatGoal, 10 + i, 0, 0, 0, 0);
  m.AddStat(kStatYellow, 30, 0, 0, 0, 0);
  m.AddStat(kStatRed, 80, 0, 0, 0, 0);
  m.rating = 64;
  m.motm = 1;
  m.distance = TPitch::YardsToPixels(1000.5f);
  auto league = p.careerstats->First();
  league->UpdateStats(m);
  EXPECT_EQ(league->goals, 6);
  EXPECT_EQ(league->hattricks, 2);
  EXPECT_EQ(league->fouls, 2);
  EXPECT_EQ(league->yellowcards, 1);
  EXPECT_EQ(league->redcards, 1);
  EXPECT_EQ(league->subs, 0);  // he started
  EXPECT_EQ(league->distance, 1000);
  EXPECT_EQ(league->form, std::vector<int>{64});
  EXPECT_EQ(p.GetStat(kCareerGoals, 0, 17, 3), 6);
  EXPECT_EQ(p.GetStat(kCareerGoals, 0, 18, 0), 0);
  EXPECT_FLOAT_EQ(p.GetStat(kCareerAverageRating, 0, 0, 0), 6.4f);

  // A record written and read back; also one without a form (17 values, each ended by a tab).
  for (const auto& s : {league, p.careerstats->Last()}) {
    auto bank = std::make_shared<TMemoryStream>();
    TMyBankStream out(bank);
    s->WriteData(out);
    const String line = Lines(bank->Data())[0];
    const auto back = TStats_Team::CreateFromString(line);
    auto again = std::make_shared<TMemoryStream>();
    TMyBankStream out2(again);
    back->WriteData(out2);
    EXPECT_EQ(again->Data(), bank->Data());
    EXPECT_EQ(back->form, s->form);
  }
  EXPECT_EQ(TStats_Team::CreateFromString(u"0\t12\t1\t")->teamid, 12);
  EXPECT_EQ(TStats_Team::CreateFromString(u"0\t12\t1\t")->appearances, 0);

  // A history entry with an empty text.
  auto h = THistory::CreateFromString(u"4\t0\t62\t\t25\t1\t");
  EXPECT_EQ(h->year, 4);
  EXPECT_EQ(h->nationid, 62);
  EXPECT_EQ(h->text, u"");
  EXPECT_EQ(h->compid, 25);
  EXPECT_EQ(h->winner, 1);
}

TEST_F(CareerTest, StartingACareerAsksForAFitSaveName) {
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  UseScriptedDialogs(true);
  // "cancel" becomes SaveFile.
  PushDialogAnswer(0);
  TProfile::StartNewGame();
  EXPECT_EQ(careerglobals.savefilename, u"SaveFile.sav");
  EXPECT_TRUE(std::filesystem::exists(user + "/Save/SaveFile.sav"));
  EXPECT_EQ(currentprofile->playbuttontype, 2);
  EXPECT_EQ(currentprofile->skillshash, currentprofile->GetSkillHash());
  EXPECT_EQ(currentprofile->careerstats->Last()->statlevel, 4);
  size_t fixtures = 0;
  for (const auto& c : *competitionlist) fixtures += c->lfixturelist->Count();
  EXPECT_GT(fixtures, 0u);  // the first season was set up

  // An existing name answered No is asked again; a name that would leave the folder is refused.
  ResetCareer();
  PushDialogAnswer(1, u"SaveFile");
  PushDialogAnswer(0);  // do not overwrite
  PushDialogAnswer(1, u"../Away");
  PushDialogAnswer(1);  // the refusal's OK
  PushDialogAnswer(1, u"Second Go");
  TProfile::StartNewGame();
  EXPECT_EQ(careerglobals.savefilename, u"Second Go.sav");
  EXPECT_EQ(PendingDialogAnswers(), 0u);
  EXPECT_FALSE(std::filesystem::exists(user + "/Away.sav"));

  // The name is taken as typed; blanks alone are no name and are asked again.
  ResetCareer();
  PushDialogAnswer(1, u"   ");
  PushDialogAnswer(1);  // the refusal's OK
  PushDialogAnswer(1, u" Third Go ");
  TProfile::StartNewGame();
  EXPECT_EQ(careerglobals.savefilename, u" Third Go .sav");
  EXPECT_EQ(PendingDialogAnswers(), 0u);
  EXPECT_TRUE(std::filesystem::exists(user + "/Save/ Third Go .sav"));
  UseDefaultDialogs();
}

TEST_F(CareerTest, HorsesOfANewCareerAndTheirSection) {
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  ASSERT_TRUE(horseglobals.list);
  ASSERT_EQ(horseglobals.list->Count(), 30u);  // one per line of Horse.ini
  const auto first = horseglobals.list->First();
  EXPECT_EQ(first->name, u"Copper Kettle");
  EXPECT_EQ(first->id, 0);
  EXPECT_GE(first->strength, 40);
  int forsale = 0;
  for (const auto& h : *horseglobals.list) forsale += h->owned == -1;
  EXPECT_GT(forsale, 0);

  // The value's bounds.
  THorse h;
  h.strength = 100, h.form = {1, 1, 1, 1, 1}, h.prize = 1500000;
  EXPECT_EQ(h.GetValue(), 3000000);
  h.strength = 40, h.form = {6, 6, 6, 6, 6}, h.prize = 0;
  EXPECT_EQ(h.GetValue(), 700000);

  // Floats in nine digits; a ";" line is a comment; a "," in a name becomes a blank.
  first->name = u"Salt, Pepper";
  first->energy = 85;
  auto bank = std::make_shared<TMemoryStream>();
  TMyBankStream out(bank);
  TScreen_Stable::WriteData(out);
  std::vector<String> lines = Lines(bank->Data());
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_TRUE(StartsWith(lines[0], u"0,Salt  Pepper,85.0000000,")) << ToUtf8(lines[0]);
  lines.insert(lines.begin(), u";a comment");
  TScreen_Stable::LoadData(Section(lines));
  ASSERT_EQ(horseglobals.list->Count(), 30u);
  auto bank2 = std::make_shared<TMemoryStream>();
  TMyBankStream out2(bank2);
  TScreen_Stable::WriteData(out2);
  EXPECT_EQ(bank2->Data(), bank->Data());
}

TEST_F(CareerTest, AnOfferOfAClubThatIsGoneIsDropped) {
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  const int club = clublist->First()->id;
  const std::vector<String> section = {u"offerclubid\twage\tlength\tgoalbonus\tcleanbonus\tsigningfee\tnewbossrel",
                                       IntToString(club) + u"\t900\t2\t1\t2\t3\t4000\t70\t1", u"99999\t1\t1\t1\t1\t1\t1\t1\t1",
                                       u"//"};
  TContractOffer::LoadData(Section(section));
  ASSERT_EQ(contractofferglobals.offers->Count(), 1u);
  const auto& o = contractofferglobals.offers->First();
  EXPECT_EQ(o->club->id, club);
  EXPECT_EQ(o->assistbonus, 2);
  EXPECT_EQ(o->negotiationsuccess, 1);
  auto bank = std::make_shared<TMemoryStream>();
  TMyBankStream out(bank);
  TContractOffer::WriteData(out);
  EXPECT_EQ(Lines(bank->Data()), (std::vector<String>{section[0], section[1], u"//"}));
}

}  // namespace
}  // namespace kv
