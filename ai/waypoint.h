#pragma once
// A node of the opponents' path: links to the next node and says whether
// opponents must slow down for it. At creation it turns to face its
// successor, so its own left and right axes lie across the track and the
// drivers can place their lanes beside it.
#include "platform/handle.h"
#include "platform/script.h"

namespace rc {

// Name of the node an opponent drives to first, unless its template says
// otherwise; node names are unique within a circuit.
inline constexpr const char* kNombrePrimerWaypoint = "Waypoint_0";

class Waypoint : public Script {
 public:
  static constexpr const char* kMensajeSinConectar =
      "This waypoint is not connected, you need to set the next waypoint!";

  ScriptRef<Waypoint> next;             // editor: the following node; every node needs one
  bool waypoint_punto_frenada = false;  // editor: opponents arriving too fast brake for it

  bool GetWaypointPuntoFrenada() const { return waypoint_punto_frenada; }
  // The node a driver moves on to; absent for a node left unconnected.
  ScriptRef<Waypoint> ActivarSiguienteWaypoint() const { return next; }
  // Forward axis at `next`, world up as up; an unconnected node stays as it is.
  void AlinearWaypoint();

  void OnCreate() override;
};

}  // namespace rc
