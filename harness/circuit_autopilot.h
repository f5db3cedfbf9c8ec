#pragma once
// The autopilot for every race a run reaches, however it gets there (the
// menus, a stage run, a script): it takes the wheel each time a circuit
// scene loads, with that circuit's track, and lets go when the scene ends.
#include <memory>
#include <string>

#include "harness/autopilot.h"
#include "platform/runtime.h"

namespace rc {

class CircuitAutopilot : public System {
 public:
  explicit CircuitAutopilot(Runtime& runtime) : runtime_(runtime) {}
  void BeforeFrame() override;
  void SceneUnloading() override;
  // The circuit it is driving, "" between races.
  const std::string& driving() const { return driving_; }
  int races() const { return races_; }

 private:
  Runtime& runtime_;
  std::unique_ptr<Autopilot> autopilot_;
  std::size_t loads_seen_ = 0;  // scene loads looked at
  std::string driving_;
  int races_ = 0;
};

}  // namespace rc
