// The executable as a user runs it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/settings_store.h"

namespace {

struct Outcome {
  int exit_code;
  std::string out;  // standard output and standard error together
};

Outcome Rallycross(const std::string& args, const std::string& env = "") {
  const std::string cmd = (env.empty() ? "" : "env " + env + " ") + std::string(RC_BINARY_DIR) + "/rallycross " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  const int status = pclose(p);
  return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

struct CliTest : ::testing::Test {
  std::string dir;
  void SetUp() override {
    dir = ::testing::TempDir() + "rallycross_cli_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(CliTest, UnknownSceneFailsNamingIt) {
  const Outcome r = Rallycross("--headless --store " + dir + "/s.db --scene NO_SUCH_SCENE");
  EXPECT_NE(r.exit_code, 0);
  EXPECT_NE(r.out.find("NO_SUCH_SCENE"), std::string::npos) << r.out;
}

TEST_F(CliTest, RunsFramesAndReports) {
  const Outcome r = Rallycross("--headless --store " + dir + "/s.db --frames 30 --report");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  const std::string last = r.out.substr(r.out.rfind('{'));
  EXPECT_NE(last.find("\"frames\":30"), std::string::npos) << last;
  EXPECT_NE(last.find("\"final_scene\":\"ESCENA_INICIO\""), std::string::npos) << last;
}

// Every report says whether the run's progress reached the store's file:
// not when the store's folder is missing (the game then plays unsaved).
TEST_F(CliTest, ReportsSayWhetherProgressWasSaved) {
  struct Case {
    const char* run;
    const char* store;
    const char* saved;
  };
  const Case cases[] = {
      {"--headless --frames 30 --report", "/s.db", "\"progress_saved\":true"},
      {"--headless --frames 30 --report", "/missing/s.db", "\"progress_saved\":false"},
      {"--headless --stage 0 --car 0 --frames 60 --report", "/s.db", "\"progress_saved\":true"},
      {"--headless --stage 0 --car 0 --frames 60 --report", "/missing/s.db", "\"progress_saved\":false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.run) + " " + c.store);
    const Outcome r = Rallycross(std::string(c.run) + " --store " + dir + c.store);
    EXPECT_EQ(r.exit_code, 0) << r.out;
    const std::string last = r.out.substr(r.out.rfind("\n{") + 1);  // the report's line
    EXPECT_NE(last.find(c.saved), std::string::npos) << last;
    const bool saved = std::string(c.saved).find("true") != std::string::npos;
    EXPECT_EQ(last.find("\"save_problem\":\"cannot use"), saved ? std::string::npos : last.find("\"save_problem\""))
        << last;
  }
}

// A file named by --store that is not a store of ours is left byte for byte
// and the game stops, saying why; at the game's own location garbage is a
// store of ours gone bad: kept aside, and a fresh store replaces it.
TEST_F(CliTest, StoreThatIsNotOursIsLeftAloneAndDamageAtHomeIsKeptAside) {
  const std::string garbage = "this is not a database\x01\x02\x03 at all, but a player's file";
  for (const char* run : {"--headless --frames 30", "--headless --stage 0 --car 0 --frames 60 --report"}) {
    SCOPED_TRACE(run);
    const std::string notes = dir + "/notes.txt";
    { std::ofstream(notes, std::ios::binary) << garbage; }
    const Outcome r = Rallycross(std::string(run) + " --store " + notes);
    EXPECT_NE(r.exit_code, 0) << r.out;
    EXPECT_NE(r.out.find("is not a settings store of this game"), std::string::npos) << r.out;
    std::ifstream kept(notes, std::ios::binary);
    std::stringstream s;
    s << kept.rdbuf();
    EXPECT_EQ(s.str(), garbage);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1)
        << "nothing is made beside it";
    std::filesystem::remove(notes);
  }

  const std::string home = dir + "/data";
  const std::string store = home + "/rallycross/settings.db";
  std::filesystem::create_directories(home + "/rallycross");
  { std::ofstream(store, std::ios::binary) << garbage; }
  const Outcome r = Rallycross("--headless --frames 30", "XDG_DATA_HOME=" + home);
  EXPECT_EQ(r.exit_code, 0) << r.out;
  std::ifstream kept(store + ".unusable", std::ios::binary);
  std::stringstream s;
  s << kept.rdbuf();
  EXPECT_EQ(s.str(), garbage);
  {
    auto fresh = rc::SettingsStore::Open(store);
    EXPECT_FALSE(fresh->moved_aside_to().has_value());
    fresh->SetInt("EXP", 5);
  }
  EXPECT_EQ(rc::SettingsStore::Open(store)->GetInt("EXP"), 5);
}

// Stored counters the game cannot have written: the race number -5 reads as
// none started, so the race is number 0 (not -4); a count at the top of int
// stays there instead of overflowing.
TEST_F(CliTest, StageRunReadsStoredCountersSafely) {
  const std::string store = dir + "/s.db";
  {
    auto s = rc::SettingsStore::Open(store);
    s->SetInt("NumeroCarreraActual", -5);
    s->SetInt("CarrerasDisputadas", 2147483647);
  }
  const Outcome r = Rallycross("--headless --stage 0 --car 0 --frames 60 --report --store " + store);
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("\"NumeroCarreraActual\" holds -5"), std::string::npos) << r.out;
  auto s = rc::SettingsStore::Open(store);
  EXPECT_EQ(s->GetInt("NumeroCarreraActual", -99), 0);
  EXPECT_EQ(s->GetInt("CarrerasDisputadas"), 2147483647);
}

// Every bad value gets exit code 2 and one line naming the option and the
// value as given.
TEST_F(CliTest, BadArgumentsAreRefused) {
  struct Case {
    const char* args;
    const char* says;
  };
  const Case cases[] = {
      {"--screen 12by7", "--screen takes WxH"},
      {"--screen 0x720", "got '0x720'"},
      {"--screen 1x1", "each side from 240 to 16384"},
      {"--screen 1280x1", "got '1280x1'"},
      {"--frames -3", "--frames takes a number of frames from 0"},
      {"--frames 1e3", "got '1e3'"},
      {"--script /no/such/file", "--script: '/no/such/file' is not a file"},
      {"--script /dev/zero", "--script: '/dev/zero' is not a file"},
      {"--seed ''", "--seed takes a seed from 0 to 4294967295, got ''"},
      {"--seed 0x10", "got '0x10'"},
      {"--seed +3", "got '+3'"},
      {"--seed 4294967296", "got '4294967296'"},
      {"--stage ''", "--stage takes a stage from 0 to 17, got ''"},
      {"--stage +3", "got '+3'"},
      {"--stage 18", "got '18'"},
      {"--car '' --stage 0", "--car takes a car from 0 to 13, got ''"},
      {"--car 0x1 --stage 0", "got '0x1'"},
      {"--test-drive ''", "--test-drive takes a car from 0 to 13, got ''"},
      {"--test-drive ' 3'", "got ' 3'"},
      {"--scene \"$(printf 'ESCENA\\033[2J')\"", "--scene takes a scene name of capital letters, digits and '_', got 'ESCENA\\x1b[2J'"},
      {"--until-scene ''", "--until-scene takes a scene name"},
      {"--test-drive 0 --surface \"$(printf 'Hielo\\033[2J')\"", "--surface takes Tierra, Asfalto, Nieve, BaseTierra or BaseNieve, got 'Hielo\\x1b[2J'"},
      {"--ads sometimes", "--ads takes fill, nofill or slow, got 'sometimes'"},
      {"--ads ''", "--ads takes fill, nofill or slow, got ''"},
      {"--ads FILL", "got 'FILL'"},
      {"--no-such-option", "--no-such-option"},
      {"\"$(printf 'stray\\033[2J')\"", "stray\\x1b[2J"},
  };
  for (const Case& c : cases) {
    const Outcome r = Rallycross(std::string("--headless --store ") + dir + "/s.db " + c.args);
    EXPECT_EQ(r.exit_code, 2) << c.args << ": " << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << ": " << r.out;
    for (const char ch : r.out) EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7f)) << c.args << ": " << r.out;
  }
  { std::ofstream(dir + "/bad.touch") << "frame 1 poke 0 1 1\n"; }
  const Outcome r = Rallycross("--headless --store " + dir + "/s.db --script " + dir + "/bad.touch");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.out.find("bad.touch:1: unknown action 'poke'"), std::string::npos) << r.out;
}

// Every answer of the advertisements is a run of the game.
TEST_F(CliTest, EachAdvertisingModeIsTaken) {
  for (const char* mode : {"fill", "nofill", "slow"}) {
    const Outcome r = Rallycross("--headless --store " + dir + "/s.db --frames 5 --ads " + mode);
    EXPECT_EQ(r.exit_code, 0) << mode << ": " << r.out;
  }
}

// The smallest screen the command line takes still has touch zones the
// autopilot can drive a whole race through (below a few pixels they were
// points on top of one another and the player's car never finished).
TEST_F(CliTest, TheSmallestScreenStillDrives) {
  const Outcome r = Rallycross("--headless --store " + dir + "/s.db --stage 0 --car 0 --seed 7 --autopilot --report --screen 240x240");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("\"finished\":true"), std::string::npos) << r.out.substr(r.out.rfind('{'));
}

// A binary file given as a touch script: the message quotes a little of it,
// escaped, and writes no control codes to the terminal.
TEST_F(CliTest, BinaryScriptIsNotEchoedRaw) {
  std::string binary = "\x7f" "ELF\x02\x01\x01\x1b]0;owned\x07\x1b[2J";
  for (int i = 0; i < 4000; ++i) binary += static_cast<char>(i * 37 % 256);
  { std::ofstream(dir + "/binary.touch", std::ios::binary) << binary; }
  const Outcome r = Rallycross("--headless --store " + dir + "/s.db --script " + dir + "/binary.touch");
  EXPECT_EQ(r.exit_code, 2) << r.out;
  EXPECT_NE(r.out.find("binary.touch:1: unknown moment '\\x7fELF\\x02\\x01\\x01\\x1b]0;owned\\x07\\x1b[2J"),
            std::string::npos)
      << r.out;
  for (const char c : r.out) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << static_cast<int>(c);
  EXPECT_LT(r.out.size(), 400u) << r.out;
}

// Content no file of ours could hold: a car field nested 100000 deep, a
// circuit nested a million deep and never closed, a FIFO where a circuit or
// the car file should be. Each is named in one short line and left out; the
// game neither crashes nor waits (a run that hung would be stopped).
TEST_F(CliTest, ContentThatCannotBeReadIsNamedInOneShortLine) {
  const std::string content = dir + "/content";
  std::filesystem::copy(std::string(RC_CONTENT_DIR), content, std::filesystem::copy_options::recursive);
  const std::string cars = content + "/cars/cars.json";
  std::string good_cars;
  {
    std::ifstream in(cars);
    good_cars.assign(std::istreambuf_iterator<char>(in), {});
  }
  const auto deep_cars = [&] {
    std::string t = good_cars;
    const size_t at = t.find("\"base\": {") + 9;
    t.insert(at, "\"deep\": " + std::string(100000, '[') + std::string(100000, ']') + ",");
    std::ofstream(cars, std::ios::trunc) << t;
  };
  const auto fifo = [&](const std::string& path) {
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  };
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* run;
    int exit_code;
    std::string said;
  };
  const std::string track5 = content + "/tracks/circuito_rallycross_5.json";
  const std::string track6 = content + "/tracks/circuito_rallycross_6.json";
  const Case cases[] = {
      {"deep car field, a race", deep_cars, "--stage 0 --car 0 --frames 30", 1,
       "cars.json: base.deep[0][0][0][0]"},
      {"deep car field, a test drive", deep_cars, "--test-drive 4", 1, "nested deeper than 32 levels"},
      {"a circuit never closed", [&] { std::ofstream(track6) << "{\"points\":" << std::string(1000000, '['); },
       "--frames 30", 0, "circuito_rallycross_6.json.points[0][0]"},
      {"a circuit that is a FIFO", [&] { fifo(track5); }, "--frames 30", 0,
       "circuito_rallycross_5.json: not a regular file (a FIFO)"},
      {"a car file that is a FIFO", [&] { fifo(cars); }, "--stage 0 --car 0 --frames 30", 1,
       "cars.json: not a regular file (a FIFO)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    const std::string store = std::string(c.run).find("test-drive") == std::string::npos ? " --store " + dir + "/s.db" : "";
    const Outcome r = Rallycross("--headless " + std::string(c.run) + store,
                                 "RALLYCROSS_CONTENT=" + content + " timeout 60");
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out.substr(0, 2000);
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out.substr(0, 2000);
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LT(line.size(), 400u) << line.substr(0, 200);
    std::filesystem::remove(cars);
    std::ofstream(cars) << good_cars;
  }
}

// A copy of the game's content with broken track files: the game starts all
// the same, naming each file left out and why.
TEST_F(CliTest, BrokenTrackFilesAreLeftOutAndTheGameStarts) {
  const std::string content = dir + "/content";
  std::filesystem::copy(std::string(RC_CONTENT_DIR), content, std::filesystem::copy_options::recursive);
  const auto rewrite = [&](const std::string& name, const std::string& from, const std::string& to) {
    const std::string path = content + "/tracks/" + name;
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    text.replace(text.find(from), from.size(), to);
    std::ofstream(path, std::ios::trunc) << text;
  };
  rewrite("circuito_rallycross_1.json", "\"width\": 16", "\"width\": 1e999");
  rewrite("circuito_rallycross_2.json", "\"CIRCUITO_RALLYCROSS_2\"", "\"ESCENA_INICIO\"");
  rewrite("circuito_rallycross_3.json", "\"CIRCUITO_RALLYCROSS_3\"", "\"CIRCUITO_RALLYCROSS_4\"");
  const Outcome r = Rallycross("--headless --store " + dir + "/s.db --frames 30 --report", "RALLYCROSS_CONTENT=" + content);
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("circuito_rallycross_1.json.width: not valid JSON"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("circuito_rallycross_2.json.scene: 'ESCENA_INICIO' is one of the game's own scenes"),
            std::string::npos) << r.out;
  EXPECT_NE(r.out.find("circuito_rallycross_4.json: each claims scene 'CIRCUITO_RALLYCROSS_4'"), std::string::npos)
      << r.out;
  // The game runs its frames in its own start scene.
  EXPECT_NE(r.out.find("\"final_scene\":\"ESCENA_INICIO\""), std::string::npos) << r.out;
  // The race of a circuit left out is a failure, not a race that never starts.
  const Outcome race = Rallycross("--headless --store " + dir + "/s.db --stage 2 --autopilot", "RALLYCROSS_CONTENT=" + content);
  EXPECT_EQ(race.exit_code, 1) << race.out;
  EXPECT_NE(race.out.find("--stage 2: the circuit scene CIRCUITO_RALLYCROSS_1 is not there"), std::string::npos) << race.out;
}


// An option the chosen run cannot use is refused by name with code 2, not
// dropped in silence.
TEST_F(CliTest, OptionsThatCannotApplyAreRefusedByName) {
  { std::ofstream(dir + "/drive.touch") << "frame 1 begin 0 at ControlACELERADOR\n"; }
  const std::string script = " --script " + dir + "/drive.touch";
  struct Case {
    std::string args;
    const char* named;  // in the message
  };
  const Case cases[] = {
      {"--test-drive 3 --autopilot", "--autopilot does not apply with --test-drive"},
      {"--car 3", "--car applies only with --stage"},
      {"--test-drive 3 --car 3", "--car applies only with --stage"},
      {"--surface Nieve", "--surface applies only with --test-drive"},
      {"--stage 0 --surface Nieve", "--surface applies only with --test-drive"},
      {"--test-drive 3" + script, "--script does not apply with --test-drive"},
      {"--test-drive 3 --frames 10", "--frames does not apply with --test-drive"},
      {"--test-drive 3 --scene ESCENA_INICIO", "--scene does not apply"},
      {"--test-drive 3 --screen 800x600", "--screen does not apply with --test-drive"},
      {"--test-drive 3 --until-scene ESCENA_INICIO", "--until-scene does not apply"},
      {"--test-drive 3 --ads nofill", "--ads does not apply with --test-drive"},
      {"--stage 0 --scene PISTA_PRUEBAS", "--scene does not apply with --stage"},
      {"--stage 0 --until-scene ESCENA_INICIO", "--until-scene does not apply with --stage"},
      {"--stage 0 --test-drive 3", "--test-drive and --stage are two different runs"},
      {"--championship --stage 0", "--championship is a run of its own"},
      {"--championship --autopilot", "--autopilot does not apply with --championship"},
      {"--championship" + script, "--script does not apply with --championship"},
      {"--scene CIRCUITO_RALLYCROSS_0", "is the circuit of stage 0: run it with --stage 0"},
      {"--scene CIRCUITO_RALLYCROSS_8_1", "is the circuit of stage 17: run it with --stage 17"},
  };
  for (const Case& c : cases) {
    // Never the user's own store; the test drive refuses one.
    const bool drive = c.args.find("--test-drive") != std::string::npos;
    const Outcome r = Rallycross("--headless " + (drive ? "" : "--store " + dir + "/other.db ") + c.args);
    EXPECT_EQ(r.exit_code, 2) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.named), std::string::npos) << c.args << "\n" << r.out;
  }
  // The store option is the game's and the stage run's; the test drive keeps none.
  const std::string store = dir + "/s.db";
  const Outcome drive = Rallycross("--headless --test-drive 3 --store " + store);
  EXPECT_EQ(drive.exit_code, 2) << drive.out;
  EXPECT_NE(drive.out.find("--store does not apply with --test-drive"), std::string::npos) << drive.out;
  EXPECT_FALSE(std::filesystem::exists(store));
}

// A copy of the content folder with car 3's engine torque replaced by
// `value`, as the file's text: RALLYCROSS_CONTENT=<copy> for a run.
std::string CopyContent(const std::string& dir) {
  const std::string content = dir + "/content";
  std::filesystem::remove_all(content);
  std::filesystem::copy(RC_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  return content;
}

std::string WithCar3Torque(const std::string& dir, const std::string& value) {
  const std::string content = CopyContent(dir);
  std::stringstream s;
  s << std::ifstream(content + "/cars/cars.json").rdbuf();
  std::string text = s.str();
  const std::string key = "\"engine_torque\":";
  std::size_t at = text.find("\"player\"");
  for (int car = 0; car <= 3; ++car) at = text.find(key, at + 1);
  const std::size_t from = at + key.size();
  text = text.substr(0, from) + " " + value + text.substr(text.find_first_of(",\n}", from));
  std::ofstream(content + "/cars/cars.json") << text;
  return "RALLYCROSS_CONTENT=" + content + " ";
}

// A broken car is an error naming it, the file and the field, with exit code
// 1 and no store touched; a fault of one car's value leaves the others
// usable, a number the file cannot even hold leaves out the whole file.
TEST_F(CliTest, ABrokenCarIsAnErrorNamingItAndTheField) {
  const std::string cars = dir + "/content/cars/cars.json";
  const std::string wrong_type = WithCar3Torque(dir, "\"strong\"");
  const Outcome drive = Rallycross("--headless --test-drive 3", wrong_type);
  EXPECT_EQ(drive.exit_code, 1) << drive.out;
  EXPECT_NE(drive.out.find("--test-drive 3: car 3 cannot be built: " + cars + ": player[3].engine_torque: expected a number"),
            std::string::npos)
      << drive.out;
  const Outcome other = Rallycross("--headless --test-drive 4 --report", wrong_type);
  EXPECT_EQ(other.exit_code, 0) << other.out;
  EXPECT_NE(other.out.find("\"car\":4"), std::string::npos) << other.out;

  const std::string overflow = WithCar3Torque(dir, "1e999");
  const std::string why = cars + ": player[3].engine_torque: number overflow parsing '1e999'";
  const Outcome stage = Rallycross("--headless --stage 0 --car 3 --store " + dir + "/s.db", overflow);
  EXPECT_EQ(stage.exit_code, 1) << stage.out;
  EXPECT_NE(stage.out.find("--stage 0: the player's car 3 cannot be built: " + why), std::string::npos) << stage.out;
  const Outcome stage4 = Rallycross("--headless --stage 0 --car 4 --store " + dir + "/s.db", overflow);
  EXPECT_EQ(stage4.exit_code, 1) << stage4.out;
  EXPECT_NE(stage4.out.find("car 4 cannot be built: " + why), std::string::npos) << stage4.out;
  EXPECT_FALSE(std::filesystem::exists(dir + "/s.db"));
}

// The menus by a touch script and the race by the autopilot, from a fresh
// store: the first start, a typed name, a stage chosen on its screen, the
// race, the hand-over and the stage result, each screen keeping its books.
TEST_F(CliTest, AScriptPlaysTheMenusAndTheAutopilotTheRace) {
  {
    std::ofstream(dir + "/first.touch")
        << "time 1 begin 0 at BotonOk\ntime 1.1 end 0\n"
           "time 3 begin 0 at BordeSeleccionIdioma_1\ntime 3.1 end 0\n"
           "time 4 begin 0 at BotonMenuPrincipal\ntime 4.1 end 0\n"
           "time 6 begin 0 at BotonNombre\ntime 6.1 end 0\n"
           "time 8 begin 0 at-field\ntime 8.1 end 0\n"
           "time 8.5 type \"\xC3\x91" "and\xC3\xBA \\\"O'Neil\\\"; DROP TABLE\"\n"
           "time 9 begin 0 at BotonMenuPrincipal\ntime 9.1 end 0\n"
           "time 11 begin 0 at BotonContinuarMundial\ntime 11.1 end 0\n"
           "time 13 begin 0 at BotonIniciarCarrera\ntime 13.1 end 0\n"
           "time 15 begin 0 at BotonCircuito_3\ntime 15.1 end 0\n"
           "time 17 begin 0 at BotonContinuar\ntime 17.1 end 0\n";
  }
  const std::string store = dir + "/s.db";
  const Outcome r = Rallycross("--headless --seed 7 --script " + dir + "/first.touch --autopilot --until-scene " +
                               "ESCENA_RESULTADO_PRUEBA_RALLY_CROSS --report --store " + store);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string last = r.out.substr(r.out.rfind('{'));
  EXPECT_NE(last.find("\"scenes\":[\"ESCENA_INICIO\",\"ESCENA_IDIOMA\",\"MENU_PRINCIPAL\","
                      "\"ESCENA_INTRODUCIR_NOMBRE_SESION\",\"MENU_PRINCIPAL\",\"ESCENA_SELECCION_COCHE\","
                      "\"ESCENA_SELECCION_CIRCUITOS\",\"ESCENA_PRECARGA\",\"CIRCUITO_RALLYCROSS_1_1\","
                      "\"ESCENA_INTERMEDIA_INTERSTICIAL\",\"ESCENA_RESULTADO_PRUEBA_RALLY_CROSS\"]"),
            std::string::npos)
      << last;
  EXPECT_NE(last.find("\"caught_failures\":0"), std::string::npos) << last;
  auto s = rc::SettingsStore::Open(store);
  EXPECT_EQ(s->GetString("NombrePiloto", ""), "\xC3\x91" "and\xC3\xBA \"O'N");
  EXPECT_EQ(s->GetInt("CarreraCircuito_3_Disputada"), 1);
  EXPECT_EQ(s->GetInt("NumeroCarreraActual", -9), 0);
  EXPECT_EQ(s->GetInt("IdiomaEstablecido"), 1);
  int points = 0;
  for (int p = 0; p < 6; ++p) points += s->GetInt("PUNTUACION_PLAYER_" + std::to_string(p) + "_CIRCUITO_0", -100);
  EXPECT_EQ(points, 23) << "the race's six points";
}

// A stage already run in the store's championship is refused, naming it;
// the store is left as it was.
TEST_F(CliTest, AStageAlreadyRunIsRefusedNamingIt) {
  const std::string store = dir + "/s.db";
  {
    auto s = rc::SettingsStore::Open(store);
    s->SetInt("CarreraCircuito_5_Disputada", 1);
    s->SetInt("NumeroCarreraActual", 3);
  }
  const Outcome r = Rallycross("--headless --stage 5 --car 0 --autopilot --store " + store);
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("--stage 5: stage 5 was already run in this championship"), std::string::npos) << r.out;
  EXPECT_EQ(rc::SettingsStore::Open(store)->GetInt("NumeroCarreraActual"), 3);
  // After the eighteenth race the circuit selection restarts the championship: the stage is open again.
  rc::SettingsStore::Open(store)->SetInt("NumeroCarreraActual", 17);
  const Outcome again = Rallycross("--headless --stage 5 --car 0 --frames 60 --report --store " + store);
  EXPECT_EQ(again.exit_code, 0) << again.out;
  EXPECT_EQ(rc::SettingsStore::Open(store)->GetInt("NumeroCarreraActual", -9), 0);
}

// A stage whose circuit is not there is an error, not a race of nothing.
TEST_F(CliTest, AStageWithoutItsCircuitIsAnError) {
  const std::string content = CopyContent(dir);
  std::filesystem::remove(content + "/tracks/circuito_rallycross_2.json");
  const Outcome r = Rallycross("--headless --stage 4 --store " + dir + "/s.db", "RALLYCROSS_CONTENT=" + content + " ");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("--stage 4: the circuit scene CIRCUITO_RALLYCROSS_2 is not there"), std::string::npos) << r.out;
}

}  // namespace
