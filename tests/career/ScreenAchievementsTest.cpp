// The achievements screen drawn headless: unlocked achievements oldest first with their day, the
// locked ones after them in catalogue order, never the quiet one, the latest unlock selected and
// the bar at the number unlocked.
#include "ui/ScreenTestSupport.h"

#include "career/Achievement.h"
#include "career/Profile.h"
#include "career/ScreenAchievements.h"
#include "career/ScreenGameMenu.h"
#include "ui/Media.h"
#include "world/Calendar.h"

namespace kv {
namespace {

class AchievementsScreen : public test::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    ResetCareer();
    // The game menu's panels, left by an earlier test, would be drawn around the list.
    TScreen_GameMenu::Reset();
    TScreen_Achievements::Reset();
    UseGameMedia();
    sharedmedia.iconpath = datapath + u"GameMedia/Images/Icons/";
    options.language = u"en";
    TLocale::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    TScreen::SetUp();
    TAchievement::LoadData(nullptr);
    TScreen_Achievements::CreateScreen();
  }
  void TearDown() override {
    TScreen_GameMenu::Reset();
    TScreen_Achievements::Reset();
    ResetCareer();
    ScreenFixture::TearDown();
  }
};

TEST_F(AchievementsScreen, UnlockedFirstThenLockedWithoutTheQuietOne) {
  TProfile& p = *currentprofile;
  p.achievements[56] = 400;  // 57, the latest
  p.achievements[0] = 12;    // 1, the oldest
  p.achievements[79] = 5;    // 80 is never listed
  p.achievements[13] = 200;  // 14
  p.helppages[7] = 1;        // its tutorial was seen
  TScreen_Achievements::SetUpScreen();
  ASSERT_EQ(ToUtf8(screensystem.currentscreen->name), "achievements");
  const TablePtr t = TScreen_Achievements::state.tbl_achievements;
  ASSERT_EQ(t->CountItems(), 99);
  t->SelectItemByRow(1);
  EXPECT_EQ(t->GetSelectedText(1), u"First goal: score in a club match");
  EXPECT_EQ(t->GetSelectedText(2), TMyDate::Create(12, 1, 1)->GetString(u"YYY-WWW"));
  t->SelectItemByRow(3);
  EXPECT_EQ(t->GetSelectedText(1), u"Millionaire");
  t->SelectItemByRow(4);  // the first locked one: catalogue order
  EXPECT_EQ(t->GetSelectedText(1), u"Hat-trick hero: three goals in one club match");
  EXPECT_EQ(t->GetSelectedText(2), u"-");
  for (int row = 1; row <= 99; ++row) {
    t->SelectItemByRow(row);
    EXPECT_NE(t->GetSelectedText(1), u"Welcome home");
  }
  EXPECT_EQ(TScreen_Achievements::state.prg_Achievements->percent, 4);

  // Shown with the most recent unlock selected.
  TScreen_Achievements::SetUpScreen();
  EXPECT_EQ(t->GetSelectedItem(), 3);
  TScreen::Render(0);
  SaveShot(GrabPixmap(0, 0, 800, 600), "achievements.png");
}

TEST_F(AchievementsScreen, TheFirstVisitShowsTheTutorialOnce) {
  EXPECT_EQ(currentprofile->helppages[7], 0);
  TScreen_Achievements::SetUpScreen();
  EXPECT_EQ(currentprofile->helppages[7], 1);
  EXPECT_EQ(TScreen_Achievements::state.tbl_achievements->GetSelectedItem(), 0);  // nothing unlocked
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "achievements");
}

}  // namespace
}  // namespace kv
