#pragma once
// Outside text (a file's words, a command-line value) quoted for a message:
// bytes that are not printable ASCII are shown as \xNN, so a binary file
// cannot write control codes to the terminal, and a long text is cut short.
#include <cstddef>
#include <string>
#include <string_view>

namespace rc {

inline constexpr std::size_t kQuotedMax = 40;  // characters of the text shown

// 'text', escaped and cut.
std::string Quoted(std::string_view text, std::size_t max = kQuotedMax);
// The same without the quotes, for text inside a message of our own.
std::string Escaped(std::string_view text, std::size_t max = kQuotedMax);

}  // namespace rc
