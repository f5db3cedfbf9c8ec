// Durability of the settings store: a write that returned survives the death
// of its process. A child process writes and is killed with SIGKILL (no
// destructors, no close, no checkpoint); the parent reopens the file.
//
// A kill keeps what the kernel already has, so these tests catch a write that
// is not committed when Set* returns (a deferred or batched commit, a write
// kept in a cache). That the commit also reaches the disk (fsync) is
// synchronous=FULL in settings_store.cpp; the benchmark shows its cost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/settings_store.h"
#include "tests/platform/store_test_util.h"

namespace rc {
namespace {

using namespace store_test;

// Waits for `pid` and checks that SIGKILL ended it.
void ExpectKilled(pid_t pid) {
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

bool WriteAll(int fd, const void* data, size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

bool ReadAll(int fd, void* data, size_t n) {
  char* p = static_cast<char*>(data);
  while (n > 0) {
    ssize_t r = ::read(fd, p, n);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}

class StoreDurabilityTest : public testing::Test {
 protected:
  void SetUp() override { SetLogQuiet(true); }
  void TearDown() override { SetLogQuiet(false); }
  TempFolder dir_;
};

// The child kills itself the moment each Set* returns.
TEST_F(StoreDurabilityTest, WriteSurvivesAKillRightAfterSetReturns) {
  std::string file = dir_ / "settings.db";
  for (int iter = 0; iter < 12; ++iter) {
    SCOPED_TRACE(iter);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      auto s = SettingsStore::Open(file);
      switch (iter % 3) {
        case 0: s->SetInt("int." + std::to_string(iter), iter * 1000 - 7); break;
        case 1: s->SetFloat("float." + std::to_string(iter), iter + 0.125f); break;
        case 2: s->SetString("string." + std::to_string(iter), "value " + std::to_string(iter)); break;
      }
      s->SetInt("last", iter);
      ::raise(SIGKILL);
      ::_exit(99);
    }
    ExpectKilled(pid);
    auto s = SettingsStore::Open(file);
    ASSERT_FALSE(s->in_memory());
    ASSERT_FALSE(s->moved_aside_to().has_value());
    EXPECT_EQ(s->GetInt("last", -1), iter);
    // Every earlier iteration's write is still there too.
    for (int j = 0; j <= iter; ++j) {
      switch (j % 3) {
        case 0: EXPECT_EQ(s->GetInt("int." + std::to_string(j), 1), j * 1000 - 7) << j; break;
        case 1: EXPECT_EQ(s->GetFloat("float." + std::to_string(j), -1), j + 0.125f) << j; break;
        case 2: EXPECT_EQ(s->GetString("string." + std::to_string(j), "?"), "value " + std::to_string(j)) << j; break;
      }
    }
  }
}

// The child writes keys as fast as it can and reports each one that
// returned; the parent kills it at a random moment. Every reported write
// must be in the file.
TEST_F(StoreDurabilityTest, EveryAcknowledgedWriteSurvivesAKillAtARandomMoment) {
  std::mt19937 rng(20240601);
  for (int iter = 0; iter < 10; ++iter) {
    SCOPED_TRACE(iter);
    std::string file = dir_ / ("run" + std::to_string(iter) + ".db");
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(pipefd[0]);
      auto s = SettingsStore::Open(file);
      for (int i = 0;; ++i) {
        s->SetInt("k" + std::to_string(i), i * 3 + 1);
        s->SetString("counter", std::to_string(i));  // the same key, rewritten
        if (!WriteAll(pipefd[1], &i, sizeof i)) ::_exit(98);
      }
    }
    ::close(pipefd[1]);
    int acked = -1;
    int want = 3 + static_cast<int>(rng() % 40);
    for (int n = 0; n < want; ++n) {
      int i;
      ASSERT_TRUE(ReadAll(pipefd[0], &i, sizeof i));
      ASSERT_EQ(i, acked + 1);
      acked = i;
    }
    // Let it race on for a moment into its next writes, then kill it.
    if (iter % 2 == 1) ::usleep(static_cast<useconds_t>(rng() % 3000));
    ::kill(pid, SIGKILL);
    // Acknowledgements already in the pipe count too.
    int i;
    while (ReadAll(pipefd[0], &i, sizeof i)) acked = i;
    ::close(pipefd[0]);
    ExpectKilled(pid);

    auto s = SettingsStore::Open(file);
    ASSERT_FALSE(s->in_memory());
    ASSERT_FALSE(s->moved_aside_to().has_value());
    for (int k = 0; k <= acked; ++k) ASSERT_EQ(s->GetInt("k" + std::to_string(k), -1), k * 3 + 1) << k;
    int counter = std::atoi(s->GetString("counter", "-1").c_str());
    EXPECT_GE(counter, acked);
    EXPECT_LE(counter, acked + 1);
  }
}

// A batch is durable when it ends, and atomic: a kill inside it loses all of
// its writes and none of those before it.
TEST_F(StoreDurabilityTest, BatchSurvivesAKillAfterItEndsAndIsAtomicBefore) {
  std::string file = dir_ / "settings.db";
  for (int iter = 0; iter < 8; ++iter) {
    SCOPED_TRACE(iter);
    const bool kill_inside = iter % 2 == 1;
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      auto s = SettingsStore::Open(file);
      s->SetInt("before." + std::to_string(iter), iter);
      {
        SettingsStore::Batch outer(*s);
        for (int p = 0; p < 6; ++p) {
          SettingsStore::Batch inner(*s);
          s->SetInt("PUNTUACION_PLAYER_" + std::to_string(p) + "_CIRCUITO_" + std::to_string(iter), 10 - p);
        }
        s->SetString("batch." + std::to_string(iter), "done");
        if (kill_inside) ::raise(SIGKILL);
      }
      ::raise(SIGKILL);
      ::_exit(99);
    }
    ExpectKilled(pid);
    auto s = SettingsStore::Open(file);
    ASSERT_FALSE(s->in_memory());
    EXPECT_EQ(s->GetInt("before." + std::to_string(iter), -1), iter);
    for (int p = 0; p < 6; ++p) {
      std::string key = "PUNTUACION_PLAYER_" + std::to_string(p) + "_CIRCUITO_" + std::to_string(iter);
      if (kill_inside)
        EXPECT_FALSE(s->HasKey(key)) << key;
      else
        EXPECT_EQ(s->GetInt(key, -1), 10 - p) << key;
    }
    EXPECT_EQ(s->HasKey("batch." + std::to_string(iter)), !kill_inside);
  }
}

// The file is in WAL mode (header bytes 18 and 19 are 2), the durable mode
// the store chose; checked without SQLite from the file's header.
TEST_F(StoreDurabilityTest, FileIsInWalMode) {
  std::string file = dir_ / "settings.db";
  {
    auto s = SettingsStore::Open(file);
    s->SetInt("x", 1);
  }
  std::ifstream in(file, std::ios::binary);
  char header[100] = {};
  in.read(header, sizeof header);
  ASSERT_EQ(std::string(header, 16), std::string("SQLite format 3", 16));
  EXPECT_EQ(header[18], 2);
  EXPECT_EQ(header[19], 2);
}

}  // namespace
}  // namespace rc
