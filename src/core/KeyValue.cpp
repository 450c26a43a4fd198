/*
 * Looks up settings by key in text files, either scanning the file anew for each key or holding
 * its lines in memory for many. Both ways lower-case the key and the lines, take the first line
 * that matches and share the same matching and clamping, which keeps their answers alike. Failures
 * are logged and answered with a plain value, not thrown.
 */
#include "core/KeyValue.h"

#include "core/Files.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/Text.h"
#include "core/TextLimits.h"

namespace kv {

namespace {

// The value of a line that begins with key (already lower-case): the rest after one separator,
// cut to the longest value a setting has (a folder's path).
bool ValueOf(const String& line, const String& key, String& value) {
  // Only the beginning is compared and the separator is not checked. For key "speed", the line
  // "speed=5" gives "5", the text from position 6 on. Where one key begins another, whichever line
  // stands first answers the shorter key.
  if (!StartsWith(line, key)) return false;
  value = CutText(Mid(line, static_cast<int>(key.size()) + 1), kMaxSettingText);
  return true;
}

// Scans the open file for the first line that begins with key; the value is lower-cased.
bool FindValue(TStream& in, const String& key, String& value) {
  while (!in.Eof())
    if (ValueOf(ToLower(in.ReadLine()), key, value)) return true;
  return false;
}

// Logs the value after clamping, so the log shows what the caller gets. With min > max the result
// is max.
float Clamped(float result, const String& k, float min, float max) {
  if (!(result >= min)) result = min;  // also catches NaN
  if (result > max) result = max;
  WriteLog(u"Load variable: " + k + u" = " + FloatToString(result));
  return result;
}

}  // namespace

// With min 1, a missing key gives 1 but a file that cannot be opened gives 0, so the caller must
// be ready for a value outside the range.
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
  return Clamped(result, k, min, max);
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

TKeyValueFile::TKeyValueFile(const String& file) : path(GamePath(file)) {
  StreamPtr in = OpenFile(path);
  if (!in) return;
  opened = true;
  while (!in->Eof()) lines.push_back(ToLower(in->ReadLine()));
  in->Close();
}

// The stream is read to its end but not closed; that stays with the caller.
TKeyValueFile::TKeyValueFile(const String& resolved, TStream* in) : path(resolved) {
  if (!in) return;
  opened = true;
  while (!in->Eof()) lines.push_back(ToLower(in->ReadLine()));
}

// k must already be lower-case, as the lines are; both callers see to it.
bool TKeyValueFile::Find(const String& k, String& value) const {
  for (const String& line : lines)
    if (ValueOf(line, k, value)) return true;
  return false;
}

float TKeyValueFile::Variable(const String& key, float min, float max) const {
  const String k = ToLower(key);
  // Tested here, not in the constructor, so that the failure is logged for each key asked, as
  // LoadVariable does.
  if (!opened) {
    WriteLog(u"Could not open file: " + path + u": " + k);
    return 0;
  }
  String value;
  float result = 0;
  if (Find(k, value)) {
    result = TextToFloat(value);
  } else {
    WriteLog(u"Could not load variable: " + k);
  }
  return Clamped(result, k, min, max);
}

String TKeyValueFile::VariableString(const String& key) const {
  const String k = ToLower(key);
  WriteLog(u"Load variable: " + k);
  if (!opened) {
    WriteLog(u"Could not open file: " + path + u": " + k);
    return String();
  }
  String value;
  if (!Find(k, value)) {
    WriteLog(u"Could not load variable: " + k);
    return String();
  }
  return value;
}

}  // namespace kv
