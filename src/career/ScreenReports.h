// The reports after a match: the physio's (when he has something to say) and the manager's, with
// what the match did to the five relationships.
#pragma once
#include "platform/Image.h"
#include "ui/Button.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/Table.h"

namespace kv {

// What both report screens are built of: the picture on the left, the report panel on the right
// and the Play button in the bar below.
struct TReportPage {
  ButtonPtr btn_play;
  PanelPtr pan_Report;
  Image imgPicture;
  bool operator==(const TReportPage&) const = default;
};

struct TScreen_ReportPhysio {
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    TReportPage page;
    LabelPtr lbl_Report;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  // The physio's report, or straight on to the manager's when the physio has none.
  static void SetUpScreen();
  static void ButtonPlay();
  static void Draw();
  // Back to before the first build (tests).
  static void Reset();
};

struct TScreen_ReportBoss {
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    TReportPage page;
    LabelPtr lbl_ReportBoss, lbl_ReportCoachBoss, lbl_ReportCoachTeam, lbl_ReportCoachFans,
        lbl_ReportCoachSponsors, lbl_ReportCoachFame;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  // The manager's report is read once: showing it spends the report, the tallies and, after a
  // failed doping test, the relationships it costs.
  static void SetUpScreen();
  static void ButtonPlay();
  static void Draw();
  // Back to before the first build (tests).
  static void Reset();
};

}  // namespace kv
