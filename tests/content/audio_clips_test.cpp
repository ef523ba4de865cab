// Every sound the content gives an audio source has its clip file in
// content/audio/, so that the window build plays it rather than reporting it
// missing. The scenes are built from the real content, templates and
// overrides resolved, and every source is read, on inactive objects too.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "real_content_fixture.h"

#include "controls/hydraulic_sound.h"
#include "platform/audio/audio_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/world/world.h"
#include "platform/media/renderer.h"
#include "platform/physics/colliders/box_collider.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/button.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/sound/engine_sound.h"
#include "platform/vehicle/sound/impact_sound.h"
#include "platform/vehicle/sound/tyre_sound.h"
#include "platform/vehicle/vehicle.h"

namespace {

class AudioClipsTest : public content_tests::RealContentTest {
 protected:
  /// Clip name -> where it was first seen ("GamePlay: /Level_1/Dust_Sound").
  void collect(const std::string& scene) {
    world().scenes().for_each_component(
        engine::ComponentReach::all, [&](engine::Component& component) {
          if (auto* source = dynamic_cast<engine::AudioSource*>(&component)) {
            ++sources_;
            clips_.emplace(source->clip(), scene + ": " + component.object().path());
          }
          return true;
        });
  }

  std::map<std::string, std::string> clips_;
  int sources_ = 0;
};

TEST_F(AudioClipsTest, EveryClipAnAudioSourceNamesIsAFileInTheAudioFolder) {
  const int scenes = world().scenes().build_count();
  ASSERT_EQ(scenes, 5);
  for (int i = 0; i < scenes; ++i) {
    const std::string name = *world().scenes().name_at(i);
    ASSERT_TRUE(world().scenes().load_now(name)) << name;
    collect(name);
  }
  ASSERT_GT(sources_, 40) << "the scenes' sound sources were not reached";

  const std::filesystem::path audio = std::filesystem::path(ROADWORKS_SOURCE_DIR) / "content/audio";
  for (const auto& [clip, where] : clips_) {
    EXPECT_FALSE(clip.empty()) << "an audio source with no clip at " << where;
    if (clip.empty()) {
      continue;
    }
    const bool found = std::filesystem::is_regular_file(audio / (clip + ".ogg")) ||
                       std::filesystem::is_regular_file(audio / (clip + ".wav"));
    EXPECT_TRUE(found) << "clip \"" << clip << "\" (" << where << ") has no file in " << audio;
  }
  // The clips ship with the game: the folder stays small.
  std::uintmax_t bytes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(audio)) {
    bytes += entry.file_size();
  }
  EXPECT_LT(bytes, 5u * 1024u * 1024u) << audio << " holds " << bytes << " bytes";
}

// Every machine carries its sounds: an engine whose layers are there and
// placed in the scene, and hydraulics that each watch a part of the machine.
TEST_F(AudioClipsTest, EveryMachineHasAnEngineAndItsHydraulicsWatchItsOwnParts) {
  const char* machines[] = {"backhoe",   "crane",       "drill_rig",   "dump_truck",
                            "excavator", "mixer_truck", "road_roller", "water_truck"};
  for (const char* machine : machines) {
    SCOPED_TRACE(machine);
    engine::Object* root = world().scenes().instantiate_template(
        std::string("machines/") + machine, engine::Vec3(0.0f), engine::Quat(1, 0, 0, 0));
    ASSERT_NE(root, nullptr);
    std::vector<engine::EngineSound*> engines;
    root->get_components_in_children(engines, true);
    ASSERT_EQ(engines.size(), 1u);
    for (const char* layer : {"idle", "load", "start", "stop"}) {
      const engine::Value value = get_field(*engines[0], layer);
      const auto* ref = value.get_if<engine::Ref<engine::Component>>();
      ASSERT_NE(ref, nullptr) << layer;
      const auto* source = dynamic_cast<const engine::AudioSource*>(ref->get());
      ASSERT_NE(source, nullptr) << layer;
      EXPECT_TRUE(source->spatial()) << layer << " is heard from where the machine is";
    }
    std::vector<HydraulicSound*> hydraulics;
    root->get_components_in_children(hydraulics, true);
    for (const HydraulicSound* part : hydraulics) {
      const engine::Value watched = get_field(*part, "part");
      const auto* ref = watched.get_if<engine::Ref<engine::Object>>();
      // Left empty, the part is the sound's own parent (the roller itself).
      const engine::Object* object =
          ref != nullptr && ref->get() != nullptr ? ref->get() : part->object().parent();
      ASSERT_NE(object, nullptr) << part->object().path();
      bool inside = false;
      for (const engine::Object* at = object; at != nullptr; at = at->parent()) {
        inside = inside || at == root;
      }
      EXPECT_TRUE(inside) << part->object().path() << " watches a part of another machine";
    }
    world().destroy_now(*root);
  }
  EXPECT_EQ(errors(), 0u);
}

// The pause panel's sound settings change the levels the sound plays at,
// and nothing of them goes into the progress store.
TEST_F(AudioClipsTest, ThePausePanelsSoundButtonsSetTheLevelsAndStoreNoProgress) {
  load_road_level(0);
  const auto stored_before = world().service<engine::Preferences>().all();
  auto click = [&](const char* path) {
    auto* button = object_at(path).get_component<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    button->click();
  };
  click("/Canvas/Pause_Btn");
  ASSERT_TRUE(object_at("/Canvas/Pause_Panel/Music_Volume").active_in_hierarchy());
  click("/Canvas/Pause_Panel/Music_Volume/Quieter");
  click("/Canvas/Pause_Panel/Music_Volume/Quieter");
  click("/Canvas/Pause_Panel/Effects_Volume/Quieter");
  step();
  const auto& audio = world().service<engine::AudioSettings>();
  EXPECT_NEAR(audio.music_volume(), 0.8f, 1e-5f);
  EXPECT_NEAR(audio.effects_volume(), 0.9f, 1e-5f);
  EXPECT_EQ(world().service<engine::Preferences>().all(), stored_before);
  EXPECT_EQ(errors(), 0u);
}

/// A flat ground of one material, 400 m square, its top at y = 0.
engine::Object& ground_of(engine::World& world, const char* material) {
  engine::Object& ground = world.create_object(std::string("Ground_") + material);
  auto& box = ground.add_component<engine::BoxCollider>();
  box.set_size(engine::Vec3(400.0f, 1.0f, 400.0f));
  box.set_center(engine::Vec3(0.0f, -0.5f, 0.0f));
  auto& mesh = ground.add_component<engine::Renderer>();
  mesh.set_size(engine::Vec3(400.0f, 1.0f, 400.0f));
  mesh.set_center(engine::Vec3(0.0f, -0.5f, 0.0f));
  mesh.set_material({material});
  return ground;
}

// The dump truck rolling on each kind of ground plays that ground's layer
// only, and is silent standing.
TEST_F(AudioClipsTest, TheTyresPlayTheLayerOfTheGroundTheyRollOn) {
  struct Case {
    const char* material;
    const char* surface;
  };
  for (const Case c : {Case{"Asphalt", "asphalt"}, Case{"Gravel", "gravel"}, Case{"Mud", "dirt"}}) {
    SCOPED_TRACE(c.material);
    engine::Object& ground = ground_of(world(), c.material);
    engine::Object* truck = world().scenes().instantiate_template(
        "machines/dump_truck", engine::Vec3(0.0f), engine::Quat(1, 0, 0, 0));
    ASSERT_NE(truck, nullptr);
    auto* tyres = truck->get_component_in_children<engine::TyreSound>();
    ASSERT_NE(tyres, nullptr);
    run_for(1.5f);
    std::vector<engine::AudioSource*> layers;
    tyres->object().get_components_in_children(layers, true);
    ASSERT_EQ(layers.size(), 3u);
    for (const engine::AudioSource* layer : layers) {
      EXPECT_FALSE(layer->is_playing()) << layer->clip() << " while standing";
    }
    auto& pilot = world().create_object("Pilot").add_component<engine::Autopilot>();
    pilot.set_vehicle(engine::Ref<engine::Vehicle>(*truck->get_component<engine::Vehicle>()));
    pilot.drive_to(engine::Vec3(0.0f, 0.0f, 40.0f));
    run_for(3.0f);
    EXPECT_EQ(tyres->surface(), c.surface);
    for (const engine::AudioSource* layer : layers) {
      EXPECT_EQ(layer->is_playing(), layer->clip() == std::string("tyre_") + c.surface)
          << layer->clip();
    }
    world().destroy_now(pilot.object());
    world().destroy_now(*truck);
    world().destroy_now(ground);
    step();
  }
  EXPECT_EQ(errors(), 0u);
}

// A machine dropped onto the ground thuds once, louder from higher up; one
// that settles onto its springs at the start does not.
TEST_F(AudioClipsTest, AMachineThatFallsThudsByTheImpulseAndOneThatSettlesDoesNot) {
  ground_of(world(), "Asphalt");
  float louder_than = 0.0f;
  for (const float height : {0.0f, 1.5f, 4.0f}) {
    SCOPED_TRACE("dropped from " + std::to_string(height) + " m");
    engine::Object* roller = world().scenes().instantiate_template(
        "machines/road_roller", engine::Vec3(0.0f, height, 0.0f), engine::Quat(1, 0, 0, 0));
    ASSERT_NE(roller, nullptr);
    run_for(1.2f);  // the settling time passes in the air or on the ground
    if (height > 0.0f) {
      // Held up until now, then let go.
      roller->set_position(engine::Vec3(0.0f, height, 0.0f));
    }
    auto* impact = roller->get_component_in_children<engine::ImpactSound>();
    ASSERT_NE(impact, nullptr);
    auto* thud = impact->object().get_component_in_children<engine::AudioSource>();
    ASSERT_NE(thud, nullptr);
    const int before = thud->play_count();
    run_for(2.0f);
    if (height == 0.0f) {
      EXPECT_EQ(thud->play_count(), before) << "settling is not a hit";
    } else {
      EXPECT_GE(thud->play_count(), before + 1);
      EXPECT_GT(thud->volume(), louder_than);
      louder_than = thud->volume();
    }
    world().destroy_now(*roller);
    step();
  }
}

// Taking a machine over starts its engine, leaving it shuts it down; the
// layers run only while it is manned.
TEST_F(AudioClipsTest, AMachineStartsUpWhenTakenOverAndShutsDownWhenLeft) {
  ground_of(world(), "Asphalt");
  engine::Object* excavator = world().scenes().instantiate_template(
      "machines/excavator", engine::Vec3(0.0f), engine::Quat(1, 0, 0, 0));
  ASSERT_NE(excavator, nullptr);
  engine::Object* panel = excavator->find("ControlPanel");
  ASSERT_NE(panel, nullptr);
  auto* engine_sound = excavator->get_component_in_children<engine::EngineSound>();
  ASSERT_NE(engine_sound, nullptr);
  const auto layer = [&](const char* name) {
    engine::Object* at = engine_sound->object().find(name);
    return at != nullptr ? at->get_component<engine::AudioSource>() : nullptr;
  };
  engine::AudioSource* idle = layer("Idle");
  engine::AudioSource* start = layer("Start");
  engine::AudioSource* stop = layer("Stop");
  ASSERT_TRUE(idle != nullptr && start != nullptr && stop != nullptr);

  panel->set_active(false);
  run_for(1.0f);
  EXPECT_FALSE(engine_sound->manned());
  EXPECT_FALSE(idle->is_playing()) << "nobody in it: silent";
  const int starts = start->play_count();
  const int stops = stop->play_count();

  panel->set_active(true);  // the player takes the controls
  run_for(1.0f);
  EXPECT_TRUE(engine_sound->manned());
  EXPECT_EQ(start->play_count(), starts + 1);
  EXPECT_TRUE(idle->is_playing());
  EXPECT_GT(idle->volume(), 0.3f) << "up to its idle level once started";

  panel->set_active(false);  // and leaves
  step();
  EXPECT_EQ(stop->play_count(), stops + 1);
  EXPECT_TRUE(idle->is_playing()) << "dying away under the shut-down";
  run_for(1.0f);
  EXPECT_FALSE(idle->is_playing());
  EXPECT_EQ(start->play_count(), starts + 1);
  EXPECT_EQ(errors(), 0u);
}

}  // namespace
