#pragma once
// Parses the text of one of our data files. Any fault of the text (bad
// syntax, a number too large for a double such as 1e999, nesting deeper than
// any file of ours needs) comes back as a one-line message that names the
// file and the field being read, never as an exception.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace rc {

// Our files nest three levels; a value nested deeper than this is refused
// while parsing, before the library's recursive copies and destructors meet
// it.
inline constexpr std::size_t kMaxJsonDepth = 32;
// The longest field path a message shows.
inline constexpr std::size_t kFieldPathMax = 160;

// Thrown from a parser callback at the container that opens one level too
// many.
struct JsonTooDeep : std::runtime_error {
  JsonTooDeep() : std::runtime_error("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels") {}
};

// `path` cut to kFieldPathMax bytes, marked when cut.
std::string ShortFieldPath(const std::string& path);

// "" on success, with `out` set; else "<source>.<field>: <why>" (or
// "<source>: <why>" when no field had begun).
std::string ParseJsonText(const std::string& text, const std::string& source, nlohmann::json& out);

// Reads a data file of at most `max_bytes`: "" with `text` set, else why
// not, naming the file. Only a regular file is read; anything else (a FIFO,
// a device, a folder) is refused without waiting on it.
std::string ReadDataFile(const std::string& path, std::size_t max_bytes, std::string& text);

}  // namespace rc
