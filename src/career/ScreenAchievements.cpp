#include "career/ScreenAchievements.h"

#include "career/Achievement.h"
#include "career/Profile.h"
#include "career/ScreenGameMenu.h"
#include "core/Log.h"
#include "core/Text.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/Media.h"
#include "ui/Screen.h"

namespace kv {

TScreen_Achievements::TState TScreen_Achievements::state;

void TScreen_Achievements::CreateScreen() {
  ScreenPtr s = TScreen::CreateScreen(u"achievements", nullptr, nullptr, nullptr);
  if (!state.imgStar28) {
    state.imgStar28 = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Star28.png", -1);
    state.imgStarGrey28 = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"StarGrey28.png", -1);
    if (state.imgStar28) MidHandleImage(state.imgStar28);
    if (state.imgStarGrey28) MidHandleImage(state.imgStarGrey28);
  }
  TScreen_GameMenu::AddFrame(s);
  s->AddGadget(TPanel::CreatePanel({.name = u"pan_achievements", .text = GetLocalisedText(u"My Achievements"),
      .x = 10, .y = 70, .w = virtualwidth - 20, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
      .fontsize = 3, .alpha = 1.0f, .style = 1, .bodyheight = 430}));
  // The list's font is the one a row of 29 pixels holds with room round it: in the large font
  // the accents of the Spanish and German texts met the row's edges, and the German dates ran
  // out of their column.
  state.tbl_achievements = TTable::CreateTable({.name = u"tbl_achievements", .x = 10, .y = 100, .rows = 13, .rowheight = 29,
                                          .alive = 1, .fontsize = 2, .highlight = u"00FF00", .alpha = 1.0f});
  state.tbl_achievements->AddColumn(42, String(), u"000000", u"EEEEEE", 1);
  // The date column is wider than the 100 pixels first planned: the longest date of every
  // language ("Jahr 20 Wo. 52") has room to spare, and so have the texts.
  state.tbl_achievements->AddColumn(596, String(), u"000000", u"FFFFFF", 0);
  state.tbl_achievements->AddColumn(140, String(), u"000000", u"EEEEEE", 1);
  s->AddGadget(state.tbl_achievements);
  state.prg_Achievements = TProgressBar::CreateProgressBar({.name = u"prg_Achievements", .x = 10, .y = 490,
                                                      .w = virtualwidth - 20, .h = 40, .fontsize = 3,
                                                      .colour = u"888888", .fillcolour = u"00FF00",
                                                      .textcolour = u"FFFFFF", .alpha = 0.8f, .framestyle = 3});
  s->AddGadget(state.prg_Achievements);
}

void TScreen_Achievements::SetUpScreen() {
  TScreen::SetActive(u"achievements", u"");
  if (!state.tbl_achievements) return;
  state.tbl_achievements->ClearItems();
  achievementglobals.achievementsortmode = 17;
  if (achievementglobals.catalogue) achievementglobals.catalogue->Sort();
  const size_t count = achievementglobals.catalogue ? achievementglobals.catalogue->Count() : 0;
  WriteLog(u"Achievements:" + IntToString(int64_t(count)));
  const TProfile& p = *currentprofile;
  int row = 0, latestrow = 0, latestday = 0;
  if (achievementglobals.catalogue) {
    for (const auto& a : *achievementglobals.catalogue) {
      if (a->id == 80 || a->id < 1 || a->id > 100) continue;  // 80 is a quiet one
      const int day = p.achievements[size_t(a->id - 1)];
      String date = u"-";
      if (day > 0) date = TMyDate::Create(day, 1, 1)->GetString(u"YYY-WWW");
      // Named in the language chosen now: the list was read in the one of the game's start.
      state.tbl_achievements->AddItem({String(), GetLocalisedText(u"CACHIEVEMENT_" + IntToString(a->id)), date}, String(),
                                String());
      ++row;
      state.tbl_achievements->SetItemIcons(row, {day > 0 ? state.imgStar28 : state.imgStarGrey28});
      if (day > latestday) latestday = day, latestrow = row;
    }
  }
  state.tbl_achievements->SelectItemByRow(latestrow);
  state.tbl_achievements->ShowItem(latestrow);
  state.prg_Achievements->SetPercent(float(p.GetAchievements()), 1);
  if (currentprofile->helppages[7] == 0) {
    TScreen::Tutorial();
    currentprofile->MarkTutorialSeen(7);
  }
}

void TScreen_Achievements::Reset() {
  state = TState();
}

}  // namespace kv
