/*
 * Runs the first scene of the build order without a window for a fixed number of frames and prints
 * the object tree, the clicks, the log lines and finally the labels. The helpers walk the object
 * tree recursively, parent before children. Log lines are drained after loading and after each
 * frame, so that they appear beside the moment that produced them.
 */
#include "app/headless_demo.h"

#include <cstdio>
#include <string>

#include "app/app_world.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace app {

namespace {

constexpr float kDemoSeconds = 3.0f;
constexpr float kFrameSeconds = 1.0f / 60.0f;

void print_object(const engine::Object& object, int depth) {
  // Two spaces per level on top of a margin of two: a root at depth 0 gets 2 spaces, a grandchild
  // at depth 2 gets 6.
  std::string line(static_cast<std::size_t>(depth) * 2 + 2, ' ');
  line += object.name();
  if (!object.active_self()) {
    line += " (inactive)";
  }
  // The first component follows a colon and later ones a comma, as in "Name: A, B"; an object
  // without components prints its name alone.
  const char* separator = ": ";
  for (const auto& component : object.components()) {
    line += separator;
    line += component->type_name();
    separator = ", ";
  }
  std::printf("%s\n", line.c_str());
  for (const auto& child : object.children()) {
    print_object(*child, depth + 1);
  }
}

/// What the labels of the scene read once the frames have run.
void print_texts(const engine::Object& object) {
  if (const auto* text = object.get_component<engine::Text>(); text != nullptr) {
    std::printf("  %s: \"%s\"\n", object.path().c_str(), text->text().c_str());
  }
  for (const auto& child : object.children()) {
    print_texts(*child);
  }
}

/// Clicks every button of the scene, as a player tapping through it would.
void click_buttons(engine::Object& object, double time) {
  if (auto* button = object.get_component<engine::Button>();
      button != nullptr && object.active_in_hierarchy()) {
    std::printf("[%6.2f s] click %s\n", time, object.path().c_str());
    object.world().deliver_pointer_event(*button, engine::PointerKind::click);
  }
  for (const auto& child : object.children()) {
    click_buttons(*child, time);
  }
}

void print_new_log_lines(double time) {
  for (const auto& line : engine::log().take_unread()) {
    std::printf("[%6.2f s] %s: %s\n", time, line.level == engine::LogLevel::error ? "error" : "log",
                line.text.c_str());
  }
}

}  // namespace

int run_headless_demo(const AppOptions& options) {
  // The demo prints log lines itself, in step with the frames.
  engine::log().set_echo(nullptr);
  auto world = make_app_world(options);
  auto& scenes = world->scenes();
  std::printf("roadworks headless demo, content from %s\n", options.content_dir.c_str());
  const auto first = scenes.name_at(0);
  if (!first) {
    // The log is drained before the failure message, since nothing echoes it any more and the
    // reason for the failure would otherwise stay unseen.
    print_new_log_lines(0.0);
    std::fprintf(stderr, "roadworks: no scenes in the build order of %s\n",
                 options.content_dir.c_str());
    return 1;
  }
  if (!scenes.load_now(*first)) {
    print_new_log_lines(0.0);
    std::fprintf(stderr, "roadworks: scene %s did not load\n", first->c_str());
    return 1;
  }
  std::printf("scene loaded: %s (build index 0)\n", first->c_str());
  for (const auto& root : scenes.active_scene()->roots()) {
    print_object(*root, 0);
  }
  print_new_log_lines(0.0);

  // The added 0.5 rounds to the nearest whole number, because 1/60 is not exact in binary and
  // plain truncation could lose a frame. 3 s gives 180 frames, and the next line gives 60 per
  // second.
  const int frames = static_cast<int>(kDemoSeconds / kFrameSeconds + 0.5f);
  const int frames_per_second = static_cast<int>(1.0f / kFrameSeconds + 0.5f);
  for (int i = 1; i <= frames; ++i) {
    world->step(kFrameSeconds);
    // True at frames 60, 120 and 180, so the buttons are clicked once per second of game time. The
    // active scene is asked for again each time, as a step may have changed it or left none.
    if (i % frames_per_second == 0 && scenes.active_scene() != nullptr) {
      for (const auto& root : scenes.active_scene()->roots()) {
        click_buttons(*root, world->time().time());
      }
    }
    print_new_log_lines(world->time().time());
  }
  // Read again after the last frame: this may be another scene than the one loaded at the start,
  // or null.
  const engine::Scene* active = scenes.active_scene();
  std::printf("ran %d frames, %.2f s of game time; active scene: %s\n", frames,
              world->time().time(), active != nullptr ? active->name().c_str() : "none");
  if (active != nullptr) {
    std::printf("labels:\n");
    for (const auto& root : active->roots()) {
      print_texts(*root);
    }
  }
  return 0;
}

}  // namespace app
