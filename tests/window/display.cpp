#include "display.h"

#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

extern char** environ;

// The leak checker of the sanitizer build runs after the GL driver and
// D-Bus are unloaded, so their own leftovers cannot be named; the driver is
// kept loaded (EnsureDisplay) and what those libraries keep is left out of
// the report. Our own code is not in the list.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libLLVM\nleak:libdbus-1.so\nleak:libX11.so\nleak:libSDL2\n";
}

namespace rc::testing {
namespace {

pid_t g_server = 0;

void StopServer() {
  if (g_server > 0) {
    kill(g_server, SIGTERM);
    waitpid(g_server, nullptr, 0);
    g_server = 0;
  }
}

std::string FindProgram(const char* name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t at = 0;
  while (at <= dirs.size()) {
    const std::size_t end = dirs.find(':', at);
    const std::string dir = dirs.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const std::string candidate = dir + "/" + name;
    if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return "";
}

}  // namespace

bool EnsureDisplay(std::string& why_not) {
  static bool tried = false, ok = false;
  static std::string reason;
  if (tried) {
    why_not = reason;
    return ok;
  }
  tried = true;
  static void* driver = dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
  (void)driver;
  const char* display = std::getenv("DISPLAY");
  if (display != nullptr && *display != '\0') return ok = true;
  const std::string xvfb = FindProgram("Xvfb");
  if (xvfb.empty()) {
    why_not = reason = "no display: DISPLAY is not set and Xvfb is not installed (scripts/install-deps.sh installs it)";
    return false;
  }
  // Xvfb picks a free display number and writes it to the pipe.
  int fds[2];
  if (pipe(fds) != 0) {
    why_not = reason = "no display: cannot make a pipe for Xvfb";
    return false;
  }
  const std::string fd = std::to_string(fds[1]);
  std::string a0 = xvfb, a1 = "-displayfd", a3 = "-screen", a4 = "0", a5 = "1280x720x24", a6 = "-nolisten", a7 = "tcp";
  std::string a2 = fd;
  char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data(), a6.data(), a7.data(), nullptr};
  if (posix_spawn(&g_server, xvfb.c_str(), nullptr, nullptr, argv, environ) != 0) {
    close(fds[0]);
    close(fds[1]);
    why_not = reason = "no display: Xvfb does not start";
    return false;
  }
  close(fds[1]);
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    StopServer();
    why_not = reason = "no display: Xvfb started but gave no display number";
    return false;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  std::atexit(StopServer);
  return ok = true;
}

}  // namespace rc::testing
