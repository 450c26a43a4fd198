// Achievements: the catalogue from our file and from a save's section, the order of the
// achievements screen, unlocking once with the day and the alert, and the mirror to the store
// through the stand-in shim library.
#include "CareerFixture.h"

#include <dlfcn.h>

#include "core/Text.h"
#include "platform/SteamShim.h"

namespace kv {
namespace {

using test::CareerTest;

class Achievements : public CareerTest {
 protected:
  void SetUp() override {
    CareerTest::SetUp();
    TAchievement::LoadData(nullptr);
  }
  void TearDown() override {
    CloseShim();
    CareerTest::TearDown();
  }
  // The stand-in shim in the program's folder, opened as the main loop opens the store.
  void OpenShim() {
    ResetSteamShim();
    setenv("SteamAppId", "480", 1);
    SetProgramFolder(FromUtf8(KV_TEST_SHIM_DIR));
    session.steamopen = OpenSteam(480);
    ASSERT_EQ(session.steamopen, 1);
    shim = dlopen((std::string(KV_TEST_SHIM_DIR) + "/" + kSteamShimFile).c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(shim, nullptr);
  }
  void CloseShim() {
    if (shim) dlclose(shim);
    shim = nullptr;
    ResetSteamShim();
    unsetenv("SteamAppId");
    SetProgramFolder(String());
  }
  int SetCalls() { return reinterpret_cast<int (*)()>(dlsym(shim, "ShimSetCalls"))(); }
  std::string LastSet() { return reinterpret_cast<const char* (*)()>(dlsym(shim, "ShimLastSet"))(); }
  void Grant(const char* name) { reinterpret_cast<void (*)(const char*)>(dlsym(shim, "ShimGrant"))(name); }
  static int Day(int id) { return currentprofile->achievements[size_t(id - 1)]; }
  // Alerts queued and not yet shown.
  static size_t Alerts() { return size_t(TScreenMessage::Count()); }

  void* shim = nullptr;
};

TEST_F(Achievements, OurCatalogueHasAHundredEntriesWithTheirTexts) {
  ASSERT_TRUE(achievementglobals.catalogue);
  ASSERT_EQ(achievementglobals.catalogue->Count(), 100u);
  for (const auto& a : *achievementglobals.catalogue) {
    EXPECT_FALSE(StartsWith(a->txt, u"@")) << a->id;  // every text is in the language table
    EXPECT_GE(a->index, 1);
  }
  EXPECT_EQ(achievementglobals.catalogue->First()->txt, u"First goal: score in a club match");
  EXPECT_NE(Log().find("Achievements:100"), std::string::npos);
}

TEST_F(Achievements, TheSaveSectionReadsBackAndFillsTheFirstTen) {
  currentprofile->achievements[11] = 55;
  auto bank = std::make_shared<TMemoryStream>();
  TMyBankStream out(bank);
  TAchievement::WriteData(out);
  const std::vector<String> lines = Lines(bank->Data());
  ASSERT_EQ(lines.size(), 102u);
  EXPECT_EQ(lines[0], u"id\tsortindex\tdate");
  EXPECT_EQ(lines[12], u"12\t12\t55");
  EXPECT_EQ(lines[101], u"//");

  // A section of 40 entries with ids 11 to 50 (and two ids no profile can hold) loads as those
  // 40 and ids 1 to 10.
  std::vector<String> section = {u"id\tsortindex\tdate"};
  for (int id = 11; id <= 50; ++id) section.push_back(IntToString(id) + u"\t" + IntToString(100 - id) + u"\t" + IntToString(id == 20 ? 7 : 0));
  section.push_back(u"150\t3\t9");
  section.push_back(u"-4\t3\t9");
  section.push_back(u"//");
  currentprofile->achievements.fill(0);
  TAchievement::LoadData(Section(section));
  ASSERT_EQ(achievementglobals.catalogue->Count(), 50u);
  EXPECT_EQ(Day(20), 7);
  EXPECT_EQ(currentprofile->GetAchievements(), 1);
  int ids = 0;
  for (const auto& a : *achievementglobals.catalogue) ids += a->id;
  EXPECT_EQ(ids, 50 * 51 / 2);
  EXPECT_EQ(achievementglobals.catalogue->Last()->id, 10);
  EXPECT_EQ(achievementglobals.catalogue->Last()->index, 10);
}

TEST_F(Achievements, TheScreensOrderUnlockedOldestFirstThenTheCatalogue) {
  currentprofile->achievements[4] = 30;  // 5
  currentprofile->achievements[2] = 10;  // 3
  currentprofile->achievements[8] = 30;  // 9: same day as 5, later in the catalogue
  achievementglobals.achievementsortmode = 17;
  achievementglobals.catalogue->Sort();
  std::vector<int> first;
  for (size_t i = 0; i < 5; ++i) first.push_back(achievementglobals.catalogue->ValueAtIndex(i)->id);
  EXPECT_EQ(first, (std::vector<int>{3, 5, 9, 1, 2}));
  achievementglobals.achievementsortmode = 1;
  achievementglobals.catalogue->Sort(false);
  EXPECT_EQ(achievementglobals.catalogue->First()->id, 100);
}

TEST_F(Achievements, UnlockOnceWithTheDayAndTheAlert) {
  currentprofile->date.sdate = 40;
  currentprofile->CheckAchievement(57);
  EXPECT_EQ(Day(57), 40);
  EXPECT_EQ(Alerts(), 1u);
  currentprofile->date.sdate = 41;
  currentprofile->CheckAchievement(57);
  EXPECT_EQ(Day(57), 40);
  EXPECT_EQ(Alerts(), 1u);
  // 80 unlocks quietly.
  currentprofile->CheckAchievement(80);
  EXPECT_EQ(Day(80), 41);
  EXPECT_EQ(Alerts(), 1u);
  // The four that once missed the store unlock once too when there is no store.
  for (int id : {1, 73, 74, 75}) {
    currentprofile->date.sdate = 50;
    currentprofile->CheckAchievement(id);
    currentprofile->date.sdate = 60;
    currentprofile->CheckAchievement(id);
    EXPECT_EQ(Day(id), 50) << id;
  }
  EXPECT_EQ(Alerts(), 5u);
  // Ids outside 1..100 are nobody's.
  currentprofile->CheckAchievement(0);
  currentprofile->CheckAchievement(101);
  EXPECT_EQ(currentprofile->GetAchievements(), 6);
  EXPECT_NE(Log().find("CheckAchievement:57\r\n"), std::string::npos);
}

TEST_F(Achievements, UnlocksAreMirroredToTheStore) {
  ASSERT_NO_FATAL_FAILURE(OpenShim());
  currentprofile->CheckAchievement(57);
  currentprofile->CheckAchievement(57);
  EXPECT_EQ(SetCalls(), 1);
  EXPECT_EQ(LastSet(), "ACHIEVEMENT_57");

  // One of the four the store may lack: reported again, quietly, while the store lacks it.
  currentprofile->date.sdate = 12;
  currentprofile->CheckAchievement(73);
  EXPECT_EQ(SetCalls(), 2);
  const size_t alerts = Alerts();
  currentprofile->date.sdate = 13;
  currentprofile->CheckAchievement(73);
  EXPECT_EQ(SetCalls(), 3);
  EXPECT_EQ(LastSet(), "ACHIEVEMENT_73");
  EXPECT_EQ(Day(73), 12);
  EXPECT_EQ(Alerts(), alerts);
  Grant("ACHIEVEMENT_73");
  currentprofile->CheckAchievement(73);
  EXPECT_EQ(SetCalls(), 3);

  // Without the store nothing is sent, yet the profile unlocks.
  session.steamopen = 0;
  currentprofile->CheckAchievement(58);
  EXPECT_EQ(SetCalls(), 3);
  EXPECT_GT(Day(58), 0);
}

TEST_F(Achievements, PurchasesAndTheCount) {
  TProfile& p = *currentprofile;
  p.items.fill(1);
  p.vehicles.fill(1);
  p.vehicles[9] = 0;
  p.property.fill(2);
  p.CheckPurchaseAchievements();
  EXPECT_GT(Day(60), 0);
  EXPECT_EQ(Day(61), 0);
  EXPECT_GT(Day(62), 0);
  EXPECT_EQ(Day(63), 0);  // no lifestyle yet
  p.achievements.fill(0);
  for (size_t i = 0; i < 37; ++i) p.achievements[i * 2] = int(i) + 1;
  EXPECT_EQ(p.GetAchievements(), 37);
}

}  // namespace
}  // namespace kv
