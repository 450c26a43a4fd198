// Termination requests from outside the window, one implementation per system
// (platform/posix, platform/windows).
#pragma once
#include <csignal>

namespace kv::native {

// From now on a request to end the program (SIGTERM, SIGINT, SIGHUP; on Windows the console's
// Ctrl+C, Ctrl+Break, close, log-off and shut-down events) sets *flag to 1, and does nothing else.
void InstallCloseHandlers(volatile std::sig_atomic_t* flag);

}  // namespace kv::native
