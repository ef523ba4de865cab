/*
 * Turns campaign JSON into a checked Campaign, or throws WalkthroughError at the first fault. Step
 * lists, stage ends, the frame length and the next_when condition are each wrapped in a small
 * walkthrough and handed to parse_walkthrough, so a campaign follows the same rules as a
 * walkthrough. The frame length is settled first because the wrappers for steps and ends carry it.
 * Each stage is parsed by itself; what depends on two stages, unique names and the way through
 * Next, is checked once the whole list is there.
 */
#include "app/walkthrough/campaign_file.h"

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "app/echoed_text.h"
#include "app/json_text.h"
#include "platform/scene_io/value_json.h"

namespace app {

namespace {

using nlohmann::json;

// Being noreturn lets parse_step_list and parse_end finish in a catch block without a value to
// return.
[[noreturn]] void refuse(const std::string& where, const std::string& what) {
  throw WalkthroughError(where + ": " + what);
}

std::string found(const json& value) {
  return echoed(engine::describe_json(value));
}

std::string in_quotes(std::string_view text) {
  return "\"" + echoed(text) + "\"";
}

// Refusing unknown keys keeps a misspelt optional field, such as "from_nxt", from being passed
// over in silence. Both callers make sure first that the value is an object.
void only_known_fields(const json& object, const std::string& where,
                       std::initializer_list<const char*> known) {
  for (const auto& [key, value] : object.items()) {
    bool is_known = false;
    for (const char* name : known) {
      is_known = is_known || key == name;
    }
    if (!is_known) {
      refuse(where, "unknown field " + in_quotes(key));
    }
  }
}

/// A list of walkthrough steps, checked as the steps of a walkthrough are
/// (includes and all), by wrapping them in one.
std::vector<WalkStep> parse_step_list(const json& steps, float dt, const std::string& where,
                                      const std::filesystem::path& folder) {
  if (!steps.is_array()) {
    refuse(where, "must be a list of steps, found " + found(steps));
  }
  // Only the steps of the parsed result are kept; the scene and the end are dropped.
  const json wrapper = {{"scene", "-"}, {"steps", steps}, {"result", "complete"}, {"dt", dt}};
  try {
    return parse_walkthrough(wrapper.dump(), folder).steps;
  } catch (const WalkthroughError& e) {
    // Puts the list's place in front of the walkthrough's own message, as in: stage 2 (Harbour):
    // "play": and then the message.
    refuse(where, e.what());
  }
}

/// `result` and `max_seconds` of a stage, read as a walkthrough reads its own.
Walkthrough parse_end(const json& stage, float dt, const std::string& where) {
  if (!stage.contains("result")) {
    refuse(where, "missing \"result\"");
  }
  // The step list is empty, so there are no includes to find and no folder is passed.
  json wrapper = {
      {"scene", "-"}, {"steps", json::array()}, {"result", stage["result"]}, {"dt", dt}};
  // Copied only when present, so that parse_walkthrough decides what a missing limit means.
  if (stage.contains("max_seconds")) {
    wrapper["max_seconds"] = stage["max_seconds"];
  }
  try {
    return parse_walkthrough(wrapper.dump());
  } catch (const WalkthroughError& e) {
    refuse(where, e.what());
  }
}

// Accepts any whole number in the 32-bit range, however it is written: 3.0 is stored as 3, while
// 2.5 and 3000000000 are refused.
std::map<std::string, std::int32_t> parse_values(const json& values, const std::string& where) {
  if (!values.is_object()) {
    refuse(where, "must be an object of keys and integers, found " + found(values));
  }
  std::map<std::string, std::int32_t> out;
  for (const auto& [key, value] : values.items()) {
    const bool whole = value.is_number() && std::isfinite(value.get<double>()) &&
                       std::floor(value.get<double>()) == value.get<double>();
    // The range is tested on the double, which holds every 32-bit integer exactly, because casting
    // a double outside the range would be undefined behaviour.
    if (!whole || value.get<double>() < std::numeric_limits<std::int32_t>::min() ||
        value.get<double>() > std::numeric_limits<std::int32_t>::max()) {
      refuse(where + " entry " + in_quotes(key),
             "must be an integer that fits 32 bits, found " + found(value));
    }
    out[key] = static_cast<std::int32_t>(value.get<double>());
  }
  return out;
}

// The number counts from 1 and is used only in messages.
CampaignStage parse_stage(const json& body, std::size_t number, float dt,
                          const std::filesystem::path& folder) {
  std::string where = "stage " + std::to_string(number);
  if (!body.is_object()) {
    refuse(where,
           "expected an object with \"name\", \"from_menu\", \"play\" and \"result\", "
           "found " +
               found(body));
  }
  // The name is read before the other fields so that later messages can carry it next to the
  // number.
  const auto name = body.find("name");
  if (name == body.end() || !name->is_string() || name->get<std::string>().empty()) {
    refuse(where, "needs a \"name\" (a string)");
  }
  CampaignStage stage;
  stage.name = name->get<std::string>();
  where += " (" + echoed(stage.name) + ")";
  // "note" is accepted here but not stored in the stage.
  only_known_fields(body, where,
                    {"name", "note", "won_when", "from_menu", "from_next", "play", "result",
                     "max_seconds", "leave", "leaves_to"});
  if (!body.contains("won_when")) {
    refuse(where, "missing \"won_when\"");
  }
  stage.won_when = parse_values(body["won_when"], where + ": \"won_when\"");
  // With no keys, CampaignPlayer::won would find nothing short and return true, so the stage would
  // be skipped as won without being played.
  if (stage.won_when.empty()) {
    refuse(where, "\"won_when\" names no stored value");
  }
  if (!body.contains("from_menu")) {
    refuse(where, "missing \"from_menu\"");
  }
  stage.from_menu = parse_step_list(body["from_menu"], dt, where + ": \"from_menu\"", folder);
  // A missing list stays nullopt, meaning that no Next leads here. An empty list is different:
  // Next leads here and no steps are needed.
  if (body.contains("from_next")) {
    stage.from_next = parse_step_list(body["from_next"], dt, where + ": \"from_next\"", folder);
  }
  // A missing "play" or "leave" counts as an empty list, unlike "from_menu", which has to be
  // given.
  stage.play = parse_step_list(body.value("play", json::array()), dt, where + ": \"play\"", folder);
  const Walkthrough end = parse_end(body, dt, where);
  stage.expected = end.expected;
  stage.end_within = end.end_within;
  stage.leave =
      parse_step_list(body.value("leave", json::array()), dt, where + ": \"leave\"", folder);
  // Kept as JSON rather than read as a string, so a value of another type, such as 3, matches
  // neither word and gets the message below.
  const json leaves_to = body.value("leaves_to", json("menu"));
  if (leaves_to == "menu") {
    stage.leaves_to = LeavesTo::menu;
  } else if (leaves_to == "next") {
    stage.leaves_to = LeavesTo::next;
  } else {
    refuse(where, "\"leaves_to\" must be \"menu\" or \"next\", found " + found(leaves_to));
  }
  return stage;
}

}  // namespace

Campaign parse_campaign(std::string_view text, const std::filesystem::path& folder) {
  json file;
  try {
    // The JSON error is rethrown as WalkthroughError, so that run_campaign_mode can report it
    // along with the other faults.
    file = parse_json_file_text(text);
  } catch (const JsonTextError& e) {
    throw WalkthroughError(std::string("not JSON (") + e.what() + ")");
  }
  if (!file.is_object()) {
    throw WalkthroughError("expected an object with \"start\", \"stages\" and \"totals\"");
  }
  only_known_fields(file, "campaign", {"about", "dt", "start", "next_when", "stages", "totals"});
  Campaign campaign;
  if (file.contains("about")) {
    if (!file["about"].is_string()) {
      refuse("\"about\"", "must be a string, found " + found(file["about"]));
    }
    campaign.about = file["about"].get<std::string>();
  }
  // The frame length, checked as a walkthrough checks its own.
  json dt_only = {{"scene", "-"}, {"steps", json::array()}, {"result", "complete"}};
  // Without a "dt" in the file, the default of parse_walkthrough applies.
  if (file.contains("dt")) {
    dt_only["dt"] = file["dt"];
  }
  campaign.dt = parse_walkthrough(dt_only.dump()).dt;

  if (!file.contains("start")) {
    throw WalkthroughError("missing \"start\"");
  }
  campaign.start = parse_step_list(file["start"], campaign.dt, "\"start\"", folder);
  if (!file.contains("next_when")) {
    throw WalkthroughError("missing \"next_when\"");
  }
  {
    const json& next_when = file["next_when"];
    // The condition is parsed as if it were a walkthrough's "result", which can take the same path
    // and equals form.
    json wrapper = {{"scene", "-"}, {"steps", json::array()}, {"result", next_when}};
    Walkthrough parsed;
    try {
      parsed = parse_walkthrough(wrapper.dump());
    } catch (const WalkthroughError& e) {
      refuse("\"next_when\"", e.what());
    }
    // Other kinds of end parse as well, but the player needs a path to read and a value to
    // compare, so only this kind is let through.
    if (parsed.expected.kind != ExpectedEnd::Kind::value) {
      refuse("\"next_when\"", "must be {\"path\": ..., \"equals\": ...}");
    }
    campaign.next_path = parsed.expected.path;
    campaign.next_equals = parsed.expected.equals;
  }
  if (!file.contains("stages")) {
    throw WalkthroughError("missing \"stages\"");
  }
  if (!file["stages"].is_array() || file["stages"].empty()) {
    refuse("\"stages\"", "must be a list of at least one stage, found " + found(file["stages"]));
  }
  for (const json& stage : file["stages"]) {
    // The size is taken before the new stage is added, so the first stage gets number 1.
    campaign.stages.push_back(parse_stage(stage, campaign.stages.size() + 1, campaign.dt, folder));
  }
  // Looks only at earlier stages, so a repeated name is reported on the later one: if stages 1 and
  // 3 share a name, stage 3 is refused as taken by stage 1.
  for (std::size_t i = 0; i < campaign.stages.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (campaign.stages[i].name == campaign.stages[j].name) {
        refuse("stage " + std::to_string(i + 1), "the name " + in_quotes(campaign.stages[i].name) +
                                                     " is taken by stage " + std::to_string(j + 1));
      }
    }
    // A stage left by a Next needs a stage after it that a Next can enter.
    if (campaign.stages[i].leaves_to == LeavesTo::next &&
        (i + 1 == campaign.stages.size() || !campaign.stages[i + 1].from_next)) {
      // The last stage is caught by the first half of the condition, before the stage after it
      // would be looked up past the end of the list.
      refuse("stage " + std::to_string(i + 1) + " (" + echoed(campaign.stages[i].name) + ")",
             "it leaves through Next, but no stage after it has \"from_next\" steps");
    }
  }
  if (!file.contains("totals")) {
    throw WalkthroughError("missing \"totals\"");
  }
  // The player compares totals for equality, while the values in "won_when" are lower limits.
  campaign.totals = parse_values(file["totals"], "\"totals\"");
  return campaign;
}

Campaign read_campaign_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw WalkthroughError("cannot read the file");
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    throw WalkthroughError("cannot read the file");
  }
  // Includes are looked up beside the campaign file. A bare file name has an empty parent path, so
  // the current folder is given instead.
  return parse_campaign(text, file.has_parent_path() ? file.parent_path() : ".");
}

}  // namespace app
