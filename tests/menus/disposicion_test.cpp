// The menu screens lay out from the screen size: at any common shape every
// button lies on the screen, and no two buttons overlap (a finger on one
// would press the other).
#include <string>
#include <vector>

#include "content/content.h"
#include "state/escenas.h"
#include "tests/menus/pantalla_menu.h"

namespace rc {
namespace {

// Opens each listed scene at four screen sizes and compares the pixel rectangles of its active
// buttons with the screen and with each other. The size is set before the scene is opened, so that
// the layout is made for it.
class Disposicion : public PantallaMenu {};

// The comparisons are strict, so rectangles that only share an edge do not overlap: one from 0 to
// 100 and one starting at 100 fail at 100 < 100.
bool Solapan(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(Disposicion, ButtonsStayOnTheScreenAndApartAtEveryShape) {
  const std::string_view escenas_menu[] = {kFirstScene,           escenas::kPromocion,        escenas::kMenuPrincipal,
                                           escenas::kPresentacion, escenas::kIdioma,           escenas::kIntroducirNombre,
                                           escenas::kOpcionesControl};
  const std::pair<int, int> tamanos[] = {{1280, 720}, {800, 480}, {1024, 768}, {2400, 1080}};
  for (const auto& [w, h] : tamanos) {
    rt_.set_screen_size(w, h);
    for (std::string_view escena : escenas_menu) {
      SCOPED_TRACE(std::string(escena) + " at " + std::to_string(w) + "x" + std::to_string(h));
      Open(escena);
      std::vector<const ScreenImage*> botones;
      for (const ObjectRef& o : rt_.AllObjects()) {
        const ScreenImage* img = o->GetScript<ScreenImage>().get();
        if (img == nullptr || !img->button || !o->active_in_hierarchy()) continue;
        const PixelRect& r = img->rect;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= w && r.y + r.height <= h) << o->name();
        // A button of no width would pass the bounds check above.
        EXPECT_GT(r.width, 0.0f) << o->name();
        // Comparing with the buttons gathered so far takes each pair once.
        for (const ScreenImage* otro : botones) {
          EXPECT_FALSE(Solapan(r, otro->rect)) << o->name() << " and " << otro->object().name();
        }
        botones.push_back(img);
      }
      // Without buttons the checks above would pass for nothing; the presentation alone may have
      // none.
      EXPECT_FALSE(botones.empty() && escena != escenas::kPresentacion) << "a screen without buttons";
    }
  }
}

}  // namespace
}  // namespace rc
