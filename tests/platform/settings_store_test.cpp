// The settings store: types and defaults, persistence, hostile keys, batches,
// paths that cannot be used. Files that are not a usable store: store_recovery_test.cpp;
// other programs and other copies on the store: store_lock_test.cpp.
#include "platform/settings_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log.h"
#include "tests/platform/store_test_util.h"

namespace rc {
namespace {

using namespace store_test;

// Tests compare floats by their bits because == calls 0.0 and -0.0 equal and a NaN unequal to
// itself. The copy through memcpy is the defined way to read a float's bits.
std::uint32_t Bits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// The reverse of Bits, used to build values that have no literal, such as a NaN with chosen
// payload bits.
float FromBits(std::uint32_t b) {
  float f;
  std::memcpy(&f, &b, sizeof f);
  return f;
}

// gtest builds a new fixture for each test, so each has its own folder and no store is shared
// between tests. The log is quiet while a test runs, since many of them provoke errors on purpose;
// a LogCapture still records the lines.
class SettingsStoreTest : public testing::Test {
 protected:
  void SetUp() override { SetLogQuiet(true); }
  void TearDown() override { SetLogQuiet(false); }
  TempFolder dir_;
};

// ---------------------------------------------------------------------------
// Types and defaults

enum class Write { None, Int, Float, String };

// One row: the value to write, if any, and what each of the three readers must then return.
// want_type is empty when the key must be absent.
struct TypeCase {
  const char* name;
  Write write;
  int int_value = 0;
  float float_value = 0.0f;
  const char* string_value = "";
  // What the three readers yield with defaults 7, 2.5f and "dflt".
  int want_int;
  float want_float;
  const char* want_string;
  std::optional<SettingType> want_type;
};

// The rule behind the table is that nothing is converted. The integer 42 read as a float gives the
// default 2.5, and the string "12" read as an integer gives 7, not 12. Zero and the empty string
// are stored values and must not be mistaken for an absent key.
const TypeCase kTypeCases[] = {
    {"absent", Write::None, 0, 0, "", 7, 2.5f, "dflt", std::nullopt},
    {"int", Write::Int, 42, 0, "", 42, 2.5f, "dflt", SettingType::Int},
    {"int zero", Write::Int, 0, 0, "", 0, 2.5f, "dflt", SettingType::Int},
    {"int min", Write::Int, INT_MIN, 0, "", INT_MIN, 2.5f, "dflt", SettingType::Int},
    {"int max", Write::Int, INT_MAX, 0, "", INT_MAX, 2.5f, "dflt", SettingType::Int},
    {"int -1", Write::Int, -1, 0, "", -1, 2.5f, "dflt", SettingType::Int},
    {"float", Write::Float, 0, 300.0f, "", 7, 300.0f, "dflt", SettingType::Float},
    {"float 0.1", Write::Float, 0, 0.1f, "", 7, 0.1f, "dflt", SettingType::Float},
    {"float whole", Write::Float, 0, 3.0f, "", 7, 3.0f, "dflt", SettingType::Float},
    {"float zero", Write::Float, 0, 0.0f, "", 7, 0.0f, "dflt", SettingType::Float},
    {"string", Write::String, 0, 0, "Volante", 7, 2.5f, "Volante", SettingType::String},
    {"string empty", Write::String, 0, 0, "", 7, 2.5f, "", SettingType::String},
    {"string of digits", Write::String, 0, 0, "12", 7, 2.5f, "12", SettingType::String},
    {"string of a float", Write::String, 0, 0, "1.5", 7, 2.5f, "1.5", SettingType::String},
};

// Write::None leaves the store untouched, so the key of that case stays absent.
void Apply(SettingsStore& s, const TypeCase& c, std::string_view key) {
  switch (c.write) {
    case Write::None: break;
    case Write::Int: s.SetInt(key, c.int_value); break;
    case Write::Float: s.SetFloat(key, c.float_value); break;
    case Write::String: s.SetString(key, c.string_value); break;
  }
}

void ExpectCase(const SettingsStore& s, const TypeCase& c, std::string_view key) {
  SCOPED_TRACE(c.name);
  EXPECT_EQ(s.GetInt(key, 7), c.want_int);
  // Compared by bits, so a value that merely prints the same does not pass.
  EXPECT_EQ(Bits(s.GetFloat(key, 2.5f)), Bits(c.want_float)) << s.GetFloat(key, 2.5f);
  EXPECT_EQ(s.GetString(key, "dflt"), c.want_string);
  EXPECT_EQ(s.TypeOf(key), c.want_type);
  // For these rows a key exists exactly when it has a type. A damaged row breaks that link, as the
  // test on damaged rows shows.
  EXPECT_EQ(s.HasKey(key), c.want_type.has_value());
}

TEST_F(SettingsStoreTest, TypesAndDefaultsInMemory) {
  auto s = SettingsStore::OpenInMemory();
  ASSERT_TRUE(s->in_memory());
  EXPECT_EQ(s->path(), "");
  for (const auto& c : kTypeCases) {
    // Each case has its own key, so the absent case cannot pick up a value another case wrote.
    std::string key = std::string("k.") + c.name;
    Apply(*s, c, key);
    ExpectCase(*s, c, key);
  }
}

TEST_F(SettingsStoreTest, TypesAndDefaultsOnFileAndAfterReopen) {
  std::string file = dir_ / "settings.db";
  {
    // The block closes this store before the second Open, so the later checks read what reached
    // the file and not what one object remembers.
    auto s = SettingsStore::Open(file);
    ASSERT_FALSE(s->in_memory());
    EXPECT_EQ(s->path(), file);
    for (const auto& c : kTypeCases) {
      std::string key = std::string("k.") + c.name;
      Apply(*s, c, key);
      ExpectCase(*s, c, key);
    }
  }
  auto s = SettingsStore::Open(file);
  // Nothing is applied this time: the values must come from the file.
  for (const auto& c : kTypeCases) ExpectCase(*s, c, std::string("k.") + c.name);
}

TEST_F(SettingsStoreTest, DefaultsWhenNoDefaultIsPassed) {
  auto s = SettingsStore::OpenInMemory();
  EXPECT_EQ(s->GetInt("nothing"), 0);
  EXPECT_EQ(s->GetFloat("nothing"), 0.0f);
  EXPECT_EQ(s->GetString("nothing"), "");
  s->SetString("s", "x");
  // The key exists but holds a string, so the integer reader falls back to its own default of 0.
  EXPECT_EQ(s->GetInt("s"), 0);
}

// "Control": the control options screen stores a string where the
// pause menu stores an integer; each reader of the other type gets its default.
TEST_F(SettingsStoreTest, ControlKeyTypeMismatchBothWays) {
  std::string file = dir_ / "settings.db";
  auto s = SettingsStore::Open(file);
  EXPECT_EQ(s->GetInt("Control", 0), 0);
  EXPECT_EQ(s->GetString("Control", "Botones_0"), "Botones_0");

  s->SetString("Control", "Volante");
  EXPECT_EQ(s->GetInt("Control", 0), 0);
  // A second default tells a true fallback from a string that was parsed to 0.
  EXPECT_EQ(s->GetInt("Control", 3), 3);
  EXPECT_EQ(s->GetFloat("Control", 1.0f), 1.0f);
  EXPECT_EQ(s->GetString("Control", "Botones_0"), "Volante");
  EXPECT_EQ(s->TypeOf("Control"), SettingType::String);

  s->SetInt("Control", 2);
  EXPECT_EQ(s->GetString("Control", "Botones_0"), "Botones_0");
  EXPECT_EQ(s->GetInt("Control", 0), 2);
  EXPECT_EQ(s->TypeOf("Control"), SettingType::Int);
  EXPECT_EQ(s->Count(), 1);  // the type change replaced the row

  s->SetString("Control", "Botones_1");
  // Closing first matters: a plain assignment would open the second store while the first was
  // still open on the same file.
  s.reset();
  s = SettingsStore::Open(file);
  EXPECT_EQ(s->GetInt("Control", 0), 0);
  EXPECT_EQ(s->GetString("Control", "Botones_0"), "Botones_1");
  EXPECT_EQ(s->Count(), 1);
}

TEST_F(SettingsStoreTest, TypeChangesReplaceTheRow) {
  auto s = SettingsStore::OpenInMemory();
  s->SetInt("k", 5);
  s->SetFloat("k", 1.25f);
  EXPECT_EQ(s->TypeOf("k"), SettingType::Float);
  // Each change of type hides the old value completely: the integer 5 is gone once the float is
  // stored, and is not reached by converting 1.25.
  EXPECT_EQ(s->GetInt("k", -1), -1);
  EXPECT_EQ(s->GetFloat("k", 0), 1.25f);
  s->SetString("k", "x");
  EXPECT_EQ(s->GetFloat("k", 9.0f), 9.0f);
  s->SetInt("k", 6);
  EXPECT_EQ(s->GetInt("k", -1), 6);
  EXPECT_EQ(s->GetString("k", "d"), "d");
  // After four writes of three types there is still one row, so the key alone identifies a row and
  // the type is not part of it.
  EXPECT_EQ(s->Count(), 1);
  EXPECT_EQ(s->Keys(), std::vector<std::string>{"k"});
}

TEST_F(SettingsStoreTest, FloatsRoundTripBitForBit) {
  // These are the values a detour through decimal text or a wider type could alter: signed zeros,
  // the smallest denormals, infinities and NaNs. 0x7fa00001 has the quiet bit clear, and a
  // conversion to double and back may set it, which would change the bits.
  std::vector<float> values = {0.0f,
                               -0.0f,
                               0.1f,
                               -0.1f,
                               1.0f / 3.0f,
                               300.0f,
                               16777217.0f,  // rounds to a float; must stay that float
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::lowest(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(),
                               -std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::epsilon(),
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN(),
                               -std::numeric_limits<float>::quiet_NaN(),
                               FromBits(0x7fa00001u),  // NaN with a payload
                               FromBits(0xffc12345u)};
  // The fixed seed yields the same 2000 bit patterns on each run, so a failure can be repeated.
  // With the 19 values above that makes 2019 keys, f0 to f2018.
  std::mt19937 rng(12345);
  for (int i = 0; i < 2000; ++i) values.push_back(FromBits(static_cast<std::uint32_t>(rng())));

  std::string file = dir_ / "floats.db";
  {
    auto s = SettingsStore::Open(file);
    // One batch saves a separate commit for each of the values. It is declared after the store and
    // therefore destroyed before it, so the commit happens while the store is still open.
    SettingsStore::Batch batch(*s);
    for (size_t i = 0; i < values.size(); ++i) {
      std::string key = "f" + std::to_string(i);
      s->SetFloat(key, values[i]);
      // This read comes from inside the open batch; the loop after the reopen checks the same bits
      // again from the file.
      ASSERT_EQ(Bits(s->GetFloat(key, 42.0f)), Bits(values[i])) << i;
    }
  }
  auto s = SettingsStore::Open(file);
  for (size_t i = 0; i < values.size(); ++i) {
    std::string key = "f" + std::to_string(i);
    EXPECT_EQ(Bits(s->GetFloat(key, 42.0f)), Bits(values[i])) << "key " << key << " value " << values[i];
    EXPECT_EQ(s->TypeOf(key), SettingType::Float);
    EXPECT_EQ(s->GetInt(key, -5), -5);
  }
  // f1 is the key of -0.0. An equality check would accept 0.0 as well, so the sign is looked at
  // directly.
  EXPECT_TRUE(std::signbit(s->GetFloat("f1", 1.0f)));
}

// ---------------------------------------------------------------------------
// Persistence

TEST_F(SettingsStoreTest, PersistsAcrossCloseAndReopen) {
  std::string file = dir_ / "settings.db";
  {
    auto s = SettingsStore::Open(file);
    EXPECT_EQ(s->Count(), 0);
    EXPECT_FALSE(s->moved_aside_to().has_value());
    s->SetInt("NumeroCarreraActual", -1);
    s->SetInt("EXP", 1234);
    s->SetFloat("SCORE_RALLY_CROSS_0", 87.25f);
    s->SetString("NombrePiloto", "Ana");
    s->SetString("AvisoCookiesAceptado", "true");
    s->SetInt("EXP", 1300);  // overwrite
  }
  EXPECT_TRUE(fs::is_regular_file(file));
  {
    auto s = SettingsStore::Open(file);
    EXPECT_EQ(s->GetInt("NumeroCarreraActual", 5), -1);
    EXPECT_EQ(s->GetInt("EXP", 0), 1300);
    EXPECT_EQ(s->GetFloat("SCORE_RALLY_CROSS_0", 300.0f), 87.25f);
    EXPECT_EQ(s->GetString("NombrePiloto", "---"), "Ana");
    EXPECT_EQ(s->GetString("AvisoCookiesAceptado", "false"), "true");
    // Six writes but five rows, because the second write to EXP replaced the first.
    EXPECT_EQ(s->Count(), 5);
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"AvisoCookiesAceptado", "EXP", "NombrePiloto",
                                                   "NumeroCarreraActual", "SCORE_RALLY_CROSS_0"}));
    // A store that was reopened must accept changes too, not just show the old ones; the third
    // Open checks this.
    s->SetInt("EXP", 1400);
  }
  auto s = SettingsStore::Open(file);
  EXPECT_EQ(s->GetInt("EXP", 0), 1400);
}

TEST_F(SettingsStoreTest, KeysAreSortedBytewise) {
  auto s = SettingsStore::OpenInMemory();
  std::vector<std::string> keys = {"b", "a", "B", "aa", "a0", "", "\xc3\xb1", "z", "A", "_", "~"};
  for (const auto& k : keys) s->SetInt(k, 1);
  // std::string orders by unsigned byte value, which is the order Keys() must match: the empty key
  // first, then A, B, _, a, a0, aa, b, z, ~ and last the two-byte letter starting with 0xc3.
  // Ordering by locale or ignoring case would give another list.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(s->Keys(), keys);
  EXPECT_EQ(s->Count(), static_cast<int>(keys.size()));
}

TEST_F(SettingsStoreTest, HostileKeysAndValues) {
  // Keys with a meaning elsewhere: SQL quotes and statements, LIKE wildcards, names of bound
  // parameters, control bytes, multi-byte text, the empty key and one of 100,000 characters. Each
  // must be plain data, stored and found as it stands.
  std::vector<std::string> keys = {
      "'",
      "''",
      "\"",
      "';DROP TABLE settings;--",
      "Robert'); DROP TABLE settings; --",
      "\" OR 1=1 --",
      "%",
      "_",
      "a%",
      "\\",
      "?1",
      ":key",
      "@x",
      "$y",
      "key with spaces",
      "line\nbreak\ttab\r",
      "",
      "\x01\x02\x7f",
      "Se\xc3\xb1" "al \xc3\xb1" "and\xc3\xba",             // Señal ñandú
      "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e",               // 日本語
      "\xf0\x9f\x8f\x8e\xef\xb8\x8f\xf0\x9f\x8f\x81",       // 🏎️🏁
      "\xd8\xa7\xd9\x84\xd8\xb3\xd8\xa8\xd8\xa7\xd9\x82",   // Arabic
      std::string(100000, 'k'),
      std::string(5000, '\'') + "x",
      "PUNTUACION_PLAYER_0_CIRCUITO_17",
  };
  std::string file = dir_ / "settings.db";
  {
    auto s = SettingsStore::Open(file);
    for (size_t i = 0; i < keys.size(); ++i) {
      // The value repeats the key and adds its index, so a value returned for the wrong key is
      // noticed.
      s->SetString(keys[i], keys[i] + "|value " + std::to_string(i));
      s->SetInt(keys[i] + "#", static_cast<int>(i));
    }
    // A value may hold anything, a NUL too.
    s->SetString("nul", std::string("a\0b", 3));
    // The length is given because a string built from the bare literal would stop at the NUL and
    // compare only "a".
    EXPECT_EQ(s->GetString("nul"), std::string("a\0b", 3));
  }
  auto s = SettingsStore::Open(file);
  ASSERT_FALSE(s->moved_aside_to().has_value());
  // Each key was written twice, once plain as a string and once with a # as an integer, and "nul"
  // adds one more. A smaller count would mean that two keys had been merged.
  EXPECT_EQ(s->Count(), static_cast<int>(2 * keys.size() + 1));
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s->GetString(keys[i], "?"), keys[i] + "|value " + std::to_string(i));
    EXPECT_EQ(s->GetInt(keys[i] + "#", -1), static_cast<int>(i));
    EXPECT_TRUE(s->HasKey(keys[i]));
  }
  EXPECT_EQ(s->GetString("nul"), std::string("a\0b", 3));
  // Pattern characters match only themselves.
  EXPECT_FALSE(s->HasKey("a%b"));
  // One character shorter than a stored key: neither a prefix nor a truncated key may match.
  EXPECT_FALSE(s->HasKey(std::string(99999, 'k')));
  std::vector<std::string> want = keys;
  for (const auto& k : keys) want.push_back(k + "#");
  want.push_back("nul");
  std::sort(want.begin(), want.end());
  EXPECT_EQ(s->Keys(), want);
}

// Rows the game cannot have written (a value too big for an int, a cell of
// another type than its row says, an unknown type) read as the caller's
// default, and the log names them.
TEST_F(SettingsStoreTest, DamagedRowsReadAsTheDefaultAndAreSaid) {
  std::string file = dir_ / "settings.db";
  { SettingsStore::Open(file)->SetInt("EXP", 3); }
  // The rows go in behind the store's back, as key, type and value. The first value is 2 to the
  // power of 40 and does not fit an int, the second has text in a row marked as an integer, and
  // the third carries a type the store does not know.
  RunSql(file,
         "INSERT INTO settings VALUES ('big', 0, 1099511627776);"
         "INSERT INTO settings VALUES ('text', 0, '12');"
         "INSERT INTO settings VALUES ('kind', 7, 1)");
  // Capturing starts before the Open so that a complaint is seen whether it comes when opening or
  // when reading.
  LogCapture log;
  auto s = SettingsStore::Open(file);
  EXPECT_EQ(s->GetInt("EXP", 0), 3);
  EXPECT_EQ(s->GetInt("big", 5), 5);
  EXPECT_EQ(s->GetInt("text", 5), 5);
  EXPECT_EQ(s->TypeOf("kind"), std::nullopt);
  // The row is there, so HasKey says yes although TypeOf has no answer.
  EXPECT_TRUE(s->HasKey("kind"));
  EXPECT_EQ(s->GetInt("kind", 5), 5);
  for (const char* k : {"\"big\"", "\"text\"", "\"kind\""}) EXPECT_TRUE(log.Contains(k)) << k;
  // A normal write replaces the damaged row, and the key is usable again.
  s->SetInt("big", 4);
  EXPECT_EQ(s->GetInt("big", 5), 4);
}

// ---------------------------------------------------------------------------
// Batches

// Another program reading the file sees a batch only when the outermost
// one ends.
TEST_F(SettingsStoreTest, BatchCommitsAtTheOutermostEnd) {
  std::string file = dir_ / "settings.db";
  auto writer = SettingsStore::Open(file);
  ASSERT_FALSE(writer->in_memory());
  writer->SetInt("before", 1);
  // Outside a batch a write is visible in the file at once. This also shows that Peek finds a
  // committed value, without which the empty results below would prove nothing.
  ASSERT_EQ(Peek(file, "before"), "1");
  {
    SettingsStore::Batch outer(*writer);
    writer->SetInt("a", 1);
    EXPECT_EQ(writer->GetInt("a", 0), 1);  // the writer reads its own writes
    {
      SettingsStore::Batch inner(*writer);
      writer->SetString("b", "two");
      {
        SettingsStore::Batch innermost(*writer);
        writer->SetFloat("c", 3.5f);
      }
    }
    // The inner batches ended: nothing is committed yet.
    EXPECT_EQ(Peek(file, "a"), std::nullopt);
    EXPECT_EQ(Peek(file, "b"), std::nullopt);
    EXPECT_EQ(Peek(file, "c"), std::nullopt);
    // Written after the inner batches have ended, this still belongs to the outer one and is
    // committed along with the rest.
    writer->SetInt("d", 4);
  }
  // The outermost batch has just ended, and the writes from all three levels appear together.
  EXPECT_EQ(Peek(file, "a"), "1");
  EXPECT_EQ(Peek(file, "b"), "two");
  EXPECT_EQ(Peek(file, "c"), "3.5");
  EXPECT_EQ(Peek(file, "d"), "4");

  // After the batch, writes commit one by one again.
  writer->SetInt("e", 5);
  EXPECT_EQ(Peek(file, "e"), "5");
  writer.reset();
  // Six keys: before, a, b, c, d and e.
  EXPECT_EQ(SettingsStore::Open(file)->Count(), 6);
}

TEST_F(SettingsStoreTest, BatchInMemory) {
  auto s = SettingsStore::OpenInMemory();
  {
    SettingsStore::Batch b(*s);
    // Two batches in one scope nest as well: c is destroyed first and b, the outermost, ends the
    // batch.
    SettingsStore::Batch c(*s);
    for (int i = 0; i < 300; ++i) s->SetInt("k" + std::to_string(i), i);
  }
  EXPECT_EQ(s->Count(), 300);
  EXPECT_EQ(s->GetInt("k299", 0), 299);
}

TEST_F(SettingsStoreTest, EmptyBatchAndReadsInBatch) {
  std::string file = dir_ / "settings.db";
  auto s = SettingsStore::Open(file);
  s->SetInt("x", 1);
  {
    // A batch without writes must end cleanly and leave the store able to begin the next one.
    SettingsStore::Batch b(*s);
  }
  {
    SettingsStore::Batch b(*s);
    EXPECT_EQ(s->GetInt("x", 0), 1);
    EXPECT_EQ(s->Keys().size(), 1u);
  }
  EXPECT_EQ(s->GetInt("x", 0), 1);
}

// ---------------------------------------------------------------------------
// Paths that cannot be used

// The game's own folders are created; a folder named by --store is not.
TEST_F(SettingsStoreTest, CreatesTheMissingFoldersOfItsOwnLocationOnly) {
  // Neither a nor b exists yet, so opening the default path has to create the whole chain of
  // folders.
  EnvGuard xdg("XDG_DATA_HOME", dir_ / "a/b");
  const std::string own = DefaultStorePath();
  {
    auto s = SettingsStore::Open(own);
    EXPECT_FALSE(s->in_memory());
    s->SetInt("x", 1);
  }
  EXPECT_TRUE(fs::is_regular_file(own));
  EXPECT_EQ(SettingsStore::Open(own)->GetInt("x", 0), 1);

  LogCapture log;
  const std::string named = dir_ / "no/such/folder/settings.db";
  auto s = SettingsStore::Open(named);
  EXPECT_TRUE(s->in_memory());
  // Falling back to memory and refusing are separate states; a missing folder leads to the first.
  EXPECT_FALSE(s->refused());
  EXPECT_TRUE(log.Contains("does not exist")) << testing::PrintToString(log.lines());
  EXPECT_TRUE(log.Contains("unsaved"));
  s->SetInt("x", 2);
  EXPECT_EQ(s->GetInt("x", 0), 2);
  // Checking the topmost missing folder is enough, since nothing below it could exist without it.
  EXPECT_FALSE(fs::exists(dir_ / "no"));
}

TEST_F(SettingsStoreTest, DirectoryAsPathFallsBackToMemory) {
  std::string file = dir_ / "settings.db";
  fs::create_directory(file);
  // The file inside makes damage visible: if the folder were emptied, replaced or moved aside,
  // this content would be gone from its place.
  WriteFile(file + "/inside", "keep");
  LogCapture log;
  auto s = SettingsStore::Open(file);
  EXPECT_TRUE(s->in_memory());
  EXPECT_EQ(s->path(), "");
  EXPECT_FALSE(s->moved_aside_to().has_value());
  EXPECT_TRUE(log.Contains("[error]"));
  EXPECT_TRUE(log.Contains(file));
  s->SetInt("x", 3);
  EXPECT_EQ(s->GetInt("x", 0), 3);
  {
    // Batches must work in the fallback as well, so callers need not know which kind of store they
    // hold.
    SettingsStore::Batch b(*s);
    s->SetString("y", "z");
  }
  EXPECT_EQ(s->GetString("y", ""), "z");
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_EQ(ReadFile(file + "/inside"), "keep");
  EXPECT_FALSE(fs::exists(file + ".unusable"));
}

TEST_F(SettingsStoreTest, FileAsParentFolderFallsBackToMemory) {
  std::string blocker = dir_ / "blocker";
  WriteFile(blocker, "a file");
  LogCapture log;
  // A folder cannot be created beneath a regular file, so this path stays impossible whatever the
  // permissions are.
  auto s = SettingsStore::Open(blocker + "/sub/settings.db");
  EXPECT_TRUE(s->in_memory());
  EXPECT_TRUE(log.Contains("[error]"));
  EXPECT_EQ(ReadFile(blocker), "a file");
  s->SetInt("x", 1);
  EXPECT_EQ(s->GetInt("x", 0), 1);
}

TEST_F(SettingsStoreTest, EmptyPathFallsBackToMemory) {
  LogCapture log;
  auto s = SettingsStore::Open("");
  EXPECT_TRUE(s->in_memory());
  EXPECT_TRUE(log.Contains("[error]"));
  s->SetInt("x", 1);
  EXPECT_EQ(s->GetInt("x", 0), 1);
}

TEST_F(SettingsStoreTest, PathThatLooksLikeAUri) {
  // SQLite is built with URIs: a relative "file:" name must still be a file.
  std::string cwd = fs::current_path();
  fs::current_path(dir_.path());
  {
    // Read as a URI this would name a database in memory and lose every setting. It must instead
    // be a file with exactly this name, question mark included, which the check after the block
    // looks for.
    auto s = SettingsStore::Open("file:settings.db?mode=memory");
    EXPECT_FALSE(s->in_memory());
    s->SetInt("x", 1);
  }
  EXPECT_TRUE(fs::is_regular_file(dir_ / "file:settings.db?mode=memory"));
  // The working directory belongs to the whole process, so it is put back for the tests that
  // follow.
  fs::current_path(cwd);
}

// Runs `body` in a child process as an unprivileged user (root ignores file
// permissions); returns its exit status, or -1 if it did not exit.
int RunAsNobody(const std::function<int()>& body) {
  // The body runs in a copy of the process: what it changes in memory is lost, and only its return
  // value comes back. Bodies therefore return a different small number for each failed check
  // instead of using EXPECT.
  pid_t pid = ::fork();
  if (pid == 0) {
    // The group has to go first, because once the user id is given up the process may no longer
    // change its group. Status 90 means that dropping the rights failed, not the body. The child
    // leaves through _exit so that it does not run the parent's cleanup or flush its buffers a
    // second time.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SettingsStoreTest, PermissionDeniedFallsBackToMemory) {
  // A folder the unprivileged user can enter but not write to, holding a file
  // it cannot read.
  fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
  std::string locked = dir_ / "locked.db";
  {
    // Written with the test's own rights and closed at the end of the block; the chmod below then
    // leaves access to the owner alone.
    auto s = SettingsStore::Open(locked);
    s->SetInt("x", 1);
  }
  ::chmod(locked.c_str(), 0600);
  // Kept to show afterwards that the failed Open changed no byte of a file it could not use.
  std::string before = ReadFile(locked);

  int rc = RunAsNobody([&] {
    LogCapture log;
    auto s = SettingsStore::Open(locked);
    if (!s->in_memory()) return 1;
    if (s->moved_aside_to().has_value()) return 2;
    if (!log.Contains("[error]") || !log.Contains(locked)) return 3;
    // Settings must still work for the length of this run, even though they cannot be saved.
    s->SetInt("y", 2);
    if (s->GetInt("y", 0) != 2) return 4;
    // A new file in a folder it cannot write to.
    auto t = SettingsStore::Open(dir_ / "new.db");
    if (!t->in_memory()) return 5;
    return 0;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(SameBytes(ReadFile(locked), before));
  EXPECT_FALSE(fs::exists(locked + ".unusable"));
  EXPECT_FALSE(fs::exists(dir_ / "new.db"));
}

// A store the user cannot write shows the latest saved progress, the -wal a
// killed run left included, and says that nothing of this run is saved.
TEST_F(SettingsStoreTest, ReadOnlyFileIsReadIntoMemory) {
  struct Case {
    const char* name;
    bool wal_left;  // the last run was killed before its -wal was merged
  };
  for (const Case c : {Case{"closed", false}, Case{"killed with a -wal", true}}) {
    SCOPED_TRACE(c.name);
    // Each case has its own file, so the -wal of one cannot affect the other.
    const std::string file = dir_ / (std::string(c.wal_left ? "wal" : "closed") + ".db");
    // The writer is a separate process because a kill is the way to leave a -wal behind: no
    // destructor runs and SQLite cannot merge it. In the other case the inner block closes the
    // store before _exit, which would skip the destructor.
    pid_t writer = ::fork();
    if (writer == 0) {
      {
        auto s = SettingsStore::Open(file);
        s->SetInt("EXP", 77);
        s->SetString("NombrePiloto", "Luz");
        if (c.wal_left) ::raise(SIGKILL);
      }
      ::_exit(0);
    }
    ::waitpid(writer, nullptr, 0);
    // Confirms the starting point; without the -wal the second case would merely repeat the first.
    ASSERT_EQ(fs::exists(file + "-wal"), c.wal_left);
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    // Others may read all three files but write none. In the closed case the chmod of a missing
    // -wal or -shm fails, and the result is ignored.
    for (const char* sfx : {"", "-wal", "-shm"}) ::chmod((file + sfx).c_str(), 0644);
    const std::string before = ReadFile(file), wal_before = ReadFile(file + "-wal");
    int rc = RunAsNobody([&] {
      LogCapture log;
      auto s = SettingsStore::Open(file);
      if (!s->in_memory()) return 1;
      if (!log.Contains("[error]")) return 2;
      if (s->GetInt("EXP", 0) != 77) return 3;  // the settings are still there
      if (s->GetString("NombrePiloto", "---") != "Luz") return 4;
      s->SetInt("EXP", 78);  // kept in memory only
      if (s->GetInt("EXP", 0) != 78) return 5;
      // The store must say that progress is not being saved and give the reason, since its reads
      // and writes look normal to the caller.
      if (s->progress_saved() || s->save_problem().find("read-only") == std::string::npos) return 6;
      return 0;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(SameBytes(ReadFile(file), before));
    EXPECT_TRUE(SameBytes(ReadFile(file + "-wal"), wal_before));
    // Opened again with the test's own rights, the file still says 77: the 78 set in the child
    // stayed in that process.
    EXPECT_EQ(SettingsStore::Open(file)->GetInt("EXP", 0), 77);
  }
}

// A disk with no room left at start still shows the saved progress; what
// cannot be written is said. The file-size limit stands in for the full
// disk: neither the file nor the -wal a killed run left may grow, so
// reading works and any write fails.
TEST_F(SettingsStoreTest, FullDiskAtStartStillShowsTheSavedProgress) {
  std::string file = dir_ / "settings.db";
  pid_t writer = ::fork();
  if (writer == 0) {
    auto s = SettingsStore::Open(file);
    s->SetInt("EXP", 77);
    // A -wal longer than the -shm index, so that the limit below lets
    // SQLite use the index and still grows no file.
    for (int i = 0; i < 12; ++i) s->SetString("pad" + std::to_string(i), std::string(4000, 'p'));
    ::raise(SIGKILL);
  }
  ::waitpid(writer, nullptr, 0);
  ASSERT_TRUE(fs::exists(file + "-wal"));
  // The padding of 12 times 4000 characters makes the -wal outgrow the index. If it did not, the
  // limit taken from the sizes below could stop SQLite from using its index, and the test would
  // measure something else.
  ASSERT_GT(fs::file_size(file + "-wal"), fs::file_size(file + "-shm"));
  const auto full = static_cast<rlim_t>(std::max(fs::file_size(file), fs::file_size(file + "-wal")));
  pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Going past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with an error instead, much as on a full disk. The limit is set in a
    // child so that the parent can go on writing.
    struct rlimit lim = {full, full};
    if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) ::_exit(10);
    LogCapture log;
    auto s = SettingsStore::Open(file);
    // Unlike the read-only case, the store stays on its file here, because the file can be opened
    // and only growth is impossible.
    if (s->in_memory() || s->refused()) ::_exit(11);
    if (s->GetInt("EXP", 0) != 77) ::_exit(12);
    // These 100,000 characters cannot fit under the limit, so this write has to fail.
    s->SetString("NombrePiloto", std::string(100000, 'x'));
    if (!log.Contains("[error]") || !log.Contains("\"NombrePiloto\"")) ::_exit(13);
    if (s->progress_saved()) ::_exit(15);
    // The failed write must not take the earlier settings with it.
    if (s->GetInt("EXP", 0) != 77) ::_exit(14);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by a signal has no exit status, so this is checked first. After that, a status
  // from 10 to 15 tells which check in the child failed.
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(SettingsStore::Open(file)->GetInt("EXP", 0), 77);
}

// A write that fails (here the file-size limit stands in for a full disk)
// logs the key and the store keeps running.
TEST_F(SettingsStoreTest, FailedWriteIsLoggedAndTheStoreKeepsRunning) {
  std::string file = dir_ / "settings.db";
  pid_t pid = ::fork();
  if (pid == 0) {
    auto s = SettingsStore::Open(file);
    // Saved before the limit applies, so it must survive everything that follows.
    s->SetInt("before", 1);
    ::signal(SIGXFSZ, SIG_IGN);
    // 256 KiB leaves room for small writes, while the strings of 1 MiB below are four times as
    // large and must fail.
    struct rlimit lim = {256 * 1024, 256 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) ::_exit(10);
    LogCapture log;
    s->SetString("too.big", std::string(1 << 20, 'x'));
    if (!log.Contains("too.big") || !log.Contains("[error]")) ::_exit(11);
    {
      // The same failure inside a batch: the log must name the key here too, and the store must be
      // usable once the batch has ended.
      SettingsStore::Batch b(*s);
      s->SetInt("in.batch", 5);
      s->SetString("too.big.in.batch", std::string(1 << 20, 'y'));
    }
    if (!log.Contains("too.big.in.batch")) ::_exit(12);
    if (s->GetInt("before", 0) != 1) ::_exit(13);
    // The writes that failed stay on record as the reason why progress is not saved.
    if (s->progress_saved() || s->save_problem().find("a write failed") == std::string::npos) ::_exit(15);
    // A small write after the failures must work again, and the parent looks for it in the file.
    s->SetInt("after", 2);
    if (s->GetInt("after", 0) != 2) ::_exit(14);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_EQ(WEXITSTATUS(status), 0);
  // The limit applied to the child alone, so this Open works under normal conditions and sees what
  // really reached the disk.
  auto s = SettingsStore::Open(file);
  EXPECT_FALSE(s->moved_aside_to().has_value());
  EXPECT_EQ(s->GetInt("before", 0), 1);
  EXPECT_EQ(s->GetInt("after", 0), 2);
  EXPECT_FALSE(s->HasKey("too.big"));
}

// ---------------------------------------------------------------------------

TEST_F(SettingsStoreTest, DefaultStorePath) {
  // The choices are tried in order: an absolute XDG_DATA_HOME, then HOME with .local/share, then
  // the current folder. Both variables are guarded because the test changes and removes them.
  EnvGuard xdg("XDG_DATA_HOME");
  EnvGuard home("HOME");
  ::setenv("XDG_DATA_HOME", "/data/me", 1);
  ::setenv("HOME", "/home/me", 1);
  EXPECT_EQ(DefaultStorePath(), "/data/me/rallycross/settings.db");
  ::setenv("XDG_DATA_HOME", "", 1);
  // A variable that is set but empty counts as not set. Taken literally it would give a path
  // starting at the root folder.
  EXPECT_EQ(DefaultStorePath(), "/home/me/.local/share/rallycross/settings.db");
  ::setenv("XDG_DATA_HOME", "relative/dir", 1);  // invalid for XDG base directories
  EXPECT_EQ(DefaultStorePath(), "/home/me/.local/share/rallycross/settings.db");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DefaultStorePath(), "/home/me/.local/share/rallycross/settings.db");
  ::unsetenv("HOME");
  // With neither variable there is no home to build on, so the file goes straight into the current
  // folder, without the rallycross folder.
  EXPECT_EQ(DefaultStorePath(), "./settings.db");
}

}  // namespace
}  // namespace rc
