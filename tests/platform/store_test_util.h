#pragma once
// Fixtures of the settings store's tests: temp folders, file bytes, the
// environment, and another program on the database (python3's sqlite3, so
// that what holds or reads the file is not our code).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace rc::store_test {

namespace fs = std::filesystem;

// A fresh folder under the test temp dir, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = testing::TempDir() + "rc_store_XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    char* made = ::mkdtemp(buf.data());
    if (made == nullptr) ADD_FAILURE() << "mkdtemp failed: " << std::strerror(errno);
    path_ = made != nullptr ? made : tmpl;
  }
  ~TempFolder() {
    std::error_code ec;
    // Undo any permission games so that the folder can be removed.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Byte-exact comparison that prints a short report instead of the bytes.
inline testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  size_t i = 0;
  while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
  return testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                     << ", first difference at byte " << i;
}

inline std::string Garbage(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng() & 0xff);
  return s;
}

// Sets an environment variable for a scope.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    const char* v = std::getenv(name);
    if (v != nullptr) old_ = v;
  }
  EnvGuard(const char* name, const std::string& value) : EnvGuard(name) { ::setenv(name, value.c_str(), 1); }
  ~EnvGuard() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Runs a python3 program with arguments; returns its standard output, or
// nullopt when it failed.
inline std::string ShellQuoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline std::optional<std::string> Python(const std::string& program, const std::vector<std::string>& args) {
  std::string cmd = "python3 -c " + ShellQuoted(program);
  for (const auto& a : args) cmd += " " + ShellQuoted(a);
  FILE* p = ::popen(cmd.c_str(), "r");
  if (p == nullptr) return std::nullopt;
  std::string out;
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  const int status = ::pclose(p);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

// Runs SQL statements (separated by ';') on a database file through python3.
inline void RunSql(const std::string& file, const std::string& sql) {
  const auto r = Python(
      "import sqlite3, sys\n"
      "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
      "for s in sys.argv[2].split(\";\"):\n"
      "    c.execute(s)\n"
      "c.close()\n",
      {file, sql});
  ASSERT_TRUE(r.has_value()) << "python3 failed on " << file << ": " << sql;
}

// The value column of `key` as the file holds it, read by python3 (another
// program on the file); nullopt when the key is absent.
inline std::optional<std::string> Peek(const std::string& file, const std::string& key) {
  const auto r = Python(
      "import sqlite3, sys\n"
      "c = sqlite3.connect(\"file:\" + sys.argv[1] + \"?mode=ro\", uri=True)\n"
      "row = c.execute(\"SELECT value FROM settings WHERE key = ?\", (sys.argv[2],)).fetchone()\n"
      "print(\"-\" if row is None else \"=\" + str(row[0]), end=\"\")\n",
      {file, key});
  if (!r || r->empty()) {
    ADD_FAILURE() << "python3 cannot read " << file;
    return std::nullopt;
  }
  if ((*r)[0] == '-') return std::nullopt;
  return r->substr(1);
}

// Another program that holds the database with `sql` (e.g. "BEGIN
// IMMEDIATE") from construction until Release().
class OtherProgram {
 public:
  OtherProgram(const std::string& file, const std::string& sql) {
    int to_child[2], from_child[2];
    if (::pipe2(to_child, O_CLOEXEC) != 0 || ::pipe2(from_child, O_CLOEXEC) != 0) {
      ADD_FAILURE() << "pipe failed";
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(to_child[0], 0);
      ::dup2(from_child[1], 1);
      ::close(to_child[1]);
      ::close(from_child[0]);
      const char* program =
          "import sqlite3, sys\n"
          "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
          "for s in sys.argv[2].split(\";\"):\n"
          "    c.execute(s)\n"
          "print(\"held\", flush=True)\n"
          "sys.stdin.read()\n";
      ::execlp("python3", "python3", "-c", program, file.c_str(), sql.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(to_child[0]);
    ::close(from_child[1]);
    in_ = to_child[1];
    // The whole line, so that the child never writes into a closed pipe.
    std::string line;
    char c;
    while (line.size() < 16 && ::read(from_child[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(from_child[0]);
    held_ = line == "held";
    if (!held_) ADD_FAILURE() << "python3 could not hold " << file << " with " << sql;
  }
  ~OtherProgram() { Release(); }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  bool held() const { return held_; }
  void Release() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  bool held_ = false;
};

}  // namespace rc::store_test
