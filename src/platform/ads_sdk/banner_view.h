#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads_sdk/ad_types.h"

namespace ads_sdk {

struct NetworkCore;

/// A banner view of one unit, size and position. It appears once loaded,
/// unless hidden; `destroy` removes it for good.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(std::shared_ptr<NetworkCore> core, std::string unit, BannerSize size,
             BannerPosition position);

  /// Requests an ad; the loaded or load-failed event follows after the
  /// network's latency. A load already in flight still reports, even if the
  /// view has been destroyed meanwhile.
  void load(const AdRequest& request);
  void show();
  void hide();
  void destroy();

  void set_on_loaded(std::function<void()> listener);
  void set_on_load_failed(std::function<void(std::string error)> listener);

  const std::string& unit() const { return unit_; }
  BannerSize size() const { return size_; }
  BannerPosition position() const { return position_; }
  // State as the network sees it (thread-safe).
  bool loaded() const;
  bool visible() const;
  bool destroyed() const;

 private:
  friend class AdNetwork;

  std::shared_ptr<NetworkCore> core_;
  std::string unit_;
  BannerSize size_;
  BannerPosition position_;
  // Guarded by the core's mutex.
  bool loaded_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
  std::function<void()> on_loaded_;
  std::function<void(std::string)> on_load_failed_;
};

}  // namespace ads_sdk
