// A headless screen-system fixture: an offscreen window and renderer of a chosen size, the
// interface fonts, the virtual clock, default bindings and options, and an empty screen system.
#pragma once
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <filesystem>

#include "core/Log.h"
#include "core/Paths.h"
#include "core/Text.h"
#include "ui/ScreenMessage.h"
#include "platform/Clock.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/System.h"
#include "platform/Window.h"
#include "app/Game.h"
#include "ui/GameGlobals.h"
#include "ui/Gadget.h"
#include "ui/Locale.h"
#include "ui/Options.h"
#include "ui/Screen.h"

namespace kv::test {

class ScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override {
    datapath = keptdatapath;
    ResetAll();
    CloseRenderer();
    CloseWindow();
    UseRealClock();
  }
  void ResetAll() {
    CloseLog();
    ResetInput();
    ResetScreens();
    ResetScreenMessages();
    ResetOptions();
    TLocale::Reset();
    ResetDrawState();
    // A test that switched dialogs to scripted or not leaves the headless default behind it.
    UseDefaultDialogs();
    UseVirtualClock(0);
    frameclock.starttime = frameclock.currenttime = 0;
  }
  // Media from the runnable folder the build lays out (our generated interface pictures).
  void UseGameMedia() { datapath = FromUtf8(std::string(KV_BINARY_DIR) + "/game/"); }
  // The window, the layout offset and the four fonts from the font our program embeds.
  void OpenScreen(int w = 800, int h = 600) {
    ASSERT_TRUE(OpenWindow(S("Kickvale 5"), w, h, false));
    ASSERT_TRUE(OpenRenderer(GetSDLWindow(), false));
    ResetDrawState();
    session.screenwidth = w;
    session.screenheight = h;
    SetVirtualResolution(static_cast<float>(w), static_cast<float>(h));
    TScreen::UpdateOffset();
    const int sizes[4] = {10, 14, 22, 32};
    for (int i = 0; i < 4; ++i) {
      screensystem.fonts[i] = LoadRasterFont(S(KV_INTERFACE_FONT), sizes[i], 4);
      ASSERT_TRUE(screensystem.fonts[i]);
    }
    SetImageFont(screensystem.fonts[1]);
  }
  // The clock of every loop moved to t.
  static void At(int t) {
    SetClock(t);
    frameclock.currenttime = t;
  }
  static void Apply(TInputEvent::Kind kind, int code = 0, int x = 0, int y = 0) {
    TInputEvent e;
    e.kind = kind;
    e.code = code;
    e.x = x;
    e.y = y;
    ApplyInputEvent(e);
  }
  // A player's click: the pointer moved onto the named gadget of the current screen, the button
  // pressed and let go, a frame each.
  void Click(const String& name) {
    ASSERT_TRUE(screensystem.currentscreen);
    GadgetPtr g = screensystem.currentscreen->GetGadgetByName(name);
    ASSERT_TRUE(g) << ToUtf8(name) << " on " << ToUtf8(screensystem.currentscreen->name);
    ASSERT_EQ(g->hidden, 0) << ToUtf8(name);
    Apply(TInputEvent::MouseMove, 0, int(screensystem.offsetx + g->x + g->w / 2), int(screensystem.offsety + g->y + g->h / 2));
    Apply(TInputEvent::MouseDown, 1);
    Step();
    Apply(TInputEvent::MouseUp, 1);
    Step();
  }
  // One frame of the screen system: the clock a logic step on, every screen updated.
  void Step() {
    now += timestep;
    At(now);
    TScreen::Update();
  }
  // The clock of the frames above.
  int now = 1000;
  const String keptdatapath = datapath;
  static void SaveShot(const PixelBuffer& p, const char* name) {
    const std::filesystem::path dir = test::OutputDir() / "screenshots";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(SavePixmapPNG(p, FromUtf8((dir / name).string())));
  }
};

}  // namespace kv::test
