// The rain that keeps to the player: hidden while the car is faster than
// 20 m/s, shown again at the car once it slows down to 20.
#include <gtest/gtest.h>

#include "effects/lluvia.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/runtime.h"

namespace rc {
namespace {

// The rain and its drops are two objects: Lluvia sits on the parent and switches the child that
// holds the emitter. The parent stays active while the drops are hidden, so its script can still
// see the car slow down and bring them back.
struct LluviaTest : ::testing::Test {
  Runtime rt;
  Object* coche = nullptr;
  RigidBody* cuerpo = nullptr;
  Object* lluvia = nullptr;
  Object* gotas = nullptr;

  void SetUp() override {
    rt.AddSystem(MakePhysicsWorld());
    coche = &rt.CreateObject("Coche");
    coche->set_tag("Player");
    coche->set_position(Vec3(10, 1, 20));
    cuerpo = &coche->AddScript<RigidBody>();
    cuerpo->use_gravity = false;
    lluvia = &rt.CreateObject("Lluvia");
    gotas = &rt.CreateObject("ParticulasLluvia", lluvia);
    gotas->set_local_position(Vec3(0, 5, 0));
    gotas->AddScript<ParticleEmitter>();
    lluvia->AddScript<Lluvia>().particulas_lluvia = gotas->ref();
  }
  void Drive(float speed, int frames) {
    for (int i = 0; i < frames; ++i) {
      // Set again before each frame, so that the speed Lluvia reads is the one asked for, whatever
      // the physics step does to it.
      cuerpo->set_velocity(Vec3(0, 0, speed));
      rt.Frame();
    }
  }
};

TEST_F(LluviaTest, HiddenAboveTwentyMetresASecondAndBackAtTheCarAtTwenty) {
  // No frame has run yet: the car is tagged before Lluvia is added, and the rain already holds it.
  EXPECT_EQ(lluvia->GetScript<Lluvia>()->player, coche->ref());
  Drive(5.0f, 3);
  EXPECT_TRUE(gotas->active_self());
  EXPECT_NEAR(glm::length(lluvia->position() - coche->position()), 0.0f, 1e-4f);

  Drive(25.0f, 30);
  EXPECT_FLOAT_EQ(lluvia->GetScript<Lluvia>()->velocidad_rigidbody, 25.0f);
  EXPECT_FALSE(gotas->active_self());
  const Vec3 left_behind = lluvia->position();
  // At 25 m/s the car needs 0.2 s of game time to get 5 m away from rain that stayed behind.
  EXPECT_GT(glm::length(coche->position() - left_behind), 5.0f) << "hidden rain does not follow";

  Drive(20.0f, 3);
  EXPECT_TRUE(gotas->active_self()) << "20 m/s is not faster than 20";
  EXPECT_NEAR(glm::length(lluvia->position() - coche->position()), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(gotas->position() - (coche->position() + Vec3(0, 5, 0))), 0.0f, 1e-4f);
}

TEST_F(LluviaTest, WithoutAPlayerTheRainStaysPut) {
  rt.Destroy(*coche);
  // The frame lets the removal finish before the second rain looks for a player.
  rt.Frame();
  Object& otra = rt.CreateObject("OtraLluvia");
  otra.set_position(Vec3(3, 0, 3));
  otra.AddScript<Lluvia>().particulas_lluvia = gotas->ref();
  for (int i = 0; i < 5; ++i) rt.Frame();
  EXPECT_EQ(otra.position(), Vec3(3, 0, 3));
  EXPECT_FALSE(otra.GetScript<Lluvia>()->player);
}

}  // namespace
}  // namespace rc
