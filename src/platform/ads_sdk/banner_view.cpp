/*
 * Keeps one banner's flags and listeners under the network core's mutex. `load` only schedules a
 * result; when the network clock reaches it, the entry updates the loaded flag and hands back the
 * listener to call. Showing, hiding and destroying just set flags at once and send no event.
 */
#include "platform/ads_sdk/banner_view.h"

#include "platform/ads_sdk/network_core.h"

namespace ads_sdk {

BannerView::BannerView(std::shared_ptr<NetworkCore> core, std::string unit, BannerSize size,
                       BannerPosition position)
    : core_(std::move(core)), unit_(std::move(unit)), size_(size), position_(position) {}

void BannerView::load(const AdRequest& /*request*/) {
  std::lock_guard lock(core_->mutex);
  ++core_->requests[static_cast<std::size_t>(AdFormat::banner)];
  const bool fill = core_->config.fill && !unit_.empty();
  const std::string error = unit_.empty() ? "invalid ad unit: empty" : "no fill";
  // The entry holds the view, so the game may drop its handle while the load is under way. This
  // needs a view owned by a shared_ptr, as `create_banner` makes it.
  core_->schedule(core_->config.load_seconds,
                  [self = shared_from_this(), fill, error]() -> std::function<void()> {
                    // A reload that fails clears the flag, so a banner that was showing
                    // disappears. Listeners are read at this point, so one set after `load` still
                    // counts.
                    self->loaded_ = fill;
                    if (fill) {
                      return self->on_loaded_;
                    }
                    if (!self->on_load_failed_) {
                      return {};
                    }
                    return [listener = self->on_load_failed_, error] { listener(error); };
                  });
}

void BannerView::show() {
  std::lock_guard lock(core_->mutex);
  hidden_ = false;
}

void BannerView::hide() {
  std::lock_guard lock(core_->mutex);
  hidden_ = true;
}

void BannerView::destroy() {
  std::lock_guard lock(core_->mutex);
  destroyed_ = true;
}

void BannerView::set_on_loaded(std::function<void()> listener) {
  std::lock_guard lock(core_->mutex);
  on_loaded_ = std::move(listener);
}

void BannerView::set_on_load_failed(std::function<void(std::string)> listener) {
  std::lock_guard lock(core_->mutex);
  on_load_failed_ = std::move(listener);
}

bool BannerView::loaded() const {
  std::lock_guard lock(core_->mutex);
  return loaded_;
}

bool BannerView::visible() const {
  std::lock_guard lock(core_->mutex);
  return loaded_ && !hidden_ && !destroyed_;
}

bool BannerView::destroyed() const {
  std::lock_guard lock(core_->mutex);
  return destroyed_;
}

}  // namespace ads_sdk
