/*
 * Couples the service's single rewarded video to whichever pre-race screen is present. The first
 * frame subscribes the handlers and makes the first request; a failed load, a closed video and a
 * delivered reward each lead to another, as does a press that finds nothing loaded. The screen is
 * held through a handle that is resolved at each use, so an event arriving without a screen
 * touches no button.
 */
#include "ads/ad_video.h"

#include "ads/gestionador_recompensa_video.h"
#include "ads/unico.h"
#include "ads/unidades_publicidad.h"
#include "platform/game.h"
#include "platform/object.h"
#include "state/escenas.h"
#include "state/nombres.h"

namespace rc {
namespace {

// Gives null both when the object is gone and when it lacks the script, so callers need a single
// test.
GestionadorRecompensaVideo* Gestionador(ObjectRef o) {
  Object* obj = o.get();
  return obj == nullptr ? nullptr : obj->GetScript<GestionadorRecompensaVideo>().get();
}

}  // namespace

void AdVideo::OnCreate() {
  KeepAcrossScenes(object());
  if (ContarScripts<AdVideo>() > 1) {
    duplicado_ = true;
    Destroy(object());
  }
}

void AdVideo::OnFirstFrame() {
  // A copy that still reaches its first frame must not subscribe, or each event would be handled
  // twice.
  if (duplicado_) return;
  rewardBasedVideo = &Ads().rewarded_video();
  const ObjectRef yo = object_ref();
  RewardedVideo& v = *rewardBasedVideo;
  v.loaded.Subscribe(yo, [this] { HandleRewardBasedVideoLoaded(); });
  v.failed_to_load.Subscribe(yo, [this](const std::string& m) { HandleRewardBasedVideoFailedToLoad(m); });
  v.opening.Subscribe(yo, [this] { HandleRewardBasedVideoOpened(); });
  v.started.Subscribe(yo, [this] { HandleRewardBasedVideoStarted(); });
  v.rewarded.Subscribe(yo, [this](const AdReward& r) { HandleRewardBasedVideoRewarded(r); });
  v.closed.Subscribe(yo, [this] { HandleRewardBasedVideoClosed(); });
  v.left_application.Subscribe(yo, [this] { HandleRewardBasedVideoLeftApplication(); });
  RequestRewardBasedVideo();
}

void AdVideo::OnSceneLoaded(const std::string& escena) {
  if (!duplicado_) OnLevelFinishedLoading(escena);
}

void AdVideo::OnLevelFinishedLoading(const std::string& escena) {
  if (escena == escenas::kPrecarga) gestionador_recompensa_video = Find(nombres::kGestionadorRecompensaVideo);
}

void AdVideo::RequestRewardBasedVideo() {
  if (rewardBasedVideo != nullptr) rewardBasedVideo->Load(kUnidadVideoRecompensa);
}

void AdVideo::ShowRewardBasedVideo() {
  if (rewardBasedVideo != nullptr && rewardBasedVideo->IsLoaded()) {
    rewardBasedVideo->Show();
    return;
  }
  // Nothing was ready: the button keeps its disabled picture until the loaded event switches it
  // back.
  RequestRewardBasedVideo();
  if (GestionadorRecompensaVideo* g = Gestionador(gestionador_recompensa_video)) g->EstablecerTexturaBotonDesactivado(true);
}

void AdVideo::HandleRewardBasedVideoLoaded() {
  if (GestionadorRecompensaVideo* g = Gestionador(gestionador_recompensa_video)) g->EstablecerTexturaBotonDesactivado(false);
}

void AdVideo::HandleRewardBasedVideoRewarded(const AdReward& /*recompensa*/) {
  GestionadorRecompensaVideo* g = Gestionador(gestionador_recompensa_video);
  if (g == nullptr) return;  // no pre-race screen to reward: dropped
  // The sequence is started on the screen's script, which holds the HUD objects it changes, not on
  // this one.
  g->StartSequence(g->Recompensar());
  RequestRewardBasedVideo();
}

}  // namespace rc
