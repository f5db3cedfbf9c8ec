// Stores damaged in ways the quick check at open does not see, and the file
// changing hands while the game runs: nothing of the saved progress is lost
// or undone without a word, and a second copy of the game never runs on the
// same file, whatever path leads to it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "platform/log.h"
#include "platform/settings_store.h"
#include "tests/platform/store_test_util.h"

namespace rc {
namespace {

using namespace store_test;

class StoreDamageTest : public testing::Test {
 protected:
  void SetUp() override { SetLogQuiet(true); }
  void TearDown() override { SetLogQuiet(false); }

  // A store of ours with EXP = 77, keys k00..k39 = 0..39 and a race count.
  std::string Saved() {
    auto s = SettingsStore::Open(file_);
    SettingsStore::Batch b(*s);
    s->SetInt("EXP", 77);
    s->SetInt("CarrerasDisputadas", 0);
    for (int i = 0; i < 40; ++i) s->SetInt(fmt::format("k{:02}", i), i);
    return file_;
  }
  // One more race, as the game counts it: read, add one, write.
  void OneMoreRace() {
    auto s = SettingsStore::Open(file_);
    ASSERT_FALSE(s->in_memory()) << s->problem();
    s->SetInt("CarrerasDisputadas", s->GetInt("CarrerasDisputadas", 0) + 1);
  }
  TempFolder dir_;
  std::string file_ = dir_ / "settings.db";
};

// Changes one byte of the file where `from` stands (it must stand once).
void FlipInFile(const std::string& file, const std::string& from, const std::string& to) {
  std::string bytes = ReadFile(file);
  const size_t at = bytes.find(from);
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(bytes.find(from, at + 1), std::string::npos);
  bytes.replace(at, from.size(), to);
  WriteFile(file, bytes);
}

// A damaged store is moved aside, every key that can be read is kept in a
// fresh one, and the log says so; later writes are not lost to the damage.
TEST_F(StoreDamageTest, DamagedStoreKeepsWhatCanBeRead) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> damage;
    const char* why;           // in the log
    const char* renamed_from;  // a key the damage renamed, or nullptr
    const char* renamed_to;
  };
  const Case cases[] = {
      // One flipped byte of a key name: the keys are out of order.
      {"key out of order", [](const std::string& f) { FlipInFile(f, "k20", "k90"); }, "integrity check failed", "k20",
       "k90"},
      // A key row that is not text, reading like a real key.
      {"blob twin",
       [](const std::string& f) { RunSql(f, "INSERT INTO settings VALUES (CAST('EXP' AS BLOB), 0, 999)"); },
       "1 key rows are not text", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    file_ = dir_ / (std::string(c.name) + ".db");
    Saved();
    c.damage(file_);
    {
      LogCapture log;
      auto s = SettingsStore::Open(file_);
      ASSERT_FALSE(s->in_memory()) << s->problem();
      ASSERT_TRUE(s->moved_aside_to().has_value());
      EXPECT_EQ(*s->moved_aside_to(), file_ + ".unusable");
      EXPECT_TRUE(fs::exists(file_ + ".unusable"));
      EXPECT_TRUE(log.Contains("is damaged")) << testing::PrintToString(log.lines());
      EXPECT_TRUE(log.Contains(c.why)) << testing::PrintToString(log.lines());
      EXPECT_EQ(s->GetInt("EXP", -1), 77);
      for (int i = 0; i < 40; ++i) {
        const std::string k = fmt::format("k{:02}", i);
        if (c.renamed_from != nullptr && k == c.renamed_from) continue;
        EXPECT_EQ(s->GetInt(k, -1), i) << k;
      }
      if (c.renamed_to != nullptr) {
        EXPECT_EQ(s->GetInt(c.renamed_to, -1), 20);
      }
      EXPECT_TRUE(s->progress_saved()) << s->save_problem();
    }
    // The fresh store holds the copy and is sound: every race is counted.
    for (int race = 0; race < 6; ++race) OneMoreRace();
    LogCapture log;
    auto s = SettingsStore::Open(file_);
    EXPECT_FALSE(s->moved_aside_to().has_value());
    EXPECT_FALSE(log.Contains("[error]")) << testing::PrintToString(log.lines());
    EXPECT_EQ(s->GetInt("CarrerasDisputadas", -1), 6);
    EXPECT_EQ(s->GetInt("EXP", -1), 77);
    EXPECT_EQ(Peek(file_, "k05"), "5");
  }
}

// Two copies of the game on one file: the second is refused by whatever
// path it names the file.
TEST_F(StoreDamageTest, SecondCopyIsRefusedByAnyPathToTheSameFile) {
  Saved();
  fs::create_directory(dir_ / "sub");
  fs::create_symlink(file_, dir_ / "link.db");
  fs::create_hard_link(file_, dir_ / "hard.db");
  const std::string paths[] = {file_, dir_ / "link.db", dir_ / "hard.db", dir_ / "sub/../settings.db"};
  for (const std::string& first : paths) {
    for (const std::string& second : paths) {
      SCOPED_TRACE(first + " then " + second);
      auto a = SettingsStore::Open(first);
      ASSERT_FALSE(a->in_memory()) << a->problem();
      auto b = SettingsStore::Open(second);
      EXPECT_TRUE(b->refused());
      EXPECT_NE(b->problem().find("another copy of the game"), std::string::npos) << b->problem();
      EXPECT_FALSE(b->progress_saved());
    }
  }
  EXPECT_EQ(SettingsStore::Open(dir_ / "link.db")->GetInt("EXP", 0), 77);
}

// Nothing is made beside the store that another name could redirect: a
// dangling symlink where an older build kept its lock file stays dangling.
TEST_F(StoreDamageTest, NothingIsCreatedThroughASymlinkBesideTheStore) {
  Saved();
  fs::create_symlink(dir_ / "elsewhere", file_ + ".lock");
  auto s = SettingsStore::Open(file_);
  EXPECT_FALSE(s->in_memory()) << s->problem();
  s->SetInt("EXP", 78);
  EXPECT_FALSE(fs::exists(dir_ / "elsewhere"));
  EXPECT_TRUE(fs::is_symlink(file_ + ".lock"));
}

// The store deleted, or replaced by an older copy (a backup put back), while
// the game runs: noticed at the next write or at the end, said in the log,
// and no -wal of this run is left to be replayed onto the file put back.
TEST_F(StoreDamageTest, StoreDeletedOrReplacedWhileTheGameRuns) {
  enum class Notice { Write, Flush, End };  // what notices
  struct Case {
    const char* name;
    bool replace;  // else delete
    Notice notice;
  };
  const Case cases[] = {
      {"deleted, then a write", false, Notice::Write},
      {"deleted, then a flush", false, Notice::Flush},
      {"deleted, then the end", false, Notice::End},
      {"replaced, then a write", true, Notice::Write},
      {"replaced, then the end", true, Notice::End},
  };
  const std::string backup = dir_ / "backup.db";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* s : {"", "-wal", "-shm"}) fs::remove(file_ + s), fs::remove(backup + s);
    {
      auto b = SettingsStore::Open(backup);
      b->SetInt("EXP", 5);
    }
    Saved();
    const std::string said =
        c.replace ? "was replaced by another file while the game ran" : "was deleted while the game ran";
    LogCapture log;
    {
      auto s = SettingsStore::Open(file_);
      s->SetInt("EXP", 100);
      ASSERT_TRUE(fs::exists(file_ + "-wal"));
      if (c.replace)
        fs::rename(backup, file_);
      else
        fs::remove(file_);
      if (c.notice == Notice::Write) s->SetInt("EXP", 101);
      if (c.notice == Notice::Flush) s->Flush();
      if (c.notice != Notice::End) {
        EXPECT_TRUE(log.Contains(said)) << testing::PrintToString(log.lines());
        EXPECT_FALSE(s->progress_saved());
        EXPECT_NE(s->save_problem().find(c.replace ? "replaced" : "deleted"), std::string::npos) << s->save_problem();
      }
    }
    EXPECT_TRUE(log.Contains(said)) << testing::PrintToString(log.lines());
    EXPECT_FALSE(fs::exists(file_ + "-wal"));
    EXPECT_FALSE(fs::exists(file_ + "-shm"));
    auto again = SettingsStore::Open(file_);
    EXPECT_FALSE(again->refused()) << again->problem();
    EXPECT_FALSE(again->moved_aside_to().has_value());
    EXPECT_EQ(again->GetInt("EXP", -1), c.replace ? 5 : -1) << "what was put back stays as it was";
  }
}

// Any path the system takes works, however long: SQLite alone would stop
// at 512 bytes.
TEST_F(StoreDamageTest, LongPathsWork) {
  for (const size_t length : {size_t{505}, size_t{520}, size_t{1200}, size_t{3900}}) {
    SCOPED_TRACE(length);
    std::string path = dir_.path();
    while (path.size() + 101 + 12 < length) path += "/" + std::string(100, 'd');
    path += "/" + std::string(length - path.size() - 1, 's');
    ASSERT_EQ(path.size(), length);
    fs::create_directories(fs::path(path).parent_path());
    {
      auto s = SettingsStore::Open(path);
      ASSERT_FALSE(s->in_memory()) << s->problem();
      s->SetInt("EXP", 77);
      EXPECT_TRUE(s->progress_saved()) << s->save_problem();
    }
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_FALSE(fs::exists(path + "-wal"));
    auto again = SettingsStore::Open(path);
    EXPECT_FALSE(again->in_memory()) << again->problem();
    EXPECT_EQ(again->GetInt("EXP", 0), 77);
    auto second = SettingsStore::Open(path);
    EXPECT_TRUE(second->refused());
  }
}

}  // namespace
}  // namespace rc
