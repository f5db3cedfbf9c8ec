// A fresh store from the first start: the notice, the language, the main
// menu, the name; and the next start, which passes straight through.
#include <string>

#include "content/content.h"
#include "platform/gui.h"
#include "state/claves.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "tests/menus/pantalla_menu.h"

namespace rc {
namespace {

// One test walks through the first start by taps and typing, checks what each step left in the
// store, then opens the first scene again to see the stored answers take effect. Both passes use
// the same runtime and store, so the second depends on everything the first one saved.
class PrimerArranque : public PantallaMenu {
 protected:
  // Types into the first text field the GUI lists, and fails the test if there is none.
  void EscribirNombre(const std::string& texto) {
    for (const GuiElement& e : rt_.gui().elements()) {
      if (e.kind != GuiElementKind::TextField) continue;
      // GUI rectangles measure y from the top and touches from the bottom, hence the flip: on a
      // screen 720 high, a field at y 100 and 40 high has its centre at 120, which is touched at
      // 600.
      TapAt(Vec2(e.rect.x + e.rect.width * 0.5f,
                 static_cast<float>(rt_.screen_height()) - (e.rect.y + e.rect.height * 0.5f)));
      rt_.gui().Type(texto);
      rt_.RunFrames(2);
      return;
    }
    ADD_FAILURE() << "no text field";
  }
};

TEST_F(PrimerArranque, FromTheNoticeThroughLanguageAndNameToTheMainMenuThenStraightThroughNextTime) {
  Open(kFirstScene);
  Tap(std::string(nombres::kBotonOk));
  ASSERT_EQ(rt_.active_scene(), escenas::kIdioma);
  rt_.Frame();
  Tap(nombres::BordeSeleccionIdioma(0));
  Tap(std::string(nombres::kBotonMenuPrincipal));
  ASSERT_TRUE(RunUntilScene(escenas::kMenuPrincipal, 1.0f));
  rt_.Frame();
  EXPECT_EQ(Label("Rotulo" + std::string(nombres::kBotonContinuarMundial)).text, "Nuevo campeonato de Rally");

  Tap(std::string(nombres::kBotonNombre));
  ASSERT_TRUE(RunUntilScene(escenas::kIntroducirNombre, 1.0f));
  rt_.Frame();
  EscribirNombre("Ñandú \"O'Neil\"; DROP TABLE");
  // The name is cut to ten characters, not ten bytes: Ñ and ú take two bytes each in UTF-8, and
  // the kept text is twelve bytes long.
  EXPECT_EQ(Label("NombrePilotoGrande").text, "Ñandú \"O'N");
  Tap(std::string(nombres::kBotonMenuPrincipal));
  ASSERT_TRUE(RunUntilScene(escenas::kMenuPrincipal, 1.0f));
  rt_.Frame();
  EXPECT_EQ(Label("NombrePilotoBarra").text, "Ñandú \"O'N");

  EXPECT_EQ(store().GetString(claves::kAvisoCookiesAceptado), "true");
  // Spanish is index 0, so the fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(store().GetInt(claves::kIdioma, -1), 0);
  EXPECT_EQ(store().GetInt(claves::kIdiomaEstablecido), 1);
  EXPECT_EQ(store().GetString(claves::kNombrePiloto), "Ñandú \"O'N");

  // The next start: the notice is hidden and the promotion follows in Spanish.
  TextoJuego::EstablecerIdioma(1);
  Open(kFirstScene);
  EXPECT_FALSE(Shown(std::string(nombres::kBotonOk)));
  ASSERT_TRUE(RunUntilScene(escenas::kPromocion, 3.5f));
  // The catalogue was switched to 1 just before the scene opened, so 0 here can only come from the
  // stored language.
  EXPECT_EQ(TextoJuego::indice_idioma, 0);
  rt_.Frame();
  Tap(std::string(nombres::kBotonMenuPrincipal));
  EXPECT_TRUE(RunUntilScene(escenas::kMenuPrincipal, 1.0f));
}

}  // namespace
}  // namespace rc
