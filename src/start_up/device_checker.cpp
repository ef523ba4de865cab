/*
 * Reads the device's memory once at scene start and picks one of two quality levels: 2048 MB or
 * more gives level 2, while 2047 MB gives level 0.
 */
#include "start_up/device_checker.h"

#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/device/device.h"

namespace {
constexpr int kHighQualityMinRamMb = 2048;
constexpr int kHighQuality = 2;
constexpr int kLowQuality = 0;
}  // namespace

void DeviceChecker::on_started() {
  auto& device = world().service<engine::Device>();
  Ram = device.ram_mb();
  device.set_quality_level(Ram >= kHighQualityMinRamMb ? kHighQuality : kLowQuality);
}

void register_device_checker(engine::Registry& r) {
  r.component<DeviceChecker>("DeviceChecker").state("Ram", &DeviceChecker::Ram);
}
