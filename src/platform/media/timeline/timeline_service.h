#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/registry/service.h"
#include "platform/media/timeline/timeline_asset.h"

namespace engine {

class PlayableDirector;

/// Timeline assets and the directors now playing. Assets are read from
/// `<folder>/<name>.json` once and kept; every frame, after the late-frame
/// hooks, each playing director moves on by the frame's scaled time.
class TimelineService : public Service {
 public:
  explicit TimelineService(std::filesystem::path folder = {});

  const std::filesystem::path& folder() const { return folder_; }
  /// Where assets are read from; forgets the assets read so far.
  void set_folder(std::filesystem::path folder);

  /// The asset `name`: read and checked whole on first use. nullptr, with
  /// one error line per problem, when the name is not a plain content name,
  /// the file is missing or any part of it is wrong.
  std::shared_ptr<const TimelineAsset> load(std::string_view name);
  /// Adds (or replaces) asset `name` from JSON text; false with error lines
  /// when the text is wrong.
  bool add_from_text(const std::string& name, std::string_view text);

  /// Directors evaluated each frame.
  std::size_t playing_count() const { return playing_.size(); }

  void after_late_frame(World& world) override;

 private:
  friend class PlayableDirector;
  void track(PlayableDirector& director);

  std::filesystem::path folder_;
  std::unordered_map<std::string, std::shared_ptr<const TimelineAsset>> assets_;
  std::vector<Ref<PlayableDirector>> playing_;
};

}  // namespace engine
