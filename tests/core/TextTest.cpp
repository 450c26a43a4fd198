/*
 * Checks text conversion and formatting against tables of exact results: numbers read from and
 * written to text, case, fields, hex and URL escapes, money and byte decoding. Most functions
 * depend on their arguments alone. Money and looked-up texts also read two global hooks, one for
 * translations and one for the currency, so the tests that touch these use a fixture that resets
 * both before and after.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/DecimalText.h"
#include "core/Text.h"

using namespace kv;

namespace {
// Every test here starts from the default hooks.
struct TextHooks : ::testing::Test {
  void SetUp() override {
    SetTextLookup(nullptr);
    SetCurrencySource(nullptr);
  }
  // The reset afterwards matters too: a test may install a lambda that refers to its own local
  // variable, which is gone once the test body ends.
  void TearDown() override { SetUp(); }
};
}  // namespace

TEST(TextConversion, TextToIntTable) {
  struct Case {
    const char16_t* text;
    int32_t value;
  } cases[] = {
      {u"42", 42},          {u"  \t-17xyz", -17}, {u"+8", 8},       {u"$1F", 31},
      {u"-$10", -16},       {u"%101", 5},         {u"%102", 2},     {u"$fFg", 255},
      {u"", 0},             {u"abc", 0},          {u"- 5", 0},      {u"1.9", 1},
      {u"2147483648", INT32_MIN},                 {u"$FFFFFFFF", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << ToUtf8(c.text);
}

TEST(TextConversion, TextToFloatTakesTheLeadingNumber) {
  struct Case {
    const char16_t* text;
    float value;
  } cases[] = {
      {u"5ms", 5.0f},   {u" 2.5", 2.5f}, {u"-1e2x", -100.0f}, {u"3e", 3.0f}, {u".5", 0.5f},
      {u"=2", 0.0f},    {u"", 0.0f},     {u"1.2.3", 1.2f},    {u"inf", 0.0f}, {u"0x10", 0.0f},
  };
  // An exponent without digits is dropped, so "3e" is 3, and neither "inf" nor a hex prefix counts
  // as a number: "0x10" stops after its 0.
  for (const Case& c : cases) EXPECT_EQ(TextToFloat(c.text), c.value) << ToUtf8(c.text);
  EXPECT_TRUE(std::isinf(TextToFloat(u"1e99")));
}

TEST(TextConversion, FloatTextIsNineSignificantDigitsOfTheSingle) {
  EXPECT_EQ(FloatToString(1.5f), u"1.50000000");
  EXPECT_EQ(FloatToString(0.1f), u"0.100000001");
  // A single cannot hold 123456789; the nearest one is 123456792. Its nine digits leave no
  // decimals, yet the point is still written.
  EXPECT_EQ(FloatToString(123456789.0f), u"123456792.");
  EXPECT_EQ(FloatToString(-2.0f), u"-2.00000000");
}

TEST(TextConversion, FloatToIntTruncatesAndNeverOverflows) {
  EXPECT_EQ(FloatToInt(2.9), 2);
  EXPECT_EQ(FloatToInt(-2.9), -2);
  // Values outside the int range and NaN share one result, INT32_MIN, which a caller cannot tell
  // from a real minimum.
  EXPECT_EQ(FloatToInt(3e9), INT32_MIN);
  EXPECT_EQ(FloatToInt(std::nan("")), INT32_MIN);
  EXPECT_EQ(WrapMul(65536, 65536), 0);
  EXPECT_EQ(WrapMul(INT32_MAX, 2), -2);
}

TEST(TextCase, MappingTrimAndReplace) {
  EXPECT_EQ(ToLower(u"C:\\My Games \u00C9\u0141\u0416"), u"c:\\my games \u00E9\u0142\u0436");
  EXPECT_EQ(ToUpper(u"goal! \u00E9\u00FF\u03C2"), u"GOAL! \u00C9\u0178\u03A3");
  EXPECT_EQ(ToUpper(u"\u00D7\u00F7\u00DF"), u"\u00D7\u00F7\u00DF");  // signs and sharp s stay
  EXPECT_EQ(Trim(u"\t  a b \r\n"), u"a b");
  EXPECT_EQ(Trim(u"   "), u"");
  EXPECT_EQ(Replace(u"$name scored, $name!", u"$name", u"Ana"), u"Ana scored, Ana!");
  // Scanning goes on behind the inserted text; otherwise replacing "a" with "aa" would not end.
  EXPECT_EQ(Replace(u"aaa", u"a", u"aa"), u"aaaaaa");  // replaced text is not rescanned
  EXPECT_EQ(Replace(u"abc", u"", u"x"), u"abc");
  EXPECT_EQ(Mid(u"abcdef", 2, 3), u"cde");
  EXPECT_EQ(Mid(u"abc", 5), u"");
  EXPECT_EQ(Left(u"abc", 9), u"abc");
  EXPECT_EQ(Right(u"abc", 2), u"bc");
  EXPECT_EQ(Find(u"abcabc", u"c", 3), 5);
}

TEST(TextFields, SplitPopAndInsert) {
  // A separator at the end yields one more, empty field, and an empty text yields one empty field,
  // not none.
  EXPECT_EQ(SplitString(u"a,b,", u","), (std::vector<String>{u"a", u"b", u""}));
  EXPECT_EQ(SplitString(u"", u","), (std::vector<String>{u""}));
  EXPECT_EQ(SplitFields(u"1\t\t3", u"\t"), (std::vector<String>{u"1", u"", u"3"}));

  String line = u"a\tb";
  // Popping shortens the line itself. Without a separator the whole rest is taken, and an
  // exhausted line goes on giving empty text, or 0 as a number.
  EXPECT_EQ(PopField(line, u"\t"), u"a");
  EXPECT_EQ(line, u"b");
  EXPECT_EQ(PopField(line, u"\t"), u"b");
  EXPECT_EQ(line, u"");
  EXPECT_EQ(PopField(line, u"\t"), u"");
  EXPECT_EQ(PopFieldInt(line, u"\t"), 0);
  line = u"$20\t7";
  EXPECT_EQ(PopFieldInt(line, u"\t"), 32);

  String t = u"held";
  InsertText(t, u"ar", 2);
  EXPECT_EQ(t, u"hearld");
  t = u"ab";
  // Positions count from 0 and are clamped: 99 appends and -1 inserts at the front.
  InsertText(t, u"X", 99);
  EXPECT_EQ(t, u"abX");
  InsertText(t, u"Y", -1);
  EXPECT_EQ(t, u"YabX");
}

TEST(TextHex, HexAndUrlEscapes) {
  EXPECT_EQ(HexToInt(u"1F"), 31);
  EXPECT_EQ(HexToInt(u"$1F"), 31);
  EXPECT_EQ(HexToInt(u"ff8000"), 0xFF8000);
  EXPECT_EQ(HexToInt(u"zz"), 0);
  EXPECT_EQ(GetHexDigits(255, 2), u"FF");
  // The low digits are kept when the value has more than asked for, and the width is capped at
  // eight.
  EXPECT_EQ(GetHexDigits(-1, 4), u"FFFF");
  EXPECT_EQ(GetHexDigits(0x1234, 9), u"00001234");

  // The first flag escapes letters as well, the second writes a blank as + instead of %20.
  EXPECT_EQ(UrlEncode(u"a b&c", 0, 0), u"a%20b%26c");
  EXPECT_EQ(UrlEncode(u"a b&c", 0, 1), u"a+b%26c");
  EXPECT_EQ(UrlEncode(u"a/\r\n", 1, 0), u"%61%2F%0D%0A");
  EXPECT_EQ(UrlEncode(u"\u0141", 1, 0), u"%41");  // only the last two hex digits
  EXPECT_EQ(UrlDecode(u"a+b%41"), u"a bA");
  EXPECT_EQ(UrlDecode(u"100%"), u"100%");  // a cut escape is left alone
  EXPECT_EQ(UrlDecode(u"%4"), u"%4");
}

TEST_F(TextHooks, FormatThousandsAndFloatToText) {
  EXPECT_EQ(FormatThousands(1234), u"1,234");
  EXPECT_EQ(FormatThousands(-123456), u"-123,456");
  EXPECT_EQ(FormatThousands(-123), u"-123");
  EXPECT_EQ(FormatThousands(100000000), u"100,000,000");
  // The minimum has no positive counterpart in 32 bits, so its digits cannot come from simply
  // negating it.
  EXPECT_EQ(FormatThousands(INT32_MIN), u"-2,147,483,648");
  EXPECT_EQ(FormatThousands(0), u"0");

  EXPECT_EQ(FloatToText(1.5f, 2), u"1.50");
  EXPECT_EQ(FloatToText(2.0f, 0), u"2");
  EXPECT_EQ(FloatToText(12.345f, 1), u"12.3");
  EXPECT_EQ(FloatToText(0.99f, 1), u"0.9");  // cut, not rounded
  EXPECT_EQ(FloatToText(-7.25f, 1), u"-7.2");
}

// Cut as FloatToText cuts, but from the decimal a float stands for: a rating of 67 tenths is
// 6.7, never 6.6.
TEST_F(TextHooks, DecimalTextCutsTheDecimalTheFloatStandsFor) {
  struct Case {
    float value;
    int decimals;
    const char16_t* shown;
  };
  // The single nearest to 6.7 is about 6.6999998, which a plain cut would show as 6.6. A negative
  // value whose shown digits are all 0, such as -0.04, loses its sign.
  for (const Case& c : {Case{6.7f, 1, u"6.7"}, Case{67 / 10.0f, 1, u"6.7"}, Case{8.7f, 1, u"8.7"},
                        Case{0.1f * 3, 1, u"0.3"}, Case{6.75f, 1, u"6.7"}, Case{6.66666f, 1, u"6.6"},
                        Case{0.99f, 1, u"0.9"}, Case{10.0f, 1, u"10.0"}, Case{0.0f, 1, u"0.0"},
                        Case{-7.25f, 1, u"-7.2"}, Case{-0.04f, 1, u"0.0"}, Case{1.5f, 2, u"1.50"},
                        Case{0.7f, 2, u"0.70"}, Case{2.0f, 0, u"2"}, Case{2.9f, 0, u"2"}, Case{0.05f, 2, u"0.05"}})
    EXPECT_EQ(ToUtf8(DecimalText(c.value, c.decimals)), ToUtf8(c.shown)) << c.value << " " << c.decimals;
  // Every whole number of tenths from 0 to 10 reads back as itself.
  for (int tenths = 0; tenths <= 100; ++tenths) {
    // The expected text is built from integers, so no float rounding can enter it: 67 gives "6",
    // "." and "7".
    const String want = IntToString(tenths / 10) + u"." + IntToString(tenths % 10);
    EXPECT_EQ(ToUtf8(DecimalText(float(tenths) / 10.0f, 1)), ToUtf8(want));
  }
}

TEST_F(TextHooks, FormatMoneyLongAndShortForms) {
  SetTextLookup([](StringView key) -> String {
    if (key == u"sla_Thousand") return u"k";
    if (key == u"sla_Million") return u"m";
    return u"@" + String(key);
  });
  struct Case {
    int32_t amount;
    int shortform, currency;
    const char16_t* text;
  } cases[] = {
      {1234567, 0, 1, u"$1,234,567"}, {-5000, 0, 1, u"-$5,000"},   {1000, 0, 2, u"\u00A3620"},
      {999, 0, 3, u"\u20AC699"},      {999, 1, 1, u"$999"},       {-250, 1, 1, u"-$250"},
      {-250000, 1, 1, u"-$250000"},   {1000, 1, 1, u"$1k"},       {12345, 1, 1, u"$12k"},
      {999999, 1, 1, u"$999k"},       {1000000, 1, 1, u"$1m"},    {1250000, 1, 1, u"$1.2m"},
      {1500000, 1, 1, u"$1.5m"},      {2000000, 1, 1, u"$2m"},    {10000000, 1, 1, u"$10m"},
      {5000, 0, 7, u"$5,000"},        {-1000, 0, 2, u"-\u00A3620"}, {2000000, 1, 3, u"\u20AC1.3m"} /* 1.4f prints 1.39999998 */,
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatMoney(c.amount, c.shortform, c.currency), c.text) << c.amount << " " << c.currency;

  int currency = 2;
  // With no currency argument the source is asked on each call, so a changed setting shows at once
  // in the next text.
  SetCurrencySource([&] { return currency; });
  EXPECT_EQ(FormatMoney(1000, 0), u"\u00A3620");
  currency = 1;
  EXPECT_EQ(FormatMoney(1000, 0), u"$1,000");
}

TEST_F(TextHooks, LookupFallsBackToTheKey) {
  EXPECT_EQ(LookupText(u"sla_Million"), u"sla_Million");
  // With no lookup installed, the key itself stands where the suffix would be.
  EXPECT_EQ(FormatMoney(3000000, 1, 1), u"$3sla_Million");
}

TEST(TextLibrary, RarelyUsedFunctions) {
  EXPECT_EQ(IntPower(3, 4), 81);
  EXPECT_EQ(IntPower(7, 0), 1);
  EXPECT_EQ(IntPower(2, 32), 0);  // wraps like the 32-bit original
  EXPECT_EQ(IntPower(3, 21), WrapMul(IntPower(3, 20), 3));
  EXPECT_EQ(StripInvalidChars(u"O'Neil-Smith 9*!z{"), u"O'Neil-Smith *z");
  // Each character of the input stands for one byte. A leading byte order mark selects UTF-8 or
  // either order of UTF-16 and is removed; text without a mark comes back unchanged. The explicit
  // length of 4 below keeps the zero byte, which would otherwise end the literal.
  EXPECT_EQ(DecodeTextBytes(FromLatin1("\xEF\xBB\xBF" "caf\xC3\xA9")), u"caf\u00E9");
  EXPECT_EQ(DecodeTextBytes(FromLatin1(std::string("\xFF\xFE" "A\0", 4))), u"A");
  EXPECT_EQ(DecodeTextBytes(FromLatin1(std::string("\xFE\xFF\x20\xAC", 4))), u"\u20AC");
  EXPECT_EQ(DecodeTextBytes(u"plain\u00E9"), u"plain\u00E9");
}
