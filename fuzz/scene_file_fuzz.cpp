// Checks arbitrary bytes as a scene file, and builds what passes. Neither may
// crash, whatever the bytes.

#include <cstddef>
#include <cstdint>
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

/// Knows no templates: every use is reported missing.
class NoTemplates : public engine::TemplateProvider {
 public:
  std::shared_ptr<const engine::CheckedFile> find_template(std::string_view path,
                                                           std::string& error) override {
    error = "no template \"" + std::string(path) + "\"";
    return nullptr;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::register_fuzz_probe();
  static engine::World world;

  const std::string label = "scenes/Fuzz.json";
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::ProblemList problems;
  const auto document = engine::parse_json_text(text, label, problems);
  if (document == nullptr) {
    return 0;
  }
  NoTemplates templates;
  const engine::CheckedFile checked =
      engine::check_scene_document(document, label, "Fuzz", templates);
  if (checked.ok()) {
    std::vector<std::unique_ptr<engine::Object>> roots;
    if (!engine::build_tree(world, checked.tree, roots, problems)) {
      __builtin_trap();  // a checked file must build
    }
  }
  return 0;
}
