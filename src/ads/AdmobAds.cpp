/*
 * Requests banner, interstitial and rewarded ads from the engine's ads service and pays the player
 * for rewarded videos. Waking requests one ad of each kind and sets the banner's visibility;
 * starting then initializes the service and registers the reward handler, which destruction
 * removes. A reward travels from the service's thread through a task posted to the main thread
 * into the shared wallet, and then to a timed notice on a label. Without an ads service the ad
 * handles stay null, and the show and hide calls check for that.
 */
#include "ads/AdmobAds.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/ui/Label.hpp"
#include "state/Wallet.hpp"

namespace boleia {

// The found manager is cached and searched for again once the cached reference reads null. The
// result is still null when the engine has no such component.
AdmobAds* AdmobAds::Instance(Engine& engine) {
  if (!instance.get()) instance = engine.findComponent<AdmobAds>();
  return instance.get();
}

ads::AdsService* AdmobAds::service() {
  ads::AdsService* s = engine().services().get<ads::AdsService>();
  if (!s) engine().log().warn("AdmobAds: no ads service in this run");
  return s;
}

void AdmobAds::awake() {
  engine().app().setTargetFrameRate(60);
  RequestBanner();
  RequestInterstitial();
  RequestRewardBasedVideo();
  // Must follow RequestBanner: showing and hiding both do nothing while mBannerAd is null. Build
  // index 0 shows the banner, any other index hides it.
  if (engine().activeBuildIndex() == 0) {
    ShowBanner();
  } else {
    HideBanner();
  }
}

void AdmobAds::start() {
  ads::AdsService* s = service();
  if (!s) return;
  s->initialize(appId);
  mRewardedAd = &s->rewardedVideo();
  // The service raises the reward on its own thread: only hand the credit
  // over to the main thread there. The credit goes to the shared balance and
  // does not need this manager, which may be gone by the next frame (the
  // player left the scene as the video ended); only the reward line does.
  Engine* e = &engine();
  ComponentRef<AdmobAds> self(this);
  rewardHandler_ = mRewardedAd->addRewardHandler([e, self](void*, const ads::Reward& reward) {
    e->postToMainThread([e, self, reward] {
      // Checked when the task runs, not when the reward arrives, since the manager can go away in
      // between.
      if (AdmobAds* manager = self.get()) {
        manager->HandleRewardBasedVideoRewarded(nullptr, reward);
      } else {
        creditReward(*e);
      }
    });
  });
}

void AdmobAds::onDestroy() {
  // One handler per live manager: a completed video pays once, however many
  // scenes with an ads manager were visited.
  if (mRewardedAd && rewardHandler_) mRewardedAd->removeRewardHandler(rewardHandler_);
  // Zero stands for no handler, so a repeated call removes nothing.
  rewardHandler_ = 0;
}

void AdmobAds::RequestBanner() {
  ads::AdsService* s = service();
  if (!s) return;
  mBannerAd = s->createBanner(bannerID, ads::AdSize::Banner, ads::AdPosition::Top);
  mBannerAd->load(ads::AdRequest{});
}

void AdmobAds::RequestInterstitial() {
  ads::AdsService* s = service();
  if (!s) return;
  mInterestitialAd = s->createInterstitial(InterestitialID);
  mInterestitialAd->load(ads::AdRequest{});
}

void AdmobAds::RequestRewardBasedVideo() {
  ads::AdsService* s = service();
  if (!s) return;
  // The service hands out a reference to its own rewarded video, where the banner and the
  // interstitial are created anew by each request.
  mRewardedAd = &s->rewardedVideo();
  mRewardedAd->load(ads::AdRequest{}, rewardedID);
}

void AdmobAds::ShowBanner() {
  if (mBannerAd) mBannerAd->show();
}

void AdmobAds::HideBanner() {
  if (mBannerAd) mBannerAd->hide();
}

void AdmobAds::DestroyBanner() {
  if (mBannerAd) mBannerAd->destroy();
}

void AdmobAds::ShowInterestitial() {
  engine().log().info("Mostrou INTERSTITICIAL");
  if (mInterestitialAd && mInterestitialAd->isLoaded()) {
    mInterestitialAd->show();
    // Comes after show() because it replaces mInterestitialAd with a newly created ad that still
    // has to load.
    RequestInterstitial();
  }
}

void AdmobAds::ShowVideoRewarded() {
  if (mRewardedAd && mRewardedAd->isLoaded()) {
    mRewardedAd->show();
  } else {
    avisar(kCarregando);  // the request below starts one when none is on its way
  }
  RequestRewardBasedVideo();
}

void AdmobAds::ShowVideoRewardedUnlockCar() {
  if (mRewardedAd && mRewardedAd->isLoaded()) {
    mRewardedAd->show();
    HandleVideoRewardUnlockCar(nullptr, ads::Reward{});
  } else {
    avisar(kCarregando);
    RequestRewardBasedVideo();
  }
}

void AdmobAds::avisar(const char* text) {
  Label* label = mensagemAnuncio.get();
  if (!label) return;
  label->setText(text);
  // Stops the earlier notice's timer: with two notices 1 s apart, it would otherwise wipe the
  // second one 1 s early.
  stopSequence(clearAviso_);
  clearAviso_ = startSequence(limparAviso());
}

Sequence AdmobAds::limparAviso() {
  co_await wait::seconds(kMensagemSeconds);
  // The label is looked up again because it may have gone during the wait.
  if (Label* label = mensagemAnuncio.get()) label->setText("");
}

// Takes the engine instead of using a manager, so the reward task can call it after the manager is
// gone. The credit is a fixed 300; the amount in the service's reward is not read.
void AdmobAds::creditReward(Engine& engine) {
  Wallet::of(engine).credit(300, "rewarded video");
}

void AdmobAds::HandleRewardBasedVideoRewarded(void*, const ads::Reward&) {
  // Credits first, and avisar returns quietly without a label, so the payment does not depend on
  // the notice.
  creditReward(engine());
  avisar(kRecompensa);
}

void AdmobAds::HandleVideoRewardUnlockCar(void*, const ads::Reward&) {
  Wallet::of(engine()).grant(3, "rewarded video");
}

BOLEIA_COMPONENT(AdmobAds) {
  t.field("bannerID", &AdmobAds::bannerID);
  t.field("InterestitialID", &AdmobAds::InterestitialID);
  t.field("rewardedID", &AdmobAds::rewardedID);
  t.field("appId", &AdmobAds::appId);
  t.field("mensagemAnuncio", &AdmobAds::mensagemAnuncio);
  t.settingDefault("bannerID", "ads.bannerId");
  t.settingDefault("InterestitialID", "ads.interstitialId");
  t.settingDefault("rewardedID", "ads.rewardedId");
  t.settingDefault("appId", "ads.appId");
  t.op("RequestBanner", &AdmobAds::RequestBanner);
  t.op("RequestInterstitial", &AdmobAds::RequestInterstitial);
  t.op("RequestRewardBasedVideo", &AdmobAds::RequestRewardBasedVideo);
  t.op("ShowBanner", &AdmobAds::ShowBanner);
  t.op("HideBanner", &AdmobAds::HideBanner);
  t.op("DestroyBanner", &AdmobAds::DestroyBanner);
  t.op("ShowInterestitial", &AdmobAds::ShowInterestitial);
  t.op("ShowVideoRewarded", &AdmobAds::ShowVideoRewarded);
  t.op("ShowVideoRewardedUnlockCar", &AdmobAds::ShowVideoRewardedUnlockCar);
}

}  // namespace boleia
