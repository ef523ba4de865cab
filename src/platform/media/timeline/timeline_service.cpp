/*
 * Loads timeline assets by name, keeps them, and moves the playing directors on once per frame. A
 * request looks in the cache first; on a miss the name is checked, turned into a path and read,
 * and only a sound asset is stored. Directors enter the playing list through track, and
 * after_late_frame advances them, then drops those no longer playing. The tracked_ flag changes
 * together with the list, which keeps a director from being listed twice.
 */
#include "platform/media/timeline/timeline_service.h"

#include <system_error>

#include "platform/core/error_boundary.h"
#include "platform/core/log.h"
#include "platform/core/world/world.h"
#include "platform/media/timeline/playable_director.h"
#include "platform/media/timeline/timeline_reader.h"

namespace engine {

namespace {

/// `<folder>/<name>.json` for a name taken from scene data: plain parts
/// separated by "/", none empty, "." or "..", and the file stays inside the
/// folder (links included). nullopt with `error` set otherwise.
std::optional<std::filesystem::path> asset_file(const std::filesystem::path& folder,
                                                std::string_view name, std::string& error) {
  if (name.empty()) {
    error = "no timeline asset named";
    return std::nullopt;
  }
  std::size_t from = 0;
  // The test is <= rather than <, so a trailing slash shows up as an empty last part: "a/" has
  // size 2, the second turn starts at 2, and the name is refused.
  while (from <= name.size()) {
    const std::size_t slash = std::min(name.find('/', from), name.size());
    const std::string_view part = name.substr(from, slash - from);
    // The explicit length 3 keeps the NUL among the refused characters; without it the view would
    // end before it.
    if (part.empty() || part == "." || part == ".." ||
        part.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) {
      error = "\"" + std::string(name) + "\" is not a plain timeline name";
      return std::nullopt;
    }
    from = slash + 1;
  }
  if (folder.empty()) {
    error = "no timeline folder in this run";
    return std::nullopt;
  }
  std::filesystem::path file = folder / (std::string(name) + ".json");
  std::error_code ec;
  // Links are resolved in both paths before they are compared, so a link that leads out of the
  // folder is caught. The weak form also takes a file that does not exist, which leaves that error
  // to the reader.
  const auto root = std::filesystem::weakly_canonical(folder, ec);
  const auto real = std::filesystem::weakly_canonical(file, ec);
  const auto rel = real.lexically_relative(root);
  if (ec || rel.empty() || *rel.begin() == "..") {
    error = "\"" + std::string(name) + "\" leaves the timeline folder";
    return std::nullopt;
  }
  return file;
}

}  // namespace

TimelineService::TimelineService(std::filesystem::path folder) : folder_(std::move(folder)) {}

void TimelineService::set_folder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  assets_.clear();
}

std::shared_ptr<const TimelineAsset> TimelineService::load(std::string_view name) {
  // Looked up before the name is checked, so an asset added from text is found even when no folder
  // is set.
  if (auto it = assets_.find(std::string(name)); it != assets_.end()) {
    return it->second;
  }
  std::string error;
  const auto file = asset_file(folder_, name, error);
  if (!file) {
    log().error("timeline: " + error);
    return nullptr;
  }
  std::vector<std::string> problems;
  const std::string label = "timelines/" + std::string(name) + ".json";
  auto asset = read_timeline_file(*file, std::string(name), label, problems);
  for (const auto& line : problems) {
    log().error(line);
  }
  // A failure is not kept: the next call for the same name reads the file again.
  if (asset) {
    assets_.emplace(std::string(name), asset);
  }
  return asset;
}

bool TimelineService::add_from_text(const std::string& name, std::string_view text) {
  std::vector<std::string> problems;
  auto asset = read_timeline_text(text, name, "timeline " + name, problems);
  for (const auto& line : problems) {
    log().error(line);
  }
  if (!asset) {
    return false;
  }
  assets_[name] = std::move(asset);
  return true;
}

void TimelineService::track(PlayableDirector& director) {
  if (!director.tracked_) {
    director.tracked_ = true;
    playing_.emplace_back(&director);
  }
}

void TimelineService::after_late_frame(World& world) {
  const double seconds = world.time().delta_time();
  // Directors that start meanwhile (a marker calls Play) begin next frame.
  const std::size_t count = playing_.size();
  // Goes by index and reads the entry afresh each turn, because advance can lead to track, whose
  // append may move the vector's storage.
  for (std::size_t i = 0; i < count; ++i) {
    PlayableDirector* director = playing_[i].get();
    if (director != nullptr && director->tracked_ && director->is_live() &&
        director->state_ == PlayableDirector::State::playing) {
      guarded(director, "timeline", [&] { director->advance(seconds); });
    }
  }
  // Packs the remaining entries to the front in order: with A playing, B stopped and C playing, C
  // moves to slot 1 and the list shrinks to 2.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < playing_.size(); ++i) {
    PlayableDirector* director = playing_[i].get();
    if (director == nullptr) {
      continue;
    }
    if (director->is_live() && director->state_ == PlayableDirector::State::playing) {
      playing_[kept++] = playing_[i];
    } else {
      // Lets a later track call list this director again.
      director->tracked_ = false;
    }
  }
  playing_.resize(kept);
}

}  // namespace engine
