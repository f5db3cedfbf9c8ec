#include "vehicle/materiales_coche.h"

#include "state/variables_globales.h"

namespace rc {

void MaterialesCoche::OnCreate() { EstablecerMateriales(VariablesGlobales::coche_seleccionado); }

// Every car's look is already on its template.
void MaterialesCoche::EstablecerMateriales(int /*m*/) {}

}  // namespace rc
