// Registering the circuit scenes of the track files: each file claims one
// scene of its own, or it is left out with a message, and the game's own
// scenes stay the game's. And what the builder does with data it cannot build.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "content/content_path.h"
#include "content/tracks/circuit_builder.h"
#include "content/tracks/track_data.h"
#include "platform/game.h"
#include "platform/log.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

struct CircuitFiles : ::testing::Test {
  fs::path dir;
  Runtime rt;
  std::string good;
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / ("rallycross_circuits_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ifstream in(ContentPath("tracks/circuito_rallycross_0.json"));
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path Write(const std::string& name, const std::string& scene) {
    std::string text = good;
    const std::string ours = "\"CIRCUITO_RALLYCROSS_0\"";
    text.replace(text.find(ours), ours.size(), "\"" + scene + "\"");
    std::ofstream(dir / name) << text;
    return dir / name;
  }
  static bool Mentions(const std::vector<std::string>& errors, std::initializer_list<std::string> words) {
    for (const std::string& e : errors) {
      bool all = true;
      for (const std::string& w : words) all = all && e.find(w) != std::string::npos;
      if (all) return true;
    }
    return false;
  }
};

TEST_F(CircuitFiles, EachSceneHasOneOwner) {
  bool ours_built = false;
  rt.RegisterScene("ESCENA_INICIO", [&](Runtime&) { ours_built = true; });
  const fs::path usurper = Write("a_usurper.json", "ESCENA_INICIO");
  const fs::path twin1 = Write("b_twin.json", "CIRCUITO_DOBLE");
  const fs::path twin2 = Write("c_twin.json", "CIRCUITO_DOBLE");
  const fs::path alone = Write("d_alone.json", "CIRCUITO_SOLO");
  std::string broken = good;
  broken.replace(broken.find("\"width\": 16"), 11, "\"width\": 1e999");
  std::ofstream(dir / "e_broken.json") << broken;

  const auto errors = RegisterCircuitFiles(rt, {twin2, usurper, alone, twin1, dir / "e_broken.json"});
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_TRUE(Mentions(errors, {usurper.string(), "scene: 'ESCENA_INICIO' is one of the game's own"}));
  EXPECT_TRUE(Mentions(errors, {twin1.string(), twin2.string(), "'CIRCUITO_DOBLE'"}));
  EXPECT_TRUE(Mentions(errors, {(dir / "e_broken.json").string() + ".width"}));

  EXPECT_FALSE(rt.HasScene("CIRCUITO_DOBLE"));
  EXPECT_TRUE(rt.HasScene("CIRCUITO_SOLO"));
  ASSERT_TRUE(rt.LoadSceneNow("ESCENA_INICIO"));
  EXPECT_TRUE(ours_built);
}

// A huge file is refused without being read whole; anything that is not a
// regular file (a device, a FIFO nobody writes to, a folder) is named and
// left out at once, never waited on.
TEST_F(CircuitFiles, HugeFilesAndFilesThatAreNotFilesAreRefused) {
  std::ofstream(dir / "padded.json") << std::string(2 << 20, ' ') << good;
  fs::create_symlink("/dev/zero", dir / "zero.json");
  ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0644), 0);
  fs::create_directory(dir / "folder.json");
  const struct {
    const char* name;
    const char* why;
  } cases[] = {
      {"padded.json", "larger than 1048576 bytes; a track file is a short text"},
      {"zero.json", "not a regular file (a device); a data file is a plain text file"},
      {"fifo.json", "not a regular file (a FIFO); a data file is a plain text file"},
      {"folder.json", "not a regular file (a folder); a data file is a plain text file"},
  };
  for (const auto& c : cases) {
    const std::string path = (dir / c.name).string();
    EXPECT_EQ(LoadTrack(path).error, path + ": " + c.why);
  }
  std::ofstream(dir / "a_good.json") << good;
  LogCapture log;
  const auto errors = RegisterCircuitFiles(rt, {dir / "fifo.json", dir / "a_good.json"});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(Mentions(errors, {(dir / "fifo.json").string() + ": not a regular file (a FIFO)", "left out"}));
}

// Data that never went through the loader: the builder checks the shape
// itself and builds nothing, where points in one place once made it lay
// mesh for ever.
TEST(CircuitBuilder, BuildsNothingOfAShapeThatCannotBeBuilt) {
  Runtime rt;
  TrackData track;
  track.scene = "CIRCUITO_PUNTO";
  track.points.assign(8, {5.0f, 5.0f, 0.0f});
  track.stretches.push_back({0.0f, 400.0f, "Tierra"});
  LogCapture log;
  BuildCircuit(rt, track);
  EXPECT_EQ(rt.object_count(), 0);
  EXPECT_TRUE(log.Contains("circuit CIRCUITO_PUNTO is not built: CIRCUITO_PUNTO.points[1]: 0.000 m from points[0]"));
}

}  // namespace
}  // namespace rc
