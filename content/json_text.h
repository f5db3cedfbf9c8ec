#pragma once
// Parses the text of one of our data files. Any fault of the text (bad
// syntax, a number too large for a double such as 1e999) comes back as a
// message that names the file and the field being read, never as an
// exception.
#include <nlohmann/json.hpp>
#include <string>

namespace rc {

// "" on success, with `out` set; else "<source>.<field>: <why>" (or
// "<source>: <why>" when no field had begun).
std::string ParseJsonText(const std::string& text, const std::string& source, nlohmann::json& out);

}  // namespace rc
