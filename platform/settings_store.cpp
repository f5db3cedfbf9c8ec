// The settings store. See settings_store.h for the contract.
//
// The whole store is read into a view in memory when it opens (a few hundred
// keys): reads never touch the file, so a lock held by another program
// cannot stall them, and a store that opened is never empty in silence.
// Writes change the view and go to the writer (store_writer.cpp), which owns
// the file's connection from then on. What lies at the path before that is
// judged by store_recovery.cpp.
//
// Two copies of the game on one store: the first holds an exclusive lock on
// one byte of the database file itself (an open-file-description lock,
// released by the kernel however the process ends), so the guard holds for
// the same file reached by any path, a symlink or a hard link; the byte lies
// far from the ones SQLite locks. The second copy is refused, since it would
// show the player a progress the other copy is changing and overwrite it with
// its own. Refused rather than run unsaved, so that nothing the player does
// in the second copy is lost. A lock that cannot be taken at all is never
// skipped: the store then runs unsaved, and says why.
//
// A store that fails the full integrity check (keys out of order, which the
// quick check does not see; a key row that is not text) is damaged: what can
// be read of it is copied into a fresh store and the file is moved aside.
#include "platform/settings_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <thread>
#include <utility>

#include "platform/log.h"
#include "platform/store_recovery.h"
#include "platform/store_sqlite.h"
#include "platform/store_writer.h"

namespace rc {

using store::Value;

struct SettingsStore::Impl {
  store::ValueMap values;
  std::unique_ptr<store::Writer> writer;  // none in memory
  std::vector<std::pair<std::string, Value>> batch;
  std::set<std::string, std::less<>> told;
  int lock_fd = -1;
  dev_t dev = 0;  // the file opened
  ino_t ino = 0;

  ~Impl() {
    writer.reset();
    if (lock_fd >= 0) ::close(lock_fd);
  }
};

namespace {

namespace fs = std::filesystem;

// How long opening waits for a database another program keeps from being
// read; how long a scene change and the exit wait for a held database.
constexpr int kOpenBusyMs = 1500;
constexpr double kSceneChangeWait = 0.25;
constexpr double kExitWait = 3.0;

void FsyncDir(const fs::path& dir) {
  std::string d = dir.empty() ? std::string(".") : dir.string();
  int fd = ::open(d.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool SamePath(const std::string& a, const std::string& b) {
  std::error_code ec1, ec2;
  const fs::path pa = fs::weakly_canonical(fs::absolute(a, ec1), ec1);
  const fs::path pb = fs::weakly_canonical(fs::absolute(b, ec2), ec2);
  if (ec1 || ec2) return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
  return pa == pb;
}

// Creates the parent folders of `path`; false with `*error` on failure.
bool MakeParent(const std::string& path, std::string* error) {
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

bool Writable(const std::string& path) {
  fs::path dir = fs::path(path).parent_path();
  return ::access(path.c_str(), W_OK) == 0 && ::access(dir.empty() ? "." : dir.c_str(), W_OK) == 0;
}

// Where the lock lies in the database file: a byte SQLite never locks (its
// own are at 1 GiB and just past), whatever the file's size.
constexpr off_t kLockByte = 0x20000000;

// Takes the lock of the store at `path`, creating an empty file when there
// is none. Returns its descriptor, with the file's identity in `*st`; -1
// when another copy holds it; -2 with `*error` when it cannot be taken.
int TakeLock(const std::string& path, struct stat* st, std::string* error) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
      *error = fmt::format("cannot open it to guard it against a second copy of the game: {}", std::strerror(errno));
      return -2;
    }
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kLockByte;
    fl.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
      const int e = errno;
      ::close(fd);
      if (e == EAGAIN || e == EACCES) return -1;
      *error = fmt::format("cannot lock it against a second copy of the game: {}", std::strerror(e));
      return -2;
    }
    // The path may have been given another file between open and lock.
    struct stat now;
    if (::fstat(fd, st) == 0 && ::stat(path.c_str(), &now) == 0 && now.st_dev == st->st_dev &&
        now.st_ino == st->st_ino)
      return fd;
    ::close(fd);
  }
  *error = "cannot lock it against a second copy of the game: the file keeps being replaced";
  return -2;
}

// Opens the file for reading and writing; nullptr with `*error`.
sqlite3* OpenFile(const std::string& path, std::string* error) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(store::SqliteName(path).c_str(), &db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, store::StoreVfs());
  if (rc != SQLITE_OK) {
    *error = store::ErrorText(db, rc);
    sqlite3_close_v2(db);
    return nullptr;
  }
  store::Harden(db);
  sqlite3_busy_timeout(db, kOpenBusyMs);
  // Until the file is known to be ours, closing must not checkpoint (rewrite) it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return db;
}

// Reads a store of ours through `name`, read-only.
bool ReadOurs(const std::string& name, int flags, store::ValueMap* values) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_EXRESCODE | flags, store::StoreVfs());
  bool ok = false;
  if (rc == SQLITE_OK) {
    store::Harden(db);
    int code = SQLITE_OK;
    bool stamped = false;
    ok = store::CheckOurs(db, &code, &stamped).empty() && store::LoadAll(db, values) == SQLITE_OK;
  }
  sqlite3_close_v2(db);
  return ok;
}

bool CopyFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

// Reads a store of ours that we may not write, without touching it. Its
// -wal, when a run was killed before merging it, holds the latest progress:
// then both are read from a private copy, where SQLite may make its -shm.
bool ReadImmutable(const std::string& path, store::ValueMap* values) {
  if (store::FileSize(path + "-wal") <= 0) return ReadOurs(store::ImmutableUri(path), SQLITE_OPEN_URI, values);
  std::string tmpl = (fs::temp_directory_path() / "rallycross_store_XXXXXX").string();
  if (::mkdtemp(tmpl.data()) == nullptr) return false;
  const std::string copy = tmpl + "/settings.db";
  bool ok = CopyFile(path, copy) && CopyFile(path + "-wal", copy + "-wal") && ReadOurs(store::SqliteName(copy), 0, values);
  std::error_code ec;
  fs::remove_all(tmpl, ec);
  return ok;
}

}  // namespace

SettingsStore::SettingsStore() : impl_(std::make_unique<Impl>()) {}

SettingsStore::~SettingsStore() {
  store::Writer* w = impl_->writer.get();
  if (w == nullptr) return;
  if (!w->Drain(kExitWait)) {
    LogError("settings store: \"{}\" is still held by another program after {} s; waiting no longer", path_,
             kExitWait);
  }
  const std::vector<std::string> lost = w->Stop();
  for (auto& r : w->TakeReports()) LogLine(r.level, r.text);
  if (!lost.empty())
    LogError("settings store: {} writes could not be saved to \"{}\" and are lost: {}", lost.size(), path_,
             store::KeyList(lost));
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() { return std::unique_ptr<SettingsStore>(new SettingsStore()); }

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& path) {
  std::unique_ptr<SettingsStore> s(new SettingsStore());
  auto in_memory = [&](const std::string& why) {
    s->problem_ = fmt::format("cannot use \"{}\": {}; keeping settings in memory for this run, unsaved", path, why);
    LogError("settings store: {}", s->problem_);
    s->impl_->writer.reset();
    return std::move(s);
  };
  auto refuse = [&](const std::string& why) {
    s->refused_ = true;
    s->problem_ = why;
    s->impl_->values.clear();
    LogError("settings store: {}", why);
    return std::move(s);
  };
  if (path.empty()) return in_memory("no path given");
  if (path == ":memory:") return OpenInMemory();

  // Our own location: its folders are ours to create, and whatever lies
  // there unusable is a store of ours gone bad.
  const bool at_home = SamePath(path, DefaultStorePath());
  std::string error;
  if (at_home) {
    if (!MakeParent(path, &error)) return in_memory(error);
  } else {
    const fs::path parent = fs::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty() && !fs::is_directory(parent, ec))
      return in_memory(fmt::format("the folder \"{}\" does not exist", parent.string()));
  }

  store::Finding found = store::Inspect(path);
  using store::Found;
  switch (found.found) {
    case Found::Unusable:
      return in_memory(found.reason);
    case Found::Newer:
      return refuse(fmt::format("\"{}\" {}; it was left as it is", path, found.reason));
    case Found::Locked:
      return refuse(fmt::format(
          "cannot read the saved progress in \"{}\": another program keeps it locked ({}); it was left as it is. "
          "Close that program and start again",
          path, found.reason));
    case Found::Garbage:
    case Found::Foreign:
    case Found::Orphans:
      if (!at_home)
        return refuse(fmt::format("\"{}\" is not a settings store of this game ({}); it was left as it is. "
                                  "Name a new file or a store of the game",
                                  path, found.reason));
      break;
    default:
      break;
  }
  if (found.found == Found::Ours && !Writable(path)) {
    if (ReadImmutable(path, &s->impl_->values))
      return in_memory("the file is read-only; its settings are read but changes will not be saved");
  }

  const bool existed = store::FileSize(path) >= 0;
  const std::string second_copy = fmt::format(
      "another copy of the game is using the settings store \"{}\"; close it and start again (this copy would not "
      "see or keep the other's progress)",
      path);
  // Locks the file now at the path; false when the caller must stop
  // (`locked` says why).
  int locked = 0;  // 0 taken, -1 another copy, -2 cannot
  auto lock = [&] {
    struct stat st;
    const int fd = TakeLock(path, &st, &error);
    if (fd < 0) {
      locked = fd;
      return false;
    }
    if (s->impl_->lock_fd >= 0) ::close(s->impl_->lock_fd);
    s->impl_->lock_fd = fd;
    s->impl_->dev = st.st_dev;
    s->impl_->ino = st.st_ino;
    return true;
  };
  auto not_locked = [&] {
    return locked == -1 ? refuse(second_copy) : in_memory(error);
  };
  if (!lock()) return not_locked();

  // The salvage of a damaged store: what could be read of it.
  store::ValueMap salvaged;
  bool salvage = false;
  auto move_aside = [&](const std::string& reason) {
    std::optional<std::string> moved = store::MoveAside(path, &error);
    if (!moved) return false;
    if (salvage)
      LogError("settings store: \"{}\" is damaged ({}); moved it to \"{}\" and copied the {} keys that could be read "
               "into a fresh store",
               path, reason, *moved, salvaged.size());
    else
      LogError("settings store: \"{}\" is not a usable store ({}); moved it to \"{}\" and started a fresh store",
               path, reason, *moved);
    s->moved_aside_to_ = std::move(moved);
    return true;
  };
  if (found.found == Found::Garbage || found.found == Found::Foreign || found.found == Found::Orphans) {
    if (!move_aside(found.reason)) return in_memory(fmt::format("it is not a usable store ({}) and {}", found.reason, error));
    if (!lock()) return not_locked();
  }

  sqlite3* db = nullptr;
  bool stamped = false;
  for (int attempt = 0; attempt < 2 && db == nullptr; ++attempt) {
    const bool fresh = store::FileSize(path) <= 0;  // nothing to read or check yet
    stamped = false;  // a file moved aside told of itself, not of the fresh one
    db = OpenFile(path, &error);
    if (db == nullptr) return in_memory(error);
    int code = SQLITE_OK;
    std::string why = fresh ? "" : store::CheckOurs(db, &code, &stamped);
    if (why.empty() && !fresh) {
      // Ours: what is wrong from here on is damage, and what was read is kept.
      code = store::LoadAll(db, &s->impl_->values);
      why = code != SQLITE_OK ? store::ErrorText(db, code) : store::FindDamage(db);
      if (!why.empty() && attempt == 0 && (code == SQLITE_OK || store::IsUnusableCode(code))) {
        salvage = true;
        salvaged = std::move(s->impl_->values);
      }
    }
    if (why.empty()) break;
    sqlite3_close_v2(db);
    db = nullptr;
    s->impl_->values.clear();
    if (store::IsBusy(code))
      return refuse(fmt::format("cannot read the saved progress in \"{}\": another program keeps it locked ({}); it "
                                "was left as it is. Close that program and start again",
                                path, why));
    // Only a file judged ours gets here: what is wrong with it now is damage.
    if (attempt > 0 || !(code == SQLITE_OK || store::IsUnusableCode(code))) {
      // Damage we could not set aside: play on what was read, unsaved.
      if (salvage) s->impl_->values = std::move(salvaged);
      return in_memory(why);
    }
    if (!move_aside(why)) {
      if (salvage) s->impl_->values = std::move(salvaged);
      return in_memory(fmt::format("it is not a usable store ({}) and {}", why, error));
    }
    if (!lock()) return not_locked();
  }
  if (sqlite3_db_readonly(db, "main") == 1) {
    sqlite3_close_v2(db);
    return in_memory("the file is read-only; its settings are read but changes will not be saved");
  }
  store::Exec(db, "PRAGMA synchronous = FULL");
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if (!existed) FsyncDir(fs::path(path).parent_path());
  s->path_ = path;
  s->impl_->writer = std::make_unique<store::Writer>(db, path, s->impl_->dev, s->impl_->ino, !stamped);
  if (salvage) {
    std::vector<std::pair<std::string, Value>> rows(salvaged.begin(), salvaged.end());
    s->impl_->values = std::move(salvaged);
    s->impl_->writer->WaitFor(s->impl_->writer->Submit(std::move(rows)));
    for (auto& r : s->impl_->writer->TakeReports()) LogLine(r.level, r.text);
  }
  LogInfo("settings store: opened \"{}\" ({} keys)", path, s->Count());
  return s;
}

// ---------------------------------------------------------------------------
// Reads

namespace {

const Value* Readable(const store::ValueMap& m, std::string_view key, SettingType type) {
  auto it = m.find(key);
  if (it == m.end() || it->second.type != type || !it->second.readable) return nullptr;
  return &it->second;
}

}  // namespace

int SettingsStore::GetInt(std::string_view key, int default_value) const {
  const Value* v = Readable(impl_->values, key, SettingType::Int);
  return v != nullptr ? v->i : default_value;
}

float SettingsStore::GetFloat(std::string_view key, float default_value) const {
  const Value* v = Readable(impl_->values, key, SettingType::Float);
  return v != nullptr ? v->f : default_value;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view default_value) const {
  const Value* v = Readable(impl_->values, key, SettingType::String);
  return v != nullptr ? v->s : std::string(default_value);
}

bool SettingsStore::HasKey(std::string_view key) const { return impl_->values.find(key) != impl_->values.end(); }

std::optional<SettingType> SettingsStore::TypeOf(std::string_view key) const {
  auto it = impl_->values.find(key);
  return it == impl_->values.end() ? std::nullopt : it->second.type;
}

std::vector<std::string> SettingsStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(impl_->values.size());
  for (const auto& [k, v] : impl_->values) keys.push_back(k);
  return keys;
}

int SettingsStore::Count() const { return static_cast<int>(impl_->values.size()); }

// ---------------------------------------------------------------------------
// Writes

void SettingsStore::SetInt(std::string_view key, int value) { Write(key, SettingType::Int, value, 0.0f, {}); }
void SettingsStore::SetFloat(std::string_view key, float value) { Write(key, SettingType::Float, 0, value, {}); }
void SettingsStore::SetString(std::string_view key, std::string_view value) {
  Write(key, SettingType::String, 0, 0.0f, value);
}

void SettingsStore::Write(std::string_view key, SettingType type, int i, float f, std::string_view s) {
  Value v;
  v.type = type;
  v.i = i;
  v.f = f;
  v.s = std::string(s);
  auto it = impl_->values.find(key);
  if (it == impl_->values.end())
    impl_->values.emplace(std::string(key), v);
  else
    it->second = v;
  if (impl_->writer == nullptr) return;
  if (batch_depth_ > 0) {
    impl_->batch.emplace_back(std::string(key), std::move(v));
    return;
  }
  std::vector<std::pair<std::string, Value>> rows;
  rows.emplace_back(std::string(key), std::move(v));
  impl_->writer->WaitFor(impl_->writer->Submit(std::move(rows)));
  for (auto& r : impl_->writer->TakeReports()) LogLine(r.level, r.text);
}

void SettingsStore::Flush() {
  if (impl_->writer == nullptr) return;
  impl_->writer->Drain(kSceneChangeWait);
  impl_->writer->CheckFile();
  for (auto& r : impl_->writer->TakeReports()) LogLine(r.level, r.text);
}

bool SettingsStore::FirstTime(std::string_view topic) const {
  if (impl_->told.find(topic) != impl_->told.end()) return false;
  impl_->told.emplace(topic);
  return true;
}

bool SettingsStore::progress_saved() const {
  if (!problem_.empty()) return false;
  if (impl_->writer == nullptr) return true;  // a store meant to live in memory
  return impl_->writer->lost() == 0 && impl_->writer->loss().empty() && unsaved() == 0;
}

std::string SettingsStore::save_problem() const {
  if (!problem_.empty()) return problem_;
  if (impl_->writer == nullptr) return "";
  if (std::string loss = impl_->writer->loss(); !loss.empty()) return loss;
  if (unsaved() > 0) return fmt::format("{} writes wait for another program to let go of the file", unsaved());
  return "";
}

int SettingsStore::unsaved() const {
  int n = static_cast<int>(impl_->batch.size());
  return impl_->writer != nullptr ? n + static_cast<int>(impl_->writer->waiting()) : 0;
}

// ---------------------------------------------------------------------------
// Batches

SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) { store_.BeginBatch(); }
SettingsStore::Batch::~Batch() { store_.EndBatch(); }

void SettingsStore::BeginBatch() { ++batch_depth_; }

void SettingsStore::EndBatch() {
  if (batch_depth_ == 0 || --batch_depth_ > 0) return;
  if (impl_->writer == nullptr || impl_->batch.empty()) {
    impl_->batch.clear();
    return;
  }
  impl_->writer->WaitFor(impl_->writer->Submit(std::exchange(impl_->batch, {})));
  for (auto& r : impl_->writer->TakeReports()) LogLine(r.level, r.text);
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
