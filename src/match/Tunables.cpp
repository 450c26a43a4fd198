#include "match/Tunables.h"

#include "core/KeyValue.h"

namespace kv {

String EngineIniPath() { return u"Inc/Engine.ini"; }

float ReadTunable(const String& key, float min, float max) {
  return LoadVariable(EngineIniPath(), key, min, max);
}

String ReadTunableString(const String& key) { return LoadVariableString(EngineIniPath(), key); }

}  // namespace kv
