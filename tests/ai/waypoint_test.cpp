// Path nodes: they face their successor at creation, and the driver's five
// lanes lie across the node along its own left and right axes.
#include <gtest/gtest.h>

#include <string>

#include "ai/control_coche_ia.h"
#include "ai/waypoint.h"
#include "platform/game.h"
#include "platform/log.h"
#include "tests/ai/escena_ia.h"

namespace rc {
namespace {

using prueba::Enlazar;
using prueba::Nodo;

// Compares each component within 1e-3, so float rounding in the rotation passes; que labels the
// component that fails.
void ExpectVec(const Vec3& a, const Vec3& b, const std::string& que) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << que;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << que;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << que;
}

// One row of the table: escala goes to the first node only, so any stretch in the lanes comes from
// the node the driver is on.
struct Alineacion {
  const char* caso;
  Vec3 nodo;
  Vec3 siguiente;
  Vec3 escala;
};

TEST(WaypointTest, NodeFacesItsSuccessorAndLanesLieAlongItsOwnAxes) {
  const Alineacion casos[] = {
      {"next 100 ahead along +x", Vec3(10, 0, 5), Vec3(110, 0, 5), Vec3(1)},
      {"next along -z", Vec3(0, 2, 0), Vec3(0, 2, -100), Vec3(1)},
      {"next above: tilted up", Vec3(0, 0, 0), Vec3(0, 40, 100), Vec3(1)},
      {"next below, diagonal", Vec3(5, 10, 5), Vec3(-65, -20, 75), Vec3(1)},
      {"scaled node: lanes scale with it", Vec3(0, 0, 0), Vec3(100, 0, 0), Vec3(2, 1, 1)},
  };
  for (const Alineacion& k : casos) {
    SCOPED_TRACE(k.caso);
    Runtime rt;
    rt.BeginBuild();
    Waypoint& a = Nodo("A", k.nodo);
    a.object().set_local_scale(k.escala);
    Waypoint& b = Nodo("B", k.siguiente);
    Enlazar(a, b);
    // The link back gives B a successor too; a node without one logs a message when built.
    Enlazar(b, a);
    ControlCocheIA& driver = CreateObject("Coche").AddScript<ControlCocheIA>();
    rt.EndBuild();

    const Object& o = a.object();
    // For the tilted row, (0, 40, 100) has length about 107.7, so hacia is about (0, 0.371,
    // 0.928).
    const Vec3 hacia = glm::normalize(k.siguiente - k.nodo);
    ExpectVec(o.forward(), hacia, "forward points at next");
    // The look-at keeps the right axis level, so lanes stay level across a slope.
    const Vec3 derecha = glm::normalize(glm::cross(Vec3(0, 1, 0), hacia));
    // The order up x forward matters, since swapping it would exchange left and right. With hacia
    // = (1, 0, 0) it gives (0, 0, -1).
    ExpectVec(o.right(), derecha, "right axis");

    // Set by hand after the build, so the lanes are measured from A whatever node the driver found
    // for itself.
    driver.active_waypoint = prueba::Ref(a);
    // Lanes are offset along the node's local x, so only that scale counts: with 2, lane 0 lies 12
    // to the left and lane 4 lies 5 to the right.
    const float s = k.escala.x;
    ExpectVec(driver.GetCarrilWaypoint(0), k.nodo - 6.0f * s * derecha, "lane 0: 6 left");
    ExpectVec(driver.GetCarrilWaypoint(1), k.nodo, "lane 1: the node");
    ExpectVec(driver.GetCarrilWaypoint(2), k.nodo + 6.0f * s * derecha, "lane 2: 6 right");
    ExpectVec(driver.GetCarrilWaypoint(3), k.nodo - 2.5f * s * derecha, "lane 3: 2.5 left");
    ExpectVec(driver.GetCarrilWaypoint(4), k.nodo + 2.5f * s * derecha, "lane 4: 2.5 right");
    // 5 is the first index past the last lane. Rows whose node is away from the origin tell this
    // result apart from lane 1.
    for (int fuera : {5, -1, 100}) {
      ExpectVec(driver.GetCarrilWaypoint(fuera), Vec3(0), "lane " + std::to_string(fuera) + ": world origin");
    }
  }
}

TEST(WaypointTest, UnconnectedNodeLogsAndStaysAsItWas) {
  Runtime rt;
  LogCapture log;
  rt.BeginBuild();
  Waypoint& suelto = Nodo("Suelto", Vec3(3, 0, 3));
  // A turn other than zero, so a look-at or a reset during the build would show in the angle check
  // below.
  suelto.object().set_euler_angles(Vec3(0, 30, 0));
  Waypoint& a = Nodo("A", Vec3(0));
  Waypoint& b = Nodo("B", Vec3(50, 0, 0));
  // A and B form a closed pair, which leaves Suelto as the only possible source of the message.
  Enlazar(a, b);
  Enlazar(b, a);
  rt.EndBuild();

  EXPECT_EQ(log.Count(Waypoint::kMensajeSinConectar), 1) << "only the unconnected node complains";
  EXPECT_EQ(log.Count("Suelto"), 1) << "the message names the node";
  EXPECT_NEAR(suelto.object().euler_angles().y, 30.0f, 1e-3f);
  EXPECT_FALSE(suelto.ActivarSiguienteWaypoint());
  EXPECT_EQ(a.ActivarSiguienteWaypoint().get(), &b);
  EXPECT_EQ(b.ActivarSiguienteWaypoint().get(), &a);
}

TEST(WaypointTest, DriverFindsItsFirstNodeByName) {
  Runtime rt;
  rt.BeginBuild();
  Waypoint& a = Nodo(kNombrePrimerWaypoint, Vec3(0));
  Waypoint& b = Nodo("Otro", Vec3(0, 0, 50));
  Enlazar(a, b);
  Enlazar(b, a);
  ControlCocheIA& por_defecto = CreateObject("Coche").AddScript<ControlCocheIA>();
  ControlCocheIA& otro = CreateObject("Coche").AddScript<ControlCocheIA>();
  // Assigned after AddScript but before EndBuild, so the test holds only if the name is looked up
  // later than AddScript.
  otro.waypoint_string = "Otro";
  rt.EndBuild();
  EXPECT_EQ(por_defecto.active_waypoint.get(), &a);
  EXPECT_EQ(otro.active_waypoint.get(), &b);

  // Added outside a build, the name set after AddScript still counts at the first frame.
  ControlCocheIA& tarde = CreateObject("Coche").AddScript<ControlCocheIA>();
  tarde.waypoint_string = "Otro";
  rt.Frame();
  // Getting a here would mean the default name had been used before the assignment.
  EXPECT_EQ(tarde.active_waypoint.get(), &b);
}

}  // namespace
}  // namespace rc
