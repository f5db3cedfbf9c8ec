/*
 * Turns outside bytes into printable ASCII for messages, through one routine that both public
 * functions share.
 */
#include "platform/quoted.h"

#include <fmt/format.h>

namespace rc {

namespace {

std::string Escape(std::string_view text, std::size_t max, std::string_view quote) {
  std::string out(quote);
  std::size_t shown = 0;
  for (const char ch : text) {
    if (shown == max) {
      out += fmt::format("{}... ({} bytes)", quote, text.size());
      return out;
    }
    // The limit counts bytes of the input, not of the escaped output: with max 3, "abcd" gives
    // 'abc'... (4 bytes), while "abc" is shown whole.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\' || (c == '\'' && !quote.empty())) {
      out += '\\';
      out += ch;
    } else if (c >= 0x20 && c < 0x7f) {
      out += ch;
    } else {
      out += fmt::format("\\x{:02x}", c);
    }
    ++shown;
  }
  out += quote;
  return out;
}

}  // namespace

std::string Quoted(std::string_view text, std::size_t max) { return Escape(text, max, "'"); }

std::string Escaped(std::string_view text, std::size_t max) { return Escape(text, max, ""); }

}  // namespace rc
