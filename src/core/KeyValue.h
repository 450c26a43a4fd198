// Reading one key from a key=value file (settings, options, host tables, engine tunables).
// Each call opens the file, scans it from the top, closes it and logs what happened; nothing is
// cached. Lines are 8-bit text and are lower-cased before matching, so a line matches when it
// begins with the key in any case, and the value is the rest of the line after one separator
// character, unchanged but lower-cased. The first matching line wins.
#pragma once
#include <vector>

#include "core/Stream.h"
#include "core/String.h"

namespace kv {

// The number stored under key, clamped to min..max; 0 (then clamped) when the key is missing;
// 0 without clamping when the file cannot be opened. The path goes through the path rule
// (core/Paths.h).
float LoadVariable(const String& path, const String& key, float min, float max);

// The text stored under key, lower-cased; "" when the key is missing or the file cannot be
// opened.
String LoadVariableString(const String& path, const String& key);

// A key=value file read once for many keys (the options load them all): the same answers and
// log lines as LoadVariable and LoadVariableString on the file as it was when opened.
class TKeyValueFile {
 public:
  explicit TKeyValueFile(const String& path);
  // The lines of a stream already open (none: the file could not be opened); resolved is the
  // path after the path rule, as the log lines name it.
  TKeyValueFile(const String& resolved, TStream* in);
  float Variable(const String& key, float min, float max) const;
  String VariableString(const String& key) const;
  bool Opened() const { return opened; }
  const std::vector<String>& Lines() const { return lines; }  // lower-cased

 private:
  bool Find(const String& key, String& value) const;
  String path;
  bool opened = false;
  std::vector<String> lines;  // lower-cased
};

}  // namespace kv
