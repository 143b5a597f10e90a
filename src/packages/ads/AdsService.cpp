/*
 * Imitates an ad network on a clock driven by advance(). A load draws its outcome when requested
 * and settles after its delay; a shown ad runs until its duration is over or it is closed. A
 * rewarded video that runs to its end queues a reward, which a worker thread passes to the
 * registered handlers. The ads and the show have no lock and belong to the thread that calls
 * advance(), while mutexes guard the reward queue and the handlers. Banners and interstitials
 * point back to the service, and its destructor clears those pointers.
 */
#include "packages/ads/AdsService.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Log.hpp"

namespace boleia::ads {

namespace {

// Timers count in doubles fed by frame times; this absorbs their rounding so
// that 900 frames of 1/60 s make 15 s.
constexpr double kTimeEpsilon = 1e-9;

const char* kindName(AdKind kind) {
  return kind == AdKind::Interstitial ? "interstitial" : "rewarded video";
}

}  // namespace

const char* adFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::RewardedVideo:
      return "rewarded video";
  }
  return "";
}

const char* loadStateName(LoadState state) {
  switch (state) {
    case LoadState::NotLoaded:
      return "not loaded";
    case LoadState::Loading:
      return "loading";
    case LoadState::Loaded:
      return "loaded";
    case LoadState::Failed:
      return "failed";
  }
  return "";
}

// ---------------------------------------------------------------------------
// BannerView

BannerView::BannerView(detail::Key, AdsService* service, std::string unitId, AdSize size, AdPosition position)
    : service_(service), unitId_(std::move(unitId)), size_(size), position_(position) {}

// Once the banner is destroyed or the service is gone, this and the calls below do nothing, so a
// handle kept too long can still be used.
void BannerView::load(const AdRequest&) {
  if (!service_ || destroyed_) return;
  service_->startLoad(slot_, AdFormat::Banner, unitId_);
}

void BannerView::show() {
  if (!service_ || destroyed_) return;
  hidden_ = false;
  service_->debug(fmt::format("ads: banner {} show", unitId_));
}

void BannerView::hide() {
  if (!service_ || destroyed_) return;
  // Hiding also makes the banner a candidate for removal in createBanner() once the game drops its
  // handle.
  hidden_ = true;
  service_->debug(fmt::format("ads: banner {} hide", unitId_));
}

void BannerView::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // This abandons a load still running. loadsPending_ is not lowered here; advance() counts afresh
  // on its next walk.
  slot_ = {};
  if (!service_) return;
  service_->debug(fmt::format("ads: banner {} destroy", unitId_));
  // The service may hold the last reference.
  auto self = shared_from_this();
  service_->forgetBanner(this);
  service_ = nullptr;
}

bool BannerView::visible() const {
  return service_ && !destroyed_ && !hidden_ && loaded();
}

// ---------------------------------------------------------------------------
// Interstitial

Interstitial::Interstitial(detail::Key, AdsService* service, std::string unitId)
    : service_(service), unitId_(std::move(unitId)) {}

void Interstitial::load(const AdRequest&) {
  if (!service_) return;
  service_->startLoad(slot_, AdFormat::Interstitial, unitId_);
}

bool Interstitial::show() {
  if (!service_) return false;
  if (!isLoaded()) {
    service_->debug(fmt::format("ads: interstitial {} show refused: not loaded", unitId_));
    return false;
  }
  // The loaded ad is used up only once the service has accepted the show. If another ad is on
  // view, it stays loaded and can be tried again.
  if (!service_->startShow(AdKind::Interstitial, unitId_)) return false;
  slot_ = {};
  return true;
}

// ---------------------------------------------------------------------------
// RewardedVideo

void RewardedVideo::load(const AdRequest&, std::string_view unitId) {
  // startLoad() makes the same test, but it has to come before unitId_ is assigned, or an ignored
  // request would rename the ad already loading or loaded.
  if (slot_.state == LoadState::Loading || slot_.state == LoadState::Loaded) {
    service_.debug(fmt::format("ads: rewarded video {} load ignored: already {}", unitId,
                               slot_.state == LoadState::Loading ? "loading" : "loaded"));
    return;
  }
  unitId_ = unitId;
  service_.startLoad(slot_, AdFormat::RewardedVideo, unitId_);
}

bool RewardedVideo::show() {
  if (!isLoaded()) {
    service_.debug(fmt::format("ads: rewarded video {} show refused: not loaded", unitId_));
    return false;
  }
  // As with the interstitial, a refused show leaves the video loaded.
  if (!service_.startShow(AdKind::RewardedVideo, unitId_)) return false;
  slot_ = {};
  return true;
}

HandlerId RewardedVideo::addRewardHandler(RewardHandler handler) {
  return service_.addHandler(std::move(handler));
}

bool RewardedVideo::removeRewardHandler(HandlerId id) {
  return service_.removeHandler(id);
}

// ---------------------------------------------------------------------------
// AdsService

AdsService::AdsService(AdsSettings settings, Log* log)
    : settings_(std::move(settings)), log_(log), rng_(settings_.seed), rewarded_(*this) {}

AdsService::~AdsService() {
  // Stop the worker first: it may be running a handler, which must finish
  // while the service is still whole. Undelivered rewards are dropped.
  {
    std::lock_guard lock(queueMutex_);
    // Set under the queue's lock, so the worker cannot test the flag, miss the change and then
    // sleep through the notification.
    stopping_ = true;
    if (!queue_.empty()) debug(fmt::format("ads: dropping {} undelivered reward(s)", queue_.size()));
    // Only queued rewards are taken off; one being delivered has left the queue, and the worker
    // subtracts it itself.
    undelivered_.fetch_sub(queue_.size(), std::memory_order_release);
    queue_.clear();
  }
  queueCv_.notify_all();
  idleCv_.notify_all();
  // Joined after the lock is released, because the worker takes queueMutex_ again when its handler
  // returns.
  if (worker_.joinable()) worker_.join();

  // Handles the game still holds go quiet.
  for (auto& banner : banners_) banner->service_ = nullptr;
  for (auto& weak : interstitials_)
    if (auto interstitial = weak.lock()) interstitial->service_ = nullptr;
}

void AdsService::debug(std::string_view text) const {
  if (log_) log_->debug(text);
}

void AdsService::initialize(std::string_view appId) {
  appId_ = appId;
  initialized_ = true;
  debug(fmt::format("ads: initialize app id '{}'", appId_));
}

// An ad on view keeps its duration, and a pending load its delay and outcome, as those were copied
// at their start. closableAfter is read live and applies at once. The random generator is not
// seeded again.
void AdsService::setSettings(AdsSettings settings) {
  settings_ = std::move(settings);
}

std::shared_ptr<BannerView> AdsService::createBanner(std::string_view unitId, AdSize size,
                                                     AdPosition position) {
  // A hidden banner that the game no longer holds can never be shown again:
  // it goes once its load has settled (each scene's ads manager makes one,
  // and a session of many scene loads would keep them all).
  std::erase_if(banners_, [](const std::shared_ptr<BannerView>& b) {
    return b->hidden_ && b.use_count() == 1 && b->slot_.state != LoadState::Loading;
  });
  auto banner = std::make_shared<BannerView>(detail::Key{}, this, std::string(unitId), size, position);
  banners_.push_back(banner);
  debug(fmt::format("ads: banner {} created at the {}", unitId,
                    position == AdPosition::Top ? "top" : "bottom"));
  return banner;
}

std::shared_ptr<Interstitial> AdsService::createInterstitial(std::string_view unitId) {
  std::erase_if(interstitials_, [](const auto& weak) { return weak.expired(); });
  auto interstitial = std::make_shared<Interstitial>(detail::Key{}, this, std::string(unitId));
  // Only a weak reference is kept, so an interstitial lives as long as its caller holds it,
  // whereas banners_ shares ownership of its banners.
  interstitials_.push_back(interstitial);
  debug(fmt::format("ads: interstitial {} created", unitId));
  return interstitial;
}

void AdsService::forgetBanner(BannerView* banner) {
  std::erase_if(banners_, [banner](const auto& held) { return held.get() == banner; });
}

void AdsService::startLoad(detail::LoadSlot& slot, AdFormat format, std::string_view unitId) {
  const char* what = adFormatName(format);
  if (slot.state == LoadState::Loading || slot.state == LoadState::Loaded) {
    debug(fmt::format("ads: {} {} load ignored: already {}", what, unitId,
                      slot.state == LoadState::Loading ? "loading" : "loaded"));
    return;
  }
  // The draw is made at the request, so the outcome depends only on the order
  // of requests, not on the frames they complete in.
  const double draw = static_cast<double>(rng_()) / 4294967296.0;
  const std::optional<double>& own = format == AdFormat::Banner         ? settings_.bannerFillRate
                                     : format == AdFormat::Interstitial ? settings_.interstitialFillRate
                                                                        : settings_.videoFillRate;
  // A format's own rate wins whenever it is set, even at 0; the general rate serves only formats
  // without one.
  const double rate = own.value_or(settings_.fillRate);
  // NaN has to be caught first, since clamp would let it through; it counts as no fill.
  const double fill = std::isnan(rate) ? 0.0 : std::clamp(rate, 0.0, 1.0);
  slot.state = LoadState::Loading;
  ++loadsPending_;
  // Even with no delay the slot stays Loading until the next advance() or a forced end, so a
  // request never settles inside its own call.
  slot.remaining = std::isnan(settings_.loadDelay) ? 0.0 : std::max(settings_.loadDelay, 0.0);
  // A draw of 0.25 fills at a rate of 0.3 but not at 0.2, and a rate of 0 cannot fill, as the test
  // is strict. An empty unit id fails too, though it still uses up a draw and waits out its delay.
  slot.fills = draw < fill && !unitId.empty();
  debug(fmt::format("ads: {} {} load requested", what, unitId));
}

// Leaves loadsPending_ alone: each caller sets it after its walk over the slots.
void AdsService::endLoad(detail::LoadSlot& slot, bool filled, AdFormat format, std::string_view unitId) {
  slot.state = filled ? LoadState::Loaded : LoadState::Failed;
  slot.remaining = 0;
  ++(filled ? loadsFilled_ : loadsFailed_);
  debug(fmt::format("ads: {} {} {}", adFormatName(format), unitId,
                    filled ? "loaded" : "failed to load: no fill"));
}

void AdsService::tickLoad(detail::LoadSlot& slot, double seconds, AdFormat format, std::string_view unitId) {
  if (slot.state != LoadState::Loading) return;
  slot.remaining -= seconds;
  if (slot.remaining > kTimeEpsilon) return;
  endLoad(slot, slot.fills, format, unitId);
}

// Visits the banners, the interstitials still alive and the one rewarded video. The locked pointer
// keeps an interstitial alive during its call. Expired entries are erased after the loop, since
// erasing inside it would upset the iteration.
template <class Fn>
void AdsService::forEachSlot(Fn&& fn) {
  bool expired = false;
  for (std::size_t i = 0; i < banners_.size(); ++i)
    fn(banners_[i]->slot_, AdFormat::Banner, banners_[i]->unitId_);
  for (auto& weak : interstitials_) {
    if (auto interstitial = weak.lock())
      fn(interstitial->slot_, AdFormat::Interstitial, interstitial->unitId_);
    else
      expired = true;
  }
  if (expired) std::erase_if(interstitials_, [](const auto& weak) { return weak.expired(); });
  fn(rewarded_.slot_, AdFormat::RewardedVideo, rewarded_.unitId_);
}

void AdsService::advance(double seconds) {
  if (!(seconds > 0)) seconds = 0;  // also NaN
  // Nothing loading (most frames): no walk over the ads at all.
  if (loadsPending_ > 0) {
    // Counted afresh instead of lowered per finished load, so loads lost with a destroyed banner
    // or a released interstitial drop out as well.
    std::size_t still = 0;
    forEachSlot([&](detail::LoadSlot& slot, AdFormat format, const std::string& unitId) {
      tickLoad(slot, seconds, format, unitId);
      if (slot.state == LoadState::Loading) ++still;
    });
    loadsPending_ = still;
  }
  if (shown_) {
    shown_->elapsed += seconds;
    // A step longer than the time left ends the ad once: 20 seconds on a 15 second ad finish it
    // and the other 5 are dropped.
    if (shown_->elapsed >= shown_->duration - kTimeEpsilon) finishShow(true);
  }
}

std::vector<LoadInfo> AdsService::loads() const {
  std::vector<LoadInfo> out;
  // Reports the drawn outcome too, so the caller can see how a load will end while it is still
  // running.
  const auto add = [&](const detail::LoadSlot& slot, AdFormat format, const std::string& unitId) {
    out.push_back({format, unitId, slot.state,
                   slot.state == LoadState::Loading ? std::max(slot.remaining, 0.0) : 0.0, slot.fills});
  };
  for (const auto& banner : banners_) add(banner->slot_, AdFormat::Banner, banner->unitId_);
  for (const auto& weak : interstitials_)
    if (auto interstitial = weak.lock())
      add(interstitial->slot_, AdFormat::Interstitial, interstitial->unitId_);
  add(rewarded_.slot_, AdFormat::RewardedVideo, rewarded_.unitId_);
  return out;
}

// Ends the waiting, not the draw: each pending load gets the outcome drawn at its request and may
// still fail. Returns how many were ended.
std::size_t AdsService::completePendingLoads() {
  std::size_t n = 0;
  forEachSlot([&](detail::LoadSlot& slot, AdFormat format, const std::string& unitId) {
    if (slot.state != LoadState::Loading) return;
    endLoad(slot, slot.fills, format, unitId);
    ++n;
  });
  loadsPending_ = 0;
  return n;
}

// Overrides the draw, so a load that was going to fill fails as well.
std::size_t AdsService::failPendingLoads() {
  std::size_t n = 0;
  forEachSlot([&](detail::LoadSlot& slot, AdFormat format, const std::string& unitId) {
    if (slot.state != LoadState::Loading) return;
    endLoad(slot, false, format, unitId);
    ++n;
  });
  loadsPending_ = 0;
  return n;
}

// Affects later requests only, as pending loads have already drawn. The value is stored as given,
// and startLoad() clamps it.
void AdsService::setFillRate(AdFormat format, double rate) {
  (format == AdFormat::Banner         ? settings_.bannerFillRate
   : format == AdFormat::Interstitial ? settings_.interstitialFillRate
                                      : settings_.videoFillRate) = rate;
}

// Skips the closableAfter test that close() makes. A rewarded video ended this way pays nothing,
// while finishNow() counts as a full run and pays.
bool AdsService::closeNow() {
  if (!shown_) return false;
  finishShow(false);
  return true;
}

bool AdsService::finishNow() {
  if (!shown_) return false;
  finishShow(true);
  return true;
}

bool AdsService::startShow(AdKind kind, std::string_view unitId) {
  // One ad at a time, of either kind; the one on view is not disturbed.
  if (shown_) {
    debug(fmt::format("ads: {} {} show refused: a {} is on view", kindName(kind), unitId,
                      kindName(shown_->kind)));
    return false;
  }
  double duration = kind == AdKind::Interstitial ? settings_.interstitialSeconds : settings_.videoSeconds;
  // A duration that is NaN or negative becomes 0, so the ad ends at the next advance(), even one
  // of 0 seconds.
  if (std::isnan(duration) || duration < 0) duration = 0;
  shown_ = Shown{kind, 0.0, duration};
  debug(fmt::format("ads: {} {} show ({} s)", kindName(kind), unitId, duration));
  return true;
}

std::optional<ShownAd> AdsService::showing() const {
  if (!shown_) return std::nullopt;
  return ShownAd{shown_->kind, std::max(shown_->duration - shown_->elapsed, 0.0), shown_->duration,
                 shown_->elapsed >= settings_.closableAfter - kTimeEpsilon};
}

bool AdsService::close() {
  auto ad = showing();
  if (!ad || !ad->closable) return false;
  finishShow(false);
  return true;
}

// An ad must be on view, as shown_ is read without a test; each caller checks first. The kind is
// copied out before the reset clears it.
void AdsService::finishShow(bool ranToEnd) {
  const AdKind kind = shown_->kind;
  shown_.reset();
  debug(fmt::format("ads: {} {}", kindName(kind), ranToEnd ? "ran to its end" : "closed early"));
  if (kind == AdKind::RewardedVideo && ranToEnd) queueReward();
}

// ---------------------------------------------------------------------------
// Reward delivery

HandlerId AdsService::addHandler(RewardHandler handler) {
  if (!handler) return 0;
  std::lock_guard lock(handlersMutex_);
  // Ids rise and new entries go to the back, which keeps the list in the id order deliver() relies
  // on.
  const HandlerId id = nextHandlerId_++;
  // Shared ownership lets deliver() hold the function while it runs, even if the handler removes
  // itself meanwhile.
  handlers_.push_back({id, std::make_shared<const RewardHandler>(std::move(handler))});
  return id;
}

bool AdsService::removeHandler(HandlerId id) {
  {
    // This lock must end before callMutex_ is taken below. deliver() takes callMutex_ first and
    // then handlersMutex_, so holding both here in the opposite order could deadlock.
    std::lock_guard lock(handlersMutex_);
    auto it = std::find_if(handlers_.begin(), handlers_.end(), [id](const auto& e) { return e.id == id; });
    if (it == handlers_.end()) return false;
    handlers_.erase(it);
  }
  // Wait out a call of this handler that may be running now, unless we are
  // that call.
  if (std::this_thread::get_id() != workerId_.load()) {
    // Taking the lock is the whole wait. Once it is held, no call of the removed handler is
    // running and none can start, so the caller may free what the handler uses.
    std::lock_guard wait(callMutex_);
  }
  return true;
}

void AdsService::queueReward() {
  // Type and amount are copied when the video ends, so settings changed before the delivery do not
  // alter this reward.
  Reward reward{settings_.rewardType, settings_.rewardAmount};
  std::lock_guard lock(queueMutex_);
  if (stopping_) return;
  queue_.push_back(std::move(reward));
  // Counted while the queue is locked, before the worker can take the reward, so the worker's
  // subtraction cannot come first.
  undelivered_.fetch_add(1, std::memory_order_relaxed);
  // The worker starts with the first reward, so a run without one has no extra thread. It blocks
  // on queueMutex_, held here, until workerId_ is stored, so handlers find the id already set.
  if (!worker_.joinable()) {
    worker_ = std::thread([this] { deliveryLoop(); });
    workerId_.store(worker_.get_id());
  }
  queueCv_.notify_one();
}

void AdsService::deliveryLoop() {
  std::unique_lock lock(queueMutex_);
  for (;;) {
    queueCv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    // Stopping is tested before the queue is read, so the worker leaves without delivering what is
    // still queued.
    if (stopping_) break;
    Reward reward = std::move(queue_.front());
    queue_.pop_front();
    // Set before the unlock, so a waiter that sees the queue empty does not take the service for
    // idle while a handler runs.
    delivering_ = true;
    // Handlers run without the queue's lock: a slow one does not hold up queueReward(), and one
    // that waits for deliveries does not lock the mutex twice.
    lock.unlock();
    deliver(reward);
    lock.lock();
    delivering_ = false;
    delivered_.fetch_add(1, std::memory_order_relaxed);
    undelivered_.fetch_sub(1, std::memory_order_release);
    idleCv_.notify_all();
  }
  delivering_ = false;
  idleCv_.notify_all();
}

void AdsService::deliver(const Reward& reward) {
  debug(fmt::format("ads: reward delivered: {} {}", reward.type, reward.amount));
  HandlerId last = 0;
  HandlerId newest;
  {
    std::lock_guard lock(handlersMutex_);
    // Handlers added during this delivery get higher ids and wait for the next reward, so a
    // handler that registers another each time cannot keep the loop going.
    newest = nextHandlerId_ - 1;
  }
  for (;;) {
    // Held from the lookup through the call, so removeHandler() cannot finish between the two and
    // return just before its handler runs.
    std::lock_guard call(callMutex_);
    std::shared_ptr<const RewardHandler> fn;
    {
      // Handlers are kept in id order; take the next one still registered.
      std::lock_guard lock(handlersMutex_);
      auto it =
          std::find_if(handlers_.begin(), handlers_.end(), [last](const auto& e) { return e.id > last; });
      if (it == handlers_.end() || it->id > newest) return;
      // The place is remembered by id and not by iterator, since a handler may change the list.
      // With ids 1, 2 and 3, if handler 1 removes 2, the next search above 1 finds 3.
      last = it->id;
      fn = it->fn;
    }
    // An exception leaving the worker thread would end the program, so it is logged and the next
    // handler still gets the reward.
    try {
      (*fn)(&rewarded_, reward);
    } catch (const std::exception& e) {
      if (log_) log_->error("ads: reward handler threw: {}", e.what());
    } catch (...) {
      if (log_) log_->error("ads: reward handler threw");
    }
  }
}

bool AdsService::waitForDeliveries(std::chrono::milliseconds timeout) {
  // The acquire pairs with the worker's release after a handler ran, so
  // what the handler wrote is seen here.
  if (undelivered_.load(std::memory_order_acquire) == 0) return true;
  // A handler asking from the worker would wait for its own return, so it is told at once that
  // deliveries are not done.
  if (std::this_thread::get_id() == workerId_.load()) return false;
  std::unique_lock lock(queueMutex_);
  // Returns false on a timeout. Both conditions are needed, as the queue is already empty while
  // its last reward is being delivered; a stopping service also ends the wait with true.
  return idleCv_.wait_for(lock, timeout, [this] { return stopping_ || (queue_.empty() && !delivering_); });
}

}  // namespace boleia::ads
