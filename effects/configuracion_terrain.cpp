#include "effects/configuracion_terrain.h"

#include "platform/object.h"
#include "platform/runtime.h"
#include "platform/terrain.h"

namespace rc {

void ConfiguracionTerrain::OnFirstFrame() {
  // The active terrain: the first live one of the scene.
  for (const ObjectRef& ref : runtime().AllObjects()) {
    ScriptRef<TerrainSettings> t = ref->GetScript<TerrainSettings>();
    if (!t || !t->live()) continue;
    t->pixel_error = pixel_error;
    t->detail_distance = distancia_detalles;
    t->detail_density = densidad_detalles;
    t->base_map_distance = base_map_distance;
    return;
  }
}

}  // namespace rc
