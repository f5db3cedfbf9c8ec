/*
 * Dresses a circuit's surroundings on the first frame: centres the mountain and tree holders on
 * the terrain, then picks the ground and tree line pictures from the active scene's place in the
 * stage list.
 */
#include "effects/configuracion_entorno.h"

#include "platform/object.h"
#include "platform/runtime.h"
#include "state/variables_globales.h"

namespace rc {

ConfiguracionEntorno::Texturas ConfiguracionEntorno::TexturasDeEscena(std::string_view escena) {
  constexpr int kPrimeraNieve = VariablesGlobales::kNumeroEtapas - 4;
  for (int etapa = 0; etapa < VariablesGlobales::kNumeroEtapas; ++etapa) {
    if (VariablesGlobales::NombreEscenaCircuito(etapa) == escena) {
      // The ground picture cycles through three by stage, so stage 4 takes number 1; the last four
      // stages take tree picture 1, the others 0.
      return Texturas{etapa % 3, etapa >= kPrimeraNieve ? 1 : 0};
    }
  }
  return Texturas{};
}

void ConfiguracionEntorno::OnFirstFrame() {
  escena = runtime().active_scene();
  terrain = runtime().Find("Terrain");
  if (const Object* t = terrain.get()) {
    const Vec3 at = t->position();
    // Shifts from the terrain's position by half its size in x and z, at height 0.
    centro_terrain = Vec3(at.x + kMitadTerrain, 0.0f, at.z + kMitadTerrain);
    for (const ObjectRef& fondo : {fondo_montanas, fondo_arboles}) {
      if (Object* o = fondo.get()) o->set_position(centro_terrain);
    }
  }
  const Texturas t = TexturasDeEscena(escena);
  if (material_base_extendida) {
    material_base_extendida->texture = array_texturas_base_extendida[static_cast<std::size_t>(t.base_extendida)];
  }
  // Tests whether a picture was chosen, not its number: 0 is a valid choice.
  if (material_linea_arboles && t.linea_arboles) {
    material_linea_arboles->texture = array_texturas_arboleda[static_cast<std::size_t>(*t.linea_arboles)];
  }
}

}  // namespace rc
