#pragma once
// A touch script file played into a run: the plain game, a stage run.
#include <string>
#include <vector>

#include "platform/touch_script.h"

namespace rc {

// Reads and checks the touch script at `path`; "" when it is good, else what
// is wrong (file and line). Read before a run opens anything, so a faulty
// script costs nothing.
std::string ReadTouchScript(const std::string& path, std::vector<TouchEvent>& events);

// Plays the events into the runtime's input from its next frame on, or from
// the first frame of `start_scene` when one is named.
void PlayTouchScript(Runtime& runtime, std::vector<TouchEvent> events, std::string start_scene = "");

}  // namespace rc
