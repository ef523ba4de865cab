/*
 * Plays a checked walkthrough in a session's world. The world is first brought to a fresh start
 * and the scene loaded, then the steps run in order, and then frames are stepped until an end
 * shows or the time is up. `drive` works on an Autopilot directly, while the other steps go out as
 * protocol commands through run(). A failing step leaves by exception, which play_steps turns into
 * a report and a result. One WalkthroughOutcome is passed along by reference and gathers the
 * frames run.
 */
#include "app/walkthrough/walkthrough_player.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "app/echoed_text.h"
#include "app/paths/path_resolver.h"
#include "app/paths/path_watch.h"
#include "app/protocol/frame_stepping.h"
#include "app/protocol/json_match.h"
#include "platform/ads_sdk/ad_network.h"
#include "platform/core/object.h"
#include "platform/core/registry/registry.h"
#include "platform/core/world/world.h"
#include "platform/scene_io/value_json.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/vehicle.h"

namespace app {

namespace {

// Where the result screen shows its panels.
constexpr const char* kCompletePanelShown = "GP_Manager.Complete_Panel.activeInHierarchy";
constexpr const char* kFailedPanelShown = "GP_Manager.Failed_Panel.activeInHierarchy";

/// A step that ends the walkthrough early: "timeout" or "stopped".
struct StepStop {
  // Becomes the outcome's result word. The struct is not a std::exception, so play_steps needs a
  // catch of its own for it.
  std::string result;
  std::string reason;
};

std::string seconds_text(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", seconds);
  return text;
}

// Writes the value on one line. The replace handler puts a substitute character for invalid UTF-8,
// on which dump would otherwise throw while a message is being built.
std::string shown(const nlohmann::json& value) {
  return echoed(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The path may name an object, whose Vehicle component is taken, or a component, which must itself
// be a Vehicle. A dead reference or any other value gives null, which drive() reports.
engine::Vehicle* vehicle_at(engine::World& world, const std::string& path) {
  const Place place = resolve_path(world, path);
  if (const auto* ref = place.value.get_if<engine::Ref<engine::Object>>()) {
    if (const engine::Object* object = ref->get()) {
      return object->get_component<engine::Vehicle>();
    }
  }
  if (const auto* ref = place.value.get_if<engine::Ref<engine::Component>>()) {
    return engine::ref_cast<engine::Vehicle>(*ref).get();
  }
  return nullptr;
}

// Takes a component of any type, since only the position of its object is wanted. It throws where
// vehicle_at returns null, as no position could stand for "none".
engine::Vec3 position_of(engine::World& world, const std::string& path) {
  const Place place = resolve_path(world, path);
  if (const auto* ref = place.value.get_if<engine::Ref<engine::Object>>()) {
    if (const engine::Object* object = ref->get()) {
      return object->position();
    }
  }
  if (const auto* ref = place.value.get_if<engine::Ref<engine::Component>>()) {
    if (const engine::Component* component = ref->get()) {
      return component->object().position();
    }
  }
  throw CommandError("path \"" + echoed(path) + "\" does not name a live object");
}

}  // namespace

// The player gets the protocol's own commands, without `walkthrough`, which
// make_automation_commands adds separately.
WalkthroughPlayer::WalkthroughPlayer(Session& session)
    : session_(session), commands_(make_command_table()) {}

// The build order is the one thing checked against the world up front. Whether a step's path leads
// anywhere is found out when that step plays.
void WalkthroughPlayer::check(const Walkthrough& walkthrough) const {
  if (!session_.world.scenes().build_index_of(walkthrough.scene)) {
    throw WalkthroughError("\"scene\": \"" + echoed(walkthrough.scene) +
                           "\" is not in the build order");
  }
}

// Works on a copy of the fields, adding "cmd" to make them a full request. What the command throws
// passes through: in a step it ends as "stopped".
nlohmann::json WalkthroughPlayer::run(const char* command, const nlohmann::json& fields) {
  const Command* found = commands_.find(command);
  if (found == nullptr) {
    throw std::logic_error(std::string("no protocol command \"") + command + "\"");
  }
  nlohmann::json body = fields;
  body["cmd"] = command;
  return (*found)(session_, Request(body));
}

std::optional<ExpectedEnd::Kind> WalkthroughPlayer::end_now(const ExpectedEnd& expected,
                                                            EndWatch& watch) {
  auto holds = [&](ExpectedEnd::Kind kind) {
    switch (kind) {
      case ExpectedEnd::Kind::complete:
        // A watch may have no value to give, as the test for `value` below shows. An empty one
        // never equals true, so a panel that cannot be read counts as not shown.
        return watch.complete_panel.value() == nlohmann::json(true);
      case ExpectedEnd::Kind::failed:
        return watch.failed_panel.value() == nlohmann::json(true);
      case ExpectedEnd::Kind::value: {
        // watch.value exists only when a value is expected, and this case is reached only then:
        // the loop below asks for the two panels alone.
        const auto value = watch.value->value();
        return value && json_matches(*value, expected.equals);
      }
    }
    return false;
  };
  // The expected end first: a value checked after completion must not lose
  // to the complete panel that is showing as well.
  if (holds(expected.kind)) {
    return expected.kind;
  }
  // The wrong end finishes the wait too, so a run that expects "complete" and fails is over at
  // once and does not use up its time.
  for (const auto other : {ExpectedEnd::Kind::complete, ExpectedEnd::Kind::failed}) {
    if (other != expected.kind && holds(other)) {
      return other;
    }
  }
  return std::nullopt;
}

// Hands the vehicle to an Autopilot on its object, adding one if there is none, and steps frames
// until that is done, has failed, is gone or runs out of time. Returns the text for the step's
// line; every other ending throws.
std::string WalkthroughPlayer::drive(const WalkStep& step, float dt, WalkthroughOutcome& outcome) {
  engine::World& world = session_.world;
  const std::string path = step.body["vehicle"].get<std::string>();
  engine::Vehicle* vehicle = vehicle_at(world, path);
  if (vehicle == nullptr) {
    throw CommandError("path \"" + echoed(path) + "\" does not name a live vehicle");
  }
  // Taken once, before the drive starts, so a "to_object" that moves is not followed.
  engine::Vec3 target;
  if (step.body.contains("to")) {
    const auto& to = step.body["to"];
    target = engine::Vec3(to[0].get<float>(), to[1].get<float>(), to[2].get<float>());
  } else {
    target = position_of(world, step.body["to_object"].get<std::string>());
  }
  engine::Object& object = vehicle->object();
  engine::Autopilot* pilot = object.get_component<engine::Autopilot>();
  if (pilot == nullptr) {
    pilot = &object.add_component<engine::Autopilot>();
  }
  const double max_seconds = step.body.value("max_seconds", kDefaultDriveSeconds);
  pilot->set_vehicle(engine::Ref<engine::Vehicle>(*vehicle));
  // Without a "tolerance" the autopilot keeps the one it has, which may come from an earlier drive
  // of the same vehicle.
  if (step.body.contains("tolerance")) {
    pilot->set_tolerance(step.body["tolerance"].get<float>());
  }
  pilot->set_timeout(static_cast<float>(max_seconds));
  pilot->drive_to(target);
  // The frames run game code that may destroy the autopilot, so it is held by a Ref and fetched
  // anew after each frame; the plain pointer could dangle.
  const engine::Ref<engine::Autopilot> driving(*pilot);
  const WaitOutcome waited = step_until(world, dt, max_seconds, [&] {
    const engine::Autopilot* now = driving.get();
    return now == nullptr || !now->enabled() || now->done() || now->failed();
  });
  // Added before the tests below can throw, so the frames of a failed drive are counted as well.
  outcome.frames += waited.frames;
  engine::Autopilot* now = driving.get();
  // Tested first because the other questions need a live autopilot. After the test for failure,
  // one that is not done can only have run out of time.
  if (now == nullptr || !now->enabled()) {
    throw StepStop{"stopped", "the autopilot was removed or disabled on the way"};
  }
  if (now->failed()) {
    throw StepStop{"stopped", "the autopilot gave up: " + now->failure()};
  }
  if (!now->done()) {
    // Stops the autopilot from steering on once the step has given up.
    now->cancel();
    throw StepStop{"timeout", "not there after " + seconds_text(waited.seconds)};
  }
  return "arrived after " + seconds_text(waited.seconds);
}

std::string WalkthroughPlayer::play_step(const WalkStep& step, float dt,
                                         WalkthroughOutcome& outcome) {
  const nlohmann::json& body = step.body;
  const std::string& kind = step.kind;
  if (kind == "press" || kind == "release" || kind == "click") {
    run(kind.c_str(), {{"path", body["path"]}});
    return "done";
  }
  if (kind == "hold") {
    run("press", {{"path", body["path"]}});
    const auto ran = run("run", {{"seconds", body["seconds"]}, {"dt", dt}});
    // The count is taken from the command's answer and not worked out from the seconds, so the
    // total is what was really run.
    outcome.frames += ran["frames"].get<std::int64_t>();
    run("release", {{"path", body["path"]}});
    return "held for " + seconds_text(body["seconds"].get<double>());
  }
  if (kind == "call") {
    // A step without "args" calls the method with an empty list.
    const auto answer = run("call", {{"path", body["path"]},
                                     {"method", body["method"]},
                                     {"args", body.value("args", nlohmann::json::array())}});
    return answer.contains("result") ? "returned " + shown(answer["result"]) : "done";
  }
  if (kind == "set") {
    run("set", {{"path", body["path"]}, {"value", body["value"]}});
    return "done";
  }
  if (kind == "wait") {
    const auto ran = run("run", {{"seconds", body["seconds"]}, {"dt", dt}});
    outcome.frames += ran["frames"].get<std::int64_t>();
    return "waited " + seconds_text(body["seconds"].get<double>());
  }
  if (kind == "wait_until") {
    const auto answer = run("until", {{"path", body["path"]},
                                      {"equals", body["equals"]},
                                      {"max_seconds", body["max_seconds"]},
                                      {"dt", dt}});
    outcome.frames += answer["frames"].get<std::int64_t>();
    // Running out of time is not an error to the `until` command: it answers with "met" not true,
    // and the step is turned into a timeout here. The frames were added above, so they count
    // either way.
    if (answer["met"] != true) {
      throw StepStop{"timeout", body["path"].get<std::string>() + " is still " +
                                    shown(answer["value"]) + " after " +
                                    seconds_text(answer["seconds"].get<double>()) + ", not " +
                                    shown(body["equals"])};
    }
    return "met after " + seconds_text(answer["seconds"].get<double>());
  }
  if (kind == "expect") {
    const auto answer = run("get", {{"path", body["path"]}});
    // Compared once, with no frame run in between; a value that needs time to come belongs in a
    // `wait_until`.
    if (!json_matches(answer["value"], body["equals"])) {
      throw StepStop{"stopped", body["path"].get<std::string>() + " is " + shown(answer["value"]) +
                                    ", expected " + shown(body["equals"])};
    }
    return "holds";
  }
  if (kind == "drive") {
    return drive(step, dt, outcome);
  }
  if (kind == "finish_ad" || kind == "close_ad") {
    // The step table allows "if_shown" on close_ad alone, so for finish_ad this is always false.
    return end_ad(kind == "finish_ad", body.value("if_shown", false));
  }
  // parse_walkthrough lets no other kind through.
  throw StepStop{"stopped", "no such step kind"};
}

std::string WalkthroughPlayer::end_ad(bool with_reward, bool only_if_shown) {
  // Named before it goes, for the step's line.
  const nlohmann::json on_screen = run("ads", {{"state", true}})["fullscreen"];
  // With "if_shown" a missing ad is a normal result. Without it the command is sent regardless,
  // and it is for the command to refuse.
  if (only_if_shown && !on_screen.is_object()) {
    return "no ad on screen";
  }
  run("ads", {{with_reward ? "finish" : "close", true}});
  const std::string format = on_screen.is_object() ? on_screen.value("format", "ad") : "ad";
  return (with_reward ? "finished the " : "closed the ") + format +
         (with_reward ? " on screen" : " on screen without its reward");
}

WalkthroughOutcome WalkthroughPlayer::play(const Walkthrough& walkthrough,
                                           const std::function<void(const StepReport&)>& report) {
  const auto wall_start = std::chrono::steady_clock::now();
  engine::World& world = session_.world;
  const double game_start = world.time().time();
  auto game_now = [&] { return world.time().time() - game_start; };
  WalkthroughOutcome outcome;
  // Every way out of play() goes through here, so the times are filled in for failures too. The
  // result comes by value: finish(outcome.result) hands over a copy, and the move does not read
  // the string it writes to.
  auto finish = [&](std::string result) {
    outcome.result = std::move(result);
    outcome.game_seconds = game_now();
    outcome.wall_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    return outcome;
  };

  // A fresh start, as in a new process: statics at their start values,
  // nothing stored but what the walkthrough chooses, time running at its
  // normal rate, then the scene. So a walkthrough plays the same whatever
  // the session did before it.
  try {
    // Objects kept across loads by an earlier run (the ad manager, ...) go
    // too: with the statics that named them reset, the scene would make a
    // second one beside each, and every run from start-up would add more.
    std::vector<engine::Object*> survivors;
    // Collected before the first is destroyed, since destroying a root could change the list being
    // walked.
    for (const auto& root : world.scenes().survivors().roots()) {
      survivors.push_back(root.get());
    }
    for (engine::Object* survivor : survivors) {
      world.destroy_now(*survivor);
    }
    engine::registry().reset_statics();
    // The services' own state too (a vibration count, the audio pause, ...):
    // a walkthrough may read it through the engine's globals.
    for (engine::Service* service : world.services()) {
      service->fresh_start(world);
    }
    // The ad network as a new process meets it: a second start-up must
    // wait for it to initialise as the first did.
    if (auto* network = world.find_service<ads_sdk::AdNetwork>()) {
      network->start_afresh();
    }
    // Cleared before the walkthrough's own entries are stored, or they would be wiped as well.
    run("prefs.clear", nlohmann::json::object());
    for (const auto& [key, value] : walkthrough.prefs) {
      run("prefs.set", {{"key", key}, {"value", value}});
    }
    run("set", {{"path", "Time.timeScale"}, {"value", 1}});
    // Physics steps fall on the same frames as in a new process: an earlier
    // walkthrough's leftover part of a step would move every step after it.
    world.restart_physics_clock();
    // Comes last, so that the scene's objects start up with the preferences, statics and time
    // scale set above.
    run("load", {{"scene", walkthrough.scene}});
  } catch (const std::exception& e) {
    // No step is named, because none has run; report() is not called either.
    outcome.reason = e.what();
    return finish("stopped");
  }

  // On false, play_steps has already set the result, the step and the reason, and finish() only
  // adds the times.
  if (!play_steps(walkthrough.steps, walkthrough.dt, game_start, outcome, report)) {
    return finish(outcome.result);
  }
  const std::optional<ExpectedEnd::Kind> came =
      await_end(walkthrough.expected, walkthrough.dt, walkthrough.end_within, outcome);
  if (!came) {
    outcome.reason = "no end came within " + seconds_text(walkthrough.end_within);
    return finish("timeout");
  }
  // An end of the other kind still gives its name as the result, but the walkthrough has not
  // passed.
  outcome.passed = *came == walkthrough.expected.kind;
  return finish(end_name(*came));
}

// Reports each step as soon as it is over. The first failing one is reported too, as the last
// line, and the steps after it do not run.
bool WalkthroughPlayer::play_steps(const std::vector<WalkStep>& steps, float dt, double game_start,
                                   WalkthroughOutcome& outcome,
                                   const std::function<void(const StepReport&)>& report) {
  engine::World& world = session_.world;
  auto game_now = [&] { return world.time().time() - game_start; };
  for (const WalkStep& step : steps) {
    StepReport line{step.number, step.kind, step.origin, {}, 0.0};
    try {
      line.text = play_step(step, dt, outcome);
    } catch (const StepStop& stop) {
      outcome.result = stop.result;
      outcome.step = step.number;
      outcome.reason = stop.reason;
      line.text = stop.result + ": " + stop.reason;
      line.game_seconds = game_now();
      report(line);
      return false;
    } catch (const std::exception& e) {
      outcome.result = "stopped";
      outcome.step = step.number;
      outcome.reason = e.what();
      line.text = std::string("stopped: ") + e.what();
      line.game_seconds = game_now();
      report(line);
      return false;
    }
    // Time since play() began, not how long this step took.
    line.game_seconds = game_now();
    report(line);
  }
  return true;
}

std::optional<ExpectedEnd::Kind> WalkthroughPlayer::await_end(const ExpectedEnd& expected, float dt,
                                                              double within,
                                                              WalkthroughOutcome& outcome) {
  engine::World& world = session_.world;
  // Each path is read after every frame; each is found once for the wait.
  EndWatch watch{PathWatch(world, kCompletePanelShown), PathWatch(world, kFailedPanelShown),
                 expected.kind == ExpectedEnd::Kind::value
                     ? std::make_unique<PathWatch>(world, expected.path)
                     : nullptr};
  std::optional<ExpectedEnd::Kind> came;
  // The test leaves its latest answer in `came`, so it still holds the end that stopped the wait,
  // or nothing if the time ran out.
  const WaitOutcome waited = step_until(world, dt, within, [&] {
    came = end_now(expected, watch);
    return came.has_value();
  });
  outcome.frames += waited.frames;
  return came;
}

// Gives a line such as "[  12.50 s] step 4 (click, road_00.json step 3): done"; the origin part is
// left out for the file's own steps. The padded time keeps the lines in columns.
std::string report_line(const StepReport& report) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "[%7.2f s] ", report.game_seconds);
  const std::string from = report.origin.empty() ? "" : ", " + report.origin;
  return stamp + ("step " + std::to_string(report.number) + " (" + report.kind + from +
                  "): " + report.text);
}

std::string outcome_line(const WalkthroughOutcome& outcome, const Walkthrough& walkthrough) {
  std::string line = outcome.result + " (expected " + end_name(walkthrough.expected.kind) +
                     ") after " + seconds_text(outcome.game_seconds) + " of game time, " +
                     seconds_text(outcome.wall_seconds) + " of wall time";
  if (!outcome.reason.empty()) {
    // A step number above 0 means that a step failed; a failed start or a missing end gives its
    // reason alone.
    line += outcome.step > 0 ? "; step " + std::to_string(outcome.step) + ": " : "; ";
    line += outcome.reason;
  }
  return line;
}

nlohmann::json outcome_fields(const WalkthroughOutcome& outcome) {
  nlohmann::json fields = {{"result", outcome.result},
                           {"passed", outcome.passed},
                           {"seconds", outcome.game_seconds},
                           {"frames", outcome.frames},
                           {"wall_seconds", outcome.wall_seconds}};
  // Both fields come together or not at all. A walkthrough that reached the wrong end has "passed"
  // false and neither of them.
  if (!outcome.reason.empty()) {
    fields["step"] = outcome.step;
    fields["reason"] = outcome.reason;
  }
  return fields;
}

}  // namespace app
