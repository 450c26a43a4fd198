#include <signal.h>

#include <initializer_list>

#include "platform/NativeSignals.h"

namespace kv::native {

namespace {
// The flag the handler sets, installed once for the process: the handler reads nothing else.
volatile std::sig_atomic_t* g_flag = nullptr;

extern "C" void OnCloseSignal(int) {
  if (g_flag) *g_flag = 1;
}
}  // namespace

void InstallCloseHandlers(volatile std::sig_atomic_t* flag) {
  g_flag = flag;
  struct sigaction sa = {};
  sa.sa_handler = OnCloseSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
}

}  // namespace kv::native
