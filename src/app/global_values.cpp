/*
 * Looks up engine-wide values by a group and a name and returns each as a Place. global_value
 * picks a helper by group; a helper returns nullopt for a name it does not know, which
 * global_value turns into a PathError, while an absent engine service throws straight from
 * service_for. Of these values only the time scale can be assigned. The two tables answer the
 * membership questions without a world, so they have to agree with the names the helpers test.
 */
#include "app/global_values.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/media/audio_settings.h"
#include "platform/media/skybox_settings.h"

namespace app {

namespace {

// The size is written out and must change with the list: a larger number would leave empty entries
// at the end, and is_global_group would then accept an empty group.
constexpr std::array<std::string_view, 6> kGroups = {"Time",   "Audio", "Quality",
                                                     "Skybox", "App",   "Device"};
constexpr std::array<std::string_view, 12> kGlobals = {
    "Time.timeScale",    "Time.time",      "Time.frameCount",   "Time.realtime",
    "Audio.paused",      "Audio.volume",   "Quality.level",     "Skybox.material",
    "App.quitRequested", "App.openedUrls", "Device.vibrations", "Device.ramMB"};

// Throws instead of returning null, so callers can use the reference at once. The message reads
// like "Audio.volume: no audio settings in this run".
template <class S>
S& service_for(engine::World& world, std::string_view global, std::string_view what) {
  S* service = world.find_service<S>();
  if (service == nullptr) {
    throw PathError(std::string(global) + ": no " + std::string(what) + " in this run");
  }
  return *service;
}

std::optional<Place> time_value(engine::World& world, std::string_view name) {
  engine::Time& time = world.time();
  if (name == "timeScale") {
    return settable(time.time_scale(), engine::TypeDesc{engine::ValueKind::real, {}, {}},
                    [&time](const engine::Value& v) {
                      // value_as throws when the value does not fit a float; set_time_scale then
                      // judges the number itself, and its false becomes the PathError. The closure
                      // holds a reference to the world's Time, so the place must not outlive the
                      // world.
                      const float scale = value_as<float>(v);
                      if (!time.set_time_scale(scale)) {
                        throw PathError("a time scale must be a finite number of 0 or more");
                      }
                    });
  }
  if (name == "time") {
    return read_only(time.time());
  }
  if (name == "frameCount") {
    return read_only(time.frame_count());
  }
  if (name == "realtime") {
    return read_only(time.real_time());
  }
  return std::nullopt;
}

std::optional<Place> audio_value(engine::World& world, std::string_view name) {
  // The name is tested before the service is fetched, so an unknown name is reported as such even
  // in a run without audio settings.
  if (name != "paused" && name != "volume") {
    return std::nullopt;
  }
  const auto& audio =
      service_for<engine::AudioSettings>(world, "Audio." + std::string(name), "audio settings");
  return read_only(name == "paused" ? engine::Value(audio.paused())
                                    : engine::Value(audio.volume()));
}

std::optional<Place> skybox_value(engine::World& world, std::string_view name) {
  if (name != "material") {
    return std::nullopt;
  }
  const auto& sky = service_for<engine::SkyboxSettings>(world, "Skybox.material", "skybox");
  Place place = read_only(sky.material().name);
  place.material = true;
  return place;
}

engine::Value string_list(const std::vector<std::string>& strings) {
  engine::Value::List list(strings.begin(), strings.end());
  return list;
}

std::optional<Place> device_value(engine::World& world, std::string_view group,
                                  std::string_view name) {
  const std::string global = std::string(group) + "." + std::string(name);
  // Fetches the device only when called, after a name has matched; an unknown name therefore ends
  // in nullopt whether or not the run has a device.
  auto device = [&]() -> const engine::Device& {
    return service_for<engine::Device>(world, global, "device");
  };
  if (group == "Quality" && name == "level") {
    return read_only(device().quality_level());
  }
  if (group == "App" && name == "quitRequested") {
    return read_only(device().quit_requested());
  }
  if (group == "App" && name == "openedUrls") {
    return read_only(string_list(device().opened_urls()));
  }
  if (group == "Device" && name == "vibrations") {
    return read_only(device().vibration_count());
  }
  if (group == "Device" && name == "ramMB") {
    return read_only(device().ram_mb());
  }
  return std::nullopt;
}

}  // namespace

bool is_global_group(std::string_view group) {
  for (std::string_view known : kGroups) {
    if (group == known) {
      return true;
    }
  }
  return false;
}

bool is_known_global(std::string_view group, std::string_view name) {
  const std::string full = std::string(group) + "." + std::string(name);
  return std::find(kGlobals.begin(), kGlobals.end(), full) != kGlobals.end();
}

Place global_value(engine::World& world, std::string_view group, std::string_view name) {
  std::optional<Place> place;
  if (group == "Time") {
    place = time_value(world, name);
  } else if (group == "Audio") {
    place = audio_value(world, name);
  } else if (group == "Skybox") {
    place = skybox_value(world, name);
  } else {
    // Takes Quality, App and Device, and also any unknown group: device_value tests group and name
    // together and returns nullopt for the rest.
    place = device_value(world, group, name);
  }
  if (!place) {
    throw PathError("no global \"" + std::string(group) + "." + std::string(name) + "\"");
  }
  return std::move(*place);
}

}  // namespace app
