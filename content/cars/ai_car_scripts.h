#pragma once
// The opponent's scripts on an AI car template whose body and wheels
// BuildCarBody has made: driver, grip set-up and effects, with the ray
// origins, body model, wheel model sets, sprays, skid particles and shadow
// they need.
#include "vehicle/car_settings.h"
#include "platform/object.h"

namespace rc {

// Child objects made here.
inline constexpr const char* kRayoFrontalIzquierdo = "PuntoRaycastFrontalIzquierdo";
inline constexpr const char* kRayoFrontalDerecho = "PuntoRaycastFrontalDerecho";
inline constexpr const char* kRayoLateralDelantero = "PuntoRaycastLateralDelantero";
inline constexpr const char* kRayoLateralTrasero = "PuntoRaycastLateralTrasero";
inline constexpr const char* kModeloCarroceria = "ModeloCarroceria";
inline constexpr const char* kRuedasAltaCalidad = "RuedasAltaCalidad";
inline constexpr const char* kRuedasBajaCalidad = "RuedasBajaCalidad";
inline constexpr const char* kEstelaTierra = "EstelaRuedasTierra";
inline constexpr const char* kEstelaNieve = "EstelaRuedasNieve";
inline constexpr const char* kParticulasDerrapeAsfalto = "ParticulasDerrapeAsfalto";
inline constexpr const char* kSombra = "Sombra";

// `template_index` is k of "Coches_IA/Coche_IA_<k>": the wheels' names end in "IA<k>".
void AttachAiScripts(Object& root, const CarSettings& car, int template_index);

}  // namespace rc
