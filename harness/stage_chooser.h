#pragma once
// Chooses a championship stage the way a player does: a tap on the stage's
// button of the circuit selection screen, then one on the pre-race screen's
// continue button. The screens do their own bookkeeping; this only touches.
// Frame by frame, so a window's loop drives it as a headless one does.
#include <string>

#include "platform/runtime.h"

namespace rc {

class StageChooser : public System {
 public:
  StageChooser(Runtime& runtime, int stage) : runtime_(runtime), stage_(stage) {}
  void BeforeFrame() override;
  // Why it could not go on ("" while all is well): a button it looked for was not there.
  const std::string& problem() const { return problem_; }

  // Past the autopilot's and the players' fingers.
  static constexpr int kFinger = 290;

 private:
  Runtime& runtime_;
  int stage_;
  std::size_t loads_seen_ = 0;
  int frames_in_scene_ = 0;
  bool down_ = false;
  bool pressed_ = false;  // in this visit of the scene
  std::string problem_;
};

}  // namespace rc
