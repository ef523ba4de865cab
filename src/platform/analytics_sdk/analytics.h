#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/registry/service.h"

namespace engine {
class World;
}

/// The analytics service the game reports to.
namespace analytics_sdk {

/// The outcome of the dependency check; 0 means everything is present.
enum class DependencyStatus : int { available = 0, missing = 1 };

/// The SDK's default app instance: the handle events are reported under.
struct AnalyticsApp {
  std::string name = "[DEFAULT]";
};

/// One logged event; `time` is the run's real time in seconds when it was logged.
struct AnalyticsEvent {
  std::string name;
  double time = 0.0;
};

/// The analytics stand-in, a world service. The dependency check runs on a
/// thread of its own and calls back from there; a check started in a frame
/// has finished by the end of that frame, so a headless run stays repeatable.
/// Every event is appended as a JSON line to analytics.jsonl in the data
/// directory; memory keeps only the latest `kept_events` of them and counts
/// the older ones, so a long session does not grow without bound.
class Analytics : public engine::Service {
 public:
  static constexpr std::size_t kKeptEvents = 1000;

  /// `data_dir` empty: events go to memory only.
  explicit Analytics(std::filesystem::path data_dir = {}, std::size_t kept_events = kKeptEvents);
  ~Analytics() override;
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  /// Checks (and where it can, fixes) the SDK's dependencies off the calling
  /// thread; `done` runs on the check's thread with the status.
  void check_and_fix_dependencies(std::function<void(DependencyStatus)> done);
  AnalyticsApp& default_instance() { return app_; }
  /// Logs an event without parameters. Safe from any thread.
  void log_event(const std::string& name);

  /// What the next dependency checks report (configuration, the protocol).
  void set_dependency_status(DependencyStatus status);
  DependencyStatus dependency_status() const;
  /// The latest events, oldest first: at most `kept_events` of them.
  std::vector<AnalyticsEvent> events() const;
  /// Events logged this run that memory no longer holds (the file has them).
  std::size_t dropped_events() const;
  /// The file events are appended to; empty when kept in memory only.
  std::filesystem::path events_file() const;

  /// Waits for checks started this frame and takes the frame's clock.
  void end_of_frame(engine::World& world) override;
  /// Waits for every check started so far.
  void finish_checks();

 private:
  void append_to_file(const AnalyticsEvent& event);

  std::filesystem::path data_dir_;
  AnalyticsApp app_;
  mutable std::mutex mutex_;
  DependencyStatus status_ = DependencyStatus::available;
  double clock_ = 0.0;
  bool file_failed_ = false;
  std::size_t kept_events_;
  std::deque<AnalyticsEvent> events_;
  std::size_t dropped_events_ = 0;
  std::vector<std::thread> checks_;
};

/// The world's analytics service; one keeping events in memory is installed on
/// first use when the app has not installed its own.
Analytics& analytics(engine::World& world);

}  // namespace analytics_sdk
