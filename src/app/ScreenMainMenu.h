// The front end's hub: new career, the saved careers and replays with load and delete, the
// options, quit, four web links and a ticker of credit lines below the menu.
#pragma once
#include <vector>

#include "core/String.h"
#include "ui/Button.h"
#include "ui/Panel.h"
#include "ui/Table.h"

namespace kv {

struct TScreen_MainMenu {
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    PanelPtr backpanel;
    PanelPtr pan_loadgame, pan_LoadReplay, pan_Social;
    TablePtr tbl_LoadGame, tbl_LoadReplay;
    std::vector<String> credits;
    int creditindex = 0;  // the next line
    int lastcredittime = 0;  // currenttime when the last line was shown
    LabelPtr nosaves;
    LabelPtr noreplays;  // the same for an empty replay list
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static constexpr int kCreditDuration = 4000;

  static void CreateScreen();
  static void SetUpScreen();
  static void Update();  // the credits ticker
  static void LoadCredits();

  static void NewGame();
  static void ButtonLoadGame();
  static void ButtonReplays();
  static void UpdateLoadTable();
  static void ButtonLoadSaveFile();
  static void ButtonDeleteSaveFile();
  static void UpdateReplayTable();
  static void ButtonLoadReplayFile();
  static void ButtonDeleteReplayFile();
  static void ButtonQuit();
  static void ButtonHome();
  static void ButtonFacebook();
  static void ButtonTwitter();
  static void ButtonMobile();

  // The career's day number from the first lines of a save (the version line skipped); -1 when
  // the save holds no date line. Empty stream: -1.
  static int ReadSaveDay(class TLineStream& save);

  // Back to before the first build (tests).
  static void Reset();
};

// The web addresses the social buttons open, and the names their tooltips show: settings of the
// build.
extern const char16_t* const kHomeUrl;
extern const char16_t* const kFacebookUrl;
extern const char16_t* const kTwitterUrl;
extern const char16_t* const kMobileUrl;
extern const char16_t* const kWebSiteName;
extern const char16_t* const kMobileEditionName;

}  // namespace kv
