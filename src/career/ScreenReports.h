// The reports after a match: the physio's (when he has something to say) and the manager's, with
// what the match did to the five relationships.
#pragma once
#include "platform/Image.h"
#include "ui/Button.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/Table.h"

namespace kv {

struct TScreen_ReportPhysio {
  static ButtonPtr btn_play;
  static PanelPtr pan_Report;
  static LabelPtr lbl_Report;
  static Image imgPicture;

  static void CreateScreen();
  // The physio's report, or straight on to the manager's when the physio has none.
  static void SetUpScreen();
  static void ButtonPlay();
  static void Draw();
};

struct TScreen_ReportBoss {
  static ButtonPtr btn_play;
  static PanelPtr pan_Report;
  static LabelPtr lbl_ReportBoss, lbl_ReportCoachBoss, lbl_ReportCoachTeam, lbl_ReportCoachFans,
      lbl_ReportCoachSponsors, lbl_ReportCoachFame;
  static Image imgPicture;

  static void CreateScreen();
  // The manager's report is read once: showing it spends the report, the tallies and, after a
  // failed doping test, the relationships it costs.
  static void SetUpScreen();
  static void ButtonPlay();
  static void Draw();
};

}  // namespace kv
