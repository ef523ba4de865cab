/*
 * Keeps a count per counter beside a total shared by all counters, and rewrites the label after
 * each change.
 */
#include "app/demo_counter.h"

#include "platform/core/registry/registry.h"
#include "platform/ui/text.h"

namespace app {

int DemoCounter::total = 0;

void DemoCounter::Increment() {
  Add(1);
}

void DemoCounter::Add(int amount) {
  count += amount;
  total += amount;
  show();
}

// Leaves the shared total alone: after Add(3) and Reset, count is 0 and total still holds the 3.
void DemoCounter::Reset() {
  count = 0;
  show();
}

// Callers change the numbers first, so a click is already counted when a missing label fails here.
void DemoCounter::show() {
  label->set_text(prefix + std::to_string(count));
}

void register_demo_counter(engine::Registry& registry) {
  registry.component<DemoCounter>("DemoCounter")
      .field("count", &DemoCounter::count)
      .field("prefix", &DemoCounter::prefix)
      .field("label", &DemoCounter::label)
      .handler("Increment", &DemoCounter::Increment)
      .handler("Add", &DemoCounter::Add)
      .handler("Reset", &DemoCounter::Reset)
      .handler("Count", &DemoCounter::Count)
      .static_field("total", &DemoCounter::total);
}

}  // namespace app
