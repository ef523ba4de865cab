#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/scene_source.h"
#include "platform/scene_io/checked_file.h"
#include "platform/scene_io/content_paths.h"

namespace engine {

/// Scenes and templates from a content folder: `build.json` (the build order),
/// `scenes/<Name>.json` and `templates/<path>.json`. Each file is read and
/// checked once; every build after that starts from the checked document.
/// Install with `world.scenes().set_source(std::make_unique<ContentSceneSource>(dir))`.
class ContentSceneSource : public SceneSource, private TemplateProvider {
 public:
  /// Reads the build order at once; its problems go to the log.
  explicit ContentSceneSource(std::filesystem::path content_dir);
  ~ContentSceneSource() override;

  const std::vector<std::string>& build_order() const override { return build_order_; }
  /// Checks the whole file first; on any problem logs one error line per
  /// problem (file, object path, field) and builds nothing.
  bool build_scene(World& world, const std::string& name,
                   std::vector<std::unique_ptr<Object>>& roots) override;
  std::unique_ptr<Object> build_template(World& world, std::string_view path) override;

  /// Reads and checks every scene of the build order and every template
  /// file of the content folder now, so that no later load or use reads
  /// one: a scene loaded behind a loading bar, or a level part copied in
  /// the middle of play, then costs its build alone, not a file read, a
  /// parse and a check inside a frame. Problems are kept for the load or
  /// use, which logs them as before.
  /// The parsed files (several times their text in memory) are let go at
  /// the end: what a build needs of them is kept in the checked files.
  void read_everything();

  /// The problems of scene `name`, one line each; empty when it would build.
  const std::vector<std::string>& scene_problems(const std::string& name);
  /// The problems of the template at `path`, one line each; empty when it would build.
  std::vector<std::string> template_problems(std::string_view path);
  const std::filesystem::path& content_dir() const { return content_dir_; }

 private:
  std::shared_ptr<const CheckedFile> checked_scene(const std::string& name);
  std::shared_ptr<const CheckedFile> find_template(std::string_view path,
                                                   std::string& error) override;

  std::filesystem::path content_dir_;
  ContentFolder scene_folder_;
  ContentFolder template_folder_;
  std::vector<std::string> build_order_;
  std::map<std::string, std::shared_ptr<const CheckedFile>, std::less<>> scenes_;
  std::map<std::string, std::shared_ptr<const CheckedFile>, std::less<>> templates_;
  // Templates being checked, outermost first: a template met again uses itself.
  std::vector<std::string> checking_;
  // Parsed files already checked, which nothing reads again: let go at the
  // end of read_everything, or with the source, rather than inside the load
  // that read them.
  std::vector<std::shared_ptr<const nlohmann::json>> parsed_;
};

}  // namespace engine
