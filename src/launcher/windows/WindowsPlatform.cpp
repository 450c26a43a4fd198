/*
 * Carries out the launcher's file, network, signature and process work with Win32, WinHTTP and CNG
 * calls. Whole-file writes and downloads go through ExclusiveFile, which puts a finished temporary
 * file over the target only on Commit. Both network methods share HttpsRequest and differ in what
 * their sinks do at the size limit. StartGame stores the process handles and id that the polling
 * methods and WaitForGame then use, and WaitForGame gives the handles up. Progress and hiding
 * reach the window by posted messages, so the calling thread does not wait for the window's
 * thread.
 */
#include "launcher/windows/WindowsPlatform.h"

#include <bcrypt.h>
#include <wincrypt.h>
#include <winhttp.h>

#include <cstring>
#include <cwchar>
#include <functional>

#include "core/Hash.h"

namespace kv::launcher {

namespace {

// Every file the launcher writes is made under a fresh name of its own, created only when
// nothing is there (so nothing planted at that name is followed), and moved over its target once
// whole: a link planted at the target's name is replaced, never written through, and a failed
// write leaves the target as it was.
class ExclusiveFile {
 public:
  explicit ExclusiveFile(const std::string& target) : target_(Wide(target)) {
    // Shared by all instances and raised atomically, so two threads writing at once in this
    // process get different temporary names.
    static LONG serial = 0;
    for (int attempt = 0; attempt < 16 && handle_ == INVALID_HANDLE_VALUE; ++attempt) {
      wchar_t tail[64];
      swprintf(tail, 64, L".%lx-%lx.tmp", GetCurrentProcessId(), static_cast<unsigned long>(InterlockedIncrement(&serial)));
      temp_ = target_ + tail;
      handle_ = CreateFileW(temp_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
      // Only a name already taken is worth another number; any other error, such as a missing
      // folder, would repeat on each try.
      if (handle_ == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
  }
  // The handle is closed first because it was opened without sharing, and DeleteFileW would fail
  // while it is open.
  ~ExclusiveFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    if (!done_ && !temp_.empty()) DeleteFileW(temp_.c_str());
  }
  ExclusiveFile(const ExclusiveFile&) = delete;
  ExclusiveFile& operator=(const ExclusiveFile&) = delete;

  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool Write(const uint8_t* p, size_t n) {
    while (n > 0) {
      // WriteFile takes a 32-bit count, so large buffers go out in pieces of at most 1 GiB: 2.5
      // GiB becomes 1, 1 and 0.5.
      const DWORD chunk = n > 0x40000000u ? 0x40000000u : static_cast<DWORD>(n);
      DWORD written = 0;
      if (!WriteFile(handle_, p, chunk, &written, nullptr) || written != chunk) return false;
      p += chunk;
      n -= chunk;
    }
    return true;
  }
  // Flushes, closes and then moves, in that order: the unshared handle would block the move. The
  // handle is closed even when the flush failed, and done_ stays false unless the move succeeded,
  // so the destructor still removes the temporary file.
  bool Commit() {
    if (!IsOpen()) return false;
    bool ok = FlushFileBuffers(handle_) != 0;
    ok = CloseHandle(handle_) && ok;
    handle_ = INVALID_HANDLE_VALUE;
    done_ = ok && MoveFileExW(temp_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    return done_;
  }

 private:
  std::wstring target_, temp_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  bool done_ = false;
};

// Other readers may share the file, but the open fails while someone holds it open for writing.
HANDLE OpenForReading(const std::string& path) {
  return CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                     FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

// One GET over https, the body handed on piece by piece; false on any failure, a status other
// than success, or when the sink refuses a piece. Redirects are followed, never to http.
bool HttpsRequest(const std::string& url, const std::function<bool(const uint8_t*, size_t)>& sink) {
  std::wstring wurl = Wide(url);
  URL_COMPONENTS uc{};
  uc.dwStructSize = sizeof uc;
  // A length of -1 with a null pointer asks WinHttpCrackUrl to point into wurl instead of copying.
  // The parts are not NUL-terminated, so the strings below are built from pointer and length, and
  // wurl has to outlive them.
  uc.dwHostNameLength = static_cast<DWORD>(-1);
  uc.dwUrlPathLength = static_cast<DWORD>(-1);
  uc.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!WinHttpCrackUrl(wurl.c_str(), 0, 0, &uc) || uc.nScheme != INTERNET_SCHEME_HTTPS) return false;
  const std::wstring host(uc.lpszHostName, uc.dwHostNameLength);
  // The query string comes apart from the path and must be joined on again, or the server would
  // not see it.
  const std::wstring path = std::wstring(uc.lpszUrlPath, uc.dwUrlPathLength) +
                            std::wstring(uc.lpszExtraInfo ? uc.lpszExtraInfo : L"", uc.dwExtraInfoLength);
  bool ok = false;
  HINTERNET session = WinHttpOpen(L"rod5-mod-loader", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                  WINHTTP_NO_PROXY_BYPASS, 0);
  HINTERNET connection = session ? WinHttpConnect(session, host.c_str(), uc.nPort, 0) : nullptr;
  HINTERNET request = connection ? WinHttpOpenRequest(connection, L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                                      WINHTTP_DEFAULT_ACCEPT_TYPES,
                                                      WINHTTP_FLAG_SECURE | WINHTTP_FLAG_REFRESH)
                                 : nullptr;
  if (request) {
    WinHttpSetTimeouts(session, 15000, 15000, 30000, 30000);
    DWORD policy = WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP;
    WinHttpSetOption(request, WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof policy);
    WinHttpAddRequestHeaders(request, L"User-Agent: rod5-mod-loader\r\n", static_cast<DWORD>(-1),
                             WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE);
    DWORD status = 0, size = sizeof status;
    if (WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) &&
        WinHttpReceiveResponse(request, nullptr) &&
        WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                            &status, &size, WINHTTP_NO_HEADER_INDEX) &&
        status >= 200 && status < 300) {
      // One buffer per thread, kept off the stack. A sink must not start another request on the
      // same thread, since that would overwrite the piece it is reading.
      static thread_local uint8_t buffer[65536];
      for (;;) {
        DWORD got = 0;
        if (!WinHttpReadData(request, buffer, sizeof buffer, &got)) break;
        // A successful read of zero bytes is the end of the body; a failed read leaves ok false,
        // so a broken connection is not taken for a complete answer.
        if (got == 0) {
          ok = true;
          break;
        }
        // A refusal stops the transfer yet still yields true, so a sink that refuses because of an
        // error must record that itself, as DownloadToFile does.
        if (!sink(buffer, got)) {
          ok = true;  // the sink has all it wants
          break;
        }
      }
    }
  }
  if (request) WinHttpCloseHandle(request);
  if (connection) WinHttpCloseHandle(connection);
  if (session) WinHttpCloseHandle(session);
  return ok;
}

// Param points to two DWORDs: the process id to look for, and a flag set to 1 on a match.
// Returning FALSE ends the enumeration early.
BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM param) {
  auto* pid = reinterpret_cast<DWORD*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == pid[0] && IsWindowVisible(window)) {
    pid[1] = 1;
    return FALSE;
  }
  return TRUE;
}

// A DER ECDSA signature as the 64 bytes r || s that CNG checks.
bool EcdsaToRaw(const Bytes& der, Bytes& raw) {
  CERT_ECC_SIGNATURE* sig = nullptr;
  DWORD size = 0;
  if (!CryptDecodeObjectEx(X509_ASN_ENCODING, X509_ECC_SIGNATURE, der.data(), static_cast<DWORD>(der.size()),
                           CRYPT_DECODE_ALLOC_FLAG, nullptr, &sig, &size)) {
    return false;
  }
  // Each integer has to fit its 32-byte half; a longer one would write outside raw.
  bool ok = sig->r.cbData <= 32 && sig->s.cbData <= 32;
  // The zero fill pads short integers on the left: a 31-byte r goes into raw[31] down to raw[1],
  // and raw[0] stays 0.
  raw.assign(64, 0);
  // The decoded integers are little-endian.
  for (DWORD i = 0; ok && i < sig->r.cbData; ++i) raw[31 - i] = sig->r.pbData[i];
  for (DWORD i = 0; ok && i < sig->s.cbData; ++i) raw[63 - i] = sig->s.pbData[i];
  LocalFree(sig);
  return ok;
}

}  // namespace

// The first call measures and the second converts. With an explicit length no terminator is
// counted, so the result has exactly n characters. Empty input returns early because
// MultiByteToWideChar treats a length of zero as an error.
std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
  return w;
}

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), s.data(), n, nullptr, nullptr);
  return s;
}

void PostProgress(HWND window, int percent, const wchar_t* text) {
  wchar_t* copy = nullptr;
  if (text) {
    const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    copy = static_cast<wchar_t*>(HeapAlloc(GetProcessHeap(), 0, bytes));
    if (copy) std::memcpy(copy, text, bytes);
  }
  // A successful post hands the copy to the window procedure; if posting fails nobody else will
  // see it, so it is freed here.
  if (!PostMessageW(window, WM_LAUNCHER_PROGRESS, static_cast<WPARAM>(percent), reinterpret_cast<LPARAM>(copy)) && copy) {
    HeapFree(GetProcessHeap(), 0, copy);
  }
}

// Handles remain here only when WaitForGame has not closed them; closing them does not end the
// game.
WindowsPlatform::~WindowsPlatform() {
  if (thread_) CloseHandle(thread_);
  if (process_) CloseHandle(process_);
}

bool WindowsPlatform::FileExists(const std::string& path) {
  const DWORD a = GetFileAttributesW(Wide(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool WindowsPlatform::ReadWholeFile(const std::string& path, Bytes& out) {
  HANDLE f = OpenForReading(path);
  if (f == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  // The cap of 2 GiB less one byte keeps the remaining count within the DWORD that ReadFile takes.
  if (!GetFileSizeEx(f, &size) || size.QuadPart > 0x7FFFFFFF) {
    CloseHandle(f);
    return false;
  }
  out.resize(static_cast<size_t>(size.QuadPart));
  size_t got = 0;
  while (got < out.size()) {
    DWORD n = 0;
    if (!ReadFile(f, out.data() + got, static_cast<DWORD>(out.size() - got), &n, nullptr) || n == 0) break;
    got += n;
  }
  out.resize(got);
  CloseHandle(f);
  return true;
}

// The steps short-circuit, so a failed open or write never reaches Commit and the target keeps its
// old content.
bool WindowsPlatform::WriteWholeFile(const std::string& path, const uint8_t* bytes, size_t count) {
  ExclusiveFile f(path);
  return f.IsOpen() && f.Write(bytes, count) && f.Commit();
}

// Windows has no Unix-style execute mode to set, so a program is written like any other file.
bool WindowsPlatform::WriteProgramFile(const std::string& path, const uint8_t* bytes, size_t count) {
  return WriteWholeFile(path, bytes, count);
}

// The whole file passes through memory, so the size cap of ReadWholeFile applies to copies too.
bool WindowsPlatform::CopyFileOver(const std::string& from, const std::string& to) {
  Bytes b;
  return ReadWholeFile(from, b) && WriteWholeFile(to, b.data(), b.size());
}

bool WindowsPlatform::MakeFolder(const std::string& path) {
  // Only the last folder of the path is created; its parent must exist already.
  return CreateDirectoryW(Wide(path).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool WindowsPlatform::RemoveFile(const std::string& path) { return DeleteFileW(Wide(path).c_str()); }

// Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of turning into a copy.
bool WindowsPlatform::RenameOver(const std::string& from, const std::string& to) {
  return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool WindowsPlatform::FileDigestHex(const std::string& path, std::string& hex) {
  HANDLE f = OpenForReading(path);
  if (f == INVALID_HANDLE_VALUE) return false;
  Sha256Context ctx;
  Sha256Init(ctx);
  // Hashing in 64 KiB pieces keeps memory use the same whatever the file's size.
  Bytes buffer(65536);
  DWORD n = 0;
  while (ReadFile(f, buffer.data(), static_cast<DWORD>(buffer.size()), &n, nullptr) && n > 0) {
    Sha256Update(ctx, buffer.data(), n);
  }
  CloseHandle(f);
  hex = DigestHex(Sha256Final(ctx));
  return true;
}

// The limit cuts the body short without failing. With a limit of 100000 and pieces of 65536, the
// second piece adds 34464 bytes and the sink then stops the transfer, giving true. The body never
// grows past the limit, so the subtraction cannot wrap.
bool WindowsPlatform::HttpsGet(const std::string& url, size_t limit, Bytes& body) {
  body.clear();
  const bool ok = HttpsRequest(url, [&](const uint8_t* p, size_t n) {
    const size_t take = std::min(n, limit - body.size());
    body.insert(body.end(), p, p + take);
    return body.size() < limit;
  });
  if (!ok) body.clear();
  return ok;
}

// Returns the byte count, or -1 on failure. Unlike HttpsGet, going over the limit is an error,
// while a body of exactly the limit passes. The temporary file is opened before the request, so an
// unwritable target costs no transfer.
int64_t WindowsPlatform::DownloadToFile(const std::string& url, const std::string& path, int64_t limit) {
  ExclusiveFile f(path);
  if (!f.IsOpen()) return -1;
  int64_t total = 0;
  bool writefailed = false;
  const bool ok = HttpsRequest(url, [&](const uint8_t* p, size_t n) {
    // Comparing with what is left avoids overflow in the sum: at a limit of 100000 with 65536
    // written, another 65536 exceeds the remaining 34464.
    if (static_cast<int64_t>(n) > limit - total || !f.Write(p, n)) {
      writefailed = true;
      return false;
    }
    total += static_cast<int64_t>(n);
    return true;
  });
  // A failed or cut download leaves nothing behind.
  return ok && !writefailed && f.Commit() ? total : -1;
}

bool WindowsPlatform::VerifyReleaseSignature(const Bytes& data, const Bytes& signature) {
  // The key: base64 of the DER SubjectPublicKeyInfo, as on every system.
  DWORD dersize = 0;
  // With a null buffer the call only reports the size needed; the second call decodes.
  if (!CryptStringToBinaryA(publickey_.c_str(), 0, CRYPT_STRING_BASE64, nullptr, &dersize, nullptr, nullptr)) {
    return false;
  }
  Bytes der(dersize);
  if (!CryptStringToBinaryA(publickey_.c_str(), 0, CRYPT_STRING_BASE64, der.data(), &dersize, nullptr, nullptr)) {
    return false;
  }
  CERT_PUBLIC_KEY_INFO* info = nullptr;
  DWORD infosize = 0;
  if (!CryptDecodeObjectEx(X509_ASN_ENCODING, X509_PUBLIC_KEY_INFO, der.data(), dersize, CRYPT_DECODE_ALLOC_FLAG,
                           nullptr, &info, &infosize)) {
    return false;
  }
  // The algorithm is settled before info is freed, because pszObjId points into that same
  // allocation.
  const bool rsa = std::strcmp(info->Algorithm.pszObjId, szOID_RSA_RSA) == 0;
  const bool ec = std::strcmp(info->Algorithm.pszObjId, szOID_ECC_PUBLIC_KEY) == 0;
  BCRYPT_KEY_HANDLE key = nullptr;
  bool ok = (rsa || ec) && CryptImportPublicKeyInfoEx2(X509_ASN_ENCODING, info, 0, nullptr, &key);
  LocalFree(info);
  if (!ok) return false;
  const Sha256Digest digest = Sha256Buffer(data.data(), data.size());
  // The key's size, from its public blob (the only form every CNG provider exports).
  ULONG blobsize = 0;
  Bytes blob;
  if (BCryptExportKey(key, nullptr, rsa ? BCRYPT_RSAPUBLIC_BLOB : BCRYPT_ECCPUBLIC_BLOB, nullptr, 0, &blobsize, 0) == 0) {
    blob.resize(blobsize);
    if (BCryptExportKey(key, nullptr, rsa ? BCRYPT_RSAPUBLIC_BLOB : BCRYPT_ECCPUBLIC_BLOB, blob.data(), blobsize,
                        &blobsize, 0) != 0) {
      blob.clear();
    }
  }
  // Stays 0 when the export failed, the blob is too short or the curve is not P-256, and both
  // branches below then reject the key.
  ULONG bits = 0;
  if (rsa && blob.size() >= sizeof(BCRYPT_RSAKEY_BLOB)) {
    bits = reinterpret_cast<const BCRYPT_RSAKEY_BLOB*>(blob.data())->BitLength;
  } else if (!rsa && blob.size() >= sizeof(BCRYPT_ECCKEY_BLOB) &&
             reinterpret_cast<const BCRYPT_ECCKEY_BLOB*>(blob.data())->dwMagic == BCRYPT_ECDSA_PUBLIC_P256_MAGIC) {
    bits = 256;
  }
  if (rsa) {
    // CNG gets the finished digest, so the padding info must name the hash that made it; ECDSA
    // takes no padding info and wants the raw 64-byte form.
    BCRYPT_PKCS1_PADDING_INFO pad{BCRYPT_SHA256_ALGORITHM};
    ok = bits >= 2048 && BCryptVerifySignature(key, &pad, const_cast<PUCHAR>(digest.data()), 32,
                                               const_cast<PUCHAR>(signature.data()),
                                               static_cast<ULONG>(signature.size()), BCRYPT_PAD_PKCS1) == 0;
  } else {
    Bytes raw;
    ok = bits == 256 && EcdsaToRaw(signature, raw) &&
         BCryptVerifySignature(key, nullptr, const_cast<PUCHAR>(digest.data()), 32, raw.data(), 64, 0) == 0;
  }
  BCryptDestroyKey(key);
  return ok;
}

bool WindowsPlatform::StartGame(const std::string& program, const std::string& workdir) {
  const std::wstring app = Wide(program);
  // CreateProcessW may write into the command line, so it needs a mutable buffer. The quotes keep
  // a path with spaces together as the game's first argument.
  std::wstring commandline = L"\"" + app + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(app.c_str(), commandline.data(), nullptr, nullptr, FALSE, 0, nullptr, Wide(workdir).c_str(), &si,
                      &pi)) {
    return false;
  }
  process_ = pi.hProcess;
  thread_ = pi.hThread;
  pid_ = pi.dwProcessId;
  return true;
}

// A game that was never started, or was already waited for, counts as ended; the zero timeout
// makes this a poll.
bool WindowsPlatform::GameHasEnded() { return !process_ || WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }

// Only windows of the started process itself count, not those of processes it launches.
bool WindowsPlatform::GameShowsWindow() {
  DWORD search[2] = {pid_, 0};
  EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(search));
  return search[1] != 0;
}

void WindowsPlatform::PauseBetweenPolls() { Sleep(50); }

int WindowsPlatform::WaitForGame() {
  if (!process_) return -1;
  WaitForSingleObject(process_, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  CloseHandle(process_);
  CloseHandle(thread_);
  // Cleared so that the destructor does not close them again and GameHasEnded keeps returning
  // true.
  process_ = thread_ = nullptr;
  // The cast keeps the bits, so a crash code such as 0xC0000005 becomes -1073741819.
  return static_cast<int>(code);
}

void WindowsPlatform::Progress(int percent, const char* text) {
  // The temporary wide string lives until the call returns, which is enough because PostProgress
  // makes its own copy.
  PostProgress(window_, percent, text ? Wide(text).c_str() : nullptr);
}

void WindowsPlatform::HideWindow() { PostMessageW(window_, WM_LAUNCHER_HIDE, 0, 0); }

// Blocks the calling thread until the user dismisses the box.
void WindowsPlatform::ShowError(const std::string& message) {
  MessageBoxW(window_, Wide(message).c_str(), L"Kickvale 5", MB_OK | MB_ICONERROR);
}

}  // namespace kv::launcher
