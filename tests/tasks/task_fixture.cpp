/*
 * Builds a road scene in code and lets tests drive machines into markers and time what follows. A
 * test normally calls build_road_scene() first, since the result panels and the named scene
 * references do not exist before it. Machines wait at a parking place until touch() or meet() puts
 * them on a target and runs frames until a contact clock on their body hears the contact. The time
 * returned is the base from which tests call advance_to() and then look at the panels or use
 * expect_states(). That check finds objects and sounds through two maps keyed by director field
 * name.
 */
#include "task_fixture.h"

#include <mutex>
#include <stdexcept>

#include "game/register_game_types.h"
#include "platform/core/registry/registry.h"
#include "platform/core/scene.h"
#include "platform/core/world/world.h"
#include "platform/media/renderer.h"
#include "platform/physics/colliders/box_collider.h"
#include "platform/physics/colliders/collider.h"
#include "platform/physics/rigidbody.h"
#include "state/progress_keys.h"
#include "tasks/register_types.h"

namespace task_testing {

namespace {

// Far from the markers, which tests place around the origin. Every machine parks at this same
// point.
constexpr engine::Vec3 kParking{0.0f, 0.0f, -500.0f};

/// Remembers when its object's trigger contacts began.
class ContactClock : public engine::Component {
 public:
  // Contact times in the order they began. Entries are never removed, so touch() tells new
  // contacts from old ones by the count.
  std::vector<double> begins;
  void on_trigger_begin(engine::Collider& /*other*/) override {
    begins.push_back(world().time().time());
  }
  void on_collision_begin(const engine::Collision& /*hit*/) override {
    begins.push_back(world().time().time());
  }
};

// Gives the form in which tests name list entries: "levelWise" and 30 become "levelWise[30]".
std::string indexed(const std::string& list, std::size_t index) {
  return list + "[" + std::to_string(index) + "]";
}

}  // namespace

void register_task_types_once() {
  static std::once_flag once;
  game::register_game_types();
  // Once the app registers the tasks itself, this finds them there.
  std::call_once(once, [] {
    // The presence of this one type stands for the whole set of tasks, which is registered
    // together.
    if (engine::registry().find("Bucket_Trigger") == nullptr) {
      register_tasks_types(engine::registry());
    }
  });
}

void TaskTest::SetUp() {
  register_task_types_once();
  GameTest::SetUp();
}

void TaskTest::TearDown() {
  // Runs before the base tear-down, so only lines logged up to here count. The expectation is not
  // fatal: every error line is reported and the base tear-down still follows.
  if (!errors_expected_) {
    for (const engine::LogLine& line : engine::log().lines()) {
      EXPECT_NE(line.level, engine::LogLevel::error) << line.text;
    }
  }
  GameTest::TearDown();
}

engine::Object& TaskTest::make_object(const std::string& name, bool active,
                                      engine::Object* parent) {
  engine::Object& object = world().create_object(name, parent);
  object.set_active(active);
  return object;
}

void TaskTest::build_road_scene(int level) {
  prefs().set_int(progress_keys::level, level);

  // The director's component stays off: only its scene references matter here.
  engine::Object& holder = make_object("Director", false);
  director_ = &holder.add_component<GameManager>();
  // Set by hand because the director sits on an inactive object and its own set-up does not run.
  GameManager::_inst = director_;
  GameManager& gm = *director_;

  // Creates an object and files it under its name, which is what makes it reachable through
  // scene_object() and expect_states().
  auto object = [&](const std::string& name, bool active) -> engine::Ref<engine::Object> {
    engine::Object& made = make_object(name, active);
    objects_[name] = &made;
    return made;
  };
  auto list = [&](const std::string& name, std::size_t count) {
    std::vector<engine::Ref<engine::Object>> out;
    for (std::size_t i = 0; i < count; ++i) {
      out.push_back(object(indexed(name, i), false));
    }
    return out;
  };
  // All sources of one list share a single owner object. They are filed in sounds_ only, so
  // scene_audio() finds them and scene_object() does not.
  auto sounds = [&](const std::string& name, std::size_t count) {
    // Built inactive, so that nothing plays on waking.
    engine::Object& owner = make_object(name, false);
    std::vector<engine::Ref<engine::AudioSource>> out;
    for (std::size_t i = 0; i < count; ++i) {
      auto& audio = owner.add_component<engine::AudioSource>();
      audio.set_play_on_awake(false);
      sounds_[indexed(name, i)] = &audio;
      out.emplace_back(audio);
    }
    owner.set_active(true);
    return out;
  };

  // Each string repeats its field's name exactly, odd spelling included, because tests use it as
  // the reference. A list's count limits the indices a test may name: 32 sounds allow up to
  // "levelWise[31]".
  gm.rcc_c = object("rcc_c", true);
  gm.rcc_canvs = object("rcc_canvs", true);
  gm.Black_Panel = object("Black_Panel", false);
  gm.Level_11_End = object("Level_11_End", false);
  gm.Level_11_end_Camera = object("Level_11_end_Camera", false);
  gm.Level_11_machine = object("Level_11_machine", false);
  gm.Machines__End = object("Machines__End", false);
  gm.Level_13_end_Animation = object("Level_13_end_Animation", false);
  gm.Level_14_End_Animation = object("Level_14_End_Animation", false);
  gm.Level_15_End_aniamtion_ = object("Level_15_End_aniamtion_", false);
  gm.Level_20_Ending_Animation = object("Level_20_Ending_Animation", false);
  gm.Level__12_End_Animation = list("Level__12_End_Animation", 1);
  gm.Level__End_Animation = list("Level__End_Animation", 4);
  gm.Env_object = list("Env_object", 8);
  gm.Stone_lvl_1 = list("Stone_lvl_1", 2);
  gm.Level_wise_image_text = list("Level_wise_image_text", 17);
  gm.levelWise = sounds("levelWise", 32);
  gm.Gp_Music = sounds("Gp_Music", 2);
  // Two free-floating bodies the cinematics freeze and release.
  float offset = 20.0f;
  // The bodies stand at x = 20 and x = 40 beside the parking place, clear of each other and of a
  // parked machine.
  for (auto* field : {&gm.Road_Roller, &gm.Con_Box}) {
    *field = object(field == &gm.Road_Roller ? "Road_Roller" : "Con_Box", true);
    engine::Object& body = **field;
    body.add_component<engine::Rigidbody>().set_use_gravity(false);
    body.set_position(kParking + engine::Vec3(offset, 0.0f, 0.0f));
    offset += 20.0f;
  }
  // What a level shows before its task ends.
  for (const char* shown : {"Stone_lvl_1[0]", "Env_object[6]", "Level__End_Animation[3]"}) {
    scene_object(shown).set_active(true);
  }
  // The music has to be running for a later "paused" or "stopped" check to mean anything. It can
  // play because sounds() has already activated its owner.
  for (auto& music : gm.Gp_Music) {
    music->play();
  }

  engine::Object& screens = make_object("Result_Screens");
  complete_panel_ = &make_object("Complete_Panel", false);
  failed_panel_ = &make_object("Failed_Panel", false);
  results_ = &screens.add_component<GP_Manager>();
  // completed() and failed() read these two panels' active flags. All panels are assigned before
  // the next frame, on which the screen starts.
  results_->Complete_Panel = complete_panel_;
  results_->Failed_Panel = failed_panel_;
  results_->Pause_Panel = &make_object("Pause_Panel", false);
  results_->Ques_Panel = &make_object("Ques_Panel", false);
}

engine::Object& TaskTest::scene_object(const std::string& reference) {
  auto found = objects_.find(reference);
  if (found == objects_.end()) {
    // Throws instead of returning null, so a misspelt reference ends the test with its name in the
    // message.
    throw std::invalid_argument("the fixture has no object " + reference);
  }
  return *found->second;
}

engine::AudioSource& TaskTest::scene_audio(const std::string& reference) {
  auto found = sounds_.find(reference);
  if (found == sounds_.end()) {
    throw std::invalid_argument("the fixture has no sound " + reference);
  }
  return *found->second;
}

// Splits each check at its first space: "levelWise[30] playing" gives the reference
// "levelWise[30]" and the state "playing". A reference therefore cannot contain a space. The
// ASSERT checks leave the function and skip the remaining entries, while a failed EXPECT lets them
// go on.
void TaskTest::expect_states(std::initializer_list<std::string_view> checks) {
  for (std::string_view check : checks) {
    SCOPED_TRACE(std::string(check) + " at " + std::to_string(now()) + " s");
    const auto space = check.find(' ');
    ASSERT_NE(space, std::string_view::npos);
    const std::string reference(check.substr(0, space));
    const std::string_view state = check.substr(space + 1);
    if (state == "shown" || state == "hidden") {
      EXPECT_EQ(scene_object(reference).active_self(), state == "shown");
    } else if (state == "playing") {
      EXPECT_TRUE(scene_audio(reference).is_playing());
    } else if (state == "paused") {
      EXPECT_TRUE(scene_audio(reference).is_paused());
    } else if (state == "stopped") {
      // Stricter than "silent": a paused sound passes as silent but not as stopped.
      const engine::AudioSource& audio = scene_audio(reference);
      EXPECT_FALSE(audio.is_playing() || audio.is_paused());
    } else if (state == "silent") {
      EXPECT_FALSE(scene_audio(reference).is_playing());
    } else if (state == "kinematic" || state == "dynamic") {
      auto* body = scene_object(reference).get_component<engine::Rigidbody>();
      ASSERT_NE(body, nullptr);
      EXPECT_EQ(body->kinematic(), state == "kinematic");
    } else {
      ADD_FAILURE() << "unknown state " << state;
    }
  }
}

engine::Object& TaskTest::machine(const std::string& name, engine::Object* parent) {
  engine::Object& made = make_object(name, true, parent);
  made.set_position(kParking);
  auto& body = made.add_component<engine::Rigidbody>();
  // Kinematic and without gravity, the body stays wherever a test puts it. Tests that check for
  // freezing switch this off first.
  body.set_kinematic(true);
  body.set_use_gravity(false);
  made.add_component<engine::BoxCollider>();
  // Added before the test attaches its task. A task may switch the other collider off as it
  // handles the contact, and a listener added after it would then hear nothing.
  listen_for_contacts(made);
  return made;
}

void TaskTest::listen_for_contacts(engine::Object& body) {
  body.add_component<ContactClock>();
}

engine::Object& TaskTest::marker(const std::string& name, const std::string& tag, engine::Vec3 at) {
  engine::Object& made = make_object(name);
  made.set_tag(tag);
  made.set_position(at);
  // The marker has no rigid body, so the mover has to bring one for a contact to begin.
  auto& collider = made.add_component<engine::BoxCollider>();
  collider.set_size(engine::Vec3(2.0f));
  collider.set_trigger(true);
  return made;
}

engine::Object& TaskTest::road_tile(int index) {
  // Tile 3 lies at x = 30. A 1 m machine centred on a tile reaches 0.5 m and the tile 1 m, so the
  // 10 m spacing keeps it from touching two at once.
  engine::Object& tile = marker("Tile" + std::to_string(index), "ChangeR",
                                engine::Vec3(10.0f * static_cast<float>(index), 0.0f, 0.0f));
  tile.add_component<engine::Renderer>().set_material({"Old_Road"});
  return tile;
}

engine::Slider& TaskTest::slider(const std::string& name, float min, float max, float value) {
  auto& made = make_object(name, false).add_component<engine::Slider>();
  // The range goes in before the value because the slider clamps to it: a start of 10 could be cut
  // down while a smaller range still held.
  made.set_max_value(max);
  made.set_min_value(min);
  made.set_value(value);
  return made;
}

engine::AudioSource& TaskTest::sound(const std::string& name) {
  // Unlike the director's sounds this one is not filed in sounds_, so tests check it through the
  // returned reference and not through expect_states().
  engine::Object& owner = make_object(name, false);
  auto& made = owner.add_component<engine::AudioSource>();
  made.set_play_on_awake(false);
  owner.set_active(true);
  return made;
}

engine::Object& TaskTest::dust_template(const std::string& name) {
  return make_object(name, false);
}

std::vector<engine::Object*> TaskTest::copies_of(const std::string& name,
                                                 const engine::Object& original) {
  std::vector<engine::Object*> out;
  for (const engine::Scene* scene : world().scenes().loaded_scenes()) {
    // Only root objects of the loaded scenes are searched, so a copy placed under a parent is not
    // found. The template is told apart by address, as its copies share its name.
    for (const auto& root : scene->roots()) {
      if (root->name() == name && root.get() != &original) {
        out.push_back(root.get());
      }
    }
  }
  return out;
}

// The rig has no task component yet; tests pass it to an attach function for that.
MachineRig TaskTest::make_rig(float min, float max, float start) {
  MachineRig rig;
  rig.machine = &machine("Machine");
  rig.slider = slider("Progress", min, max, start);
  rig.sound = sound("Dust_Sound");
  rig.dust = dust_template();
  rig.close_cam = make_object("Close_Cam", false);
  rig.driving_cam = make_object("Rcc_Cam");
  rig.extra = make_object("Extra");
  return rig;
}

std::optional<double> TaskTest::touch(engine::Object& mover, const engine::Object& target) {
  // The contact is heard on the mover's body object.
  engine::Object* body = &mover;
  // The mover may be a part of a larger machine, so this climbs to the nearest parent that has a
  // clock. Reaching the root without one is an error in the test's set-up.
  while (body->get_component<ContactClock>() == nullptr && body->parent() != nullptr) {
    body = body->parent();
  }
  auto* clock = body->get_component<ContactClock>();
  if (clock == nullptr) {
    throw std::logic_error(mover.name() + " has no contact listener (listen_for_contacts)");
  }
  const std::size_t heard = clock->begins.size();
  // Moves the whole body so that the mover itself lands on the target. With the body at z = -500,
  // its part at -498 and a target at 30, the body goes to 28 and the part to 30.
  body->set_position(target.position() + (body->position() - mover.position()));
  // Eight frames are 0.125 s, about six physics steps. One frame would not do: at 1/64 s it is
  // shorter than a 0.02 s step and may contain none.
  for (int frame = 0; frame < 8; ++frame) {
    step(1, kFrame);
    if (clock->begins.size() > heard) {
      // The first contact begun since the move, even if several began in the same frame.
      return clock->begins[heard];
    }
  }
  return std::nullopt;
}

double TaskTest::meet(engine::Object& mover, const engine::Object& target) {
  const std::optional<double> at = touch(mover, target);
  EXPECT_TRUE(at.has_value()) << mover.name() << " never touched " << target.name();
  return at.value_or(now());
}

// Needed between two meetings with the same target, since a new contact begins only after the old
// one has ended. The four frames last 0.0625 s, about three physics steps, which gives the physics
// time to notice the parting.
void TaskTest::lift(engine::Object& mover) {
  engine::Object* body = &mover;
  while (body->get_component<engine::Rigidbody>() == nullptr && body->parent() != nullptr) {
    body = body->parent();
  }
  body->set_position(kParking);
  step(4, kFrame);
}

// Runs whole frames and stops on the first one at or after `seconds`, so it may overshoot by less
// than 1/64 s. A time already reached runs nothing. Scaled time has to be moving, or the loop
// would not end.
void TaskTest::advance_to(double seconds) {
  while (now() < seconds) {
    step(1, kFrame);
  }
}

}  // namespace task_testing
