// Texts the game keeps for later (the career's history, a headline waiting to be read) are kept
// as what they are made of, language-table words and the names, figures and sums put into them,
// so that they read in the language of the moment they are shown, not of the moment they were
// made. The kept form is a String, stored where the text itself used to be: a text without the
// form's mark (from an older save) shows as it stands.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "core/String.h"

namespace kv {

class TKeptText {
 public:
  TKeptText() = default;
  // The language table's text of key, with each placeholder replaced by its value.
  TKeptText& Key(StringView key, const std::vector<std::pair<String, String>>& values = {});
  // A text that reads the same in every language: a name, a figure, a space.
  TKeptText& Plain(StringView text);
  // The value of a placeholder of the last key that is a sum of money, written at the time of
  // showing in the short form of the currency then chosen.
  TKeptText& Money(StringView placeholder, int32_t amount);
  // The kept form.
  const String& Kept() const { return kept_; }

 private:
  String kept_;
};

// The text of a kept form in the language of the moment; any other text as it stands.
String ShowKeptText(StringView kept);
// True when the text is a kept form.
bool IsKeptText(StringView text);

}  // namespace kv
