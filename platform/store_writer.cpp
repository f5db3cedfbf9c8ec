// The settings store's writer. See store_writer.h.
//
// Durability: journal_mode=WAL with synchronous=FULL. In WAL mode a commit
// appends the changed pages to the -wal file and, with FULL, fsyncs it before
// the commit returns, so a batch that is done survives a process kill and a
// power cut; it costs one fsync per commit. Where WAL cannot be used (a file
// system without shared memory, say) the store falls back to the rollback
// journal, also with synchronous=FULL, which is as durable and only slower.
//
// Busy: the connection does not wait for locks (no busy timeout); a commit
// that finds the database held is retried with a growing pause, and the
// batches behind it wait whole, in order. When the way is clear everything
// that waits goes in one transaction: each batch stays whole in it.
//
// The file can be deleted or replaced (a backup put back) while the game
// runs. Before each commit, and at the end, the path is checked to still lead
// to the file opened (same device and inode). When it does not, nothing more
// is written, the loss is said, and at the end our -wal and -shm are removed
// unreplayed: left there they would belong to no file, or be replayed onto
// the one put in its place and undo it.
#include "platform/store_writer.h"

#include <fmt/format.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <utility>

namespace rc::store {
namespace {

constexpr auto kFirstPause = std::chrono::milliseconds(10);
constexpr auto kLongestPause = std::chrono::milliseconds(400);

std::vector<std::string> KeysOf(const std::vector<const Job*>& jobs) {
  std::vector<std::string> keys;
  for (const Job* j : jobs)
    for (const auto& r : j->rows) keys.push_back(r.first);
  return keys;
}

bool SameFile(const std::string& path, dev_t dev, ino_t ino) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && st.st_dev == dev && st.st_ino == ino;
}

}  // namespace

Writer::Writer(sqlite3* db, std::string where, dev_t dev, ino_t ino, bool initialize)
    : db_(db), where_(std::move(where)), initialize_(initialize), dev_(dev), ino_(ino) {
  sqlite3_busy_timeout(db_, 0);
  thread_ = std::thread([this] { Run(); });
}

Writer::~Writer() {
  Stop();
  sqlite3_finalize(upsert_);
  if (gone_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(db_);
  if (!gone_) return;
  for (const auto& [suffix, sib] : {std::pair{"-wal", wal_}, std::pair{"-shm", shm_}}) {
    const std::string name = where_ + suffix;
    if (sib.known && SameFile(name, sib.dev, sib.ino)) ::unlink(name.c_str());
  }
}

bool Writer::Gone() {
  if (gone_) return true;
  if (SameFile(where_, dev_, ino_)) return false;
  gone_ = true;
  struct stat st;
  const bool deleted = ::stat(where_.c_str(), &st) != 0;
  Say(LogLevel::Error,
      fmt::format("settings store: \"{}\" was {} while the game ran; what the game saves is no longer "
                  "kept",
                  where_, deleted ? "deleted" : "replaced by another file"));
  if (loss_.empty()) loss_ = deleted ? "the store file was deleted while the game ran"
                                     : "the store file was replaced by another while the game ran";
  return true;
}

void Writer::Lose(std::size_t writes, const std::string& why) {
  lost_ += writes;
  if (loss_.empty()) loss_ = why;
}

void Writer::CheckFile() {
  std::lock_guard lock(mu_);
  Gone();
}

std::size_t Writer::lost() const {
  std::lock_guard lock(mu_);
  return lost_;
}

std::string Writer::loss() const {
  std::lock_guard lock(mu_);
  return loss_;
}

std::uint64_t Writer::Submit(std::vector<std::pair<std::string, Value>> rows) {
  std::lock_guard lock(mu_);
  Job job;
  job.seq = next_seq_++;
  job.rows = std::move(rows);
  queue_.push_back(std::move(job));
  changed_.notify_all();
  return next_seq_ - 1;
}

void Writer::WaitFor(std::uint64_t seq) {
  std::unique_lock lock(mu_);
  changed_.wait(lock, [&] { return done_seq_ >= seq || held_ || stop_; });
}

bool Writer::Drain(double seconds) {
  std::unique_lock lock(mu_);
  retry_now_ = true;
  changed_.notify_all();
  changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return queue_.empty() || stop_; });
  return queue_.empty();
}

std::vector<std::string> Writer::Stop() {
  {
    std::lock_guard lock(mu_);
    stop_ = true;
    changed_.notify_all();
  }
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mu_);
  Gone();  // at the end too: a file deleted after the last write
  std::vector<const Job*> left;
  for (const Job& j : queue_) left.push_back(&j);
  std::vector<std::string> keys = KeysOf(left);
  if (!keys.empty()) Lose(keys.size(), "some writes were still waiting for the file at the end");
  queue_.clear();
  return keys;
}

std::size_t Writer::waiting() const {
  std::lock_guard lock(mu_);
  return queue_.size();
}

std::vector<Writer::Report> Writer::TakeReports() {
  std::lock_guard lock(mu_);
  return std::exchange(reports_, {});
}

void Writer::Say(LogLevel level, std::string text) { reports_.push_back({level, std::move(text)}); }

// Creates what a new store lacks and sets the journal; SQLITE_OK when ready.
int Writer::Prepare() {
  if (initialize_) {
    // In the rollback journal, so that the identity is in the main file from
    // the first commit on.
    int rc = Initialize(db_);
    if (rc != SQLITE_OK) return rc;
    initialize_ = false;
  }
  if (!wal_checked_) {
    std::string mode;
    int rc = QueryText(db_, "PRAGMA journal_mode = WAL", &mode);
    if (IsBusy(rc)) return rc;
    if (rc != SQLITE_OK || mode != "wal") {
      std::string rb;
      int rc2 = QueryText(db_, "PRAGMA journal_mode = DELETE", &rb);
      std::lock_guard lock(mu_);
      Say(LogLevel::Info, fmt::format("settings store: \"{}\" cannot use WAL ({}); using the rollback journal ({})",
                                      where_, rc != SQLITE_OK ? ErrorText(db_, rc) : "mode " + mode,
                                      rc2 != SQLITE_OK ? ErrorText(db_, rc2) : rb));
    }
    wal_checked_ = true;
    // Ours now: made by this connection (or by the last one on this file).
    struct stat st;
    for (auto [suffix, sib] : {std::pair{"-wal", &wal_}, std::pair{"-shm", &shm_}}) {
      if (::stat((where_ + suffix).c_str(), &st) == 0) *sib = {true, st.st_dev, st.st_ino};
    }
  }
  if (upsert_ == nullptr) {
    int rc = sqlite3_prepare_v3(db_,
                                "INSERT INTO settings(key, type, value) VALUES (?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                                -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

int Writer::Commit(const std::vector<const Job*>& jobs) {
  int rc = Prepare();
  if (rc != SQLITE_OK) return rc;
  rc = Exec(db_, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return rc;
  for (const Job* j : jobs) {
    for (const auto& [key, value] : j->rows) {
      BindRow(upsert_, key, value);
      rc = sqlite3_step(upsert_);
      sqlite3_reset(upsert_);
      sqlite3_clear_bindings(upsert_);
      if (rc != SQLITE_DONE) break;
      rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) break;
  }
  if (rc == SQLITE_OK) rc = Exec(db_, "COMMIT");
  if (rc != SQLITE_OK && sqlite3_get_autocommit(db_) == 0) Exec(db_, "ROLLBACK");
  return rc;
}

void Writer::Run() {
  // A new store gets its table and identity at once; if the database is held,
  // the first batch tries again.
  const int ready = Prepare();
  auto pause = kFirstPause;
  std::unique_lock lock(mu_);
  if (ready != SQLITE_OK && !IsBusy(ready))
    Say(LogLevel::Error, fmt::format("settings store: cannot prepare \"{}\" for writing: {}", where_, ErrorText(db_, ready)));
  for (;;) {
    changed_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    // Deque elements stay where they are while the frame thread appends.
    std::vector<const Job*> jobs;
    for (const Job& j : queue_) jobs.push_back(&j);
    if (Gone()) {
      for (const Job* j : jobs) {
        Say(LogLevel::Error, fmt::format("settings store: not saved to \"{}\", which is gone: {}", where_,
                                         KeyList(KeysOf({j}))));
        Lose(j->rows.size(), loss_);
        done_seq_ = j->seq;
        queue_.pop_front();
      }
      changed_.notify_all();
      continue;
    }
    lock.unlock();

    int rc = Commit(jobs);
    std::string error;
    std::size_t given_up = 0;
    if (rc != SQLITE_OK && !IsBusy(rc)) {
      // One batch may be the trouble (too big for the disk left): try each on
      // its own, give up those that fail, keep the order.
      error = ErrorText(db_, rc);
      rc = SQLITE_OK;
      for (const Job* j : jobs) {
        int one = jobs.size() == 1 ? SQLITE_ERROR : Commit({j});
        if (IsBusy(one)) {
          rc = one;
          break;
        }
        if (one != SQLITE_OK && jobs.size() > 1) error = ErrorText(db_, one);
        lock.lock();
        if (one != SQLITE_OK) Lose(j->rows.size(), fmt::format("a write failed: {}", error));
        if (one != SQLITE_OK)
          Say(LogLevel::Error, fmt::format("settings store: cannot save {} to \"{}\": {}; lost: {}",
                                           j->rows.size() == 1 ? "a write" : fmt::format("a batch of {} writes", j->rows.size()),
                                           where_, error, KeyList(KeysOf({j}))));
        done_seq_ = j->seq;
        queue_.pop_front();
        lock.unlock();
        ++given_up;
      }
      jobs.erase(jobs.begin(), jobs.begin() + static_cast<std::ptrdiff_t>(given_up));
      if (rc == SQLITE_OK) jobs.clear();
    }

    lock.lock();
    if (IsBusy(rc)) {
      if (!held_) {
        Say(LogLevel::Warning,
            fmt::format("settings store: \"{}\" is held by another program ({}); {} writes wait and are retried",
                        where_, ErrorText(db_, rc), queue_.size()));
      }
      held_ = true;
      changed_.notify_all();
      changed_.wait_for(lock, pause, [&] { return stop_ || retry_now_; });
      retry_now_ = false;
      pause = std::min(pause * 2, std::chrono::duration_cast<std::chrono::milliseconds>(kLongestPause));
      continue;
    }
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      done_seq_ = queue_.front().seq;
      queue_.pop_front();
    }
    if (held_ && queue_.empty()) {
      Say(LogLevel::Info, fmt::format("settings store: \"{}\" is free again; the writes that waited are saved", where_));
      held_ = false;
    }
    pause = kFirstPause;
    changed_.notify_all();
  }
}

}  // namespace rc::store
