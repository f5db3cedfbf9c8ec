// Where the game looks for its content.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>

#include "content/content_path.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

// Sets RALLYCROSS_CONTENT (or unsets it) for one test, then puts it back.
class ContentEnv {
 public:
  explicit ContentEnv(const std::optional<std::string>& value) {
    if (const char* old = std::getenv("RALLYCROSS_CONTENT")) old_ = old;
    if (value) setenv("RALLYCROSS_CONTENT", value->c_str(), 1);
    else unsetenv("RALLYCROSS_CONTENT");
  }
  ~ContentEnv() {
    if (old_) setenv("RALLYCROSS_CONTENT", old_->c_str(), 1);
    else unsetenv("RALLYCROSS_CONTENT");
  }

 private:
  std::optional<std::string> old_;
};

fs::path ExeDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

TEST(ContentPath, FoundThroughTheVariableBesideTheExecutableOrNotAtAll) {
  const fs::path here = fs::temp_directory_path() / ("rc_content_" + std::to_string(getpid()));
  fs::create_directories(here);
  const fs::path missing = here / "nothing";
  struct Case {
    const char* what;
    std::optional<std::string> env;
    fs::path root;                          // empty: none found
    std::vector<fs::path> looked_at;
  } cases[] = {
      {"the variable names a folder", here.string(), here, {here}},
      // A wrong variable is reported, not replaced by the copy beside us.
      {"the variable names nothing", missing.string(), {}, {missing}},
      // The suites run beside their own link to the content, as the game does.
      {"no variable, empty too", std::string(), ExeDir() / "content", {ExeDir() / "content"}},
      {"no variable", std::nullopt, ExeDir() / "content", {ExeDir() / "content"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ContentEnv env(c.env);
    const ContentRoot found = FindContentRoot();
    EXPECT_EQ(found.root, c.root);
    EXPECT_EQ(found.looked_at, c.looked_at);
    if (!c.root.empty()) {
      EXPECT_EQ(ContentPath("cars/cars.json"), (c.root / "cars/cars.json").string());
    }
  }
  fs::remove_all(here);
}

TEST(ContentPath, TheErrorNamesEveryPlaceLookedAt) {
  const ContentRoot none{{}, {"/a/content", "/b/share/rallycross/content"}};
  const std::string error = ContentRootError(none);
  EXPECT_NE(error.find("/a/content, /b/share/rallycross/content"), std::string::npos) << error;
  EXPECT_NE(error.find("RALLYCROSS_CONTENT"), std::string::npos) << error;
}

}  // namespace
}  // namespace rc
