// Wall ring and trigger chain builders: one piece per segment between
// consecutive points, at the midpoint, along the segment, stretched to its
// length, tagged by side, with a distance sign by length.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/game.h"
#include "track/creador_muros.h"
#include "track/creador_muros_triggers.h"

namespace rc {
namespace {

constexpr float kGrosor = 0.5f;       // the test wall's own local x scale
constexpr float kEscalaLetrero = 1.5f;
constexpr float kAltura = 3.0f;

// Compares each axis with a small tolerance, because midpoints, directions and lengths go through
// float rounding.
void ExpectCerca(const Vec3& a, const Vec3& b, const char* que) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << que;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << que;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << que;
}

// World scale of an object (product of local scales up its chain).
Vec3 EscalaMundo(const Object& o) {
  // Multiplying axis by axis ignores rotation. That is enough here because a sign is aligned with
  // its wall and the tests give the builder no scale.
  Vec3 s = o.local_scale();
  for (const Object* p = o.parent().get(); p != nullptr; p = p->parent().get()) s *= p->local_scale();
  return s;
}

// The scale set here is the size the sign must still have in the world after it is hung on a
// stretched wall.
ObjectTemplate Letrero(const std::string& nombre) {
  return ObjectTemplate{"Prueba/" + nombre, [](Object& o) { o.set_local_scale(Vec3(kEscalaLetrero)); }};
}

// `constructor` points at an object owned by `rt`. Anillo and Piezas both work on whatever it
// points at, so a test can aim it at a second builder.
struct MurosTest : ::testing::Test {
  Runtime rt;
  // The builder sits off the origin and turned: pieces go where the points
  // are, whatever the builder's own pose.
  Object* constructor = nullptr;

  void SetUp() override {
    Object& c = rt.CreateObject("Muros_Interiores");
    c.set_position(Vec3(5.0f, 1.0f, -3.0f));
    c.set_euler_angles(Vec3(0.0f, 30.0f, 0.0f));
    constructor = &c;
  }

  // The points are created without a parent, so their positions are world positions and they do
  // not count among the builder's children.
  std::vector<ObjectRef> Puntos(const std::vector<Vec3>& posiciones) {
    std::vector<ObjectRef> r;
    for (std::size_t i = 0; i < posiciones.size(); ++i) {
      Object& p = rt.CreateObject("PuntoMuro_" + std::to_string(i));
      p.set_position(posiciones[i]);
      r.push_back(p.ref());
    }
    return r;
  }

  CreadorMuros& Anillo(const std::vector<Vec3>& posiciones, bool exterior = false, bool derecha = false) {
    // The templates, heights and points are assigned inside the build bracket and before Frame(),
    // because the first frame builds the walls from them.
    rt.BeginBuild();
    CreadorMuros& m = constructor->AddScript<CreadorMuros>();
    m.prefab_muro = ObjectTemplate{"Prueba/Muro", [](Object& o) {
                                     o.set_tag("Muro");
                                     // The x scale must survive into the wall, while 7 and 9 must
                                     // be replaced by altura_muro and the segment's length.
                                     o.set_local_scale(Vec3(kGrosor, 7.0f, 9.0f));
                                   }};
    m.prefab_letrero_20 = Letrero("Letrero_20");
    m.prefab_letrero_70 = Letrero("Letrero_70");
    m.prefab_letrero_200 = Letrero("Letrero_200");
    m.altura_muro = kAltura;
    m.array_puntos = Puntos(posiciones);
    m.muro_exterior = exterior;
    m.muro_derecha = derecha;
    rt.EndBuild();
    rt.Frame();
    return m;
  }

  // Returned in child order, which the tests read as segment order: piece i runs from point i to
  // the next one.
  std::vector<Object*> Piezas() const {
    std::vector<Object*> r;
    for (int i = 0; i < constructor->child_count(); ++i) r.push_back(constructor->child(i).get());
    return r;
  }
};

TEST_F(MurosTest, TriangleBuildsAClosedRingOfThreeWalls) {
  // The third point is raised by 4, so two of the walls slope and the roll check below has
  // something to prove.
  const std::vector<Vec3> p = {Vec3(0.0f, 0.0f, 0.0f), Vec3(40.0f, 0.0f, 0.0f), Vec3(0.0f, 4.0f, 30.0f)};
  const CreadorMuros& m = Anillo(p);
  const std::vector<Object*> muros = Piezas();
  ASSERT_EQ(muros.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // The modulo closes the ring: wall 2 runs from p[2] back to p[0]. Wall 0 has its midpoint at
    // (20, 0, 0) and a z scale of 40.
    const Vec3 a = p[i], b = p[(i + 1) % 3];
    const Object& w = *muros[i];
    SCOPED_TRACE("wall " + std::to_string(i));
    ExpectCerca(w.position(), (a + b) * 0.5f, "midpoint");
    ExpectCerca(w.forward(), glm::normalize(b - a), "along the segment");
    EXPECT_NEAR(w.right().y, 0.0f, 1e-4f);  // the world's up as up: no roll
    EXPECT_GT(w.up().y, 0.0f);
    ExpectCerca(w.local_scale(), Vec3(kGrosor, kAltura, glm::length(b - a)), "scale");
    EXPECT_EQ(w.tag(), "MuroIzquierda");
  }
  // These fields are overwritten for each segment, so they end with the closing one: midpoint (0,
  // 2, 15) and vector (0, -4, -30).
  EXPECT_EQ(m.muro, muros[2]->ref());
  ExpectCerca(m.punto_medio, (p[2] + p[0]) * 0.5f, "last segment");
  ExpectCerca(m.vector_distancia_puntos, p[0] - p[2], "last segment");
}

// muro_derecha alone changes the tag here, replacing the template's "Muro"; the walls are still
// inner ones.
TEST_F(MurosTest, RightHandWallsAreTaggedSo) {
  Anillo({Vec3(0.0f), Vec3(10.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 10.0f)}, false, true);
  ASSERT_EQ(Piezas().size(), 3u);
  for (const Object* w : Piezas()) EXPECT_EQ(w->tag(), "MuroDerecha");
}

// Two points make a ring of two walls of the same length L, each with the
// sign for L (or none).
struct Letreros : MurosTest, ::testing::WithParamInterface<std::pair<float, const char*>> {};

TEST_P(Letreros, SignByLengthHangsBesideTheWall) {
  const auto [longitud, letrero] = GetParam();
  // The points differ only in x and the sums are exact in float, so a length of 30, 80 or 210 is
  // not rounded below its limit. The second wall covers the same span in the opposite direction.
  const CreadorMuros& m = Anillo({Vec3(10.0f, 0.0f, 5.0f), Vec3(10.0f + longitud, 0.0f, 5.0f)});
  const std::vector<Object*> muros = Piezas();
  ASSERT_EQ(muros.size(), 2u);
  for (const Object* w : muros) {
    ASSERT_FLOAT_EQ(w->local_scale().z, longitud);
    if (letrero == nullptr) {
      EXPECT_EQ(w->child_count(), 0);
      continue;
    }
    ASSERT_EQ(w->child_count(), 1);
    const Object& l = *w->child(0);
    // The template is called "Prueba/Letrero_20", but the object carries only the part after the
    // slash.
    EXPECT_EQ(l.name(), letrero);
    EXPECT_NEAR(l.local_position().x, 2.0f, 1e-4f);
    // +2 in the wall's own x, which the wall's thickness scales.
    ExpectCerca(l.position(), w->position() + w->right() * (2.0f * kGrosor), "beside the wall");
    // A quaternion and its negative are the same rotation, so the absolute dot product is 1 when
    // sign and wall are aligned.
    EXPECT_NEAR(glm::abs(glm::dot(l.rotation(), w->rotation())), 1.0f, 1e-5f);
    // The wall is scaled by (0.5, 3, L), so the sign's local scale has to cancel that: 3 in x, for
    // example, since 3 * 0.5 = 1.5.
    ExpectCerca(EscalaMundo(l), Vec3(kEscalaLetrero), "the sign keeps its size");
  }
  if (letrero == nullptr) {
    EXPECT_FALSE(m.letrero);
  } else {
    EXPECT_EQ(m.letrero, muros.back()->child(0));  // the sign made last
  }
}

// Lengths just below and exactly on each limit: under 30 no sign, from 30 Letrero_20, from 80
// Letrero_70, from 210 Letrero_200. The limits belong to the longer band.
INSTANTIATE_TEST_SUITE_P(
    Longitudes, Letreros,
    ::testing::Values(std::pair<float, const char*>{29.5f, nullptr}, std::pair<float, const char*>{30.0f, "Letrero_20"},
                      std::pair<float, const char*>{79.5f, "Letrero_20"}, std::pair<float, const char*>{80.0f, "Letrero_70"},
                      std::pair<float, const char*>{209.5f, "Letrero_70"},
                      std::pair<float, const char*>{210.0f, "Letrero_200"},
                      std::pair<float, const char*>{640.0f, "Letrero_200"}));

TEST_F(MurosTest, OuterWallsAreTurnedRoundAndTheirSignsChangeSides) {
  const std::vector<Vec3> p = {Vec3(0.0f), Vec3(0.0f, 0.0f, 100.0f), Vec3(100.0f, 0.0f, 100.0f)};
  Anillo(p, false);
  // Collected before `constructor` is aimed at the second builder, because Piezas reads whichever
  // builder is current.
  std::vector<Object*> interior = Piezas();
  Object& exterior_c = rt.CreateObject("Muros_Exteriores");
  // This builder keeps its default pose while the first is moved and turned, so matching positions
  // also show that the pose does not matter.
  constructor = &exterior_c;
  Anillo(p, true);
  std::vector<Object*> exterior = Piezas();
  ASSERT_EQ(interior.size(), 3u);
  ASSERT_EQ(exterior.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("wall " + std::to_string(i));
    ExpectCerca(exterior[i]->position(), interior[i]->position(), "same place");
    ExpectCerca(exterior[i]->forward(), -interior[i]->forward(), "turned round");
    ExpectCerca(exterior[i]->local_scale(), interior[i]->local_scale(), "same size");
    // The sides measure 100, 100 and about 141, all long enough for a sign, so every wall has one
    // to compare.
    ASSERT_EQ(interior[i]->child_count(), 1);
    ASSERT_EQ(exterior[i]->child_count(), 1);
    const Vec3 centro = interior[i]->position();
    // The sign keeps its +2 in the wall's own x, so turning the wall round reverses its offset
    // from the shared midpoint.
    ExpectCerca(exterior[i]->child(0)->position() - centro, -(interior[i]->child(0)->position() - centro),
                "sign on the other side");
  }
}

// With one point the ring's next point is the same one, so the segment has length 0 and falls
// below the shortest sign. Its direction is not checked, as a zero-length segment has none.
TEST_F(MurosTest, OnePointBuildsOneZeroLengthWallWithoutSign) {
  const CreadorMuros& m = Anillo({Vec3(3.0f, 0.0f, 4.0f)});
  const std::vector<Object*> muros = Piezas();
  ASSERT_EQ(muros.size(), 1u);
  ExpectCerca(muros[0]->position(), Vec3(3.0f, 0.0f, 4.0f), "on the point");
  EXPECT_EQ(muros[0]->local_scale().z, 0.0f);
  EXPECT_EQ(muros[0]->child_count(), 0);
  EXPECT_FALSE(m.letrero);
}

TEST_F(MurosTest, RingIsBuiltOnceAtTheFirstFrame) {
  Anillo({Vec3(0.0f), Vec3(50.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 50.0f)});
  // Anillo has already run the building frame; five more must not add a second set of walls.
  rt.RunFrames(5);
  EXPECT_EQ(Piezas().size(), 3u);
}

struct MurosTriggersTest : MurosTest {
  CreadorMurosTriggers& Cadena(const std::vector<Vec3>& posiciones) {
    rt.BeginBuild();
    CreadorMurosTriggers& m = constructor->AddScript<CreadorMurosTriggers>();
    m.prefab_muro_trigger = ObjectTemplate{"Prueba/MuroTrigger", [](Object& o) {
                                             o.set_tag("Limite");
                                             // 7 on every axis must be replaced by width, height
                                             // and length. Unlike the ring's walls, x does not
                                             // come from the template here.
                                             o.set_local_scale(Vec3(7.0f));
                                           }};
    m.altura_muro_trigger = 6.0f;
    m.anchura_muro_trigger = 2.5f;
    m.array_puntos = Puntos(posiciones);
    rt.EndBuild();
    rt.Frame();
    return m;
  }
};

// An open chain: n points give n - 1 walls. Wall 1 spans (-20, 0, 15), so it is 25 long with its
// midpoint at (-10, 0, 67.5).
TEST_F(MurosTriggersTest, ThreePointsBuildTwoTriggerWallsWithoutClosingTheChain) {
  const std::vector<Vec3> p = {Vec3(0.0f), Vec3(0.0f, 0.0f, 60.0f), Vec3(-20.0f, 0.0f, 75.0f)};
  const CreadorMurosTriggers& m = Cadena(p);
  const std::vector<Object*> muros = Piezas();
  ASSERT_EQ(muros.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE("trigger wall " + std::to_string(i));
    const Object& w = *muros[i];
    ExpectCerca(w.position(), (p[i] + p[i + 1]) * 0.5f, "midpoint");
    ExpectCerca(w.forward(), glm::normalize(p[i + 1] - p[i]), "along the segment");
    ExpectCerca(w.local_scale(), Vec3(2.5f, 6.0f, glm::length(p[i + 1] - p[i])), "scale");
    EXPECT_EQ(w.tag(), "Limite");  // the template's, untouched
    // The first segment is 60 long, enough for a sign in the ring builder, but trigger walls carry
    // none.
    EXPECT_EQ(w.child_count(), 0);
  }
  EXPECT_EQ(m.muro, muros[1]->ref());
}

// One point leaves no pair to join, so `muro` stays empty, whereas the ring builder makes one wall
// from the same input.
TEST_F(MurosTriggersTest, OnePointBuildsNothing) {
  const CreadorMurosTriggers& m = Cadena({Vec3(1.0f, 0.0f, 1.0f)});
  EXPECT_TRUE(Piezas().empty());
  EXPECT_FALSE(m.muro);
}

}  // namespace
}  // namespace rc
