// The base of every widget of the interface toolkit: a rectangle of the 800 x 600 layout area
// with a name, a text (word-wrapped to its width), colours, an alpha, a font size, an optional
// hit callback, an optional tooltip and child gadgets.
//
// Gadgets are shared: a screen's list and a parent's children hold them, and the screen system
// holds the one it is working on while a callback runs, so a callback may rebuild every screen
// without pulling a gadget out from under its caller.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/ObjectList.h"
#include "core/String.h"
#include "ui/Media.h"

namespace kv {

struct TGadget;
struct TLabel;
using GadgetPtr = std::shared_ptr<TGadget>;
using LabelPtr = std::shared_ptr<TLabel>;
// Callbacks take no arguments; an empty one is "no callback". They ask
// TGadget::GetActiveGadgetName which gadget fired.
using GadgetCallback = std::function<void()>;

struct TGadget {
  ObjectList<TGadget> children;
  String name;
  String txt;
  int txtalignx = 1;  // 0 left, 1 centred, 2 right
  std::vector<String> txtlines;  // txt after word wrap; empty when it fits on one line
  float txtw = 0;
  float x = 0, y = 0;
  float h = 0, w = 0;
  String colour;
  String txtcolour;
  int alive = 0;
  int hidden = 0;
  GadgetCallback fHit;
  // Its press acts on its own screen only (a list shown, a file deleted, a replay played): a
  // screen build that start-up left waiting keeps waiting.
  bool ownscreenonly = false;
  float alph = 1;
  int forcetxtalpha = 1;
  int fntSize = 1;
  LabelPtr lbl_ToolTip;
  float desx = 0, desy = 0;

  virtual ~TGadget() = default;

  // Loads the list arrow images once.
  static void SetUp();
  // The name of the focused gadget, "" when none.
  static String GetActiveGadgetName();

  virtual void Update() = 0;
  virtual void UpdateChildren();
  virtual void UpdateToolTip();
  virtual void ClearChildren();
  virtual void Draw() = 0;
  virtual void DrawChildren();
  virtual void DrawHighlight();
  virtual void RenderHighlight();
  virtual void Hide();
  virtual void Show();
  virtual void SetFontSize(int size);
  virtual int MouseOver();
  // colour "" keeps the text colour; alignment and size below 0 keep theirs.
  virtual void SetText(const String& text, const String& textcolour, int alignment, int size);
  virtual void DrawGadgetText(const String& textcolour, int iconwidth);
  // How DrawGadgetText shows the text beside an icon of iconwidth pixels: at its font's size
  // (on one line or wrapped), narrowed onto one line, or shrunk with its wrapped lines.
  enum class TextFit { FullSize, Narrowed, Shrunk };
  TextFit FitText(int iconwidth) const;
  // The text on one line narrowed into room pixels from left.
  void DrawNarrowedLine(const String& textcolour, float left, float room);
  virtual void SetColour(const String& colour, const String& textcolour);
  virtual void SetAlph(float alpha) = 0;
  virtual void AddChild(const GadgetPtr& gadget);
  std::vector<GadgetPtr> GetChildren() const;
  virtual void CreateToolTip(const String& text);
  // instant 1 moves at once; anything else sets the target the gadget glides to.
  virtual void SetPosition(float x, float y, int instant);

  // ---- What the screen system asks of the widgets it treats apart --------------------------
  // A drop-down list whose item list is open; the screen steps only it, and draws the list on
  // top of every gadget.
  virtual bool ListOpen() const { return false; }
  virtual void DrawItems() {}
  // A gadget that has taken the input for itself (an input box taking typed text, a table in
  // browse mode): the screen steps only it, and no focus frame is drawn around it.
  virtual bool HoldsInput() const { return false; }
  virtual void UpdateHeld() { Update(); }
  // Tab stops: buttons, input boxes, combos and tables. TabbedTo runs on the one tabbed to.
  virtual bool TabStop() const { return false; }
  virtual void TabbedTo() {}
  // The extra pass the screen gives progress bars every step.
  virtual void UpdateProgress() {}
};

constexpr int kHighlightThickness = 4;  // of the focus frame

// ---- The gadgets' shared state: one instance, `gadgetstate`; ResetGadgets makes it fresh ----
// Their pictures are loaded by the first gadget that needs them.
struct TGadgetState {
  float highlightpulse = 128;  // the focus frame's pulse, -128..128
  Image imgListUp, imgListDown;  // the list arrows that scrolling tables and combos show
  Image imgCombo;                // a combo's open/closed mark
  Image imgPointer;              // a label's pointer arrow (handle 16, 16)
  Image imgTableShade;           // a table's row shading
  int lastcombomove = 0;         // currenttime of the last pointer-driven move of any combo
  int lastpointerscroll = 0;     // currenttime of the last pointer-driven scroll of any table
  bool operator==(const TGadgetState&) const = default;
};
extern TGadgetState gadgetstate;
void ResetGadgets();

// The font of a gadget font size: 0..3, anything larger the largest, below 0 the smallest.
const RasterFont& GadgetFont(int size);

// Word-wrapped lines of text for a gadget w pixels wide in the current drawing font; empty when
// it fits on one line or its first word alone does not fit.
std::vector<String> WrapGadgetText(const String& text, float w);

}  // namespace kv
