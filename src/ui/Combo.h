// A drop-down list: closed, a head button with the chosen item's text (or the caption) and an
// arrow; open, a column of item buttons below the head that the keyboard, the joystick, typed
// letters or the pointer move through. Items carry an integer id, their button's name.
#pragma once
#include "ui/Button.h"

namespace kv {

struct TCombo;
using ComboPtr = std::shared_ptr<TCombo>;

// A combo as its screen asks for it, named field by field (a field left out is zero or
// empty), in the order: name, caption, x, y, w, h, alive, fontsize, colour, textcolour, alpha, ret, style.
struct TComboDef {
  String name{}, caption{};
  int x = 0, y = 0, w = 0, h = 0, alive = 0, fontsize = 0;
  String colour{}, textcolour{};
  float alpha = 0;
  GadgetCallback ret{};
  int style = 0;
};

struct TCombo : TGadget, std::enable_shared_from_this<TCombo> {
  ButtonPtr btn_head;
  ObjectList<TButton> buttons;  // the items, hidden while the list is closed
  int activated = 0;
  int selecteditem = 0;  // position of the chosen item from 1; 0 none
  GadgetCallback fRet;   // when the list closes
  int itemoffset = 0;
  int bstyle = 0;  // the head's corner style when closed
  int chosenatopen = 0;  // the choice when the list opened, kept when the list is left

  void Update() override;
  void Draw() override;
  void SetColour(const String& colour, const String& textcolour) override;
  void SetAlph(float alpha) override;
  bool ListOpen() const override { return activated == 1; }
  void DrawItems() override;
  bool TabStop() const override { return true; }

  // Not added to any screen.
  static ComboPtr CreateCombo(const TComboDef& def);
  void ClearItems();
  // id 0 names the item by its position.
  void AddItem(const String& text, const String& colour, const String& textcolour, int id);
  void ScrollUp();
  void ScrollDown();
  // Item rows that start at or above the window's bottom edge.
  int GetNoofDisplayItems() const;
  // The hit callback: the focused combo with items opens.
  static void Activate();
  void Deactivate();
  void SelectItem(int n);
  void SelectItemById(int id);
  void SelectItemByLetter(int code);
  int CountItems() const { return static_cast<int>(buttons.Count()); }
  int GetSelectedItem() const { return selecteditem; }
  int GetSelectedItemId() const;
  String GetSelectedText() const;
  String GetSelectedColour() const;

 private:
  ButtonPtr Item(int n) const;  // from 1; empty when none
  void ShowChosen();            // the chosen item takes the focus when it is shown
};

}  // namespace kv
