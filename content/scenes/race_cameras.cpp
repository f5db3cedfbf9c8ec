/*
 * Puts two camera objects into a race scene, each a parent that a script steers with a child lens
 * that holds the view, then adds the button and script that switch between them. The car's side is
 * separate: AddCarCameraPoints hangs named points on a car, using the name constants that the
 * camera scripts declare, so the two halves share names and no pointers.
 */
#include "content/scenes/race_cameras.h"

#include "cameras/camara_cabina.h"
#include "cameras/cambio_camara.h"
#include "cameras/car_smooth_follow.h"
#include "cameras/efecto_temblor_camara.h"
#include "content/scenes/minimap.h"
#include "platform/camera.h"
#include "platform/screen_image.h"

namespace rc {
namespace {

// The lens is the view: a child, so the tremble shakes the picture without
// fighting the script that places its parent.
ObjectRef Lente(Runtime& rt, Object& camara, const char* nombre, float fov, float near_clip) {
  Object& lente = rt.CreateObject(nombre, &camara);
  ViewCamera& vista = lente.AddScript<ViewCamera>();
  vista.field_of_view = fov;
  vista.near_clip = near_clip;
  vista.far_clip = 2000.0f;
  // Every layer but the minimap's is drawn, so objects on that layer stay out of the race views.
  vista.culling_mask = ~(1u << kMinimapLayer);
  EfectoTemblorCamara& temblor = camara.AddScript<EfectoTemblorCamara>();
  temblor.punto_objetivo_camara = lente.ref();
  return lente.ref();
}

}  // namespace

void BuildRaceCameras(Runtime& rt) {
  Object& exterior = rt.CreateObject(CambioCamara::kCamaraExterior);
  CarSmoothFollow& seguir = exterior.AddScript<CarSmoothFollow>();
  seguir.smooth_altura = 3.0f;
  seguir.smooth_rotacion = 0.25f;
  seguir.smooth_distancia = 0.6f;
  seguir.multiplicador_distancia = 0.04f;  // 1.6 m further back at 40 m/s
  Lente(rt, exterior, "LenteCamaraExterior", 60.0f, 0.3f);

  Object& cabina = rt.CreateObject(CambioCamara::kCamaraCabina);
  cabina.AddScript<CamaraCabina>();
  Lente(rt, cabina, "LenteCamaraCabina", 70.0f, 0.05f);

  const float W = static_cast<float>(rt.screen_width());
  const float H = static_cast<float>(rt.screen_height());
  // Whole-number division: at 1280 wide the side is 91 pixels, and the 1.15 factors below leave a
  // gap of 0.15 sides, about 14 pixels, at the button's right and top.
  const float lado = static_cast<float>(rt.screen_width() / 14);
  Object& boton = rt.CreateObject("BotonCambioCamara");
  ScreenImage& imagen = boton.AddScript<ScreenImage>();
  imagen.texture = "GUI/BotonCambioCamara";
  // Left of the tachometer, which fills the top-right corner a fifth of the width wide.
  imagen.rect = PixelRect{W - 0.2f * W - 1.15f * lado, H - 1.15f * lado, lado, lado};

  ObjectRef logica = rt.Find("GameLogic");
  Object& portador = logica ? *logica : rt.CreateObject("CambioCamara");
  CambioCamara& cambio = portador.AddScript<CambioCamara>();
  cambio.boton_cambio_camara = ScriptRef<ScreenImage>(boton.ref(), &imagen);
}

// With a roof of 1.4 and a length of 4, the chase point sits 0.6 ahead of the origin at roof
// height, and the bonnet point 1.7 ahead at 0.95.
void AddCarCameraPoints(Object& car, float roof, float length) {
  Runtime& rt = car.runtime();
  rt.CreateObject(CarSmoothFollow::kObjetivo, &car).set_local_position(Vec3(0.0f, roof, 0.15f * length));
  rt.CreateObject(CamaraCabina::kObjetivos[0], &car).set_local_position(Vec3(-0.35f, roof - 0.3f, 0.0f));
  rt.CreateObject(CamaraCabina::kObjetivos[1], &car)
      .set_local_position(Vec3(0.0f, roof - 0.45f, 0.5f * length - 0.3f));
}

}  // namespace rc
