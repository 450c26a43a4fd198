// A real career's save, damaged a few hundred ways on purpose (numbers pushed to their limits and
// past them, texts made huge, sections emptied, repeated and run together, lines lost, doubled or
// cut), each loaded and, when it loads, lived on as career_sim lives a career (the Play button,
// the reports, the match days with quick results, the season review): a week each (a Monday's
// settlement, a match day), and the whole season for every fiftieth, so that the run stays
// short. Every one loads or is refused with a message; none may crash, hang, read out of
// bounds or overflow (this program also runs under the address and undefined-behaviour
// sanitizers).
#include <array>
#include <cstdio>
#include <deque>
#include <random>

#include "CareerFixture.h"
#include "career/CareerUi.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenSeasonReview.h"
#include "core/Text.h"
#include "world/Competition.h"

namespace kv {
namespace {

using test::CareerTest;

// The player's side of the screens: questions answered by a coin, screens visited in order.
struct TMutantUi : TCareerUi {
  std::mt19937 coin{1};
  std::deque<String> pending;
  int Ask(const String&, int, int) override { return int(coin() & 1); }
  void Message(const String&, int) override {}
  void ShowScreen(const String& name, int setup) override {
    if (setup) pending.push_back(name);
  }
  void ShowWebPage(const String&, const String&) override {}
  void Alert(const String&, int) override {}
  void SetBar(const String&, const String&, float) override {}
  void StartMatch(const std::shared_ptr<TFixture>& fixture) override {
    fixture->PlayFixture();
    TProfile::FixturePlayed();
  }
  String CurrentScreen() override { return u"gamemenu"; }
  void RefreshTitle() override {}
  void RefreshNav() override {}
};

class SaveMutator : public CareerTest {
 protected:
  // Presses Play for days (or until the season review has rolled the career on, or a year has
  // passed, or the presses run out: a damaged calendar may have no review to reach).
  void Play(TMutantUi& ui, int days) {
    TProfile& p = *currentprofile;
    const int year = p.date.GetYear(), first = p.date.sdate;
    for (int presses = 0; presses < 3000 && !p.retired && p.date.sdate - first < days; ++presses) {
      TScreen_GameMenu::ButtonPlay();
      bool reviewed = false;
      while (!ui.pending.empty()) {
        const String screen = ui.pending.front();
        ui.pending.pop_front();
        if (screen == u"ReportPhysio") p.ReportsRead();
        else if (screen == u"WebPage") p.WebPageRead();
        else if (screen == u"Newspaper") p.NewspaperRead();
        else if (screen == u"WorldMap") {
          p.UpdateSelectedForMatch(p.energy);
          p.PlayNextFixture(p.selectedformatch <= 0 ? 1 : 0);
        } else if (screen == u"SeasonReview") {
          TScreen_SeasonReview::SetUpScreen();
          TScreen_SeasonReview::ButtonPlay();
          reviewed = true;
        }
      }
      if (reviewed || p.date.GetYear() > year + 1) return;
    }
  }
};

// The numbers a damaged or forged save may hold where a small one stood.
const char16_t* const kNumbers[] = {u"2147483647", u"-2147483648", u"2147483648", u"-2147483649", u"-1", u"0",
                                    u"1", u"101", u"-101", u"99999999999999999999", u"nan", u"inf", u"-inf",
                                    u"1e39", u"3640000", u"x"};

TEST_F(SaveMutator, EveryDamagedSaveLoadsAndPlaysOrIsRefusedWithAMessage) {
  const std::string real = std::string(KV_SOURCE_DIR) + "/tests/data/road/Defender.sav";
  StreamPtr entry = OpenZipEntry(FromUtf8(real), kSaveEntryName, savekeys.savepassword);
  ASSERT_TRUE(entry);
  const std::vector<String> lines = Lines(entry->ReadAll());
  ASSERT_GT(lines.size(), 1000u);
  // The profile's lines come before the achievements' header; the sections end at "//".
  size_t profileend = 0;
  while (profileend < lines.size() && !StartsWith(lines[profileend], u"id\tsortindex")) ++profileend;
  ASSERT_LT(profileend, lines.size());
  std::vector<size_t> ends;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == u"//") ends.push_back(i);
  ASSERT_GT(ends.size(), 10u);

  std::mt19937 dice(20261216);
  auto pick = [&](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(dice)); };
  constexpr int kMutations = 200;
  int loaded = 0, refused = 0;
  for (int m = 0; m < kMutations; ++m) {
    std::vector<String> save = lines;
    std::string what;
    const size_t kind = pick(10);
    if (kind < 5) {
      // A number (or any field) of a line, the profile's lines half the time.
      const size_t at = kind < 3 ? 1 + pick(profileend - 1) : profileend + pick(save.size() - profileend);
      std::vector<String> fields = SplitString(save[at], u"\t");
      const size_t f = pick(fields.size());
      fields[f] = kNumbers[pick(std::size(kNumbers))];
      String joined;
      for (size_t i = 0; i < fields.size(); ++i) joined += (i ? u"\t" : u"") + fields[i];
      save[at] = joined;
      what = "number at line " + std::to_string(at) + " field " + std::to_string(f) + ": " + ToUtf8(fields[f]);
    } else if (kind == 5) {
      // A field made huge: cut to what the game shows, or past the longest line, refused.
      const size_t at = 1 + pick(save.size() - 1);
      const size_t length = std::array<size_t, 3>{300, 20000, 70000}[pick(3)];
      std::vector<String> fields = SplitString(save[at], u"\t");
      fields[pick(fields.size())] = String(length, u'W');
      String joined;
      for (size_t i = 0; i < fields.size(); ++i) joined += (i ? u"\t" : u"") + fields[i];
      save[at] = joined;
      what = "text of " + std::to_string(length) + " at line " + std::to_string(at);
    } else if (kind == 6 || kind == 7) {
      // A section emptied, or its rows repeated.
      const size_t s = pick(ends.size());
      const size_t from = s == 0 ? 2 : ends[s - 1] + 2, to = ends[s];
      if (from >= to) continue;
      const std::vector<String> rows(save.begin() + long(from), save.begin() + long(to));
      save.erase(save.begin() + long(from), save.begin() + long(to));
      const size_t times = kind == 6 ? 0 : 2 + pick(20);
      for (size_t t = 0; t < times; ++t) save.insert(save.begin() + long(from), rows.begin(), rows.end());
      what = "section " + std::to_string(s) + " rows times " + std::to_string(times);
    } else if (kind == 8) {
      // Two sections run together: their "//" lost.
      const size_t s = pick(ends.size());
      save.erase(save.begin() + long(ends[s]));
      what = "section end " + std::to_string(s) + " lost";
    } else {
      // A line lost, doubled or cut in half.
      const size_t at = 1 + pick(save.size() - 1);
      const size_t how = pick(3);
      if (how == 0) save.erase(save.begin() + long(at));
      else if (how == 1) save.insert(save.begin() + long(at), save[at]);
      else save[at].resize(save[at].size() / 2);
      what = "line " + std::to_string(at) + (how == 0 ? " lost" : how == 1 ? " doubled" : " cut");
    }
    SCOPED_TRACE("mutation " + std::to_string(m) + ": " + what);

    ResetCareer();
    auto ui = std::make_shared<TMutantUi>();
    ui->coin.seed(uint32_t(m));
    SetCareerUi(ui);
    SeedRandom(m + 1);
    careerglobals.savefilename = u"Mutant.sav";
    const size_t logged = Log().size();
    if (TProfile::LoadSaveEntry(std::make_shared<TMemoryStream>(Pack(save))) == 1) {
      ++loaded;
      Play(*ui, m % 50 == 0 ? 364 : 7);
      // What it became saves again.
      EXPECT_FALSE(TProfile::SavePayload().empty());
    } else {
      ++refused;
      EXPECT_NE(Log().find("Dialog:", logged), std::string::npos) << "refused without a message";
    }
    ResetCareerUi();
  }
  std::printf("save mutator: %d mutations, %d loaded and played on, %d refused\n", loaded + refused, loaded,
              refused);
  // Both ends are reached: damage the game lives with, and damage it refuses.
  EXPECT_GT(loaded, kMutations / 2);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace kv
