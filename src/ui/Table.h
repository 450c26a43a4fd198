// A multi-column list of fixed-height rows below optional headings, scrolling through more rows
// than it shows. Focused it fills the selected row; activated it browses: the keyboard, the
// joystick or the pointer move a pulsing frame until a row is chosen.
//
// Rows count from 1 and 0 means no row. Columns count from 0 in SetColumnHeading,
// SetColumnWidth, GetSelectedText and SelectItemByText, and from 1 in SetItemText.
#pragma once
#include <vector>

#include "ui/Gadget.h"

namespace kv {

struct TTable;
using TablePtr = std::shared_ptr<TTable>;

struct TColumn {
  int w = 0;  // below 1: not drawn and takes no room
  String heading;
  String txtcolour;
  String bgcolour;
  int alignx = 0;  // 0 left, 1 centre, 2 right
};

struct TRow {
  std::vector<String> fields;
  std::vector<Image> icons;  // a cell shows its icon only when its text is empty
  String txtcolour;
  String bgcolour;
};

// A table as its screen asks for it, named field by field (a field left out is zero or
// empty), in the order: name, x, y, rows, rowheight, alive, fontsize, highlight, alpha, showheadings, ret.
struct TTableDef {
  String name{};
  int x = 0, y = 0, rows = 0, rowheight = 0, alive = 0, fontsize = 0;
  String highlight{};
  float alpha = 0;
  int showheadings = 0;
  GadgetCallback ret{};
};

struct TTable : TGadget {
  ObjectList<TColumn> columns;
  ObjectList<TRow> items;
  int numdisplayitems = 0;
  int ih = 0;  // row height
  int activated = 0;
  int selecteditem = 0;  // visible position 1..numdisplayitems; 0 none
  int itemoffset = 0;    // rows scrolled off the top
  String highlightcol;
  int showheadings = 1;
  GadgetCallback fRet;  // a row chosen in browse mode
  float pulse = 128;    // the browse frame's own pulse

  void Update() override {}
  void Draw() override;
  void SetAlph(float alpha) override { alph = alpha; }
  bool HoldsInput() const override { return activated == 1; }
  void UpdateHeld() override { UpdateActivated(); }
  bool TabStop() const override { return true; }

  // Not added to any screen. Row height 0 fits the font.
  static TablePtr CreateTable(const TTableDef& def);
  static void CreateTableImage();
  void AddColumn(int width, const String& heading, const String& textcolour, const String& bgcolour, int align);
  void AddItem(const std::vector<String>& fields, const String& textcolour, const String& bgcolour);
  void SetItemIcons(int row, const std::vector<Image>& icons);
  void ClearItems();
  void SetColumnHeading(int column, const String& heading);
  void SetColumnWidth(int column, int width);
  void SetRowColoursAll(const String& bgcolour);
  void SetRowColour(int row, const String& bgcolour);
  void SetHighlightColour(const String& colour) { highlightcol = colour; }
  void SetItemText(int row, int column, const String& text);
  void SetItemFields(int row, const std::vector<String>& fields);
  void UpdateActivated();
  void ScrollUp();
  void ScrollDown();
  void HighlightItem();
  // The hit callback: the focused table with rows starts browsing.
  static void ActivateTable();
  void SelectCurrentItem();
  // The selected row number; 0 when no row is selected (also after a search that failed).
  int GetSelectedItem() const { return selecteditem > 0 ? selecteditem + itemoffset : 0; }
  String GetSelectedText(int column) const;
  void SelectItemByRow(int row);
  // The last row whose field equals text; none leaves no row selected.
  void SelectItemByText(const String& text, int column);
  void CheckTableOffset();
  void ShowItem(int row);
  int CountItems() const { return static_cast<int>(items.Count()); }
  int GetNoofDisplayItems() const;
  void ShowColumnHeadings();
  void HideColumnHeadings();

 private:
  std::shared_ptr<TRow> Row(int n) const;  // from 1; empty when none
  void ComputeHeight();
};

// The pause between pointer-driven scroll steps of tables and combos.
constexpr int kListPointerDelayMs = 80;

// The colour in which text of colour `text` reads on `background`: itself when the two stand
// apart, else black on a light background and white on a dark one (the selected row's text).
String ReadableOn(const String& background, const String& text);

}  // namespace kv
