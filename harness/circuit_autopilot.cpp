#include "harness/circuit_autopilot.h"

#include "content/tracks/track_data.h"
#include "harness/stage_run.h"
#include "platform/log.h"

namespace rc {

void CircuitAutopilot::BeforeFrame() {
  // A load happens at the end of a frame: the next one sees the new scene.
  if (runtime_.scene_history().size() != loads_seen_) {
    loads_seen_ = runtime_.scene_history().size();
    autopilot_.reset();
    driving_.clear();
    const std::string& scene = runtime_.active_scene();
    if (StageOfScene(scene)) {
      const TrackLoad track = LoadTrack(TrackFile(scene));
      if (track.error.empty()) {
        autopilot_ = std::make_unique<Autopilot>(runtime_, TrackPath(track.track), track.track.limits, track.track.width);
        driving_ = scene;
        ++races_;
      } else {
        LogError("autopilot: {}", track.error);
      }
    }
  }
  if (autopilot_) autopilot_->BeforeFrame();
}

void CircuitAutopilot::SceneUnloading() {
  // Its fingers are the scene's: none of them outlives the race.
  if (autopilot_) autopilot_->LetGo();
  autopilot_.reset();
  driving_.clear();
}

}  // namespace rc
