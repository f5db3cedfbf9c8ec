// The touch-script parser on any text: it returns events or an error, and
// every event it returns is one the player can apply.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/touch_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const rc::TouchScriptParse parse = rc::ParseTouchScript(text, "fuzz.txt");
  if (!parse.error.empty() && !parse.events.empty()) std::abort();
  for (const rc::TouchEvent& e : parse.events) {
    if (e.finger < 0 || e.finger > rc::kMaxScriptFinger) std::abort();
    if (e.by_frame && (e.frame == 0 || e.frame > rc::kMaxScriptFrame)) std::abort();
    if (!e.by_frame && !(e.time >= 0.0 && e.time <= rc::kMaxScriptTime)) std::abort();
    if (e.position && !(e.position->x >= 0.0f && e.position->x <= rc::kMaxScriptPixel && e.position->y >= 0.0f &&
                        e.position->y <= rc::kMaxScriptPixel)) {
      std::abort();
    }
    if (!e.position && e.action != rc::TouchEvent::Action::End && e.target.empty()) std::abort();
  }
  return 0;
}
