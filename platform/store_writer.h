#pragma once
// The settings store's writer: a thread with its own connection that commits
// the store's batches in order, each in one transaction, and retries while
// another process holds the database, so that no frame waits for a lock.
#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "platform/store_sqlite.h"

namespace rc::store {

class Writer {
 public:
  // Takes the open read-write connection to the file at `where`, which is
  // the file (device, inode) `dev`/`ino`. `initialize`: the table or the
  // identity must still be written (the first thing the thread does).
  Writer(sqlite3* db, std::string where, dev_t dev, ino_t ino, bool initialize);
  ~Writer();  // Stop(), then closes the connection
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Queues one batch; returns its number.
  std::uint64_t Submit(std::vector<std::pair<std::string, Value>> rows);
  // Waits until batch `seq` is in the file (or was given up after an error
  // that is reported), and returns at once while another process holds the
  // database: the batch then waits in the queue.
  void WaitFor(std::uint64_t seq);
  // Retries at once and waits up to `seconds` for the queue to empty; true
  // when nothing waits.
  bool Drain(double seconds);
  // Ends the thread (what is queued stays unwritten); returns the keys of
  // the batches never written.
  std::vector<std::string> Stop();
  std::size_t waiting() const;
  // Writes given up so far (failed, or found the file gone), and the first
  // reason, short.
  std::size_t lost() const;
  // Checks that the path still leads to the file opened (see Gone()).
  void CheckFile();
  std::string loss() const;

  // What the thread has to say, for the caller to log on its own thread.
  struct Report {
    LogLevel level;
    std::string text;
  };
  std::vector<Report> TakeReports();

 private:
  void Run();
  int Prepare();
  int Commit(const std::vector<const Job*>& jobs);
  void Say(LogLevel level, std::string text);  // with mu_ held
  // True once the path no longer leads to the file opened (deleted, or
  // another file put in its place); says so the first time. With mu_ held.
  bool Gone();
  void Lose(std::size_t writes, const std::string& why);  // with mu_ held

  sqlite3* db_;
  sqlite3_stmt* upsert_ = nullptr;
  std::string where_;
  bool initialize_;
  bool wal_checked_ = false;
  dev_t dev_;
  ino_t ino_;
  // The -wal and -shm of our connection, once made: removed at the end when
  // the file is gone, so that they are never replayed onto another file.
  struct Sibling {
    bool known = false;
    dev_t dev = 0;
    ino_t ino = 0;
  } wal_, shm_;
  bool gone_ = false;
  std::size_t lost_ = 0;
  std::string loss_;

  mutable std::mutex mu_;
  std::condition_variable changed_;  // the queue, the state or the stop flag
  std::deque<Job> queue_;
  std::uint64_t next_seq_ = 1;
  std::uint64_t done_seq_ = 0;  // every batch up to this one is written or given up
  bool held_ = false;           // another process holds the database
  bool retry_now_ = false;
  bool stop_ = false;
  std::vector<Report> reports_;
  std::thread thread_;
};

}  // namespace rc::store
