#include "harness/process_clock.h"

#include <chrono>

namespace rc {
namespace {
// Set while the program loads, before main runs.
const std::chrono::steady_clock::time_point g_loaded = std::chrono::steady_clock::now();
}  // namespace

double SecondsSinceProcessStart() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_loaded).count();
}

}  // namespace rc
