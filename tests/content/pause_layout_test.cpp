// The settings page on screens of every shape the game accepts: the open
// page, as a race lays it out, puts no button over another, over the
// sliders or over the frame counter, keeps all on the screen, its marks on
// their buttons and its captions, in both languages, on theirs.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/scenes/pause_layout.h"
#include "platform/font.h"
#include "platform/audio.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "texts/texto_juego.h"

namespace rc {
namespace {

// One screen size in pixels, the parameter each test here runs with.
struct Screen {
  int w, h;
};
// Lets GoogleTest print the size as "800x480" when a test fails, instead of the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& os, const Screen& s) { return os << s.w << "x" << s.h; }

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x = 10 and one starting at x = 10 pass.
bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
// True if in lies within out, give or take half a pixel on each side: within 0 to 100, a span from
// -0.5 to 100.5 still counts.
bool Inside(const PixelRect& in, const PixelRect& out) {
  const float e = 0.5f;  // rounding
  return in.x >= out.x - e && in.y >= out.y - e && in.x + in.width <= out.x + out.width + e &&
         in.y + in.height <= out.y + out.height + e;
}
std::string Str(const PixelRect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
         std::to_string(r.height) + ")";
}

// Runs the real race scene at the parameter's size and opens the settings page by touch, so the
// tests measure what the scene laid out. Each test gets a new runtime, so what one switches on
// does not reach the next.
class PausePageOn : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    RuntimeOptions ro;
    ro.screen_width = GetParam().w;
    ro.screen_height = GetParam().h;
    rt_ = std::make_unique<Runtime>(ro);
    rt_->AddSystem(MakePhysicsWorld());
    rt_->AddSystem(MakeHeadlessAudio(*rt_));
    RegisterContent(*rt_);
    ASSERT_TRUE(rt_->LoadSceneNow("CIRCUITO_RALLYCROSS_0"));
    rt_->RunFrames(3);
    const Vec2 pause = Image("BotonMenuAjustes")->rect.Centre();
    // The finger stays down for a whole frame before it lifts, so the button gets its press and
    // its release in separate frames. The frames after that let the page open and draw itself.
    rt_->input().PressFinger(0, pause);
    rt_->Frame();
    rt_->input().ReleaseFinger(0);
    rt_->RunFrames(3);
    // A fatal failure in SetUp keeps the test body from running, so no test measures a page that
    // is not open.
    ASSERT_TRUE(Shown("FondoOscuro")) << "the page is open";
  }

  Object* Named(const std::string& name) {
    for (const ObjectRef& o : rt_->AllObjects()) {
      if (o->name() == name) return o.get();
    }
    ADD_FAILURE() << "no object " << name;
    return nullptr;
  }
  // An object switched off through its parent counts as not shown. A missing one gives false too,
  // but Named has then recorded a failure, so a misspelt name cannot pass as a hidden object.
  bool Shown(const std::string& name) {
    const Object* o = Named(name);
    return o != nullptr && o->active_in_hierarchy();
  }
  const ScreenImage* Image(const std::string& name) {
    const Object* o = Named(name);
    return o != nullptr ? o->GetScript<ScreenImage>().get() : nullptr;
  }
  // What the GUI drew this frame, in screen-image pixels.
  PixelRect FromGui(const PixelRect& r) const {
    // GUI rectangles count y down from the top, screen images up from the bottom. On a screen 720
    // high, a GUI box at y = 10 and 30 high lands at 720 - 10 - 30 = 680.
    return PixelRect{r.x, static_cast<float>(rt_->screen_height()) - r.y - r.height, r.width, r.height};
  }
  // A caption's text as the renderer centres it, in a given text.
  PixelRect TextRect(const std::string& label, const std::string& text) {
    // The text is passed in, not read from the label, so both languages can be measured without
    // switching the game's own. The label gives only the font size and the centre: text 100 wide
    // centred on x = 400 starts at 350. Atlases are kept by size, so captions of one size share
    // one.
    const ScreenLabel* l = Named(label)->GetScript<ScreenLabel>().get();
    auto& font = fonts_[l->font_size];
    if (!font) font = FontAtlas::Make(l->font_size);
    if (!font) {
      ADD_FAILURE() << "no font";
      return {};
    }
    const TextBlock b = font->Layout(text);
    return PixelRect{l->pixel_offset.x - 0.5f * b.width, l->pixel_offset.y - 0.5f * b.height, b.width, b.height};
  }

  std::unique_ptr<Runtime> rt_;
  std::map<int, std::unique_ptr<FontAtlas>> fonts_;
};

// The order is free, but the pair check below counts on these coming first in its list, ahead of
// the captions.
const char* const kButtons[] = {"BotonAyudaDireccion",     "BotonRestaurar",          "BotonSonidoMotor",
                                "BotonSonidoMusica",       "BotonSeleccionControl_0", "BotonSeleccionControl_1",
                                "BotonSeleccionControl_3", "BotonAbandonar",          "BotonContinuar"};

TEST_P(PausePageOn, ButtonsKeepClearOfEachOtherTheSlidersAndTheCounter) {
  const Screen s = GetParam();
  const PixelRect screen{0, 0, static_cast<float>(s.w), static_cast<float>(s.h)};
  // The sliders and their labels as the menu drew them, and the counter.
  PixelRect sliders{}, counter{};
  // The first element sets the box. Growing it from the empty rectangle instead would stretch it
  // to the screen's corner at (0, 0).
  bool first = true;
  for (const GuiElement& e : rt_->gui().elements()) {
    const PixelRect r = FromGui(e.rect);
    if (e.kind == GuiElementKind::Label && e.text.rfind("FPS", 0) == 0) {
      counter = r;
      continue;
    }
    if (first) {
      sliders = r;
      first = false;
    }
    // The far edges are worked out before x and y move, since they need the old ones. A box at x =
    // 100, 50 wide, joined with one at 80, 40 wide, ends at 150 and becomes 80 with width 70;
    // moving x first would lose the right end.
    const float x1 = std::max(sliders.x + sliders.width, r.x + r.width);
    const float y1 = std::max(sliders.y + sliders.height, r.y + r.height);
    sliders.x = std::min(sliders.x, r.x);
    sliders.y = std::min(sliders.y, r.y);
    sliders.width = x1 - sliders.x;
    sliders.height = y1 - sliders.y;
  }
  // Without these two checks, an empty box at the corner would overlap nothing on the screen, and
  // the checks against it would prove nothing.
  ASSERT_FALSE(first) << "the sliders are drawn";
  ASSERT_GT(counter.width, 0.0f) << "the frame counter is drawn";
  const PausePageLayout l = LayOutPausePage(s.w, s.h);
  EXPECT_TRUE(Inside(sliders, l.sliders)) << "the layout keeps clear of the sliders as drawn: " << Str(sliders)
                                          << " in " << Str(l.sliders);

  std::vector<std::pair<std::string, PixelRect>> taken;
  for (const char* name : kButtons) {
    ASSERT_TRUE(Shown(name)) << name;
    const PixelRect r = Image(name)->rect;
    EXPECT_GT(r.width, 0.0f) << name;
    EXPECT_TRUE(Inside(r, screen)) << name << " " << Str(r) << " off the screen";
    EXPECT_FALSE(Overlap(r, sliders)) << name << " " << Str(r) << " over the sliders " << Str(sliders);
    EXPECT_FALSE(Overlap(r, counter)) << name << " " << Str(r) << " over the frame counter " << Str(counter);
    taken.emplace_back(name, r);
  }
  // The mode captions stand on their own, under their cards.
  const PixelRect card0 = Image("BotonSeleccionControl_0")->rect, card1 = Image("BotonSeleccionControl_1")->rect;
  const PixelRect card3 = Image("BotonSeleccionControl_3")->rect;
  // The span each caption may fill: the first runs across cards 0 and 1 together, the second under
  // card 3 alone. As y grows upwards, below is the cards' bottom edge, which the caption's top may
  // not pass.
  const struct {
    const char* label;
    const TextoJuego::Textos& text;
    float left, right, below;
  } strips[] = {
      {"RotuloSeleccionControlBotones", TextoJuego::array_botones, card0.x, card1.x + card1.width, card0.y},
      {"RotuloSeleccionControlVolante", TextoJuego::array_volante, card3.x, card3.x + card3.width, card3.y},
  };
  for (const auto& strip : strips) {
    ASSERT_TRUE(Shown(strip.label)) << strip.label;
    for (const std::string& text : strip.text) {
      const PixelRect r = TextRect(strip.label, text);
      EXPECT_GE(r.x, strip.left - 0.5f) << text;
      EXPECT_LE(r.x + r.width, strip.right + 0.5f) << text;
      EXPECT_LE(r.y + r.height, strip.below + 0.5f) << text << " under its cards";
      EXPECT_TRUE(Inside(r, screen)) << text;
      EXPECT_FALSE(Overlap(r, sliders)) << text;
      EXPECT_FALSE(Overlap(r, counter)) << text;
      taken.emplace_back(text, r);
    }
  }
  // Each pair is compared once. The nine buttons have indices 0 to 8 and the captions follow two
  // by two: 9 and 10 both give 0 after the halving and are skipped, while 10 and 11 give 0 and 1
  // and are compared.
  for (std::size_t i = 0; i < taken.size(); ++i) {
    for (std::size_t j = i + 1; j < taken.size(); ++j) {
      // A caption's two languages share its place.
      if (i >= std::size(kButtons) && (i - std::size(kButtons)) / 2 == (j - std::size(kButtons)) / 2) continue;
      EXPECT_FALSE(Overlap(taken[i].second, taken[j].second))
          << taken[i].first << " " << Str(taken[i].second) << " over " << taken[j].first << " " << Str(taken[j].second);
    }
  }
  EXPECT_FALSE(Shown("BotonSeleccionControl_2")) << "the tilt entry stays as the scene left it";
}

TEST_P(PausePageOn, MarksSitOnTheirButtonsAndCaptionsFitInBothLanguages) {
  // Everything on: each mark shows.
  Named("MarcaSonidoMusica")->SetActive(true);
  Named("SeleccionAyudaDireccion")->SetActive(true);
  const std::pair<const char*, const char*> marks[] = {
      {"MarcaSonidoMotor", "BotonSonidoMotor"},
      {"MarcaSonidoMusica", "BotonSonidoMusica"},
      {"SeleccionAyudaDireccion", "BotonAyudaDireccion"},
      {"MarcaSeleccionControl_0", "BotonSeleccionControl_0"},
      {"MarcaSeleccionControl_1", "BotonSeleccionControl_1"},
      {"MarcaSeleccionControl_3", "BotonSeleccionControl_3"},
  };
  for (const auto& [mark, button] : marks) {
    EXPECT_TRUE(Inside(Image(mark)->rect, Image(button)->rect)) << mark << " " << Str(Image(mark)->rect);
    // The greater depth is drawn on top, so a mark at the same depth as its button fails too.
    EXPECT_GT(Image(mark)->depth(), Image(button)->depth()) << mark << " is drawn over " << button;
  }
  // Wide buttons: the caption right of the pictogram, inside the button.
  const struct {
    const char* label;
    const char* button;
    const TextoJuego::Textos& text;
  } captions[] = {
      {"RotuloAyudaDireccion", "BotonAyudaDireccion", TextoJuego::array_ayuda_direccion},
      {"RotuloRestaurar", "BotonRestaurar", TextoJuego::array_restaurar_configuracion},
      {"RotuloBotonContinuar", "BotonContinuar", TextoJuego::array_boton_continuar},
      {"RotuloBotonAbandonar", "BotonAbandonar", TextoJuego::array_boton_abandonar},
  };
  for (const auto& c : captions) {
    ASSERT_TRUE(Shown(c.label)) << c.label;
    const PixelRect b = Image(c.button)->rect;
    // Margin and side are both shares of the button's height, so a wider button of the same height
    // leaves all its extra width to the caption.
    const float pictogram_right = b.x + (kMargenIcono + kLadoIcono) * b.height;
    for (const std::string& text : c.text) {
      const PixelRect r = TextRect(c.label, text);
      EXPECT_TRUE(Inside(r, b)) << text << " " << Str(r) << " in " << Str(b);
      EXPECT_GT(r.x, pictogram_right) << text << " clear of the pictogram";
    }
  }
}

// Both tests run on each size. The narrow and the tiny screens leave the least room for the page.
INSTANTIATE_TEST_SUITE_P(Screens, PausePageOn,
                         ::testing::Values(Screen{1280, 720}, Screen{800, 480}, Screen{1920, 1080},
                                           Screen{2400, 1080}, Screen{720, 1280}, Screen{1080, 2400},
                                           Screen{240, 240}, Screen{320, 240}, Screen{240, 320},
                                           Screen{1280, 240}, Screen{240, 1280}),
                         [](const ::testing::TestParamInfo<Screen>& i) {
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // and they must differ, so no size may be listed twice.
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
}  // namespace rc
