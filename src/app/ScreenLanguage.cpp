#include "app/ScreenLanguage.h"

#include "app/ScreenBuild.h"
#include "core/Log.h"
#include "ui/Button.h"
#include "ui/Locale.h"
#include "ui/Media.h"
#include "ui/Options.h"
#include "ui/Screen.h"
#include "app/ScreenMainMenu.h"
#include "app/ScreenOptions.h"
#include "world/Team.h"

namespace kv {

TScreen_Language::TState TScreen_Language::state;

int TScreen_Language::ColumnSlots(int n) {
  // Later rules win: the layouts that fill their rows exactly.
  int s = 5;
  if (n % 3 == 0) s = 4;
  if (n % 4 == 0) s = 5;
  if (n % 5 == 0) s = 6;
  return s;
}

void TScreen_Language::CreateScreen() {
  // The first screen the program shows: choosing a language builds all the others.
  toolkithooks.buildallscreens = CreateScreensAll;
  ScreenPtr scr = TScreen::CreateScreen(u"language", nullptr, nullptr, nullptr);
  // Not localised: no language is chosen yet. Font size 4 is beyond the four fonts; the
  // largest one serves.
  scr->AddGadget(TButton::CreateButton({.name = u"pan_title", .text = u"Select Language", .w = 800, .h = 60,
                                        .fontsize = 3, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .alpha = 1}));
  const int n = static_cast<int>(localestate.languages.size());
  const int s = ColumnSlots(n);
  const int cw = 800 / s;
  int i = 0;
  // std::map keeps the codes in ascending order.
  for (const auto& [code, texts] : localestate.languages) {
    auto text = [&](const char16_t* key) {
      auto it = texts.find(key);
      return it == texts.end() ? String() : it->second;
    };
    Image flag = LoadMyImage(u"GameMedia/Images/Nations/NationIm_" + text(u"Tag_NationId") + u".png", -1);
    if (flag) TNation::ButtonizeFlag(flag, 0);
    const int g = i % (s - 1) + 1;
    const int r = i / (s - 1);
    scr->AddGadget(TButton::CreateButton({.name = code, .x = cw * g - 32, .y = 600 / 3 + r * 60 - 22, .w = 64, .h = 44,
                                          .alive = 1, .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                          .icon = flag, .hit = ButtonLanguage, .alpha = 1, .style = 1,
                                          .tooltip = text(u"Tag_Language")}));
    ++i;
  }
}

void TScreen_Language::SetUpScreen(int fromopts) {
  state.fromoptions = fromopts;
  if (options.language != u"0") {
    // A code the table no longer has is applied as English rather than as no language.
    TScreen::SetActive(u"language", localestate.languages.count(options.language) ? options.language : String(u"en"));
    ButtonLanguage();
  } else {
    TScreen::SetActive(u"language", u"en");
  }
}

void TScreen_Language::ButtonLanguage() {
  const String code = TGadget::GetActiveGadgetName();
  options.language = code;
  WriteLog(u"ButtonLanguage:" + code);
  const int saved = TOptions::SaveOptions();
  TLocale::SetCurrentLanguage(code);
  TScreen::SetUpFonts(code);
  TScreen::ResetScreens();
  if (state.fromoptions) {
    TScreen::SetActive(u"options", u"");
    TScreen_Options::RefreshButtons();
    // The rebuilt screen's save-name box is as usable as it was before the change.
    TScreen_Options::RefreshSaveName();
  } else {
    TScreen_MainMenu::SetUpScreen();
  }
  // Said in the language just chosen, over the screen it leads to.
  if (saved != 1) TOptions::SayOptionsNotSaved();
}

void TScreen_Language::Reset() { state = TState(); }

}  // namespace kv
