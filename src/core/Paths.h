// The two folder prefixes of the game and the path rule that the key=value reader and the media
// loaders share: a path that names an embedded asset, or already contains saveloc or datapath,
// is used as it is; any other path gets datapath put in front.
#pragma once
#include <functional>

#include "core/String.h"

namespace kv {

// The data folder prefix: "" means the program's own folder, which is the current directory
// once start-up has changed to it.
extern String datapath;
// The user folder (options, saves, replays), ending in "/" or "\"; set from the settings file.
extern String saveloc;
// Both back to "" (tests).
void ResetPaths();

// The platform installs the test for "Inc/..." names it has registered; until then no name is
// an embedded asset. Pass nullptr to remove it.
void SetEmbeddedAssetTest(std::function<bool(const String& name)> test);
bool IsEmbeddedAsset(const String& name);

// The path rule above.
String GamePath(const String& path);

}  // namespace kv
