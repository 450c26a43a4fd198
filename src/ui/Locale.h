// Every text the game shows is looked up by key in the current language; the names of keyboard
// keys for the control bindings; the pools of first and last names the squad builder draws from.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "core/Stream.h"

namespace kv {

using TLanguageTexts = std::map<String, String>;

// The texts and names: one instance, `localestate`; TLocale::Reset makes it fresh.
struct TLocaleState {
  // Language code -> (key -> text), every language of the table. Only the language in use holds
  // all its texts; the others hold their tags (the "Tag_" keys: the name and flag the language
  // screen shows) until they are used, when their texts are read from `table`.
  std::map<String, TLanguageTexts> languages;
  // The code in use; "en" until SetCurrentLanguage changes it.
  String currentlanguage = u"en";
  // The table as read (UTF-8), and the languages of it that hold only their tags.
  std::vector<uint8_t> table;
  std::set<String> tagsonly;
  // Localised key names by virtual-key code; empty where a code has no name.
  std::array<String, 300> keynames;
  // The name pool of the nationality last loaded by TNames::SetUp.
  std::vector<String> firstnames;
  std::vector<String> lastnames;
  // The missing texts already logged, as "language:key".
  std::set<String> toldmissing;
  bool operator==(const TLocaleState&) const = default;
};
extern TLocaleState localestate;
// The names the match's code (and the screens still to be moved) reads; everywhere else a use
// names `localestate`.

struct TLocale {
  // Loads datapath + "GameMedia/Languages/Languages.csv"; a missing table is fatal (notice, then
  // the program ends with exit code 0).
  static void SetUp();
  // The table's rules over an open UTF-8 stream; replaces `languages` (and keeps the table).
  static void ReadTable(TStream& in);
  // `code` when the table has it, else "en"; then the key names follow the new language.
  static void SetCurrentLanguage(const String& code);
  // The current language's text, or "@" + key when the key has no (or an empty) text; the
  // first lookup of such a key in a language logs "Missing text: KEY (LANGUAGE)".
  static String GetLocaleText(const String& key);
  // Whether the current language has a text for key (for lookups that have a fallback).
  static bool HasText(const String& key);
  static void SetUpKeyStrings();
  // Empties the tables and goes back to "en" (tests).
  static void Reset();
};

// The game-wide short form of TLocale::GetLocaleText.
String GetLocalisedText(const String& key);
inline String GetLocalisedText(std::string_view key) { return GetLocalisedText(FromUtf8(key)); }

struct TNames {
  // Loads the first and last names of one nationality from datapath + "GameMedia/Data/Names.csv";
  // a nationality without columns takes the pool of nationality 62. A missing table is fatal.
  static void SetUp(int nationality);
};

}  // namespace kv
