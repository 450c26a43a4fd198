// The match engine's tunables live in the embedded asset "Inc/Engine.ini" and are read one key
// at a time with the key=value rules (each read logs its line).
#pragma once
#include "core/String.h"

namespace kv {

String EngineIniPath();  // "Inc/Engine.ini"
float ReadTunable(const String& key, float min, float max);
String ReadTunableString(const String& key);

}  // namespace kv
