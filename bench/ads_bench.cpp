// The runner's ads ticker on a frame where nothing is pending: loaded
// banner, interstitial and video, no ad on show, no reward on its way. It
// runs every frame of every scene, so it must cost next to nothing.

#include <benchmark/benchmark.h>

#include <chrono>

#include "packages/ads/AdsService.hpp"

namespace boleia::bench {
namespace {

void BM_AdsTickerIdle(benchmark::State& state) {
  ads::AdsSettings settings;
  settings.loadDelay = 0;
  ads::AdsService ads(settings);
  auto banner = ads.createBanner("banner");
  auto interstitial = ads.createInterstitial("interstitial");
  banner->load({});
  interstitial->load({});
  ads.rewardedVideo().load({}, "video");
  ads.advance(1.0 / 60);
  for (auto _ : state) {
    // What the headless runner's frame ticker does.
    ads.advance(1.0 / 60);
    benchmark::DoNotOptimize(ads.waitForDeliveries(std::chrono::milliseconds(200)));
  }
}
BENCHMARK(BM_AdsTickerIdle);

}  // namespace
}  // namespace boleia::bench
