#pragma once
// Start lights: five lights come on one per second from the first frame and
// all go out together; from that moment the cars may drive.
#include <array>

#include "platform/handle.h"
#include "platform/screen_image.h"
#include "platform/script.h"
#include "state/permiso_salida.h"

namespace rc {

class GestionarSalida : public Script, public PermisoSalida {
 public:
  static constexpr int kNumeroSemaforos = 5;

  // Editor: the five lights, shown and hidden through their objects.
  ScriptRef<ScreenImage> semaforo_1, semaforo_2, semaforo_3, semaforo_4, semaforo_5;

  // Game time at which each light comes on, and the start; set at the first frame.
  float tiempo_semaforo_1 = 0.0f, tiempo_semaforo_2 = 0.0f, tiempo_semaforo_3 = 0.0f,
        tiempo_semaforo_4 = 0.0f, tiempo_semaforo_5 = 0.0f;
  float tiempo_salida = 0.0f;

  // Light n has already been switched on (once only).
  bool semaforo_1_desactivado = false, semaforo_2_desactivado = false, semaforo_3_desactivado = false,
       semaforo_4_desactivado = false, semaforo_5_desactivado = false;
  bool salida_permitida = false;

  bool GetSalidaPermitida() const override { return salida_permitida; }
  void DesactivarSemaforos();

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  struct Semaforo {
    ScriptRef<ScreenImage>* imagen;
    float* tiempo;
    bool* encendido;
  };
  std::array<Semaforo, kNumeroSemaforos> Semaforos();
};

}  // namespace rc
