#pragma once
// The circuit selection: one button per championship stage. A disputed
// stage shows its surface's "done" picture and ignores touches; an open one
// is chosen when every finger is lifted, marked disputed at once, and the
// pre-race screen loads after the click. After the eighteenth race the
// championship starts again when the screen opens. A button of its own
// leads to the alert that restarts the championship by hand.
#include <array>
#include <string>

#include "platform/audio.h"
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class EscenaSeleccionCircuito : public Script {
 public:
  static constexpr int kEtapas = 18;

  std::array<ScriptRef<ScreenImage>, kEtapas> array_botones_circuitos;  // stage c = button c
  std::array<bool, kEtapas> boton_circuito_pulsado{};  // never cleared
  std::string textura_carrera_disputada_asfalto;
  std::string textura_carrera_disputada_tierra;
  std::string textura_carrera_disputada_nieve;
  std::array<bool, kEtapas> array_indice_carreras_disputadas{};
  ScriptRef<SoundSource> efecto_sonido_boton;
  bool cargando_escena = false;
  Vec2 input_position{0.0f};

  // The way to the data-reset alert, a push button of the shared protocol.
  ScriptRef<ScreenImage> boton_reiniciar_campeonato;
  bool boton_reiniciar_campeonato_pulsado = false;

  void OnCreate() override;
  void OnFrame() override;

  void EstablecerCarrerasDisputadas();
  void EstablecerCarreraDisputada();
  void CargarEscena(std::string escena);

 private:
  void BotonReiniciar();
  Sequence MarcarYCargar(std::string escena);
};

}  // namespace rc
