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
  // Opens or creates the store at `path`. An unusable file (garbage, another
  // schema) is renamed to "<path>.unusable" (or .unusable.N when taken), logged
  // as an error, and a fresh store is created at `path`. When even that fails
  // the store lives in memory for this run and the failure is logged.
  static std::unique_ptr<SettingsStore> Open(const std::string& path);
  // A store that lives in memory only (tests, benchmarks).
  static std::unique_ptr<SettingsStore> OpenInMemory();

  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int GetInt(std::string_view key, int default_value = 0) const;
  float GetFloat(std::string_view key, float default_value = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view default_value = "") const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  std::optional<SettingType> TypeOf(std::string_view key) const;
  std::vector<std::string> Keys() const;  // sorted
  int Count() const;

  // Writes made while a Batch is alive commit together when it ends.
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
