// Closing the terminal or asking the game to stop ends it as its own exit
// does: the report printed and exit code 0.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

struct Caso {
  int sig;
  const char* nombre;
  friend void PrintTo(const Caso& c, std::ostream* os) { *os << "SIG" << c.nombre; }
};

class StopSignals : public ::testing::TestWithParam<Caso> {};

TEST_P(StopSignals, EndTheGameWithItsReportAndExitZero) {
  const std::string dir = ::testing::TempDir() + "rc_signal_" + std::to_string(::getpid()) + GetParam().nombre;
  std::filesystem::create_directories(dir);
  const std::string store = dir + "/s.db", out = dir + "/out.txt";
  const std::string binary = std::string(RC_BINARY_DIR) + "/rallycross";
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    // A child of a test runner may inherit ignored signals: start from the defaults.
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) ::signal(s, SIG_DFL);
    ::execl(binary.c_str(), binary.c_str(), "--headless", "--frames", "100000000", "--store", store.c_str(), "--report",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // The store is opened after the handlers are in place: once it is there,
  // the game is running its frames.
  for (int i = 0; i < 1000 && !std::filesystem::exists(store); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_EQ(::kill(pid, GetParam().sig), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n" << text.str();
  EXPECT_EQ(WEXITSTATUS(status), 0) << text.str();
  EXPECT_NE(text.str().find("\"final_scene\""), std::string::npos) << text.str();
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Senales, StopSignals,
                         ::testing::Values(Caso{SIGTERM, "TERM"}, Caso{SIGINT, "INT"}, Caso{SIGHUP, "HUP"},
                                           Caso{SIGQUIT, "QUIT"}),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace
