#pragma once
// The race scene's sound switches behind the pause menu: the race music on
// or off, and the player car's sound effects on or off. Every race starts
// with music off and effects on; nothing is stored.
#include "platform/handle.h"
#include "platform/script.h"

namespace rc {

class ControlSonidosPlayer;

class GestionSonidosEscena : public Script {
 public:
  ObjectRef musica_fondo;  // editor: the scene's music object, with a sound source
  bool musica_activada = false;
  bool efectos_activados = true;
  ScriptRef<ControlSonidosPlayer> script_control_sonidos_player;

  void OnFirstFrame() override;

  bool GetMusicaActivada() const { return musica_activada; }
  bool GetEfectosActivados() const { return efectos_activados; }
  void DesactivarSonidosFX();
  void ActivarSonidosFX();
  void DesactivarMusica();
  void ActivarMusica();
};

}  // namespace rc
