#pragma once
// A volume outside the permitted track: the player's car entering it is
// disqualified and the race ends at once.
#include "platform/handle.h"
#include "platform/script.h"

namespace rc {

class DirectorCarrera;

class TriggerLimitador : public Script {
 public:
  static constexpr const char* kTagPlayer = "Player";

  // The race director on "GameLogic", found at the first frame.
  ScriptRef<DirectorCarrera> script_gamelogic;

  void OnFirstFrame() override;
  // Only the player's car counts (its own tag or its root's): an opponent
  // cutting the track must not disqualify the player.
  void OnTriggerEntry(const TriggerEntry& entrada) override;

 private:
  void BuscarGameLogic();
};

}  // namespace rc
