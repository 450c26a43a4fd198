#include "match/PanelControls.h"

#include "core/Text.h"
#include "match/Ball.h"
#include "match/Replay.h"
#include "match/player/Player.h"
#include "platform/Graphics.h"
#include "ui/GameGlobals.h"
#include "ui/Label.h"
#include "ui/Locale.h"
#include "ui/Options.h"
#include "ui/Panel.h"

namespace kv {

namespace {

using Binding = int[2];

std::shared_ptr<TLabel> Box(const String& name, const String& text, int w, int h,
                            const char16_t* colour, int font, int style) {
  return TLabel::CreateLabel({.name = name, .text = text, .w = w, .h = h, .fontsize = font, .colour = colour,
                              .textcolour = u"FFFFFF", .alpha = 0.75f, .style = style, .border = 1, .alignment = 1,
                              .forcetxtalpha = 1});
}

// Every row placed and emptied: under a panel at (px, py), or from (x, y) without one.
void ClearRows(float x, float y, bool panel) {
  TPanel_Controls::state.replayrows = {};
  auto& l = TPanel_Controls::state.labels;
  for (int r = 0; r < TPanel_Controls::kRows; ++r) {
    const float ky = panel ? y + 34 + 34 * float(r) : y + 34 * float(r);
    const float kx = panel ? x + 6 : x;
    for (int i : {r, r + 5}) {
      if (!l[size_t(i)]) continue;
      l[size_t(i)]->SetPosition(i == r ? kx : kx + 52, ky, 1);
      l[size_t(i)]->SetText(u"", u"", -1, -1);
      l[size_t(i)]->SetIcon(nullptr);
    }
  }
}

// Row r: the binding's key name and joystick icon, and the action.
void Row(int r, const Binding& b, const String& action) {
  auto& l = TPanel_Controls::state.labels;
  if (!l[size_t(r)] || !l[size_t(r + 5)]) return;
  l[size_t(r)]->SetText(TOptions::GetButtonLabel(b[0]), u"", -1, -1);
  l[size_t(r)]->SetIcon(TOptions::GetButtonIcon(b[1], 0));
  l[size_t(r + 5)]->SetText(action, u"", -1, -1);
}

// A row whose key box is a plain text (the F keys have no joystick button).
void TextRow(int r, const String& key, const String& action) {
  auto& l = TPanel_Controls::state.labels;
  if (!l[size_t(r)] || !l[size_t(r + 5)]) return;
  l[size_t(r)]->SetText(key, u"", -1, -1);
  l[size_t(r + 5)]->SetText(action, u"", -1, -1);
}

// Row 0: the movement keys, as one "cursor keys" box when they are the arrows.
void MovementRow(bool fourway, const String& action) {
  auto& l = TPanel_Controls::state.labels;
  if (!l[0] || !l[5]) return;
  String keys;
  if (options.controlLeft[0] >= 37 && options.controlUp[0] <= 40) {
    keys = GetLocalisedText("controls_CursorKeys");
  } else if (fourway) {
    keys = TOptions::GetButtonLabel(options.controlUp[0]) + u"," + TOptions::GetButtonLabel(options.controlLeft[0]) +
           u"," + TOptions::GetButtonLabel(options.controlDown[0]) + u"," +
           TOptions::GetButtonLabel(options.controlRight[0]);
  } else {
    keys = TOptions::GetButtonLabel(options.controlLeft[0]) + u"," + TOptions::GetButtonLabel(options.controlRight[0]);
  }
  l[0]->SetText(keys, u"", -1, -1);
  l[0]->SetIcon(joypictures.imgStickSmall);
  l[5]->SetText(action, u"", -1, -1);
}

// The rows as the user's device shows them: a joystick shows icons instead of key names where
// there is one, the keyboard never shows icons.
void DrawRows() {
  auto& l = TPanel_Controls::state.labels;
  for (int r = 0; r < TPanel_Controls::kRows; ++r) {
    const auto& key = l[size_t(r)];
    const auto& action = l[size_t(r + 5)];
    if (!key || !action) continue;
    if (options.j_Control == 0)
      key->SetIcon(nullptr);
    else if (key->icon)
      key->SetText(u"", u"", -1, -1);
    if (key->icon || !key->txt.empty()) key->Draw();
    if (!action->txt.empty()) action->Draw();
  }
}

String Loc(const char* key) { return GetLocalisedText(key); }

// The replay's panel's height: its title bar and its body.
int PanelHeight(const TPanel& pan) { return int(pan.h) + (pan.bodyimage ? ImageHeight(pan.bodyimage) : 0); }

// The replay's panel drawn layer by layer: its frame, then the rows.
void DrawReplayPanel(int x, int y) {
  TPanel& pan = *TPanel_Controls::state.pan_Replay;
  pan.SetPosition(float(x), float(y), 1);
  pan.Draw();
  DrawRows();
}

// The replay's panel as one picture, so that a frame blends it over the moving ground once rather
// than layer by layer (its frame, ten boxes of two layers, their texts and icons). Null where
// nothing is drawn or the drawing is scaled to the window.
Image MakeReplayPanelPicture(int x, int y) {
  const TPanel& pan = *TPanel_Controls::state.pan_Replay;
  return FlattenDrawing(x, y, int(pan.w), PanelHeight(pan), [x, y] { DrawReplayPanel(x, y); });
}

}  // namespace

void TPanel_Controls::SetUp() {
  ++state.setups;
  state.replayrows = {};
  state.pan_Controls = TPanel::CreatePanel({.name = u"pan_Controls", .text = GetLocalisedText("Controls"), .w = 144, .h = 28,
                                      .colour = u"666666", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f,
                                      .style = 1, .bodyheight = 146});
  state.pan_Replay = TPanel::CreatePanel({.name = u"pan_Replay", .text = GetLocalisedText("Controls") + u" (F4)", .w = 144,
                                    .h = 28, .colour = u"666666", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f,
                                    .style = 1, .bodyheight = 176});
  for (int i = 0; i < 10; ++i) {
    const String name = u"lbl_Controls" + IntToString(i);
    state.labels[size_t(i)] = i < 5 ? Box(name, u"", 52, 28, u"FFFFFF", 2, 4)
                              : Box(name, u"", 80, 28, u"666666", 2, 5);
  }
  state.kicklabels[0] = Box(u"lbl_KickToContinue0", GetLocalisedText("CMESSAGE_SKIPTOCONTINUE"), 256, 32,
                      u"666666", 3, 4);
  state.kicklabels[1] = Box(u"lbl_KickToContinue1", u"", 64, 32, u"FFFFFF", 3, 5);
}

void TPanel_Controls::RenderHints(float x, float y, const char* movement, std::span<const THint> rows) {
  if (!state.pan_Controls) return;
  state.pan_Controls->SetPosition(float(int(x)), float(int(y)), 1);
  state.pan_Controls->Draw();
  ClearRows(state.pan_Controls->x, state.pan_Controls->y, true);
  MovementRow(true, Loc(movement));
  int r = 1;
  for (const THint& h : rows)
    if (h.binding) Row(r++, *h.binding, Loc(h.action));
  DrawRows();
}

void TPanel_Controls::RenderReplay(int x, int y) {
  if (!state.pan_Replay) return;
  const TReplayHintRows rows{.setups = state.setups, .x = x, .y = y, .slowmotion = matchglobals.slowmotion,
                             .displayinitials = options.displayinitials, .joystick = options.j_Control,
                             .left = options.controlLeft[0], .up = options.controlUp[0],
                             .right = options.controlRight[0], .kick = options.controlKick[0],
                             .kickbutton = options.controlKick[1], .language = localestate.currentlanguage};
  if (rows != state.replayrows) {
    ClearRows(float(x), float(y), true);
    MovementRow(false, Loc(matchglobals.slowmotion ? "replay_SlowMo" : "replay_RwdFwd"));
    Row(1, options.controlKick, Loc("replay_Pause"));
    TextRow(2, Loc("key_F2"), Loc(options.displayinitials ? "replay_HideNames" : "replay_ShowNames"));
    TextRow(3, Loc("key_F3"), Loc("replay_Save"));
    TextRow(4, Loc("key_F10") + u" - " + Loc("key_F9"), Loc("replay_Zoom"));
    state.replayrows = rows;
    state.replaypicture = nullptr;
    state.replaypicturetried = false;
  }
  // Drawn as one picture only by a pen that places it as it is.
  const bool plain = PenPlacesAsItIs(x, y, int(state.pan_Replay->w), PanelHeight(*state.pan_Replay));
  if (plain && !state.replaypicture && !state.replaypicturetried) {
    state.replaypicture = MakeReplayPanelPicture(x, y);
    state.replaypicturetried = true;
  }
  if (!plain || !state.replaypicture) return DrawReplayPanel(x, y);
  state.pan_Replay->SetPosition(float(x), float(y), 1);
  SetColour(255, 255, 255);
  SetAlpha(1);
  SetBlend(ALPHABLEND);
  DrawImage(state.replaypicture, float(x), float(y));
}

void TPanel_Controls::RenderPauseReplay(int x, int y) {
  ClearRows(float(x), float(y), false);
  Row(0, options.controlPause, Loc("Pause"));
  Row(1, options.controlReplay, Loc("Replay"));
  DrawRows();
}

void TPanel_Controls::RenderPauseSkipTime(int x, int y) {
  ClearRows(float(x), float(y), false);
  Row(0, options.controlPause, Loc("Pause"));
  TextRow(1, u"F5", Loc("Skip Time"));
  DrawRows();
}

void TPanel_Controls::RenderKickToContinue() {
  const auto& prompt = state.kicklabels[0];
  const auto& key = state.kicklabels[1];
  if (!prompt || !key) return;
  const int x0 = int(float(session.screenwidth) / 2 - (prompt->w + key->w) / 2);
  const int y = session.screenheight - 42;
  prompt->SetPosition(float(x0), float(y), 1);
  key->SetPosition(float(x0 + 256), float(y), 1);
  if (options.j_Control == 0) {
    key->SetText(TOptions::GetButtonLabel(options.controlKick[0]), u"", -1, -1);
    key->SetIcon(nullptr);
  } else {
    key->SetText(u"", u"", -1, -1);
    key->SetIcon(TOptions::GetButtonIcon(options.controlKick[1], 1));
  }
  prompt->Draw();
  key->Draw();
}

}  // namespace kv
