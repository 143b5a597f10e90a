#pragma once
// The ads manager: requests a banner, an interstitial and a rewarded video,
// shows the banner in the first scene only, and pays or unlocks through
// rewarded videos. It talks to the ads service (packages/ads).

#include <memory>
#include <string>

#include "packages/ads/AdsService.hpp"
#include "platform/core/Component.hpp"

namespace boleia {

class AdmobAds : public Component {
 public:
  // Ad unit ids and the app id; their defaults are build settings.
  std::string bannerID;
  std::string InterestitialID;
  std::string rewardedID;
  std::string appId;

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
  // The 300 of a completed rewarded video; main thread only.
  static void creditReward(Engine& engine);

  static inline ComponentRef<AdmobAds> instance;
  ads::HandlerId rewardHandler_ = 0;
};

}  // namespace boleia
