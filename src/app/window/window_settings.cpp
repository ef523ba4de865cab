/*
 * Reads and writes the window's settings as a JSON object in the given folder. Loading starts from
 * the defaults and replaces them field by field, so one bad value costs only itself. Saving writes
 * the whole set through a temporary file. Problems are logged and not passed to the caller.
 */
#include "app/window/window_settings.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace app {

namespace {

using nlohmann::json;

void complain(const std::filesystem::path& file, const std::string& what) {
  engine::log().error("window settings " + file.string() + ": " + what + "; using the default");
}

// `out` changes only when the value converts and passes `valid`; otherwise it keeps what it held.
// A missing field is normal and is not logged. With a width of 200 and a height of 600, the width
// is reported and stays at its default while the height is taken.
template <typename T, typename Check>
void read_field(const json& object, const char* name, T& out, const std::filesystem::path& file,
                Check valid) {
  const auto it = object.find(name);
  if (it == object.end()) {
    return;
  }
  try {
    T value = it->get<T>();
    if (!valid(value)) {
      complain(file, std::string("\"") + name + "\" is out of range");
      return;
    }
    out = value;
  } catch (const json::exception&) {
    complain(file, std::string("\"") + name + "\" has the wrong type");
  }
}

}  // namespace

WindowSettings WindowSettings::load(const std::filesystem::path& folder) {
  WindowSettings settings;
  const std::filesystem::path file = file_in(folder);
  std::ifstream in(file);
  // A file that cannot be opened, as on a first run, gives the defaults without a log line.
  if (!in) {
    return settings;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The `false` turns off parse exceptions: bad text, an empty file included, comes back as a
  // discarded value, which the next check catches.
  const json object = json::parse(text.str(), nullptr, false);
  if (object.is_discarded() || !object.is_object()) {
    complain(file, "not a JSON object");
    return settings;
  }
  const auto size_ok = [](int pixels) { return pixels >= 320 && pixels <= 16384; };
  const auto volume_ok = [](float volume) { return volume >= 0.0f && volume <= 1.0f; };
  read_field(object, "width", settings.width, file, size_ok);
  read_field(object, "height", settings.height, file, size_ok);
  read_field(object, "fullscreen", settings.fullscreen, file, [](bool) { return true; });
  read_field(object, "quality", settings.quality, file, [](const std::string& name) {
    return name.empty() || name == "low" || name == "medium" || name == "high";
  });
  read_field(object, "music_volume", settings.music_volume, file, volume_ok);
  read_field(object, "effects_volume", settings.effects_volume, file, volume_ok);
  return settings;
}

// Every field is written, so a caller changing one setting must load first or the others are
// overwritten with whatever this object holds.
void WindowSettings::save(const std::filesystem::path& folder) const {
  const std::filesystem::path file = file_in(folder);
  const std::filesystem::path temporary = folder / "window.json.tmp";
  const json object = {{"width", width},
                       {"height", height},
                       {"fullscreen", fullscreen},
                       {"quality", quality},
                       {"music_volume", music_volume},
                       {"effects_volume", effects_volume}};
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << object.dump(2) << '\n';
    // A failed open also shows up here, since the stream is then already in a failed state.
    // Returning now leaves the previous settings file untouched.
    if (!out.flush()) {
      engine::log().error("window settings " + file.string() + ": could not be written");
      return;
    }
  }
  std::error_code error;
  // The inner block has closed the stream by now, so the file is complete when it takes the real
  // name. Both paths share a folder, which lets the rename replace the old file in one move.
  std::filesystem::rename(temporary, file, error);
  if (error) {
    engine::log().error("window settings " + file.string() + ": could not be written (" +
                        error.message() + ")");
  }
}

}  // namespace app
