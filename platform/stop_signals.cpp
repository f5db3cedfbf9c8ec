#include "platform/stop_signals.h"

#include <atomic>
#include <csignal>

namespace rc {
namespace {

// Written by the handler only: an atomic that is lock-free is the one thing
// a handler may touch.
std::atomic<int> g_signal{0};
std::atomic<bool> g_installed{false};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnStopSignal(int sig) { g_signal.store(sig, std::memory_order_relaxed); }

}  // namespace

void InstallStopSignals() {
  if (g_installed.exchange(true)) return;
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    struct sigaction before {};
    sigaction(sig, &sa, &before);
    // Started to ignore it (nohup, a background job): keep ignoring it.
    if (before.sa_handler == SIG_IGN) sigaction(sig, &before, nullptr);
  }
}

bool StopSignalled() { return g_signal.load(std::memory_order_relaxed) != 0; }

int StopSignal() { return g_signal.load(std::memory_order_relaxed); }

}  // namespace rc
