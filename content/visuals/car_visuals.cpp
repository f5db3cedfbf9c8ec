// Low-poly car models, made from each car's body size and a look of its
// own (paint, stripe, cabin shape, rear wing), and the wheels that the
// wheel scripts turn and spin. Added to the car templates' objects.
#include <fmt/format.h>

#include <array>
#include <cmath>
#include <map>

#include "content/cars/ai_car_scripts.h"
#include "content/cars/car_data.h"
#include "content/cars/car_templates.h"
#include "content/cars/show_car_templates.h"
#include "content/visuals/paint.h"
#include "content/visuals/visuals_internal.h"
#include "platform/particles.h"
#include "platform/trail.h"
#include "platform/runtime.h"

namespace rc {
namespace {

struct CarLook {
  Vec4 paint, stripe;
  float cabin_length;  // of the body's length
  float cabin_back;    // how far back the cabin sits, of the body's length
  float roof;          // roof height, of the body box's height
  float nose;          // how far the bonnet's front drops, of the box's height
  float wing;          // rear wing height over the roof line, metres (0: none)
};

// Player cars 0..13, then the opponents' 0..3.
const std::array<CarLook, 18> kLooks = {{
    {Rgba(0.95f, 0.8f, 0.15f), Rgba(0.1f, 0.1f, 0.1f), 0.46f, 0.02f, 1.0f, 0.35f, 0.0f},   // rounded and short
    {Rgba(0.9f, 0.92f, 0.95f), Rgba(0.1f, 0.4f, 0.85f), 0.55f, 0.1f, 0.98f, 0.2f, 0.0f},   // city car
    {Rgba(0.85f, 0.1f, 0.1f), Rgba(0.95f, 0.95f, 0.95f), 0.5f, 0.12f, 0.95f, 0.25f, 0.0f},
    {Rgba(0.1f, 0.25f, 0.6f), Rgba(0.95f, 0.8f, 0.1f), 0.44f, 0.0f, 0.92f, 0.2f, 0.0f},    // saloon
    {Rgba(0.15f, 0.15f, 0.17f), Rgba(0.9f, 0.3f, 0.05f), 0.36f, 0.06f, 0.85f, 0.3f, 0.12f},  // coupé
    {Rgba(0.05f, 0.55f, 0.3f), Rgba(0.95f, 0.95f, 0.95f), 0.52f, 0.12f, 0.95f, 0.25f, 0.1f},
    {Rgba(0.95f, 0.45f, 0.05f), Rgba(0.1f, 0.1f, 0.12f), 0.5f, 0.12f, 0.94f, 0.25f, 0.15f},
    {Rgba(0.92f, 0.92f, 0.9f), Rgba(0.8f, 0.1f, 0.1f), 0.4f, 0.1f, 0.9f, 0.3f, 0.18f},     // short wheelbase
    {Rgba(0.75f, 0.75f, 0.78f), Rgba(0.1f, 0.3f, 0.7f), 0.42f, 0.05f, 0.9f, 0.22f, 0.12f},
    {Rgba(0.85f, 0.85f, 0.88f), Rgba(0.85f, 0.05f, 0.1f), 0.44f, 0.02f, 0.93f, 0.2f, 0.28f},
    {Rgba(0.55f, 0.1f, 0.55f), Rgba(0.95f, 0.85f, 0.2f), 0.52f, 0.12f, 0.95f, 0.25f, 0.15f},
    {Rgba(0.05f, 0.3f, 0.75f), Rgba(0.95f, 0.9f, 0.1f), 0.5f, 0.1f, 0.94f, 0.25f, 0.3f},
    {Rgba(0.1f, 0.1f, 0.1f), Rgba(0.2f, 0.85f, 0.2f), 0.48f, 0.12f, 0.92f, 0.28f, 0.36f},
    {Rgba(0.95f, 0.95f, 0.95f), Rgba(0.95f, 0.25f, 0.0f), 0.46f, 0.12f, 0.9f, 0.3f, 0.4f},
    {Rgba(0.1f, 0.6f, 0.75f), Rgba(0.95f, 0.95f, 0.95f), 0.48f, 0.08f, 0.94f, 0.25f, 0.2f},
    {Rgba(0.7f, 0.6f, 0.1f), Rgba(0.1f, 0.1f, 0.1f), 0.46f, 0.06f, 0.92f, 0.22f, 0.1f},
    {Rgba(0.6f, 0.05f, 0.05f), Rgba(0.95f, 0.95f, 0.95f), 0.48f, 0.1f, 0.9f, 0.28f, 0.25f},
    {Rgba(0.3f, 0.45f, 0.3f), Rgba(0.9f, 0.9f, 0.9f), 0.5f, 0.1f, 0.95f, 0.2f, 0.0f},
}};

// Six faces between eight corners (bottom four, then top four, each in
// the order left-back, left-front, right-front, right-back), facing out.
void AddBlock(Mesh& m, const std::array<Vec3, 8>& c, const Vec4& colour) {
  Vec3 centre(0.0f);
  for (const Vec3& p : c) centre += p / 8.0f;
  const int faces[6][4] = {{4, 5, 6, 7}, {0, 3, 2, 1}, {0, 1, 5, 4}, {3, 7, 6, 2}, {1, 2, 6, 5}, {0, 4, 7, 3}};
  for (const auto& f : faces) {
    const Vec3 a = c[static_cast<std::size_t>(f[0])], b = c[static_cast<std::size_t>(f[1])];
    const Vec3 d = c[static_cast<std::size_t>(f[2])], e = c[static_cast<std::size_t>(f[3])];
    const Vec3 n = glm::cross(b - a, d - a);
    if (glm::length(n) < 1e-8f) continue;
    if (glm::dot(n, (a + b + d + e) * 0.25f - centre) >= 0.0f) m.AddQuad(a, b, d, e, colour);
    else m.AddQuad(e, d, b, a, colour);
  }
}

// A block from its floor and top outlines: half widths, back and front z, heights.
void AddTaper(Mesh& m, float w0, float z0b, float z0f, float y0, float w1, float z1b, float z1f, float y1f,
              float y1b, const Vec4& colour) {
  AddBlock(m,
           {Vec3(-w0, y0, z0b), Vec3(-w0, y0, z0f), Vec3(w0, y0, z0f), Vec3(w0, y0, z0b), Vec3(-w1, y1b, z1b),
            Vec3(-w1, y1f, z1f), Vec3(w1, y1f, z1f), Vec3(w1, y1b, z1b)},
           colour);
}

// The body in the body model's space: the box's centre at the origin.
std::shared_ptr<const Mesh> BodyMesh(const CarSettings& car, const CarLook& look) {
  auto m = std::make_shared<Mesh>();
  const float w = car.body_size[0] * 0.5f, h = car.body_size[1], l = car.body_size[2] * 0.5f;
  const float floor = -h * 0.5f + 0.05f;
  const float belt = -h * 0.5f + h * 0.52f;
  const float roof = -h * 0.5f + h * look.roof;
  const Vec4 dark = Rgba(0.08f, 0.08f, 0.09f), glass = Rgba(0.12f, 0.16f, 0.22f);
  // Lower body, its bonnet falling toward the nose.
  AddTaper(*m, w, -l, l, floor, w * 0.98f, -l + 0.05f, l - 0.12f, belt - h * look.nose * 0.5f, belt, look.paint);
  // The cabin: glass, narrower at the roof, the windscreen raked.
  const float cz = -look.cabin_back * l * 2.0f;
  const float cb = cz - look.cabin_length * l, cf = cz + look.cabin_length * l;
  const float rake = (roof - belt) * 0.9f;
  AddTaper(*m, w * 0.92f, cb, cf, belt, w * 0.74f, cb + rake * 0.45f, cf - rake, roof, roof, glass);
  // Roof panel and a stripe over it and the bonnet.
  AddTaper(*m, w * 0.75f, cb + rake * 0.45f, cf - rake, roof, w * 0.72f, cb + rake * 0.5f, cf - rake * 1.05f,
           roof + 0.04f, roof + 0.04f, look.paint);
  m->AddBox(Vec3(0.0f, roof + 0.045f, (cb + cf - rake * 0.55f) * 0.5f), Vec3(w * 0.5f, 0.012f, (cf - cb - rake * 1.4f)),
            look.stripe);
  // Bumpers and lights.
  m->AddBox(Vec3(0.0f, floor + 0.12f, l + 0.04f), Vec3(w * 2.0f + 0.02f, 0.2f, 0.12f), dark);
  m->AddBox(Vec3(0.0f, floor + 0.12f, -l - 0.04f), Vec3(w * 2.0f + 0.02f, 0.2f, 0.12f), dark);
  for (float s : {-1.0f, 1.0f}) {
    m->AddBox(Vec3(s * w * 0.68f, belt - h * look.nose * 0.5f - 0.1f, l - 0.02f), Vec3(0.34f, 0.12f, 0.1f),
              Rgba(1.0f, 0.97f, 0.8f));
    m->AddBox(Vec3(s * w * 0.75f, belt - 0.08f, -l + 0.0f), Vec3(0.3f, 0.1f, 0.1f), Rgba(0.85f, 0.05f, 0.05f));
    // Door stripe along each side.
    m->AddBox(Vec3(s * (w + 0.005f), (floor + belt) * 0.5f, 0.0f), Vec3(0.02f, 0.1f, l * 1.3f), look.stripe);
  }
  // Rear wing on two posts.
  if (look.wing > 0.0f) {
    const float top = roof - 0.08f + look.wing * 0.3f, z = -l + 0.2f;
    m->AddBox(Vec3(0.0f, top, z), Vec3(w * 1.7f, 0.04f, 0.3f), look.stripe);
    for (float s : {-1.0f, 1.0f}) m->AddBox(Vec3(s * w * 0.6f, (belt + top) * 0.5f, z), Vec3(0.05f, top - belt, 0.1f), dark);
  }
  m->ComputeBounds();
  return m;
}

// A wheel about its own x axis: tyre tread, and a rim whose spokes show the spin.
std::shared_ptr<const Mesh> WheelMesh(float radius, int sides) {
  auto m = std::make_shared<Mesh>();
  const float hw = 0.12f;
  const Vec4 tyre = Rgba(0.07f, 0.07f, 0.07f), rim = Rgba(0.75f, 0.76f, 0.8f), slot = Rgba(0.2f, 0.2f, 0.22f);
  auto ring = [&](int i, float r) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
    return Vec3(0.0f, std::cos(a) * r, std::sin(a) * r);
  };
  for (int i = 0; i < sides; ++i) {
    const Vec3 o0 = ring(i, radius), o1 = ring(i + 1, radius);
    m->AddQuad(Vec3(-hw, 0, 0) + o0, Vec3(-hw, 0, 0) + o1, Vec3(hw, 0, 0) + o1, Vec3(hw, 0, 0) + o0, tyre);
    for (float s : {-1.0f, 1.0f}) {
      const Vec3 face(s * hw, 0.0f, 0.0f);
      const Vec3 i0 = ring(i, radius * 0.62f), i1 = ring(i + 1, radius * 0.62f);
      const Vec4 spoke = (i % 2 == 0) ? rim : slot;
      if (s > 0) {
        m->AddQuad(face + i0, face + o0, face + o1, face + i1, tyre);
        m->AddTriangle(face, face + i0, face + i1, spoke);
      } else {
        m->AddQuad(face + i1, face + o1, face + o0, face + i0, tyre);
        m->AddTriangle(face, face + i1, face + i0, spoke);
      }
    }
  }
  m->ComputeBounds();
  return m;
}

// A soft dark oval under the car.
std::shared_ptr<const Mesh> ShadowMesh(const CarSettings& car) {
  auto m = std::make_shared<Mesh>();
  const float w = car.body_size[0] * 0.5f + 0.25f, l = car.body_size[2] * 0.5f + 0.3f;
  m->AddQuad(Vec3(-w, 0, -l), Vec3(-w, 0, l), Vec3(w, 0, l), Vec3(w, 0, -l), Vec4(1.0f));
  m->ComputeBounds();
  return m;
}

struct CarMeshes {
  std::shared_ptr<const Mesh> body, wheel, wheel_far, shadow;
};

const CarMeshes& MeshesFor(const CarSettings& car, int look) {
  static std::map<int, CarMeshes> made;
  auto it = made.find(look);
  if (it != made.end()) return it->second;
  CarMeshes c{BodyMesh(car, kLooks[static_cast<std::size_t>(look)]), WheelMesh(car.wheel_radius, 14),
              WheelMesh(car.wheel_radius, 8), ShadowMesh(car)};
  return made[look] = c;
}

void ForEachDescendant(Object& o, const std::function<void(Object&)>& fn) {
  for (int i = 0; i < o.child_count(); ++i) {
    if (Object* c = o.child(i).get()) {
      fn(*c);
      ForEachDescendant(*c, fn);
    }
  }
}

// A soft round puff.
Picture ParticlePicture() {
  Picture p(32, 32);
  p.repeat = false;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const float r = std::hypot((static_cast<float>(x) + 0.5f) / 16.0f - 1.0f, (static_cast<float>(y) + 0.5f) / 16.0f - 1.0f);
      const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
      p.Set(x, y, Color{1, 1, 1, a * a});
    }
  }
  return p;
}

// Dust, snow and tyre smoke in their colours.
void ColourEmitters(Object& root) {
  ForEachDescendant(root, [](Object& o) {
    auto e = o.GetScript<ParticleEmitter>();
    if (!e) return;
    const std::string& n = o.name();
    if (n.find("Nieve") != std::string::npos) {
      e->color = Color{0.95f, 0.96f, 1.0f, 0.55f};
      e->size = 1.2f;
    } else if (n.find("Asfalto") != std::string::npos) {
      e->color = Color{0.75f, 0.75f, 0.75f, 0.35f};
      e->speed = 1.0f;
      e->size = 0.9f;
    } else {
      e->color = Color{0.78f, 0.68f, 0.55f, 0.5f};  // paler than the track, as dust in the air is
      e->size = 1.3f;
    }
  });
}

void DressCar(Object& root, const CarSettings& car, int look) {
  const CarMeshes& meshes = MeshesFor(car, look);
  ObjectRef body = root.FindChild(kModeloCarroceria);
  if (!body) {
    Object& o = root.runtime().CreateObject(kModeloCarroceria, &root);
    o.set_local_position(Vec3(0.0f, car.body_height + car.body_size[1] * 0.5f, 0.0f));
    body = o.ref();
  }
  AddModel(*body, meshes.body);
  ForEachDescendant(root, [&](Object& o) {
    if (o.name() == "Llanta") AddModel(o, meshes.wheel);
    else if (o.name() == "RuedaBajaCalidad") AddModel(o, meshes.wheel_far);
    else if (o.name() == kSombra) {
      Material shade;
      shade.texture = "Efectos/Sombra";
      shade.lit = false;
      shade.transparent = true;
      AddModel(o, meshes.shadow, shade);
    }
  });
  ColourEmitters(root);
  // Skid marks under the rear wheels while the effects show the trail.
  if (ObjectRef trail = root.FindChild("TrailDerrapeAsfalto")) {
    Trail& marks = trail->AddScript<Trail>();
    marks.lateral_offsets = {-car.track_half, car.track_half};
  }
}

// Dark under the car, fading out past its outline (a rounded rectangle).
Picture ShadowPicture() {
  Picture p(64, 64);
  p.repeat = false;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float dx = std::abs((static_cast<float>(x) + 0.5f) / 32.0f - 1.0f);
      const float dy = std::abs((static_cast<float>(y) + 0.5f) / 32.0f - 1.0f);
      const float r = std::pow(std::pow(dx, 4.0f) + std::pow(dy, 4.0f), 0.25f);
      p.Set(x, y, Color{0, 0, 0, 0.72f * std::clamp((1.0f - r) * 3.0f, 0.0f, 1.0f)});
    }
  }
  return p;
}

void Wrap(Runtime& runtime, const std::string& path, std::function<void(Object&)> dress) {
  const ObjectTemplate* t = runtime.FindTemplate(path);
  if (t == nullptr) return;
  TemplateBuilder inner = t->build;
  runtime.RegisterTemplate(path, [inner, dress](Object& root) {
    inner(root);
    dress(root);
  });
}

}  // namespace

Model& AddModel(Object& o, std::shared_ptr<const Mesh> mesh, Material material) {
  Model& m = o.AddScript<Model>();
  m.mesh = std::move(mesh);
  m.material = std::move(material);
  return m;
}

void RegisterCarVisuals(Runtime& runtime) {
  RegisterPicture("Efectos/Sombra", ShadowPicture);
  RegisterPicture(kParticlePicture, ParticlePicture);
  for (int i = 0; i < kPlayerCars; ++i) {
    Wrap(runtime, fmt::format("Coches_Player/Coche_Rally_{}", i),
         [i](Object& root) { DressCar(root, GamePlayerCar(i), i); });
  }
  for (int i = 0; i < kAiCars; ++i) {
    Wrap(runtime, fmt::format("Coches_IA/Coche_IA_{}", i),
         [i](Object& root) { DressCar(root, GameAiCar(i), kPlayerCars + i); });
  }
  for (int i = 0; i < kPlayerCars; ++i) {
    Wrap(runtime, ShowCarTemplate(i), [i](Object& root) { DressCar(root, GamePlayerCar(i), i); });
  }
}

}  // namespace rc
