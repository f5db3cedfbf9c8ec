#pragma once
// The interstitial's keeper, on the object "AdManager" that outlives the
// scenes: each arrival at the main menu asks for a fresh interstitial, each
// arrival at the hand-over scene shows it if it has loaded by then. The
// game never waits for it.
#include <memory>
#include <string>

#include "platform/advertising.h"
#include "platform/script.h"

namespace rc {

class AdManager : public Script {
 public:
  // The interstitial asked for at the last main-menu arrival; absent before
  // the first and once closed.
  std::shared_ptr<Interstitial> interstitial;

  void OnCreate() override;
  void OnSceneLoaded(const std::string& escena) override;

  void OnLevelFinishedLoading(const std::string& escena);
  void RequestInterstitial();
  void ShowInterstitial();
  // A copy made after the first: it removes itself and takes no part.
  bool duplicado() const { return duplicado_; }

 private:
  void HandleInterstitialLoaded() {}
  void HandleInterstitialFailedToLoad(const std::string& /*motivo*/) {}  // the next main menu asks again
  void HandleInterstitialOpened() {}
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication() {}
  bool duplicado_ = false;
};

}  // namespace rc
