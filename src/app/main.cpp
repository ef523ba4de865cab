/*
 * Parses the command line, then runs one mode and returns its result as the exit status. When
 * several options are given, the order of the tests decides which one wins, so moving a test
 * changes the behaviour.
 */
#include <cstdio>
#include <variant>

#include "app/app_options.h"
#include "app/automation_mode.h"
#include "app/bench/bench_report.h"
#include "app/headless_demo.h"
#include "app/registration.h"
#include "app/registry_schema.h"
#include "app/walkthrough/campaign_mode.h"
#include "app/walkthrough/walkthrough_mode.h"
#include "app/window/layout_dump.h"
#include "app/window/window_mode.h"
#include "platform/core/log.h"
#include "platform/core/registry/registry.h"

int main(int argc, char** argv) {
  auto parsed = app::parse_options(argc, argv);
  if (const auto* early = std::get_if<app::EarlyExit>(&parsed)) {
    return early->status;
  }
  const auto& options = std::get<app::AppOptions>(parsed);
  // The game writes a debug line for many of its steps, more than a hundred
  // in a level; on the console they bury the error lines.
  engine::log().set_echo_debug(options.verbose);
  if (options.dump_schema) {
    // The schema is read from the registry, so the types have to be in it first.
    app::register_all_types();
    std::puts(app::registry_schema(engine::registry()).dump(2).c_str());
    return 0;
  }
  if (options.dump_layout) {
    return app::run_layout_dump(options);
  }
  const bool plays_headless = options.headless || options.walkthrough || options.automation ||
                              options.campaign || options.bench;
  // Screenshots and sound recording go to window mode even beside a headless option, so this test
  // stands before the headless modes. With none of those options given, window mode is the
  // default.
  if (options.screenshot || options.record_sound || !plays_headless) {
    return app::run_window_mode(options);
  }
  if (options.campaign) {
    return app::run_campaign_mode(options);
  }
  if (options.bench) {
    return app::run_bench_report(options);
  }
  if (options.walkthrough) {
    return app::run_walkthrough_mode(options);
  }
  if (options.automation) {
    return app::run_automation_mode(options);
  }
  return app::run_headless_demo(options);
}
