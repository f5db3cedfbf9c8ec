#include "track/posicionador.h"

#include <array>

#include "platform/object.h"
#include "state/director_carrera.h"
#include "track/gestion_posicionadores.h"

namespace rc {

bool PerteneceATag(const Object& o, std::string_view tag) {
  for (const Object* actual = &o; actual != nullptr; actual = actual->parent().get()) {
    if (actual->tag() == tag) return true;
  }
  return false;
}

int Posicionador::EntradaContador(std::string_view tag) {
  const auto& kTags = DirectorCarrera::kTagsPilotos;
  for (std::size_t k = 0; k < kTags.size(); ++k) {
    if (kTags[k] == tag) return static_cast<int>(k);
  }
  return -1;
}

void Posicionador::OnTriggerEntry(const TriggerEntry& entrada) {
  // A switched-off checkpoint is not part of the race any more, whatever the
  // physics still reports in the step that switched it off.
  if (!object().active_in_hierarchy()) return;
  const Object* otro = entrada.other.get();
  if (otro == nullptr || !PerteneceATag(*otro, tag_coche)) return;
  const int entrada_contador = EntradaContador(tag_coche);
  if (entrada_contador < 0) return;

  // A checkpoint left without its chain still counts; the chain just cannot
  // move on from it.
  if (GestionPosicionadores* cadena = script_gestion_posicionadores.get()) cadena->ActivarSiguientePosicionador();
  ++DirectorCarrera::array_variables_contador[static_cast<std::size_t>(entrada_contador)];
  object().SetActive(false);
}

}  // namespace rc
