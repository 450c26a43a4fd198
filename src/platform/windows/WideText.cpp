/*
 * Converts text between UTF-8 and UTF-16 in two passes: the first Windows call, given no buffer,
 * returns the length, and the second fills a string of that size. WidePath builds on Widen, and
 * the std::wstring Narrow on the pointer one.
 */
#include "platform/windows/WideText.h"

#include <windows.h>

#include <cwchar>

namespace kv::win {

bool Widen(const std::string& utf8, std::wstring& out) {
  out.clear();
  // The API reports a length of zero as an error, so empty text succeeds here.
  if (utf8.empty()) return true;
  // With an explicit length no terminator is counted: the two bytes C3 A9 give n = 1.
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                                    nullptr, 0);
  if (n <= 0) return false;
  out.resize(static_cast<size_t>(n));
  if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), out.data(), n) !=
      n) {
    out.clear();
    return false;
  }
  return true;
}

bool WidePath(const std::string& utf8, std::wstring& out) {
  // A NUL inside would cut the name short where the API reads it: another file.
  if (utf8.find('\0') != std::string::npos || !Widen(utf8, out)) {
    out.clear();
    return false;
  }
  for (wchar_t& c : out)
    if (c == L'/') c = L'\\';
  return true;
}

bool Narrow(const wchar_t* wide, std::string& out) {
  out.clear();
  const size_t len = std::wcslen(wide);
  if (len == 0) return true;
  const int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, static_cast<int>(len), nullptr, 0,
                                    nullptr, nullptr);
  if (n <= 0) return false;
  out.resize(static_cast<size_t>(n));
  if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, static_cast<int>(len), out.data(), n, nullptr,
                          nullptr) != n) {
    out.clear();
    return false;
  }
  return true;
}

bool Narrow(const std::wstring& wide, std::string& out) {
  // The pointer overload measures with wcslen, which would silently drop everything after an inner
  // NUL.
  if (wide.find(L'\0') != std::wstring::npos) {
    out.clear();
    return false;
  }
  return Narrow(wide.c_str(), out);
}

}  // namespace kv::win
