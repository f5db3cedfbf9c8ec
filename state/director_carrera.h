#pragma once
// The race director as the scripts below the race see it: the race counters
// that the checkpoints advance, the end of the race that the driving
// controller and the track limits read or start. GameLogic in race/
// implements it; it lives down here so that those folders need not know
// the race.
#include <array>
#include <string_view>

#include "platform/sequence.h"

namespace rc {

class DirectorCarrera {
 public:
  static constexpr int kNumeroPilotos = 6;  // slot 0 the player, 1..5 "Player_IA_0".."Player_IA_4"
  // The car tag of each pilot slot.
  static constexpr std::array<std::string_view, kNumeroPilotos> kTagsPilotos = {
      "Player", "Player_IA_0", "Player_IA_1", "Player_IA_2", "Player_IA_3", "Player_IA_4"};

  // Race counters: checkpoints passed per pilot slot. The checkpoints add to
  // them; every new director starts them at zero.
  inline static std::array<int, kNumeroPilotos> array_variables_contador{};

  virtual ~DirectorCarrera() = default;
  // True once the player's race is over.
  virtual bool GetFinalCarrera() const = 0;
  // The end of the race; its first step runs at once.
  virtual Sequence FinalCarrera(bool abandonar) = 0;
};

}  // namespace rc
