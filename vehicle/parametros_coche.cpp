/*
 * Holds the player car's tuning and carries it to the settings store and the four wheels. Creation
 * loads the stored driver settings, sets the height of the centre of mass, collects the wheels
 * into one array and writes the initial curves through it. After that the setters change a member
 * and its stored value together, while grip changes with impacts and surface, always worked out
 * from the car's own curve.
 */
#include "vehicle/parametros_coche.h"

#include <algorithm>

#include "platform/game.h"
#include "platform/object.h"
#include "state/claves.h"
#include "state/valores_guardados.h"

#include "vehicle/ayudas_ruedas.h"
#include "vehicle/par_motor.h"

namespace rc {

namespace {

// The nearest entry of a table; an empty one reads `vacio`.
float Entrada(const std::vector<float>& tabla, int i, float vacio) {
  if (tabla.empty()) return vacio;
  const int ultimo = static_cast<int>(tabla.size()) - 1;
  return tabla[static_cast<std::size_t>(std::clamp(i, 0, ultimo))];
}

// The match is exact, capitals included; other names, the empty one too, count as slippery.
bool SuperficieAdherente(std::string_view s) { return s == "Asfalto" || s == "Tierra" || s == "Nieve"; }

}  // namespace

// Takes the value as given: the car's range is applied only when OnCreate reads the setting back.
void ParametrosCoche::SetInputFrenos(float i) {
  input_frenos = i;
  Settings().SetFloat(claves::kAjustesInputFrenos, i);
}

void ParametrosCoche::SetSensibilidadControles(float s) {
  sensibilidad_controles = s;
  Settings().SetFloat(claves::kSensibilidadControles, s);
}

void ParametrosCoche::SetAyudaDireccion(bool b) {
  ayuda_direccion = b;
  Settings().SetInt(claves::kAyudaDireccion, b ? 1 : 0);
}

// A bad index must not read past the table; a ratio of 1 leaves the torque
// as it is.
float ParametrosCoche::GetGearRatio(int m) const { return RelacionMarcha(array_gear_ratio, m); }

// Gear 6 reads the same speed as gear 5, the last entry. An empty table gives the first rally
// speed for every gear.
float ParametrosCoche::GetVelocidadMaximaMarcha(int m) const {
  return Entrada(array_velocidad_maxima_marchas, m, ReglajesCoche::array_reglajes_rally[0]);
}

void ParametrosCoche::OnCreate() {
  // Every player car shifts at the same speeds, whatever its template says.
  array_velocidad_maxima_marchas.assign(ReglajesCoche::array_reglajes_rally.begin(),
                                        ReglajesCoche::array_reglajes_rally.end());

  const SettingsStore& store = Settings();
  // Stored settings outside the car's range (an edited file) are clamped into it.
  sensibilidad_controles = valores_guardados::LeerFloat(store, claves::kSensibilidadControles, SensibilidadPredeterminada(),
                                                        min_sensibilidad_controles, max_sensibilidad_controles);
  input_frenos = valores_guardados::LeerFloat(store, claves::kAjustesInputFrenos, InputFrenosPredeterminado(),
                                              min_input_frenos, max_input_frenos);
  const int ayuda = valores_guardados::LeerEntero(store, claves::kAyudaDireccion, 1);
  // A stored number other than 0 or 1 leaves the template's choice in place.
  if (ayuda == 0) {
    ayuda_direccion = false;
  } else if (ayuda == 1) {
    ayuda_direccion = true;
  }

  if (RigidBody* cuerpo = object().GetScript<RigidBody>().get()) {
    Vec3 centro = cuerpo->centre_of_mass();
    // Only the height is replaced; the body keeps its own x and z.
    centro.y = centro_de_masa;
    cuerpo->set_centre_of_mass(centro);
  }

  // Must be filled before the next call, which reaches the wheels through this array. It holds
  // copies of the references, so reassigning a wheel field later does not change it.
  array_wheel_colliders = {wheel_collider_delantero_derecho, wheel_collider_delantero_izquierdo,
                           wheel_collider_trasero_derecho, wheel_collider_trasero_izquierdo};
  ParametrosInicialesWheelColliders();
}

void ParametrosCoche::RestaurarParametrosIniciales() {
  // Going through the setters also overwrites the stored values. The brake default is the sum of
  // the limits over 1.5: limits 0.2 and 1 give 0.8.
  SetSensibilidadControles(SensibilidadPredeterminada());
  SetInputFrenos(InputFrenosPredeterminado());
  SetAyudaDireccion(true);
}

void ParametrosCoche::ParametrosInicialesWheelColliders() {
  AplicarParametrosIniciales(array_wheel_colliders, curva_de_friccion, altura_suspension);
}

void AplicarParametrosIniciales(const std::array<ScriptRef<Wheel>, 4>& ruedas, const CurvaDeFriccion& c,
                                float altura_suspension) {
  for (const ScriptRef<Wheel>& ref : ruedas) {
    Wheel* rueda = ref.get();
    if (rueda == nullptr) continue;
    // The whole curve is replaced, stiffness included, so the wheel returns to the grippy-surface
    // factors.
    rueda->forward_friction = c.CurvaFrontal();
    rueda->sideways_friction = c.CurvaLateral();
  }
  for (const ScriptRef<Wheel>& ref : ruedas) {
    if (Wheel* rueda = ref.get()) rueda->suspension_distance = altura_suspension;
  }
}

void ParametrosCoche::EstablecerParametrosWheelColliders(int efecto, std::string_view superficie) {
  float frontal = 0.0f;
  float lateral = 0.0f;
  if (efecto == 1) {
    // In an impact the car slides freely until the state ends.
  } else if (efecto == 0) {
    // Starts from the car's own factors, not the wheel's current ones, so repeated calls do not
    // compound: a factor of 2 scaled by 0.5 gives 1 every time.
    frontal = curva_de_friccion.forward_friction_stiffness_factor;
    lateral = curva_de_friccion.sideways_friction_stiffness_factor;
    if (!SuperficieAdherente(superficie)) {
      frontal *= factor_stiffness_friccion_frontal_superficies_deslizantes;
      lateral *= factor_stiffness_friccion_lateral_superficies_deslizantes;
    }
  } else {
    return;
  }
  EstablecerRigidez(array_wheel_colliders, frontal, lateral);
}

}  // namespace rc
