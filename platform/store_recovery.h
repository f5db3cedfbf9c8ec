#pragma once
// What lies at a settings store's path, and moving aside a damaged store.
//
// Nothing here writes a file it has not first recognised as a store of ours:
// Inspect only reads (the file's header, and through SQLite read-only), and
// MoveAside renames, never replaces and never deletes.
#include <optional>
#include <string>

namespace rc::store {

enum class Found {
  Nothing,     // no file: a fresh store is created
  Empty,       // a file of 0 bytes: taken as a fresh store, nothing in it to lose
  Ours,        // carries our identity, or is an older store of ours (exactly our table)
  Garbage,     // not a database, or one SQLite cannot read: nothing says whose it is
  Foreign,     // a database that is not ours (another application, another schema)
  Newer,       // ours, from a newer version of the game: left alone
  Orphans,     // a -wal or -journal without its database
  Unusable,    // the path cannot be used at all (a directory, no permission, ...)
  Locked,      // another program holds it so that it cannot even be read
};

struct Finding {
  Found found = Found::Nothing;
  std::string reason;  // for the log, when not Nothing/Empty/Ours
};

Finding Inspect(const std::string& path);

// Moves `path` and its -wal/-shm/-journal siblings to "<path>.unusable" or
// ".unusable.N", the first name not taken. Returns the new name of the main
// file, or nullopt with `*error`.
std::optional<std::string> MoveAside(const std::string& path, std::string* error);

// Size of a regular file, or -1 when absent or not regular.
long long FileSize(const std::string& path);

}  // namespace rc::store
