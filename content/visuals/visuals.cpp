#include "content/visuals/visuals.h"

#include "content/track_templates.h"
#include "content/visuals/visuals_internal.h"

namespace rc {
namespace {

std::shared_ptr<const Mesh> Box(const Vec3& size, const Vec4& colour) {
  auto m = std::make_shared<Mesh>();
  m->AddBox(Vec3(0.0f), size, colour);
  m->ComputeBounds();
  return m;
}

}  // namespace

// A sign is a post and a board scaled from unit boxes.
void RegisterTrackObjectVisuals(Runtime& runtime) {
  static const auto post = Box(Vec3(1.0f), Rgba(0.55f, 0.55f, 0.58f));
  static const auto board = Box(Vec3(1.0f), Rgba(0.95f, 0.95f, 0.92f));
  for (const char* path : {kPlantillaLetrero20, kPlantillaLetrero70, kPlantillaLetrero200}) {
    const ObjectTemplate* t = runtime.FindTemplate(path);
    if (t == nullptr) continue;
    TemplateBuilder inner = t->build;
    runtime.RegisterTemplate(path, [inner](Object& root) {
      inner(root);
      if (ObjectRef p = root.FindChild("Poste")) AddModel(*p, post);
      if (ObjectRef b = root.FindChild("Tablero")) AddModel(*b, board);
    });
  }
}

void RegisterVisuals(Runtime& runtime) {
  RegisterSurfacePictures();
  RegisterGuiPictures();
  RegisterCarVisuals(runtime);
  RegisterTrackObjectVisuals(runtime);
}

}  // namespace rc
