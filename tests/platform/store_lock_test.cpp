// The settings store beside other holders of its file: another program
// holding the database (python3's sqlite3 here) never stalls a write and
// never hides the saved progress; a second copy of the game is refused.
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/settings_store.h"
#include "tests/platform/store_test_util.h"

namespace rc {
namespace {

using namespace store_test;

class StoreLockTest : public testing::Test {
 protected:
  void SetUp() override { SetLogQuiet(true); }
  void TearDown() override { SetLogQuiet(false); }

  // A store of ours holding EXP = 77.
  std::string Saved() {
    const std::string file = dir_ / "settings.db";
    auto s = SettingsStore::Open(file);
    s->SetInt("EXP", 77);
    return file;
  }
  TempFolder dir_;
};

TEST_F(StoreLockTest, SecondCopyOnOneStoreIsRefusedAndTheFirstKeepsSaving) {
  const std::string file = Saved();
  auto first = SettingsStore::Open(file);
  ASSERT_FALSE(first->in_memory());
  LogCapture log;
  auto second = SettingsStore::Open(file);
  EXPECT_TRUE(second->refused());
  EXPECT_TRUE(second->in_memory());
  EXPECT_NE(second->problem().find("another copy of the game"), std::string::npos) << second->problem();
  EXPECT_TRUE(log.Contains("[error]"));
  EXPECT_EQ(second->GetInt("EXP", 0), 0) << "a refused store is not played on";
  second->SetInt("EXP", 1);  // goes nowhere
  second.reset();

  first->SetInt("EXP", 78);
  EXPECT_EQ(Peek(file, "EXP"), "78");
  first.reset();
  // Once the first copy is gone the store opens again.
  auto again = SettingsStore::Open(file);
  EXPECT_FALSE(again->refused());
  EXPECT_EQ(again->GetInt("EXP", 0), 78);
}

// Each write returns while the database is held; reads see it at once; it
// lands, batches whole, once the other program lets go.
TEST_F(StoreLockTest, WritesWaitWhileAnotherProgramHoldsTheStore) {
  const std::string file = Saved();
  auto s = SettingsStore::Open(file);
  OtherProgram other(file, "BEGIN IMMEDIATE");
  ASSERT_TRUE(other.held());

  LogCapture log;
  for (int i = 0; i < 15; ++i) s->SetInt("k" + std::to_string(i), i);
  {
    SettingsStore::Batch b(*s);
    for (int p = 0; p < 6; ++p) s->SetInt("PUNTUACION_PLAYER_" + std::to_string(p) + "_CIRCUITO_0", 10 - p);
  }
  EXPECT_GT(s->unsaved(), 0) << "the writes wait in the queue, not in the frame";
  EXPECT_EQ(s->GetInt("k14", -1), 14);
  EXPECT_EQ(s->GetInt("PUNTUACION_PLAYER_5_CIRCUITO_0", -1), 5);
  EXPECT_TRUE(log.Contains("held by another program")) << testing::PrintToString(log.lines());
  EXPECT_EQ(Peek(file, "k0"), std::nullopt);

  other.Release();
  // As a scene change does; a slow disk may need more than one.
  for (int i = 0; i < 40 && s->unsaved() > 0; ++i) s->Flush();
  EXPECT_EQ(s->unsaved(), 0);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(Peek(file, "k" + std::to_string(i)), std::to_string(i));
  EXPECT_EQ(Peek(file, "PUNTUACION_PLAYER_0_CIRCUITO_0"), "10");
  EXPECT_EQ(log.Count("lost"), 0);
}

// A store opened while another program holds its write lock still shows the
// player's progress, and saves once it can.
TEST_F(StoreLockTest, OpeningWhileAnotherProgramWritesShowsTheSavedProgress) {
  const std::string file = Saved();
  OtherProgram other(file, "BEGIN IMMEDIATE");
  ASSERT_TRUE(other.held());
  auto s = SettingsStore::Open(file);
  EXPECT_FALSE(s->in_memory());
  EXPECT_FALSE(s->refused());
  EXPECT_EQ(s->GetInt("EXP", 0), 77);
  s->SetInt("EXP", 80);
  other.Release();
  s.reset();  // the exit writes what waits
  EXPECT_EQ(SettingsStore::Open(file)->GetInt("EXP", 0), 80);
}

// A store another program keeps even from being read is refused, and left
// as it is, rather than replaced by an empty one.
TEST_F(StoreLockTest, StoreLockedAgainstReadingIsRefusedAndLeftAlone) {
  const std::string file = Saved();
  const std::string before = ReadFile(file);
  {
    OtherProgram other(file, "PRAGMA locking_mode = EXCLUSIVE;BEGIN EXCLUSIVE;INSERT INTO settings VALUES ('z', 0, 1)");
    ASSERT_TRUE(other.held());
    auto s = SettingsStore::Open(file);
    EXPECT_TRUE(s->refused());
    EXPECT_NE(s->problem().find("locked"), std::string::npos) << s->problem();
  }
  EXPECT_TRUE(SameBytes(ReadFile(file), before));
  EXPECT_EQ(SettingsStore::Open(file)->GetInt("EXP", 0), 77);
}

// At exit the store waits a bounded time for a held database, then says
// which writes are lost.
TEST_F(StoreLockTest, ExitWhileStillHeldSaysWhatIsLost) {
  const std::string file = Saved();
  auto s = SettingsStore::Open(file);
  OtherProgram other(file, "BEGIN IMMEDIATE");
  ASSERT_TRUE(other.held());
  s->SetInt("EXP", 90);
  s->SetString("NombrePiloto", "Ana");
  LogCapture log;
  s.reset();
  EXPECT_TRUE(log.Contains("are lost")) << testing::PrintToString(log.lines());
  EXPECT_TRUE(log.Contains("\"NombrePiloto\""));
  other.Release();
  EXPECT_EQ(SettingsStore::Open(file)->GetInt("EXP", 0), 77);
}

}  // namespace
}  // namespace rc
