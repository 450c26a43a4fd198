// The world editor: its menu and the screens that edit continents, nations, clubs, kits,
// competitions, promotions and continental places, and the calendar view. Every screen edits the
// records of the world's lists in place, field by field as an input or a combo closes; only the
// menu's save buttons write the tables.
#pragma once
#include <memory>

#include "core/String.h"
#include "ui/Button.h"
#include "ui/Combo.h"
#include "ui/InputBox.h"
#include "ui/Table.h"

namespace kv {

struct TContinent;
struct TNation;
struct TClub;
struct TCompetition;
struct TBase_Team;

struct TScreen_EditMenu {
  // The screen's state: one object, so that the editor's reset brings every field back.
  struct TState {
    ButtonPtr savebutton;  // hidden once the test season is built
    ButtonPtr savemobilebutton;
    bool operator==(const TState&) const = default;
  };
  static TState state;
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
  // The screen's state: one object, so that the editor's reset brings every field back.
  struct TState {
    std::shared_ptr<TContinent> continent;
    bool operator==(const TState&) const = default;
  };
  static TState state;
  static void CreateScreen();
  static void SetUpScreen(int id);
  static void ButtonQuit();
  static void ButtonPrevCont();
  static void ButtonNextCont();
  static void UpdateCont();
  static void GoMember();
};

struct TScreen_EditNations {
  // The screen's state: one object, so that the editor's reset brings every field back.
  struct TState {
    std::shared_ptr<TNation> nation;
    bool operator==(const TState&) const = default;
  };
  static TState state;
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
  // The screen's state: one object, so that the editor's reset brings every field back.
  struct TState {
    int shownames = 0;  // 1 the name columns, 0 the data columns
    bool operator==(const TState&) const = default;
  };
  static TState state;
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
  // The screen's state: one object, so that the editor's reset brings every field back.
  struct TState {
    std::shared_ptr<TClub> club;
    String returnscreen;  // "continentalcomps", or anything else for the club list
    bool operator==(const TState&) const = default;
  };
  static TState state;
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
  // One kit's column: its style, its four colours as combos and as inputs, and its picture.
  struct TKitColumn {
    ComboPtr style;
    ComboPtr colour[4];  // shirt 1, shirt 2, shorts, socks
    InputBoxPtr input[4];
    ButtonPtr picture;
    bool operator==(const TKitColumn&) const = default;
  };
  // The screen's state: one object, so that the editor's reset brings every field back.
  struct TState {
    std::shared_ptr<TBase_Team> team;
    int skin1 = 0, skin2 = 0;  // the previews' skins: home and away, third and keeper
    // The columns of the home, away, third and keeper kits.
    TKitColumn kits[4];
    bool operator==(const TState&) const = default;
  };
  static TState state;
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
  // The screen's state: one object, so that the editor's reset brings every field back.
  struct TState {
    std::shared_ptr<TCompetition> comp;
    String returnscreen;
    bool operator==(const TState&) const = default;
  };
  static TState state;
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
  // The screen's state: one object, so that the editor's reset brings every field back.
  struct TState {
    std::shared_ptr<TNation> nation;
    bool operator==(const TState&) const = default;
  };
  static TState state;
  static void CreateScreen();
  static void SetUpScreen();
  static void ButtonQuit();
  static void ComboNation();
  static void ButtonPromote();
  static void ButtonRelegate();
};

struct TScreen_ContinentalComps {
  // The screen's state: one object, so that the editor's reset brings every field back.
  struct TState {
    std::shared_ptr<TContinent> continent;
    std::shared_ptr<TCompetition> comp;
    bool operator==(const TState&) const = default;
  };
  static TState state;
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
  // The screen's state: one object, so that the editor's reset brings every field back.
  struct TState {
    String previousscreen;
    TablePtr calendar;
    bool operator==(const TState&) const = default;
  };
  static TState state;
  static void CreateScreen();
  static void SetUpScreen();
  static void ButtonQuit();
};

// Every editor screen's state back to its start (tests; a new screen build keeps it, as the
// game does).
void ResetEditorScreens();

}  // namespace kv
