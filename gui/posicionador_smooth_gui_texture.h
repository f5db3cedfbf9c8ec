#pragma once
// Slides a menu button onto a target image after a short delay, optionally
// with a sound, and shows its caption a while after the slide begins. The
// button then keeps following the target.
#include "platform/audio.h"
#include "platform/screen_image.h"

namespace rc {

class PosicionadorSmoothGUITexture : public Script {
 public:
  ScriptRef<ScreenImage> objetivo_guitexture_smooth;  // editor
  float smooth = 5.0f;                                // per second (editor)
  Vec2 vector_objetivo{0.0f};                         // the last position set
  bool posicionar_guitexture = false;
  bool activar_sonido_movimiento_individual = false;  // editor
  ScriptRef<SoundSource> sonido_desplazamiento_botones;  // editor
  bool aparecer_texto_despues_movimiento = false;     // editor
  ObjectRef texto_boton;                              // editor: the caption, may be absent
  ScriptRef<ScreenImage> este_guitexture;
  float diferencia = 0.0f;                            // pixels
  bool diferencia_escala = false;                     // editor

  static constexpr float kEsperaInicial = 0.3f;
  static constexpr float kEsperaTexto = 1.2f;

  void OnFirstFrame() override { StartSequence(Iniciar()); }
  void OnFrame() override;
  void CalcularDiferenciaEscala();

 private:
  Sequence Iniciar();
};

}  // namespace rc
