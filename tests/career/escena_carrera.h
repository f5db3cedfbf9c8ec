#pragma once
// The menu fixture with the global race outcome reset before each case (it
// outlives a runtime), Spanish texts, and the store and script helpers the
// career screens' tests share.
#include <string>

#include "platform/object.h"
#include "state/claves.h"
#include "state/variables_globales.h"
#include "tests/menus/escena_menu.h"
#include "texts/texto_juego.h"

namespace rc {

class EscenaCarrera : public EscenaMenu {
 protected:
  EscenaCarrera() {
    TextoJuego::EstablecerIdioma(0);
    VariablesGlobales::circuito_actual_campeonato = 0;
    VariablesGlobales::imagen_circuito = 0;
    VariablesGlobales::recompensa_mas_experiencia = false;
    VariablesGlobales::tiempo_rally = 1000.0f;
    VariablesGlobales::posicion_player_ultima_carrera = 4;
    VariablesGlobales::abandonar_carrera = false;
    VariablesGlobales::descalificado = false;
  }
  ~EscenaCarrera() override { TextoJuego::EstablecerIdioma(0); }

  SettingsStore& store() { return rt_.settings(); }
  int Int(std::string_view key, int absent = -999) { return store().GetInt(key, absent); }
  bool Stored(std::string_view key) { return store().TypeOf(key).has_value(); }

  // The one script of type T in the scene (a failure and nullptr when none).
  template <typename T>
  T* The() {
    for (const ObjectRef& o : rt_.AllObjects()) {
      if (ScriptRef<T> s = o->GetScript<T>()) return s.get();
    }
    ADD_FAILURE() << "no such script in " << rt_.active_scene();
    return nullptr;
  }
  // Times a scene was loaded so far.
  int Loads(std::string_view scene) {
    int n = 0;
    for (const std::string& s : rt_.scene_history()) n += s == scene ? 1 : 0;
    return n;
  }
  // Spreads a championship total over the races of slot p (10s first).
  void StoreTotal(int p, int total) {
    for (int r = 0; r < 18; ++r) {
      const int puntos = total >= 10 ? 10 : total;
      store().SetInt(claves::PuntuacionPlayer(p, r), puntos);
      total -= puntos;
    }
  }
};

}  // namespace rc
