#pragma once
// The ads service: a banner, interstitials and one shared rewarded video, as
// the game expects them from a mobile ads SDK. No ads network is reached: ads
// "load" after a set delay and fill at a set rate, so that the not-loaded
// paths of the game happen in play, and shown ads run a countdown that the
// window draws as a full-screen overlay (showing()).
//
// Time: the service never reads the clock. The engine calls advance() once
// per frame with the unscaled frame time; loads complete and shown ads count
// down only there, so a session replays the same way.
//
// Threads: everything here is for the main thread, except the reward event.
// When a shown rewarded video has run to its end, its reward is delivered on
// the service's own worker thread, as a real SDK may do:
//   * reward handlers RUN ON THAT WORKER THREAD, never on the main thread; a
//     handler must hand its work to the main thread itself (e.g. through an
//     atomic or a locked queue) and must not call into the service other than
//     add/removeRewardHandler, nor wait for the main thread;
//   * when removeRewardHandler() returns on another thread than the worker,
//     the handler is not running and will not be called again, so its owner
//     may be destroyed right after;
//   * destroying the service waits for a handler that is running and drops the
//     rewards not yet delivered.
//
// Ownership: a banner view stays on screen until destroy() is called on it,
// also when the game lets go of its handle (as a native banner view does);
// the service keeps it, until it is hidden and let go: such a banner is
// dropped when the next one is made. An interstitial lives as long as the
// game holds it.
// Handles that outlive the service do nothing.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace boleia {
class Log;
}

namespace boleia::ads {

struct AdsSettings {
  double loadDelay = 1.0;  // seconds of advance() until a load completes
  double fillRate = 1.0;   // chance, 0 to 1, that a load gets an ad
  // The fill of one kind of ad, in place of fillRate (set by QA).
  std::optional<double> bannerFillRate, interstitialFillRate, videoFillRate;
  double videoSeconds = 15;           // running time of a rewarded video
  double interstitialSeconds = 5;     // running time of an interstitial
  double closableAfter = 0;           // seconds a shown ad runs before it can be closed
  unsigned seed = 1;                  // seeds the fill draws (used at construction)
  std::string rewardType = "reward";  // what a completed video reports
  double rewardAmount = 1;
};

// A default ad request: no targeting, no extras.
struct AdRequest {};

enum class LoadState { NotLoaded, Loading, Loaded, Failed };
enum class AdSize { Banner };  // the standard 320 x 50 banner
enum class AdPosition { Top, Bottom };
enum class AdKind { Interstitial, RewardedVideo };
// What a load is for.
enum class AdFormat { Banner, Interstitial, RewardedVideo };
const char* adFormatName(AdFormat format);
const char* loadStateName(LoadState state);

// A load of one ad, for QA and the runner's dump.
struct LoadInfo {
  AdFormat format;
  std::string unitId;
  LoadState state;
  double secondsLeft;  // while loading
  bool willFill;       // the fill drawn at the request
};

// The full-screen ad on view.
struct ShownAd {
  AdKind kind;
  double secondsLeft;
  double duration;
  bool closable;
};

struct Reward {
  std::string type;
  double amount = 0;
};

using HandlerId = std::uint64_t;  // 0 is never a valid id
using RewardHandler = std::function<void(void* sender, const Reward& reward)>;

class AdsService;

namespace detail {
// One ad's loading: a countdown and the fill drawn when it was requested.
struct LoadSlot {
  LoadState state = LoadState::NotLoaded;
  double remaining = 0;
  bool fills = false;
};
struct Key {
  explicit Key() = default;
};
}  // namespace detail

// A banner view at a fixed place on screen. It shows once loaded unless it
// has been hidden (as native banners do), so visible() is true only while it
// is loaded, not hidden and not destroyed.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(detail::Key, AdsService* service, std::string unitId, AdSize size, AdPosition position);

  void load(const AdRequest& request);
  void show();
  void hide();
  // Takes the banner off screen for good; later calls do nothing.
  void destroy();

  bool visible() const;
  bool loaded() const { return slot_.state == LoadState::Loaded; }
  bool destroyed() const { return destroyed_; }
  LoadState loadState() const { return slot_.state; }
  const std::string& unitId() const { return unitId_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

 private:
  friend class AdsService;
  AdsService* service_;
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  detail::LoadSlot slot_;
  bool hidden_ = false;
  bool destroyed_ = false;
};

// A full-screen ad shown once per load; load() again for the next one.
class Interstitial {
 public:
  Interstitial(detail::Key, AdsService* service, std::string unitId);

  void load(const AdRequest& request);
  bool isLoaded() const { return slot_.state == LoadState::Loaded; }
  LoadState loadState() const { return slot_.state; }
  // Shows the loaded ad; false (and nothing shown) when none is loaded or
  // another full-screen ad is on view. Showing uses the ad up.
  bool show();
  const std::string& unitId() const { return unitId_; }

 private:
  friend class AdsService;
  AdsService* service_;
  std::string unitId_;
  detail::LoadSlot slot_;
};

// The one rewarded-video object of the service, shared by every caller.
class RewardedVideo {
 public:
  RewardedVideo(const RewardedVideo&) = delete;
  RewardedVideo& operator=(const RewardedVideo&) = delete;

  // Starts loading a video for `unitId`; ignored while one is loading or loaded.
  void load(const AdRequest& request, std::string_view unitId);
  bool isLoaded() const { return slot_.state == LoadState::Loaded; }
  LoadState loadState() const { return slot_.state; }
  // Shows the loaded video; false when none is loaded or another full-screen
  // ad is on view. Showing uses the video up; load() the next one.
  bool show();

  // The reward event: raised once, on the worker thread, when a shown video
  // has run to its end (not when it is closed early). `sender` is this object.
  // Handlers added while a reward is being delivered get the next one.
  HandlerId addRewardHandler(RewardHandler handler);
  // False when the id is not registered.
  bool removeRewardHandler(HandlerId id);

 private:
  friend class AdsService;
  explicit RewardedVideo(AdsService& service) : service_(service) {}
  AdsService& service_;
  std::string unitId_;
  detail::LoadSlot slot_;
};

class AdsService {
 public:
  explicit AdsService(AdsSettings settings = {}, Log* log = nullptr);
  ~AdsService();
  AdsService(const AdsService&) = delete;
  AdsService& operator=(const AdsService&) = delete;

  void initialize(std::string_view appId);
  bool initialized() const { return initialized_; }
  const std::string& appId() const { return appId_; }

  // Later loads and shows use the new values; the fill draws keep their seed.
  void setSettings(AdsSettings settings);
  const AdsSettings& settings() const { return settings_; }

  std::shared_ptr<BannerView> createBanner(std::string_view unitId, AdSize size = AdSize::Banner,
                                           AdPosition position = AdPosition::Top);
  std::shared_ptr<Interstitial> createInterstitial(std::string_view unitId);
  RewardedVideo& rewardedVideo() { return rewarded_; }

  // Called by the engine every frame with the unscaled frame time.
  void advance(double seconds);

  // The full-screen ad on view, if any.
  std::optional<ShownAd> showing() const;
  // Closes the ad on view if it can be closed yet; a video closed before its
  // end gives no reward. False when nothing was closed.
  bool close();

  // Banners not destroyed, visible or not (check visible() to draw them).
  std::span<const std::shared_ptr<BannerView>> banners() const { return banners_; }

  // Blocks until every reward raised so far has been delivered, or the time
  // is up (false). For the headless runner and tests, which want a reward to
  // land in the same frame every run. Not to be called from a handler.
  // Returns at once, taking no lock and reading no clock, when no reward is
  // waiting (the runner calls it every frame).
  bool waitForDeliveries(std::chrono::milliseconds timeout);
  // Rewards raised and not yet delivered (any thread).
  std::size_t rewardsPending() const { return undelivered_.load(std::memory_order_acquire); }
  std::uint64_t rewardsDelivered() const { return delivered_.load(std::memory_order_acquire); }

  // ---- for QA (the runner's script) ----
  // Every load of the banners not destroyed, the live interstitials and the
  // rewarded video, in that order, whatever their state.
  std::vector<LoadInfo> loads() const;
  // Loads finished so far: with an ad, and without one (no fill or failed).
  std::uint64_t loadsFilled() const { return loadsFilled_; }
  std::uint64_t loadsFailed() const { return loadsFailed_; }
  // Pending loads finish now: with the fill drawn at their request, or all
  // without an ad. Return how many finished.
  std::size_t completePendingLoads();
  std::size_t failPendingLoads();
  void setFillRate(AdFormat format, double rate);
  // The ad on view ends now: closed early (no reward), or run to its end (a
  // video's reward is raised on the worker thread as usual). False when
  // nothing is on view.
  bool closeNow();
  bool finishNow();

 private:
  friend class BannerView;
  friend class Interstitial;
  friend class RewardedVideo;

  struct Shown {
    AdKind kind;
    double elapsed;
    double duration;
  };

  void startLoad(detail::LoadSlot& slot, AdFormat format, std::string_view unitId);
  void tickLoad(detail::LoadSlot& slot, double seconds, AdFormat format, std::string_view unitId);
  void endLoad(detail::LoadSlot& slot, bool filled, AdFormat format, std::string_view unitId);
  template <class Fn>
  void forEachSlot(Fn&& fn);
  bool startShow(AdKind kind, std::string_view unitId);
  void finishShow(bool ranToEnd);
  void forgetBanner(BannerView* banner);
  void debug(std::string_view text) const;

  void queueReward();
  void deliveryLoop();
  void deliver(const Reward& reward);
  HandlerId addHandler(RewardHandler handler);
  bool removeHandler(HandlerId id);

  AdsSettings settings_;
  Log* log_;
  std::mt19937 rng_;
  bool initialized_ = false;
  std::string appId_;
  std::vector<std::shared_ptr<BannerView>> banners_;
  std::vector<std::weak_ptr<Interstitial>> interstitials_;
  RewardedVideo rewarded_;
  std::optional<Shown> shown_;
  // At least the number of loads in progress: raised by each request,
  // recounted by every walk over the loads. Zero lets advance() skip them.
  std::size_t loadsPending_ = 0;
  std::uint64_t loadsFilled_ = 0;
  std::uint64_t loadsFailed_ = 0;

  // Reward delivery. Lock order: callMutex_ before handlersMutex_;
  // queueMutex_ is never held with either.
  struct HandlerEntry {
    HandlerId id;
    std::shared_ptr<const RewardHandler> fn;
  };
  std::mutex handlersMutex_;
  std::vector<HandlerEntry> handlers_;
  HandlerId nextHandlerId_ = 1;
  std::mutex callMutex_;  // held by the worker while it runs a handler

  std::mutex queueMutex_;
  std::condition_variable queueCv_;
  std::condition_variable idleCv_;
  std::deque<Reward> queue_;
  bool delivering_ = false;
  bool stopping_ = false;
  std::thread worker_;
  std::atomic<std::thread::id> workerId_{};
  std::atomic<std::size_t> undelivered_{0};  // queued or being delivered
  std::atomic<std::uint64_t> delivered_{0};
};

}  // namespace boleia::ads
