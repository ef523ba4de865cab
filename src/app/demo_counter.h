#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Registry;
class Text;
}  // namespace engine

namespace app {

/// The demo scene's click counter: a button bound to `Increment` counts up
/// and shows the count on its label.
class DemoCounter : public engine::Component {
 public:
  int count = 0;                    // "count"
  std::string prefix = "Clicks: ";  // "prefix"
  engine::Ref<engine::Text> label;  // "label"
  /// Clicks of every counter in this run.
  static int total;  // static "total"

  /// Counts one click; a counter without a label fails on the missing reference.
  void Increment();
  void Add(int amount);
  void Reset();
  /// The count now.
  int Count() { return count; }

 private:
  void show();
};

void register_demo_counter(engine::Registry& registry);

}  // namespace app
