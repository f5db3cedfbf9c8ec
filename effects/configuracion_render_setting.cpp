#include "effects/configuracion_render_setting.h"

#include "platform/object.h"
#include "platform/runtime.h"

namespace rc {

void ConfiguracionRenderSetting::OnFirstFrame() {
  if (ObjectRef o = runtime().Find("Luz_1")) luz = o->GetScript<DirectionalLight>();
  ScriptRef<Environment> entorno = object().GetScript<Environment>();
  Environment& env = entorno ? *entorno : object().AddScript<Environment>();
  // Our fog is linear only; the density stays for a fog that would use it.
  env.fog_start = inicio_distancia_niebla;
  env.fog_end = fin_distancia_niebla;
  env.fog_density = kDensidadNiebla;
  env.fog_color = color_niebla_despejado;
  env.sky_zenith = skybox.cenit;
  env.sky_horizon = skybox.horizonte;
  env.fog = !desactivar_niebla;
  env.ambient = iluminacion_color_despejado;
  if (DirectionalLight* l = luz.get()) {
    l->intensity = intensidad_luz_despejado;
    l->shadows = false;
  }
}

}  // namespace rc
