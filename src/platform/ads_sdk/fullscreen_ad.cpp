/*
 * Tracks one ad from loaded to shown, destroyed or expired, under the network core's mutex. Both
 * forms of `show` end in `start_show`, which either takes the core's single on-screen slot or
 * schedules a failure event. Closing and rewards are left to AdNetwork, which reads the listeners
 * kept here.
 */
#include "platform/ads_sdk/fullscreen_ad.h"

#include "platform/ads_sdk/network_core.h"

namespace ads_sdk {

FullScreenAd::FullScreenAd(std::shared_ptr<NetworkCore> core, AdFormat format, std::string unit,
                           double expires_at)
    : core_(std::move(core)), format_(format), unit_(std::move(unit)), expires_at_(expires_at) {}

// Does not look at the on-screen slot, so `show` can still fail after this returns true. At
// exactly the expiry time the ad counts as expired.
bool FullScreenAd::can_show() const {
  std::lock_guard lock(core_->mutex);
  return !shown_ && !destroyed_ && core_->clock < expires_at_;
}

void FullScreenAd::show() {
  start_show({});
}

void FullScreenAd::show(std::function<void(std::string, int)> on_reward) {
  start_show(std::move(on_reward));
}

void FullScreenAd::start_show(std::function<void(std::string, int)> on_reward) {
  std::lock_guard lock(core_->mutex);
  std::string problem;
  if (destroyed_) {
    problem = "the ad has been destroyed";
  } else if (shown_) {
    problem = "the ad has already been shown";
  } else if (core_->clock >= expires_at_) {
    problem = "the ad has expired";
  } else if (core_->on_screen != nullptr) {
    problem = "another ad is on screen";
  }
  auto self = shared_from_this();
  // A refused show leaves the shown flag unset, so an ad blocked by another one can be tried again
  // after that one closes.
  if (!problem.empty()) {
    core_->schedule(0.0, [self, problem]() -> std::function<void()> {
      if (!self->on_failed_to_show_) {
        return {};
      }
      return [listener = self->on_failed_to_show_, problem] { listener(problem); };
    });
    return;
  }
  shown_ = true;
  on_reward_ = std::move(on_reward);
  // The slot shares ownership of the ad until `end_on_screen` empties it or the network goes.
  core_->on_screen = self;
  core_->schedule(0.0, [self]() { return self->on_impression_; });
}

void FullScreenAd::destroy() {
  std::lock_guard lock(core_->mutex);
  destroyed_ = true;
}

void FullScreenAd::set_on_impression(std::function<void()> listener) {
  std::lock_guard lock(core_->mutex);
  on_impression_ = std::move(listener);
}

void FullScreenAd::set_on_closed(std::function<void()> listener) {
  std::lock_guard lock(core_->mutex);
  on_closed_ = std::move(listener);
}

void FullScreenAd::set_on_failed_to_show(std::function<void(std::string)> listener) {
  std::lock_guard lock(core_->mutex);
  on_failed_to_show_ = std::move(listener);
}

}  // namespace ads_sdk
