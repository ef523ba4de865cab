/*
 * Publishes the device's state to the registry as named globals. Each one pairs a name with a
 * small reader, and the device service is looked up in the given world whenever the global is
 * read, so values are current and nothing is tied to one world at registration.
 */
#include "platform/device/register_types.h"

#include "platform/core/registry/global_service.h"
#include "platform/device/device.h"

namespace engine {

namespace {

/// A device global: reads `read(device)` from the world's device service.
template <class Read>
void device_global(Registry& registry, const char* group, const char* name, Read read) {
  // The group and name are captured as bare pointers, so they must outlive the registered
  // function; the string literals passed below do.
  registry.global(group, name, [group, name, read](World& w) {
    return read(global_service<Device>(w, std::string(group) + "." + name, "device"));
  });
}

}  // namespace

void register_device_types(Registry& registry) {
  device_global(registry, "Quality", "level", [](const Device& d) { return d.quality_level(); });
  device_global(registry, "App", "quitRequested",
                [](const Device& d) { return d.quit_requested(); });
  // The lambda returns by value, so the reader gets a copy of the list that later URLs don't
  // change.
  device_global(registry, "App", "openedUrls", [](const Device& d) { return d.opened_urls(); });
  device_global(registry, "Device", "vibrations",
                [](const Device& d) { return d.vibration_count(); });
  device_global(registry, "Device", "ramMB", [](const Device& d) { return d.ram_mb(); });
}

}  // namespace engine
