// The world editor: its menu and the screens that edit continents, nations, clubs, kits,
// competitions, promotions and continental places, and the calendar view. Every screen edits the
// records of the world's lists in place, field by field as an input or a combo closes; only the
// menu's save buttons write the tables.
#pragma once
#include <memory>

#include "core/String.h"
#include "ui/Button.h"

namespace kv {

struct TContinent;
struct TNation;
struct TClub;
struct TCompetition;
struct TBase_Team;

struct TScreen_EditMenu {
  static ButtonPtr savebutton;  // hidden once the test season is built
  static ButtonPtr savemobilebutton;
  static void CreateScreen();
  static void SetUpScreen();
  static void ButtonContinents();
  static void ButtonNations();
  static void ButtonTestData();
  static void ButtonSave();
  static void ButtonSaveMobile();
  static void ButtonQuit();
  static void SaveMasterFiles(int mobile);
  // Whether the world in memory would write anything other than the master tables hold.
  static bool MasterFilesEdited();
};

struct TScreen_EditContinents {
  static std::shared_ptr<TContinent> continent;
  static void CreateScreen();
  static void SetUpScreen(int id);
  static void ButtonQuit();
  static void ButtonPrevCont();
  static void ButtonNextCont();
  static void UpdateCont();
  static void GoMember();
};

struct TScreen_EditNations {
  static std::shared_ptr<TNation> nation;
  static void CreateScreen();
  static void SetUpScreen(int id);
  static void ButtonQuit();
  static void ButtonPrevNat();
  static void ButtonNextNat();
  static void UpdateNat();
  static void ComboNation();
  static void GoMember();
  static void RefreshKits();
  static void EditKit();
};

struct TScreen_Clubs {
  static int shownames;  // 1 the name columns, 0 the data columns
  static void CreateScreen();
  static void SetUpScreen();
  static void ComboLocale();
  static void ComboBased();
  static void ButtonQuit();
  static void ButtonEdit();
  static void ButtonDelete();
  static void ButtonNew();
  static void ButtonSwitchNames();
};

struct TScreen_EditClubs {
  static std::shared_ptr<TClub> club;
  static String returnscreen;  // "continentalcomps", or anything else for the club list
  static void CreateScreen();
  static void SetUpScreen(int id, const String& returnto);
  static void ButtonQuit();
  static void ButtonPrevClub();
  static void ButtonNextClub();
  static void UpdateClub();
  static void RefreshKits();
  static void EditKit();
};

struct TScreen_EditKits {
  static std::shared_ptr<TBase_Team> team;
  static int skin1, skin2;  // the previews' skins: home and away, third and keeper
  static void CreateScreen();
  static void SetUpScreen(const std::shared_ptr<TBase_Team>& team, int kit);
  static void ButtonQuit();
  static void RefreshKits();
  static void UpdateKitCmb();
  static void UpdateKitInp();
};

struct TScreen_Competitions {
  static void CreateScreen();
  static void SetUpScreen();
  static void ButtonQuit();
  static void ButtonEdit();
  static void ButtonDelete();
  static void ButtonDuplicate();
  static void ButtonNew();
  static void ButtonInflateIds();
  static void ButtonCompressIds();
  static void ComboLevel();
  static void ComboLocale();
};

struct TScreen_EditCompetition {
  static std::shared_ptr<TCompetition> comp;
  static String returnscreen;
  static void CreateScreen();
  static void SetUpScreen(int id, const String& returnto);
  static void ButtonQuit();
  static void ButtonAddPlace();
  static void ButtonDeletePlace();
  static void ButtonPrevComp();
  static void ButtonNextComp();
  static void UpdateComp();
};

struct TScreen_Promotions {
  static std::shared_ptr<TNation> nation;
  static void CreateScreen();
  static void SetUpScreen();
  static void ButtonQuit();
  static void ComboNation();
  static void ButtonPromote();
  static void ButtonRelegate();
};

struct TScreen_ContinentalComps {
  static std::shared_ptr<TContinent> continent;
  static std::shared_ptr<TCompetition> comp;
  static void CreateScreen();
  static void SetUpScreen();
  static void ButtonQuit();
  static void ComboContinent();
  static void ComboComp();
  static void RefreshQualifiers();
  static void ButtonEditComp();
  static void ButtonEditPlaceComp();
  static void ButtonEditClub();
  static void ButtonGoToClubs();
  static void RefreshClubCombo();
  static void ComboSelectClub();
  static void ButtonRemoveClub();
};

struct TScreen_Calendar {
  static String previousscreen;
  static void CreateScreen();
  static void SetUpScreen();
  static void ButtonQuit();
};

// Every editor screen's state back to its start (tests; a new screen build keeps it, as the
// game does).
void ResetEditorScreens();

}  // namespace kv
