#pragma once
// The rewarded video's keeper, on the object "AdVideo" that outlives the
// scenes: it keeps a video loaded, and on each arrival at the pre-race
// screen links up with that screen's "GestionadorRecompensaVideo", which it
// tells when a video is ready and when the reward is earned.
#include <string>

#include "platform/advertising.h"
#include "platform/handle.h"
#include "platform/script.h"

namespace rc {

class AdVideo : public Script {
 public:
  RewardedVideo* rewardBasedVideo = nullptr;  // the service's one video, from the first frame on
  ObjectRef gestionador_recompensa_video;     // the pre-race screen's, absent once that scene is gone

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnSceneLoaded(const std::string& escena) override;

  void OnLevelFinishedLoading(const std::string& escena);
  void RequestRewardBasedVideo();
  // The video button's action.
  void ShowRewardBasedVideo();
  bool duplicado() const { return duplicado_; }

 private:
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& /*motivo*/) { RequestRewardBasedVideo(); }
  void HandleRewardBasedVideoOpened() {}
  void HandleRewardBasedVideoStarted() {}
  void HandleRewardBasedVideoRewarded(const AdReward& recompensa);
  void HandleRewardBasedVideoClosed() { RequestRewardBasedVideo(); }
  void HandleRewardBasedVideoLeftApplication() {}
  bool duplicado_ = false;
};

}  // namespace rc
