// The controls screen: the input device, the control scheme and the bindings of the device in
// use, with two panels that explain the schemes.
#pragma once
#include "ui/Panel.h"

namespace kv {

struct TScreen_Controls {
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    PanelPtr pan_Simple, pan_Advanced;
    Image imgKeys, imgJoy1, imgJoy2;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  static void SetUpScreen();
  static void RefreshButtons();
  static void ButtonSimple();
  static void ButtonAdvanced();
  // The device button: keyboard, first joystick, second joystick, as far as they are there.
  static void ButtonControls();
  static void Update();  // Escape: back
  static void ButtonBack();
  static void ButtonTick();

  static void Reset();  // tests
};

}  // namespace kv
