#include "core/Paths.h"

namespace kv {

namespace {
std::function<bool(const String&)> g_isEmbedded;
}

void SetEmbeddedAssetTest(std::function<bool(const String& name)> test) { g_isEmbedded = std::move(test); }

bool IsEmbeddedAsset(const String& name) { return g_isEmbedded && g_isEmbedded(name); }

String GamePath(const String& path) {
  // An empty prefix is contained in every path, so with datapath "" paths stay as they are.
  if (IsEmbeddedAsset(path) || path.find(saveloc) != String::npos || path.find(datapath) != String::npos)
    return path;
  return datapath + path;
}

}  // namespace kv
