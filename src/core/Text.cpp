/*
 * Turns text into numbers and back, maps case, searches, cuts, splits and escapes text, and
 * formats money. Number parsing is lenient: it reads the leading part that fits and gives 0 when
 * nothing does. Money formatting sits on top of the rest: it converts the amount, groups its
 * digits or cuts its float text, and takes the unit word from the lookup hook. The two hooks are
 * the only state kept between calls.
 */
#include "core/Text.h"
#include "core/TextLimits.h"

#include "core/DecimalText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kv {

namespace {

// Codes 9 to 13 run from tab to carriage return. This is narrower than Trim, which drops all codes
// up to 32.
bool IsBlank(char16_t c) { return c == u' ' || (c >= 9 && c <= 13); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The extent of the leading decimal number at i (after blanks), as ASCII for from_chars.
std::string LeadingNumber(StringView t) {
  size_t i = 0;
  while (i < t.size() && IsBlank(t[i])) ++i;
  std::string out;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
    // from_chars accepts a leading minus but no plus, so a "+" is skipped without being copied.
    if (t[i] == u'-') out.push_back('-');
    ++i;
  }
  size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) out.push_back(static_cast<char>(t[i++])), ++digits;
  if (i < t.size() && t[i] == u'.') {
    size_t j = i + 1;
    // Digits on both sides of the point are counted together, so ".5" and "5." are numbers while a
    // lone "." gives an empty result.
    std::string frac = ".";
    while (j < t.size() && IsDigit(t[j])) frac.push_back(static_cast<char>(t[j++])), ++digits;
    if (digits == 0) return {};
    out += frac;
    i = j;
  }
  if (digits == 0) return {};
  if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
    size_t j = i + 1;
    std::string ex = "e";
    if (j < t.size() && (t[j] == u'-' || t[j] == u'+')) ex.push_back(static_cast<char>(t[j++]));
    size_t ed = 0;
    while (j < t.size() && IsDigit(t[j])) ex.push_back(static_cast<char>(t[j++])), ++ed;
    if (ed > 0) out += ex;  // an "e" without digits is not part of the number
  }
  return out;
}

template <class F>
F ParseLeading(StringView text) {
  std::string s = LeadingNumber(text);
  if (s.empty()) return 0;
  F v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large becomes infinity, too small becomes zero, as strtod does.
    size_t e = s.find('e');
    // from_chars reports a value out of range with one code for both directions and leaves v
    // unchanged, so the exponent's sign picks the result: "1e999" gives infinity, "-1e-999" gives
    // minus zero.
    bool negExp = e != std::string::npos && e + 1 < s.size() && s[e + 1] == '-';
    F mag = negExp ? F(0) : std::numeric_limits<F>::infinity();
    return s[0] == '-' ? -mag : mag;
  }
  return v;
}

std::function<int()> g_currency;
std::function<String(StringView)> g_lookup;

}  // namespace

// ---- Number <-> text -------------------------------------------------------------------------

int32_t TextToInt(StringView t) {
  size_t i = 0;
  while (i < t.size() && IsBlank(t[i])) ++i;
  bool neg = false;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) neg = t[i++] == u'-';
  uint32_t base = 10;
  // The sign is read before the base prefix, so "-$1F" is -31, while "$-1F" stops at the minus and
  // gives 0.
  if (i < t.size() && t[i] == u'%') base = 2, ++i;
  else if (i < t.size() && t[i] == u'$') base = 16, ++i;
  // Unsigned arithmetic makes overflow wrap instead of being undefined: "4294967295" ends up as
  // -1.
  uint32_t v = 0;
  for (; i < t.size(); ++i) {
    int d = HexValue(t[i]);
    // HexValue knows the digits of all three bases, so the comparison with base is what ends "12A"
    // at 12 in decimal.
    if (d < 0 || static_cast<uint32_t>(d) >= base) break;
    v = v * base + static_cast<uint32_t>(d);
  }
  if (neg) v = 0u - v;
  return static_cast<int32_t>(v);
}

float TextToFloat(StringView text) { return ParseLeading<float>(text); }
double TextToDouble(StringView text) { return ParseLeading<double>(text); }

String IntToString(int64_t value) { return FromLatin1(std::to_string(value)); }

String FloatToString(float value) {
  char buf[64];
  // The "#" flag keeps the point and the zeros, so 1.5 gives "1.50000000". FloatToText relies on
  // that point to know where to cut.
  std::snprintf(buf, sizeof buf, "%#.9g", static_cast<double>(value));
  return FromLatin1(buf);
}

// ---- Case, trim, search ----------------------------------------------------------------------

char16_t LowerChar(char16_t c) {
  if (c < 0x80) return (c >= u'A' && c <= u'Z') ? c + 32 : c;
  // 0xD7 is the multiplication sign, which sits among the capitals but has no small form.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x130) return u'i';
  if (c == 0x178) return 0xFF;
  // Capitals and small letters alternate here. In these ranges the capital is even (0x100 becomes
  // 0x101); in the next two it is odd (0x139 becomes 0x13A).
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c : c + 1;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

char16_t UpperChar(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? c - 32 : c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  // Must come before the even/odd rule, which would give 0x130, the dotted capital. The mapping
  // does not round-trip: LowerChar turns the result into a plain "i".
  if (c == 0x131) return u'I';
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c - 1 : c;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
  // Subtracting 32 as for the other Greek letters would give 0x3A2, which is no letter.
  if (c == 0x3C2) return 0x3A3;  // final sigma
  if (c >= 0x3B1 && c <= 0x3C9) return c - 32;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

String ToLower(StringView text) {
  String out(text);
  for (char16_t& c : out) c = LowerChar(c);
  return out;
}

String ToUpper(StringView text) {
  String out(text);
  for (char16_t& c : out) c = UpperChar(c);
  return out;
}

String Trim(StringView text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] <= 32) ++b;
  while (e > b && text[e - 1] <= 32) --e;
  return String(text.substr(b, e - b));
}

int Find(StringView text, StringView what, int start) {
  if (start < 0) start = 0;
  // A start equal to the length passes, and an empty what is still found there.
  if (static_cast<size_t>(start) > text.size()) return -1;
  size_t p = text.find(what, static_cast<size_t>(start));
  return p == StringView::npos ? -1 : static_cast<int>(p);
}

bool Contains(StringView text, StringView what) { return text.find(what) != StringView::npos; }
bool StartsWith(StringView text, StringView prefix) { return text.starts_with(prefix); }
bool EndsWith(StringView text, StringView suffix) { return text.ends_with(suffix); }

String Left(StringView text, int count) {
  if (count <= 0) return {};
  return String(text.substr(0, static_cast<size_t>(count)));
}

String Right(StringView text, int count) {
  if (count <= 0) return {};
  // substr clamps a count but not a start, so the count is limited first; otherwise the
  // subtraction below would wrap around.
  size_t n = std::min(text.size(), static_cast<size_t>(count));
  return String(text.substr(text.size() - n));
}

String Mid(StringView text, int start, int count) {
  if (start < 0) {
    if (count >= 0) count += start;
    start = 0;
  }
  if (static_cast<size_t>(start) >= text.size() || count == 0 || count < -1) return {};
  return String(text.substr(static_cast<size_t>(start), count < 0 ? StringView::npos : static_cast<size_t>(count)));
}

String Replace(StringView text, StringView from, StringView to) {
  if (from.empty()) return String(text);
  String out;
  out.reserve(text.size());
  size_t i = 0;
  for (;;) {
    size_t p = text.find(from, i);
    if (p == StringView::npos) break;
    out.append(text.substr(i, p - i));
    out.append(to);
    // Continues behind the match, so matches never overlap: replacing "aa" by "b" in "aaa" gives
    // "ba".
    i = p + from.size();
  }
  out.append(text.substr(i));
  return out;
}

void ReplaceAll(String& text, StringView from, StringView to) {
  if (from.empty() || text.find(from) == String::npos) return;
  // The result is built in a separate string before text changes, so from and to may be views into
  // text itself.
  text = Replace(text, from, to);
}

// ---- Fields and splitting --------------------------------------------------------------------

void InsertText(String& text, StringView insert, int position) {
  size_t p = position < 0 ? 0 : std::min(text.size(), static_cast<size_t>(position));
  text.insert(p, insert);
}

String PopField(String& text, StringView separator) {
  // An empty separator would match at position 0 and remove nothing, so a loop popping fields
  // would not end. It counts as not found instead.
  size_t p = separator.empty() ? String::npos : text.find(separator);
  if (p == String::npos) {
    String all = std::move(text);
    // A moved-from string has unspecified contents, so the promised empty text needs this call.
    text.clear();
    return all;
  }
  String head = text.substr(0, p);
  text.erase(0, p + separator.size());
  return head;
}

// A field that is empty or no number gives 0 but is still removed, so the fields after it keep
// their places.
int32_t PopFieldInt(String& text, StringView separator) { return TextToInt(PopField(text, separator)); }

String CutText(String text, size_t units) {
  if (text.size() <= units) return text;
  // A high surrogate at the cut would leave half a character.
  if (units > 0 && text[units - 1] >= 0xD800 && text[units - 1] <= 0xDBFF) --units;
  // Cutting "a" and a surrogate pair, three units in all, to 2 leaves units at 1 here, and the
  // result is "a".
  text.resize(units);
  return text;
}

// The whole field leaves text before the cut, so the tail of a long field is dropped and does not
// spill into the next one.
String PopFieldText(String& text, StringView separator, size_t units) {
  return CutText(PopField(text, separator), units);
}

std::vector<String> SplitString(StringView text, StringView separator) {
  std::vector<String> parts;
  // An empty separator would be found at i again and again without moving it on, and the loop
  // below would not end.
  if (separator.empty()) {
    parts.emplace_back(text);
    return parts;
  }
  size_t i = 0;
  for (;;) {
    size_t p = text.find(separator, i);
    if (p == StringView::npos) break;
    parts.emplace_back(text.substr(i, p - i));
    i = p + separator.size();
  }
  parts.emplace_back(text.substr(i));
  return parts;
}

// ---- Hexadecimal and URLs --------------------------------------------------------------------

int32_t HexToInt(StringView text) {
  if (!text.empty() && text[0] == u'$') return TextToInt(text);
  // Adds the prefix that makes TextToInt read base 16. Blanks or a sign in text then stand behind
  // the "$" and end the number at 0.
  String t = u"$";
  t.append(text);
  return TextToInt(t);
}

String GetHexDigits(int32_t value, int count) {
  // Eight digits and the terminator; a 32-bit value cannot need more, and -1 gives "FFFFFFFF".
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(static_cast<uint32_t>(value)));
  return Right(FromLatin1(buf), count);
}

String UrlEncode(StringView text, int encodeall, int plus) {
  static constexpr StringView kReserved = u"!*'();:@&=+$,/?%#[]\r\n";
  String out;
  out.reserve(text.size());
  for (char16_t c : text) {
    // The set includes "+" and "%", so a literal plus becomes "%2B" and stays distinct from the
    // "+" that may stand for a space.
    if (kReserved.find(c) != StringView::npos) {
      out += u'%';
      out += GetHexDigits(c, 2);
    } else if (c == u' ') {
      out += plus ? u"+" : u"%20";
    } else if (encodeall) {
      out += u'%';
      out += GetHexDigits(c, 2);
    } else {
      out += c;
    }
  }
  return out;
}

String UrlDecode(StringView text) {
  String out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'%' && i + 2 < text.size()) {  // a "%" without two characters after it stays
      // HexToInt reads the two characters as one code, so "%41" gives "A".
      out += static_cast<char16_t>(HexToInt(text.substr(i + 1, 2)));
      i += 2;
    } else if (c == u'+') {
      out += u' ';
    } else {
      out += c;
    }
  }
  return out;
}

// ---- Numbers and money -----------------------------------------------------------------------

String FormatThousands(int32_t value) {
  std::string digits = std::to_string(static_cast<int64_t>(value));
  std::string sign;
  // The sign is taken off before grouping; counted as a digit, it would turn -123456 into
  // "-,123,456".
  if (digits[0] == '-') sign = "-", digits.erase(0, 1);
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // A comma goes where the number of digits left is a multiple of three: 1234567 gets one before
    // i = 1 and i = 4, giving "1,234,567".
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return FromLatin1(sign + out);
}

String FloatToText(float value, int decimals) {
  String s = FloatToString(value);
  size_t dot = s.find(u'.');
  int p = dot == String::npos ? 0 : static_cast<int>(dot) + 1;  // 1-based, 0 when absent
  // For "12.3456001" p is 3, so two decimals keep five characters, "12.34", and zero decimals keep
  // two, "12", without the point.
  return Left(s, decimals == 0 ? p - 1 : p + decimals);
}

String DecimalText(float value, int decimals) {
  decimals = std::clamp(decimals, 0, 6);
  int64_t unit = 1;
  for (int i = 0; i < decimals; ++i) unit *= 10;
  double scaled = double(value) * double(unit);
  // 9e15 lies just below 2^53, up to which a double holds every integer exactly. The limit also
  // keeps the conversion to int64_t in range.
  if (!std::isfinite(scaled) || std::fabs(scaled) > 9e15) return FloatToText(value, decimals);
  // A float lies within a few parts in ten million of the decimal it was made from.
  const double nearest = std::nearbyint(scaled);
  // 0.29f is really about 0.28999999, so two decimals scale it to 28.999999 and plain truncation
  // would show 0.28. Snapping makes it 29, while 0.295 stays near 29.5 and is still cut to 0.29.
  if (std::fabs(scaled - nearest) <= 1e-6 * std::max(1.0, std::fabs(scaled))) scaled = nearest;
  const int64_t cut = int64_t(std::trunc(scaled));
  const int64_t size = cut < 0 ? -cut : cut;
  // The sign is taken from the cut value and written apart from the digits: -0.5 keeps its minus
  // although its integer part is 0, and -0.001 at two decimals gives "0.00".
  String out = cut < 0 ? u"-" : u"";
  out += IntToString(size / unit);
  if (decimals > 0) {
    // The remainder loses its leading zeros: 1.05 gives 105 % 100 = 5, which must be padded to
    // "05".
    String fraction = IntToString(size % unit);
    while (int(fraction.size()) < decimals) fraction.insert(fraction.begin(), u'0');
    out += u"." + fraction;
  }
  return out;
}

String FormatMoney(int32_t amount, int shortform, int currency) {
  String symbol = u"$";
  // Conversions truncate toward zero in floating point.
  if (currency == 2) {
    // Conversion comes before the range tests, so the short form depends on the amount shown: 1200
    // dollars, about 744 pounds, is not abbreviated.
    amount = FloatToInt(static_cast<double>(amount) * 0.62);
    symbol = u"\u00A3";
  } else if (currency == 3) {
    amount = FloatToInt(static_cast<double>(amount) * 0.7);
    symbol = u"\u20AC";
  }
  String t;
  // Negative amounts also land here in short form, so -5000 is written in full; the replacement
  // below turns "$-5000" into "-$5000".
  if (shortform == 0 || amount < 1000) {
    t = u"$" + (shortform == 0 ? FormatThousands(amount) : IntToString(amount));
    ReplaceAll(t, u"$-", u"-$");
  } else if (amount < 1000000) {
    // Thousands lose their decimals: 12900 gives "12.8" after the cut, and popping until the point
    // is gone leaves "12".
    String n = FloatToText(static_cast<float>(amount / 1000.0), 1);
    while (Contains(n, u".")) n.pop_back();
    t = u"$" + n + LookupText(u"sla_Thousand");
  } else {
    // Millions keep one decimal unless it is zero: "2.5" stays and "3.0" becomes "3". The loop
    // stops once the point is gone, so the zero of "10" survives.
    String n = FloatToText(static_cast<float>(amount / 1000000.0), 1);
    while (Contains(n, u".") && (n.back() == u'0' || n.back() == u'.')) n.pop_back();
    t = u"$" + n + LookupText(u"sla_Million");
  }
  // The text is built with "$" for all currencies and the symbol goes in last, so the sign
  // handling above has one form to deal with.
  ReplaceAll(t, u"$", symbol);
  return t;
}

String FormatMoney(int32_t amount, int shortform) { return FormatMoney(amount, shortform, CurrentCurrency()); }

// ---- Hooks -----------------------------------------------------------------------------------

void SetCurrencySource(std::function<int()> source) { g_currency = std::move(source); }
int CurrentCurrency() { return g_currency ? g_currency() : 1; }

void SetTextLookup(std::function<String(StringView)> lookup) { g_lookup = std::move(lookup); }
String LookupText(StringView key) { return g_lookup ? g_lookup(key) : String(key); }

// ---- Rarely used library functions -----------------------------------------------------------

int32_t IntPower(int32_t base, int32_t exponent) {
  // Square and multiply: the same wrapped product as repeated multiplication, in log steps.
  int32_t r = 1;
  // Each set bit of exponent multiplies in the current square: for 3 to the 5th, binary 101, r
  // takes 3, skips 9 and takes 81, giving 243.
  for (; exponent > 0; exponent >>= 1) {
    if (exponent & 1) r = WrapMul(r, base);
    base = WrapMul(base, base);
  }
  return r;
}

// The range 65 to 122 also spans the six signs between "Z" and "a", such as "[" and "_"; digits
// fall outside it and are dropped.
String StripInvalidChars(StringView text) {
  String out;
  for (char16_t c : text)
    if ((c >= 65 && c <= 122) || c == u' ' || c == u'\'' || c == u'*' || c == u'-') out += c;
  return out;
}

String DecodeTextBytes(StringView text) {
  std::string b = ToLatin1(text);
  auto u8 = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
  if (b.size() >= 3 && u8(0) == 0xEF && u8(1) == 0xBB && u8(2) == 0xBF) return FromUtf8(std::string_view(b).substr(3));
  if (b.size() >= 2 && ((u8(0) == 0xFF && u8(1) == 0xFE) || (u8(0) == 0xFE && u8(1) == 0xFF))) {
    const bool le = u8(0) == 0xFF;
    String out;
    // Starts behind the two-byte mark and reads whole pairs, so an odd last byte is dropped.
    for (size_t i = 2; i + 1 < b.size(); i += 2)
      out += static_cast<char16_t>(le ? (u8(i) | (u8(i + 1) << 8)) : ((u8(i) << 8) | u8(i + 1)));
    return out;
  }
  // Returns the text as it came, not the narrowed bytes, so units above 0xFF are kept.
  return String(text);
}

}  // namespace kv
