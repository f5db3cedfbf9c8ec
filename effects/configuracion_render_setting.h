#pragma once
// Sets a circuit scene's air and light at its first frame: linear fog, sky,
// ambient light, and the main light on "Luz_1" (without shadows). The
// scene's Environment is the one beside this script.
#include "platform/environment.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/script.h"

namespace rc {

// The sky: its colour overhead and at the horizon.
struct Cielo {
  Color cenit{0.30f, 0.52f, 0.85f, 1.0f};
  Color horizonte{0.78f, 0.86f, 0.95f, 1.0f};
};

class ConfiguracionRenderSetting : public Script {
 public:
  static constexpr float kDensidadNiebla = 0.001f;

  Color iluminacion_color_despejado{0.45f, 0.47f, 0.52f, 1.0f};  // editor: ambient
  Color color_niebla_despejado{0.78f, 0.86f, 0.95f, 1.0f};       // editor
  float intensidad_luz_despejado = 1.0f;                         // editor
  float inicio_distancia_niebla = 0.0f;                          // editor, metres
  float fin_distancia_niebla = 1000.0f;                          // metres
  bool desactivar_niebla = false;                                // editor
  Cielo skybox;                                                  // editor
  ScriptRef<DirectionalLight> luz;  // on "Luz_1", at the first frame

  void OnFirstFrame() override;
};

}  // namespace rc
