// The season records and the career history: a match added to a record, and both lines written
// to a save stream and read back.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"

#include "CareerFixture.h"

#include "app/Game.h"
#include "career/Profile.h"
#include "career/StatsTeam.h"
#include "core/Log.h"
#include "core/Stream.h"
#include "match/Pitch.h"
#include "match/StatsMatch.h"
#include "world/LineStream.h"

namespace kv {
namespace {

// Each test starts with an empty memory log, kept in the log member so that a test can search what
// was written to it, and with the frame clock at 0.
class SeasonRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    log = OpenMemoryLog();
    frameclock.currenttime = 0;
  }
  // The clock is shared by the whole program, so it goes back to 0 here too: one test sets it to
  // 1000, and that must not reach the next.
  void TearDown() override {
    CloseLog();
    frameclock.currenttime = 0;
  }
  // The lines a writer put into a save payload: each a 32-bit count of UTF-16 units, then the
  // units, little-endian.
  static std::vector<String> Lines(const std::shared_ptr<TMemoryStream>& bank) {
    const auto& d = bank->Data();
    std::vector<String> out;
    size_t i = 0;
    // Each byte is widened before its shift, so a high top byte cannot run into the sign of an
    // int. The caller makes sure that four bytes are there.
    auto u32 = [&](size_t at) {
      return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 |
             uint32_t(d[at + 3]) << 24;
    };
    // Fewer than four bytes left cannot hold a count, so the reading ends there. A count of 0
    // still gives a line, an empty one.
    while (i + 4 <= d.size()) {
      const uint32_t n = u32(i);
      i += 4;
      String line;
      // The second condition stops a count larger than the payload from reading past its end; the
      // line then comes out short. "0" and a tab are stored as 02 00 00 00 30 00 09 00.
      for (uint32_t k = 0; k < n && i + 1 < d.size(); ++k, i += 2)
        line += char16_t(d[i] | d[i + 1] << 8);
      out.push_back(line);
    }
    return out;
  }
  std::shared_ptr<TMemoryStream> log;
};

// A hat-trick is each full three goals of one match: 5 goals give 1, 6 and 7 give 2. Each match is
// added twice to tell this from dividing the season's sum: two matches of 2 goals make 4 goals,
// yet no hat-trick.
TEST_F(SeasonRecord, HatTricksByGoalsInOneMatch) {
  struct Case {
    int goals, hattricks;
  };
  for (const Case c : {Case{0, 0}, Case{2, 0}, Case{3, 1}, Case{5, 1}, Case{6, 2}, Case{7, 2}}) {
    auto s = TStats_Team::Create(0, 12, 1);
    TStats_Match m;
    for (int i = 0; i < c.goals; ++i) m.AddStat(kStatGoal, 10 + i, 0, 0, 0, 0);
    s->UpdateStats(m);
    s->UpdateStats(m);
    EXPECT_EQ(s->goals, 2 * c.goals) << c.goals;
    // Goals of two matches never add up to a hat-trick.
    EXPECT_EQ(s->hattricks, 2 * c.hattricks) << c.goals;
  }
}

TEST_F(SeasonRecord, AMatchAddsEachKindOnceAndCardsAreFoulsToo) {
  auto s = TStats_Team::Create(3, 12, 2);
  TStats_Match m;
  frameclock.currenttime = 1000;
  m.AddStat(kStatMove, 1, 0, 0, 0, 400);  // no count of its own
  m.AddStat(kStatYellow, 20, 0, 0, 0, 0);
  m.AddStat(kStatRed, 70, 0, 0, 0, 0);
  for (TStatKind kind : {kStatShot, kStatShot, kStatPass, kStatPass, kStatPass, kStatAssist,
                          kStatHeader, kStatSlide, kStatBlock, kStatBlock})
    m.AddStat(kind, 30, 0, 0, 0, 0);
  // The match keeps its distance in pixels and the record in whole yards, so 5000.9 yards must
  // come back as 5000, cut and not rounded.
  m.distance = TPitch::YardsToPixels(5000.9f);
  m.motm = 1;
  m.rating = 81;
  // A time of coming on makes the match count as a substitution as well as an appearance. The
  // second match below leaves it unset, and subs stays at 1.
  m.subbedontime = 12;
  s->UpdateStats(m);
  EXPECT_EQ(s->appearances, 1);
  EXPECT_EQ(s->subs, 1);
  EXPECT_EQ(s->shots, 2);
  EXPECT_EQ(s->passes, 3);
  EXPECT_EQ(s->assists, 1);
  EXPECT_EQ(s->headers, 1);
  // One slide and two blocks: both kinds go into tackles.
  EXPECT_EQ(s->tackles, 3);
  EXPECT_EQ(s->yellowcards, 1);
  EXPECT_EQ(s->redcards, 1);
  // No foul was added as such; these two are the yellow and the red card.
  EXPECT_EQ(s->fouls, 2);
  EXPECT_EQ(s->goals, 0);
  EXPECT_EQ(s->distance, 5000);
  EXPECT_EQ(s->manofthematch, 1);
  EXPECT_EQ(s->form, std::vector<int>{81});

  // A second match from the start; the yards of each match are cut on their own.
  TStats_Match second;
  // Were the fractions carried over, 5000.9 and 0.9 would make 5001. Cut match by match, they add
  // 5000 and 0.
  second.distance = TPitch::YardsToPixels(0.9f);
  second.rating = 55;
  s->UpdateStats(second);
  EXPECT_EQ(s->appearances, 2);
  EXPECT_EQ(s->subs, 1);
  EXPECT_EQ(s->distance, 5000);
  EXPECT_EQ(s->form, (std::vector<int>{81, 55}));
}

TEST_F(SeasonRecord, LinesCarryTheSeventeenValuesAndTheForm) {
  // Just made: 0, 12 and 1 then fourteen zeros, each ended by a tab.
  auto fresh = TStats_Team::Create(0, 12, 1);
  auto bank = std::make_shared<TMemoryStream>();
  TMyBankStream out(bank);
  fresh->WriteData(out);
  TStats_Match m;
  m.rating = 64;
  // An otherwise empty match changes just two things in the line: appearances becomes 1, and the
  // rating 64 follows as the first form value.
  fresh->UpdateStats(m);
  fresh->WriteData(out);
  const std::vector<String> lines = Lines(bank);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], u"0\t12\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t");
  // The form has no count before it: whatever stands after the seventeenth value belongs to it, so
  // a new fixed value added at the end would be read from old lines as a rating.
  EXPECT_EQ(lines[1], u"0\t12\t1\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t64\t");
  EXPECT_NE(std::string(log->Data().begin(), log->Data().end()).find("TStats_Team.WriteData"),
            std::string::npos);

  // Every value survives, with a form and without one.
  auto full = TStats_Team::Create(4, 62, 7);
  // The fields get 11, 22 and so on up to 154, all different, so two fields swapped between writer
  // and reader would show.
  int v = 1;
  for (int* f : {&full->appearances, &full->subs, &full->shots, &full->goals, &full->hattricks,
                 &full->passes, &full->assists, &full->headers, &full->tackles, &full->fouls,
                 &full->yellowcards, &full->redcards, &full->distance, &full->manofthematch})
    *f = v++ * 11;
  // The ratings are out of sorted order, so the form must keep the order of the matches.
  full->form = {100, 1, 77};
  // The second record has no form. Its line ends with the tab after the seventeenth value, which
  // must not be read back as a rating of 0.
  for (const auto& s : {full, TStats_Team::Create(2, 5, 3)}) {
    auto b = std::make_shared<TMemoryStream>();
    TMyBankStream o(b);
    s->WriteData(o);
    const auto back = TStats_Team::CreateFromString(Lines(b)[0]);
    EXPECT_EQ(back->statlevel, s->statlevel);
    EXPECT_EQ(back->teamid, s->teamid);
    EXPECT_EQ(back->year, s->year);
    EXPECT_EQ(back->appearances, s->appearances);
    EXPECT_EQ(back->subs, s->subs);
    EXPECT_EQ(back->shots, s->shots);
    EXPECT_EQ(back->goals, s->goals);
    EXPECT_EQ(back->hattricks, s->hattricks);
    EXPECT_EQ(back->passes, s->passes);
    EXPECT_EQ(back->assists, s->assists);
    EXPECT_EQ(back->headers, s->headers);
    EXPECT_EQ(back->tackles, s->tackles);
    EXPECT_EQ(back->fouls, s->fouls);
    EXPECT_EQ(back->yellowcards, s->yellowcards);
    EXPECT_EQ(back->redcards, s->redcards);
    EXPECT_EQ(back->distance, s->distance);
    EXPECT_EQ(back->manofthematch, s->manofthematch);
    EXPECT_EQ(back->form, s->form);
    // And writes the same line again.
    auto again = std::make_shared<TMemoryStream>();
    TMyBankStream o2(again);
    back->WriteData(o2);
    EXPECT_EQ(again->Data(), b->Data());
  }
}

TEST_F(SeasonRecord, DamagedLinesReadAsZerosWhereFieldsAreMissing) {
  // The unreadable x still takes up its place, so the 5 after it lands in appearances and not in
  // year.
  auto s = TStats_Team::CreateFromString(u"0\t12\tx\t5");
  EXPECT_EQ(s->teamid, 12);
  EXPECT_EQ(s->year, 0);  // not a number
  EXPECT_EQ(s->appearances, 5);  // the last field needs no tab
  EXPECT_EQ(s->manofthematch, 0);
  EXPECT_TRUE(s->form.empty());
  // An empty line still gives a record, filled with zeros, and not a null pointer.
  EXPECT_EQ(TStats_Team::CreateFromString(u"")->statlevel, 0);
}

TEST_F(SeasonRecord, HistoryLinesRoundTrip) {
  const auto entries = {
      THistory::Create(3, 12, 0, u"Winners Valmoria Cup", 7, 1),
      THistory::Create(4, 0, 62, String(), 25, 0),  // an empty text
      THistory::Create(5, 12, 62, u"Östra Ligan – Spieler des Jahres", 0, 0),
  };
  auto bank = std::make_shared<TMemoryStream>();
  TMyBankStream out(bank);
  for (const auto& h : entries) h->WriteData(out);
  const std::vector<String> lines = Lines(bank);
  ASSERT_EQ(lines.size(), 3u);
  // The empty text leaves two tabs side by side. Both are needed, or 25 would be read as the text
  // and the winner as the competition.
  EXPECT_EQ(lines[1], u"4\t0\t62\t\t25\t0\t");
  size_t i = 0;
  for (const auto& h : entries) {
    const auto back = THistory::CreateFromString(lines[i++]);
    EXPECT_EQ(back->year, h->year);
    EXPECT_EQ(back->clubid, h->clubid);
    EXPECT_EQ(back->nationid, h->nationid);
    EXPECT_EQ(back->text, h->text);
    EXPECT_EQ(back->compid, h->compid);
    EXPECT_EQ(back->winner, h->winner);
  }
  EXPECT_NE(std::string(log->Data().begin(), log->Data().end()).find("THistory.WriteData"),
            std::string::npos);
}

TEST_F(SeasonRecord, AHistoryTextWithATabCannotShiftItsFields) {
  auto bank = std::make_shared<TMemoryStream>();
  TMyBankStream out(bank);
  THistory::Create(2, 1, 0, u"Cup\tfinal\r\nlost", 9, 0)->WriteData(out);
  const auto back = THistory::CreateFromString(Lines(bank)[0]);
  // The tab, the carriage return and the line feed each become one space, hence the two before
  // "lost". With the tab kept, "final" would be read as the competition and 9 as the winner.
  EXPECT_EQ(back->text, u"Cup final  lost");
  EXPECT_EQ(back->compid, 9);
  EXPECT_EQ(back->winner, 0);
}

// A career's records and history go through its save once each: as many records come back as
// went in, each line once, and the loaded records write the same lines again.
using test::CareerTest;

TEST_F(CareerTest, RecordsAndHistoryGoThroughTheSaveOnce) {
  TProfile p;
  // A year has 364 days here, so day 374 lies in the second.
  p.date.sdate = 364 + 10;  // year 2
  p.clubid = 17;
  p.nationid = 62;
  p.CreateNewClubStats(17);
  p.CreateNewInternationalStats();
  TStats_Match m;
  for (int i = 0; i < 4; ++i) m.AddStat(kStatGoal, 10 + i, 0, 0, 0, 0);
  m.AddStat(kStatYellow, 50, 0, 0, 0, 0);
  m.rating = 91;
  m.motm = 1;
  m.distance = TPitch::YardsToPixels(6123.4f);
  p.careerstats->First()->UpdateStats(m);
  // A second record is filled as well, so the save has more than one that is not all zeros.
  p.careerstats->ValueAtIndex(3)->UpdateStats(m);
  p.history->AddLast(THistory::Create(2, 17, 0, u"Winners Valmoria Cup", 3, 1));
  p.history->AddLast(THistory::Create(2, 0, 62, u"Continental Cup tournament exit", 25, 0));

  auto bank = std::make_shared<TMemoryStream>();
  TMyBankStream out(bank);
  p.SaveProfile(out);
  const std::vector<String> lines = Lines(bank->Data());
  // Writes one record alone into a stream of its own, which gives the exact line to look for in
  // the whole save.
  auto lineof = [](const auto& record) {
    auto b = std::make_shared<TMemoryStream>();
    TMyBankStream o(b);
    record->WriteData(o);
    return Lines(b->Data())[0];
  };
  for (const auto& s : *p.careerstats)
    EXPECT_EQ(std::count(lines.begin(), lines.end(), lineof(s)), 1);
  for (const auto& h : *p.history)
    EXPECT_EQ(std::count(lines.begin(), lines.end(), lineof(h)), 1);

  TProfile back;
  // Loading reads from a new stream over a copy of the saved bytes, apart from the one that was
  // written to.
  auto in = std::make_shared<TMyStream>(std::make_shared<TMemoryStream>(bank->Data()));
  back.LoadProfile(in);
  // These stop the test if they fail, because the loops at the end index both lists by the counts
  // of the first profile.
  ASSERT_EQ(back.careerstats->Count(), p.careerstats->Count());
  ASSERT_EQ(back.history->Count(), 2u);
  const auto& league = back.careerstats->First();
  EXPECT_EQ(league->goals, 4);
  // The four goals make one hat-trick, and the foul below comes from the yellow card.
  EXPECT_EQ(league->hattricks, 1);
  EXPECT_EQ(league->fouls, 1);
  EXPECT_EQ(league->yellowcards, 1);
  EXPECT_EQ(league->distance, 6123);
  EXPECT_EQ(league->form, std::vector<int>{91});
  EXPECT_EQ(back.careerstats->Last()->statlevel, 4);
  EXPECT_EQ(back.history->Last()->text, u"Continental Cup tournament exit");
  EXPECT_EQ(back.history->First()->winner, 1);
  // Comparing written lines covers every field that is saved, also those not checked by name
  // above.
  for (size_t i = 0; i < p.careerstats->Count(); ++i)
    EXPECT_EQ(lineof(back.careerstats->ValueAtIndex(i)), lineof(p.careerstats->ValueAtIndex(i)));
  for (size_t i = 0; i < 2; ++i)
    EXPECT_EQ(lineof(back.history->ValueAtIndex(i)), lineof(p.history->ValueAtIndex(i)));
}

}  // namespace
}  // namespace kv
