#pragma once
// A headless game whose first scene holds the advertising set-up, with the
// scenes around the advertisements standing in for the real screens: the
// main menu, a race, the stage result, and a pre-race screen that holds
// only the video offer. The hand-over scene is the game's own.
#include <string>

#include "ads/ad_manager.h"
#include "ads/ad_video.h"
#include "ads/gestionador_recompensa_video.h"
#include "ads/unico.h"
#include "content/scenes/menu_kit.h"
#include "content/scenes/publicidad.h"
#include "content/scenes/video_recompensa.h"
#include "content/visuals/menu_pictures.h"
#include "platform/advertising.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "state/variables_globales.h"
#include "tests/menus/escena_menu.h"

namespace rc {

inline constexpr const char* kEscenaArranque = "PRUEBA_ARRANQUE";
inline constexpr const char* kEscenaCarrera = "PRUEBA_CARRERA";

class EscenaPublicidad : public EscenaMenu {
 protected:
  EscenaPublicidad() {
    VariablesGlobales::recompensa_mas_experiencia = false;
    rt_.RegisterScene(kEscenaArranque, [](Runtime& rt) { BuildPublicidad(rt); });
    for (std::string_view s : {escenas::kMenuPrincipal, escenas::kResultado, std::string_view(kEscenaCarrera)}) {
      rt_.RegisterScene(std::string(s), [](Runtime& rt) { MenuKit(rt).Fondo(); });
    }
    rt_.RegisterScene(std::string(escenas::kPrecarga), [this](Runtime& rt) {
      MenuKit kit(rt);
      kit.Fondo();
      grupo_video_ = BuildVideoRecompensa(kit);
    });
  }
  // Starts the game in the set-up scene with the advertisements answering so.
  void Arrancar(AdFill fill) {
    rt_.ads().set_fill(fill);
    Open(kEscenaArranque);
  }
  void Ir(std::string_view escena) {
    ASSERT_TRUE(rt_.LoadScene(escena));
    rt_.Frame();
    ASSERT_EQ(rt_.active_scene(), escena);
  }
  AdManager* Manager() {
    Object* o = rt_.Find(nombres::kAdManager).get();
    return o == nullptr ? nullptr : o->GetScript<AdManager>().get();
  }
  bool Cubierta(std::string_view overlay) {
    for (const ObjectRef& o : rt_.AllObjects()) {
      if (o->name() == overlay) return true;
    }
    return false;
  }
  ObjectRef grupo_video_;
};

}  // namespace rc
