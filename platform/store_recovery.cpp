// What lies at a settings store's path. See store_recovery.h.
//
// The file's identity is read from its header before SQLite is let near it:
// SQLite takes a short file without a header for an empty database and
// overwrites it, and replays (or discards) a -journal next to garbage.
// A header with our application_id is ours. A header without any (0) is ours
// only when the database holds exactly our table, written with our very
// text: stores of builds that put their identity in the -wal only (not yet
// checkpointed) look like that, and a database of another program with a
// table of the same shape does not. Anything else is not ours.
#include "platform/store_recovery.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "platform/log.h"
#include "platform/store_sqlite.h"

namespace rc::store {
namespace {

constexpr const char* kSiblings[] = {"-wal", "-shm", "-journal"};
constexpr int kInspectBusyMs = 1500;

bool PathExists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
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

std::uint32_t BigEndian(const unsigned char* b) {
  return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

// A database whose header carries no identity: ours only with exactly our
// table. Read through SQLite read-only, as immutable (no lock, no -shm)
// unless a -wal holds newer pages that must be seen (with its -shm there,
// so that reading creates nothing beside the file).
Finding InspectWithoutIdentity(const std::string& path) {
  const bool wal = FileSize(path + "-wal") > 0 && FileSize(path + "-shm") > 0;
  sqlite3* db = nullptr;
  int rc = wal ? sqlite3_open_v2(SqliteName(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_EXRESCODE, StoreVfs())
               : sqlite3_open_v2(ImmutableUri(path).c_str(), &db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE, StoreVfs());
  Finding f;
  if (rc != SQLITE_OK) {
    f = {Found::Unusable, ErrorText(db, rc)};
  } else {
    Harden(db);
    sqlite3_busy_timeout(db, kInspectBusyMs);
    int code = SQLITE_OK;
    bool stamped = false;
    std::string why = CheckOurs(db, &code, &stamped);
    if (why.empty())
      f = {Found::Ours, ""};
    else if (IsBusy(code))
      f = {Found::Locked, why};
    else if (code == SQLITE_OK)
      f = {Found::Foreign, why};
    else if (IsUnusableCode(code))
      f = {Found::Garbage, why};
    else
      f = {Found::Unusable, why};
  }
  sqlite3_close_v2(db);
  return f;
}

}  // namespace

long long FileSize(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

Finding Inspect(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) return {Found::Unusable, std::strerror(errno)};
    st.st_size = 0;
  } else if (!S_ISREG(st.st_mode)) {
    return {Found::Unusable, S_ISDIR(st.st_mode) ? "it is a directory" : "it is not a regular file"};
  }
  const bool exists = PathExists(path);
  // A -wal or -journal left without its database (or beside an empty one)
  // would be replayed into the fresh store.
  if (st.st_size == 0) {
    for (const char* s : {"-wal", "-journal"})
      if (FileSize(path + s) > 0) return {Found::Orphans, fmt::format("a journal \"{}{}\" was left without its database", path, s)};
    return {exists ? Found::Empty : Found::Nothing, ""};
  }

  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {Found::Unusable, std::strerror(errno)};
  unsigned char header[100] = {};
  ssize_t n = ::read(fd, header, sizeof header);
  const int read_errno = errno;
  ::close(fd);
  if (n < 0) return {Found::Unusable, std::strerror(read_errno)};

  static const char kMagic[16] = "SQLite format 3";  // with its NUL
  if (n < 16 || std::memcmp(header, kMagic, sizeof kMagic) != 0)
    return {Found::Garbage, "it is not an SQLite database (no SQLite header)"};
  if (st.st_size < 512 || n < static_cast<ssize_t>(sizeof header))
    return {Found::Garbage, fmt::format("it is cut short ({} bytes)", static_cast<long long>(st.st_size))};

  const std::uint32_t app_id = BigEndian(header + 68);
  const std::uint32_t user_version = BigEndian(header + 60);
  if (app_id == static_cast<std::uint32_t>(kApplicationId)) {
    if (user_version > static_cast<std::uint32_t>(kSchemaVersion))
      return {Found::Newer, fmt::format("it was written by a newer version of the game (schema {})", user_version)};
    return {Found::Ours, ""};
  }
  if (app_id != 0) return {Found::Foreign, fmt::format("it belongs to another application (application_id {:#x})", app_id)};
  return InspectWithoutIdentity(path);
}

std::optional<std::string> MoveAside(const std::string& path, std::string* error) {
  const bool main_exists = PathExists(path);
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

}  // namespace rc::store
