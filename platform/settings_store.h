#pragma once
// The settings store: everything the game remembers between runs.
//
// A SQLite database with one row per key: its type (integer, float or string)
// and its value. Reads take the caller's default, which is also what a read of
// a key stored with another type yields. Every write is durable when it
// returns; a Batch groups writes that must land together (durable and atomic
// when the batch ends). A file that is not a usable store is moved aside,
// never deleted, and the store starts fresh.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

enum class SettingType { Int = 0, Float = 1, String = 2 };

class SettingsStore {
 public:
  // Opens or creates the store at `path`, creating its parent folders. An
  // unusable file (garbage, a failing check, another schema or application)
  // is renamed with its -wal/-shm/-journal siblings to "<path>.unusable" (or
  // ".unusable.N", the first name not taken; nothing is ever replaced or
  // deleted), logged as an error naming both paths, and a fresh store is
  // created at `path`; moved_aside_to() then tells where it went.
  // When the path cannot be used at all (a directory, no permission, the
  // rename fails, ...) the failure is logged and the store lives in memory
  // for this run: in_memory() is true and path() is "". A file that can be
  // read but not written has its settings copied into that memory store.
  // Never throws.
  static std::unique_ptr<SettingsStore> Open(const std::string& path);
  // A store that lives in memory only (tests, benchmarks).
  static std::unique_ptr<SettingsStore> OpenInMemory();

  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int GetInt(std::string_view key, int default_value = 0) const;
  float GetFloat(std::string_view key, float default_value = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view default_value = "") const;

  // Outside a Batch each write is committed and durable (fsynced) when it
  // returns. A key written with another type than it had changes type. A
  // write that fails (full disk, read-only file) is logged with its key and
  // dropped; the store keeps running.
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

  const std::string& path() const { return path_; }          // "" in memory
  bool in_memory() const { return path_.empty(); }
  // Where an unusable file found at open was moved, if one was.
  const std::optional<std::string>& moved_aside_to() const { return moved_aside_to_; }

 private:
  struct Db;
  SettingsStore(std::unique_ptr<Db> db, std::string path);
  void Write(std::string_view key, SettingType type, const void* value);
  void BeginBatch();
  void EndBatch();

  std::unique_ptr<Db> db_;
  std::string path_;
  std::optional<std::string> moved_aside_to_;
  int batch_depth_ = 0;
};

// The user's data folder for the store: $XDG_DATA_HOME/rallycross, else
// ~/.local/share/rallycross, else the working directory.
std::string DefaultStorePath();

}  // namespace rc
