// Saves every picture of the menu screens as a PNG in a folder:
//   save_menu_pictures OUT_DIR
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/visuals/menu_picture_makers.h"
#include "content/visuals/menu_pictures.h"
#include "platform/picture.h"

namespace {

// Pictures side by side, each shrunk to fit a cell, over a grey checker
// that shows their transparent parts.
rc::Picture Sheet(const std::vector<const rc::Picture*>& pictures, int columns, int cell_w, int cell_h) {
  // Rounds up, so a part-filled last row still gets its cells: 18 pictures in 4 columns give (18 +
  // 3) / 4 = 5 rows. No pictures give 0 rows.
  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  rc::Picture sheet(columns * cell_w, rows * cell_h);
  for (int y = 0; y < sheet.height; ++y) {
    for (int x = 0; x < sheet.width; ++x) {
      // Squares of 12 pixels; the integer divisions pick the square and the parity of their sum
      // its shade.
      const float g = ((x / 12) + (y / 12)) % 2 == 0 ? 0.42f : 0.52f;
      sheet.Set(x, y, rc::Color{g, g, g, 1});
    }
  }
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const rc::Picture& p = *pictures[i];
    // One factor for both axes keeps the proportions, and the 8 leaves at least 4 pixels free on
    // each side. A 512x384 picture in a 320x200 cell gets min(312/512, 192/384) = 0.5, so 256x192.
    // A picture smaller than the cell is enlarged.
    const float k = std::min(static_cast<float>(cell_w - 8) / static_cast<float>(p.width),
                             static_cast<float>(cell_h - 8) / static_cast<float>(p.height));
    const int w = static_cast<int>(static_cast<float>(p.width) * k), h = static_cast<int>(static_cast<float>(p.height) * k);
    // Column from the remainder, row from the quotient, then centred in the cell: picture 7 of 6
    // columns, drawn 256x192 in 320x200 cells, starts at (352, 204).
    const int ox = static_cast<int>(i) % columns * cell_w + (cell_w - w) / 2;
    const int oy = static_cast<int>(i) / columns * cell_h + (cell_h - h) / 2;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // The mean of the source pixels under this one.
        const int sx0 = static_cast<int>(static_cast<float>(x) / k), sx1 = std::max(sx0 + 1, static_cast<int>(static_cast<float>(x + 1) / k));
        // At k = 0.5 row 3 averages source rows 6 and 7. At k = 2 row 2 would span 1 to 1, so the
        // max keeps one row in it.
        const int sy0 = static_cast<int>(static_cast<float>(y) / k), sy1 = std::max(sy0 + 1, static_cast<int>(static_cast<float>(y + 1) / k));
        float r = 0, g = 0, b = 0, a = 0;
        int n = 0;
        for (int sy = sy0; sy < std::min(sy1, p.height); ++sy) {
          for (int sx = sx0; sx < std::min(sx1, p.width); ++sx) {
            const rc::Color c = p.Get(sx, sy);
            // Weighted by alpha, so the colour hidden in transparent pixels does not tint the
            // edges.
            r += c.r * c.a;
            g += c.g * c.a;
            b += c.b * c.a;
            a += c.a;
            ++n;
          }
        }
        // Without a source pixel the checker stays, and the divisions by n below are avoided.
        if (n == 0) continue;
        const rc::Color under = sheet.Get(ox + x, oy + y);
        const float al = a / static_cast<float>(n);
        const float inv = 1.0f / static_cast<float>(n);
        // The mean colour already carries its alpha, so only the checker is scaled. Half opaque
        // white, half clear over 0.42 gives 0.5 + 0.42 * 0.5 = 0.71.
        sheet.Set(ox + x, oy + y, rc::Color{r * inv + under.r * (1 - al), g * inv + under.g * (1 - al), b * inv + under.b * (1 - al), 1});
      }
    }
  }
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
    return 2;
  }
  namespace mp = rc::menu_pic;
  std::vector<std::string> paths = {
      mp::kFondo, mp::kBarraSuperior, mp::kPanel, mp::kBoton, mp::kBotonVerde, mp::kBotonRojo, mp::kBotonCuadrado,
      mp::kFlechaDerecha, mp::kFlechaIzquierda, mp::kMarcoSeleccion, mp::kMarca, mp::kBanderaEspana,
      mp::kBanderaReinoUnido, mp::kCopaOro, mp::kCopaPlata, mp::kCopaBronce, mp::kCopaVacia, mp::kTrofeo,
      mp::kIconoExperiencia, mp::kCandado, mp::kBotonVideo, mp::kBotonVideoDesactivado, mp::kBanner, mp::kPublicidadCoches, mp::kLogo,
      mp::kCasillaPlayer, mp::kCasillaIa0, mp::kCasillaIa1, mp::kCasillaCabecera, mp::kDisputadaTierra,
      mp::kDisputadaAsfalto, mp::kDisputadaNieve, mp::kModoControl0, mp::kModoControl1, mp::kModoControlVolante};
  for (int etapa = 0; etapa < 18; ++etapa) paths.push_back(mp::Circuito(etapa));
  rc::RegisterMenuPictures();
  std::filesystem::create_directories(argv[1]);
  int failed = 0;
  // Borrowed pointers, read again by Sheet after the loop, so the pictures must outlive it.
  std::vector<const rc::Picture*> menus, circuits;
  for (const std::string& path : paths) {
    const auto t0 = std::chrono::steady_clock::now();
    const rc::Picture* p = rc::FindPicture(path);
    // Taken before SavePng, so the time covers the lookup alone.
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::string name = path;
    // Flattens the path, since only OUT_DIR itself is created.
    for (char& c : name) if (c == '/') c = '_';
    const std::string file = std::string(argv[1]) + "/" + name + ".png";
    // A failed picture is counted and left off the sheets; the others still go on.
    if (p == nullptr || !rc::SavePng(file, *p)) {
      ++failed;
      continue;
    }
    std::printf("%s %dx%d, made in %.0f ms\n", file.c_str(), p->width, p->height, ms);
    (path.rfind("Menu/Circuito_", 0) == 0 ? circuits : menus).push_back(p);
  }
  // Two overviews, to look at everything at once.
  rc::SavePng(std::string(argv[1]) + "/sheet_menus.png", Sheet(menus, 6, 320, 200));
  rc::SavePng(std::string(argv[1]) + "/sheet_circuits.png", Sheet(circuits, 4, 400, 230));
  return failed == 0 ? 0 : 1;
}
