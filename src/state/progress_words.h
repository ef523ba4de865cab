#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Object;
class Registry;
class Slider;
class Text;
}  // namespace engine

/// A task's progress in words beside what shows it on screen. It reads one of:
/// - a progress bar (`bar`): how many steps of `step` it has moved towards its
///   goal, how many remain and how many the goal holds. A bar that counts up
///   aims at `goal` (its maximum when `goal` is 0 or less, or the entry of
///   `goals` for the road level in play listed in `levels`); one that counts
///   down (`countsDown`) runs from its maximum to its minimum;
/// - a set of objects (`objects`) without `words`: how many of them are
///   hidden, as the checkpoints a driver has passed;
/// - `objects` with `words`: the words of the last listed object that shows
///   (a load in the bucket, then in the truck), `format` while none shows.
/// The label shows only while `shownWith` does (when unset: while the bar
/// shows, or while this component's object does), and, where `onlyIn` lists
/// road levels, only in those (a shared bar some level shows without using).
/// `format` takes {done}, {left}, {total} and {percent}; each plain "{}"
/// reads done, then total.
class ProgressWords : public engine::Component {
 public:
  void on_enabled() override;
  void on_late_frame() override;
  void on_disabled() override;

  /// The words for the task as it stands now; empty with nothing to read.
  std::string words() const;

 private:
  friend void register_progress_words(engine::Registry& r);

  /// What the words say in numbers; for named stages, the stage shown (-1: none).
  struct Count {
    long done = 0;
    long total = 0;
  };
  Count count() const;
  std::string words_for(const Count& count) const;
  /// The words for `count` into `words`, within its room where it has enough.
  void write_words(const Count& count, std::string& words) const;
  long stage() const;
  Count bar_count() const;
  Count hidden_count() const;
  float goal() const;
  bool source_shows() const;
  /// Shows or hides the label with its source and writes the words.
  void update();

  engine::Ref<engine::Slider> bar_;                   // "bar"
  std::vector<engine::Ref<engine::Object>> objects_;  // "objects"
  std::vector<std::string> words_;                    // "words": one per object
  engine::Ref<engine::Text> label_;                   // "label"
  engine::Ref<engine::Object> shown_with_;            // "shownWith"
  std::string format_ = "{done} of {total}";          // "format"
  float step_ = 1.0f;                                 // "step": bar units per thing counted
  bool counts_down_ = false;                          // "countsDown"
  float goal_ = 0.0f;                                 // "goal"
  std::vector<int> levels_;       // "levels": road levels with a goal of their own
  std::vector<float> goals_;      // "goals": that goal, one per entry of levels
  std::vector<int> only_in_;      // "onlyIn": the road levels the words show in; empty: all
  std::optional<Count> written_;  // what the label says now
  std::string buffer_;            // where the words are made
};

void register_progress_words(engine::Registry& r);
