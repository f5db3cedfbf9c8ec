// The settings store's table on SQLite.
//
//   CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)
//   WITHOUT ROWID
// with `type` a SettingType and `value` an INTEGER (Int), a REAL (Float; a
// float widens to a double exactly, so it narrows back to the same float) or
// a TEXT (String). SQLite cannot store a NaN as a REAL (it binds as NULL), so
// a NaN float is stored as a 4-byte BLOB holding its bits, big-endian: every
// float, NaN payloads included, reads back bit for bit.
#include "platform/store_sqlite.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/log.h"
#include "platform/quoted.h"

namespace rc::store {

// The connection's own message names the detail, but it describes only the latest call on `db`. It
// is used only while its code still equals `rc`; otherwise, or with no connection, the generic
// text for the code is given.
std::string ErrorText(sqlite3* db, int rc) {
  if (db != nullptr && sqlite3_errcode(db) == rc) return fmt::format("{} (code {})", sqlite3_errmsg(db), rc);
  return fmt::format("{} (code {})", sqlite3_errstr(rc), rc);
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Gives the first column of the first row as text. A query with no rows yields an empty string and
// SQLITE_OK, so callers that must tell the two apart cannot rely on the code.
int QueryText(sqlite3* db, const char* sql, std::string* out) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(st, 0);
    out->assign(t != nullptr ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    out->clear();
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  return rc;
}

// The low byte is the primary code and the rest the extended detail: SQLITE_BUSY_SNAPSHOT is 517,
// and 517 & 0xff is 5, SQLITE_BUSY. Without the mask, extended codes, which Harden turns on, would
// be missed.
bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// These codes speak of the file's content, and Inspect reports them as Garbage. I/O and permission
// errors stay out, since they say nothing about what the file holds.
bool IsUnusableCode(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_SCHEMA:
      return true;
    default:
      return false;
  }
}

namespace {

constexpr char kViaFolder[] = "/proc/self/fd/";
// Well below SQLite's 512, leaving room for "-journal" and the like.
constexpr std::size_t kLongestSqlitePath = 480;

// The system's VFS; its pAppData is its own, so ours keeps it.
sqlite3_vfs* system_vfs = nullptr;

// Names made by SqliteName pass through unchanged: resolving the descriptor link would bring back
// the long folder name they exist to avoid. Other names take the system's route. The length test
// uses >= because the terminating NUL must fit in `out` too.
int FullPathname(sqlite3_vfs*, const char* name, int n_out, char* out) {
  sqlite3_vfs* system = system_vfs;
  if (std::strncmp(name, kViaFolder, sizeof kViaFolder - 1) != 0) return system->xFullPathname(system, name, n_out, out);
  if (static_cast<int>(std::strlen(name)) >= n_out) return SQLITE_CANTOPEN;
  std::strcpy(out, name);
  return SQLITE_OK;
}

// One descriptor per folder named so, kept for the process: few stores open.
int FolderFd(const std::string& folder) {
  static std::mutex mu;
  static std::map<std::string, int> fds;
  std::lock_guard lock(mu);
  // The descriptor must stay open, because its number is part of the name SQLite was given and may
  // use again for the journal files. A failed open is not remembered, so a later call tries again.
  if (auto it = fds.find(folder); it != fds.end()) return it->second;
  const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) fds.emplace(folder, fd);
  return fd;
}

}  // namespace

// Copies the default VFS and swaps one method. Registering with 0 keeps the system's VFS as the
// default for other connections. If registration fails the result is null, which sqlite3_open_v2
// takes as the default VFS.
const char* StoreVfs() {
  static sqlite3_vfs vfs = [] {
    system_vfs = sqlite3_vfs_find(nullptr);
    sqlite3_vfs v = *system_vfs;
    v.zName = "rallycross-store";
    v.xFullPathname = FullPathname;
    v.pNext = nullptr;
    return v;
  }();
  static const int registered = sqlite3_vfs_register(&vfs, 0);
  return registered == SQLITE_OK ? vfs.zName : nullptr;
}

std::string SqliteName(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(path, ec);
  // The absolute length decides, as SQLite makes names absolute itself. With a 500-byte folder
  // held by descriptor 7, "<folder>/a.db" becomes "/proc/self/fd/7/a.db". If the folder cannot be
  // opened, the plain path is used.
  if (!ec && full.string().size() > kLongestSqlitePath && full.filename().string().size() < 255) {
    const int fd = FolderFd(full.parent_path().string());
    if (fd >= 0) return fmt::format("{}{}/{}", kViaFolder, fd, full.filename().string());
  }
  // A leading "file:" could be read as a URI; "./" makes it an ordinary relative name for the same
  // file.
  if (path.rfind("file:", 0) == 0) return "./" + path;
  return path;
}

std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  // Bytes outside the plain set are percent-encoded, so a '?', '#' or '%' in a file name cannot
  // end the path or start a parameter: "a b?.db" becomes "file:a%20b%3F.db" before the parameters
  // are added. The unsigned type keeps bytes from 0x80 up as two hex digits.
  for (unsigned char c : SqliteName(path)) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~')
      uri += static_cast<char>(c);
    else
      uri += fmt::format("%{:02X}", c);
  }
  return uri + "?mode=ro&immutable=1";
}

// Meant to run right after opening, before any statement reads the file, so that a schema from an
// unknown file cannot bring its own triggers or views into play.
void Harden(sqlite3* db) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
}

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The text is fetched before its length, so that the byte count is that of the UTF-8 form. Using
// the count keeps any NUL inside the value.
std::string Text(sqlite3_stmt* st, int col) {
  const unsigned char* t = sqlite3_column_text(st, col);
  return std::string(t != nullptr ? reinterpret_cast<const char*>(t) : "",
                     static_cast<size_t>(sqlite3_column_bytes(st, col)));
}

}  // namespace

// An empty result means ours. Otherwise `*code` tells the kinds of refusal apart: SQLITE_OK means
// the content was read and judged, anything else is the SQLite error that stopped the reading.
// `*stamped` is true only when both application_id and user_version already have our values.
std::string CheckOurs(sqlite3* db, int* code, bool* stamped) {
  *code = SQLITE_OK;
  *stamped = false;
  auto fail = [&](int rc) {
    *code = rc;
    return ErrorText(db, rc);
  };
  // Reading the header: garbage gives SQLITE_NOTADB here.
  std::string check;
  int rc = QueryText(db, "PRAGMA quick_check(1)", &check);
  if (rc != SQLITE_OK) return fail(rc);
  if (check != "ok") return fmt::format("quick_check failed: {}", check);

  std::string app, version;
  rc = QueryText(db, "PRAGMA application_id", &app);
  if (rc == SQLITE_OK) rc = QueryText(db, "PRAGMA user_version", &version);
  if (rc != SQLITE_OK) return fail(rc);
  const long long app_id = std::atoll(app.c_str());
  const long long user_version = std::atoll(version.c_str());
  // An id of 0 goes on to the table test below, which then has to decide alone.
  if (app_id != 0 && app_id != kApplicationId)
    return fmt::format("it belongs to another application (application_id {:#x})", app_id);
  if (app_id == kApplicationId && user_version > kSchemaVersion)
    return fmt::format("it was written by a newer version of the game (schema {})", user_version);

  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &st, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  int objects = 0;
  std::string table_sql;
  bool found = false;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    ++objects;
    // SQLite table names ignore case, so "Settings" is found here too, but its text must still
    // match exactly below.
    if (Lower(Text(st, 1)) == "settings" && Text(st, 0) == "table") {
      found = true;
      table_sql = Text(st, 2);
    }
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return fail(rc);
  if (objects == 0) {
    // Nothing yet: ours only when it says so (a fresh store is created with
    // its identity in the same transaction as its table).
    if (app_id == kApplicationId) {
      *stamped = user_version == kSchemaVersion;
      return "";
    }
    return "it is an empty database without our identity";
  }
  if (!found) return fmt::format("it holds another schema ({} objects, no \"settings\" table)", objects);
  // One object is the whole schema: the key of a WITHOUT ROWID table gets no index entry of its
  // own. An added index, view or trigger therefore makes the count 2 and fails.
  if (objects != 1 || table_sql != kTableSql) {
    if (app_id == kApplicationId)
      return fmt::format("its \"settings\" table has the wrong columns ({} objects: {})", objects, table_sql);
    return "its \"settings\" table is not the one the game writes";
  }
  *stamped = app_id == kApplicationId && user_version == kSchemaVersion;
  return "";
}

// Goes deeper than the quick_check in CheckOurs, as it also compares indexes with their tables.
// The argument 1 stops at the first problem, enough for the log.
std::string FindDamage(sqlite3* db) {
  std::string check;
  int rc = QueryText(db, "PRAGMA integrity_check(1)", &check);
  if (rc != SQLITE_OK) return fmt::format("the integrity check cannot run: {}", ErrorText(db, rc));
  if (check != "ok") return fmt::format("the integrity check failed: {}", Escaped(check, 120));
  std::string n;
  rc = QueryText(db, "SELECT count(*) FROM settings WHERE typeof(key) <> 'text'", &n);
  if (rc != SQLITE_OK) return "";  // a fresh file has no table yet
  if (n != "0") return fmt::format("{} key rows are not text", n);
  return "";
}

int LoadAll(sqlite3* db, ValueMap* out) {
  sqlite3_stmt* st = nullptr;
  // A key that is not text is damage (FindDamage): it must not shadow the
  // text key it reads as.
  int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings WHERE typeof(key) = 'text'", -1, &st,
                              nullptr);
  if (rc != SQLITE_OK) {
    // A fresh file has no table yet.
    std::string n;
    // Only a table that is truly absent counts as an empty store; any other failure to prepare
    // returns its own code.
    if (QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'settings'", &n) == SQLITE_OK && n == "0")
      return SQLITE_OK;
    return rc;
  }
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    Value v;
    // A row stays unreadable until its type and storage class agree. It still enters the map, so
    // the key is known although its value is not.
    v.readable = false;
    if (sqlite3_column_type(st, 1) == SQLITE_INTEGER) {
      const sqlite3_int64 t = sqlite3_column_int64(st, 1);
      if (t >= 0 && t <= 2) v.type = static_cast<SettingType>(t);
    }
    const int vt = sqlite3_column_type(st, 2);
    if (v.type == SettingType::Int && vt == SQLITE_INTEGER) {
      const sqlite3_int64 x = sqlite3_column_int64(st, 2);
      // An SQLite integer has 64 bits: 3000000000 exceeds INT_MAX (2147483647) and is marked
      // unreadable rather than wrapped.
      v.readable = x >= INT_MIN && x <= INT_MAX;
      if (v.readable) v.i = static_cast<int>(x);
    } else if (v.type == SettingType::Float && vt == SQLITE_FLOAT) {
      v.f = static_cast<float>(sqlite3_column_double(st, 2));
      v.readable = true;
    } else if (v.type == SettingType::Float && vt == SQLITE_BLOB && sqlite3_column_bytes(st, 2) == 4) {
      const auto* b = static_cast<const unsigned char*>(sqlite3_column_blob(st, 2));
      // The reverse of BindRow: bytes 7F C0 00 01 give 0x7FC00001. Copying the bits avoids a
      // numeric conversion, which would lose them.
      const std::uint32_t bits =
          (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
      std::memcpy(&v.f, &bits, sizeof v.f);
      v.readable = true;
    } else if (v.type == SettingType::String && vt == SQLITE_TEXT) {
      v.s = Text(st, 2);
      v.readable = true;
    }
    if (!v.readable)
      LogWarning("settings store: {} holds a value that is not of its type; it reads as the default",
                 LogKey(Text(st, 0)));
    (*out)[Text(st, 0)] = std::move(v);
  }
  sqlite3_finalize(st);
  // When the scan breaks off, `*out` keeps the rows read so far, so the code must be checked
  // before the map is taken as complete.
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Taking the write lock first means no other connection can create the table between the check and
// the CREATE. Table, id and version commit together or not at all. An existing table is kept and
// only stamped.
int Initialize(sqlite3* db) {
  int rc = Exec(db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return rc;
  std::string n;
  rc = QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'settings'", &n);
  if (rc == SQLITE_OK && n == "0") rc = Exec(db, kTableSql);
  if (rc == SQLITE_OK) rc = Exec(db, fmt::format("PRAGMA application_id = {}", kApplicationId).c_str());
  if (rc == SQLITE_OK) rc = Exec(db, fmt::format("PRAGMA user_version = {}", kSchemaVersion).c_str());
  if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
  // Some errors make SQLite roll back by itself, and autocommit is then on again. ROLLBACK runs
  // only if the transaction is still open, and `rc` keeps the first error.
  if (rc != SQLITE_OK && sqlite3_get_autocommit(db) == 0) Exec(db, "ROLLBACK");
  return rc;
}

// Parameters are 1 key, 2 type, 3 value. Key and string are bound without a copy, so `key` and `v`
// must stay alive and unchanged until the statement has run and is rebound or finalized.
void BindRow(sqlite3_stmt* st, const std::string& key, const Value& v) {
  sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  const SettingType type = v.type.value_or(SettingType::Int);
  sqlite3_bind_int(st, 2, static_cast<int>(type));
  switch (type) {
    case SettingType::Int:
      sqlite3_bind_int(st, 3, v.i);
      break;
    case SettingType::Float:
      if (std::isnan(v.f)) {
        std::uint32_t bits;
        std::memcpy(&bits, &v.f, sizeof bits);
        const unsigned char b[4] = {static_cast<unsigned char>(bits >> 24), static_cast<unsigned char>(bits >> 16),
                                    static_cast<unsigned char>(bits >> 8), static_cast<unsigned char>(bits)};
        // `b` ends with this block, so SQLite has to copy it here, unlike the strings.
        sqlite3_bind_blob(st, 3, b, 4, SQLITE_TRANSIENT);
      } else {
        sqlite3_bind_double(st, 3, static_cast<double>(v.f));
      }
      break;
    case SettingType::String:
      sqlite3_bind_text64(st, 3, v.s.data(), v.s.size(), SQLITE_STATIC, SQLITE_UTF8);
      break;
  }
}

std::string LogKey(std::string_view key) {
  constexpr size_t kMax = 120;
  std::string out = "\"";
  for (char c : key.substr(0, kMax)) {
    unsigned char u = static_cast<unsigned char>(c);
    // Quotes and backslashes are escaped as well as control bytes, so a key cannot forge a log
    // line or its own closing quote: a newline shows as \x0a. Bytes from 0x80 up pass, keeping
    // UTF-8 legible.
    if (u < 0x20 || u == 0x7f || c == '"' || c == '\\')
      out += fmt::format("\\x{:02x}", u);
    else
      out += c;
  }
  out += '"';
  if (key.size() > kMax) out += fmt::format("... ({} bytes)", key.size());
  return out;
}

std::string KeyList(const std::vector<std::string>& keys) {
  constexpr size_t kMaxLogged = 12;
  std::string list;
  for (size_t i = 0; i < keys.size() && i < kMaxLogged; ++i) list += (list.empty() ? "" : ", ") + LogKey(keys[i]);
  // With 15 keys, 12 are listed, followed by " and 3 more".
  if (keys.size() > kMaxLogged) list += fmt::format(" and {} more", keys.size() - kMaxLogged);
  return list;
}

}  // namespace rc::store
