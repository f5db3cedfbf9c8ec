// Engine services: web addresses, file tests, screen capture, touch input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/game.h"
#include "platform/log.h"
#include "platform/screen_image.h"
#include "platform/touch_script.h"

namespace rc {
namespace {

// The process id in the name keeps two runs of this binary at the same time out of each other's
// folder. The same name within one process gives the same folder, and an existing one is accepted
// with its contents, so a test removes its folder when it is done.
std::string TempDir(const char* name) {
  std::string dir = ::testing::TempDir() + name + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(OpenUrl, HandsTheAddressToTheOpenerAsOneArgument) {
  const std::string dir = TempDir("opener");
  const std::string opener = dir + "/opener.sh";
  const std::string out = dir + "/args";
  {
    std::ofstream f(opener);
    // Writes each argument on its own line.
    f << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << out << "\n";
  }
  // A file made by ofstream has no execute permission, so the script could not be started without
  // this. The block above has closed the stream, so the whole script is on disk by now.
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  RuntimeOptions options;
  options.url_opener = opener;
  options.open_urls = true;
  Runtime rt(options);
  // A shell would split this address at the space and the semicolon, and expand ${IFS} and $(id).
  // One output line equal to the address shows that it arrived as a single argument with nothing
  // expanded.
  const std::string url = "https://example.org/a b?x=1;touch${IFS}/tmp/pwned&y=$(id)";
  rt.OpenUrl(url);
  // Reading at once relies on the opener having finished by the time OpenUrl returns.
  std::ifstream in(out);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), url + "\n");

  LogCapture log;
  // An opener could take a leading dash for an option, and a file: address names something on the
  // local disk. Both must be refused with a log line, so the list of opened addresses stays at the
  // one from above.
  rt.OpenUrl("--help");
  rt.OpenUrl("file:///etc/passwd");
  EXPECT_EQ(rt.opened_urls().size(), 1u);
  EXPECT_EQ(log.Count("refusing"), 2);
  std::filesystem::remove_all(dir);
}

TEST(Services, FileExistsAndHeadlessCapture) {
  Runtime rt;
  const std::string dir = TempDir("capture");
  const std::string shot = dir + "/screenshot0.png";
  EXPECT_FALSE(rt.FileExists(shot));
  LogCapture log;
  // Without a screen there is nothing to save: the capture leaves no file behind, but the log
  // still names the path that was asked for.
  rt.CaptureScreen(shot);
  EXPECT_FALSE(rt.FileExists(shot));
  EXPECT_TRUE(log.Contains("screenshot0.png"));
  // A folder counts as existing too, not just a regular file.
  EXPECT_TRUE(rt.FileExists(dir));
  std::filesystem::remove_all(dir);
}

TEST(Input, TouchStatesAcrossFrames) {
  Runtime rt;
  Input& in = rt.input();
  // at(0) throws when the list is empty, so a touch that vanished too early fails the test instead
  // of reading past the end.
  auto phase = [&] { return in.touches().at(0).phase; };
  // Finger events wait for the next Frame(), which is why each step below runs a frame before it
  // looks. The number 3 identifies the finger and is no index: its touch sits at position 0.
  in.PressFinger(3, Vec2(10, 20));
  rt.Frame();
  ASSERT_EQ(in.touch_count(), 1);
  EXPECT_EQ(phase(), TouchState::Began);
  EXPECT_EQ(in.touches()[0].finger, 3);
  // With no new event for the finger, the touch goes from Began to Stationary.
  rt.Frame();
  EXPECT_EQ(phase(), TouchState::Stationary);
  in.MoveFinger(3, Vec2(15, 20));
  rt.Frame();
  EXPECT_EQ(phase(), TouchState::Moved);
  EXPECT_EQ(in.touches()[0].position, Vec2(15, 20));
  in.ReleaseFinger(3);
  rt.Frame();
  EXPECT_EQ(phase(), TouchState::Ended);
  // Ended is reported for one frame; the next one drops the touch.
  rt.Frame();
  EXPECT_EQ(in.touch_count(), 0);
  // A tap that begins and ends between two frames is still seen.
  in.PressFinger(1, Vec2(1, 1));
  // Press and release are both waiting when the frame runs. The first frame reports Began and the
  // release is held for the second, so game code sees both phases.
  in.ReleaseFinger(1);
  rt.Frame();
  EXPECT_EQ(phase(), TouchState::Began);
  rt.Frame();
  EXPECT_EQ(phase(), TouchState::Ended);
  rt.Frame();
  EXPECT_EQ(in.touch_count(), 0);
}

TEST(TouchScript, ParsesAndReportsTheFaultyLine) {
  const auto ok = ParseTouchScript("# drive\nframe 2 begin 0 at Acelerador\ntime 1.5 move 0 640 360\n\nframe 90 end 0\n", "t");
  // The comment line and the blank line yield no event, which leaves three from five lines.
  ASSERT_EQ(ok.error, "");
  ASSERT_EQ(ok.events.size(), 3u);
  EXPECT_EQ(ok.events[0].target, "Acelerador");
  EXPECT_FALSE(ok.events[1].by_frame);
  EXPECT_EQ(*ok.events[1].position, Vec2(640, 360));

  // The expected start of the error: the script's name, then a line number counted from 1. Blank
  // lines count, so a fault after one leading newline is reported as t:2:.
  struct Bad { const char* text; const char* line; };
  const Bad bad[] = {
      {"frame 0 begin 0 1 1", "t:1:"},
      {"soon begin 0 1 1", "t:1:"},
      {"frame 1 tap 0 1 1", "t:1:"},
      {"frame 1 begin -1 1 1", "t:1:"},
      {"\nframe 1 begin 0", "t:2:"},
      {"frame 1 begin 0 1", "t:1:"},
      {"time -2 end 0", "t:1:"},
      {"frame 1 begin 0 at", "t:1:"},
      {"time inf end 0", "t:1:"},
      {"time nan end 0", "t:1:"},
      {"time 1e999 end 0", "t:1:"},
      {"time 86401 end 0", "t:1:"},
      {"frame 18446744073709551616 end 0", "t:1:"},
      {"frame 5184001 end 0", "t:1:"},
      {"frame 0x10 end 0", "t:1:"},
      {"frame +3 end 0", "t:1:"},
      {"time +1 end 0", "t:1:"},
      {"frame 1 begin 0 inf 3", "t:1:"},
      {"frame 1 begin 0 -1 3", "t:1:"},
      {"frame 1 begin 0 1 16385", "t:1:"},
      {"frame 1 begin 32 1 1", "t:1:"},
      {"frame 1 end 0 at Boton", "t:1:"},
      // Captions and typed text: quoted, closed, alone at the end, UTF-8 without control bytes.
      {"frame 1 begin 0 at-gui Ok", "t:1:"},
      {"frame 1 begin 0 at-gui \"Ok", "t:1:"},
      {"frame 1 begin 0 at-gui \"\"", "t:1:"},
      {"frame 1 begin 0 at-gui \"Ok\" now", "t:1:"},
      {"frame 1 begin 0 at \"Ok\"", "t:1:"},
      {"frame 1 begin 0 1 1 \"Ok\"", "t:1:"},
      {"frame 1 end 0 at-gui \"Ok\"", "t:1:"},
      {"frame 1 begin 0 at-field x", "t:1:"},
      {"frame 1 begin 0 at-field \"x\"", "t:1:"},
      {"frame 1 type", "t:1:"},
      {"frame 1 type Pepe", "t:1:"},
      {"frame 1 type 0 \"Pepe\"", "t:1:"},
      {"frame 1 type \"a\\nb\"", "t:1:"},
      {"frame 1 type \"a\tb\"", "t:1:"},
      {"frame 1 type \"\x1b[2J\"", "t:1:"},
      {"frame 1 type \"\xc3\"", "t:1:"},
      {"frame 1 type \"\xc0\xaf\"", "t:1:"},
      {"frame 1 type \"\xed\xa0\x80\"", "t:1:"},
      {"frame 1 type \"\xf4\x90\x80\x80\"", "t:1:"},
      {"\"Pepe\"", "t:1:"},
  };
  for (const auto& b : bad) {
    const auto r = ParseTouchScript(b.text, "t");
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(r.error.rfind(b.line, 0), 0u) << b.text << " -> " << r.error;
    // One faulty line discards the whole script, so a caller cannot play half of it.
    EXPECT_TRUE(r.events.empty());
  }
}

TEST(TouchScript, QuotedTextsKeepEveryCharacterAndStopAtTheirLimit) {
  const auto ok = ParseTouchScript(
      "time 5 type \"Ñandú \\\"O'Neil\\\"; DROP TABLE\"\n"
      "frame 3 begin 1 at-gui \"Guardar nombre\"  \n"
      "frame 4 type \"\\\\\"\n",
      "t");
  ASSERT_EQ(ok.error, "");
  ASSERT_EQ(ok.events.size(), 3u);
  EXPECT_EQ(ok.events[0].action, TouchEvent::Action::Type);
  // The script holds backslash-quote pairs, which are read back as plain quotes. In the third
  // event two backslashes become one.
  EXPECT_EQ(ok.events[0].text, "Ñandú \"O'Neil\"; DROP TABLE");
  EXPECT_EQ(ok.events[1].gui_caption, "Guardar nombre");
  EXPECT_EQ(ok.events[1].finger, 1);
  EXPECT_EQ(ok.events[2].text, "\\");

  // The limit is inclusive: a text of exactly kMaxScriptText characters parses, and one more is
  // refused.
  const std::string longest(kMaxScriptText, 'a');
  EXPECT_EQ(ParseTouchScript("frame 1 type \"" + longest + "\"", "t").error, "");
  const auto over = ParseTouchScript("frame 1 type \"" + longest + "a\"", "t");
  EXPECT_NE(over.error.find("longer than"), std::string::npos) << over.error;
}

TEST(TouchScript, BinaryTextIsQuotedEscapedAndCut) {
  // The literal is split because a hex escape swallows every hex digit after it, and the E of ELF
  // would be one.
  std::string binary = "\x7f" "ELF\x1b[2J\x01\x02";
  binary += std::string(200, '\xee');
  binary += " begin 0 1 1\n";
  const auto r = ParseTouchScript(binary, "t");
  EXPECT_EQ(r.error.rfind("t:1: unknown moment '\\x7fELF\\x1b[2J\\x01\\x02", 0), 0u) << r.error;
  // Bytes from 0x80 up fail this whether char is signed or not: they are either negative or above
  // 0x7e.
  for (const char c : r.error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << r.error;
  EXPECT_LT(r.error.size(), 250u) << r.error;  // cut short, not 200 bytes escaped fourfold
}

TEST(TouchScript, PressesTheNamedScreenImage) {
  Runtime rt;
  Object& button = rt.CreateObject("Acelerador");
  ScreenImage& img = button.AddScript<ScreenImage>();
  img.rect = PixelRect{100, 50, 40, 20};
  auto parsed = ParseTouchScript("frame 2 begin 0 at Acelerador\nframe 4 end 0\nframe 5 begin 1 at Nada\n", "t");
  ASSERT_EQ(parsed.error, "");
  rt.AddSystem(std::make_unique<TouchScriptPlayer>(rt, parsed.events));
  rt.Frame();
  EXPECT_EQ(rt.input().touch_count(), 0);
  rt.Frame();
  ASSERT_EQ(rt.input().touch_count(), 1);
  EXPECT_TRUE(img.HitTest(rt.input().touches()[0].position));
  // The press lands on the centre of the rectangle: 100 + 40/2 = 120 and 50 + 20/2 = 60.
  EXPECT_EQ(rt.input().touches()[0].position, Vec2(120, 60));
  rt.Frame();
  rt.Frame();
  EXPECT_EQ(rt.input().touches()[0].phase, TouchState::Ended);
  LogCapture log;
  // Fifth frame: the ended touch is gone, and since no object is called Nada, its press is dropped
  // with a log line naming it.
  rt.Frame();
  EXPECT_EQ(rt.input().touch_count(), 0);
  EXPECT_TRUE(log.Contains("Nada"));
  img.set_enabled(false);
  EXPECT_FALSE(img.HitTest(Vec2(120, 60)));
}

// A script started in a later scene counts from that scene's first frame.
TEST(TouchScript, CountsFromTheFirstFrameOfItsStartScene) {
  Runtime rt;
  rt.RegisterScene("MENU", [](Runtime&) {});
  rt.RegisterScene("CARRERA", [](Runtime&) {});
  rt.LoadSceneNow("MENU");
  const auto parsed = ParseTouchScript("frame 1 begin 0 10 10\ntime 0.5 move 0 20 20\n", "t");
  ASSERT_EQ(parsed.error, "");
  rt.AddSystem(std::make_unique<TouchScriptPlayer>(rt, parsed.events, "CARRERA"));
  // Ninety frames would pass both moments of the script if it counted from here.
  rt.RunFrames(90);
  EXPECT_EQ(rt.input().touch_count(), 0) << "the script played before its scene";
  rt.LoadScene("CARRERA");
  rt.Frame();  // the load happens at the end of this frame
  rt.Frame();
  ASSERT_EQ(rt.input().touch_count(), 1);
  EXPECT_EQ(rt.input().touches()[0].phase, TouchState::Began);
  // With the frame that began the touch this makes 29, one short of the move.
  rt.RunFrames(28);
  EXPECT_EQ(rt.input().touches()[0].position, Vec2(10, 10));
  rt.Frame();  // the scene's 30th frame: half a second in
  EXPECT_EQ(rt.input().touches()[0].position, Vec2(20, 20));
}

// A GUI screen: a name field and a save button, the field's text kept.
struct NameForm : Script {
  std::string name;
  int saved = 0;
  void OnGuiPass() override {
    ImmediateGui& gui = Runtime::Current().gui();
    // The form keeps the text between passes: it hands the current name in and stores what comes
    // back, at most ten characters.
    name = gui.TextField(PixelRect{100, 100, 200, 40}, name, 10);
    if (gui.Button(PixelRect{100, 200, 120, 40}, "Guardar")) ++saved;
  }
};

// Moments count from when the script starts: touches on a control found by
// its caption (the GUI's y runs down, touches' up), text typed into the
// field it focused, and a caption nobody drew is skipped with a log line.
TEST(TouchScript, TapsGuiControlsByCaptionAndTypes) {
  Runtime rt;
  NameForm& form = rt.CreateObject("Form").AddScript<NameForm>();
  // These frames run before the player exists, so a script that counted from the start of the
  // runtime would find several events overdue at once.
  rt.RunFrames(5);
  const auto parsed = ParseTouchScript(
      "frame 1 begin 0 400 400\nframe 2 end 0\n"
      "frame 3 begin 0 at-field\nframe 4 end 0\n"
      "frame 5 type \"Ñandú O'Neil\"\n"
      "frame 7 begin 0 at-gui \"Guardar\"\nframe 8 end 0\n"
      "frame 9 begin 0 at-gui \"Cancelar\"\n",
      "t");
  ASSERT_EQ(parsed.error, "");
  rt.AddSystem(std::make_unique<TouchScriptPlayer>(rt, parsed.events));
  rt.Frame();
  ASSERT_EQ(rt.input().touch_count(), 1);
  // The first tap misses both controls: y 400 from the bottom is 320 from the top, below the
  // button's lower edge at 240.
  EXPECT_EQ(rt.input().touches()[0].position, Vec2(400, 400)) << "only the script's first frame is due";
  rt.RunFrames(5);
  EXPECT_EQ(form.name, "Ñandú O'Ne") << "ten characters, none cut in two";
  EXPECT_EQ(form.saved, 0);
  rt.RunFrames(2);
  ASSERT_EQ(rt.input().touch_count(), 1);
  // The centre of the button is 100 + 120/2 = 160 across and 200 + 40/2 = 220 down, which is 500
  // up from the bottom of a 720 high screen. The touch is still listed because this is the frame
  // in which it ended.
  EXPECT_EQ(rt.input().touches()[0].position, Vec2(160, 720 - 220));
  EXPECT_EQ(form.saved, 1);
  LogCapture log;
  rt.RunFrames(2);
  EXPECT_TRUE(log.Contains("Cancelar"));
  EXPECT_EQ(form.saved, 1);
}

}  // namespace
}  // namespace rc
