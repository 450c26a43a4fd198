#include "ui/Locale.h"

#include <algorithm>
#include <set>

#include "core/Files.h"
#include "core/Log.h"
#include "core/Text.h"
#include "platform/Assets.h"
#include "platform/System.h"
#include "ui/Settings.h"

namespace kv {

TLocaleState localestate;

namespace {

std::vector<String> SplitTabs(StringView line) {
  std::vector<String> cells;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find(u'\t', start);
    if (tab == StringView::npos) {
      cells.emplace_back(line.substr(start));
      return cells;
    }
    cells.emplace_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

struct TKeyName {
  int code;
  const char* key;
};

// The names of the virtual-key codes. 107 and 109 show the main keyboard's minus and equals and
// 108 shares "key_Numpad/" with 111: the bindings of earlier releases were shown that way.
constexpr TKeyName kKeyNames[] = {
    {1, "key_LeftMouseButton"}, {2, "key_RightMouseButton"}, {4, "key_MiddleMouseButton"},
    {8, "key_Backspace"},       {9, "key_Tab"},              {12, "key_Clear"},
    {13, "key_Enter"},          {16, "key_Shift"},           {17, "key_Control"},
    {18, "key_Alt"},            {19, "key_Pause"},           {20, "key_CapsLock"},
    {27, "key_Escape"},         {32, "key_Space"},           {33, "key_PageUp"},
    {34, "key_PageDown"},       {35, "key_End"},             {36, "key_Home"},
    {37, "key_CursorLeft"},     {38, "key_CursorUp"},        {39, "key_CursorRight"},
    {40, "key_CursorDown"},     {41, "key_Select"},          {42, "key_Print"},
    {43, "key_Execute"},        {44, "key_Screen"},          {45, "key_Insert"},
    {46, "key_Delete"},         {47, "key_Help"},            {91, "key_SyskeyLeft"},
    {92, "key_SyskeyRight"},    {106, "key_Numpad*"},        {107, "key_Minus"},
    {108, "key_Numpad/"},       {109, "key_Equals"},         {110, "key_Numpad."},
    {111, "key_Numpad/"},       {144, "key_NumLock"},        {145, "key_ScrollLock"},
    {160, "key_ShiftLeft"},     {161, "key_ShiftRight"},     {162, "key_ControlLeft"},
    {163, "key_ControlRight"},  {164, "key_AltKeyLeft"},     {165, "key_AltKeyRight"},
    {186, "key_Semi-Colon"},    {188, "key_Comma"},          {190, "key_Period"},
    {191, "key_Slash"},         {192, "key_Tilde"},          {219, "key_BracketOpen"},
    {221, "key_BracketClose"},  {222, "key_Quote"},          {226, "key_Backslash"},
};

// A table the game cannot run without: the notice names the file looked for, and the program
// ends with a failure code.
void FatalNotice(const char* text, const String& path) {
  Notify(FromUtf8(text) + u" " + path, true);
  EndProgram(1);
}

}  // namespace

namespace {

// The language's own name and flag, which the language screen shows for every language.
bool IsTag(const String& key) { return key.size() >= 4 && key.compare(0, 4, u"Tag_") == 0; }

enum TColumnRead { kSkip, kTags, kWhole };

// Reads the kept table's rows into the languages' maps, each column as `read` says. A row's
// empty cells take its first text (the cells before that stay empty); a later row of a key wins.
void ReadRows(const std::vector<TColumnRead>& read) {
  TReadOnlyStream in(localestate.table.data(), localestate.table.size());
  std::vector<String> codes;
  if (!in.Eof()) {
    std::vector<String> header = SplitTabs(in.ReadLineUtf8());
    for (size_t i = 1; i < header.size(); ++i) {
      if (header[i].empty()) break;
      codes.push_back(header[i]);
    }
  }
  // Each language's map, in column order, looked up once rather than per row.
  std::vector<TLanguageTexts*> maps;
  for (size_t i = 0; i < codes.size(); ++i)
    maps.push_back(i < read.size() && read[i] != kSkip ? &localestate.languages[codes[i]] : nullptr);

  while (!in.Eof()) {
    String line = in.ReadLineUtf8();
    for (char16_t& c : line)
      if (c == u';') c = u',';
    std::vector<String> cells = SplitTabs(Trim(line));
    const String& key = cells[0];
    const bool tag = IsTag(key);
    const String* fallback = nullptr;
    for (size_t i = 0; i < codes.size(); ++i) {
      size_t cell = i + 1;
      const String* text = cell < cells.size() ? &cells[cell] : nullptr;
      if (text && !text->empty()) {
        if (!fallback) fallback = text;
      } else {
        text = fallback;
      }
      if (maps[i] && (read[i] == kWhole || tag)) (*maps[i])[key] = text ? *text : String();
    }
  }
}

// The table's language codes, in column order.
std::vector<String> TableCodes() {
  TReadOnlyStream in(localestate.table.data(), localestate.table.size());
  std::vector<String> codes;
  if (in.Eof()) return codes;
  std::vector<String> header = SplitTabs(in.ReadLineUtf8());
  for (size_t i = 1; i < header.size() && !header[i].empty(); ++i) codes.push_back(header[i]);
  return codes;
}

// Takes the table: every language with its tags, the one in use whole (every language whole
// when the table lacks it).
void UseTable(std::vector<uint8_t> table) {
  localestate.languages.clear();
  localestate.tagsonly.clear();
  localestate.table = std::move(table);
  const std::vector<String> codes = TableCodes();
  const bool inuse = std::find(codes.begin(), codes.end(), localestate.currentlanguage) != codes.end();
  std::vector<TColumnRead> read;
  for (const String& c : codes) {
    const bool whole = !inuse || c == localestate.currentlanguage;
    read.push_back(whole ? kWhole : kTags);
    if (!whole) localestate.tagsonly.insert(c);
  }
  ReadRows(read);
}

// The language's texts read whole, if it holds only its tags.
void ReadWhole(const String& code) {
  if (!localestate.tagsonly.erase(code)) return;
  const std::vector<String> codes = TableCodes();
  std::vector<TColumnRead> read;
  for (const String& c : codes) read.push_back(c == code ? kWhole : kSkip);
  ReadRows(read);
}

}  // namespace

void TLocale::ReadTable(TStream& in) {
  // From here on every lookup of the runtime goes through this table.
  SetTextLookup([](StringView key) { return TLocale::GetLocaleText(String(key)); });
  UseTable(in.ReadAll());
}

void TLocale::SetUp() {
  localestate.languages.clear();
  const String path = datapath + u"GameMedia/Languages/Languages.csv";
  StreamPtr in = OpenFile(path);
  if (!in) FatalNotice("Error TMyLocale: Unable to load language file:", path);
  // Read whole and parsed in memory: a file stream asks the system where its end is at every
  // line, which made this table cost tens of milliseconds of every start.
  std::vector<uint8_t> table = in->ReadAll();
  in->Close();
  SetTextLookup([](StringView key) { return TLocale::GetLocaleText(String(key)); });
  UseTable(std::move(table));
}

void TLocale::SetCurrentLanguage(const String& code) {
  WriteLog(u"SetCurrentLanguage:" + code);
  localestate.currentlanguage = localestate.languages.count(code) ? code : String(u"en");
  // One language's texts are held at a time: the one now in use is read whole, the others go
  // back to their tags.
  ReadWhole(localestate.currentlanguage);
  if (!localestate.table.empty()) {
    for (auto& [c, texts] : localestate.languages) {
      if (c == localestate.currentlanguage || localestate.tagsonly.count(c)) continue;
      std::erase_if(texts, [](const auto& t) { return !IsTag(t.first); });
      localestate.tagsonly.insert(c);
    }
  }
  SetUpKeyStrings();
  WriteLog(u"Language set to: " + localestate.currentlanguage);
}

bool TLocale::HasText(const String& key) {
  // A language made current without SetCurrentLanguage is read whole at its first lookup.
  if (!localestate.tagsonly.empty()) ReadWhole(localestate.currentlanguage);
  auto lang = localestate.languages.find(localestate.currentlanguage);
  if (lang == localestate.languages.end()) return false;
  auto it = lang->second.find(key);
  return it != lang->second.end() && !it->second.empty();
}

String TLocale::GetLocaleText(const String& key) {
  if (HasText(key)) return localestate.languages.find(localestate.currentlanguage)->second.find(key)->second;
  // Said once per key and language, so that a text the table lacks shows in the log of any run
  // that reaches it (a screen would only show "@key").
  if (!localestate.languages.empty()) {
    if (localestate.toldmissing.insert(localestate.currentlanguage + u":" + key).second)
      WriteLog(u"Missing text: " + key + u" (" + localestate.currentlanguage + u")");
  }
  return u"@" + key;
}

String GetLocalisedText(const String& key) { return TLocale::GetLocaleText(key); }

void TLocale::SetUpKeyStrings() {
  // Every key's name is looked up at each change of language, most of them never shown: a name
  // the table lacks reads as its key ("@key_B") without a line in the log.
  auto name = [](std::string_view k) {
    const String key = FromUtf8(k);
    return HasText(key) ? GetLocalisedText(key) : u"@" + key;
  };
  for (String& k : localestate.keynames) k.clear();
  for (const TKeyName& k : kKeyNames) localestate.keynames[k.code] = name(k.key);
  for (int i = 0; i <= 9; ++i) {
    localestate.keynames[48 + i] = name("key_" + std::to_string(i));
    localestate.keynames[96 + i] = name("key_Numpad" + std::to_string(i));
  }
  for (int i = 0; i < 26; ++i) localestate.keynames[65 + i] = name(std::string("key_") + static_cast<char>('A' + i));
  for (int i = 1; i <= 12; ++i) localestate.keynames[111 + i] = name("key_F" + std::to_string(i));
}

void TLocale::Reset() {
  localestate = TLocaleState();
}

void TNames::SetUp(int nationality) {
  WriteLog(u"TNames.SetUp: " + IntToString(nationality));
  const String path = datapath + u"GameMedia/Data/Names.csv";
  StreamPtr in = OpenFile(path);
  if (!in) FatalNotice("Error TNames: Unable to load file:", path);

  int column = -1;
  if (!in->Eof()) {
    std::vector<String> header = SplitTabs(in->ReadLineUtf8());
    for (size_t i = 0; i < header.size() && column < 1; ++i) {
      StringView cell = header[i];
      if (TextToInt(cell.substr(0, cell.find(u'_'))) == nationality) column = static_cast<int>(i);
    }
  }
  WriteLog(u"nat_column = " + IntToString(column));

  if (column == -1) {
    in->Close();
    // 62 is the default pool; when it is missing too, there is no pool at all (and no endless
    // fall-back to itself).
    if (nationality != 62) {
      TNames::SetUp(62);
    } else {
      localestate.firstnames.clear();
      localestate.lastnames.clear();
    }
    return;
  }

  std::vector<String> first, last;
  const size_t c = static_cast<size_t>(column);
  while (!in->Eof()) {
    std::vector<String> cells = SplitTabs(in->ReadLineUtf8());
    if (c < cells.size() && !cells[c].empty()) first.push_back(std::move(cells[c]));
    if (c + 1 < cells.size() && !cells[c + 1].empty()) last.push_back(std::move(cells[c + 1]));
  }
  if (!first.empty()) localestate.firstnames = std::move(first);
  if (!last.empty()) localestate.lastnames = std::move(last);
  WriteLog(u"first names = " + IntToString(static_cast<int64_t>(localestate.firstnames.size())));
  WriteLog(u"last names = " + IntToString(static_cast<int64_t>(localestate.lastnames.size())));
  in->Close();
}

}  // namespace kv
