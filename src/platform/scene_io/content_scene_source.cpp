/*
 * Builds scenes and templates from the JSON files of a content folder, going through a checked
 * copy of each file that is kept in memory. A request looks in the cache, then checks the path,
 * reads and parses the file and hands the document to the checker. The checker gets this object as
 * its template provider, so find_template can be entered again while an outer file is still being
 * checked; checking_ records that chain. Files with problems are cached too, so their problems can
 * be logged again at a later build.
 */
#include "platform/scene_io/content_scene_source.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/scene_io/build_order.h"
#include "platform/scene_io/content_paths.h"
#include "platform/scene_io/document_checker.h"
#include "platform/scene_io/json_file.h"
#include "platform/scene_io/problem_list.h"
#include "platform/scene_io/tree_builder.h"

namespace engine {

namespace {

// The list must not be empty: ok() looks at the problems alone, so an empty list would pass off
// the empty tree as one that builds.
std::shared_ptr<const CheckedFile> failed_file(const ProblemList& problems) {
  auto out = std::make_shared<CheckedFile>();
  out->problems = problems.lines();
  return out;
}

}  // namespace

// The folders are made from content_dir_, which is declared before them and so is already set; the
// parameter has been moved from by then. Scene names are a single part, template paths may have
// subfolders.
ContentSceneSource::ContentSceneSource(std::filesystem::path content_dir)
    : content_dir_(std::move(content_dir)),
      scene_folder_(content_dir_ / "scenes", false),
      template_folder_(content_dir_ / "templates", true) {
  ProblemList problems;
  build_order_ = read_build_order(content_dir_ / "build.json", "build.json", problems);
  log_problems(problems.lines());
}

ContentSceneSource::~ContentSceneSource() = default;

bool ContentSceneSource::build_scene(World& world, const std::string& name,
                                     std::vector<std::unique_ptr<Object>>& roots) {
  const auto checked = checked_scene(name);
  if (!checked->ok()) {
    log_problems(checked->problems);
    return false;
  }
  // Building can still fail after a clean check, so it reports into a list of its own; the cached
  // file is const and stays as it was.
  ProblemList problems;
  if (!build_tree(world, checked->tree, roots, problems)) {
    log_problems(problems.lines());
    return false;
  }
  return true;
}

std::unique_ptr<Object> ContentSceneSource::build_template(World& world, std::string_view path) {
  std::string error;
  const auto checked = find_template(path, error);
  if (checked == nullptr) {
    log().error("template \"" + std::string(path) + "\": " + error);
    return nullptr;
  }
  if (!checked->ok()) {
    log_problems(checked->problems);
    return nullptr;
  }
  std::vector<std::unique_ptr<Object>> roots;
  ProblemList problems;
  if (!build_tree(world, checked->tree, roots, problems)) {
    log_problems(problems.lines());
    return nullptr;
  }
  // Relies on the check, which reports a template whose tree does not have exactly one root.
  return std::move(roots.front());
}

void ContentSceneSource::read_everything() {
  // Scenes pull in the templates they use; the folder walk below then reaches those that no listed
  // scene uses.
  for (const std::string& name : build_order_) {
    checked_scene(name);
  }
  const std::filesystem::path folder = content_dir_ / "templates";
  std::error_code failed;
  std::vector<std::string> paths;
  // With the error_code forms, a missing templates folder ends the loop instead of throwing.
  for (std::filesystem::recursive_directory_iterator it(folder, failed), end; !failed && it != end;
       it.increment(failed)) {
    if (it->is_regular_file(failed) && it->path().extension() == ".json") {
      // Makes the same key a template use would give: templates/level/door.json becomes
      // "level/door". generic_string writes forward slashes on Windows too, where a backslash
      // would fail the path check.
      std::filesystem::path relative = it->path().lexically_relative(folder);
      relative.replace_extension();
      paths.push_back(relative.generic_string());
    }
  }
  // Directory order is unspecified; sorting gives the same order of checks on each run.
  std::sort(paths.begin(), paths.end());
  for (const std::string& path : paths) {
    std::string error;
    // The error can be dropped: a null result is not cached, so a later use works it out again.
    find_template(path, error);
  }
  parsed_.clear();
  parsed_.shrink_to_fit();
}

const std::vector<std::string>& ContentSceneSource::scene_problems(const std::string& name) {
  // The reference outlives the returned pointer because scenes_ also owns the file and its entries
  // are not erased.
  return checked_scene(name)->problems;
}

std::vector<std::string> ContentSceneSource::template_problems(std::string_view path) {
  std::string error;
  const auto checked = find_template(path, error);
  if (checked == nullptr) {
    // Returned by value, since a template that cannot be found has no cached list to refer to.
    return {"template \"" + std::string(path) + "\": " + error};
  }
  return checked->problems;
}

std::shared_ptr<const CheckedFile> ContentSceneSource::checked_scene(const std::string& name) {
  if (auto it = scenes_.find(name); it != scenes_.end()) {
    return it->second;
  }
  const std::string label = "scenes/" + name + ".json";
  ProblemList problems;
  std::shared_ptr<const CheckedFile> checked;
  std::string error;
  const auto file = scene_folder_.file(name, error);
  if (!file) {
    problems.add(label, "", "", "scene name \"" + name + "\" cannot name a scene file: " + error);
    // A refused name still gives a cached file, so callers need no null test, unlike with
    // find_template.
    checked = failed_file(problems);
  } else if (const auto document = read_json_file(*file, label, problems); document == nullptr) {
    checked = failed_file(problems);
  } else {
    checked =
        std::make_shared<const CheckedFile>(check_scene_document(document, label, name, *this));
    parsed_.push_back(document);
  }
  scenes_.emplace(name, checked);
  return checked;
}

std::shared_ptr<const CheckedFile> ContentSceneSource::find_template(std::string_view path,
                                                                     std::string& error) {
  // A template already read passed the path check then; a scene uses the
  // same templates many times, and the check resolves links on disk.
  if (auto it = templates_.find(path); it != templates_.end()) {
    return it->second;
  }
  const auto file = template_folder_.file(path, error);
  if (!file) {
    error = "template path \"" + std::string(path) + "\" is not allowed: " + error;
    return nullptr;
  }
  // A template enters templates_ after its check, so one still being checked misses the cache and
  // is caught here. If a uses b and b uses a, checking_ holds a, b and the message shows "a > b >
  // a".
  if (std::find(checking_.begin(), checking_.end(), path) != checking_.end()) {
    std::string chain;
    for (const auto& outer : checking_) {
      chain += outer + " > ";
    }
    error =
        "template \"" + std::string(path) + "\" uses itself (" + chain + std::string(path) + ")";
    return nullptr;
  }
  // Read before anything is said of it, so that its path is looked up once.
  std::string text;
  const TextRead read = read_text_file(*file, text);
  if (read == TextRead::missing) {
    error = "no template \"" + std::string(path) + "\" (templates/" + std::string(path) +
            ".json does not exist)";
    // Not cached, so a file added later is found; an unreadable one is cached as failed below.
    return nullptr;
  }
  const std::string label = "templates/" + std::string(path) + ".json";
  ProblemList problems;
  std::shared_ptr<const CheckedFile> checked;
  if (read == TextRead::unreadable) {
    problems.add(label, "", "", "cannot open " + file->string());
    checked = failed_file(problems);
  } else if (const auto document = parse_json_text(text, label, problems); document == nullptr) {
    checked = failed_file(problems);
  } else {
    // Must be in place before the check, which comes back to find_template for nested templates.
    checking_.emplace_back(path);
    checked =
        std::make_shared<const CheckedFile>(check_template_document(document, label, path, *this));
    checking_.pop_back();
    parsed_.push_back(document);
  }
  templates_.emplace(std::string(path), checked);
  return checked;
}

}  // namespace engine
