// The settings store on SQLite. See settings_store.h for the contract.
//
// Physical format: one table
//   CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)
//   WITHOUT ROWID
// with `type` a SettingType and `value` an INTEGER (Int), a REAL (Float; a
// float widens to a double exactly, so it narrows back to the same float) or
// a TEXT (String). SQLite cannot store a NaN as a REAL (it binds as NULL), so
// a NaN float is stored as a 4-byte BLOB holding its bits, big-endian: every
// float, NaN payloads included, reads back bit for bit. The header carries
// application_id 'RCST' and user_version 1.
//
// Durability: journal_mode=WAL with synchronous=FULL. In WAL mode a commit
// appends the changed pages to the -wal file and, with FULL, fsyncs it before
// the commit returns, so a Set* that returned survives a process kill and a
// power cut; it costs one fsync per commit, where the rollback journal needs
// about three (journal, database, directory after the journal's removal).
// (WAL with synchronous=NORMAL would not be durable on power loss, hence
// FULL.) Where WAL cannot be used (a file system without shared memory, say)
// the store falls back to the rollback journal, also with synchronous=FULL,
// which is as durable and only slower. The -wal/-shm siblings are moved aside
// with the main file when it is unusable.
//
// All keys and values are bound parameters of statements prepared once.
#include "platform/settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/log.h"

namespace rc {
namespace {

constexpr char kTable[] = "settings";
constexpr int kApplicationId = 0x52435354;  // 'RCST'
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kSiblings[] = {"-wal", "-shm", "-journal"};

constexpr char kCreateSql[] =
    "CREATE TABLE IF NOT EXISTS settings("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// A key as it appears in the log: quoted, and shortened when very long.
// Control characters are escaped so that a key cannot break the log line.
std::string LogKey(std::string_view key) {
  constexpr size_t kMax = 120;
  std::string out = "\"";
  for (char c : key.substr(0, kMax)) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == '"' || c == '\\')
      out += fmt::format("\\x{:02x}", u);
    else
      out += c;
  }
  out += '"';
  if (key.size() > kMax) out += fmt::format("... ({} bytes)", key.size());
  return out;
}

bool PathExists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// Size of a regular file, or -1 when absent or not regular.
long long FileSize(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

// Makes a new directory entry in `dir` durable.
void FsyncDir(const std::filesystem::path& dir) {
  std::string d = dir.empty() ? std::string(".") : dir.string();
  int fd = ::open(d.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// rename() that never replaces an existing file.
int RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
  // The file system cannot do it atomically: link + unlink never replaces.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  if (errno == EEXIST) return -1;
  if (PathExists(to)) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
}

// The name SQLite is given: with URIs compiled in, a relative "file:..." would
// be read as a URI.
std::string SqliteName(const std::string& path) {
  if (path.rfind("file:", 0) == 0) return "./" + path;
  return path;
}

std::string ErrorText(sqlite3* db, int rc) {
  if (db != nullptr && sqlite3_errcode(db) == rc) return fmt::format("{} (code {})", sqlite3_errmsg(db), rc);
  return fmt::format("{} (code {})", sqlite3_errstr(rc), rc);
}

// Runs SQL without results; returns the SQLite code.
int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Runs a statement that yields one text (or integer) cell.
int QueryText(sqlite3* db, const char* sql, std::string* out) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(st, 0);
    out->assign(t != nullptr ? reinterpret_cast<const char*>(t) : "",
                static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    out->clear();
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  return rc;
}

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

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// One SQLite connection and the statements kept on it.
struct Conn {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* keys = nullptr;
  sqlite3_stmt* count = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  std::string where;  // for the log: the file, or "memory"
  // The writes of the open batch, for the log if its commit fails: the
  // first few keys (as logged) and how many there were.
  std::vector<std::string> batch_keys;
  int batch_writes = 0;

  Conn() = default;
  Conn(Conn&& o) noexcept
      : db(std::exchange(o.db, nullptr)),
        get(std::exchange(o.get, nullptr)),
        set(std::exchange(o.set, nullptr)),
        keys(std::exchange(o.keys, nullptr)),
        count(std::exchange(o.count, nullptr)),
        begin(std::exchange(o.begin, nullptr)),
        commit(std::exchange(o.commit, nullptr)),
        rollback(std::exchange(o.rollback, nullptr)),
        where(std::move(o.where)),
        batch_keys(std::move(o.batch_keys)),
        batch_writes(o.batch_writes) {}
  Conn(const Conn&) = delete;
  Conn& operator=(const Conn&) = delete;
  Conn& operator=(Conn&&) = delete;

  ~Conn() {
    for (sqlite3_stmt* s : {get, set, keys, count, begin, commit, rollback}) sqlite3_finalize(s);
    if (db != nullptr) {
      if (sqlite3_get_autocommit(db) == 0) Exec(db, "COMMIT");
      sqlite3_close_v2(db);
    }
  }

  // Prepares the statements the store keeps; false with `*error` on failure.
  bool Prepare(std::string* error) {
    struct {
      sqlite3_stmt** st;
      const char* sql;
    } const stmts[] = {
        {&get, "SELECT type, value FROM settings WHERE key = ?1"},
        {&set,
         "INSERT INTO settings(key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&keys, "SELECT key FROM settings ORDER BY key"},
        {&count, "SELECT count(*) FROM settings"},
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
    };
    for (const auto& s : stmts) {
      int rc = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.st, nullptr);
      if (rc != SQLITE_OK) {
        *error = fmt::format("cannot prepare \"{}\": {}", s.sql, ErrorText(db, rc));
        return false;
      }
    }
    return true;
  }

  void NoteBatchWrite(std::string_view key) {
    constexpr size_t kMaxLogged = 12;
    if (batch_keys.size() < kMaxLogged) batch_keys.push_back(LogKey(key));
    ++batch_writes;
  }
  // The keys of the open batch, for the log.
  std::string BatchKeys() const {
    std::string list;
    for (const auto& k : batch_keys) list += (list.empty() ? "" : ", ") + k;
    if (batch_writes > static_cast<int>(batch_keys.size()))
      list += fmt::format(" and {} more", batch_writes - static_cast<int>(batch_keys.size()));
    return list;
  }
  void ClearBatch() {
    batch_keys.clear();
    batch_writes = 0;
  }

  // Runs one of the kept statements without results.
  int Run(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }
};

// Restricts what a database file can make the connection do.
void Harden(sqlite3* db) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
}

enum class OpenStatus { Ok, Unusable, Unavailable, ReadOnly };

}  // namespace

struct SettingsStore::Db : Conn {
  explicit Db(Conn&& c) : Conn(std::move(c)) {}
};

// ---------------------------------------------------------------------------
// Opening

namespace {

// Checks that the open database holds our schema (or nothing yet). Returns
// "" when usable, else why not; `*code` gets an SQLite error when one
// happened (an unusable file or an unavailable one, per IsUnusableCode).
std::string CheckSchema(sqlite3* db, int* code) {
  *code = SQLITE_OK;
  // Reading the header: garbage gives SQLITE_NOTADB here.
  std::string check;
  int rc = QueryText(db, "PRAGMA quick_check(1)", &check);
  if (rc != SQLITE_OK) {
    *code = rc;
    return ErrorText(db, rc);
  }
  if (check != "ok") return fmt::format("quick_check failed: {}", check);

  std::string app;
  rc = QueryText(db, "PRAGMA application_id", &app);
  if (rc != SQLITE_OK) {
    *code = rc;
    return ErrorText(db, rc);
  }
  long long app_id = std::atoll(app.c_str());
  if (app_id != 0 && app_id != kApplicationId)
    return fmt::format("it belongs to another application (application_id {:#x})", app_id);

  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db,
                          "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                          -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    *code = rc;
    return ErrorText(db, rc);
  }
  int others = 0;
  std::string ours_type;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const char* type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    const char* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    if (name != nullptr && Lower(name) == kTable)
      ours_type = type != nullptr ? type : "?";
    else
      ++others;
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    *code = rc;
    return ErrorText(db, rc);
  }
  if (ours_type.empty()) {
    if (others > 0) return fmt::format("it holds another schema ({} objects, no \"{}\" table)", others, kTable);
    return "";  // empty: a fresh store
  }
  if (ours_type != "table") return fmt::format("\"{}\" is a {}, not a table", kTable, ours_type);

  rc = sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('settings')", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    *code = rc;
    return ErrorText(db, rc);
  }
  std::vector<std::string> cols;
  bool ok = true;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const char* n = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    std::string name = Lower(n != nullptr ? n : "");
    std::string type = Lower(t != nullptr ? t : "");
    int pk = sqlite3_column_int(st, 2);
    size_t i = cols.size();
    cols.push_back(n != nullptr ? n : "");
    if (i == 0) ok = ok && name == "key" && type == "text" && pk == 1;
    if (i == 1) ok = ok && name == "type" && type == "integer" && pk == 0;
    if (i == 2) ok = ok && name == "value" && pk == 0;
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    *code = rc;
    return ErrorText(db, rc);
  }
  if (!ok || cols.size() != 3) {
    std::string list;
    for (const auto& c : cols) list += (list.empty() ? "" : ", ") + c;
    return fmt::format("its \"{}\" table has the wrong columns ({}; expected key TEXT PRIMARY KEY, type INTEGER, value)",
                       kTable, list);
  }
  return "";
}

// Creates the table if needed and stamps the header. It is also the probe
// that the file can be written: it always writes.
int Initialize(sqlite3* db) {
  int rc = Exec(db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return rc;
  rc = Exec(db, kCreateSql);
  if (rc == SQLITE_OK) rc = Exec(db, fmt::format("PRAGMA application_id = {}", kApplicationId).c_str());
  if (rc == SQLITE_OK) rc = Exec(db, fmt::format("PRAGMA user_version = {}", kSchemaVersion).c_str());
  if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
  if (rc != SQLITE_OK && sqlite3_get_autocommit(db) == 0) Exec(db, "ROLLBACK");
  return rc;
}

struct Attempt {
  OpenStatus status = OpenStatus::Unavailable;
  std::unique_ptr<Conn> db;  // Ok, ReadOnly
  std::string reason;
};

Attempt TryOpenFile(const std::string& path) {
  Attempt a;
  auto db = std::make_unique<Conn>();
  db->where = path;
  int rc = sqlite3_open_v2(SqliteName(path).c_str(), &db->db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
  if (rc != SQLITE_OK) {
    a.status = OpenStatus::Unavailable;
    a.reason = ErrorText(db->db, rc);
    return a;
  }
  Harden(db->db);
  // While we look at a file that may be someone else's, closing must not
  // checkpoint (rewrite) it.
  sqlite3_db_config(db->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  int code = SQLITE_OK;
  std::string why = CheckSchema(db->db, &code);
  if (!why.empty()) {
    a.status = (code == SQLITE_OK || IsUnusableCode(code)) ? OpenStatus::Unusable : OpenStatus::Unavailable;
    a.reason = why;
    return a;
  }
  if (sqlite3_db_readonly(db->db, "main") == 1) {
    a.status = OpenStatus::ReadOnly;
    a.reason = "the file is read-only";
    a.db = std::move(db);
    return a;
  }

  std::string mode;
  rc = QueryText(db->db, "PRAGMA journal_mode = WAL", &mode);
  if (rc != SQLITE_OK || Lower(mode) != "wal") {
    // No WAL here (no shared memory, say): the rollback journal with FULL
    // syncs is as durable.
    std::string rb;
    int rc2 = QueryText(db->db, "PRAGMA journal_mode = DELETE", &rb);
    LogInfo("settings store: \"{}\" cannot use WAL ({}); using the rollback journal ({})", path,
            rc != SQLITE_OK ? ErrorText(db->db, rc) : "mode " + mode,
            rc2 != SQLITE_OK ? ErrorText(db->db, rc2) : rb);
  }
  rc = Exec(db->db, "PRAGMA synchronous = FULL");
  if (rc == SQLITE_OK) rc = Initialize(db->db);
  if (rc != SQLITE_OK) {
    a.reason = fmt::format("cannot write it: {}", ErrorText(db->db, rc));
    if (IsUnusableCode(rc)) {
      a.status = OpenStatus::Unusable;
    } else if (sqlite3_db_readonly(db->db, "main") == 1 || (rc & 0xff) == SQLITE_READONLY) {
      a.status = OpenStatus::ReadOnly;
      a.db = std::move(db);
    } else {
      a.status = OpenStatus::Unavailable;
    }
    return a;
  }
  std::string error;
  if (!db->Prepare(&error)) {
    a.status = OpenStatus::Unusable;
    a.reason = error;
    return a;
  }
  sqlite3_db_config(db->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  a.status = OpenStatus::Ok;
  a.db = std::move(db);
  return a;
}

std::unique_ptr<Conn> OpenMemoryDb(sqlite3* copy_from) {
  auto db = std::make_unique<Conn>();
  db->where = "memory";
  int rc = sqlite3_open_v2(":memory:", &db->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                           nullptr);
  if (rc != SQLITE_OK) {
    LogError("settings store: cannot open a store in memory: {}", ErrorText(db->db, rc));
    return db;  // every call then logs and answers defaults
  }
  Harden(db->db);
  if (copy_from != nullptr) {
    sqlite3_backup* b = sqlite3_backup_init(db->db, "main", copy_from, "main");
    if (b != nullptr) {
      rc = sqlite3_backup_step(b, -1);
      sqlite3_backup_finish(b);
    } else {
      rc = sqlite3_errcode(db->db);
    }
    if (rc != SQLITE_DONE) LogError("settings store: cannot copy the read-only store into memory: {}", ErrorText(db->db, rc));
  }
  rc = Exec(db->db, kCreateSql);
  std::string error;
  if (rc != SQLITE_OK) {
    LogError("settings store: cannot create the table in memory: {}", ErrorText(db->db, rc));
  } else if (!db->Prepare(&error)) {
    LogError("settings store: in memory: {}", error);
  }
  return db;
}

// Moves `path` and its SQLite siblings to "<path>.unusable[.N]" without
// replacing anything. Returns the new name of the main file, or nullopt
// (with `*error`) when nothing could be moved.
std::optional<std::string> MoveAside(const std::string& path, std::string* error) {
  bool main_exists = PathExists(path);
  for (int n = 0; n < 10000; ++n) {
    std::string target = n == 0 ? path + ".unusable" : fmt::format("{}.unusable.{}", path, n);
    bool taken = PathExists(target);
    for (const char* s : kSiblings) taken = taken || PathExists(target + s);
    if (taken) continue;
    if (main_exists && RenameNoReplace(path, target) != 0) {
      if (errno == EEXIST) continue;
      *error = fmt::format("cannot rename \"{}\" to \"{}\": {}", path, target, std::strerror(errno));
      return std::nullopt;
    }
    // The siblings follow the main file, so that the moved database keeps its
    // journal and stays readable as it was.
    for (const char* s : kSiblings) {
      std::string from = path + s;
      if (!PathExists(from)) continue;
      if (RenameNoReplace(from, target + s) != 0) {
        *error = fmt::format("moved \"{}\" to \"{}\" but cannot rename \"{}\" to \"{}\": {}", path, target, from,
                             target + s, std::strerror(errno));
        return std::nullopt;
      }
    }
    FsyncDir(std::filesystem::path(path).parent_path());
    return target;
  }
  *error = fmt::format("no free name \"{}.unusable.N\"", path);
  return std::nullopt;
}

// Looks at the file before SQLite does: SQLite takes a short file without a
// header for an empty database and overwrites it, and replays (or discards)
// a -journal next to garbage. Returns why the file is not a database, or ""
// (a database header, an empty file, or a file it cannot read).
std::string CheckHeader(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "";
  char header[16] = {};
  ssize_t n = ::read(fd, header, sizeof header);
  struct stat st;
  bool stat_ok = ::fstat(fd, &st) == 0;
  ::close(fd);
  if (n < 0 || !stat_ok || st.st_size == 0) return "";
  static const char kMagic[16] = "SQLite format 3";  // with its NUL
  if (n < static_cast<ssize_t>(sizeof header) || std::memcmp(header, kMagic, sizeof header) != 0)
    return "it is not an SQLite database (no SQLite header)";
  if (st.st_size < 512) return fmt::format("it is cut short ({} bytes)", static_cast<long long>(st.st_size));
  return "";
}

bool Writable(const std::string& path) {
  std::filesystem::path dir = std::filesystem::path(path).parent_path();
  return ::access(path.c_str(), W_OK) == 0 && ::access(dir.empty() ? "." : dir.c_str(), W_OK) == 0;
}

// A read-only file in WAL mode cannot be read where its -shm cannot be
// created; opened as immutable it can. Only for copying into memory.
std::unique_ptr<Conn> OpenImmutable(const std::string& path) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~')
      uri += static_cast<char>(c);
    else
      uri += fmt::format("%{:02X}", c);
  }
  uri += "?mode=ro&immutable=1";
  auto conn = std::make_unique<Conn>();
  int rc = sqlite3_open_v2(uri.c_str(), &conn->db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE,
                           nullptr);
  if (rc != SQLITE_OK) return nullptr;
  Harden(conn->db);
  int code = SQLITE_OK;
  if (!CheckSchema(conn->db, &code).empty()) return nullptr;
  return conn;
}

// Creates the parent folders of `path`; false with `*error` on failure.
bool MakeParent(const std::string& path, std::string* error) {
  namespace fs = std::filesystem;
  fs::path parent = fs::path(path).parent_path();
  if (parent.empty()) return true;
  std::error_code ec;
  if (fs::is_directory(parent, ec)) return true;
  // Remember which folders are new, to make their entries durable.
  std::vector<fs::path> created;
  for (fs::path p = parent; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
    created.push_back(p);
    if (p == p.parent_path()) break;
  }
  fs::create_directories(parent, ec);
  std::error_code ec2;
  if (ec || !fs::is_directory(parent, ec2)) {
    *error = fmt::format("cannot create the folder \"{}\": {}", parent.string(),
                         ec ? ec.message() : std::string("not a directory"));
    return false;
  }
  for (const auto& p : created) FsyncDir(p.parent_path());
  return true;
}

}  // namespace

SettingsStore::SettingsStore(std::unique_ptr<Db> db, std::string path) : db_(std::move(db)), path_(std::move(path)) {}

SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
  return std::unique_ptr<SettingsStore>(new SettingsStore(std::make_unique<Db>(std::move(*OpenMemoryDb(nullptr))), ""));
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& path) {
  auto in_memory = [&](const std::string& why, sqlite3* copy_from = nullptr) {
    LogError("settings store: cannot use \"{}\": {}; keeping settings in memory for this run", path, why);
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::make_unique<Db>(std::move(*OpenMemoryDb(copy_from))), ""));
  };
  if (path.empty()) return in_memory("no path given");
  if (path == ":memory:") return OpenInMemory();

  std::string error;
  if (!MakeParent(path, &error)) return in_memory(error);

  struct stat st;
  bool existed = false;
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return in_memory(S_ISDIR(st.st_mode) ? "it is a directory" : "it is not a regular file");
    existed = true;
  } else if (errno != ENOENT) {
    return in_memory(std::strerror(errno));
  }

  std::optional<std::string> moved;
  Attempt a;
  // A -wal or -journal left without its database (or beside an empty one)
  // would be replayed into the fresh store: move it aside as well.
  bool orphans = false;
  if (FileSize(path) <= 0) {
    for (const char* s : {"-wal", "-journal"}) orphans = orphans || FileSize(path + s) > 0;
  }
  std::string bad_header = CheckHeader(path);
  if (orphans) {
    a.status = OpenStatus::Unusable;
    a.reason = "a journal was left without its database";
  } else if (!bad_header.empty()) {
    a.status = OpenStatus::Unusable;
    a.reason = bad_header;
  } else {
    a = TryOpenFile(path);
  }

  if (a.status == OpenStatus::Unusable) {
    a.db.reset();  // closed before renaming
    moved = MoveAside(path, &error);
    if (!moved) return in_memory(fmt::format("it is not a usable store ({}) and {}", a.reason, error));
    LogError("settings store: \"{}\" is not a usable store ({}); moved it to \"{}\" and started a fresh store", path,
             a.reason, *moved);
    existed = false;
    a = TryOpenFile(path);
    if (a.status == OpenStatus::Unusable) a.status = OpenStatus::Unavailable;  // never loop
  }

  std::unique_ptr<SettingsStore> store;
  switch (a.status) {
    case OpenStatus::Ok:
      if (!existed) FsyncDir(std::filesystem::path(path).parent_path());
      store.reset(new SettingsStore(std::make_unique<Db>(std::move(*a.db)), path));
      LogInfo("settings store: opened \"{}\" ({} keys)", path, store->Count());
      break;
    case OpenStatus::ReadOnly:
      store = in_memory(a.reason + "; its settings are read but changes will not be saved", a.db->db);
      break;
    default: {
      // A file we may not write may still be read: keep its settings.
      std::unique_ptr<Conn> copy;
      if (existed && !Writable(path)) copy = OpenImmutable(path);
      if (copy)
        store = in_memory(a.reason + "; its settings are read but changes will not be saved", copy->db);
      else
        store = in_memory(a.reason);
      break;
    }
  }
  store->moved_aside_to_ = std::move(moved);
  return store;
}

// ---------------------------------------------------------------------------
// Reads

namespace {

// Steps `get` for `key`; true when a row is there (columns type, value).
bool Find(Conn& d, std::string_view key) {
  if (d.get == nullptr) return false;
  sqlite3_bind_text64(d.get, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  int rc = sqlite3_step(d.get);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) LogError("settings store: cannot read {} from {}: {}", LogKey(key), d.where, ErrorText(d.db, rc));
  sqlite3_reset(d.get);
  sqlite3_clear_bindings(d.get);
  return false;
}

void Done(Conn& d) {
  sqlite3_reset(d.get);
  sqlite3_clear_bindings(d.get);
}

bool RowIs(sqlite3_stmt* st, SettingType type) {
  return sqlite3_column_type(st, 0) == SQLITE_INTEGER && sqlite3_column_int64(st, 0) == static_cast<int>(type);
}

}  // namespace

int SettingsStore::GetInt(std::string_view key, int default_value) const {
  if (!Find(*db_, key)) return default_value;
  int result = default_value;
  sqlite3_stmt* st = db_->get;
  if (RowIs(st, SettingType::Int) && sqlite3_column_type(st, 1) == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(st, 1);
    if (v >= INT_MIN && v <= INT_MAX) result = static_cast<int>(v);
  }
  Done(*db_);
  return result;
}

float SettingsStore::GetFloat(std::string_view key, float default_value) const {
  if (!Find(*db_, key)) return default_value;
  float result = default_value;
  sqlite3_stmt* st = db_->get;
  if (RowIs(st, SettingType::Float)) {
    if (sqlite3_column_type(st, 1) == SQLITE_FLOAT) {
      result = static_cast<float>(sqlite3_column_double(st, 1));
    } else if (sqlite3_column_type(st, 1) == SQLITE_BLOB && sqlite3_column_bytes(st, 1) == 4) {
      const auto* b = static_cast<const unsigned char*>(sqlite3_column_blob(st, 1));
      std::uint32_t bits = (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
      std::memcpy(&result, &bits, sizeof result);
    }
  }
  Done(*db_);
  return result;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view default_value) const {
  if (!Find(*db_, key)) return std::string(default_value);
  std::string result(default_value);
  sqlite3_stmt* st = db_->get;
  if (RowIs(st, SettingType::String) && sqlite3_column_type(st, 1) == SQLITE_TEXT) {
    const unsigned char* t = sqlite3_column_text(st, 1);
    result.assign(t != nullptr ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(sqlite3_column_bytes(st, 1)));
  }
  Done(*db_);
  return result;
}

bool SettingsStore::HasKey(std::string_view key) const {
  if (!Find(*db_, key)) return false;
  Done(*db_);
  return true;
}

std::optional<SettingType> SettingsStore::TypeOf(std::string_view key) const {
  if (!Find(*db_, key)) return std::nullopt;
  std::optional<SettingType> result;
  sqlite3_stmt* st = db_->get;
  for (SettingType t : {SettingType::Int, SettingType::Float, SettingType::String})
    if (RowIs(st, t)) result = t;
  Done(*db_);
  return result;
}

std::vector<std::string> SettingsStore::Keys() const {
  std::vector<std::string> keys;
  sqlite3_stmt* st = db_->keys;
  if (st == nullptr) return keys;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(st, 0);
    keys.emplace_back(t != nullptr ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
  }
  if (rc != SQLITE_DONE) LogError("settings store: cannot list the keys of {}: {}", db_->where, ErrorText(db_->db, rc));
  sqlite3_reset(st);
  return keys;
}

int SettingsStore::Count() const {
  sqlite3_stmt* st = db_->count;
  if (st == nullptr) return 0;
  int n = 0;
  int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW)
    n = sqlite3_column_int(st, 0);
  else
    LogError("settings store: cannot count the keys of {}: {}", db_->where, ErrorText(db_->db, rc));
  sqlite3_reset(st);
  return n;
}

// ---------------------------------------------------------------------------
// Writes

void SettingsStore::SetInt(std::string_view key, int value) { Write(key, SettingType::Int, &value); }
void SettingsStore::SetFloat(std::string_view key, float value) { Write(key, SettingType::Float, &value); }
void SettingsStore::SetString(std::string_view key, std::string_view value) { Write(key, SettingType::String, &value); }

void SettingsStore::Write(std::string_view key, SettingType type, const void* value) {
  Db& d = *db_;
  sqlite3_stmt* st = d.set;
  if (st == nullptr) {
    LogError("settings store: cannot save {}: the store is not open", LogKey(key));
    return;
  }
  sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  sqlite3_bind_int(st, 2, static_cast<int>(type));
  switch (type) {
    case SettingType::Int:
      sqlite3_bind_int(st, 3, *static_cast<const int*>(value));
      break;
    case SettingType::Float: {
      float f = *static_cast<const float*>(value);
      if (std::isnan(f)) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        const unsigned char b[4] = {static_cast<unsigned char>(bits >> 24), static_cast<unsigned char>(bits >> 16),
                                    static_cast<unsigned char>(bits >> 8), static_cast<unsigned char>(bits)};
        sqlite3_bind_blob(st, 3, b, 4, SQLITE_TRANSIENT);
      } else {
        sqlite3_bind_double(st, 3, static_cast<double>(f));
      }
      break;
    }
    case SettingType::String: {
      const auto& s = *static_cast<const std::string_view*>(value);
      sqlite3_bind_text64(st, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
      break;
    }
  }
  int rc = sqlite3_step(st);
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  if (rc == SQLITE_DONE) {
    if (batch_depth_ > 0) d.NoteBatchWrite(key);
    return;
  }
  LogError("settings store: cannot save {} to {}: {}", LogKey(key), d.where, ErrorText(d.db, rc));
  if (batch_depth_ > 0 && sqlite3_get_autocommit(d.db) != 0) {
    // The error rolled the whole batch back (SQLite does on a full disk or an
    // I/O error): its earlier writes are lost. Keep grouping the rest.
    if (d.batch_writes > 0)
      LogError("settings store: the error also lost the earlier writes of the batch: {}", d.BatchKeys());
    d.ClearBatch();
    int brc = d.Run(d.begin);
    if (brc != SQLITE_OK) LogError("settings store: cannot restart the batch: {}", ErrorText(d.db, brc));
  }
}

// ---------------------------------------------------------------------------
// Batches

SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) { store_.BeginBatch(); }
SettingsStore::Batch::~Batch() { store_.EndBatch(); }

void SettingsStore::BeginBatch() {
  if (batch_depth_++ > 0) return;
  Db& d = *db_;
  d.ClearBatch();
  if (d.begin == nullptr) return;
  int rc = d.Run(d.begin);
  if (rc != SQLITE_OK)
    LogError("settings store: cannot start a batch on {}: {}; its writes are saved one by one", d.where,
             ErrorText(d.db, rc));
}

void SettingsStore::EndBatch() {
  if (batch_depth_ == 0) return;
  if (--batch_depth_ > 0) return;
  Db& d = *db_;
  if (d.commit == nullptr || sqlite3_get_autocommit(d.db) != 0) {
    d.ClearBatch();
    return;
  }
  int rc = d.Run(d.commit);
  if (rc != SQLITE_OK) {
    LogError("settings store: cannot save a batch of {} writes to {}: {}; lost: {}", d.batch_writes, d.where,
             ErrorText(d.db, rc), d.BatchKeys());
    if (sqlite3_get_autocommit(d.db) == 0) d.Run(d.rollback);
  }
  d.ClearBatch();
}

// ---------------------------------------------------------------------------

std::string DefaultStorePath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // XDG base directories: a relative value is invalid and ignored.
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/rallycross/settings.db";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/rallycross/settings.db";
  return "./settings.db";
}

}  // namespace rc
