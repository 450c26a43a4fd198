// UTF-8 text of the game and UTF-16 text of the Windows API.
#pragma once
#include <string>

namespace kv::win {

// Strict UTF-8 to UTF-16: false (out empty) when the bytes are not valid UTF-8, so a name that
// does not convert is never turned into another one.
bool Widen(const std::string& utf8, std::wstring& out);
// A native path ("/" or "\") as the API takes it, with "\" between the parts; false as Widen.
bool WidePath(const std::string& utf8, std::wstring& out);
// Strict UTF-16 to UTF-8: false (out empty) for a lone surrogate, which no UTF-8 can carry.
bool Narrow(const std::wstring& wide, std::string& out);
bool Narrow(const wchar_t* wide, std::string& out);

}  // namespace kv::win
