#pragma once
// The view switcher of the race screen (on "GameLogic"): each touch on its
// button steps through six views, four chase-camera settings and the two
// cockpit viewpoints, and silences the game for a moment at each switch.
#include <array>

#include "platform/handle.h"
#include "platform/screen_image.h"
#include "platform/script.h"
#include "platform/sequence.h"

namespace rc {

class CarSmoothFollow;
class CamaraCabina;

class CambioCamara : public Script {
 public:
  static constexpr const char* kCamaraExterior = "CamaraExterior";
  static constexpr const char* kCamaraCabina = "CamaraCabina";
  static constexpr int kVistas = 6;
  static constexpr float kTiempoSilencio = 0.3f;  // seconds of scaled time

  // One view: the chase camera's height and distance, or a cockpit viewpoint.
  struct Vista {
    bool cabina;
    float altura;
    float distancia;
    int punto_cabina;
  };
  static constexpr std::array<Vista, kVistas> kTablaVistas = {{
      {false, 0.8f, 5.0f, 0},
      {false, 1.2f, 5.0f, 0},
      {false, 0.8f, 6.0f, 0},
      {false, 0.5f, 4.0f, 0},
      {true, 0.0f, 0.0f, 0},
      {true, 0.0f, 0.0f, 1},
  }};

  ScriptRef<ScreenImage> boton_cambio_camara;  // editor
  bool boton_cambio_camara_pulsado = false;
  int estado_camara = 0;  // the view, 0..5
  ScriptRef<CarSmoothFollow> script_camara_exterior;
  ScriptRef<CamaraCabina> script_camara_cabina;
  ObjectRef camara_exterior, camara_cabina;

  void CambiarSiguienteVistaCamara();
  int GetEstadoCamara() const { return estado_camara; }
  Sequence DesactivarActivarAudioJuego();

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  void AplicarVista();
  int silencios_en_curso_ = 0;
};

}  // namespace rc
