// What the editor and test screens share: the screen with its title bar and Menu button, the
// details panel (a column of field labels with each field's gadget on its row), and small
// look-ups on tables and combos.
#pragma once
#include <string_view>
#include <vector>

#include "core/String.h"
#include "ui/Button.h"
#include "ui/Combo.h"
#include "ui/InputBox.h"
#include "ui/Screen.h"
#include "ui/Table.h"

namespace kv {

struct TKitStrings;

namespace editor {

String L(std::string_view key);

// A screen with no background (grass 0) or the grass, the title bar pan_title (800x40) and the
// button quit (100x20 at (690, 10)).
ScreenPtr NewScreen(const char16_t* name, const String& title, const String& quittext, GadgetCallback quit,
                    bool grass);

// The details panel: tbl_details at (10, 50), rows 24 pixels apart under the heading "ID", one
// label column; each field's gadget lies on its row in the value column.
struct TDetails {
  ScreenPtr scr;
  TablePtr tbl;
  int valuex = 175;
  int valuew = 300;
  // Top of row n (the heading is row 0).
  static int RowY(int n) { return 50 + 24 * n; }
  void Label(const String& text);  // the next row's label
  InputBoxPtr Input(const char16_t* name, int limit, GadgetCallback ret);
  ComboPtr Combo(const char16_t* name, const String& caption, GadgetCallback ret);
  int rows = 0;
};
TDetails AddDetails(const ScreenPtr& scr, int labelwidth, int valuex, int valuew);
// The heading row's "<", the id shown between them and ">".
ButtonPtr AddIdButtons(const TDetails& d, GadgetCallback prev, GadgetCallback next);

ButtonPtr NewButton(const char16_t* name, const String& text, int x, int y, int w, int h, GadgetCallback hit,
                    const String& colour = u"FFFFFF");
ButtonPtr NewLabelButton(const char16_t* name, const String& text, int x, int y, int w, int h);
TablePtr NewTable(const char16_t* name, int x, int y, int rows, GadgetCallback ret = nullptr);
ComboPtr NewCombo(const char16_t* name, const String& caption, int x, int y, int w, GadgetCallback ret);

// The number in column 0 of the selected row; 0 when no row is selected.
int SelectedRowId(const TTable& table);
// The item of a combo that has this id, by position (0 when none).
int ItemPosition(const TCombo& combo, int id);

// A kit painted on a picture of the sprite sheet at path ("...Player.png", replaced by the
// style's sheet) for this skin, fitted into w x h.
Image KitPicture(const TKitStrings& kit, const String& path, int skin, int w, int h);

// A coordinate shown with 3 decimals: the stored value stays unless the text was changed, so
// that confirming another field does not round it.
float EditedFloat(const TInputBox& input, float value);

// Prev and Next of the editors: the list sorted by id (descending for Prev, as the editors leave
// it), then the first record past id in that direction shown; nothing at either end.
template <typename List, typename Sort, typename Show>
void StepById(const List& list, Sort sort, int id, int direction, Show show) {
  sort(1, direction > 0 ? 1 : 0);
  if (!list) return;
  for (const auto& r : *list)
    if (direction > 0 ? r->id > id : r->id < id) {
      show(r->id);
      return;
    }
}

// The four kit buttons and pictures of the nation and club editors.
void AddKitButtons(const ScreenPtr& scr, GadgetCallback edit, std::vector<ButtonPtr>& pictures);

}  // namespace editor
}  // namespace kv
