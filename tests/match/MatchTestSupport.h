// Shared set-up of the match tests: our real Engine.ini registered as the embedded asset the
// engine reads, with the game's file layer in place.
#pragma once
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/String.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Window.h"
#include "app/Game.h"
#include "platform/Assets.h"
#include "platform/FileSystem.h"

namespace kvtest {

inline std::string EngineIniText() {
  std::ifstream in(std::string(KV_SOURCE_DIR) + "/media/Inc/Engine.ini", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void UseEngineIni() {
  static std::string text = EngineIniText();
  kv::InstallFileSystem();
  kv::RegisterAsset(u"Inc/Engine.ini", reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// An 800 x 600 game window with the software renderer, a fresh drawing state and the virtual
// clock at 0: the screen the match's overlays draw on. Use as ASSERT_NO_FATAL_FAILURE(...).
inline void OpenOverlayScreen() {
  ASSERT_TRUE(kv::OpenWindow(kv::S("Kickvale 5"), 800, 600, false));
  ASSERT_TRUE(kv::OpenRenderer(kv::GetSDLWindow(), false));
  kv::ResetDrawState();
  kv::UseVirtualClock(0);
  kv::frameclock.starttime = 0;
  kv::frameclock.currenttime = 0;
  kv::session.screenwidth = 800;
  kv::session.screenheight = 600;
}

}  // namespace kvtest
