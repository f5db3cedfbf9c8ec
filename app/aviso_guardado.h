#pragma once
// A notice in the window, from the frame the game's progress stops reaching
// the settings store's file on: the player is told, and why, instead of
// finding out at the next start. A hold by another program, which the store
// waits out, is no reason to tell.
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class AvisoGuardado : public Script {
 public:
  void OnFrame() override;

  // The notice, once shown.
  const ScreenLabel* texto() const { return texto_; }

 private:
  ScreenLabel* texto_ = nullptr;
};

// Puts the notice's script on an object kept across scenes.
void CrearAvisoGuardado(Runtime& rt);

}  // namespace rc
