// The start-up scene. Until the menus exist it is a small stage that shows
// the runtime at work: a turning marker, a timed sequence that reports the
// clock, and the language rule applied from the settings store.
#include "content/content.h"
#include "content/scenes/scene_music.h"
#include "platform/game.h"
#include "platform/log.h"

namespace rc {
namespace {

class MarcadorGiratorio : public Script {
 public:
  float grados_por_segundo = 90.0f;
  void OnFrame() override {
    Vec3 e = object().local_euler_angles();
    e.y += grados_por_segundo * FrameDuration();
    object().set_local_euler_angles(e);
  }
};

class RelojInicio : public Script {
 public:
  void OnFirstFrame() override { StartSequence(Informar()); }

 private:
  Sequence Informar() {
    for (int segundo = 1;; ++segundo) {
      co_await Wait(1.0f);
      ObjectRef marcador = Find("Marcador");
      LogInfo("start-up scene: {} s of game time, marker yaw {:.0f} degrees", segundo,
              marcador->euler_angles().y);
    }
  }
};

}  // namespace

void RegisterEscenaInicio(Runtime& runtime) {
  runtime.RegisterScene(kFirstScene, [](Runtime& rt) {
    Object& marcador = rt.CreateObject("Marcador");
    marcador.AddScript<MarcadorGiratorio>();
    Object& reloj = rt.CreateObject("Reloj");
    reloj.AddScript<RelojInicio>();
    BuildMenuMusic(rt);
  });
}

}  // namespace rc
