// The track limits of every circuit, as the game builds them: nowhere
// closer than 1 m to the track's edge, yet a car that cuts the corner 3 m
// past the edge anywhere along a limit is inside one. Then the car itself:
// at rest on the asphalt beside every limit it races on; cutting, it is out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/content_path.h"
#include "content/tracks/track_data.h"
#include "content/tracks/track_path.h"
#include "platform/audio.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "state/variables_globales.h"

namespace rc {
namespace {

struct Caja {
  Vec3 centro;
  Vec3 derecha, adelante;  // horizontal unit axes
  Vec3 medio;              // half sizes: across, up, along
};

bool Dentro(const Caja& c, const Vec3& p) {
  const Vec3 d = p - c.centro;
  return std::abs(glm::dot(d, c.derecha)) <= c.medio.x && std::abs(glm::dot(d, c.adelante)) <= c.medio.z &&
         std::abs(d.y) <= c.medio.y;
}

// Horizontal distance of a point past the track's edge (negative on the track).
float PasadoBorde(const TrackPath& path, float ancho, const Vec3& p) {
  const TrackSample s = path.At(path.NearestDistance(p));
  const Vec3 d = p - s.position;
  return std::hypot(d.x, d.z) - ancho * 0.5f;
}

class LimitesCircuito : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    rt_.AddSystem(MakePhysicsWorld());
    rt_.AddSystem(MakeHeadlessAudio(rt_));
    RegisterContent(rt_);
    escena_ = std::string(VariablesGlobales::NombreEscenaCircuito(GetParam()));
    std::string fichero = escena_;
    std::transform(fichero.begin(), fichero.end(), fichero.begin(), [](unsigned char ch) { return std::tolower(ch); });
    const TrackLoad carga = LoadTrack(ContentPath("tracks/" + fichero + ".json"));
    ASSERT_TRUE(carga.error.empty()) << carga.error;
    pista_ = carga.track;
    path_ = TrackPath(pista_);
    VariablesGlobales::coche_seleccionado = 0;
    VariablesGlobales::SetCircuitoActual(GetParam());
    ASSERT_TRUE(rt_.LoadSceneNow(escena_));
    rt_.Frame();
    for (const ObjectRef& o : rt_.AllObjects()) {
      if (o->name().rfind("Limite_", 0) != 0) continue;
      const ScriptRef<BoxCollider> box = o->GetScript<BoxCollider>();
      if (!box) continue;
      const Quat q = o->rotation();
      cajas_.push_back(Caja{o->position(), q * Vec3(1, 0, 0), q * Vec3(0, 0, 1), box->size * 0.5f});
    }
  }
  void TearDown() override { VariablesGlobales::descalificado = false; }

  Runtime rt_{RuntimeOptions{}};
  std::string escena_;
  TrackData pista_;
  TrackPath path_{TrackData{}};
  std::vector<Caja> cajas_;
};

TEST_P(LimitesCircuito, KeepOneMetreFromTheEdgeAndCatchEveryCut) {
  ASSERT_FALSE(pista_.limits.empty()) << escena_;
  ASSERT_FALSE(cajas_.empty());
  float mas_cerca = 1e9f;
  // The inner face of every box, every 0.25 m along it.
  for (const Caja& c : cajas_) {
    for (float lado : {-1.0f, 1.0f}) {
      for (float t = -c.medio.z; t <= c.medio.z + 1e-3f; t += 0.25f) {
        const Vec3 p = c.centro + c.derecha * (lado * c.medio.x) + c.adelante * t;
        mas_cerca = std::min(mas_cerca, PasadoBorde(path_, pista_.width, p));
      }
    }
  }
  EXPECT_GE(mas_cerca, 1.0f) << escena_;
  // Every metre of every limit, 3 m and 5 m past the edge on its side, at
  // the height of a car's body.
  int fuera = 0;
  for (const TrackLimit& l : pista_.limits) {
    for (float d = l.at - l.length * 0.5f + 0.5f; d <= l.at + l.length * 0.5f - 0.5f; d += 1.0f) {
      const TrackSample s = path_.At(d);
      for (float pasado : {3.0f, 5.0f}) {
        const Vec3 p = s.position + s.right * (static_cast<float>(l.side) * (pista_.width * 0.5f + pasado)) +
                       Vec3(0.0f, 0.8f, 0.0f);
        const bool cogido = std::any_of(cajas_.begin(), cajas_.end(), [&](const Caja& c) { return Dentro(c, p); });
        if (!cogido) {
          ++fuera;
          ADD_FAILURE() << escena_ << ": a cut " << pasado << " m past the edge at " << d << " m is not caught";
          if (fuera > 5) return;
        }
      }
    }
  }
  RecordProperty("closest_to_edge_m", std::to_string(mas_cerca));
}

TEST_P(LimitesCircuito, ACarOnTheAsphaltBesideALimitRacesOnAndOneCuttingIsOut) {
  const ObjectRef coche = rt_.FindByTag("Player");
  ASSERT_TRUE(coche);
  auto Poner = [&](float d, int side, float lateral) {
    const TrackSample s = path_.At(d);
    const Vec3 p = s.position + s.right * (static_cast<float>(side) * lateral) + Vec3(0.0f, 0.6f, 0.0f);
    coche->SetPositionAndRotation(p, LookRotation(Vec3(s.forward.x, 0.0f, s.forward.z)));
    if (ScriptRef<RigidBody> b = coche->GetScript<RigidBody>()) {
      b->set_velocity(Vec3(0.0f));
      b->set_angular_velocity(Vec3(0.0f));
    }
  };
  // All four wheels on the asphalt: the car's centre 1 m inside the edge.
  const float en_pista = pista_.width * 0.5f - 1.0f;
  for (const TrackLimit& l : pista_.limits) {
    for (float d = l.at - l.length * 0.5f; d <= l.at + l.length * 0.5f + 1e-3f; d += 2.0f) {
      Poner(d, l.side, en_pista);
      rt_.RunFrames(3);
      ASSERT_FALSE(VariablesGlobales::descalificado) << escena_ << ": at rest on the track at " << d << " m";
    }
  }
  const TrackLimit& l = pista_.limits.front();
  Poner(l.at, l.side, pista_.width * 0.5f + 3.0f);
  rt_.RunFrames(3);
  EXPECT_TRUE(VariablesGlobales::descalificado) << escena_ << ": cut 3 m past the edge at " << l.at << " m";
}

// Where a straight box on the inside of a bend once reached onto the
// asphalt: stage 12, 513.9 m along the lap, 7.0 m left of the centre line.
TEST(LimitesCircuito6, ACarAtRestOnTheAsphaltAtTheApexIsNotDisqualified) {
  Runtime rt{RuntimeOptions{}};
  rt.AddSystem(MakePhysicsWorld());
  rt.AddSystem(MakeHeadlessAudio(rt));
  RegisterContent(rt);
  const TrackLoad carga = LoadTrack(ContentPath("tracks/circuito_rallycross_6.json"));
  ASSERT_TRUE(carga.error.empty()) << carga.error;
  const TrackPath path(carga.track);
  VariablesGlobales::coche_seleccionado = 0;
  VariablesGlobales::SetCircuitoActual(12);
  ASSERT_TRUE(rt.LoadSceneNow("CIRCUITO_RALLYCROSS_6"));
  rt.Frame();
  const ObjectRef coche = rt.FindByTag("Player");
  ASSERT_TRUE(coche);
  const TrackSample s = path.At(513.9f);
  coche->SetPositionAndRotation(s.position - s.right * 7.0f + Vec3(0.0f, 0.6f, 0.0f),
                                LookRotation(Vec3(s.forward.x, 0.0f, s.forward.z)));
  rt.RunFrames(30);
  EXPECT_FALSE(VariablesGlobales::descalificado);
  VariablesGlobales::descalificado = false;
}

INSTANTIATE_TEST_SUITE_P(Circuitos, LimitesCircuito, ::testing::Range(0, VariablesGlobales::kNumeroEtapas),
                         [](const ::testing::TestParamInfo<int>& i) { return "Etapa" + std::to_string(i.param); });

}  // namespace
}  // namespace rc
