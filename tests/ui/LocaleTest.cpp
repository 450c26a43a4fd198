// The language table's rules, the key names, the name pools and the fatal notices of missing
// tables.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/Files.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/Text.h"
#include "platform/System.h"
#include "ui/Locale.h"

namespace kv {
namespace {

const String kFixture = FromUtf8(KV_TEST_DATA "/ui/");
const String kMissing = FromUtf8(KV_TEST_DATA "/ui/no-such-folder/");

class LocaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TLocale::Reset();
    datapath = kFixture;
    log = OpenMemoryLog();
    TakeNotices();
  }
  void TearDown() override {
    CloseLog();
    ResetPaths();
    SetEndProgramHook(nullptr);
    TLocale::Reset();
  }
  std::string LogText() const { return std::string(log->Data().begin(), log->Data().end()); }
  std::shared_ptr<TMemoryStream> log;
};

TEST_F(LocaleTest, TableRules) {
  TLocale::SetUp();
  // The header stops at its first empty cell: "zz" after it is no language.
  ASSERT_EQ(localestate.languages.size(), 2u);
  EXPECT_TRUE(localestate.languages.count(u"en"));
  EXPECT_TRUE(localestate.languages.count(u"vl"));

  struct Case {
    const char* lang;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"en", "Hello", "Hello"},
      {"vl", "Hello", "Hallo"},
      {"vl", "OnlyEnglish", "Just English"},  // empty cell takes the row's first text
      {"en", "Semi", "one, two,three"},       // ";" reads as ","
      {"vl", "Semi", "eins, zwei"},
      {"en", "SecondOnly", "@SecondOnly"},    // cells before the first text stay empty
      {"vl", "SecondOnly", "Nur zwei"},
      {"en", "Dup", "second"},                // a later row wins...
      {"vl", "Dup", "second"},                // ...with its own fall-back
      {"en", "Padded", "padded text"},        // the line is trimmed before it is split
      {"en", "Empty", "@Empty"},
      {"en", "NoSuchKey", "@NoSuchKey"},
      {"vl", "Tag_Language", "Valmorisch"},
  };
  for (const Case& c : cases) {
    localestate.currentlanguage = FromUtf8(c.lang);
    EXPECT_EQ(ToUtf8(GetLocalisedText(std::string_view(c.key))), c.expected) << c.lang << " " << c.key;
  }
  // The runtime's own lookups go through the table too.
  localestate.currentlanguage = u"vl";
  EXPECT_EQ(LookupText(u"Hello"), u"Hallo");
}

TEST_F(LocaleTest, SwitchingLanguageFallsBackToEnglishAndRenamesKeys) {
  TLocale::SetUp();
  TLocale::SetCurrentLanguage(u"vl");
  EXPECT_EQ(localestate.currentlanguage, u"vl");
  EXPECT_EQ(localestate.keynames[107], u"Minus-vl");
  TLocale::SetCurrentLanguage(u"fr");
  EXPECT_EQ(localestate.currentlanguage, u"en");
  EXPECT_NE(LogText().find("SetCurrentLanguage:fr\r\nLanguage set to: en\r\n"), std::string::npos);

  // The final names: 107 and 109 read as the main keyboard's minus and equals, 108 and 111 share
  // the numpad slash, 187 and 189 have none; a key without text shows its key.
  EXPECT_EQ(localestate.keynames[107], u"Minus");
  EXPECT_EQ(localestate.keynames[109], u"Equals");
  EXPECT_EQ(localestate.keynames[108], u"Num slash");
  EXPECT_EQ(localestate.keynames[111], u"Num slash");
  EXPECT_EQ(localestate.keynames[65], u"A");
  EXPECT_EQ(localestate.keynames[123], u"F12");
  EXPECT_EQ(localestate.keynames[105], u"Num 9");
  EXPECT_EQ(localestate.keynames[66], u"@key_B");
  EXPECT_TRUE(localestate.keynames[187].empty());
  EXPECT_TRUE(localestate.keynames[189].empty());
  EXPECT_TRUE(localestate.keynames[299].empty());
}

// One language's texts are held at a time; the others keep the tags the language screen shows
// and read their texts again, by the table's rules, when they are chosen.
TEST_F(LocaleTest, OnlyTheLanguageInUseHoldsItsTexts) {
  TLocale::SetUp();
  auto keys = [](const char16_t* code) {
    std::vector<String> k;
    for (const auto& [key, text] : localestate.languages[code]) k.push_back(key);
    return k;
  };
  const std::vector<String> tags{u"Tag_Language"};
  EXPECT_EQ(keys(u"vl"), tags);
  EXPECT_EQ(localestate.languages[u"vl"][u"Tag_Language"], u"Valmorisch");
  const size_t english = keys(u"en").size();
  EXPECT_GT(english, 10u);
  for (int round = 0; round < 2; ++round) {
    TLocale::SetCurrentLanguage(u"vl");
    EXPECT_EQ(keys(u"en"), tags);
    EXPECT_EQ(GetLocalisedText(u"OnlyEnglish"), u"Just English");
    EXPECT_EQ(GetLocalisedText(u"Dup"), u"second");
    EXPECT_EQ(localestate.keynames[107], u"Minus-vl");
    TLocale::SetCurrentLanguage(u"en");
    EXPECT_EQ(keys(u"vl"), tags);
    EXPECT_EQ(keys(u"en").size(), english);
    EXPECT_EQ(GetLocalisedText(u"Semi"), u"one, two,three");
    EXPECT_EQ(GetLocalisedText(u"SecondOnly"), u"@SecondOnly");
  }
  // A table read while another language is in use holds that one whole.
  localestate.currentlanguage = u"vl";
  TLocale::SetUp();
  EXPECT_EQ(keys(u"en"), tags);
  EXPECT_EQ(GetLocalisedText(u"Hello"), u"Hallo");
}

TEST_F(LocaleTest, MissingLanguageTableIsFatal) {
  datapath = kMissing;
  CatchEndProgram();
  try {
    TLocale::SetUp();
    FAIL() << "the program should have ended";
  } catch (const TProgramEnded& e) {
    EXPECT_EQ(e.code, 1);
  }
  std::vector<String> notices = TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  // The notice names the file it looked for.
  EXPECT_EQ(notices[0], u"Error TMyLocale: Unable to load language file: " + datapath +
                            u"GameMedia/Languages/Languages.csv");
}

TEST_F(LocaleTest, NamePools) {
  struct Case {
    int nationality;
    std::vector<String> first, last;
  };
  const Case cases[] = {
      {62, {u"Anton", u"Bernd", u"Dieter"}, {u"Achberg", u"Corbin"}},
      {63, {u"Diego", u"Esteban"}, {u"Alvarez", u"Benitez"}},
      {44, {u"Eli", u"Ulf"}, {u"Lastname44"}},  // columns 6 and 7
      {99, {u"Anton", u"Bernd", u"Dieter"}, {u"Achberg", u"Corbin"}},  // unknown: the pool of 62
  };
  for (const Case& c : cases) {
    TNames::SetUp(c.nationality);
    EXPECT_EQ(localestate.firstnames, c.first) << c.nationality;
    EXPECT_EQ(localestate.lastnames, c.last) << c.nationality;
  }
  EXPECT_NE(LogText().find("TNames.SetUp: 99\r\nnat_column = -1\r\nTNames.SetUp: 62\r\nnat_column = 1\r\n"),
            std::string::npos);
}

TEST_F(LocaleTest, NamePoolWithoutDefaultNationEndsEmpty) {
  // A table that lacks 62 as well: no endless fall-back, and no pool.
  datapath = FromUtf8(KV_TEST_DATA "/ui/no62/");
  localestate.firstnames = {u"Stale"};
  TNames::SetUp(5);
  EXPECT_TRUE(localestate.firstnames.empty());
  EXPECT_TRUE(localestate.lastnames.empty());
}

TEST_F(LocaleTest, MissingNameTableIsFatal) {
  datapath = kMissing;
  CatchEndProgram();
  EXPECT_THROW(TNames::SetUp(62), TProgramEnded);
  std::vector<String> notices = TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], u"Error TNames: Unable to load file: " + datapath + u"GameMedia/Data/Names.csv");
}

// Our shipped table: every key name the bindings can show exists, and nothing is left untranslated.
TEST_F(LocaleTest, ShippedEnglishTableNamesEveryKey) {
  datapath = FromUtf8(KV_SOURCE_DIR "/media/");
  TLocale::SetUp();
  TLocale::SetCurrentLanguage(u"en");
  for (int code = 0; code < 300; ++code)
    EXPECT_EQ(Find(localestate.keynames[code], u"@"), -1) << code << " " << ToUtf8(localestate.keynames[code]);
  EXPECT_EQ(localestate.keynames[38], u"Up");
  EXPECT_EQ(GetLocalisedText("Tag_Language"), u"English");
  for (const char* key : {"CMESSAGE_GETKEY", "CMESSAGE_GETJOY", "joy_Left", "joy_Button", "help_nohelp",
                          "help_Tip", "Loading", "sla_Thousand", "sla_Million", "Tag_NationId"})
    EXPECT_EQ(Find(GetLocalisedText(std::string_view(key)), u"@"), -1) << key;
}

// Every language of the shipped table has a text of its own in every row, with English's
// placeholders: the reader would quietly show English for a missing cell, and a lost "$filename"
// would leave the message without the name.
TEST_F(LocaleTest, ShippedTableTranslatesEveryRowWithItsPlaceholders) {
  std::ifstream in(KV_SOURCE_DIR "/media/GameMedia/Languages/Languages.csv");
  ASSERT_TRUE(in.good());
  auto cells = [](const std::string& line) {
    std::vector<std::string> out(1);
    for (char c : line) {
      if (c == '\t') out.emplace_back();
      else out.back().push_back(c);
    }
    return out;
  };
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> header = cells(line);
  ASSERT_GE(header.size(), 3u);
  ASSERT_EQ(header[1], "en");
  int rows = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    ++rows;
    const std::vector<std::string> row = cells(line);
    if (row.size() != header.size()) {
      ADD_FAILURE() << "cells: " << row.size() << " in " << line;
      continue;
    }
    const std::string& english = row[1];
    for (size_t lang = 2; lang < header.size(); ++lang) {
      const std::string& text = row[lang];
      const std::string where = header[lang] + " " + row[0];
      EXPECT_FALSE(text.empty()) << where;
      for (size_t p = english.find('$'); p != std::string::npos; p = english.find('$', p + 1)) {
        size_t e = p + 1;
        while (e < english.size() && std::isalpha(static_cast<unsigned char>(english[e]))) ++e;
        EXPECT_NE(text.find(english.substr(p, e - p)), std::string::npos) << where << ": " << text;
      }
      if (row[0] == "Tag_NationId") {
        EXPECT_GT(std::atoi(text.c_str()), 0) << where;
      }
    }
  }
  EXPECT_GT(rows, 0);
}

// Every nation of our world has names of its own for the squads the match engine builds.
TEST_F(LocaleTest, ShippedNameTableCoversEveryNation) {
  datapath = FromUtf8(KV_SOURCE_DIR "/media/");
  StreamPtr nations = OpenFile(datapath + u"GameMedia/Data/Nations.csv");
  ASSERT_TRUE(nations);
  nations->ReadLineUtf8();
  int count = 0;
  while (!nations->Eof()) {
    String line = nations->ReadLineUtf8();
    if (line == u"//" || line.empty()) break;
    const int id = TextToInt(line);
    log->Data().clear();
    log->Seek(0);
    TNames::SetUp(id);
    EXPECT_EQ(LogText().find("nat_column = -1"), std::string::npos) << id;
    EXPECT_GE(localestate.firstnames.size(), 20u) << id;
    EXPECT_GE(localestate.lastnames.size(), 20u) << id;
    ++count;
  }
  EXPECT_GT(count, 0);
}

// A text the table lacks is logged once per key and language, so that a run's log names every
// "@key" a screen would show; texts that are there, and lookups that only ask, log nothing.
TEST_F(LocaleTest, MissingTextIsLoggedOncePerKeyAndLanguage) {
  TLocale::SetUp();
  for (const char* lang : {"en", "en", "vl", "vl"}) {
    localestate.currentlanguage = FromUtf8(lang);
    EXPECT_EQ(GetLocalisedText(u"NoSuchKey"), u"@NoSuchKey");
    EXPECT_EQ(GetLocalisedText(u"Empty"), u"@Empty");
    EXPECT_EQ(GetLocalisedText(u"Hello").front(), u'H');
    EXPECT_FALSE(TLocale::HasText(u"Later"));
  }
  EXPECT_TRUE(TLocale::HasText(u"Hello"));
  const std::string text = LogText();
  auto count = [&](const std::string& line) {
    size_t n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
  };
  struct Case {
    const char* line;
    size_t times;
  };
  for (const Case c : {Case{"Missing text: NoSuchKey (en)", 1}, Case{"Missing text: NoSuchKey (vl)", 1},
                       Case{"Missing text: Empty (en)", 1}, Case{"Missing text: Hello", 0},
                       Case{"Missing text: Later", 0}})
    EXPECT_EQ(count(c.line), c.times) << c.line << "\n" << text;
  // A table set up anew (a new run of the tests) says it again.
  const size_t before = text.size();
  TLocale::Reset();
  TLocale::SetUp();
  GetLocalisedText(u"NoSuchKey");
  EXPECT_NE(LogText().find("Missing text: NoSuchKey (en)", before), std::string::npos);
}

}  // namespace
}  // namespace kv
