// Text functions of the game over UTF-16 code units: number conversions, case mapping, trim,
// search and replace (the "$name" placeholders of localised texts), field splitting, money and
// number formatting, URL escaping.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "core/Numbers.h"
#include "core/String.h"

namespace kv {

// ---- Number <-> text -------------------------------------------------------------------------

// Skips leading blanks, takes a sign, then "%" (binary) or "$" (hexadecimal) as a prefix, and
// reads digits up to the first character that does not fit. Wraps as a 32-bit int.
int32_t TextToInt(StringView text);
// Skips leading blanks and takes the longest leading decimal number (sign, digits, one point,
// an exponent); 0 when there is none.
float TextToFloat(StringView text);
double TextToDouble(StringView text);

String IntToString(int64_t value);
// "%#.9g" of the single-precision value: nine significant digits, trailing zeros kept.
String FloatToString(float value);

// ---- Case, trim, search ----------------------------------------------------------------------

// Simple one-to-one case mapping: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic.
char16_t LowerChar(char16_t c);
char16_t UpperChar(char16_t c);
String ToLower(StringView text);
String ToUpper(StringView text);
// Removes characters up to code 32 at both ends.
String Trim(StringView text);

// Position of the first occurrence of what at or after start, or -1.
int Find(StringView text, StringView what, int start = 0);
bool Contains(StringView text, StringView what);
bool StartsWith(StringView text, StringView prefix);
bool EndsWith(StringView text, StringView suffix);
// Clamped substrings: counts beyond the text give the whole text, negative counts nothing.
String Left(StringView text, int count);
String Right(StringView text, int count);
String Mid(StringView text, int start, int count = -1);  // start from 0; count -1: to the end

// Every occurrence of from, left to right, without rescanning replaced text. An empty from
// changes nothing.
String Replace(StringView text, StringView from, StringView to);
void ReplaceAll(String& text, StringView from, StringView to);

// ---- Fields and splitting --------------------------------------------------------------------

// text becomes its first position characters, then insert, then the rest (position clamped).
void InsertText(String& text, StringView insert, int position);
// The part before the first separator; text keeps the rest. With no separator the whole text,
// and text becomes empty.
String PopField(String& text, StringView separator);
int32_t PopFieldInt(String& text, StringView separator);
// The parts between separators, in order: "a,b," gives three parts, "" gives one empty part.
std::vector<String> SplitString(StringView text, StringView separator);
inline std::vector<String> SplitFields(StringView text, StringView separator) {
  return SplitString(text, separator);
}

// ---- Hexadecimal and URLs --------------------------------------------------------------------

int32_t HexToInt(StringView text);
// The last count characters of the value's eight upper-case hexadecimal digits.
String GetHexDigits(int32_t value, int count);
String UrlEncode(StringView text, int encodeall, int plus);
String UrlDecode(StringView text);

// ---- Numbers and money -----------------------------------------------------------------------

// "," between groups of three digits; a leading "-" stays in front.
String FormatThousands(int32_t value);
// The float text cut (not rounded) after that many decimals; 0 decimals gives the integer part.
String FloatToText(float value, int decimals);

// Money in whole dollars shown in a currency: 1 dollar, 2 pound (x 0.62), 3 euro (x 0.7);
// any other value behaves as 1. shortform not 0 gives "$12k"-style abbreviations.
String FormatMoney(int32_t amount, int shortform, int currency);
// The same with the currency of the options (see SetCurrencySource).
String FormatMoney(int32_t amount, int shortform = 0);

// ---- Hooks installed by the shell ------------------------------------------------------------

// The options own the currency; until they install a source, the currency is 1 (dollars).
void SetCurrencySource(std::function<int()> source);
int CurrentCurrency();

// The localisation owns the text lookup; until it installs one, a key looks up as itself.
void SetTextLookup(std::function<String(StringView key)> lookup);
String LookupText(StringView key);

// ---- Rarely used library functions -----------------------------------------------------------

// 1 multiplied by base, exponent times (wrapping); exponent <= 0 gives 1.
int32_t IntPower(int32_t base, int32_t exponent);
// Keeps codes 65..122 and the space, "'", "*" and "-".
String StripInvalidChars(StringView text);
// Reads the text's 8-bit form as file bytes: a UTF-8 or UTF-16 (LE/BE) byte-order mark selects
// the decoding; without one the bytes stay one character each.
String DecodeTextBytes(StringView text);

}  // namespace kv
