#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace rc {

// Where the game's data is: $RALLYCROSS_CONTENT when set; else `content`
// beside the executable (the build tree links it there); else the install
// prefix's share/rallycross/content. Nothing compiled in, so an installed
// game runs from anywhere.
struct ContentRoot {
  std::filesystem::path root;                   // empty when none was found
  std::vector<std::filesystem::path> looked_at; // every place tried, in order
};
ContentRoot FindContentRoot();

// The one line that says no content was found and where it was looked for.
std::string ContentRootError(const ContentRoot& found);

// Path of a content file under the found root (relative to the working
// directory when none was found, so the loader names what is missing).
std::string ContentPath(const std::string& relative);

}  // namespace rc
