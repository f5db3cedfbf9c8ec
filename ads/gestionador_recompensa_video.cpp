/*
 * Turns touches on the video button into a call to AdVideo, which calls back to set the button's
 * picture and to start the reward sequence. Each frame handles presses, then hover, then releases,
 * with the pressed flag carrying a press over to its release.
 */
#include "ads/gestionador_recompensa_video.h"

#include "ads/ad_video.h"
#include "gui/boton_menu.h"
#include "platform/game.h"
#include "platform/log.h"
#include "platform/object.h"
#include "state/nombres.h"
#include "state/variables_globales.h"

namespace rc {

void GestionadorRecompensaVideo::OnCreate() {
  // The offer looks available from the start, whether or not a video has loaded; a press that
  // finds none changes the picture.
  EstablecerTexturaBotonDesactivado(false);
  ad_video = Find(nombres::kAdVideo);
}

void GestionadorRecompensaVideo::EstablecerTexturaBotonDesactivado(bool b) {
  if (ScreenImage* boton = boton_ver_video.get()) boton->texture = b ? textura_desactivado : textura_activado;
}

Sequence GestionadorRecompensaVideo::Recompensar() {
  co_await Wait(0.5f);
  // With the option off the sequence ends here: both HUD panels and the global flag stay as they
  // were.
  if (!recompensa_mas_experiencia) co_return;
  HUD_recompensa_efectuada->SetActive(true);
  HUD_informacion_recompensa->SetActive(false);
  VariablesGlobales::recompensa_mas_experiencia = true;
}

void GestionadorRecompensaVideo::ControlOnOverBotones() {
  for (const Touch& t : Touches()) {
    input_position = t.position;
    QuitarHover({&boton_ver_video}, input_position);
  }
}

// Any phase presses: a finger that slides onto the button and lifts there
// also asks for the video.
void GestionadorRecompensaVideo::OnFrame() {
  for (const Touch& t : Touches()) {
    input_position = t.position;
    if (TocaBoton(boton_ver_video, input_position) && BotonActivo(boton_ver_video)) {
      PulsarBoton(boton_ver_video, boton_ver_video_pulsado);
    }
  }
  ControlOnOverBotones();
  // Releases come after the press loop, so a touch first seen as Ended on the button can press and
  // release it within one frame.
  for (const Touch& t : Touches()) {
    if (t.phase != TouchState::Ended || !boton_ver_video_pulsado) continue;
    input_position = t.position;
    if (SoltarBoton(boton_ver_video, boton_ver_video_pulsado, input_position)) VerVideo();
  }
}

void GestionadorRecompensaVideo::VerVideo() {
  Object* o = ad_video.get();
  AdVideo* video = o == nullptr ? nullptr : o->GetScript<AdVideo>().get();
  if (video == nullptr) {
    // A run that started past the advertising set-up has no video to offer.
    LogWarning("no '{}' object: the video button offers nothing", nombres::kAdVideo);
    return;
  }
  video->ShowRewardBasedVideo();
}

}  // namespace rc
