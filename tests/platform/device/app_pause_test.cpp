/*
 * Checks which components a world's app pause notice reaches. One recorder is left live and three
 * are kept out in different ways, then a pause and a resume are sent and the lists they kept are
 * compared. A last notice goes out after one of the three is made active again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/registry/registry.h"
#include "support/engine_fixture.h"

namespace {

/// Records every app pause and resume it hears.
class PauseWatcher : public engine::Component {
 public:
  std::vector<bool> heard;
  void on_app_paused(bool paused) override { heard.push_back(paused); }
};

class AppPauseTest : public testing_support::EngineTest {};

TEST_F(AppPauseTest, PauseAndResumeReachLiveComponentsOnly) {
  PauseWatcher& live = world().create_object("Live").add_component<PauseWatcher>();
  PauseWatcher& disabled = world().create_object("Disabled").add_component<PauseWatcher>();
  disabled.set_enabled(false);
  engine::Object& hidden = world().create_object("Hidden");
  PauseWatcher& inactive = hidden.add_component<PauseWatcher>();
  hidden.set_active(false);
  engine::Object& panel = world().create_object("Panel");
  // The child object itself is left active and its parent is switched off, so this covers
  // inactivity inherited from above.
  PauseWatcher& under_inactive_parent =
      world().create_object("Child", &panel).add_component<PauseWatcher>();
  panel.set_active(false);

  world().notify_app_paused(true);
  world().notify_app_paused(false);

  EXPECT_EQ(live.heard, (std::vector<bool>{true, false}));
  EXPECT_TRUE(disabled.heard.empty());
  EXPECT_TRUE(inactive.heard.empty());
  EXPECT_TRUE(under_inactive_parent.heard.empty());

  // Becoming active brings no catch-up: the list holds just the one `true` sent afterwards, not
  // the earlier pair.
  hidden.set_active(true);
  world().notify_app_paused(true);
  EXPECT_EQ(inactive.heard, std::vector<bool>{true}) << "it hears again once active";
}

}  // namespace
