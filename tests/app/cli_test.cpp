// The executable as a user runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/settings_store.h"

namespace {

struct Outcome {
  int exit_code;
  std::string out;  // standard output and standard error together
};

Outcome Rallycross(const std::string& args, const std::string& env = "") {
  const std::string cmd = (env.empty() ? "" : "env " + env + " ") + std::string(RC_BINARY_DIR) + "/rallycross " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  const int status = pclose(p);
  return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

struct CliTest : ::testing::Test {
  std::string dir;
  void SetUp() override {
    dir = ::testing::TempDir() + "rallycross_cli_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(CliTest, UnknownSceneFailsNamingIt) {
  const Outcome r = Rallycross("--headless --store " + dir + "/s.db --scene NO_SUCH_SCENE");
  EXPECT_NE(r.exit_code, 0);
  EXPECT_NE(r.out.find("NO_SUCH_SCENE"), std::string::npos) << r.out;
}

TEST_F(CliTest, RunsFramesAndReports) {
  const Outcome r = Rallycross("--headless --store " + dir + "/s.db --frames 30 --report");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  const std::string last = r.out.substr(r.out.rfind('{'));
  EXPECT_NE(last.find("\"frames\":30"), std::string::npos) << last;
  EXPECT_NE(last.find("\"final_scene\":\"ESCENA_INICIO\""), std::string::npos) << last;
}

// A file named by --store that is not a store of ours is left byte for byte
// and the game stops, saying why; at the game's own location garbage is a
// store of ours gone bad: kept aside, and a fresh store replaces it.
TEST_F(CliTest, StoreThatIsNotOursIsLeftAloneAndDamageAtHomeIsKeptAside) {
  const std::string garbage = "this is not a database\x01\x02\x03 at all, but a player's file";
  for (const char* run : {"--headless --frames 30", "--headless --stage 0 --car 0 --frames 60 --report"}) {
    SCOPED_TRACE(run);
    const std::string notes = dir + "/notes.txt";
    { std::ofstream(notes, std::ios::binary) << garbage; }
    const Outcome r = Rallycross(std::string(run) + " --store " + notes);
    EXPECT_NE(r.exit_code, 0) << r.out;
    EXPECT_NE(r.out.find("is not a settings store of this game"), std::string::npos) << r.out;
    std::ifstream kept(notes, std::ios::binary);
    std::stringstream s;
    s << kept.rdbuf();
    EXPECT_EQ(s.str(), garbage);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1)
        << "nothing is made beside it";
    std::filesystem::remove(notes);
  }

  const std::string home = dir + "/data";
  const std::string store = home + "/rallycross/settings.db";
  std::filesystem::create_directories(home + "/rallycross");
  { std::ofstream(store, std::ios::binary) << garbage; }
  const Outcome r = Rallycross("--headless --frames 30", "XDG_DATA_HOME=" + home);
  EXPECT_EQ(r.exit_code, 0) << r.out;
  std::ifstream kept(store + ".unusable", std::ios::binary);
  std::stringstream s;
  s << kept.rdbuf();
  EXPECT_EQ(s.str(), garbage);
  {
    auto fresh = rc::SettingsStore::Open(store);
    EXPECT_FALSE(fresh->moved_aside_to().has_value());
    fresh->SetInt("EXP", 5);
  }
  EXPECT_EQ(rc::SettingsStore::Open(store)->GetInt("EXP"), 5);
}

// Stored counters the game cannot have written: the race number -5 reads as
// none started, so the race is number 0 (not -4); a count at the top of int
// stays there instead of overflowing.
TEST_F(CliTest, StageRunReadsStoredCountersSafely) {
  const std::string store = dir + "/s.db";
  {
    auto s = rc::SettingsStore::Open(store);
    s->SetInt("NumeroCarreraActual", -5);
    s->SetInt("CarrerasDisputadas", 2147483647);
  }
  const Outcome r = Rallycross("--headless --stage 0 --car 0 --frames 60 --report --store " + store);
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("\"NumeroCarreraActual\" holds -5"), std::string::npos) << r.out;
  auto s = rc::SettingsStore::Open(store);
  EXPECT_EQ(s->GetInt("NumeroCarreraActual", -99), 0);
  EXPECT_EQ(s->GetInt("CarrerasDisputadas"), 2147483647);
}

TEST_F(CliTest, BadArgumentsAreRefused) {
  for (const char* args : {"--screen 12by7", "--screen 0x720", "--frames -3", "--script /no/such/file"}) {
    const Outcome r = Rallycross(std::string("--headless --store ") + dir + "/s.db " + args);
    EXPECT_NE(r.exit_code, 0) << args;
  }
  { std::ofstream(dir + "/bad.touch") << "frame 1 poke 0 1 1\n"; }
  const Outcome r = Rallycross("--headless --store " + dir + "/s.db --script " + dir + "/bad.touch");
  EXPECT_NE(r.exit_code, 0);
  EXPECT_NE(r.out.find("bad.touch:1"), std::string::npos) << r.out;
}

}  // namespace
