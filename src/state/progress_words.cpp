/*
 * Turns a task's state into a pair of numbers, and that pair into label text, when enabled and on
 * each late frame. update() first settles whether the label shows, then takes the pair from
 * count(), which prefers named stages to the bar and the bar to hidden objects. write_words()
 * fills the text from the pair. The pair last written stays in written_, and the text is rebuilt
 * only when the new one differs.
 */
#include "state/progress_words.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "state/level_in_play.h"

namespace {

/// `units` in whole steps of `step` (a step of 0 or less counts units).
long whole_steps(float units, float step) {
  // Rounds to the nearest step, so a step counts from its halfway point: with a step of 5, 7 units
  // give 1 and 7.5 give 2.
  return std::lround(step > 0.0f ? units / step : units);
}

void replace_all(std::string& words, const std::string& token, long number) {
  const std::string digits = std::to_string(number);
  // The search resumes behind the digits just inserted, so inserted text is not scanned again.
  for (auto at = words.find(token); at != std::string::npos;
       at = words.find(token, at + digits.size())) {
    words.replace(at, token.size(), digits);
  }
}

}  // namespace

// Uses the bar without a null check: count() gets here through bar_count() only while the bar is
// live.
float ProgressWords::goal() const {
  const engine::Slider* bar = bar_.get();
  if (counts_down_) {
    return bar->min_value();
  }
  float goal = goal_;
  if (const auto level = level_in_play::road_level()) {
    const auto listed = std::find(levels_.begin(), levels_.end(), *level);
    const auto index = static_cast<std::size_t>(listed - levels_.begin());
    // A listed level without a matching entry in goals_ keeps the general goal_.
    if (listed != levels_.end() && index < goals_.size()) {
      goal = goals_[index];
    }
  }
  // A goal at or below the minimum means the whole bar, and one above the maximum is cut to it: on
  // a bar from 0 to 10, goals of 0, 4 and 15 give 10, 4 and 10.
  return goal > bar->min_value() ? std::min(goal, bar->max_value()) : bar->max_value();
}

ProgressWords::Count ProgressWords::bar_count() const {
  const engine::Slider* bar = bar_.get();
  if (counts_down_) {
    // Progress is the distance from the maximum: a bar from 10 down to 0 that stands at 7 gives 3
    // of 10 with a step of 1.
    return {whole_steps(bar->max_value() - bar->value(), step_),
            whole_steps(bar->max_value() - bar->min_value(), step_)};
  }
  return {whole_steps(bar->value() - bar->min_value(), step_),
          whole_steps(goal() - bar->min_value(), step_)};
}

ProgressWords::Count ProgressWords::hidden_count() const {
  Count count;
  for (const auto& ref : objects_) {
    // An object that is gone drops out of both numbers. Only the object's own active flag counts,
    // so one hidden through its parent is not yet done.
    if (const engine::Object* object = ref.get()) {
      ++count.total;
      count.done += object->active_self() ? 0 : 1;
    }
  }
  return count;
}

long ProgressWords::stage() const {
  // Bounded by the shorter list, because write_words() uses the result as an index into words_
  // without a check of its own.
  const std::size_t stages = std::min(objects_.size(), words_.size());
  // Runs backwards so that the last showing object wins: with objects 0 and 2 showing, the stage
  // is 2. The test comes before the decrement, which ends the loop at 0 without wrapping the
  // unsigned index.
  for (std::size_t i = stages; i-- > 0;) {
    const engine::Object* object = objects_[i].get();
    if (object != nullptr && object->active_in_hierarchy()) {
      return static_cast<long>(i);
    }
  }
  return -1;
}

ProgressWords::Count ProgressWords::count() const {
  if (!words_.empty()) {
    return {stage(), 0};
  }
  if (bar_.get() != nullptr) {
    return bar_count();
  }
  return hidden_count();
}

std::string ProgressWords::words() const {
  if (bar_.get() == nullptr && objects_.empty()) {
    return {};
  }
  return words_for(count());
}

std::string ProgressWords::words_for(const Count& count) const {
  std::string words;
  write_words(count, words);
  return words;
}

void ProgressWords::write_words(const Count& count, std::string& words) const {
  if (!words_.empty()) {
    words.assign(count.done >= 0 ? words_[static_cast<std::size_t>(count.done)] : format_);
    return;
  }
  // A bar past its goal reads as complete, 12 of 10 as 10. The inner max keeps the upper bound
  // from falling below 0, which std::clamp does not allow.
  const long done = std::clamp(count.done, 0L, std::max(count.total, 0L));
  words.assign(format_);
  for (const long number : {done, count.total}) {
    // Each pass fills the first "{}" still left, so "{} / {}" with 3 of 8 becomes "3 / 8".
    const auto at = words.find("{}");
    if (at != std::string::npos) {
      words.replace(at, 2, std::to_string(number));
    }
  }
  replace_all(words, "{done}", done);
  replace_all(words, "{left}", count.total - done);
  replace_all(words, "{total}", count.total);
  // Integer division rounds down, so 2 of 3 reads 66 and 100 appears only when everything is done.
  // A total of 0 reads 0 instead of dividing by zero.
  replace_all(words, "{percent}", count.total > 0 ? done * 100 / count.total : 0);
}

bool ProgressWords::source_shows() const {
  if (!only_in_.empty()) {
    const auto level = level_in_play::road_level();
    // With levels listed, having no road level in play hides the words too.
    if (!level || std::find(only_in_.begin(), only_in_.end(), *level) == only_in_.end()) {
      return false;
    }
  }
  if (const engine::Object* shown_with = shown_with_.get()) {
    return shown_with->active_in_hierarchy();
  }
  if (const engine::Slider* bar = bar_.get()) {
    return bar->object().active_in_hierarchy();
  }
  // Counted objects with nothing to follow: the words show with this component.
  return !objects_.empty();
}

void ProgressWords::on_enabled() {
  update();
}

void ProgressWords::on_late_frame() {
  update();
}

void ProgressWords::update() {
  engine::Text* label = label_.get();
  if (label == nullptr) {
    return;
  }
  const bool shows = source_shows();
  if (label->object().active_self() != shows) {
    label->object().set_active(shows);
  }
  if (!shows) {
    return;
  }
  if (bar_.get() == nullptr && objects_.empty()) {
    return;
  }
  // Words are made only when what they say changes: a frame of play that
  // moves nothing allocates nothing.
  const Count now = count();
  // The comparison is with the last pair written here, not with the label's text, so a change of
  // format_ alone does not rewrite the label.
  if (!written_ || now.done != written_->done || now.total != written_->total) {
    if (buffer_.capacity() < format_.size() + 32) {
      buffer_.reserve(format_.size() + 32);
    }
    write_words(now, buffer_);
    label->assign_text(buffer_);
    written_ = now;
  }
}

void ProgressWords::on_disabled() {
  // The words leave with what they describe: a level group or panel that
  // goes takes its bar and this component with it.
  if (engine::Text* label = label_.get()) {
    label->object().set_active(false);
  }
}

void register_progress_words(engine::Registry& r) {
  using P = ProgressWords;
  r.component<P>("ProgressWords")
      .field("bar", &P::bar_)
      .field("objects", &P::objects_)
      .field("words", &P::words_)
      .field("label", &P::label_)
      .field("shownWith", &P::shown_with_)
      .field("format", &P::format_)
      .field("step", &P::step_)
      .field("countsDown", &P::counts_down_)
      .field("goal", &P::goal_)
      .field("levels", &P::levels_)
      .field("goals", &P::goals_)
      .field("onlyIn", &P::only_in_);
}
