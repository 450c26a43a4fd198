// The match engine's tunables live in the embedded asset "Inc/Engine.ini" and are read one key
// at a time with the key=value rules (each read logs its line); the file's lines are lower-cased
// once and kept while its path and bytes stay the same (Tunables.cpp). Each subsystem keeps its
// tunables in one structure and reads them through a table of key, field and range, in the
// table's order; the structure's own start values are the defaults.
#pragma once
#include <span>

#include "core/Numbers.h"
#include "core/String.h"

namespace kv {

String EngineIniPath();  // "Inc/Engine.ini"
float ReadTunable(const String& key, float min, float max);
String ReadTunableString(const String& key);

// One row of a tunables table: the key and the field of T it fills. A number is kept as read
// (real), cut to a whole number (whole), or the row reads a text (text; no range).
template <class T>
struct TTunable {
  const char16_t* key;
  float T::*real = nullptr;
  int T::*whole = nullptr;
  String T::*text = nullptr;
  float min = 0, max = 0;
};

template <class T>
constexpr TTunable<T> Tunable(const char16_t* key, float T::*field, float min, float max) {
  return {key, field, nullptr, nullptr, min, max};
}
template <class T>
constexpr TTunable<T> Tunable(const char16_t* key, int T::*field, float min, float max) {
  return {key, nullptr, field, nullptr, min, max};
}
template <class T>
constexpr TTunable<T> Tunable(const char16_t* key, String T::*field) {
  return {key, nullptr, nullptr, field, 0, 0};
}

// Reads every row of the table into `into`, in order.
template <class T>
void ReadTunables(T& into, std::span<const TTunable<T>> table) {
  for (const TTunable<T>& t : table) {
    if (t.text)
      into.*t.text = ReadTunableString(t.key);
    else if (t.whole)
      into.*t.whole = FloatToInt(ReadTunable(t.key, t.min, t.max));
    else
      into.*t.real = ReadTunable(t.key, t.min, t.max);
  }
}

}  // namespace kv
