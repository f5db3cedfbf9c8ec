#pragma once
#include "platform/object.h"
#include "platform/runtime.h"

namespace rc {

// The race cameras of a circuit scene: "CamaraExterior" (chase camera) and
// "CamaraCabina" (cockpit), each carrying its lens ("LenteCamaraExterior",
// "LenteCamaraCabina", the view itself, which trembles at speed), and the
// view switcher with its button "BotonCambioCamara". The switcher joins the
// "GameLogic" object when the scene has one, so build this after it.
void BuildRaceCameras(Runtime& rt);

// The camera points a player car carries, as children: "ObjetivoCamaraPlayer"
// (followed by the chase camera), "ObjetivoCamaraCabina_0" (the driver's
// eye) and "ObjetivoCamaraCabina_1" (over the bonnet). `roof` is the height of
// the body's top over the car's origin, `length` the body's length.
void AddCarCameraPoints(Object& car, float roof, float length);

}  // namespace rc
