#include "core/KeyValue.h"

#include "core/Files.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/Text.h"

namespace kv {

namespace {

// Scans the open file for the first line that begins with key (already lower-case); the value
// is the lower-cased rest after one separator character.
bool FindValue(TStream& in, const String& key, String& value) {
  while (!in.Eof()) {
    String line = ToLower(in.ReadLine());
    if (StartsWith(line, key)) {
      value = Mid(line, static_cast<int>(key.size()) + 1);
      return true;
    }
  }
  return false;
}

}  // namespace

float LoadVariable(const String& path, const String& key, float min, float max) {
  const String p = GamePath(path);
  const String k = ToLower(key);
  float result = 0;
  StreamPtr in = OpenFile(p);
  if (!in) {
    WriteLog(u"Could not open file: " + p + u": " + k);
    return 0;
  }
  String value;
  const bool found = FindValue(*in, k, value);
  in->Close();
  if (found) {
    result = TextToFloat(value);
  } else {
    WriteLog(u"Could not load variable: " + k);
  }
  if (!(result >= min)) result = min;  // also catches NaN
  if (result > max) result = max;
  WriteLog(u"Load variable: " + k + u" = " + FloatToString(result));
  return result;
}

String LoadVariableString(const String& path, const String& key) {
  const String p = GamePath(path);
  const String k = ToLower(key);
  WriteLog(u"Load variable: " + k);
  StreamPtr in = OpenFile(p);
  if (!in) {
    WriteLog(u"Could not open file: " + p + u": " + k);
    return String();
  }
  String value;
  const bool found = FindValue(*in, k, value);
  in->Close();
  if (!found) {
    WriteLog(u"Could not load variable: " + k);
    return String();
  }
  return value;
}

}  // namespace kv
