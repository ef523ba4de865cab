#pragma once

#include <memory>

#include "platform/ads_sdk/banner_view.h"
#include "platform/ads_sdk/fullscreen_ad.h"
#include "platform/core/registry/field_traits.h"

namespace engine {

/// Ad handles of the network read as their unit identifier (null when
/// empty); only the network's results ever set them.
template <class Ad>
struct AdHandleTraits {
  static TypeDesc desc() { return {ValueKind::string, {}, {}}; }
  static Value to_value(const std::shared_ptr<Ad>& ad) {
    return ad == nullptr ? Value() : Value(ad->unit());
  }
  static void from_value(const Value&, std::shared_ptr<Ad>&) {
    throw_field_error("is set by the ad network only");
  }
  static void remap(std::shared_ptr<Ad>&, const HandleRemap&) {}
};

template <>
struct FieldTraits<std::shared_ptr<ads_sdk::BannerView>> : AdHandleTraits<ads_sdk::BannerView> {};
template <>
struct FieldTraits<std::shared_ptr<ads_sdk::FullScreenAd>> : AdHandleTraits<ads_sdk::FullScreenAd> {
};

}  // namespace engine
