#pragma once
// The menu fixture for screens that switch the catalogue or the global
// state: each test starts from a fresh launch's Spanish catalogue and the
// global state's initial values that these screens touch.
#include <string>

#include "platform/audio.h"
#include "state/variables_globales.h"
#include "tests/menus/escena_menu.h"
#include "texts/texto_juego.h"

namespace rc {

class PantallaMenu : public EscenaMenu {
 protected:
  PantallaMenu() {
    TextoJuego::EstablecerIdioma(0);
    VariablesGlobales::control_seleccionado = 0;
    VariablesGlobales::recompensa_mas_experiencia = false;
    SetListenerVolume(1.0f);
  }
  ~PantallaMenu() override { TextoJuego::EstablecerIdioma(0); }

  SettingsStore& store() { return rt_.settings(); }
  // Scene loads of `scene` so far.
  int Loads(std::string_view scene) const {
    int n = 0;
    for (const std::string& s : rt_.scene_history()) n += s == scene ? 1 : 0;
    return n;
  }
  // Press on a button, slide off to a corner and lift there.
  void PressAndReleaseElsewhere(const std::string& name) {
    rt_.input().PressFinger(0, CentreOf(name));
    rt_.Frame();
    rt_.input().MoveFinger(0, Vec2(2.0f, 2.0f));
    rt_.Frame();
    rt_.input().ReleaseFinger(0);
    rt_.Frame();
    rt_.Frame();
  }
};

}  // namespace rc
