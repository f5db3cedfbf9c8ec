#pragma once
// The language screen: one frame per language (0 Spanish, 1 English), the
// saved one highlighted. A tap switches the whole catalogue and stores the
// language at once; leaving through the main-menu button confirms it.
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class TextoEscenaIdiomas;

class LogicaEscenaIdioma : public Script {
 public:
  ScriptRef<ScreenImage> boton_menu_principal;
  // The tap target of each language and, while its object is active, its
  // highlight; hit by its rectangle even while hidden.
  std::vector<ScriptRef<ScreenImage>> array_bordes_seleccion_idiomas;
  bool boton_menu_principal_pulsado = false;
  std::vector<bool> array_bordes_seleccion_idiomas_pulsados;
  ScriptRef<TextoEscenaIdiomas> script_texto_escena_idiomas;
  ScriptRef<SoundSource> sonido_boton;
  Vec2 input_position{0.0f};
  bool cargando_escena = false;

  void OnFirstFrame() override;
  void OnFrame() override;
  void ActivarBordeSeleccionIdioma(int indice);
  void ControlOnOverBotones();
  void ActivarSonidoBoton();
  void CargarEscena(std::string escena);

 private:
  void MostrarBorde(std::size_t i, bool activo);
};

}  // namespace rc
