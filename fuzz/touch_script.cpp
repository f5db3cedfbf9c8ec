// The touch-script parser on any text: it returns events or an error, and
// every event it returns is one the player can apply.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/touch_script.h"

// Aborting is how a broken promise is reported to the fuzzer; returning 0 means this input passed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const rc::TouchScriptParse parse = rc::ParseTouchScript(text, "fuzz.txt");
  // A failed parse must not hand over the events read before the error.
  if (!parse.error.empty() && !parse.events.empty()) std::abort();
  for (const rc::TouchEvent& e : parse.events) {
    if (e.finger < 0 || e.finger > rc::kMaxScriptFinger) std::abort();
    if (e.by_frame && (e.frame == 0 || e.frame > rc::kMaxScriptFrame)) std::abort();
    // Written as a negated range so that NaN, which fails both comparisons, aborts too.
    if (!e.by_frame && !(e.time >= 0.0 && e.time <= rc::kMaxScriptTime)) std::abort();
    if (e.position && !(e.position->x >= 0.0f && e.position->x <= rc::kMaxScriptPixel && e.position->y >= 0.0f &&
                        e.position->y <= rc::kMaxScriptPixel)) {
      std::abort();
    }
    const bool touch = e.action == rc::TouchEvent::Action::Begin || e.action == rc::TouchEvent::Action::Move;
    // Counts the ways the event names its place: Begin and Move need exactly one, other actions
    // none. A position plus a target gives 2 and aborts.
    const int places = (e.position ? 1 : 0) + (e.target.empty() ? 0 : 1) + (e.gui_caption.empty() ? 0 : 1) +
                       (e.text_field ? 1 : 0);
    if (touch && places != 1) std::abort();
    if (!touch && places != 0) std::abort();
    if (e.action == rc::TouchEvent::Action::Type) {
      if (e.text.empty() || e.text.size() > rc::kMaxScriptText) std::abort();
      for (const char c : e.text) {
        // Where char is signed, byte 0xC3 would be negative and pass for a control character
        // without the cast.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
      }
    } else if (!e.text.empty()) {
      std::abort();
    }
    if (e.gui_caption.size() > rc::kMaxScriptText) std::abort();
  }
  return 0;
}
