#pragma once
// How a stage is named on the screens: its track (two stages per track, the
// base lap "A" and its variant "B") in the catalogue's current language.
#include <string>

namespace rc {

// "Circuito 1A" for stage 0, "Circuito 1B" for stage 1, ... "Circuito 9B" for 17.
std::string NombreCircuitoEtapa(int etapa);
// "Etapa 1" for stage 0: the stage's place on the championship's list.
std::string NombreEtapa(int etapa);

}  // namespace rc
