/*
 * Finds the video module on disk, resolves its one entry point and lets that build the window. The
 * search runs once per process, and its outcome, good or bad, answers later calls.
 */
#include "platform/window.h"

#include <dlfcn.h>

#include <filesystem>

#include "platform/log.h"

namespace rc {
namespace {

// Beside the executable (the build folder, or the tests one level down), or
// under the install prefix's lib/rallycross.
std::vector<std::filesystem::path> ModulePlaces() {
  // Order is priority: the environment variable wins. For an executable in /usr/bin the last place
  // is /usr/lib/rallycross.
  std::vector<std::filesystem::path> places;
  if (const char* env = std::getenv("RALLYCROSS_VIDEO_MODULE"); env != nullptr && *env != '\0') places.emplace_back(env);
  // With the error code an unreadable link throws nothing; only the environment's place is then
  // left.
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path dir = exe.parent_path();
    places.push_back(dir / kVideoModuleFile);
    places.push_back(dir.parent_path() / kVideoModuleFile);
    places.push_back(dir.parent_path() / "lib" / "rallycross" / kVideoModuleFile);
  }
  return places;
}

OpenGameWindowFn LoadModule(std::string& error) {
  static OpenGameWindowFn open = nullptr;
  static std::string failure;
  // A failure is remembered too, so a module that appears later is not picked up. After a success
  // `failure` is empty, which clears the caller's `error`.
  if (open != nullptr || !failure.empty()) {
    error = failure;
    return open;
  }
  std::string tried;
  for (const auto& place : ModulePlaces()) {
    if (!std::filesystem::exists(place)) {
      tried += (tried.empty() ? "" : ", ") + place.string();
      continue;
    }
    // Kept loaded for the process: its code runs until the window is gone.
    void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    // A file that exists but does not load ends the search, so its own error is reported rather
    // than hidden by a later place.
    if (module == nullptr) {
      failure = std::string("cannot load the video module: ") + dlerror();
      error = failure;
      return nullptr;
    }
    open = reinterpret_cast<OpenGameWindowFn>(dlsym(module, kOpenGameWindowSymbol));
    if (open == nullptr) failure = "the video module " + place.string() + " has no window to open";
    error = failure;
    return open;
  }
  failure = "no video module " + std::string(kVideoModuleFile) + " (looked at " + tried + ")";
  error = failure;
  return nullptr;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(Runtime& runtime, const WindowOptions& options, std::string& error) {
  const OpenGameWindowFn open = LoadModule(error);
  if (open == nullptr) return nullptr;
  // The module hands over a raw pointer that the caller now owns; null passes through with the
  // reason in `error`.
  return std::unique_ptr<GameWindow>(open(runtime, options, error));
}

}  // namespace rc
