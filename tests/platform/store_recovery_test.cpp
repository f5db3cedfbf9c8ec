// What the settings store does with a file that is not a usable store: at
// the game's own location a damaged store is moved aside (never deleted);
// at a path the player named, only what carries our identity is; anything
// else is left byte for byte and refused.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/log.h"
#include "platform/settings_store.h"
#include "tests/platform/store_test_util.h"

namespace rc {
namespace {

using namespace store_test;

// The older-store case, which has no identity, is adopted with this exact table, while the case
// with the same columns but no WITHOUT ROWID, and no WAL mode, is treated as foreign. The cases
// that build a database by hand share this text, so a change to the store's own schema has to be
// made here as well.
constexpr char kOurTable[] =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// Every file in a folder with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) files[e.path().string()] = ReadFile(e.path().string());
  return files;
}

// A store of ours with a few keys, closed (checkpointed into the main file).
void MakeOurs(const std::string& file, int keys = 3) {
  auto s = SettingsStore::Open(file);
  ASSERT_FALSE(s->in_memory()) << file;
  // Declared after the store, so it is destroyed first: the batch ends while the store is still
  // open, and the close then finds every key written.
  SettingsStore::Batch b(*s);
  for (int i = 0; i < keys; ++i) s->SetString("key" + std::to_string(i), std::string(100, 'v'));
}

// Replaces only the first match. `from` and `to` must have equal length, because SQLite finds
// pages and cells by offset and a shift would damage far more than the patched text.
void Patch(const std::string& file, const std::string& from, const std::string& to) {
  std::string bytes = ReadFile(file);
  size_t at = bytes.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  bytes.replace(at, from.size(), to);
  WriteFile(file, bytes);
}

// MovedAside: the files are renamed and a new store takes their place. Refused: the files stay and
// the store runs in memory. Adopted: the file is opened where it is, with its contents.
enum class Outcome { MovedAside, Refused, Adopted };

struct RecoveryCase {
  const char* name;
  // Gets the path the store will open, in an existing folder. It may leave that path absent and
  // create only a file beside it, as the lone -wal case does.
  std::function<void(const std::string& file)> make;
  Outcome at_home;   // at the game's own location
  Outcome at_store;  // at a path given with --store
  int exp = -1;      // "EXP" an adopted store must still hold, or -1
};

const std::vector<RecoveryCase>& Cases() {
  // Built once and shared by both location tests, so each `make` runs twice, each time in a new
  // folder, and must not keep state between runs.
  static const std::vector<RecoveryCase> cases = {
      {"random 8 KiB", [](const std::string& f) { WriteFile(f, Garbage(8192, 1)); }, Outcome::MovedAside,
       Outcome::Refused},
      {"five bytes", [](const std::string& f) { WriteFile(f, "hello"); }, Outcome::MovedAside, Outcome::Refused},
      {"one byte", [](const std::string& f) { WriteFile(f, "\x01"); }, Outcome::MovedAside, Outcome::Refused},
      {"a text file", [](const std::string& f) { WriteFile(f, "[settings]\nControl=Volante\n"); },
       Outcome::MovedAside, Outcome::Refused},
      {"an SQLite header then garbage",
       [](const std::string& f) { WriteFile(f, std::string("SQLite format 3", 16) + Garbage(4080, 2)); },
       Outcome::MovedAside, Outcome::Refused},
      {"a -wal without its database", [](const std::string& f) { WriteFile(f + "-wal", Garbage(4000, 8)); },
       Outcome::MovedAside, Outcome::Refused},
      {"garbage with -wal, -shm and -journal beside it",
       [](const std::string& f) {
         // Each file gets its own size and seed, so a sidecar moved to the wrong name fails the
         // byte comparison in Check.
         WriteFile(f, Garbage(5000, 4));
         WriteFile(f + "-wal", Garbage(700, 5));
         WriteFile(f + "-shm", Garbage(600, 6));
         WriteFile(f + "-journal", Garbage(900, 7));
       },
       Outcome::MovedAside, Outcome::Refused},
      {"another application's database",
       [](const std::string& f) {
         // The table is exactly ours and only the application_id differs: a foreign id outweighs a
         // matching table.
         RunSql(f, std::string("PRAGMA application_id = 1330923602;") + kOurTable +
                       ";INSERT INTO settings VALUES ('EXP', 0, 5)");
       },
       Outcome::MovedAside, Outcome::Refused},
      {"another program's table of the same shape",
       [](const std::string& f) {
         RunSql(f,
                "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                "INSERT INTO settings VALUES ('EXP', 0, 5)");
       },
       Outcome::MovedAside, Outcome::Refused},
      {"an empty database of another program",
       [](const std::string& f) { RunSql(f, "CREATE TABLE t(x);DROP TABLE t"); }, Outcome::MovedAside,
       Outcome::Refused},
      {"our store with damaged pages",
       [](const std::string& f) {
         MakeOurs(f, 500);
         std::string bytes = ReadFile(f);
         // The page size is big-endian at offset 16: bytes 0x10 0x00 give 4096. Without the casts
         // a byte of 0x80 or more could turn negative where char is signed.
         size_t page = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
         // 65536 does not fit in two bytes, so SQLite stores it as 1.
         if (page == 1) page = 65536;
         ASSERT_GT(bytes.size(), 4 * page);
         // Scribble over the b-tree pages after the schema page.
         std::string noise = Garbage(bytes.size() - page, 9);
         // Page 1 is kept because it holds the header with our identity. That is why this store is
         // moved aside even at a path the player named, where plain garbage is refused.
         bytes.replace(page, noise.size(), noise);
         WriteFile(f, bytes);
       },
       Outcome::MovedAside, Outcome::MovedAside},
      {"our store with a table of other columns",
       [](const std::string& f) {
         MakeOurs(f);
         // Both texts are 12 characters, so the file stays a valid database with our identity;
         // only the column name no longer fits.
         Patch(f, "type INTEGER", "kind INTEGER");
       },
       Outcome::MovedAside, Outcome::MovedAside},
      {"our store from a newer version",
       [](const std::string& f) {
         MakeOurs(f);
         std::string bytes = ReadFile(f);
         // The low byte of the version, so the store reads as version 9. This is the one case
         // refused even at the game's own location.
         bytes[63] = 9;  // user_version, big-endian at offset 60
         WriteFile(f, bytes);
       },
       Outcome::Refused, Outcome::Refused},
      {"an older store of ours, without the identity",
       [](const std::string& f) {
         RunSql(f, std::string("PRAGMA journal_mode = WAL;") + kOurTable + ";INSERT INTO settings VALUES ('EXP', 0, 7)");
       },
       Outcome::Adopted, Outcome::Adopted, 7},
      {"a store of ours killed before its first checkpoint (identity only in the -wal)",
       [](const std::string& f) {
         // os._exit skips closing the connection, which would checkpoint the -wal and remove it.
         // WAL mode is set before BEGIN because SQLite cannot switch to it inside a transaction.
         // The table, identity and row share one commit, so the main file alone shows none of
         // them.
         auto r = Python(
             "import sqlite3, sys, os\n"
             "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
             "c.execute(\"PRAGMA journal_mode = WAL\")\n"
             "c.execute(\"BEGIN\")\n"
             "c.execute(sys.argv[2])\n"
             "c.execute(\"PRAGMA application_id = 1380143956\")\n"
             "c.execute(\"PRAGMA user_version = 1\")\n"
             "c.execute(\"INSERT INTO settings VALUES (\\\"EXP\\\", 0, 7)\")\n"
             "c.execute(\"COMMIT\")\n"
             "os._exit(0)\n",
             {f, kOurTable});
         ASSERT_TRUE(r.has_value());
         ASSERT_GT(fs::file_size(f + "-wal"), 0u);
       },
       Outcome::Adopted, Outcome::Adopted, 7},
      {"an empty file", [](const std::string& f) { WriteFile(f, ""); }, Outcome::Adopted, Outcome::Adopted},
  };
  return cases;
}

// The name a file of `original` gets when `file` is moved to `to`.
std::string MovedName(const std::string& original, const std::string& file, const std::string& to) {
  // `original` must start with `file`. With file "a.db" and to "a.db.unusable", "a.db-wal" becomes
  // "a.db.unusable-wal".
  return to + original.substr(file.size());
}

void Check(const RecoveryCase& c, bool at_home) {
  SCOPED_TRACE(std::string(c.name) + (at_home ? ", at the game's own location" : ", named by --store"));
  TempFolder dir;
  // Must come before DefaultStorePath() so that the game's own location falls inside the temporary
  // folder and its snapshot.
  EnvGuard xdg("XDG_DATA_HOME", dir.path());
  const std::string file = at_home ? DefaultStorePath() : dir / "mine/notes.db";
  fs::create_directories(fs::path(file).parent_path());
  c.make(file);
  const auto before = Snapshot(dir.path());
  const Outcome want = at_home ? c.at_home : c.at_store;

  LogCapture log;
  auto s = SettingsStore::Open(file);
  switch (want) {
    case Outcome::Refused:
      EXPECT_TRUE(s->refused());
      EXPECT_TRUE(s->in_memory());
      EXPECT_NE(s->problem().find(file), std::string::npos) << s->problem();
      EXPECT_EQ(s->Count(), 0);
      // Closed before the comparison, so anything written on exit would show up too.
      s.reset();
      EXPECT_EQ(Snapshot(dir.path()), before) << "a refused file is left byte for byte, nothing added beside it";
      return;
    case Outcome::MovedAside: {
      ASSERT_TRUE(s->moved_aside_to().has_value());
      const std::string to = *s->moved_aside_to();
      // The folder is new, so the first name tried is free and has no number.
      EXPECT_EQ(to, file + ".unusable");
      EXPECT_FALSE(s->refused());
      EXPECT_FALSE(s->in_memory());
      EXPECT_EQ(s->Count(), 0);
      bool named = false;
      // One error line has to name both the old and the new path, so the player can find the file.
      for (const auto& line : log.lines())
        named = named || (line.find("[error]") == 0 && line.find("\"" + file + "\"") != std::string::npos &&
                          line.find("\"" + to + "\"") != std::string::npos);
      EXPECT_TRUE(named) << testing::PrintToString(log.lines());
      for (const auto& [name, bytes] : before) {
        // A prefix test: it keeps the file and its sidecars, whose names only add a suffix.
        if (name.rfind(file, 0) != 0) continue;
        EXPECT_TRUE(SameBytes(ReadFile(MovedName(name, file, to)), bytes)) << name;
      }
      break;
    }
    case Outcome::Adopted:
      EXPECT_FALSE(s->refused());
      EXPECT_FALSE(s->in_memory());
      EXPECT_FALSE(s->moved_aside_to().has_value());
      if (c.exp >= 0) {
        EXPECT_EQ(s->GetInt("EXP", -1), c.exp);
      }
      break;
  }
  // The store in its place keeps what is written to it, and carries our identity.
  s->SetString("after", "works");
  // Needed before the next line, which would otherwise open the file while the old store still
  // holds it and be refused as a second copy.
  s.reset();
  s = SettingsStore::Open(file);
  EXPECT_FALSE(s->moved_aside_to().has_value());
  EXPECT_EQ(s->GetString("after", ""), "works");
  if (c.exp >= 0) {
    EXPECT_EQ(s->GetInt("EXP", -1), c.exp);
  }
  s.reset();
  // Read after the close, when the header has reached the main file. Offset 68 is SQLite's
  // application_id; "RCST" is 1380143956 in big-endian bytes, the id set in the -wal case above.
  EXPECT_EQ(ReadFile(file).substr(68, 4), "RCST");
}

class StoreRecoveryTest : public testing::Test {
 protected:
  void SetUp() override { SetLogQuiet(true); }
  void TearDown() override { SetLogQuiet(false); }
};

TEST_F(StoreRecoveryTest, AtTheGamesOwnLocation) {
  // A failed ASSERT in Check returns from Check only, so the remaining cases still run; its trace
  // names the one that failed.
  for (const auto& c : Cases()) Check(c, true);
}

TEST_F(StoreRecoveryTest, AtAPathNamedByTheStoreOption) {
  for (const auto& c : Cases()) Check(c, false);
}

TEST_F(StoreRecoveryTest, RepeatedDamagePicksTheNextFreeName) {
  TempFolder dir;
  EnvGuard xdg("XDG_DATA_HOME", dir.path());
  const std::string file = DefaultStorePath();
  fs::create_directories(fs::path(file).parent_path());
  std::vector<std::string> garbage;
  for (unsigned i = 0; i < 4; ++i) {
    garbage.push_back(Garbage(3000 + i, 10 + i));
    // Overwrites the store the previous round created, which was closed when that round's `s` went
    // out of scope.
    WriteFile(file, garbage.back());
    auto s = SettingsStore::Open(file);
    std::string want = i == 0 ? file + ".unusable" : file + ".unusable." + std::to_string(i);
    ASSERT_TRUE(s->moved_aside_to().has_value());
    EXPECT_EQ(*s->moved_aside_to(), want);
    s->SetInt("run", static_cast<int>(i));
  }
  for (unsigned i = 0; i < 4; ++i) {
    std::string name = i == 0 ? file + ".unusable" : file + ".unusable." + std::to_string(i);
    EXPECT_TRUE(SameBytes(ReadFile(name), garbage[i])) << name;
  }
  // Rounds 0 to 2 had their stores overwritten by the next garbage, so only the value of the last
  // round is left.
  EXPECT_EQ(SettingsStore::Open(file)->GetInt("run", -1), 3);
}

TEST_F(StoreRecoveryTest, TakenNamesAreSkippedNeverReplaced) {
  TempFolder dir;
  EnvGuard xdg("XDG_DATA_HOME", dir.path());
  const std::string file = DefaultStorePath();
  fs::create_directories(fs::path(file).parent_path());
  WriteFile(file + ".unusable", "mine");
  // Only the sidecar name is taken, ".unusable.1" itself is free. The number must still be
  // skipped, or the moved database would sit beside a -wal that is not its own; hence
  // ".unusable.2" below.
  WriteFile(file + ".unusable.1-wal", "mine too");
  WriteFile(file, Garbage(100, 3));
  auto s = SettingsStore::Open(file);
  ASSERT_TRUE(s->moved_aside_to().has_value());
  EXPECT_EQ(*s->moved_aside_to(), file + ".unusable.2");
  EXPECT_EQ(ReadFile(file + ".unusable"), "mine");
  EXPECT_EQ(ReadFile(file + ".unusable.1-wal"), "mine too");
  EXPECT_TRUE(SameBytes(ReadFile(file + ".unusable.2"), Garbage(100, 3)));
}

}  // namespace
}  // namespace rc
