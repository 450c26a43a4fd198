// Game text: UTF-16 code units. UTF-8 appears only at the edges (files, the log, the OS).
#pragma once
#include <string>
#include <string_view>

namespace kv {

using String = std::u16string;
using StringView = std::u16string_view;

// UTF-8 <-> UTF-16. Invalid UTF-8 bytes become U+FFFD; lone surrogates are written as 3-byte forms.
String FromUtf8(std::string_view s);
std::string ToUtf8(StringView s);

// 8-bit text: each byte is one code unit (Latin-1), and writing keeps each unit's low byte.
String FromLatin1(std::string_view s);
std::string ToLatin1(StringView s);

// Short hand for ASCII/UTF-8 literals in code: S("abc").
inline String S(std::string_view s) { return FromUtf8(s); }

}  // namespace kv
