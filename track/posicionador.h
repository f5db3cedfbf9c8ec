#pragma once
// One checkpoint of a car's chain: a trigger volume that counts only the car
// it belongs to, advances that car's race counter, switches on the next
// checkpoint of the chain and switches itself off.
#include <string>
#include <string_view>

#include "platform/handle.h"
#include "platform/script.h"

namespace rc {

class GestionPosicionadores;
class Object;

// Whether `o` or one of its ancestors carries `tag`. A car's colliders sit on
// child objects (the body box on "Carroceria") while its tag is on the root,
// so a trigger hears the child and must look up the chain.
bool PerteneceATag(const Object& o, std::string_view tag);

class Posicionador : public Script {
 public:
  // Editor, per checkpoint: the car it counts and the chain it belongs to.
  std::string tag_coche;
  ScriptRef<GestionPosicionadores> script_gestion_posicionadores;

  // Race-counter entry (pilot slot) of a car tag: "Player" 0,
  // "Player_IA_0".."Player_IA_4" 1..5; -1 for any other tag.
  static int EntradaContador(std::string_view tag);

  void OnTriggerEntry(const TriggerEntry& entrada) override;
};

}  // namespace rc
