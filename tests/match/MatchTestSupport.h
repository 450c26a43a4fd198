// Shared set-up of the match tests: our real Engine.ini registered as the embedded asset the
// engine reads, with the game's file layer in place.
#pragma once
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/String.h"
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

}  // namespace kvtest
