/*
 * Turns walkthrough JSON into a checked Walkthrough, or throws WalkthroughError at the first
 * problem found. Text from a file is read up to a size limit and parsed, then the top-level fields
 * are checked in a fixed order. Ordinary steps are matched against a table of kinds, while an
 * include step is replaced by the steps of the file it names. That recursion shares one chain of
 * open files, which stops loops and limits depth. The frame budget is counted on each finished
 * step list, so an included file must fit it alone and again as part of its includer.
 */
#include "app/walkthrough/walkthrough_file.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>

#include "app/echoed_text.h"
#include "app/json_text.h"
#include "app/paths/path_head.h"
#include "app/paths/path_place.h"
#include "app/protocol/command_request.h"
#include "app/protocol/frame_stepping.h"
#include "platform/scene_io/value_json.h"

namespace app {

namespace {

// What check_field demands of a value. `positive` refuses 0, which `seconds` accepts, and is not
// put through frames_to_cover; `any` takes every JSON value, null included.
enum class FieldKind { path, string, seconds, positive, point, list, flag, any };

struct FieldSpec {
  const char* name;
  FieldKind kind;
  bool required;
};

struct StepKind {
  const char* name;
  std::vector<FieldSpec> fields;
};

// Used when the file has no top-level "max_seconds". It counts towards the frame budget: 60 s in
// frames of 1/60 s are 3600 frames.
constexpr double kDefaultEndWithin = 60.0;
// Files a walkthrough may include through one another; more is a loop in all
// but name.
constexpr std::size_t kMaxIncludeDepth = 8;

/// The files being read, outermost first: an include of one of them is a loop.
using IncludeChain = std::vector<std::filesystem::path>;

Walkthrough parse_in_chain(std::string_view text, const std::filesystem::path& folder,
                           IncludeChain& chain);
// Declared ahead because the calls form a ring: include_steps calls this, and this reaches
// include_steps again through parse_document.
Walkthrough read_in_chain(const std::filesystem::path& file, IncludeChain& chain);
Walkthrough parse_document(const nlohmann::json& file, const std::filesystem::path& folder,
                           IncludeChain& chain);

// The table parse_step checks against. A new kind needs an entry here, a branch in
// WalkthroughPlayer::play_step and, if it runs frames, a branch in check_frame_budget. `include`
// has no entry because parse_document replaces it before parse_step could see it. `drive` lists
// both of its targets as optional; parse_step demands exactly one of them.
const std::vector<StepKind>& step_kinds() {
  static const std::vector<StepKind> kinds = {
      {"press", {{"path", FieldKind::path, true}}},
      {"release", {{"path", FieldKind::path, true}}},
      {"click", {{"path", FieldKind::path, true}}},
      {"hold", {{"path", FieldKind::path, true}, {"seconds", FieldKind::seconds, true}}},
      {"call",
       {{"path", FieldKind::path, true},
        {"method", FieldKind::string, true},
        {"args", FieldKind::list, false}}},
      {"set", {{"path", FieldKind::path, true}, {"value", FieldKind::any, true}}},
      {"drive",
       {{"vehicle", FieldKind::path, true},
        {"to", FieldKind::point, false},
        {"to_object", FieldKind::path, false},
        {"tolerance", FieldKind::positive, false},
        {"max_seconds", FieldKind::seconds, false}}},
      {"wait", {{"seconds", FieldKind::seconds, true}}},
      {"wait_until",
       {{"path", FieldKind::path, true},
        {"equals", FieldKind::any, true},
        {"max_seconds", FieldKind::seconds, true}}},
      {"expect", {{"path", FieldKind::path, true}, {"equals", FieldKind::any, true}}},
      {"finish_ad", {}},
      {"close_ad", {{"if_shown", FieldKind::flag, false}}},
  };
  return kinds;
}

std::string in_quotes(std::string_view text) {
  return "\"" + echoed(text) + "\"";
}

std::string found(const nlohmann::json& value) {
  return echoed(engine::describe_json(value));
}

// The type test comes first because get<double> throws on a string or a list. 0 passes, -0.5 does
// not.
bool is_seconds(const nlohmann::json& value) {
  return value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() >= 0.0;
}

bool is_point(const nlohmann::json& value) {
  if (!value.is_array() || value.size() != 3) {
    return false;
  }
  for (const auto& entry : value) {
    if (!entry.is_number() || !std::isfinite(entry.get<double>())) {
      return false;
    }
  }
  return true;
}

/// The frames `seconds` take at `dt`, as a double so that no sum can overflow.
double frames_in(double seconds, float dt) {
  // Taking 1e-6 off before rounding up absorbs the small error of a float dt: 0.5 s at 0.02f
  // divides to about 25.0000006, which gives 25 frames and not 26.
  return std::ceil(seconds / static_cast<double>(dt) - 1e-6);
}

/// Refuses a walkthrough whose steps and end together may run more than
/// kMaxWalkthroughFrames: each waiting step is counted at its longest.
void check_frame_budget(const Walkthrough& walkthrough) {
  // The wait for the end is counted first, then the steps that run frames; other kinds add
  // nothing. At 1/60 s, an end of 60 s and one wait of 10 s make 3600 + 600 = 4200 frames.
  double frames = frames_in(walkthrough.end_within, walkthrough.dt);
  for (const WalkStep& step : walkthrough.steps) {
    const nlohmann::json& body = step.body;
    if (step.kind == "hold" || step.kind == "wait") {
      // Reading a missing key from a const JSON object is undefined behaviour, so this relies on
      // parse_step having required "seconds". The optional "max_seconds" of a drive goes through
      // value() with a default instead.
      frames += frames_in(body["seconds"].get<double>(), walkthrough.dt);
    } else if (step.kind == "wait_until") {
      frames += frames_in(body["max_seconds"].get<double>(), walkthrough.dt);
    } else if (step.kind == "drive") {
      frames += frames_in(body.value("max_seconds", kDefaultDriveSeconds), walkthrough.dt);
    }
  }
  if (frames > static_cast<double>(kMaxWalkthroughFrames)) {
    char count[32];
    std::snprintf(count, sizeof count, "%.0f", frames);
    throw WalkthroughError("its steps and its end may run " + std::string(count) +
                           " frames, more than the " + std::to_string(kMaxWalkthroughFrames) +
                           " one walkthrough may run");
  }
}

/// Throws with `where` in front of `what`.
[[noreturn]] void refuse(const std::string& where, const std::string& what) {
  throw WalkthroughError(where + ": " + what);
}

// Checks one field that is present; the caller deals with missing ones. `dt` matters to `seconds`
// alone.
void check_field(const std::string& where, const FieldSpec& spec, const nlohmann::json& value,
                 float dt) {
  const std::string name = std::string("\"") + spec.name + "\"";
  switch (spec.kind) {
    case FieldKind::path:
      if (!value.is_string()) {
        refuse(where, name + " must be a path string, found " + found(value));
      }
      // check_path gets the text and no world, so a well-formed path to an object that does not
      // exist passes here and fails when its step plays.
      try {
        check_path(value.get<std::string>());
      } catch (const PathError& e) {
        refuse(where, name + ": " + e.what());
      }
      return;
    case FieldKind::string:
      if (!value.is_string()) {
        refuse(where, name + " must be a string, found " + found(value));
      }
      return;
    case FieldKind::seconds:
      if (!is_seconds(value)) {
        refuse(where, name + " must be a number of seconds of 0 or more, found " + found(value));
      }
      // Called for its refusal alone; the frame count it returns is dropped. Its CommandError is
      // turned into a WalkthroughError, the one type that callers of the readers catch.
      try {
        frames_to_cover(value.get<double>(), dt, spec.name);
      } catch (const CommandError& e) {
        refuse(where, e.what());
      }
      return;
    case FieldKind::positive:
      if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() <= 0) {
        refuse(where, name + " must be a number above 0, found " + found(value));
      }
      return;
    case FieldKind::point:
      if (!is_point(value)) {
        refuse(where, name + " must be a point [x, y, z], found " + found(value));
      }
      return;
    case FieldKind::list:
      if (!value.is_array()) {
        refuse(where, name + " must be a list, found " + found(value));
      }
      return;
    case FieldKind::flag:
      if (!value.is_boolean()) {
        refuse(where, name + " must be true or false, found " + found(value));
      }
      return;
    case FieldKind::any:
      return;
  }
}

// Checks the kind first, then stray fields, then missing and mistyped ones, and throws at the
// first problem. The body is kept whole, "do" and "note" included, and the player reads its fields
// from there without checking them again.
WalkStep parse_step(const nlohmann::json& body, int number, float dt) {
  const std::string step = "step " + std::to_string(number);
  if (!body.is_object()) {
    refuse(step,
           "expected an object such as {\"do\": \"click\", \"path\": \"/Canvas/OK\"}, found " +
               found(body));
  }
  const auto kind_field = body.find("do");
  if (kind_field == body.end()) {
    refuse(step, "missing \"do\"");
  }
  if (!kind_field->is_string()) {
    refuse(step, "\"do\" must be a string, found " + found(*kind_field));
  }
  const std::string kind = kind_field->get<std::string>();
  const std::string where = step + " (" + echoed(kind) + ")";
  const StepKind* spec = nullptr;
  for (const StepKind& candidate : step_kinds()) {
    if (kind == candidate.name) {
      spec = &candidate;
    }
  }
  if (spec == nullptr) {
    refuse(where, "unknown step kind " + in_quotes(kind));
  }
  // Stray fields are looked for before missing ones, so a misspelling is named as such: {"do":
  // "wait", "secnds": 2} is refused for its unknown field "secnds", not for lacking "seconds".
  for (const auto& [key, value] : body.items()) {
    if (key == "do") {
      continue;
    }
    if (key == "note") {
      if (!value.is_string()) {
        refuse(where, "\"note\" must be a string, found " + found(value));
      }
      continue;
    }
    bool known = false;
    for (const FieldSpec& field : spec->fields) {
      known = known || key == field.name;
    }
    if (!known) {
      refuse(where, "unknown field " + in_quotes(key));
    }
  }
  for (const FieldSpec& field : spec->fields) {
    const auto value = body.find(field.name);
    if (value == body.end()) {
      if (field.required) {
        refuse(where, std::string("missing \"") + field.name + "\"");
      }
      continue;
    }
    check_field(where, field, *value, dt);
  }
  // The two tests are equal when both targets are given or neither is, and both cases are refused.
  if (kind == "drive" && body.contains("to") == body.contains("to_object")) {
    refuse(where, "needs one of \"to\" (a point) or \"to_object\" (a path)");
  }
  return WalkStep{number, kind, body, {}};
}

/// The steps of the walkthrough that `body` (an `include` step) names, taken
/// in place of it: numbered from `number`, the include's own number, onwards.
std::vector<WalkStep> include_steps(const nlohmann::json& body, int number,
                                    const std::filesystem::path& folder, IncludeChain& chain) {
  const std::string where = "step " + std::to_string(number) + " (include)";
  // parse_step never sees an include, so its rules on stray fields and on "note" are applied again
  // here.
  for (const auto& [key, value] : body.items()) {
    if (key == "do" || key == "file") {
      continue;
    }
    if (key == "note") {
      if (!value.is_string()) {
        refuse(where, "\"note\" must be a string, found " + found(value));
      }
      continue;
    }
    refuse(where, "unknown field " + in_quotes(key));
  }
  const auto file = body.find("file");
  if (file == body.end()) {
    refuse(where, "missing \"file\"");
  }
  if (!file->is_string() || file->get<std::string>().empty()) {
    refuse(where, "\"file\" must be the name of a walkthrough file, found " + found(*file));
  }
  const std::string name = file->get<std::string>();
  const std::filesystem::path relative(name);
  // Joining an absolute path to `folder` would replace the folder, so absolute names are refused.
  // A ".." is refused wherever it stands, even if it would cancel out: "a/b.json" passes,
  // "a/../b.json" does not.
  bool plain = !relative.is_absolute() && !relative.has_root_name();
  for (const auto& part : relative) {
    plain = plain && part != "..";
  }
  if (!plain) {
    refuse(where, "\"file\": " + in_quotes(name) +
                      " must name a file in this walkthrough's folder or below it");
  }
  // An empty folder marks text that came from no file; read_in_chain passes "." for a bare file
  // name, so a file never gets here with an empty one.
  if (folder.empty()) {
    refuse(where, "only a walkthrough read from a file can include another");
  }
  // Normalised as read_in_chain normalises the names it pushes, or the comparison below would miss
  // a loop: a.json including "a.json" gives "./a.json" here, which becomes "a.json" and matches.
  const std::filesystem::path path = (folder / relative).lexically_normal();
  for (const auto& open : chain) {
    if (open == path) {
      refuse(where, in_quotes(name) + " includes itself");
    }
  }
  // The chain holds the files still open, the outermost included, so with 8 open a ninth is
  // refused. A file that has been read to its end is off the chain and may be included again.
  if (chain.size() >= kMaxIncludeDepth) {
    refuse(where, "includes nest deeper than " + std::to_string(kMaxIncludeDepth) + " files");
  }
  Walkthrough included;
  try {
    // Only the steps are taken from the result. The included file must still be a valid
    // walkthrough with its own scene and result, but its prefs, dt and expected end are not used.
    included = read_in_chain(path, chain);
  } catch (const WalkthroughError& e) {
    // Each level puts its own step in front, so the message of a nested error leads from the outer
    // file down to the faulty step.
    refuse(where, echoed(name) + ": " + e.what());
  }
  std::vector<WalkStep> steps;
  for (WalkStep& step : included.steps) {
    // Built before the number is overwritten, since it needs the step's number in the included
    // file. Nested includes read from the outside in: a step that b.json gave to a.json ends up as
    // "a.json step 2 < b.json step 3".
    step.origin = echoed(name) + " step " + std::to_string(step.number) +
                  (step.origin.empty() ? "" : " < " + step.origin);
    // The size is taken before the push, so the first step gets the include's own number and the
    // rest follow on.
    step.number = number + static_cast<int>(steps.size());
    steps.push_back(std::move(step));
  }
  return steps;
}

ExpectedEnd parse_end(const nlohmann::json& result) {
  const std::string where = "\"result\"";
  if (result.is_string()) {
    if (result == "complete") {
      return {ExpectedEnd::Kind::complete, {}, {}};
    }
    if (result == "failed") {
      return {ExpectedEnd::Kind::failed, {}, {}};
    }
  }
  if (result.is_object()) {
    for (const auto& [key, value] : result.items()) {
      if (key != "path" && key != "equals") {
        refuse(where, "unknown field " + in_quotes(key));
      }
    }
    if (!result.contains("path") || !result.contains("equals")) {
      refuse(where, "a named value needs \"path\" and \"equals\"");
    }
    // The dt given here is a placeholder, as check_field does not use it for a path. "equals"
    // needs no check because it may be of any type.
    check_field(where, {"path", FieldKind::path, true}, result["path"], 1.0f);
    return {ExpectedEnd::Kind::value, result["path"].get<std::string>(), result["equals"]};
  }
  // Strings other than the two known words land here too. refuse never returns, so no value is
  // needed after it.
  refuse(where, "must be \"complete\", \"failed\" or {\"path\": ..., \"equals\": ...}, found " +
                    found(result));
}

std::map<std::string, std::int32_t> parse_prefs(const nlohmann::json& prefs) {
  if (!prefs.is_object()) {
    refuse("\"prefs\"", "must be an object of keys and integers, found " + found(prefs));
  }
  std::map<std::string, std::int32_t> out;
  for (const auto& [key, value] : prefs.items()) {
    // Judged by value and not by spelling: 3 and 3.0 both store 3, while 3.5 is refused.
    const bool whole = value.is_number() && std::isfinite(value.get<double>()) &&
                       std::floor(value.get<double>()) == value.get<double>();
    // Compared as doubles, which hold every 32-bit integer exactly, and before the cast, because
    // casting a double that does not fit is undefined. 2147483647 passes, 2147483648 does not.
    if (!whole || value.get<double>() < std::numeric_limits<std::int32_t>::min() ||
        value.get<double>() > std::numeric_limits<std::int32_t>::max()) {
      refuse("\"prefs\" entry " + in_quotes(key),
             "must be an integer that fits 32 bits, found " + found(value));
    }
    out[key] = static_cast<std::int32_t>(value.get<double>());
  }
  return out;
}

}  // namespace

std::string end_name(ExpectedEnd::Kind kind) {
  switch (kind) {
    case ExpectedEnd::Kind::complete:
      return "complete";
    case ExpectedEnd::Kind::failed:
      return "failed";
    case ExpectedEnd::Kind::value:
      return "value";
  }
  return "value";
}

namespace {

// For text handed in directly. Unlike read_in_chain it puts nothing on the chain, so such text
// does not count towards the include depth. Its error keeps the parser's whole message, quotes and
// all.
Walkthrough parse_in_chain(std::string_view text, const std::filesystem::path& folder,
                           IncludeChain& chain) {
  nlohmann::json file;
  try {
    file = parse_json_file_text(text);
  } catch (const JsonTextError& e) {
    throw WalkthroughError(std::string("not JSON (") + e.what() + ")");
  }
  return parse_document(file, folder, chain);
}

Walkthrough parse_document(const nlohmann::json& file, const std::filesystem::path& folder,
                           IncludeChain& chain) {
  if (!file.is_object()) {
    throw WalkthroughError("expected an object with \"scene\", \"steps\" and \"result\"");
  }
  // The array's size is written out, so a new top-level field means raising the 7 as well.
  static const std::array<const char*, 7> known = {"about", "scene",  "prefs",      "dt",
                                                   "steps", "result", "max_seconds"};
  for (const auto& [key, value] : file.items()) {
    bool is_known = false;
    for (const char* name : known) {
      is_known = is_known || key == name;
    }
    if (!is_known) {
      throw WalkthroughError("unknown field " + in_quotes(key));
    }
  }
  Walkthrough walkthrough;
  if (const auto about = file.find("about"); about != file.end()) {
    if (!about->is_string()) {
      refuse("\"about\"", "must be a string, found " + found(*about));
    }
    walkthrough.about = about->get<std::string>();
  }
  const auto scene = file.find("scene");
  if (scene == file.end()) {
    throw WalkthroughError("missing \"scene\"");
  }
  if (!scene->is_string()) {
    refuse("\"scene\"", "must be a scene name, found " + found(*scene));
  }
  walkthrough.scene = scene->get<std::string>();
  if (const auto prefs = file.find("prefs"); prefs != file.end()) {
    walkthrough.prefs = parse_prefs(*prefs);
  }
  try {
    const auto dt = file.find("dt");
    // Settled before the steps, whose seconds are checked against it. A "dt" that is not a number
    // goes on as -1.0, since get<double> would throw a JSON exception that is not caught here.
    walkthrough.dt = checked_frame_seconds(
        dt == file.end() ? std::nullopt
                         : std::optional<double>(dt->is_number() ? dt->get<double>() : -1.0),
        false);
  } catch (const CommandError& e) {
    throw WalkthroughError(e.what());
  }
  const auto steps = file.find("steps");
  if (steps == file.end()) {
    throw WalkthroughError("missing \"steps\"");
  }
  if (!steps->is_array()) {
    refuse("\"steps\"", "must be a list, found " + found(*steps));
  }
  int number = 0;
  for (const auto& step : *steps) {
    // value() throws on anything but an object, hence the test before it. A step that is not an
    // object goes on to parse_step, which refuses it with a message.
    if (step.is_object() && step.value("do", nlohmann::json()) == "include") {
      std::vector<WalkStep> taken = include_steps(step, ++number, folder, chain);
      // Leaves `number` at the last step taken. An include at 3 that brings 4 steps fills 3 to 6,
      // and the next step is 7. One that brings none moves `number` back to 2, so the numbering
      // has no gap.
      number += static_cast<int>(taken.size()) - 1;
      for (WalkStep& one : taken) {
        walkthrough.steps.push_back(std::move(one));
      }
      continue;
    }
    walkthrough.steps.push_back(parse_step(step, ++number, walkthrough.dt));
  }
  const auto result = file.find("result");
  if (result == file.end()) {
    throw WalkthroughError("missing \"result\"");
  }
  walkthrough.expected = parse_end(*result);
  walkthrough.end_within = kDefaultEndWithin;
  if (const auto within = file.find("max_seconds"); within != file.end()) {
    check_field("\"max_seconds\"", {"max_seconds", FieldKind::seconds, true}, *within,
                walkthrough.dt);
    walkthrough.end_within = within->get<double>();
  }
  return walkthrough;
}

/// The text of a walkthrough file: a regular file of at most
/// kMaxWalkthroughFileBytes (a device or a pipe would be read without end).
std::string read_walkthrough_text(const std::filesystem::path& file) {
  std::error_code error;
  // The overloads that take an error code report failure through it and not by a filesystem
  // exception, which callers waiting for WalkthroughError would miss.
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (error || !std::filesystem::exists(status)) {
    throw WalkthroughError("cannot read the file");
  }
  if (!std::filesystem::is_regular_file(status)) {
    throw WalkthroughError("not a regular file");
  }
  const std::string too_big = "larger than " + std::to_string(kMaxWalkthroughFileBytes) +
                              " bytes, the most a walkthrough file may hold";
  // A size that cannot be had is not an error here: the limited read below decides in that case.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (!error && size > kMaxWalkthroughFileBytes) {
    throw WalkthroughError(too_big);
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw WalkthroughError("cannot read the file");
  }
  // Read with the limit again: the file may have grown since it was measured.
  std::string text(kMaxWalkthroughFileBytes + 1, '\0');
  // The buffer is one byte longer than the limit, which is how an oversized file shows: 262144
  // bytes pass, and a read that fills all 262145 is refused.
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets the eof and fail bits, which is the usual case here; the
  // bad bit alone means that reading broke.
  if (in.bad()) {
    throw WalkthroughError("cannot read the file");
  }
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxWalkthroughFileBytes) {
    throw WalkthroughError(too_big);
  }
  return text;
}

/// The parser's reason without what it quotes of the text: the file may be
/// any file at all ("syntax error while parsing value - invalid literal").
std::string reason_without_quotes(std::string_view reason) {
  // Cuts the parser's tail first: "invalid literal; last read: 'abc'" becomes "invalid literal".
  if (const std::size_t cut = reason.find("; last read"); cut != std::string_view::npos) {
    reason = reason.substr(0, cut);
  }
  std::string out;
  // Each apostrophe switches copying off or on and is itself dropped, so an unpaired one drops all
  // that follows it. The space left in front of a removed quote at the end is trimmed afterwards.
  bool quoted = false;
  for (const char c : reason) {
    if (c == '\'') {
      quoted = !quoted;
    } else if (!quoted) {
      out.push_back(c);
    }
  }
  while (!out.empty() && out.back() == ' ') {
    out.pop_back();
  }
  return out;
}

/// A file's text as a walkthrough document. What is not JSON, or not an
/// object with any of the fields "scene", "steps" and "result", may be any
/// file at all: it is refused without quoting any of it.
nlohmann::json walkthrough_document(std::string_view text) {
  nlohmann::json document;
  try {
    document = parse_json_file_text(text);
  } catch (const JsonTextError& e) {
    throw WalkthroughError("not JSON (" + reason_without_quotes(e.what()) + ")");
  }
  // One of the three fields is enough to get past this point. parse_document then names the ones
  // that are missing, and from there on messages may quote the file.
  if (!document.is_object() || (!document.contains("scene") && !document.contains("steps") &&
                                !document.contains("result"))) {
    throw WalkthroughError(
        "not a walkthrough (a JSON object with \"scene\", \"steps\" and \"result\")");
  }
  return document;
}

Walkthrough read_in_chain(const std::filesystem::path& file, IncludeChain& chain) {
  const nlohmann::json document = walkthrough_document(read_walkthrough_text(file));
  // Pushed only while the file's steps are parsed. A throw skips the pop, but include_steps throws
  // onwards and the chain ends with the outermost read, so a stale entry is never compared.
  chain.push_back(file.lexically_normal());
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  Walkthrough walkthrough = parse_document(document, folder, chain);
  chain.pop_back();
  // Runs after the includes have been replaced, so their steps are counted at this file's dt.
  check_frame_budget(walkthrough);
  return walkthrough;
}

}  // namespace

Walkthrough parse_walkthrough(std::string_view text, const std::filesystem::path& folder) {
  IncludeChain chain;
  Walkthrough walkthrough = parse_in_chain(text, folder, chain);
  check_frame_budget(walkthrough);
  return walkthrough;
}

Walkthrough read_walkthrough_file(const std::filesystem::path& file) {
  IncludeChain chain;
  return read_in_chain(file, chain);
}

}  // namespace app
