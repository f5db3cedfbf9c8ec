#pragma once
// The settings store: everything the game remembers between runs.
//
// A SQLite database with one row per key: its type (integer, float or string)
// and its value. Reads take the caller's default, which is also what a read of
// a key stored with another type yields. Reads come from the store's view in
// memory; writes change the view at once and go to a writer of their own.
// A write is durable when it returns, except while another process holds the
// database: then it waits in the writer's queue (reads already see it) and is
// retried off the frame. A Batch groups writes that land together, whole.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

enum class SettingType { Int = 0, Float = 1, String = 2 };

class SettingsStore {
 public:
  // Opens or creates the store at `path`. Never throws; what goes wrong is
  // logged as an error naming the file.
  //  - A file that is plainly a damaged store of ours (it carries our
  //    identity, or lies at DefaultStorePath()) is renamed with its
  //    -wal/-shm/-journal siblings to "<path>.unusable" (or ".unusable.N",
  //    the first name not taken; nothing is ever replaced or deleted) and a
  //    fresh store starts; moved_aside_to() tells where it went.
  //  - Any other file that is not a store of ours, a store of a newer
  //    version, a store another copy of the game has open, or one another
  //    program keeps locked even against reading, is left as it is:
  //    refused() is true, problem() says why, and the store lives in memory;
  //    the caller should say so and stop.
  //  - Where the path cannot be used at all (its folder is missing, no
  //    permission; only the default location's folders are created) the
  //    store lives in memory for this run: in_memory() is true and path() is
  //    "". A file that can be read but not written has its settings copied
  //    into that memory store.
  static std::unique_ptr<SettingsStore> Open(const std::string& path);
  // A store that lives in memory only (tests, benchmarks).
  static std::unique_ptr<SettingsStore> OpenInMemory();

  // Writes what waits, giving a held database up to a few seconds, then
  // logs every write it could not save.
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int GetInt(std::string_view key, int default_value = 0) const;
  float GetFloat(std::string_view key, float default_value = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view default_value = "") const;

  // Outside a Batch each write is committed and durable (fsynced) when it
  // returns, unless another process holds the database (see above). A key
  // written with another type than it had changes type. A write that fails
  // otherwise (full disk, read-only file) is logged with its key and dropped
  // from the file; the store keeps running.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  std::optional<SettingType> TypeOf(std::string_view key) const;
  std::vector<std::string> Keys() const;  // sorted
  int Count() const;

  // Writes made while a Batch is alive commit together when it ends: atomic,
  // and durable when the outermost Batch ends. Batches nest; only the
  // outermost commits. Reads inside a batch see its writes. A Batch must end
  // before its store is destroyed.
  class Batch {
   public:
    explicit Batch(SettingsStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SettingsStore& store_;
  };

  // True the first time it is asked about `topic` on this store: for what
  // is said once per run (a stored value the game cannot have written).
  bool FirstTime(std::string_view topic) const;

  // Writes what waits, giving a held database a moment (a scene change),
  // and checks that the path still leads to the file opened.
  void Flush();
  // Writes not yet in the file (they wait for another process to let go).
  int unsaved() const;

  const std::string& path() const { return path_; }          // "" in memory
  bool in_memory() const { return path_.empty(); }
  // Where an unusable file found at open was moved, if one was.
  const std::optional<std::string>& moved_aside_to() const { return moved_aside_to_; }
  // The file was left alone and must not be played on: see Open().
  bool refused() const { return refused_; }
  // Why the store does not save to its file this run; "" when it does.
  const std::string& problem() const { return problem_; }
  // Whether every write of the run so far is in the file: false when the
  // store does not save this run (problem()), when a write failed, when the
  // file was deleted or replaced while the game ran, or while writes wait.
  // A store opened in memory on purpose saves nothing and misses nothing.
  bool progress_saved() const;
  // Why not, in a few words; "" when progress_saved().
  std::string save_problem() const;

 private:
  struct Impl;
  SettingsStore();
  void Write(std::string_view key, SettingType type, int i, float f, std::string_view s);
  void BeginBatch();
  void EndBatch();

  std::unique_ptr<Impl> impl_;
  std::string path_;
  std::optional<std::string> moved_aside_to_;
  bool refused_ = false;
  std::string problem_;
  int batch_depth_ = 0;
};

// The user's data folder for the store: $XDG_DATA_HOME/rallycross, else
// ~/.local/share/rallycross, else the working directory.
std::string DefaultStorePath();

}  // namespace rc
