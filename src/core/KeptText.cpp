/*
 * Packs texts into one marked string and unpacks it when shown. Each call on the builder appends
 * to the same string, so the order of calls is the order of reading, and showing splits at the
 * marks, looks up the keys and fills in their values.
 */
#include "core/KeptText.h"

#include "core/Text.h"

namespace kv {

namespace {

// Marks that no text of the game or name of the world holds: the form's start and its parts,
// a key's placeholders and a placeholder's value.
constexpr char16_t kMark = u'\x1F', kPart = u'\x1E', kValue = u'\x1D', kMoney = u'\x1C';
constexpr char16_t kKey = u'k', kPlain = u'p';

// A mark inside a text would split its part on showing, so each becomes a space; the length stays.
String Clean(StringView text) {
  String out(text);
  for (char16_t& c : out)
    if (c == kMark || c == kPart || c == kValue || c == kMoney) c = u' ';
  return out;
}

}  // namespace

TKeptText& TKeptText::Key(StringView key, const std::vector<std::pair<String, String>>& values) {
  kept_ += kMark;
  kept_ += kKey;
  kept_ += Clean(key);
  for (const auto& [placeholder, value] : values) {
    kept_ += kPart;
    kept_ += Clean(placeholder);
    kept_ += kValue;
    kept_ += Clean(value);
  }
  return *this;
}

TKeptText& TKeptText::Plain(StringView text) {
  kept_ += kMark;
  kept_ += kPlain;
  kept_ += Clean(text);
  return *this;
}

// Opens no part of its own, so it must follow Key or another Money.
TKeptText& TKeptText::Money(StringView placeholder, int32_t amount) {
  kept_ += kPart;
  kept_ += Clean(placeholder);
  kept_ += kValue;
  kept_ += kMoney;
  kept_ += IntToString(amount);
  return *this;
}

bool IsKeptText(StringView text) { return !text.empty() && text.front() == kMark; }

String ShowKeptText(StringView kept) {
  if (!IsKeptText(kept)) return String(kept);
  String out;
  for (const String& part : SplitString(kept.substr(1), StringView(&kMark, 1))) {
    if (part.empty()) continue;
    if (part.front() == kPlain) {
      out += part.substr(1);
      continue;
    }
    if (part.front() != kKey) continue;  // cut short in a save: what is whole is shown
    const std::vector<String> pieces = SplitString(StringView(part).substr(1), StringView(&kPart, 1));
    String text = LookupText(pieces.front());
    // Values go in one after another, so a later placeholder is also replaced inside a value
    // already put in.
    for (size_t i = 1; i < pieces.size(); ++i) {
      const size_t at = pieces[i].find(kValue);
      if (at == String::npos) continue;
      const String placeholder = pieces[i].substr(0, at);
      String value = pieces[i].substr(at + 1);
      // Only the amount was kept; the currency form is made here.
      if (!value.empty() && value.front() == kMoney) value = FormatMoney(TextToInt(value.substr(1)), 1);
      ReplaceAll(text, placeholder, value);
    }
    out += text;
  }
  return out;
}

}  // namespace kv
