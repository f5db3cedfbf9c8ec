/*
 * Ties one interstitial to scene changes: the main menu replaces the handle and starts a load, the
 * intermediate scene shows the advertisement if it is ready, and closing it destroys it and clears
 * the handle. A copy flags itself on creation, and the scene hook tests that flag before doing
 * anything.
 */
#include "ads/ad_manager.h"

#include "ads/unico.h"
#include "ads/unidades_publicidad.h"
#include "platform/game.h"
#include "state/escenas.h"

namespace rc {

void AdManager::OnCreate() {
  KeepAcrossScenes(object());
  // The count takes in this script too, so 1 means it is alone and 2 means another already exists.
  if (ContarScripts<AdManager>() > 1) {
    duplicado_ = true;
    Destroy(object());
  }
}

void AdManager::OnSceneLoaded(const std::string& escena) {
  if (!duplicado_) OnLevelFinishedLoading(escena);
}

void AdManager::OnLevelFinishedLoading(const std::string& escena) {
  if (escena == escenas::kMenuPrincipal) {
    RequestInterstitial();
  } else if (escena == escenas::kIntermedia) {
    ShowInterstitial();
  }
}

void AdManager::RequestInterstitial() {
  // The handle replaced here was the only one: the old interstitial ends with it.
  interstitial = Ads().CreateInterstitial(std::string(kUnidadIntersticial));
  const ObjectRef yo = object_ref();
  interstitial->loaded.Subscribe(yo, [this] { HandleInterstitialLoaded(); });
  interstitial->failed_to_load.Subscribe(yo, [this](const std::string& m) { HandleInterstitialFailedToLoad(m); });
  interstitial->opening.Subscribe(yo, [this] { HandleInterstitialOpened(); });
  interstitial->closed.Subscribe(yo, [this] { HandleInterstitialClosed(); });
  interstitial->left_application.Subscribe(yo, [this] { HandleInterstitialLeftApplication(); });
  // Loading starts after all subscriptions, so an outcome reported early still finds its handler.
  interstitial->Load();
}

void AdManager::ShowInterstitial() {
  if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void AdManager::HandleInterstitialClosed() {
  if (!interstitial) return;
  interstitial->Destroy();
  interstitial.reset();
}

}  // namespace rc
