#pragma once
// How a stage is named on the screens: its track (two stages per track, the
// base lap "A" and its variant "B") in the catalogue's current language.
#include <string>

namespace rc {

// "Circuito 1A" for stage 0, "Circuito 1B" for stage 1, ... "Circuito 9B" for 17.
std::string NombreCircuitoEtapa(int etapa);
// "1 · Circuito 1A" for stage 0: its place on the circuit selection's list
// and its track. ("Etapa" is kept for the race's number in the championship.)
std::string NumeroYCircuitoEtapa(int etapa);

}  // namespace rc
