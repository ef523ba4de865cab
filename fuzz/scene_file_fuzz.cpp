// Checks arbitrary bytes as a scene file, and builds what passes. Neither may
// crash, whatever the bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handler_call.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/scene_io/document_checker.h"
#include "platform/scene_io/json_file.h"
#include "platform/scene_io/tree_builder.h"

namespace {

/// A field of every kind, so that every value parser is reachable.
class FuzzProbe : public engine::Component {
 public:
  bool flag = false;
  int count = 0;
  std::int8_t small = 0;
  float speed = 0.0f;
  std::string label;
  engine::Vec3 offset{0.0f};
  engine::Color tint;
  engine::Ref<engine::Object> other;
  engine::Ref<FuzzProbe> peer;
  engine::HandlerCall on_fire;
  std::vector<int> steps;
  std::vector<engine::Ref<engine::Object>> items;
  std::vector<engine::HandlerCall> on_done;
  std::vector<std::vector<std::string>> words;

  void Ping() {}
  void Say(const std::string& /*text*/) {}
  void Add(int /*amount*/) {}
  void Scale(float /*factor*/) {}
};

void register_fuzz_types() {
  engine::registry()
      .component<FuzzProbe>("FuzzProbe")
      .field("flag", &FuzzProbe::flag)
      .field("count", &FuzzProbe::count)
      .field("small", &FuzzProbe::small)
      .field("speed", &FuzzProbe::speed)
      .field("label", &FuzzProbe::label)
      .field("offset", &FuzzProbe::offset)
      .field("tint", &FuzzProbe::tint)
      .field("other", &FuzzProbe::other)
      .field("peer", &FuzzProbe::peer)
      .field("onFire", &FuzzProbe::on_fire)
      .field("steps", &FuzzProbe::steps)
      .field("items", &FuzzProbe::items)
      .field("onDone", &FuzzProbe::on_done)
      .field("words", &FuzzProbe::words)
      .handler("Ping", &FuzzProbe::Ping)
      .handler("Say", &FuzzProbe::Say)
      .handler("Add", &FuzzProbe::Add)
      .handler("Scale", &FuzzProbe::Scale);
}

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
  static const bool registered = [] {
    register_fuzz_types();
    return true;
  }();
  (void)registered;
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
