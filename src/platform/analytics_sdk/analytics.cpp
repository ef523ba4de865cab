/*
 * Keeps the latest events in memory up to a limit and, given a data directory, appends each one to
 * a file as a line of JSON. Dependency checks answer on threads of their own, which are joined at
 * the end of the frame. The event clock moves only there too, so events logged within one frame
 * carry the same time.
 */
#include "platform/analytics_sdk/analytics.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/world/world.h"

namespace analytics_sdk {

Analytics::Analytics(std::filesystem::path data_dir, std::size_t kept_events)
    : data_dir_(std::move(data_dir)), kept_events_(kept_events) {}

Analytics::~Analytics() {
  finish_checks();
}

void Analytics::check_and_fix_dependencies(std::function<void(DependencyStatus)> done) {
  std::lock_guard lock(mutex_);
  // Copied now, so a later `set_dependency_status` doesn't change the answer to this check.
  const DependencyStatus status = status_;
  checks_.emplace_back([done = std::move(done), status] {
    if (done) {
      done(status);
    }
  });
}

void Analytics::log_event(const std::string& name) {
  AnalyticsEvent event;
  {
    std::lock_guard lock(mutex_);
    event = {name, clock_};
    events_.push_back(event);
    // With a limit of 3, the fourth event pushes out the first and the dropped count becomes 1.
    if (events_.size() > kept_events_) {
      events_.pop_front();
      ++dropped_events_;
    }
    // Called with `mutex_` held, which keeps the lines in the file in the same order as the events
    // in memory.
    append_to_file(event);
  }
}

void Analytics::append_to_file(const AnalyticsEvent& event) {
  if (data_dir_.empty() || file_failed_) {
    return;
  }
  const std::filesystem::path file = data_dir_ / "analytics.jsonl";
  std::ofstream out(file, std::ios::app);
  out << nlohmann::json{{"name", event.name}, {"time", event.time}}.dump() << '\n';
  if (!out) {
    // Once: the event is still kept in memory, and the game runs on.
    file_failed_ = true;
    engine::log().error("analytics: cannot append to " + file.string() +
                        "; events are kept in memory only");
  }
}

void Analytics::set_dependency_status(DependencyStatus status) {
  std::lock_guard lock(mutex_);
  status_ = status;
}

DependencyStatus Analytics::dependency_status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

std::vector<AnalyticsEvent> Analytics::events() const {
  std::lock_guard lock(mutex_);
  return {events_.begin(), events_.end()};
}

std::size_t Analytics::dropped_events() const {
  std::lock_guard lock(mutex_);
  return dropped_events_;
}

std::filesystem::path Analytics::events_file() const {
  return data_dir_.empty() ? std::filesystem::path() : data_dir_ / "analytics.jsonl";
}

void Analytics::finish_checks() {
  std::vector<std::thread> running;
  {
    std::lock_guard lock(mutex_);
    // The threads are taken out under the lock but joined without it: a check's callback may call
    // `log_event`, which needs `mutex_`, and joining while holding it would deadlock.
    running.swap(checks_);
  }
  for (auto& check : running) {
    check.join();
  }
}

void Analytics::end_of_frame(engine::World& world) {
  // Must come before the lock, because `finish_checks` takes `mutex_` itself.
  finish_checks();
  std::lock_guard lock(mutex_);
  clock_ = world.time().real_time();
}

Analytics& analytics(engine::World& world) {
  if (auto* service = world.find_service<Analytics>()) {
    return *service;
  }
  return world.add_service(std::make_unique<Analytics>());
}

}  // namespace analytics_sdk
