// What a renderer draws for trails and particle emitters, without drawing:
// the ribbons and billboards built from a headless scene.
#include <gtest/gtest.h>

#include "platform/object.h"
#include "platform/particle_field.h"
#include "platform/particles.h"
#include "platform/runtime.h"
#include "platform/trail.h"
#include "platform/trail_field.h"

namespace rc {
namespace {

struct TrailFieldTest : ::testing::Test {
  Runtime rt;
  TrailField field;
  std::vector<MeshVertex> quads;
  Object* car = nullptr;
  Trail* trail = nullptr;
  void SetUp() override {
    car = &rt.CreateObject("Coche");
    trail = &car->AddScript<Trail>();
    trail->lateral_offsets = {-0.8f, 0.8f};
    trail->lifetime = 1.0f;
  }
  // One frame of 1/60 s with the car this far along +z.
  void At(float z) {
    car->set_position(Vec3(0, 0, z));
    rt.Frame();
    field.Step(rt);
  }
  std::size_t Quads() {
    field.Build(quads);
    return quads.size() / 6;
  }
};

TEST_F(TrailFieldTest, RibbonsFollowUnderEachOffsetOncePerStep) {
  for (int i = 0; i < 5; ++i) At(static_cast<float>(i));  // five points a metre apart
  At(4.1f);                                                 // too close: no new point
  EXPECT_EQ(Quads(), 2u * 4u);                              // two ribbons of four pieces
  for (const MeshVertex& v : quads) {
    EXPECT_NEAR(std::abs(v.position.x), 0.8f, trail->width * 0.5f + 1e-4f);
    EXPECT_EQ(v.position.y, 0.0f);
  }
}

TEST_F(TrailFieldTest, SwitchedOffTheRibbonEndsAndANewOneStartsApart) {
  At(0);
  At(1);
  car->SetActive(false);
  At(2);
  At(3);
  car->SetActive(true);
  At(4);
  At(5);
  EXPECT_EQ(Quads(), 2u * 2u);  // 0-1 and 4-5, nothing across the gap
  for (std::size_t i = 0; i < quads.size(); i += 6) {
    const float length = std::abs(quads[i + 1].position.z - quads[i].position.z);
    EXPECT_NEAR(length, 1.0f, 1e-4f);
  }
}

TEST_F(TrailFieldTest, MarksFadeAndGoAfterTheirLifetime) {
  At(0);
  At(1);
  ASSERT_EQ(Quads(), 2u);
  const float fresh = quads[0].colour.a;
  for (int i = 0; i < 30; ++i) At(1);  // half a second standing
  ASSERT_EQ(Quads(), 2u);
  EXPECT_LT(quads[0].colour.a, fresh * 0.6f);
  for (int i = 0; i < 40; ++i) At(1);
  EXPECT_EQ(Quads(), 0u);
}

TEST(ParticleField, EmittersSpawnAtTheirRateAndAPauseHoldsThem) {
  Runtime rt;
  Object& o = rt.CreateObject("Polvo");
  ParticleEmitter& e = o.AddScript<ParticleEmitter>();
  e.rate = 60.0f;
  e.lifetime = 10.0f;
  ParticleField field;
  for (int i = 0; i < 60; ++i) {
    rt.Frame();
    field.Step(rt);
  }
  EXPECT_NEAR(static_cast<float>(field.size()), 60.0f, 2.0f);
  e.emitting = false;
  rt.set_time_scale(0.0f);
  for (int i = 0; i < 60; ++i) {
    rt.Frame();
    field.Step(rt);
  }
  EXPECT_NEAR(static_cast<float>(field.size()), 60.0f, 2.0f);
  // Far to near from an eye off to one side: the billboards' distances never grow.
  std::vector<MeshVertex> quads;
  ASSERT_TRUE(field.Build(Vec3(50, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0), quads));
  float last = 1e9f;
  for (std::size_t i = 0; i < quads.size(); i += 6) {
    const Vec3 centre = (quads[i].position + quads[i + 2].position) * 0.5f;
    const float d = glm::length(centre - Vec3(50, 0, 0));
    EXPECT_LE(d, last + 1e-3f);
    last = d;
  }
  rt.set_time_scale(1.0f);
  for (int i = 0; i < 60 * 11; ++i) {
    rt.Frame();
    field.Step(rt);
  }
  EXPECT_EQ(field.size(), 0u);
}

// Rain: born anywhere in the box round the emitter, falling at a steady
// speed, each drawn as a thin streak along its fall.
TEST(ParticleField, FallingParticlesFillTheirBoxAndAreStreaksAlongTheirFall) {
  Runtime rt;
  Object& o = rt.CreateObject("Lluvia");
  o.set_position(Vec3(100, 10, -50));
  ParticleEmitter& e = o.AddScript<ParticleEmitter>();
  e.rate = 3000.0f;
  e.lifetime = 0.5f;
  e.spawn_box = Vec3(20, 8, 10);
  e.fall_velocity = Vec3(1, -10, 0);
  e.size = 0.04f;
  e.streak = 0.06f;
  ParticleField field;
  rt.Frame();
  field.Step(rt);
  ASSERT_GT(field.size(), 40u);
  std::vector<MeshVertex> quads;
  const Vec3 eye(100, 2, -70);
  ASSERT_TRUE(field.Build(eye, Vec3(1, 0, 0), Vec3(0, 1, 0), quads));
  const Vec3 fall = glm::normalize(e.fall_velocity);
  Vec3 lo(1e9f), hi(-1e9f);
  for (std::size_t i = 0; i < quads.size(); i += 6) {
    // Corners 0 and 1 at the top, 2 at the bottom: across, then along.
    const Vec3 across = quads[i + 1].position - quads[i].position;
    const Vec3 along = quads[i + 2].position - quads[i + 1].position;
    EXPECT_NEAR(glm::length(across), 0.04f, 1e-4f);
    EXPECT_NEAR(glm::length(along), glm::length(e.fall_velocity) * 0.06f, 1e-3f);
    EXPECT_NEAR(glm::dot(glm::normalize(along), fall), 1.0f, 1e-4f);
    const Vec3 centre = (quads[i].position + quads[i + 2].position) * 0.5f;
    lo = glm::min(lo, centre);
    hi = glm::max(hi, centre);
  }
  // One frame of fall at most past the box, and the box mostly filled.
  const Vec3 box_lo = o.position() - e.spawn_box * 0.5f + Vec3(0, -0.2f, 0);
  const Vec3 box_hi = o.position() + e.spawn_box * 0.5f + Vec3(0.02f, 0, 0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_GE(lo[k], box_lo[k]) << k;
    EXPECT_LE(hi[k], box_hi[k]) << k;
    EXPECT_GT(hi[k] - lo[k], e.spawn_box[k] * 0.8f) << k;
  }
  // No drag slows them: after a few frames they still fall at their speed.
  const std::size_t n = field.size();
  for (int i = 0; i < 10; ++i) {
    rt.Frame();
    field.Step(rt);
  }
  ASSERT_TRUE(field.Build(eye, Vec3(1, 0, 0), Vec3(0, 1, 0), quads));
  EXPECT_NEAR(glm::length(quads[2].position - quads[1].position), glm::length(e.fall_velocity) * 0.06f, 1e-3f);
  EXPECT_GT(field.size(), n);
  // An eye inside the rain: the drops at it are left out, or one would
  // cover the screen.
  ASSERT_TRUE(field.Build(o.position(), Vec3(1, 0, 0), Vec3(0, 1, 0), quads));
  EXPECT_LT(quads.size() / 6, field.size());
  for (std::size_t i = 0; i < quads.size(); i += 6) {
    const Vec3 centre = (quads[i].position + quads[i + 2].position) * 0.5f;
    EXPECT_GT(glm::length(centre - o.position()), 2.0f);
  }
}

}  // namespace
}  // namespace rc
