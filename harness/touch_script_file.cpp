/*
 * Loads a touch script from disk and hands its parsed events to a player system that the runtime
 * then owns.
 */
#include "harness/touch_script_file.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace rc {

std::string ReadTouchScript(const std::string& path, std::vector<TouchEvent>& events) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot read touch script '" + path + "'";
  std::ostringstream text;
  text << in.rdbuf();
  TouchScriptParse parsed = ParseTouchScript(text.str(), path);
  // Returning before the assignment leaves the caller's list as it was when parsing fails.
  if (!parsed.error.empty()) return parsed.error;
  events = std::move(parsed.events);
  return "";
}

void PlayTouchScript(Runtime& runtime, std::vector<TouchEvent> events, std::string start_scene) {
  runtime.AddSystem(std::make_unique<TouchScriptPlayer>(runtime, std::move(events), std::move(start_scene)));
}

}  // namespace rc
