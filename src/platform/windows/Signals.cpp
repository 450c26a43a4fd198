#include <windows.h>

#include "platform/NativeSignals.h"

namespace kv::native {

namespace {
volatile std::sig_atomic_t* g_flag = nullptr;

// Runs on a thread of its own that the system starts for the event.
BOOL WINAPI OnConsoleControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      if (g_flag) *g_flag = 1;
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      if (g_flag) *g_flag = 1;
      // The system ends the process as soon as this returns: wait here instead, within the few
      // seconds it allows, so that the game's own loop sees the request and ends the game.
      Sleep(4500);
      return TRUE;
    default:
      return FALSE;
  }
}
}  // namespace

void InstallCloseHandlers(volatile std::sig_atomic_t* flag) {
  g_flag = flag;
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

}  // namespace kv::native
