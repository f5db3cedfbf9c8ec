#pragma once
// The showroom: two arrows browse the fourteen cars, one model and one panel
// of characteristic bars shown at a time; a car can be driven once the
// stored experience reaches its threshold, and the continue button takes the
// shown car to the circuit selection.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/handle.h"
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class EscenaSeleccionCoche : public Script {
 public:
  static constexpr int kNumeroCoches = 14;
  // Experience needed per car; car 0 needs none.
  static constexpr std::array<std::int32_t, kNumeroCoches> kUmbralesDesbloqueo = {
      0, 5000, 10000, 20000, 40000, 60000, 100000, 150000, 200000, 300000, 500000, 1000000, 1500000, 2000000};
  // "5000 EXP UNLOCK" and so on; "" for car 0 and for an index outside 0..13.
  static std::string TextoDesbloqueo(int c);
  // Car 0 always; a car of 0..13 at its threshold or above; never another index.
  static bool Desbloqueado(int c, std::int32_t experiencia);

  std::vector<ObjectRef> array_modelos_coches;                 // editor, by car index
  std::vector<ObjectRef> array_barras_caracteristicas_coches;  // editor, by car index
  ScriptRef<ScreenLabel> texto_desbloqueo;
  ScriptRef<ScreenLabel> texto_desbloqueo_sombra;
  bool coche_desbloqueado = false;
  std::int32_t experiencia = 0;
  ScriptRef<ScreenImage> icono_experiencia_desbloqueo;
  ScriptRef<ScreenImage> boton_iniciar_carrera;
  ScriptRef<ScreenLabel> guitext_boton_iniciar_carrera;
  ScriptRef<ScreenImage> boton_menu_principal;
  bool boton_menu_principal_pulsado = false;
  ScriptRef<ScreenLabel> guitext_boton_menu_principal;
  ScriptRef<ScreenImage> boton_flecha_derecha;
  ScriptRef<ScreenImage> boton_flecha_izquierda;
  bool boton_iniciar_carrera_pulsado = false;
  bool boton_flecha_derecha_pulsado = false;
  bool boton_flecha_izquierda_pulsado = false;
  std::int32_t contador_coche = 0;
  ScriptRef<SoundSource> sonido_boton;
  Vec2 input_position{0.0f};
  bool cargando_escena = false;

  void OnFirstFrame() override;
  void OnFrame() override;

  void AjustarGUI();
  void EstablecerTextoDesbloqueo(int c);
  void ComprobarCocheDesbloqueado(int c);
  void EstablecerBarrasCocheActual(int numero_coche);
  void MostrarModeloCoche(int numero_coche);
  void ActivarSonidoBoton();
  void ControlOnOverBotones();
  void CargarEscena(std::string escena);
};

}  // namespace rc
