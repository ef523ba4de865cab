/*
 * Keeps the journal that test components write to, and registers their types with the engine under
 * the names that bindings and field lookups go by. A probe's hooks append lines as they run, so a
 * test can compare the order of events across several objects. Registration fills the process-wide
 * registry, and a flag makes repeated calls harmless.
 */
#include "test_components.h"

#include "platform/core/registry/registry.h"

namespace scene_io_test {

// The list is built on first use and lasts for the whole process. Nothing here empties it, so
// lines from an earlier test stay until a caller clears them.
std::vector<std::string>& journal() {
  static std::vector<std::string> lines;
  return lines;
}

void TestProbe::on_created() {
  // What a component may rely on in its created hook: every field of the
  // scene is set, its peer's too, even when the peer comes later in the file.
  std::string seen = label + ":created";
  // Each reference is tested before it is followed. A probe labelled "a" with nothing set records
  // "a:created object=none target=none peer=none fire=none".
  seen += target_object ? " object=" + target_object->name() : " object=none";
  seen += target ? " target=" + target->object().name() : " target=none";
  seen += peer ? " peer=" + peer->label : " peer=none";
  seen += on_fire.target ? " fire=" + on_fire.method : " fire=none";
  journal().push_back(seen);
}

void register_test_components() {
  static bool done = false;
  if (done) {
    return;
  }
  done = true;
  auto& r = engine::registry();
  r.component<TestTarget>("TestTarget")
      .field("total", &TestTarget::total)
      .handler("Ping", &TestTarget::Ping)
      .handler("Say", &TestTarget::Say)
      .handler("Add", &TestTarget::Add)
      .handler("Scale", &TestTarget::Scale);
  r.component<TestSpecialTarget>("TestSpecialTarget").base<TestTarget>();
  r.component<TestOther>("TestOther");
  r.component<TestProbe>("TestProbe")
      .field("armed", &TestProbe::armed)
      .field("level", &TestProbe::level)
      .field("small", &TestProbe::small)
      .field("speed", &TestProbe::speed)
      .field("label", &TestProbe::label)
      .field("material", &TestProbe::material)
      .field("offset", &TestProbe::offset)
      .field("tint", &TestProbe::tint)
      .field("targetObject", &TestProbe::target_object)
      .field("target", &TestProbe::target)
      .field("peer", &TestProbe::peer)
      .field("onFire", &TestProbe::on_fire)
      .field("steps", &TestProbe::steps)
      .field("items", &TestProbe::items)
      .field("onDone", &TestProbe::on_done)
      .state("secret", &TestProbe::secret);
}

}  // namespace scene_io_test
