// The headless particle emitter: what it counts while its switch is on, and
// how the live particles drain once it is off.
#include <gtest/gtest.h>

#include "platform/game.h"
#include "platform/particles.h"

namespace rc {
namespace {

TEST(ParticleEmitter, CuentaMientrasEmiteYSeVaciaAlApagar) {
  Runtime rt;
  rt.set_frame_time(0.05f);
  ParticleEmitter& e = rt.CreateObject("Estela").AddScript<ParticleEmitter>();
  e.rate = 40.0f;
  e.lifetime = 0.5f;
  for (int i = 0; i < 20; ++i) rt.Frame();  // 1 s
  EXPECT_NEAR(static_cast<double>(e.emitted()), 40.0, 1.0);
  EXPECT_NEAR(e.alive(), 20.0f, 1e-3f);

  const EmissionSwitch emision(rt.Find("Estela")->GetScript<ParticleEmitter>());
  emision.set_enabled(false);
  EXPECT_FALSE(emision.enabled());
  const auto emitidas = e.emitted();
  for (int i = 0; i < 5; ++i) rt.Frame();
  EXPECT_EQ(e.emitted(), emitidas);
  EXPECT_NEAR(e.alive(), 20.0f * 0.5f, 1e-3f);
  for (int i = 0; i < 5; ++i) rt.Frame();
  EXPECT_FLOAT_EQ(e.alive(), 0.0f);
}

TEST(ParticleEmitter, EnPausaNoEmite) {
  Runtime rt;
  ParticleEmitter& e = rt.CreateObject("Estela").AddScript<ParticleEmitter>();
  rt.set_time_scale(0.0f);
  for (int i = 0; i < 30; ++i) rt.Frame();
  EXPECT_EQ(e.emitted(), 0u);
}

TEST(EmissionSwitch, SinEmisorEstaApagadoEIgnoraLosCambios) {
  Runtime rt;
  const EmissionSwitch vacio;
  vacio.set_enabled(true);
  EXPECT_FALSE(vacio.enabled());
  Object& o = rt.CreateObject("Estela");
  EmissionSwitch emision(o.AddScript<ParticleEmitter>().object().GetScript<ParticleEmitter>());
  rt.Destroy(o);
  rt.Frame();
  emision.set_enabled(true);  // its object is gone: nothing to switch
  EXPECT_FALSE(emision.enabled());
}

}  // namespace
}  // namespace rc
