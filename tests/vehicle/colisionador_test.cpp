// The collision handler: which hits raise the one-second impact state, the
// opponent's tag during it, the impact sound, and hits that are ignored.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "effects/control_sonidos_player.h"
#include "platform/audio.h"
#include "platform/game.h"
#include "vehicle/colisionador.h"

namespace rc {
namespace {

constexpr const char* kClipImpacto = "PruebasColisionador/Impacto";

struct ColisionadorTest : ::testing::Test {
  Runtime rt;
  ObjectRef coche;
  Colisionador* colisionador = nullptr;
  SoundSource* sonido_impacto = nullptr;
  ObjectRef rival, otro_rival, muro, muro_izquierda, farola;

  void SetUp() override {
    auto clip = std::make_shared<SoundClip>();
    clip->path = kClipImpacto;
    clip->samples.assign(2205, SoundClip::ToPcm(0.25f));
    // A generated clip stands in the registry under the path the source asks for, so the test
    // needs no sound file.
    RegisterClip(clip);
    rt.set_frame_time(0.25f);  // exact in binary: the one-second window lands on a frame

    // One build for the whole scene, so the car's scripts find the sound child and each other when
    // their creation hooks run.
    rt.BeginBuild();
    Object& c = rt.CreateObject("Coche");
    c.set_tag("Player");
    Object& s = rt.CreateObject("Sonido_Impacto", &c);
    sonido_impacto = &s.AddScript<SoundSource>();
    sonido_impacto->clip = kClipImpacto;
    c.AddScript<ControlSonidosPlayer>();
    colisionador = &c.AddScript<Colisionador>();
    coche = c.ref();
    rival = Objeto("PlayerIA", "Player_IA_2");
    otro_rival = Objeto("PlayerIA", "Player_IA_4");
    muro = Objeto("Muro_07", "Muro");
    muro_izquierda = Objeto("Muro_08", "MuroIzquierda");
    farola = Objeto("Farola", "Untagged");
    rt.EndBuild();
    rt.Frame();
  }

  ObjectRef Objeto(const char* nombre, const char* tag) {
    Object& o = rt.CreateObject(nombre);
    o.set_tag(tag);
    return o.ref();
  }
  // A hit at relative speed v, not along an axis, so the magnitude counts.
  void Golpe(ObjectRef contra, float v) {
    CollisionEntry e;
    e.other = contra;
    // The direction has length 1, so the speed is exactly v, while no single axis carries all of
    // it. At 10.5 the largest component is 8.4, and a handler looking at one axis would miss the
    // hit.
    e.relative_velocity = Vec3(0.6f, 0.0f, -0.8f) * v;
    rt.DeliverCollisionEntry(coche, e);
  }
  std::uint64_t Sonidos() const { return sonido_impacto->one_shot_count(); }
  // Waits in game time, so the time scale must be above zero or the loop never ends.
  void Esperar(float segundos) {
    const float hasta = TimeSinceStart() + segundos;
    while (TimeSinceStart() < hasta) rt.Frame();
  }
};

// An opponent counts above 10 and up to and including 80; a wall counts above 20, with no upper
// limit found up to 300. The cases sit on both sides of each edge.
TEST_F(ColisionadorTest, OnlyHitsInsideTheirSpeedWindowsRaiseTheState) {
  struct Caso {
    const char* que;
    // A pointer to member lets the table name an object of the fixture; it is resolved against
    // this test's instance in the loop.
    ObjectRef ColisionadorTest::*contra;
    float v;
    bool impacto;
  };
  const Caso casos[] = {
      {"opponent at 10", &ColisionadorTest::rival, 10.0f, false},
      {"opponent at 10.5", &ColisionadorTest::rival, 10.5f, true},
      {"opponent at 80", &ColisionadorTest::rival, 80.0f, true},
      {"opponent at 80.5", &ColisionadorTest::rival, 80.5f, false},
      {"opponent at 85", &ColisionadorTest::rival, 85.0f, false},
      {"wall at 15", &ColisionadorTest::muro, 15.0f, false},
      {"wall at 20", &ColisionadorTest::muro, 20.0f, false},
      {"wall at 20.5", &ColisionadorTest::muro, 20.5f, true},
      {"wall at 300", &ColisionadorTest::muro, 300.0f, true},
      {"left wall at 50", &ColisionadorTest::muro_izquierda, 50.0f, false},  // only "Muro" counts
      {"lamp post at 50", &ColisionadorTest::farola, 50.0f, false},
  };
  for (const Caso& k : casos) {
    // The source's count runs on through the whole table, so only the difference belongs to this
    // hit.
    const std::uint64_t antes = Sonidos();
    Golpe(this->*k.contra, k.v);
    EXPECT_EQ(colisionador->GetImpactando(), k.impacto) << k.que;
    EXPECT_EQ(Sonidos() - antes, k.impacto ? 1u : 0u) << k.que;
    // Longer than the one-second state, so the next case starts idle; otherwise its hit would be
    // ignored for the wrong reason.
    Esperar(1.5f);
    ASSERT_FALSE(colisionador->GetImpactando()) << k.que;
  }
}

TEST_F(ColisionadorTest, AnOpponentHitLastsOneSecondWithItsTagThenNull) {
  EXPECT_EQ(colisionador->GetTagPlayerIAImpacto(), "");
  Golpe(rival, 30.0f);
  // Delivering a hit moves no time, so this is the moment of the impact.
  const float t0 = TimeSinceStart();
  EXPECT_TRUE(colisionador->GetImpactando());
  EXPECT_EQ(colisionador->GetTagPlayerIAImpacto(), "Player_IA_2");
  ASSERT_EQ(sonido_impacto->one_shots().size(), 1u);
  EXPECT_EQ(sonido_impacto->one_shots()[0].clip, kClipImpacto);
  EXPECT_FLOAT_EQ(sonido_impacto->one_shots()[0].volume, 1.0f);

  // A second hit half a second in neither takes over nor extends it.
  Esperar(0.5f);
  // Both hits lie inside their own speed windows and would count on an idle car; the running
  // impact alone keeps them out.
  Golpe(otro_rival, 40.0f);
  Golpe(muro, 40.0f);
  EXPECT_EQ(colisionador->GetTagPlayerIAImpacto(), "Player_IA_2");
  EXPECT_EQ(Sonidos(), 1u);
  while (TimeSinceStart() < t0 + 0.75f) rt.Frame();
  EXPECT_TRUE(colisionador->GetImpactando());
  while (TimeSinceStart() < t0 + 1.0f) rt.Frame();
  // Four frames of 0.25 s add up to exactly 1 s. Had the hits at 0.5 s restarted the window, the
  // state would last until 1.5 s.
  EXPECT_FALSE(colisionador->GetImpactando()) << "one second after the first hit";
  // The tag is reset to the text "null", an ordinary string that matches no car's tag.
  EXPECT_EQ(colisionador->GetTagPlayerIAImpacto(), "null");

  // A wall impact afterwards leaves the tag at "null": no opponent loses drive.
  Golpe(muro, 25.0f);
  EXPECT_TRUE(colisionador->GetImpactando());
  EXPECT_EQ(colisionador->GetTagPlayerIAImpacto(), "null");
  Esperar(1.0f);
  EXPECT_FALSE(colisionador->GetImpactando());
}

TEST_F(ColisionadorTest, AWallHitDoesNotNameAnOpponent) {
  Golpe(muro, 25.0f);
  EXPECT_TRUE(colisionador->GetImpactando());
  EXPECT_EQ(colisionador->GetTagPlayerIAImpacto(), "");
  // The block works across kinds: a wall impact also shuts out an opponent, so no tag is taken
  // over.
  Golpe(rival, 30.0f);  // during the wall's second: ignored
  EXPECT_EQ(colisionador->GetTagPlayerIAImpacto(), "");
  Esperar(1.0f);
  EXPECT_FALSE(colisionador->GetImpactando());
  EXPECT_EQ(colisionador->GetTagPlayerIAImpacto(), "");
}

TEST_F(ColisionadorTest, PauseHoldsTheImpact) {
  Golpe(rival, 30.0f);
  rt.set_time_scale(0.0f);
  // That is 5 s of unscaled time, five times the window.
  rt.RunFrames(20);
  EXPECT_TRUE(colisionador->GetImpactando());
  rt.set_time_scale(1.0f);
  // The scale must be back at 1 before this wait, which counts game time.
  Esperar(1.0f);
  EXPECT_FALSE(colisionador->GetImpactando());
}

TEST_F(ColisionadorTest, TurningTheCarOffEndsTheImpact) {
  Golpe(rival, 30.0f);
  // No frame runs between off and on, so the state has to be cleared by the switching itself and
  // not by time passing.
  coche->SetActive(false);
  coche->SetActive(true);
  EXPECT_FALSE(colisionador->GetImpactando()) << "nothing is left to end it";
  EXPECT_EQ(colisionador->GetTagPlayerIAImpacto(), "null");
  Golpe(muro, 30.0f);
  // Shows that the handler takes hits again; an impact stuck on would have swallowed this one.
  EXPECT_TRUE(colisionador->GetImpactando());
  Esperar(1.0f);
  EXPECT_FALSE(colisionador->GetImpactando());
}

TEST_F(ColisionadorTest, WithoutItsSoundTheImpactStillCounts) {
  // Switched off after the scene was built and had run a frame, so the handler meets a silent
  // source at the moment of the hit.
  sonido_impacto->object().SetActive(false);
  Golpe(rival, 30.0f);
  EXPECT_TRUE(colisionador->GetImpactando());
  EXPECT_EQ(Sonidos(), 0u);
}

}  // namespace
}  // namespace rc
