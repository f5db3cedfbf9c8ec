/*
 * Cycles through a table of views by switching between two camera objects, with a short mute at
 * each change. OnCreate finds the objects, OnFirstFrame shows the exterior one and fetches both
 * scripts, and OnFrame turns touches into a flag that triggers the next view. The mute runs as a
 * sequence alongside the change and shares a counter with OnDisable.
 */
#include "cameras/cambio_camara.h"

#include "cameras/camara_cabina.h"
#include "cameras/car_smooth_follow.h"
#include "platform/audio.h"
#include "platform/game.h"

namespace rc {

void CambioCamara::OnCreate() {
  camara_cabina = Find(kCamaraCabina);
  camara_exterior = Find(kCamaraExterior);
}

void CambioCamara::OnFirstFrame() {
  Object* exterior = camara_exterior.get();
  Object* cabina = camara_cabina.get();
  if (exterior != nullptr) {
    exterior->SetActive(true);
    script_camara_exterior = exterior->GetScript<CarSmoothFollow>();
  }
  if (cabina != nullptr) {
    cabina->SetActive(false);
    script_camara_cabina = cabina->GetScript<CamaraCabina>();
  }
  estado_camara = 0;
  // These setters also mark the chase camera as adjusted, so its own first-frame hook keeps view
  // 0's height of 0.8 instead of its default 1.5.
  if (CarSmoothFollow* seguir = script_camara_exterior.get()) {
    seguir->SetAltura(kTablaVistas[0].altura);
    seguir->SetDistancia(kTablaVistas[0].distancia);
  }
}

void CambioCamara::OnFrame() {
  const ScreenImage* boton = boton_cambio_camara.get();
  if (boton != nullptr && boton->object().active_in_hierarchy()) {
    for (const Touch& t : Touches()) {
      if (t.phase == TouchState::Began && boton->HitTest(t.position)) boton_cambio_camara_pulsado = true;
    }
  }
  // However many fingers hit it, one switch per frame.
  if (boton_cambio_camara_pulsado) {
    boton_cambio_camara_pulsado = false;
    CambiarSiguienteVistaCamara();
  }
}

void CambioCamara::CambiarSiguienteVistaCamara() {
  StartSequence(DesactivarActivarAudioJuego());
  // View 3 leads to 4, the first cockpit view, and view 5 wraps round to 0.
  estado_camara = estado_camara >= kVistas - 1 ? 0 : estado_camara + 1;
  AplicarVista();
}

void CambioCamara::AplicarVista() {
  const Vista& v = kTablaVistas[static_cast<std::size_t>(estado_camara)];
  Object* exterior = camara_exterior.get();
  Object* cabina = camara_cabina.get();
  if (!v.cabina) {
    if (exterior != nullptr) exterior->SetActive(true);
    if (cabina != nullptr) cabina->SetActive(false);
    if (CarSmoothFollow* seguir = script_camara_exterior.get()) {
      seguir->SetAltura(v.altura);
      seguir->SetDistancia(v.distancia);
    }
  } else {
    if (exterior != nullptr) exterior->SetActive(false);
    if (cabina != nullptr) cabina->SetActive(true);
    if (CamaraCabina* interior = script_camara_cabina.get()) interior->CambiarPosicion(v.punto_cabina);
  }
}

Sequence CambioCamara::DesactivarActivarAudioJuego() {
  // Silences can overlap when views change within 0.3 s, hence a count; OnDisable reads it to
  // decide whether to restore the volume.
  ++silencios_en_curso_;
  SetListenerVolume(0.0f);
  co_await Wait(kTiempoSilencio);
  --silencios_en_curso_;
  SetListenerVolume(1.0f);
}

// The silence ends with the switcher: a scene that unloads during it must not
// leave the next scene mute.
void CambioCamara::OnDisable() {
  if (silencios_en_curso_ > 0) {
    silencios_en_curso_ = 0;
    SetListenerVolume(1.0f);
  }
}

}  // namespace rc
