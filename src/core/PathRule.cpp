#include "core/Paths.h"

namespace kv {

namespace {
std::function<bool(const String&)> g_isEmbedded;
}

void SetEmbeddedAssetTest(std::function<bool(const String& name)> test) { g_isEmbedded = std::move(test); }

bool IsEmbeddedAsset(const String& name) { return g_isEmbedded && g_isEmbedded(name); }

String GamePath(const String& path) {
  // An empty folder name would be "contained" in every path: only a real one counts, so an
  // unset user folder never stops the data folder from being put in front.
  auto contains = [&](const String& folder) { return !folder.empty() && path.find(folder) != String::npos; };
  if (IsEmbeddedAsset(path) || contains(saveloc) || contains(datapath)) return path;
  return datapath + path;
}

}  // namespace kv
