#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/Files.h"
#include "core/KeyValue.h"
#include "core/Log.h"
#include "core/Paths.h"

using namespace kv;

namespace {

const String kFile = FromUtf8(KV_TEST_DATA "/core/keyvalue.txt");

// Captures the log of one call as text lines.
struct KeyValue : ::testing::Test {
  std::shared_ptr<TMemoryStream> log;
  void SetUp() override {
    ResetPaths();
    SetEmbeddedAssetTest(nullptr);
    log = OpenMemoryLog();
  }
  void TearDown() override {
    CloseLog();
    ResetPaths();
    SetEmbeddedAssetTest(nullptr);
    SetFileOpener(nullptr, nullptr);
  }
  std::string TakeLog() {
    std::string s(log->Data().begin(), log->Data().end());
    log->Data().clear();
    log->Seek(0);
    return s;
  }
};

}  // namespace

TEST_F(KeyValue, NumbersMatchByPrefixFirstLineAndOneSeparator) {
  struct Case {
    const char16_t* key;
    float min, max, value;
  } cases[] = {
      {u"port", 0, 100000000, 0},  // "portable=1" comes first: value "le=1"
      {u"debug", 0, 2, 2},         // "DEBUG=2" matches without regard to case, before "debug=0"
      {u"DeBuG", 0, 2, 2},
      {u"colon", 0, 10, 7},        // any single separator
      {u"blank", 0, 10, 3},
      {u"spaced", 0, 2, 0},        // "spaced = 2": the blank is the separator, "= 2" is no number
      {u"delay", 0, 100, 5},       // "5ms" reads as 5
      {u"neg", -10, 10, -4.5f},
      {u"neg", 0, 10, 0},          // clamped up
      {u"big", 0, 99, 99},         // 1e3 clamped down
      {u"word", 0, 10, 0},
      {u"bare", 0, 2, 0},          // matches, empty value
      {u"last", 0, 10, 9},         // last line without a line end
      {u"nettimeout", 3, 99, 3},   // missing key: 0 clamped
  };
  for (const Case& c : cases) EXPECT_EQ(LoadVariable(kFile, c.key, c.min, c.max), c.value) << ToUtf8(c.key);
}

TEST_F(KeyValue, NumberLogLines) {
  EXPECT_EQ(LoadVariable(kFile, u"DEBUG", 0, 2), 2.0f);
  EXPECT_EQ(TakeLog(), "Load variable: debug = 2.00000000\r\n");

  EXPECT_EQ(LoadVariable(kFile, u"nettimeout", 3, 99), 3.0f);
  EXPECT_EQ(TakeLog(), "Could not load variable: nettimeout\r\nLoad variable: nettimeout = 3.00000000\r\n");

  const String missing = FromUtf8(KV_TEST_DATA "/core/none.txt");
  EXPECT_EQ(LoadVariable(missing, u"Port", 3, 99), 0.0f);  // 0 unclamped
  EXPECT_EQ(TakeLog(), "Could not open file: " KV_TEST_DATA "/core/none.txt: port\r\n");
}

TEST_F(KeyValue, TextValuesAreLowerCasedAndUntrimmed) {
  EXPECT_EQ(LoadVariableString(kFile, u"saveloc"), u"c:\\my games");
  EXPECT_EQ(TakeLog(), "Load variable: saveloc\r\n");
  EXPECT_EQ(LoadVariableString(kFile, u"Word"), u"abc \u00E9t\u00E9");  // 8-bit text
  EXPECT_EQ(LoadVariableString(kFile, u"spaced"), u"= 2");
  EXPECT_EQ(LoadVariableString(kFile, u"bare"), u"");
  TakeLog();

  EXPECT_EQ(LoadVariableString(kFile, u"Proxy"), u"");
  EXPECT_EQ(TakeLog(), "Load variable: proxy\r\nCould not load variable: proxy\r\n");
  const String missing = FromUtf8(KV_TEST_DATA "/core/none.txt");
  EXPECT_EQ(LoadVariableString(missing, u"proxy"), u"");
  EXPECT_EQ(TakeLog(), "Load variable: proxy\r\nCould not open file: " KV_TEST_DATA "/core/none.txt: proxy\r\n");
}

TEST_F(KeyValue, PathRule) {
  std::vector<String> opened;
  SetFileOpener(
      [&](const String& path, FileMode) -> StreamPtr {
        opened.push_back(path);
        auto m = std::make_shared<TMemoryStream>();
        m->WriteBytes("speed=3\r\n");
        m->Seek(0);
        return m;
      },
      nullptr);
  datapath = u"Game/";
  saveloc = u"/home/u/Kickvale 5/";
  SetEmbeddedAssetTest([](const String& n) { return n == u"Inc/Engine.ini"; });

  LoadVariable(u"Settings/Settings.txt", u"speed", 0, 9);
  LoadVariable(u"Game/Settings/Settings.txt", u"speed", 0, 9);
  LoadVariable(saveloc + u"Settings/Options.ini", u"speed", 0, 9);
  EXPECT_EQ(LoadVariable(u"Inc/Engine.ini", u"speed", 0, 9), 3.0f);
  LoadVariableString(u"GameMedia/Data/venues1.txt", u"speed");
  EXPECT_EQ(opened, (std::vector<String>{u"Game/Settings/Settings.txt", u"Game/Settings/Settings.txt",
                                         u"/home/u/Kickvale 5/Settings/Options.ini", u"Inc/Engine.ini",
                                         u"Game/GameMedia/Data/venues1.txt"}));

  ResetPaths();  // the empty prefixes leave every path unchanged
  EXPECT_EQ(GamePath(u"Settings/Settings.txt"), u"Settings/Settings.txt");

  // A data folder with no user folder yet (the start-up reads settings before saveloc exists).
  datapath = u"Game/";
  EXPECT_EQ(GamePath(u"Settings/Settings.txt"), u"Game/Settings/Settings.txt");
  ResetPaths();
}

// Read once for many keys (the options): every answer and every log line as the per-key reads
// give them, the file opened a single time, and a missing file answered as they answer it.
TEST_F(KeyValue, FileReadOnceAnswersAsTheSingleReads) {
  const String missing = FromUtf8(KV_TEST_DATA "/core/none.txt");
  struct Case {
    const char16_t* key;
    float min, max;
  } const cases[] = {{u"port", 0, 100000000}, {u"DeBuG", 0, 2}, {u"colon", 0, 10}, {u"spaced", 0, 2},
                     {u"neg", 0, 10},         {u"big", 0, 99},  {u"bare", 0, 2},   {u"last", 0, 10},
                     {u"nettimeout", 3, 99},  {u"word", 0, 10}, {u"saveloc", 0, 1}, {u"proxy", 0, 1}};
  for (const String& file : {kFile, missing}) {
    int opens = 0;
    SetFileOpener(
        [&](const String& path, FileMode) -> StreamPtr {
          ++opens;
          std::ifstream in(ToUtf8(path), std::ios::binary);
          if (!in) return nullptr;
          auto m = std::make_shared<TMemoryStream>();
          m->WriteBytes(std::string(std::istreambuf_iterator<char>(in), {}));
          m->Seek(0);
          return m;
        },
        nullptr);
    const TKeyValueFile ini(file);
    SetFileOpener(nullptr, nullptr);
    EXPECT_EQ(opens, 1);
    for (const Case& c : cases) {
      TakeLog();
      const float once = ini.Variable(c.key, c.min, c.max);
      const String text = ini.VariableString(c.key);
      const std::string logonce = TakeLog();
      EXPECT_EQ(once, LoadVariable(file, c.key, c.min, c.max)) << ToUtf8(c.key);
      EXPECT_EQ(text, LoadVariableString(file, c.key)) << ToUtf8(c.key);
      EXPECT_EQ(logonce, TakeLog()) << ToUtf8(c.key);
    }
  }
}
