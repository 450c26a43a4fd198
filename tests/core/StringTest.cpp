#include <gtest/gtest.h>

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
