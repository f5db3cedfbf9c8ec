/*
 * Passes each sound switch on to the player's sound script or to the music object and records it
 * in a flag, which changes even when the target is missing and so tells what was asked for.
 */
#include "effects/gestion_sonidos_escena.h"

#include "effects/control_sonidos_player.h"
#include "platform/audio.h"
#include "platform/game.h"
#include "platform/object.h"

namespace rc {

void GestionSonidosEscena::OnFirstFrame() {
  if (const Object* player = FindByTag("Player").get()) {
    script_control_sonidos_player = player->GetScript<ControlSonidosPlayer>();
  }
  // Sets the flag only; the music object stays as the scene has it.
  musica_activada = false;
  efectos_activados = true;
}

void GestionSonidosEscena::DesactivarSonidosFX() {
  if (ControlSonidosPlayer* s = script_control_sonidos_player.get()) s->ActivarEfectos(false);
  efectos_activados = false;
}

void GestionSonidosEscena::ActivarSonidosFX() {
  if (ControlSonidosPlayer* s = script_control_sonidos_player.get()) s->ActivarEfectos(true);
  efectos_activados = true;
}

void GestionSonidosEscena::DesactivarMusica() {
  if (Object* musica = musica_fondo.get()) musica->SetActive(false);
  musica_activada = false;
}

void GestionSonidosEscena::ActivarMusica() {
  if (Object* musica = musica_fondo.get()) {
    // Activated first, so that Play acts on a source whose object is active.
    musica->SetActive(true);
    if (SoundSource* s = musica->GetScript<SoundSource>().get()) {
      s->Stop();  // from the start
      s->Play();
    }
  }
  musica_activada = true;
}

}  // namespace rc
