// The game's one log: log.txt, written only while open (debug setting 1 or 2). Each line also
// goes to standard output.
#pragma once
#include "core/Stream.h"

namespace kv {

// Opens (empties) the log at path; false when it cannot be created (then nothing is logged).
bool OpenLog(const String& path);
void CloseLog();
bool LogIsOpen();
// Writes text as one UTF-8 line (CR LF), flushed to the file at once, when the log is open;
// otherwise does nothing.
void WriteLog(StringView text);
inline void WriteLog(std::string_view utf8) { WriteLog(FromUtf8(utf8)); }

// For tests: capture lines without a file (an in-memory log); returns the stream.
std::shared_ptr<TMemoryStream> OpenMemoryLog();

}  // namespace kv
