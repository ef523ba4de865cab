/*
 * Simulates an ad network on a clock that moves only in `advance`. Requests and ad closings don't
 * call the game directly: they put an entry with a due time into the shared core's `pending` list.
 * `advance` takes out the entries that have come due, runs their `fire` under the core's mutex to
 * update state and collect callbacks, then releases the mutex and runs the callbacks on the
 * callback thread. Without regular calls to `advance`, no result arrives.
 */
#include "platform/ads_sdk/ad_network.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/ads_sdk/network_core.h"
#include "platform/core/world/world.h"

namespace ads_sdk {

namespace {
// Results due this close to the clock count as due (float frame lengths add up unevenly).
constexpr double kDueSlack = 1e-6;
}  // namespace

AdNetwork::AdNetwork(NetworkConfig config) : core_(std::make_shared<NetworkCore>()) {
  core_->config = config;
}

AdNetwork::~AdNetwork() {
  shut_down(*core_);
}

// Handles can keep the core alive after the network has let go of it, so the flag is needed as
// well as the clearing: it makes `schedule` drop whatever they ask for later.
void AdNetwork::shut_down(NetworkCore& core) {
  std::lock_guard lock(core.mutex);
  core.shut_down = true;
  // Both hold handles that hold the core.
  core.pending.clear();
  core.on_screen.reset();
}

void AdNetwork::start_afresh() {
  // Read before the core is replaced, and through `config()`, which has released the mutex again
  // by the time `shut_down` locks it.
  const NetworkConfig kept = config();
  shut_down(*core_);
  core_ = std::make_shared<NetworkCore>();
  core_->config = kept;
}

void AdNetwork::initialize(std::function<void()> on_complete) {
  std::lock_guard lock(core_->mutex);
  if (!core_->config.init_completes && !core_->initialized) {
    return;  // configured never to report
  }
  // Once initialised, a further call is answered at the next advance; calls made before that each
  // wait the full `init_seconds`.
  const double delay = core_->initialized ? 0.0 : core_->config.init_seconds;
  // A plain pointer, because the entry is stored in this same core: a shared one would make the
  // core own itself.
  NetworkCore* core = core_.get();
  core_->schedule(delay, [core, on_complete = std::move(on_complete)]() {
    core->initialized = true;
    return on_complete;
  });
}

void AdNetwork::update_consent_info(const ConsentRequest& /*request*/,
                                    std::function<void(AdError)> done) {
  std::lock_guard lock(core_->mutex);
  ++core_->consent_requests;
  // The outcome is fixed now, so a configuration change before delivery doesn't alter it.
  const AdError error = core_->config.consent_update_error
                            ? AdError("consent information update failed: simulated error")
                            : AdError();
  core_->schedule(0.0, [done = std::move(done), error]() -> std::function<void()> {
    return [done, error] { done(error); };
  });
}

void AdNetwork::load_and_show_consent_form_if_required(std::function<void(AdError)> done) {
  std::lock_guard lock(core_->mutex);
  const AdError error = core_->config.consent_form_error
                            ? AdError("consent form failed: simulated error")
                            : AdError();
  // A required form is answered at once; either way the answer comes back later.
  core_->schedule(0.0, [done = std::move(done), error]() -> std::function<void()> {
    return [done, error] { done(error); };
  });
}

bool AdNetwork::can_request_ads() const {
  std::lock_guard lock(core_->mutex);
  return core_->config.can_request;
}

std::shared_ptr<BannerView> AdNetwork::create_banner(std::string unit, BannerSize size,
                                                     BannerPosition position) {
  auto view = std::make_shared<BannerView>(core_, std::move(unit), size, position);
  std::lock_guard lock(core_->mutex);
  auto& banners = core_->banners;
  // The list holds weak pointers, so a view lives only as long as someone else holds it; dropping
  // the expired ones here keeps the list from growing with each banner made.
  banners.erase(std::remove_if(banners.begin(), banners.end(),
                               [](const std::weak_ptr<BannerView>& b) { return b.expired(); }),
                banners.end());
  banners.push_back(view);
  return view;
}

void AdNetwork::load(AdFormat format, std::string unit, const AdRequest& /*request*/,
                     std::function<void(std::shared_ptr<FullScreenAd>, AdError)> done) {
  assert(format != AdFormat::banner && "banners load through their view");
  std::lock_guard lock(core_->mutex);
  ++core_->requests[static_cast<std::size_t>(format)];
  // An empty unit fails even when `fill` is on, and still counts as a request and waits
  // `load_seconds`. Both values are worked out before `unit` is moved into the lambda.
  const bool fill = core_->config.fill && !unit.empty();
  const std::string error = unit.empty() ? "invalid ad unit: empty" : "no fill";
  // Weak for the same reason as in `initialize`: the entry sits in the core's own list and must
  // not keep it alive.
  std::weak_ptr<NetworkCore> weak = core_;
  core_->schedule(core_->config.load_seconds,
                  [weak, format, unit = std::move(unit), fill, error,
                   done = std::move(done)]() -> std::function<void()> {
                    auto core = weak.lock();
                    if (!fill || core == nullptr) {
                      return [done, error] { done(nullptr, error); };
                    }
                    // Expiry counts from delivery, not from the request: asked for at clock 10
                    // with 0.5 s to load and delivered at 10.5, an ad with 3600 s to live expires
                    // at 3610.5.
                    auto ad = std::make_shared<FullScreenAd>(
                        core, format, unit, core->clock + core->config.expire_seconds);
                    return [done, ad] { done(ad, AdError()); };
                  });
}

NetworkConfig AdNetwork::config() const {
  std::lock_guard lock(core_->mutex);
  return core_->config;
}

// A load already scheduled keeps its due time and its fill result, but takes `expire_seconds` as
// it stands on delivery.
std::string AdNetwork::configure(const nlohmann::json& patch) {
  std::lock_guard lock(core_->mutex);
  return apply_config(core_->config, patch);
}

NetworkState AdNetwork::state() const {
  std::lock_guard lock(core_->mutex);
  NetworkState state;
  state.initialized = core_->initialized;
  state.consent_requests = core_->consent_requests;
  state.requests = core_->requests;
  for (const auto& weak : core_->banners) {
    // A view may have expired since the last `create_banner`, or be destroyed while the game still
    // holds it; neither is reported. The fields are read directly because the mutex is already
    // held.
    const auto view = weak.lock();
    if (view == nullptr || view->destroyed_) {
      continue;
    }
    state.banners.push_back({view->unit_, view->size_, view->position_, view->loaded_,
                             view->loaded_ && !view->hidden_});
  }
  if (const auto& ad = core_->on_screen) {
    state.fullscreen = ScreenState{ad->format_, ad->unit_};
  }
  return state;
}

bool AdNetwork::finish_on_screen() {
  return end_on_screen(true);
}

bool AdNetwork::close_on_screen() {
  return end_on_screen(false);
}

bool AdNetwork::end_on_screen(bool with_reward) {
  std::lock_guard lock(core_->mutex);
  // Taking the ad out of the slot first frees the screen and makes a second call return false.
  const auto ad = std::exchange(core_->on_screen, nullptr);
  if (ad == nullptr) {
    return false;
  }
  if (with_reward && ad->rewarded() && ad->on_reward_) {
    // Reward and closing share one due time, so the order number decides: the reward is scheduled
    // first and is heard first. Capturing `ad` keeps it alive until then, since the core no longer
    // holds it.
    core_->schedule(0.0, [ad]() -> std::function<void()> {
      return [listener = ad->on_reward_] { listener("reward", 1); };
    });
  }
  core_->schedule(0.0, [ad]() { return ad->on_closed_; });
  return true;
}

void AdNetwork::advance(double seconds) {
  {
    std::lock_guard lock(core_->mutex);
    // A negative step leaves the clock where it is, though entries already due are still
    // delivered.
    core_->clock += std::max(0.0, seconds);
    auto& pending = core_->pending;
    const double now = core_->clock + kDueSlack;
    const auto is_due = [now](const NetworkCore::Pending& p) { return p.due <= now; };
    // Most frames have nothing due: leave without touching (or allocating) anything.
    if (std::none_of(pending.begin(), pending.end(), is_due)) {
      return;
    }
    // Due entries move to the front and leave the list before any `fire` runs. They are then
    // sorted by time, with ties in request order: (0.5, order 3), (0.25, order 4) and (0.5, order
    // 5) run as 4, 3, 5.
    auto not_due = std::stable_partition(pending.begin(), pending.end(), is_due);
    std::vector<NetworkCore::Pending> due(std::make_move_iterator(pending.begin()),
                                          std::make_move_iterator(not_due));
    pending.erase(pending.begin(), not_due);
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // `fire` runs with the mutex held, so it must not lock it again. What the callbacks request
    // later goes into `pending` and waits for another advance, even with a delay of 0.
    for (auto& result : due) {
      if (auto callback = result.fire()) {
        batch_.push_back(std::move(callback));
      }
    }
  }
  // Without the lock: callbacks may call the network again.
  thread_.deliver(batch_);
  batch_.clear();
}

void AdNetwork::end_of_frame(engine::World& world) {
  advance(world.time().unscaled_delta_time());
}

AdNetwork& ad_network(engine::World& world) {
  if (auto* network = world.find_service<AdNetwork>()) {
    return *network;
  }
  return world.add_service(std::make_unique<AdNetwork>());
}

}  // namespace ads_sdk
