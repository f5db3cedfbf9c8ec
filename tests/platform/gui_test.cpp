/*
 * Drives an ImmediateGui frame by frame without a screen and checks both what its controls return
 * and what it records. Touches go in through BeginFrame, the controls are called after it, and
 * elements() then lists what that frame drew, in drawing order. A held press, the text focus and
 * queued typing live in the ImmediateGui between frames, so the order of the frames in a test
 * matters, while the slider's value and the field's text are kept by the caller and passed in
 * again.
 */
#include "platform/gui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rc {
namespace {

constexpr int kW = 1280, kH = 720;

// Touches are given in GUI pixels (top-left, y down) and handed over as the
// input reports them (bottom-left, y up).
Touch At(TouchState phase, Vec2 gui, int finger = 0) { return Touch{finger, phase, Vec2(gui.x, kH - gui.y)}; }

// In GUI pixels it spans x 100 to 300 and y 100 to 150, so (150, 120) is on it and (500, 400) is
// off it.
const PixelRect kButton{100, 100, 200, 50};

bool ButtonFrame(ImmediateGui& gui, std::vector<Touch> touches) {
  gui.BeginFrame(touches, kW, kH);
  return gui.Button(kButton, "Continuar");
}

TEST(ImmediateGui, ButtonFiresOnReleaseOfAPressThatBeganOnIt) {
  struct Case {
    const char* name;
    Vec2 down, up;
    bool fires;
  };
  const Case cases[] = {
      {"press and release on it", {150, 120}, {160, 125}, true},
      {"slides off before the release", {150, 120}, {500, 400}, false},
      {"began elsewhere, released on it", {500, 400}, {150, 120}, false},
  };
  // A new ImmediateGui per case keeps a press from one case from reaching the next.
  for (const Case& c : cases) {
    ImmediateGui gui;
    EXPECT_FALSE(ButtonFrame(gui, {At(TouchState::Began, c.down)})) << c.name;
    // Contains is given the GUI-pixel point, while the button was hit through the flipped touch,
    // so the two agree only if BeginFrame turns y back.
    EXPECT_TRUE(gui.elements().at(0).hot == kButton.Contains(c.down)) << c.name;
    EXPECT_FALSE(ButtonFrame(gui, {At(TouchState::Moved, c.up)})) << c.name;
    EXPECT_EQ(ButtonFrame(gui, {At(TouchState::Ended, c.up)}), c.fires) << c.name;
    EXPECT_FALSE(ButtonFrame(gui, {})) << c.name << ": once only";
  }
}

TEST(ImmediateGui, RecordsWhatIsDrawnWithItsRectangleAndStyle) {
  ImmediateGui gui;
  GuiTheme theme;
  theme.label.font_size = 21;
  theme.label.alignment = TextAnchor::MiddleCenter;
  gui.BeginFrame({}, kW, kH);
  gui.UseTheme(&theme);
  gui.Label(PixelRect{1, 2, 3, 4}, "Año ¿Qué?");
  gui.DrawTexture(PixelRect{5, 6, 7, 8}, "GUI/Volante");
  ASSERT_EQ(gui.elements().size(), 2u);
  EXPECT_EQ(gui.elements()[0].kind, GuiElementKind::Label);
  EXPECT_EQ(gui.elements()[0].text, "Año ¿Qué?");
  EXPECT_EQ(gui.elements()[0].look.font_size, 21);
  EXPECT_EQ(gui.elements()[0].look.alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(gui.elements()[1].texture, "GUI/Volante");
  EXPECT_EQ(gui.elements()[1].rect, (PixelRect{5, 6, 7, 8}));
  gui.BeginFrame({}, kW, kH);
  EXPECT_TRUE(gui.elements().empty()) << "each frame records afresh";
}

// The thumb's centre travels 640 - 32 = 608 pixels, from x 336 to x 944, and the range 1 to 3 is
// spread over that distance, not over the whole track.
TEST(ImmediateGui, SliderFollowsTheHeldFingerAndStaysInItsRange) {
  ImmediateGui gui;
  GuiTheme theme;
  theme.horizontal_slider_thumb.fixed_width = 32;
  theme.horizontal_slider_thumb.background = "thumb";
  theme.horizontal_slider_thumb.held_background = "thumb held";
  const PixelRect track{320, 300, 640, 32};
  auto frame = [&](std::vector<Touch> t, float v) {
    gui.BeginFrame(t, kW, kH);
    gui.UseTheme(&theme);
    return gui.HorizontalSlider(track, v, 1.0f, 3.0f);
  };
  float v = frame({}, 2.0f);
  EXPECT_FLOAT_EQ(v, 2.0f);
  // Element 0 is the track and element 1 the thumb. The value 2 is halfway from 1 to 3, so the
  // thumb's left edge is at 320 + 304 = 624.
  EXPECT_FLOAT_EQ(gui.elements().at(1).rect.x, 320 + 0.5f * (640 - 32)) << "thumb in the middle";
  // The thumb stands at 624 to 656, so this finger lands on bare track and the thumb jumps to it.
  v = frame({At(TouchState::Began, {336, 310})}, v);  // thumb centre at the left end
  EXPECT_FLOAT_EQ(v, 1.0f);
  EXPECT_EQ(gui.elements().at(1).texture, "thumb held");
  v = frame({At(TouchState::Moved, {2000, 900})}, v);  // held, dragged past the end and off the track
  EXPECT_FLOAT_EQ(v, 3.0f);
  EXPECT_TRUE(gui.elements().at(1).hot);
  EXPECT_EQ(gui.elements().at(1).texture, "thumb held") << "held off the track too";
  // No Ended touch is sent; a frame without the finger is enough to let go.
  v = frame({}, v);
  EXPECT_FLOAT_EQ(v, 3.0f) << "kept after the release";
  EXPECT_EQ(gui.elements().at(1).texture, "thumb") << "let go, its own picture again";
  // The track covers y 300 to 332, so this touch begins below it, and sliding onto the thumb's
  // path later must not grab it.
  v = frame({At(TouchState::Began, {600, 500})}, v);
  v = frame({At(TouchState::Moved, {336, 310})}, v);
  EXPECT_FLOAT_EQ(v, 3.0f) << "a finger that began off the slider does not move it";
  // 9 lies outside the range 1 to 3. Only the drawn thumb is clamped, to x 928; the returned value
  // is not.
  EXPECT_FLOAT_EQ(frame({}, 9.0f), 9.0f) << "an untouched value comes back as it is";
  EXPECT_FLOAT_EQ(gui.elements().at(1).rect.x, 320 + 640 - 32) << "its thumb at the end";
}

TEST(ImmediateGui, TextFieldTakesTypingWhileFocusedUpToItsLimit) {
  ImmediateGui gui;
  const PixelRect field{10, 10, 300, 40};
  std::string name = "Piloto";
  auto frame = [&](std::vector<Touch> t) {
    gui.BeginFrame(t, kW, kH);
    name = gui.TextField(field, name, 8);
  };
  // Typing waits for the next frame. With no field focused it is dropped there, since the X does
  // not turn up once the field gains focus below.
  gui.Type("X");
  frame({});
  EXPECT_EQ(name, "Piloto") << "not focused";
  frame({At(TouchState::Began, {20, 20})});
  // Six letters are there already, so the limit of 8 leaves room for ñ and á only. Counted in
  // bytes the result would be 10.
  gui.Type("ñá¡Z");
  frame({});
  EXPECT_EQ(name, "Pilotoñá") << "eight characters, counted as letters";
  gui.Erase();
  gui.Erase();
  frame({});
  EXPECT_EQ(name, "Piloto");
  frame({At(TouchState::Began, {900, 600})});
  gui.Type("Q");
  frame({});
  EXPECT_EQ(name, "Piloto") << "a tap elsewhere takes the focus away";
}

TEST(ImmediateGui, TypingAndErasingGoInTheirOrderByWholeCharacters) {
  struct Case {
    const char* name;
    std::string start;
    std::vector<std::string> edits;  // "\b" is a Backspace
    std::string result;
  };
  // The limit applies as each character arrives, not at the end. In the full field "ab" is
  // refused, then Backspace removes the 9; cutting afterwards would have left all ten digits.
  const Case cases[] = {
      {"Backspace takes a two-byte letter whole", "Ñandú", {"\b"}, "Ñand"},
      {"and a four-byte one", "Piloto🏁", {"\b"}, "Piloto"},
      {"typed, erased and typed again in one frame", "Ñand", {"ü", "\b", "é"}, "Ñandé"},
      {"erasing past the start leaves it empty", "ab", {"\b", "\b", "\b", "x"}, "x"},
      {"a full field takes no more, so Backspace takes its last", "0123456789", {"ab", "\b"}, "012345678"},
      {"control characters are no text", "", {"a\tb\x7f\r\nc"}, "abc"},
      {"quotes and SQL-looking text as typed, cut to the limit", "", {"\"O'Neil\"; DROP TABLE"}, "\"O'Neil\"; "},
  };
  for (const Case& c : cases) {
    ImmediateGui gui;
    const PixelRect field{10, 10, 300, 40};
    std::string text = c.start;
    gui.BeginFrame({At(TouchState::Began, {20, 20})}, kW, kH);
    text = gui.TextField(field, text, 10);
    // All the edits are queued before one frame, so Type and Erase must share one order: Ñand
    // gains ü, loses it, then gains é.
    for (const std::string& e : c.edits) {
      if (e == "\b") gui.Erase();
      else gui.Type(e);
    }
    // No finger is down here, so this frame also relies on the focus outlasting the tap that gave
    // it.
    gui.BeginFrame({}, kW, kH);
    text = gui.TextField(field, text, 10);
    EXPECT_EQ(text, c.result) << c.name;
  }
}

TEST(ImmediateGui, CompositionIsShownInTheFocusedFieldButNotTyped) {
  ImmediateGui gui;
  const PixelRect field{10, 10, 300, 40};
  std::string text = "Ana";
  gui.BeginFrame({At(TouchState::Began, {20, 20})}, kW, kH);
  text = gui.TextField(field, text, 10);
  gui.Compose("ñ");
  gui.BeginFrame({}, kW, kH);
  text = gui.TextField(field, text, 10);
  EXPECT_EQ(text, "Ana");
  EXPECT_EQ(gui.elements().at(0).composing, "ñ");
  // The composition is cleared before its final text is typed, otherwise ñ could show both as text
  // and as still being composed.
  gui.Compose("");
  gui.Type("ñ");
  gui.BeginFrame({}, kW, kH);
  text = gui.TextField(field, text, 10);
  EXPECT_EQ(text, "Anañ");
  EXPECT_EQ(gui.elements().at(0).composing, "");
}

TEST(ImmediateGui, MatrixTurnsAboutItsPivotForDrawingAndHitting) {
  ImmediateGui gui;
  gui.BeginFrame({}, kW, kH);
  const Mat3 saved = gui.matrix();
  // The pivot is the button's centre. Its corner (100, 100) lies (-100, -25) from it, which a
  // quarter turn makes (25, -100), giving (225, 25). The turned button covers x 175 to 225 and y
  // 25 to 225.
  gui.RotateAroundPivot(90.0f, Vec2(200, 125));
  gui.Button(kButton, "");
  // An element keeps the matrix in force when it was drawn, so restoring it here leaves the button
  // turned and affects only the texture.
  gui.set_matrix(saved);
  gui.DrawTexture(kButton, "GUI/Aguja");
  const GuiElement& turned = gui.elements()[0];
  const Vec3 corner = turned.matrix * Vec3(100, 100, 1);
  EXPECT_NEAR(corner.x, 225, 1e-3);  // y down: clockwise on screen
  EXPECT_NEAR(corner.y, 25, 1e-3);
  EXPECT_TRUE(ImmediateGui::Hits(turned, Vec2(210, 50))) << "inside the turned button";
  EXPECT_FALSE(ImmediateGui::Hits(turned, Vec2(110, 110))) << "outside it, though inside the unturned one";
  EXPECT_EQ(gui.elements()[1].matrix, Mat3(1.0f)) << "restored";
}

TEST(ImmediateGui, AreaLaysOutDownwardsAndGroupsAcross) {
  ImmediateGui gui;
  GuiTheme theme;
  theme.label.fixed_width = 640;
  // Margins are set to zero so that the positions expected below are plain sums of sizes.
  theme.label.margin = GuiMargins{};
  theme.label.font_size = 21;
  theme.horizontal_slider.fixed_width = 640;
  theme.horizontal_slider.fixed_height = 32;
  theme.horizontal_slider.margin = GuiMargins{};
  theme.button.margin = GuiMargins{};
  theme.button.fixed_width = 100;
  theme.button.fixed_height = 40;
  gui.BeginFrame({}, kW, kH);
  gui.UseTheme(&theme);
  gui.BeginArea(PixelRect{320, 252, 640, 640});
  gui.LayoutLabel("-  ADJUST BRAKES  +");
  gui.LayoutHorizontalSlider(1, 0, 2);
  gui.Space(7);
  gui.BeginHorizontal();
  gui.LayoutButton("a");
  gui.LayoutButton("b");
  gui.EndHorizontal();
  gui.LayoutButton("c");
  gui.EndArea();
  const auto& e = gui.elements();
  // One label, two elements for the slider (track, then thumb) and three buttons, which is why the
  // buttons start at index 3.
  ASSERT_EQ(e.size(), 6u);
  EXPECT_EQ(e[0].rect.x, 320);
  EXPECT_EQ(e[0].rect.y, 252);
  EXPECT_EQ(e[0].rect.width, 640);
  // The theme fixes no height for the label, so the recorded one is used as the base for
  // everything below it.
  const float below_label = 252 + e[0].rect.height;
  EXPECT_EQ(e[1].rect, (PixelRect{320, below_label, 640, 32}));
  EXPECT_EQ(e[3].rect, (PixelRect{320, below_label + 32 + 7, 100, 40}));
  EXPECT_EQ(e[4].rect, (PixelRect{420, below_label + 32 + 7, 100, 40})) << "across";
  EXPECT_EQ(e[5].rect, (PixelRect{320, below_label + 32 + 7 + 40, 100, 40})) << "down again after the group";
}

}  // namespace
}  // namespace rc
