// Reads arbitrary bytes as the ad network's configuration file (ads.json),
// then runs the network under whatever configuration came of it: start-up,
// consent, a banner and a load of every full-screen format, with the clock
// moved on in small and huge steps.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/ads_sdk/ad_network.h"
#include "platform/ads_sdk/network_config.h"
#include "platform/core/log.h"

namespace {

const std::filesystem::path& config_file() {
  static const std::filesystem::path file = [] {
    std::string folder =
        (std::filesystem::temp_directory_path() / "ads_config_fuzz.XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
      std::abort();
    }
    return std::filesystem::path(folder) / "ads.json";
  }();
  return file;
}

void run_network(const ads_sdk::NetworkConfig& config) {
  ads_sdk::AdNetwork network(config);
  network.initialize([] {});
  network.update_consent_info(ads_sdk::ConsentRequest{}, [](const ads_sdk::AdError&) {});
  network.load_and_show_consent_form_if_required([](const ads_sdk::AdError&) {});
  (void)network.can_request_ads();
  auto banner = network.create_banner("fuzz-banner", ads_sdk::BannerSize::standard,
                                      ads_sdk::BannerPosition::top);
  banner->load(ads_sdk::AdRequest{});
  for (const auto format :
       {ads_sdk::AdFormat::interstitial, ads_sdk::AdFormat::rewarded,
        ads_sdk::AdFormat::rewarded_interstitial, ads_sdk::AdFormat::app_open}) {
    network.load(format, "fuzz-unit", ads_sdk::AdRequest{},
                 [](const std::shared_ptr<ads_sdk::FullScreenAd>&, const ads_sdk::AdError&) {});
  }
  for (const double step : {0.0, 0.1, 1.0, 1e6, 1e300}) {
    network.advance(step);
  }
  (void)network.state();
  banner->destroy();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::log().set_echo(nullptr);
  engine::log().clear();
  {
    std::ofstream out(config_file(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  run_network(ads_sdk::load_config_file(config_file()));
  return 0;
}
