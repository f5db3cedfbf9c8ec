#include "content/scenes/entorno.h"

#include <fmt/format.h>

#include "effects/configuracion_entorno.h"
#include "effects/configuracion_render_setting.h"
#include "effects/configuracion_terrain.h"
#include "effects/lluvia.h"
#include "platform/environment.h"
#include "platform/model.h"
#include "platform/object.h"
#include "platform/particles.h"

namespace rc {
namespace {

// The looks of the materials that never change; the first scene to ask
// gives them their first pictures.
std::shared_ptr<Material> Compartido(Runtime& rt, const char* name, const char* first_picture) {
  std::shared_ptr<Material> m = rt.SharedMaterial(name);
  if (m->texture.empty()) m->texture = first_picture;
  return m;
}

void Aire(Object& o, const std::string& weather) {
  ConfiguracionRenderSetting& r = o.AddScript<ConfiguracionRenderSetting>();
  if (weather == "lluvia") {
    // Low cloud: grey overhead, the far hills lost in the murk.
    r.skybox = Cielo{{0.40f, 0.43f, 0.47f, 1}, {0.62f, 0.64f, 0.66f, 1}};
    r.iluminacion_color_despejado = {0.48f, 0.49f, 0.52f, 1};
    r.intensidad_luz_despejado = 0.5f;
    r.inicio_distancia_niebla = 20.0f;
    r.fin_distancia_niebla = 800.0f;
  } else if (weather == "nieve") {
    r.skybox = Cielo{{0.55f, 0.62f, 0.72f, 1}, {0.86f, 0.88f, 0.92f, 1}};
    r.iluminacion_color_despejado = {0.55f, 0.57f, 0.62f, 1};
    r.intensidad_luz_despejado = 0.55f;
  } else {
    r.skybox = Cielo{};
    r.iluminacion_color_despejado = {0.45f, 0.47f, 0.52f, 1};
    r.intensidad_luz_despejado = 0.85f;
  }
  r.color_niebla_despejado = r.skybox.horizonte;
}

// Streaks falling in a box round the car, 18 m across and 10 m high: dense
// where the camera sees them, and few enough to cost little.
void Rain(Runtime& rt) {
  Object& o = rt.CreateObject("Lluvia");
  Object& drops = rt.CreateObject("ParticulasLluvia", &o);
  drops.set_local_position(Vec3(0.0f, 5.0f, 0.0f));
  ParticleEmitter& e = drops.AddScript<ParticleEmitter>();
  e.spawn_box = Vec3(18.0f, 10.0f, 18.0f);
  e.fall_velocity = Vec3(0.8f, -11.0f, 0.4f);
  e.lifetime = 0.9f;  // the box's height at that speed
  e.rate = 650.0f;
  e.size = 0.035f;
  e.streak = 0.08f;
  e.color = {0.85f, 0.88f, 0.95f, 0.55f};
  o.AddScript<Lluvia>().particulas_lluvia = drops.ref();
}

}  // namespace

void BuildEntorno(Runtime& rt, const TrackData& track, const TrackPath& path) {
  Object& montanas = rt.CreateObject(kFondoMontanas);
  Object& arboles = rt.CreateObject(kFondoArboles);
  // The base stays where it is built, about the centre of the site's bounds.
  Object& base = rt.CreateObject(kBaseExtendida);
  Vec3 lo(1e9f), hi(-1e9f);
  for (const auto& s : path.samples()) {
    lo = glm::min(lo, s.position);
    hi = glm::max(hi, s.position);
  }
  base.set_position(Vec3((lo.x + hi.x) * 0.5f, 0.0f, (lo.z + hi.z) * 0.5f));
  for (int k = 0; k < kSectoresFondo; ++k) {
    rt.CreateObject(fmt::format("{}_{}", kFondoArboles, k), &arboles);
    rt.CreateObject(fmt::format("{}_{}", kBaseExtendida, k), &base);
  }

  Object& entorno = rt.CreateObject("Entorno");
  entorno.AddScript<Environment>();
  ConfiguracionEntorno& c = entorno.AddScript<ConfiguracionEntorno>();
  c.fondo_montanas = montanas.ref();
  c.fondo_arboles = arboles.ref();
  c.base_extendida = base.ref();
  c.material_linea_arboles = Compartido(rt, kMaterialLineaArboles, kTexturasArboleda[0]);
  c.material_base_extendida = Compartido(rt, kMaterialBaseExtendida, kTexturasBaseExtendida[0]);
  for (std::size_t i = 0; i < kTexturasArboleda.size(); ++i) c.array_texturas_arboleda[i] = kTexturasArboleda[i];
  for (std::size_t i = 0; i < kTexturasBaseExtendida.size(); ++i) {
    c.array_texturas_base_extendida[i] = kTexturasBaseExtendida[i];
  }
  Aire(entorno, track.weather);
  ConfiguracionTerrain& t = entorno.AddScript<ConfiguracionTerrain>();
  t.pixel_error = 8.0f;
  t.distancia_detalles = 60.0f;
  t.densidad_detalles = 0.8f;
  t.base_map_distance = 600.0f;

  Object& sun = rt.CreateObject("Luz_1");
  sun.set_euler_angles(Vec3(50.0f, -35.0f, 0.0f));
  sun.AddScript<DirectionalLight>();

  if (track.weather == "lluvia") Rain(rt);
}

}  // namespace rc
