#include <gtest/gtest.h>

#include <cstdio>

#include "core/Log.h"
#include "core/Stream.h"
#include "core/String.h"

using namespace kv;

TEST(String, Utf8RoundTripKeepsSurrogatePairs) {
  std::string u8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a, e-acute, euro, emoji
  String s = FromUtf8(u8);
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[1], 0xE9);
  EXPECT_EQ(s[2], 0x20AC);
  EXPECT_EQ(ToUtf8(s), u8);
  EXPECT_EQ(FromUtf8("\xFF" "a"), String(u"\xFFFD" u"a"));
  EXPECT_EQ(FromUtf8("\xC0\xAF"), String(u"\xFFFD\xFFFD"));  // overlong form refused
}

TEST(Stream, IntegersFloatsAndLines) {
  TMemoryStream m;
  m.WriteInt(-2);
  m.WriteFloat(1.5f);
  m.WriteLine(u"caf\u00e9");
  m.WriteLineUtf8(u"caf\u00e9");
  m.WriteBytes("last");
  EXPECT_EQ(m.Data()[0], 0xFE);
  EXPECT_EQ(m.Data()[3], 0xFF);
  m.Seek(0);
  EXPECT_EQ(m.ReadInt(), -2);
  EXPECT_EQ(m.ReadFloat(), 1.5f);
  EXPECT_EQ(m.ReadLine(), String(u"caf\u00e9"));
  EXPECT_EQ(m.ReadLineUtf8(), String(u"caf\u00e9"));
  EXPECT_EQ(m.ReadLine(), u"last");
  EXPECT_TRUE(m.Eof());
}

// A stream held in memory finds each line in one look, a file reads it byte by byte: both give
// the same lines and leave the position just past each line's LF.
TEST(Stream, LinesReadAlikeFromMemoryAndFromAFile) {
  const std::string texts[] = {
      "", "\n", "one", "one\n", "a\r\nb\r\n", "\r\n\r\n", "mid\rcr\nx", std::string("no\0nul\nend\r", 11),
      std::string("bin\n\x01\x02\x03\x04", 8),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(testing::PrintToString(text));
    TMemoryStream m(std::vector<uint8_t>(text.begin(), text.end()));
    std::FILE* f = std::tmpfile();
    ASSERT_TRUE(f);
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    TFileStream file(f);
    while (!file.Eof()) {
      ASSERT_FALSE(m.Eof());
      EXPECT_EQ(m.ReadLine(), file.ReadLine());
      EXPECT_EQ(m.Pos(), file.Pos());
    }
    EXPECT_TRUE(m.Eof());
    // At the end both give an empty line and stay there.
    EXPECT_EQ(m.ReadLine(), u"");
    EXPECT_EQ(m.Pos(), int64_t(text.size()));
  }
}

TEST(Log, WritesOnlyWhileOpen) {
  CloseLog();
  WriteLog("dropped");
  auto mem = OpenMemoryLog();
  WriteLog("Image loaded");
  CloseLog();
  WriteLog("dropped too");
  std::string text(mem->Data().begin(), mem->Data().end());
  EXPECT_EQ(text, "Image loaded\r\n");
}
