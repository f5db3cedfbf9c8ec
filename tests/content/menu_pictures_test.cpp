// The menu screens' pictures, made without a window: each path the scenes
// name is made at a size that suits its use, the stage pictures show each
// stage's own lap, and a track file that does not load gives a plain
// picture instead of a crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

#include "content/content.h"
#include "content/content_path.h"
#include "content/visuals/menu_picture_makers.h"
#include "content/visuals/menu_pictures.h"
#include "platform/log.h"
#include "platform/picture.h"
#include "platform/runtime.h"

namespace rc {
namespace {

namespace fs = std::filesystem;
namespace mp = menu_pic;

// The game registers its pictures only for a windowed run: do it the same
// way once for the suite.
class MenuPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RuntimeOptions ro;
    ro.headless = false;
    static Runtime rt(ro);
    static bool once = [] {
      RegisterContent(rt);
      return true;
    }();
    (void)once;
  }
};

float Alpha(const Picture& p, int x, int y) { return p.Get(x, y).a; }

// Share of pixels at least half opaque.
float OpaqueShare(const Picture& p) {
  int n = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) n += p.Get(x, y).a >= 0.5f ? 1 : 0;
  return static_cast<float>(n) / static_cast<float>(p.width * p.height);
}

// Share of pixels whose colour differs between two pictures of one size.
float DifferentShare(const Picture& a, const Picture& b) {
  int n = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    int d = 0;
    for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
    n += d > 24 ? 1 : 0;
  }
  return static_cast<float>(n) / static_cast<float>(a.width * a.height);
}

enum class Kind { Backdrop, Wide, Square, Card, Clear };
struct Case {
  const char* path;
  Kind kind;
};

TEST_F(MenuPictures, EveryPathIsMadeAtASizeThatSuitsItsUse) {
  const Case cases[] = {
      {mp::kFondo, Kind::Backdrop},           {mp::kBarraSuperior, Kind::Wide},    {mp::kPanel, Kind::Card},
      {mp::kBoton, Kind::Wide},               {mp::kBotonVerde, Kind::Wide},       {mp::kBotonRojo, Kind::Wide},
      {mp::kBotonCuadrado, Kind::Square},     {mp::kFlechaDerecha, Kind::Square},  {mp::kFlechaIzquierda, Kind::Square},
      {mp::kMarcoSeleccion, Kind::Clear},     {mp::kMarca, Kind::Square},          {mp::kBanderaEspana, Kind::Card},
      {mp::kBanderaReinoUnido, Kind::Card},   {mp::kCopaOro, Kind::Square},        {mp::kCopaPlata, Kind::Square},
      {mp::kCopaBronce, Kind::Square},        {mp::kCopaVacia, Kind::Clear},       {mp::kTrofeo, Kind::Square},
      {mp::kIconoExperiencia, Kind::Square},  {mp::kCandado, Kind::Square},        {mp::kBotonVideo, Kind::Square},
      {mp::kBotonVideoDesactivado, Kind::Square}, {mp::kBanner, Kind::Wide},       {mp::kLogo, Kind::Wide},
      {mp::kPublicidadCoches, Kind::Card},
      {mp::kCasillaPlayer, Kind::Wide},       {mp::kCasillaIa0, Kind::Wide},       {mp::kCasillaIa1, Kind::Wide},
      {mp::kCasillaCabecera, Kind::Wide},     {mp::kDisputadaTierra, Kind::Card},  {mp::kDisputadaAsfalto, Kind::Card},
      {mp::kDisputadaNieve, Kind::Card},      {mp::kModoControl0, Kind::Card},     {mp::kModoControl1, Kind::Card},
      {mp::kModoControlVolante, Kind::Card},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(HasPicture(c.path));
    const Picture* p = FindPicture(c.path);
    ASSERT_NE(p, nullptr);
    ASSERT_FALSE(p->empty());
    EXPECT_FALSE(p->repeat);  // clamped: a stretched menu picture must not bleed its far edge in
    const float aspect = static_cast<float>(p->width) / static_cast<float>(p->height);
    EXPECT_LE(std::max(p->width, p->height), 2048);
    switch (c.kind) {
      case Kind::Backdrop:
        EXPECT_NEAR(aspect, 16.0f / 9.0f, 0.02f);
        EXPECT_GE(p->width, 1024);
        EXPECT_EQ(OpaqueShare(*p), 1.0f);  // nothing of the screen behind shows through
        break;
      case Kind::Wide:
        EXPECT_GE(aspect, 3.0f);
        EXPECT_GE(p->width, 256);
        break;
      case Kind::Square:
        EXPECT_NEAR(aspect, 1.0f, 0.3f);
        EXPECT_GE(p->width, 96);
        break;
      case Kind::Card:
        EXPECT_GE(aspect, 1.2f);
        EXPECT_LE(aspect, 2.0f);
        EXPECT_GE(p->height, 192);
        break;
      case Kind::Clear:
        EXPECT_GE(p->width, 128);
        break;
    }
    // Something is drawn: not blank, not one flat colour.
    EXPECT_GT(OpaqueShare(*p), c.kind == Kind::Clear ? 0.02f : 0.1f);
    const Color first = p->Get(p->width / 2, p->height / 2);
    bool varies = false;
    for (int y = 0; y < p->height && !varies; y += 3) {
      for (int x = 0; x < p->width && !varies; x += 3) {
        const Color o = p->Get(x, y);
        varies = std::abs(o.r - first.r) + std::abs(o.g - first.g) + std::abs(o.b - first.b) + std::abs(o.a - first.a) > 0.2f;
      }
    }
    EXPECT_TRUE(varies);
  }
}

// Frames, marks and the title lie over other pictures: clear round them,
// and the selection frame clear inside too.
TEST_F(MenuPictures, OverlaysAreClearWhereTheyShouldBe) {
  for (const char* path : {mp::kMarcoSeleccion, mp::kMarca, mp::kLogo, mp::kCopaVacia, mp::kCandado, mp::kFlechaDerecha}) {
    SCOPED_TRACE(path);
    const Picture& p = *FindPicture(path);
    for (const auto& [x, y] : {std::pair{0, 0}, {p.width - 1, 0}, {0, p.height - 1}, {p.width - 1, p.height - 1}}) {
      EXPECT_EQ(Alpha(p, x, y), 0.0f) << x << "," << y;
    }
  }
  const Picture& frame = *FindPicture(mp::kMarcoSeleccion);
  // Inside the rim: nothing, so the flag or card under it shows whole.
  for (int y = frame.height / 5; y < frame.height * 4 / 5; ++y) {
    for (int x = frame.width / 5; x < frame.width * 4 / 5; ++x) ASSERT_EQ(Alpha(frame, x, y), 0.0f) << x << "," << y;
  }
  // The rim itself is solid on every side.
  EXPECT_GT(Alpha(frame, frame.width / 2, 10), 0.9f);
  EXPECT_GT(Alpha(frame, frame.width / 2, frame.height - 11), 0.9f);
  EXPECT_GT(Alpha(frame, 10, frame.height / 2), 0.9f);
  EXPECT_GT(Alpha(frame, frame.width - 11, frame.height / 2), 0.9f);
  // The tick and the title: most of the picture is clear, their marks solid.
  const Picture& tick = *FindPicture(mp::kMarca);
  EXPECT_GT(Alpha(tick, tick.width / 2, tick.height / 2), 0.99f);
  const float logo = OpaqueShare(*FindPicture(mp::kLogo));
  EXPECT_GT(logo, 0.15f);
  EXPECT_LT(logo, 0.7f);
}

TEST_F(MenuPictures, EachStageShowsItsOwnLap) {
  std::vector<const Picture*> pictures;
  for (int etapa = 0; etapa < 18; ++etapa) {
    SCOPED_TRACE(etapa);
    ASSERT_TRUE(HasPicture(mp::Circuito(etapa)));
    const Picture* p = FindPicture(mp::Circuito(etapa));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width, kCircuitoW);
    EXPECT_EQ(p->height, kCircuitoH);
    pictures.push_back(p);
    // The lap takes a fair part of the picture, neither a speck nor all of it.
    const TrackLoad load = LoadTrack(StageTrackFile(etapa));
    ASSERT_TRUE(load.error.empty()) << load.error;
    const std::vector<std::uint8_t> on = TrackCoverage(load.track);
    double share = 0;
    double on_track[3] = {}, off_track[3] = {};
    int n_on = 0, n_off = 0;
    for (int y = 0; y < p->height; ++y) {
      for (int x = 0; x < p->width; ++x) {
        const bool t = on[static_cast<std::size_t>(y * p->width + x)] != 0;
        const Color c = p->Get(x, y);
        double* sum = t ? on_track : off_track;
        sum[0] += c.r;
        sum[1] += c.g;
        sum[2] += c.b;
        (t ? n_on : n_off) += 1;
      }
    }
    share = static_cast<double>(n_on) / (p->width * p->height);
    EXPECT_GT(share, 0.04);
    EXPECT_LT(share, 0.4);
    // ...and it is drawn there: the track's pixels look unlike the field's.
    double apart = 0;
    for (int c = 0; c < 3; ++c) apart += std::abs(on_track[c] / n_on - off_track[c] / n_off);
    EXPECT_GT(apart, 0.15);
    // The lap stays inside the picture: no track pixel on its edge rows.
    for (int x = 0; x < p->width; ++x) {
      EXPECT_EQ(on[static_cast<std::size_t>(x)], 0);
      EXPECT_EQ(on[static_cast<std::size_t>((p->height - 1) * p->width + x)], 0);
    }
  }
  // Every stage looks its own, even a lap and its reverse.
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    for (std::size_t j = i + 1; j < pictures.size(); ++j) {
      EXPECT_GT(DifferentShare(*pictures[i], *pictures[j]), 0.002f) << "stages " << i << " and " << j;
    }
  }
}

// Sets RALLYCROSS_CONTENT for one test, then puts it back.
class ContentEnv {
 public:
  explicit ContentEnv(const std::string& value) {
    if (const char* old = std::getenv("RALLYCROSS_CONTENT")) old_ = old;
    setenv("RALLYCROSS_CONTENT", value.c_str(), 1);
  }
  ~ContentEnv() {
    if (old_) setenv("RALLYCROSS_CONTENT", old_->c_str(), 1);
    else unsetenv("RALLYCROSS_CONTENT");
  }

 private:
  std::optional<std::string> old_;
};

TEST_F(MenuPictures, ABrokenOrMissingTrackFileGivesAPlainPictureAndALogLine) {
  const Picture good = *FindPicture(mp::Circuito(0));
  const fs::path here = fs::temp_directory_path() / ("rc_menu_pictures_" + std::to_string(getpid()));
  fs::create_directories(here / "tracks");
  // Stage 0's file is cut short; stage 1's is not there at all; stage 2's
  // is whole, copied from the game's own.
  std::ofstream(here / "tracks" / "circuito_rallycross_0.json") << "{\"scene\": \"CIRCUITO_RALLYCROSS_0\", \"points\": [[0,";
  fs::copy_file(fs::path(RC_CONTENT_DIR) / "tracks" / "circuito_rallycross_1.json", here / "tracks" / "circuito_rallycross_1.json");
  {
    const ContentEnv env(here.string());
    RegisterCircuitPictures();  // anew, so they are made again from here
    LogCapture log;
    const Picture broken = *FindPicture(mp::Circuito(0));
    const Picture missing = *FindPicture(mp::Circuito(1));
    const Picture whole = *FindPicture(mp::Circuito(2));
    EXPECT_TRUE(log.Contains("stage 0 picture")) << fmt::format("{}", fmt::join(log.lines(), "\n"));
    EXPECT_TRUE(log.Contains("stage 1 picture"));
    EXPECT_FALSE(log.Contains("stage 2 picture"));
    for (const Picture* p : {&broken, &missing}) {
      EXPECT_EQ(p->width, kCircuitoW);
      EXPECT_EQ(p->height, kCircuitoH);
      EXPECT_GT(OpaqueShare(*p), 0.9f);
    }
    EXPECT_GT(DifferentShare(broken, good), 0.05f);  // not the lap
    EXPECT_GT(DifferentShare(broken, missing), 0.005f);  // each with its own number
    EXPECT_EQ(whole.rgba, CircuitPicture(2, (fs::path(RC_CONTENT_DIR) / "tracks" / "circuito_rallycross_1.json").string()).rgba);
  }
  RegisterCircuitPictures();  // back to the game's own content for later tests
  EXPECT_EQ(FindPicture(mp::Circuito(0))->rgba, good.rgba);
  fs::remove_all(here);
}

}  // namespace
}  // namespace rc
