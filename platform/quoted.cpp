#include "platform/quoted.h"

#include <fmt/format.h>

namespace rc {

std::string Quoted(std::string_view text, std::size_t max) {
  std::string out = "'";
  std::size_t shown = 0;
  for (const char ch : text) {
    if (shown == max) {
      out += fmt::format("'... ({} bytes)", text.size());
      return out;
    }
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\' || c == '\'') {
      out += '\\';
      out += ch;
    } else if (c >= 0x20 && c < 0x7f) {
      out += ch;
    } else {
      out += fmt::format("\\x{:02x}", c);
    }
    ++shown;
  }
  return out + "'";
}

}  // namespace rc
