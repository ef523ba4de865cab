// Checks a scene that uses templates, with changes and overrides, where the
// templates too are arbitrary bytes. The input is up to three texts separated
// by NUL bytes: the template stored at "fuzz/a", the one at "fuzz/b" and the
// scene. Either template may use the other, or itself. Checking may not crash,
// and whatever passes must build.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_probe.h"
#include "platform/core/world/world.h"
#include "platform/scene_io/document_checker.h"
#include "platform/scene_io/json_file.h"
#include "platform/scene_io/tree_builder.h"

namespace {

/// Templates held in memory, checked once each on first use, with the same
/// loop detection as the content folder's.
class FuzzTemplates : public engine::TemplateProvider {
 public:
  explicit FuzzTemplates(std::map<std::string, std::string_view, std::less<>> texts)
      : texts_(std::move(texts)) {}

  std::shared_ptr<const engine::CheckedFile> find_template(std::string_view path,
                                                           std::string& error) override {
    if (auto it = checked_.find(path); it != checked_.end()) {
      return it->second;
    }
    if (std::find(checking_.begin(), checking_.end(), path) != checking_.end()) {
      error = "template \"" + std::string(path) + "\" uses itself";
      return nullptr;
    }
    const auto text = texts_.find(path);
    if (text == texts_.end()) {
      error = "no template \"" + std::string(path) + "\"";
      return nullptr;
    }
    const std::string label = "templates/" + std::string(path) + ".json";
    engine::ProblemList problems;
    auto checked = std::make_shared<engine::CheckedFile>();
    if (const auto document = engine::parse_json_text(text->second, label, problems);
        document == nullptr) {
      checked->problems = problems.lines();
    } else {
      checking_.emplace_back(path);
      *checked = engine::check_template_document(document, label, path, *this);
      checking_.pop_back();
    }
    checked_.emplace(std::string(path), checked);
    return checked;
  }

 private:
  std::map<std::string, std::string_view, std::less<>> texts_;
  std::map<std::string, std::shared_ptr<const engine::CheckedFile>, std::less<>> checked_;
  std::vector<std::string> checking_;
};

/// Splits `input` at NUL bytes into at most `count` parts; the last takes the rest.
std::vector<std::string_view> split_parts(std::string_view input, std::size_t count) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < count) {
    const std::size_t end = input.find('\0');
    if (end == std::string_view::npos) {
      break;
    }
    parts.push_back(input.substr(0, end));
    input.remove_prefix(end + 1);
  }
  parts.push_back(input);
  return parts;
}

void build_checked(engine::World& world, const engine::CheckedFile& checked) {
  if (!checked.ok()) {
    return;
  }
  std::vector<std::unique_ptr<engine::Object>> roots;
  engine::ProblemList problems;
  if (!engine::build_tree(world, checked.tree, roots, problems)) {
    __builtin_trap();  // a checked file must build
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::register_fuzz_probe();
  static engine::World world;

  const auto parts = split_parts(std::string_view(reinterpret_cast<const char*>(data), size), 3);
  if (parts.size() < 3) {
    return 0;
  }
  FuzzTemplates templates({{"fuzz/a", parts[0]}, {"fuzz/b", parts[1]}});
  const std::string label = "scenes/Fuzz.json";
  engine::ProblemList problems;
  if (const auto document = engine::parse_json_text(parts[2], label, problems)) {
    build_checked(world, engine::check_scene_document(document, label, "Fuzz", templates));
  }
  // A template is also built on its own, as a copy placed at run time.
  for (const char* path : {"fuzz/a", "fuzz/b"}) {
    std::string error;
    if (const auto checked = templates.find_template(path, error)) {
      build_checked(world, *checked);
    }
  }
  return 0;
}
