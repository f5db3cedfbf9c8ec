#pragma once
// What the settings store's pieces share on SQLite: the file's identity and
// schema, the hardened connection, and rows to and from the table. Only for
// platform/settings_store.cpp, store_recovery.cpp and store_writer.cpp.
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_store.h"

namespace rc::store {

// Our database's identity in its header: application_id 'RCST' and the
// schema version in user_version.
constexpr std::int32_t kApplicationId = 0x52435354;
constexpr int kSchemaVersion = 1;

// The table, written exactly like this by every build of the game: a store
// without the identity (an older build) is ours only with this very text.
constexpr char kTableSql[] =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// One value as the store holds it. `type` is empty for a row whose type
// column is not one of ours; `readable` is false when the cell does not hold
// what its type says (a damaged row): such a key exists but reads as the
// caller's default.
struct Value {
  std::optional<SettingType> type;
  bool readable = true;
  int i = 0;
  float f = 0.0f;
  std::string s;
};

using ValueMap = std::map<std::string, Value, std::less<>>;

// A batch of writes, committed in one transaction.
struct Job {
  std::uint64_t seq = 0;
  std::vector<std::pair<std::string, Value>> rows;
};

std::string ErrorText(sqlite3* db, int rc);
int Exec(sqlite3* db, const char* sql);
// Runs a statement that yields one cell, read as text ("" when no row).
int QueryText(sqlite3* db, const char* sql, std::string* out);
bool IsBusy(int rc);
// Codes that say the file is not a usable database.
bool IsUnusableCode(int rc);

// The name SQLite is given: with URIs compiled in, a relative "file:..."
// would be read as a URI. A path too long for SQLite (it takes 512 bytes,
// with "-journal" added) is named through its folder, held open:
// "/proc/self/fd/N/<file name>", which the kernel resolves.
std::string SqliteName(const std::string& path);
// The VFS every store connection uses: the system's, except that a name
// made by SqliteName through a folder is kept as it is instead of being
// resolved back to the long path.
const char* StoreVfs();
// A "file:" URI that opens `path` read-only and immutable: no locks, no
// -shm, nothing written, a -wal ignored.
std::string ImmutableUri(const std::string& path);

// Restricts what a database file can make the connection do.
void Harden(sqlite3* db);

// Checks that the open database is a store of ours (or holds nothing yet).
// Returns "" when usable, else why not; `*code` gets the SQLite error when
// one happened. `*stamped` tells whether it carries our identity and
// version already.
std::string CheckOurs(sqlite3* db, int* code, bool* stamped);

// Damage that the quick check at open does not see, in a store of ours: keys
// out of order (the full integrity check) or a key row that is not text.
// "" when none, else what is wrong.
std::string FindDamage(sqlite3* db);

// Reads every row whose key is text; a missing table reads as empty. On an
// error midway what was read stays in `out`.
int LoadAll(sqlite3* db, ValueMap* out);

// Creates the table and stamps the identity, in one transaction.
int Initialize(sqlite3* db);

// Binds one row to an upsert statement (?1 key, ?2 type, ?3 value).
void BindRow(sqlite3_stmt* st, const std::string& key, const Value& v);

// A key as it appears in the log: quoted, shortened when very long, control
// characters escaped so that a key cannot break the log line.
std::string LogKey(std::string_view key);
// The first few keys of a list, for the log.
std::string KeyList(const std::vector<std::string>& keys);

}  // namespace rc::store
