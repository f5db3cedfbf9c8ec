/*
 * Locates the game's data folder at run time and builds file paths under it. ContentPath searches
 * again on each call, so nothing is cached and a changed environment variable takes effect at
 * once. The search also records the places it tried, which ContentRootError turns into its
 * message.
 */
#include "content/content_path.h"

#include <cstdlib>

namespace rc {

ContentRoot FindContentRoot() {
  namespace fs = std::filesystem;
  ContentRoot found;
  std::error_code ec;
  // Set by hand, it is the only place: a wrong value is reported, not
  // silently replaced by another copy of the data.
  if (const char* env = std::getenv("RALLYCROSS_CONTENT"); env != nullptr && *env != '\0') {
    found.looked_at.emplace_back(env);
    if (fs::is_directory(env, ec)) found.root = env;
    return found;
  }
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return found;
  const fs::path dir = exe.parent_path();
  // For an executable at /opt/game/bin/rc this tries /opt/game/bin/content, then
  // /opt/game/share/rallycross/content; the first that is a directory wins and ends the list.
  for (const fs::path& place : {dir / "content", dir.parent_path() / "share" / "rallycross" / "content"}) {
    found.looked_at.push_back(place);
    if (fs::is_directory(place, ec)) {
      found.root = place;
      break;
    }
  }
  return found;
}

std::string ContentRootError(const ContentRoot& found) {
  std::string places;
  for (const auto& place : found.looked_at) places += (places.empty() ? "" : ", ") + place.string();
  if (places.empty()) places = "nowhere: the executable's place is unknown";
  return "the game's content folder was not found (looked at " + places + "; set RALLYCROSS_CONTENT to it)";
}

std::string ContentPath(const std::string& relative) {
  const ContentRoot found = FindContentRoot();
  return (found.root / relative).string();
}

}  // namespace rc
