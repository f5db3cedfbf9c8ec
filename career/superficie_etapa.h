#pragma once
// The surface each championship stage is raced on: the picture of a
// disputed stage on the circuit selection shows it.
namespace rc {

enum class SuperficieEtapa { Tierra, Asfalto, Nieve };

// Stages 0..9 dirt, 10..13 asphalt, 14..17 snow; anything else reads as dirt.
SuperficieEtapa SuperficieDeEtapa(int etapa);

}  // namespace rc
