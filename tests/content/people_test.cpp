// Every person in the game, wherever it is placed: its walk cycle turns
// joints of its own figure only, and nothing of the figure can be hit or
// met, so a person never changes what a level's machines or tasks touch.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/walk_cycle.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world/world.h"
#include "platform/physics/colliders/collider.h"
#include "real_content_fixture.h"

namespace {

using engine::Object;
using engine::WalkCycle;

bool inside(const Object& object, const Object& root) {
  for (const Object* o = &object; o != nullptr; o = o->parent()) {
    if (o == &root) {
      return true;
    }
  }
  return false;
}

class PeopleTest : public content_tests::RealContentTest {
 protected:
  void expect_every_person_sound(const Object& root, const std::string& where) {
    std::vector<WalkCycle*> people;
    root.get_components_in_children(people, true);
    for (const WalkCycle* person : people) {
      const Object& figure = person->object();
      SCOPED_TRACE(where + ": " + figure.path());
      ++people_seen_;
      const engine::Ref<Object> joints[] = {
          person->leftArm,      person->rightArm,  person->leftForearm,
          person->rightForearm, person->leftLeg,   person->rightLeg,
          person->leftShin,     person->rightShin, person->hips};
      for (const engine::Ref<Object>& joint : joints) {
        if (!joint) {
          ADD_FAILURE() << "a joint of the walk cycle is not set";
          continue;
        }
        EXPECT_TRUE(inside(*joint, figure) && joint.get() != &figure)
            << joint->path() << " is not a part of the figure";
      }
      std::vector<engine::Collider*> colliders;
      figure.get_components_in_children(colliders, true);
      for (const engine::Collider* collider : colliders) {
        ADD_FAILURE() << "the figure's " << collider->describe() << " can be hit";
      }
    }
  }

  int people_seen_ = 0;
};

TEST_F(PeopleTest, EveryPersonOfTheScenesAndTemplatesIsWiredToItsOwnLimbsAndHasNoCollider) {
  for (const char* scene : {"GamePlay", "HouseConstruction", "MainMenu"}) {
    ASSERT_TRUE(world().scenes().load_now(scene)) << scene;
    for (const auto& root : world().scenes().active_scene()->roots()) {
      expect_every_person_sound(*root, scene);
    }
  }
  // The house levels' parts are copied during play: copy every template,
  // under a hidden holder so none of them starts.
  Object& holder = world().create_object("Holder");
  holder.set_active(false);
  for (const std::string& path :
       content_tests::json_names_under(content_tests::game_content_dir() / "templates")) {
    Object* copy = world().scenes().instantiate_template(path, engine::Vec3(0.0f),
                                                         engine::Quat(1, 0, 0, 0), &holder);
    ASSERT_NE(copy, nullptr) << path;
    expect_every_person_sound(*copy, "templates/" + path);
  }
  EXPECT_GT(people_seen_, 0);
}

}  // namespace
