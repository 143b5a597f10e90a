#pragma once
// The ads manager: requests a banner, an interstitial and a rewarded video,
// shows the banner in the first scene only, and pays or unlocks through
// rewarded videos. It talks to the ads service (packages/ads), whose own
// screen shows a video while it runs. The manager's line under the video
// buttons (`mensagemAnuncio`, optional) tells the player what a request did
// when there is nothing to watch yet ("carregando anúncio") and what a
// completed video paid; it empties 3 seconds later.

#include <memory>
#include <string>

#include "packages/ads/AdsService.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Sequence.hpp"

namespace boleia {

class Label;

class AdmobAds : public Component {
 public:
  // Ad unit ids and the app id; their defaults are build settings.
  std::string bannerID;
  std::string InterestitialID;
  std::string rewardedID;
  std::string appId;
  // The line that answers the player's video requests; may be unset.
  ComponentRef<Label> mensagemAnuncio;

  static constexpr const char* kCarregando = "carregando anúncio";
  static constexpr const char* kRecompensa = "recompensa: +R$ 300";
  static constexpr float kMensagemSeconds = 3.f;

  std::shared_ptr<ads::BannerView> mBannerAd;
  std::shared_ptr<ads::Interstitial> mInterestitialAd;
  ads::RewardedVideo* mRewardedAd = nullptr;

  // The ads manager of the loaded scenes, or null.
  static AdmobAds* Instance(Engine& engine);

  void awake() override;
  void start() override;
  void onDestroy() override;

  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardBasedVideo();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void ShowInterestitial();
  void ShowVideoRewarded();
  void ShowVideoRewardedUnlockCar();
  // Runs on the main thread: the service's reward event is forwarded here.
  void HandleRewardBasedVideoRewarded(void* sender, const ads::Reward& args);
  void HandleVideoRewardUnlockCar(void* sender, const ads::Reward& args);

 private:
  ads::AdsService* service();
  // Shows `text` on the line, emptied kMensagemSeconds later (a newer text
  // keeps its full time).
  void avisar(const char* text);
  Sequence limparAviso();
  // The 300 of a completed rewarded video; main thread only.
  static void creditReward(Engine& engine);

  static inline ComponentRef<AdmobAds> instance;
  ads::HandlerId rewardHandler_ = 0;
  SequenceId clearAviso_{};
};

}  // namespace boleia
