// Text no file of ours holds: nesting far too deep, an unclosed value that
// runs to the end of a huge text, a car file that is not a file. Both
// loaders answer with one short line naming the file and the field.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "content/cars/car_data.h"
#include "content/json_text.h"
#include "content/tracks/track_data.h"

namespace rc {
namespace {

std::string Nested(std::size_t depth, bool closed) {
  std::string s(depth, '[');
  if (closed) s += std::string(depth, ']');
  return s;
}

std::string FirstError(bool car, const std::string& text) {
  if (car) {
    const CarCatalogueLoad load = ParseCarCatalogue(text, "cars.json");
    return load.errors.empty() ? "" : load.errors[0];
  }
  return ParseTrack(text, "t.json").error;
}

TEST(DataTextLimits, DeepOrHugeTextGivesOneShortLine) {
  const std::string long_key(1 << 20, 'k');
  struct Case {
    bool car;
    std::string text;
    const char* expected;  // the start of the message
  };
  const Case cases[] = {
      {true, "{\"base\":{\"mass\":" + Nested(100000, true) + "}}", "cars.json: base.mass[0][0]"},
      {true, "{\"player\":" + Nested(1000000, false), "cars.json: player[0][0]"},
      {true, "{\"base\":{\"mass\":\"" + std::string(5 << 20, 'x'), "cars.json:1:"},
      {true, "{\"base\":{\"" + long_key + "\":" + Nested(100, true) + "}}", "cars.json: base.kkkk"},
      {false, "{\"points\":" + Nested(100000, true) + "}", "t.json.points[0][0]"},
      {false, "{\"points\":" + Nested(1000000, false), "t.json.points[0][0]"},
      {false, "{\"scene\":\"" + std::string(5 << 20, 'x'), "t.json.scene: not valid JSON"},
      {false, "{\"" + long_key + "\":" + Nested(100, true) + "}", "t.json.kkkk"},
  };
  for (const Case& c : cases) {
    const std::string e = FirstError(c.car, c.text);
    const std::string shown = c.text.substr(0, 40);
    EXPECT_EQ(e.rfind(c.expected, 0), 0u) << shown << " -> " << e.substr(0, 300);
    EXPECT_LT(e.size(), 500u) << shown;
    EXPECT_EQ(e.find('\n'), std::string::npos) << shown;
    if (c.text.find("[[[[[[") != std::string::npos) {
      EXPECT_NE(e.find("nested deeper than 32 levels"), std::string::npos) << e.substr(0, 300);
    }
  }
}

// What any file of ours needs still loads: nesting up to the limit is fine.
TEST(DataTextLimits, NestingUpToTheLimitIsRead) {
  nlohmann::json out;
  EXPECT_EQ(ParseJsonText(Nested(kMaxJsonDepth, true), "t.json", out), "");
  EXPECT_NE(ParseJsonText(Nested(kMaxJsonDepth + 1, true), "t.json", out), "");
}

TEST(DataTextLimits, ACarFileThatIsAFifoIsNamedAndNotWaitedOn) {
  const std::string fifo = ::testing::TempDir() + "cars_fifo_" + std::to_string(::getpid()) + ".json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const CarCatalogueLoad load = LoadCarCatalogue(fifo);
  std::filesystem::remove(fifo);
  ASSERT_EQ(load.errors.size(), 1u);
  EXPECT_EQ(load.errors[0], fifo + ": not a regular file (a FIFO); a data file is a plain text file");
  EXPECT_EQ(load.cars.player.at(0).error, load.errors[0]);
}

}  // namespace
}  // namespace rc
