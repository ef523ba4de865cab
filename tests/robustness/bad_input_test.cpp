// The bad-input catalogue (docs/robustness.md), played on the real game and
// content through the roadworks binary: each bad input gets one clear error
// line and a game that goes on running (or, at start-up, a clear exit
// message), and the progress stored before it is still there afterwards.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/prefs/preferences_store.h"
#include "roadworks_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using robustness::RunResult;

/// Progress a player has made; no bad input may lose any of it.
const std::map<std::string, std::int32_t> kProgress = {
    {"LevelsUnlocked", 5}, {"LevelsUnlocked_1", 12}, {"cash", 7000},
    {"House_Levels", 2},   {"modelocked", 1},        {"Water_Road", 1}};

// The content in the source tree, which the tests only read; a test that needs changed content
// works on a copy.
fs::path game_content() {
  return fs::path(ROADWORKS_SOURCE_DIR) / "content";
}

// Each test prepares a data folder, runs the game on it as a separate process, and then judges the
// run by its answers, its error lines and the store opened again. Everything written lies under
// root_, so tests share no files.
class BadInputTest : public ::testing::Test {
 protected:
  // Quiets the log of the test process, which opens stores itself. The game's own output is
  // captured in RunResult and is not affected.
  void SetUp() override { engine::log().set_echo(nullptr); }
  void TearDown() override { engine::log().set_echo(stderr); }

  // Only names the folder and does not create it; the store-file cases rely on this to start with
  // no folder, or with a file in its place.
  fs::path data_dir() const { return root_.path() / "data"; }

  /// Stores kProgress and `extra` in the data folder, as an earlier run would.
  void store_progress(const std::map<std::string, std::int32_t>& extra = {}) {
    const auto store = engine::PreferencesStore::open(data_dir());
    for (const auto& [key, value] : kProgress) {
      store->set_int(key, value);
    }
    // Written after kProgress, so a key found in both ends with the value from `extra`: cash can
    // start at 2147483647 instead of 7000.
    for (const auto& [key, value] : extra) {
      store->set_int(key, value);
    }
    // The values have to be on disk before the game, another process, opens the same folder.
    store->flush();
  }

  /// Every key of kProgress except `changed` holds its value in the store.
  void expect_progress_kept(const std::string& changed = "") const {
    const auto store = engine::PreferencesStore::open(data_dir());
    for (const auto& [key, value] : kProgress) {
      if (key != changed) {
        // No value in kProgress is -1, so a key that has gone missing fails here as well.
        EXPECT_EQ(store->get_int(key, -1), value) << key;
      }
    }
  }

  /// A copy of the game's content with scenes/GamePlay.json changed by `edit`.
  fs::path content_with_gameplay(const std::function<void(json&)>& edit) const {
    const fs::path copy = root_.path() / "content";
    // Existing files are not overwritten but make the copy throw, so this can be called once per
    // test.
    fs::copy(game_content(), copy, fs::copy_options::recursive);
    const fs::path scene = copy / "scenes" / "GamePlay.json";
    json document = json::parse(std::ifstream(scene));
    edit(document);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the game reads it.
    std::ofstream(scene, std::ios::trunc) << document.dump(2);
    return copy;
  }

  /// An automation session: `commands`, then a few frames and the scene.
  RunResult play(const std::vector<json>& commands, const fs::path& content = game_content()) {
    std::vector<json> all = commands;
    // These two commands must stay last and in this order: expect_running and active_scene find
    // their answers by counting from the end.
    all.push_back({{"cmd", "step"}, {"frames", 30}});
    all.push_back({{"cmd", "scene"}});
    return robustness::run_roadworks({"--headless", "--automation", "--content", content.string(),
                                      "--data-dir", data_dir().string()},
                                     robustness::command_lines(all), root_.path());
  }

  /// The session ended normally and still answered its last frames.
  static void expect_running(const RunResult& run) {
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    // Keeps the index size() - 2 from wrapping below zero. A fatal failure leaves only this
    // helper, and the calling test carries on.
    ASSERT_GE(run.answers.size(), 2u) << run.stderr_text;
    const json& step = run.answers[run.answers.size() - 2];
    EXPECT_EQ(step.value("ok", false), true) << step.dump();
    EXPECT_EQ(step.value("frames", 0), 30) << step.dump();
    EXPECT_EQ(run.answers.back().value("ok", false), true);
  }

  // Reads the answer to the closing "scene" command, so the run needs at least one answer. No
  // active scene, a null in the JSON, becomes an empty string.
  static std::string active_scene(const RunResult& run) {
    const json& active = run.answers.back().at("active");
    return active.is_string() ? active.get<std::string>() : "";
  }

  // A braced list of pairs that each begin with a string becomes a JSON object, here one command.
  static json load(const std::string& scene) { return {{"cmd", "load"}, {"scene", scene}}; }
  static json set_pref(const std::string& key, std::int64_t value) {
    return {{"cmd", "prefs.set"}, {"key", key}, {"value", value}};
  }

  testing_support::TempDir root_;
};

// --- Scene files -----------------------------------------------------------

struct SceneCase {
  // Also the suffix of the test's name, so it may hold only letters, digits and underscores and
  // must be unique within the suite.
  const char* name;
  const char* pointer;  // into scenes/GamePlay.json
  json value;
  int level;           // stored "level" when the scene starts
  const char* needle;  // in the one error line
  bool loads;          // the scene still loads (a fault met in play), or is refused whole
};

// GoogleTest finds this by argument type when it prints a parameter; without it the struct would
// be shown as raw bytes.
void PrintTo(const SceneCase& c, std::ostream* out) {
  *out << c.name;
}

// The case supplies the fault, the level to start and the outcome, so a new fault needs only a new
// entry in the list below.
class SceneFileTest : public BadInputTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SceneFileTest, GivesOneErrorLineAndTheGameGoesOn) {
  const SceneCase& c = GetParam();
  store_progress({{"level", c.level}});
  // Indexing a non-const document by pointer adds a last key that is absent, so a case can insert
  // an entry as well as replace one.
  const fs::path content =
      content_with_gameplay([&c](json& doc) { doc[json::json_pointer(c.pointer)] = c.value; });
  const RunResult run = play({load("GamePlay")}, content);
  expect_running(run);
  EXPECT_EQ(run.error_lines.size(), 1u) << run.stderr_text;
  // Together with the count above: there is a single error line, and it is the expected one.
  EXPECT_EQ(run.errors_containing(c.needle), 1u) << run.stderr_text;
  ASSERT_FALSE(run.answers.empty());
  // The first answer belongs to the load command, since play() puts its own commands after those
  // of the test.
  EXPECT_EQ(run.answers[0].value("ok", false), c.loads) << run.answers[0].dump();
  // Nothing was loaded before, so a refused scene leaves no scene active at all.
  EXPECT_EQ(active_scene(run), c.loads ? "GamePlay" : "");
  expect_progress_kept();
}

const char* const kDirector = "/objects/0/components/0/fields";

// The nullptr turns into a JSON null, an unset reference. The two cases that still load hold
// well-formed data whose fault shows only when the director uses it: stored level 10 runs the
// Level_11 opening, which needs rcc_c, and level 7 asks a list of two for entry 7. The other three
// are refused while the file is read.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, SceneFileTest,
    ::testing::Values(
        // A reference the level's opening needs, left unset: met in play.
        SceneCase{"MissingReference", "/objects/0/components/0/fields/rcc_c", nullptr, 10,
                  "GameManager on /Level_Director: sequence Level_11_Start_Animation__: "
                  "GameManager.rcc_c is not set",
                  true},
        SceneCase{"WrongType", "/objects/0/components/0/fields/m_startTimer", "yes", 0,
                  "scenes/GamePlay.json: /Level_Director: components[0] "
                  "GameManager.m_startTimer: expected a boolean, found \"yes\"",
                  false},
        SceneCase{"DanglingPath", "/objects/0/components/0/fields/L5_slidr",
                  "/Canvas/No_Such_Slider", 0,
                  "GameManager.L5_slidr: no object \"/Canvas/No_Such_Slider\" in "
                  "scenes/GamePlay.json",
                  false},
        // Two level groups where the director needs one per road level.
        SceneCase{"ListShorterThanTheDirectorNeeds", "/objects/0/components/0/fields/levels",
                  json::array({"/Levels/Level_1", "/Levels/Level_2"}), 7,
                  "GameManager on /Level_Director: started: levels has no entry 7 (it holds 2)",
                  true},
        SceneCase{"OverrideOfAnUnknownDescendant",
                  "/objects/2/children/1/overrides/#crane#no_such_part", json{{"active", false}}, 1,
                  "overrides.#crane#no_such_part: no object has the id", false}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// --- Stored values ---------------------------------------------------------

struct StoredCase {
  const char* name;
  const char* key;
  // Wider than the 32-bit values of kProgress, to match what set_pref() sends.
  std::int64_t value;
  const char* scene;   // loaded with the value stored
  const char* needle;  // in the one error line; empty: none is due
  // May differ from `scene`: a level out of range asks for GamePlay and ends in MainMenu.
  const char* then;    // the active scene afterwards
};

void PrintTo(const StoredCase& c, std::ostream* out) {
  *out << c.name;
}

class StoredValueTest : public BadInputTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredValueTest, IsReportedOrToleratedAndKeptAsItWas) {
  const StoredCase& c = GetParam();
  store_progress();
  // The value is set in the running game before the scene is loaded, so it is the load that meets
  // it.
  const RunResult run = play({set_pref(c.key, c.value), load(c.scene)});
  expect_running(run);
  if (*c.needle != '\0') {
    EXPECT_EQ(run.error_lines.size(), 1u) << run.stderr_text;
    EXPECT_EQ(run.errors_containing(c.needle), 1u) << run.stderr_text;
  } else {
    EXPECT_TRUE(run.error_lines.empty()) << run.stderr_text;
  }
  EXPECT_EQ(active_scene(run), c.then);
  // House_Levels is part of kProgress and its case sets it to -5, so the key under test is left
  // out. For "level", which is not in kProgress, nothing is skipped.
  expect_progress_kept(c.key);
  // The game may report a bad value or work around it, but must not write a corrected one back.
  EXPECT_EQ(engine::PreferencesStore::open(data_dir())->get_int(c.key), c.value)
      << "the stored value is left as it is";
}

// The accepted levels are 0 to 19, so -1 and 20 are the nearest values outside on either side, and
// 2147483647 is the far end of the 32-bit range.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, StoredValueTest,
    ::testing::Values(StoredCase{"LevelMinusOne", "level", -1, "GamePlay",
                                 "stored \"level\" is -1, outside 0-19", "MainMenu"},
                      StoredCase{"LevelTwenty", "level", 20, "GamePlay",
                                 "stored \"level\" is 20, outside 0-19", "MainMenu"},
                      StoredCase{"LevelInt32Max", "level", 2147483647, "GamePlay",
                                 "stored \"level\" is 2147483647, outside 0-19", "MainMenu"},
                      // Below every house level: every house button stays locked.
                      StoredCase{"HouseLevelsMinusFive", "House_Levels", -5, "MainMenu", "",
                                 "MainMenu"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(BadInputTest, CashAtTheTopOfTheRangeStaysThereWhenALevelIsCompleted) {
  // Cash starts at the largest 32-bit value, where adding even 1 would overflow; it has to come
  // out unchanged.
  store_progress({{"cash", 2147483647}, {"level", 3}});
  const RunResult run =
      play({load("GamePlay"),
            {{"cmd", "call"}, {"path", "/Result_Screens:GP_Manager"}, {"method", "CompleteFun"}}});
  expect_running(run);
  EXPECT_TRUE(run.error_lines.empty()) << run.stderr_text;
  EXPECT_EQ(engine::PreferencesStore::open(data_dir())->get_int("cash"), 2147483647);
  // Cash was replaced at the start and is left out. The rest must hold, so completing level 3 may
  // not pull LevelsUnlocked down from 5.
  expect_progress_kept("cash");
}

struct RewardAtTheTopCase {
  const char* name;
  const char* key;
  const char* reward;  // the menu's reward listener
  // What the store holds after the reward; it is below the top where the menu limits the value
  // again.
  std::int32_t after;
};

void PrintTo(const RewardAtTheTopCase& c, std::ostream* out) {
  *out << c.name;
}

class RewardAtTheTopTest : public BadInputTest,
                           public ::testing::WithParamInterface<RewardAtTheTopCase> {};

TEST_P(RewardAtTheTopTest, TheCounterStaysAtTheTopInsteadOfWrapping) {
  const RewardAtTheTopCase& c = GetParam();
  store_progress();
  // The menu is loaded before the counter is raised, so the listener meets the top value in a menu
  // that is already running. StoredValueTest uses the opposite order.
  const RunResult run =
      play({load("MainMenu"),
            set_pref(c.key, 2147483647),
            {{"cmd", "call"}, {"path", "/Canvas/Menu:MM_Manager"}, {"method", c.reward}}});
  expect_running(run);
  EXPECT_TRUE(run.error_lines.empty()) << run.stderr_text;
  EXPECT_EQ(engine::PreferencesStore::open(data_dir())->get_int(c.key), c.after);
  // The raised counter is itself a key of kProgress, so it is the one value allowed to differ.
  expect_progress_kept(c.key);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, RewardAtTheTopTest,
    ::testing::Values(
        RewardAtTheTopCase{"LevelsUnlocked", "LevelsUnlocked", "RewardGiven5", 2147483647},
        RewardAtTheTopCase{"LevelsUnlocked_1", "LevelsUnlocked_1", "RewardGiven6", 2147483647},
        // The house buttons then bring it down to the last house level.
        RewardAtTheTopCase{"House_Levels", "House_Levels", "RewardGiven4", 4}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// --- The store's file ------------------------------------------------------

struct StoreFileCase {
  const char* name;
  // Runs before the game starts and gets the path of a data folder that does not exist yet.
  std::function<void(const fs::path& data_dir)> prepare;
  const char* needle;   // in the one error line; empty: none is due
  bool progress_shown;  // kProgress is what the game reads
};

void PrintTo(const StoreFileCase& c, std::ostream* out) {
  *out << c.name;
}

class StoreFileTest : public BadInputTest, public ::testing::WithParamInterface<StoreFileCase> {};

TEST_P(StoreFileTest, OpensWithAtMostOneErrorLineAndTheGameRuns) {
  const StoreFileCase& c = GetParam();
  // store_progress() is not called here, so whatever this leaves behind is all that the game
  // finds.
  GetParam().prepare(data_dir());
  const RunResult run = play({load("MainMenu"), {{"cmd", "prefs"}}});
  expect_running(run);
  if (*c.needle != '\0') {
    EXPECT_EQ(run.error_lines.size(), 1u) << run.stderr_text;
    EXPECT_EQ(run.errors_containing(c.needle), 1u) << run.stderr_text;
  } else {
    EXPECT_TRUE(run.error_lines.empty()) << run.stderr_text;
  }
  // The answers are load, prefs, step and scene, in that order; this guards the index 1 used next.
  ASSERT_GE(run.answers.size(), 2u);
  const json& values = run.answers[1].at("values");
  // The -1 is this test's own default and means that the key is absent, as it must be when the
  // game starts on a fresh store.
  EXPECT_EQ(values.value("LevelsUnlocked", -1), c.progress_shown ? 5 : -1) << values.dump();
  EXPECT_EQ(active_scene(run), "MainMenu");
}

// Creates the parent folders but not `file` itself. Given the data folder's own path, it therefore
// puts a plain file where the folder should be.
void write_bytes(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, StoreFileTest,
    ::testing::Values(
        StoreFileCase{"Intact",
                      [](const fs::path& dir) {
                        // Only LevelsUnlocked is written, because it is the one key the test reads
                        // back.
                        const auto store = engine::PreferencesStore::open(dir);
                        store->set_int("LevelsUnlocked", 5);
                      },
                      "", true},
        // Moved aside to prefs.sqlite3.corrupt-<time>, where it stays.
        StoreFileCase{"Corrupt",
                      [](const fs::path& dir) {
                        // One byte repeated 9000 times lacks the header that an SQLite database
                        // file begins with, so it cannot be opened as one.
                        write_bytes(dir / "prefs.sqlite3", std::string(9000, '\x5a'));
                      },
                      "is damaged", false},
        // An empty file is an empty database: nothing was ever saved.
        StoreFileCase{"Empty", [](const fs::path& dir) { write_bytes(dir / "prefs.sqlite3", ""); },
                      "", false},
        StoreFileCase{"Missing", [](const fs::path&) {}, "", false},
        // The data folder is a file: the store lives in memory for the run.
        StoreFileCase{"DataFolderUnusable",
                      [](const fs::path& dir) { write_bytes(dir, "not a folder"); },
                      "prefs:", false}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(BadInputTest, ACorruptStoreIsKeptBesideTheFreshOne) {
  // The same damage as in the "Corrupt" case; this test looks at what is left in the folder
  // afterwards.
  write_bytes(data_dir() / "prefs.sqlite3", std::string(9000, '\x5a'));
  const RunResult run = play({load("MainMenu")});
  expect_running(run);
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(data_dir())) {
    const std::string name = entry.path().filename().string();
    // SQLite's -wal and -shm side files can carry the same prefix, so they are skipped and only
    // the database file itself is counted.
    if (name.starts_with("prefs.sqlite3.corrupt-") && !name.ends_with("-wal") &&
        !name.ends_with("-shm")) {
      ++kept;
      std::ifstream in(entry.path(), std::ios::binary);
      // Compares every byte: the damaged file has to be set aside whole, not cut short or
      // rewritten.
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(9000, '\x5a'));
    }
  }
  EXPECT_EQ(kept, 1);
}

// --- Automation lines ------------------------------------------------------

TEST_F(BadInputTest, BadAutomationLinesAreAnsweredWithAnErrorAndTheSessionGoesOn) {
  struct Case {
    const char* name;
    std::string line;
    const char* needle;  // in the answer's error
  };
  // Kept as raw text, because a line such as "step please" could not be built as a JSON value.
  const std::vector<Case> cases = {
      {"not JSON", "step please", "not JSON"},
      {"10 MB long", "{\"cmd\": \"get\", \"path\": \"" + std::string(10 * 1024 * 1024, 'x') + "\"}",
       ""},
      {"a method with wrong arguments",
       R"({"cmd": "call", "path": "/Result_Screens:GP_Manager", "method": "GamePlayFun", "args": [1, 2, 3]})",
       "GamePlayFun"},
      {"an argument of the wrong kind", R"({"cmd": "step", "frames": "many"})", "frames"},
  };
  store_progress({{"level", 0}});
  // The scene is loaded first, so the bad lines reach a game in play and the check at the end can
  // tell that it is still there.
  std::string input = robustness::command_lines({load("GamePlay")});
  for (const Case& c : cases) {
    input += c.line + "\n";
  }
  // The same closing pair that play() adds, which expect_running() and active_scene() depend on.
  input += robustness::command_lines({{{"cmd", "step"}, {"frames", 30}}, {{"cmd", "scene"}}});
  const RunResult run = robustness::run_roadworks(
      {"--headless", "--automation", "--data-dir", data_dir().string()}, input, root_.path());
  expect_running(run);
  // One answer per line: the load, the bad lines, then step and scene. With four cases that makes
  // 7.
  ASSERT_EQ(run.answers.size(), cases.size() + 3) << run.stderr_text;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Shifted by one to pass over the answer to the load.
    const json& answer = run.answers[i + 1];
    SCOPED_TRACE(cases[i].name);
    // The default is true, so an answer without "ok" fails as well. Printed text is cut to 300
    // characters to keep a huge answer out of the report.
    EXPECT_EQ(answer.value("ok", true), false) << answer.dump().substr(0, 300);
    const std::string error = answer.value("error", "");
    EXPECT_NE(error.find(cases[i].needle), std::string::npos) << error.substr(0, 300);
    // An error that echoed the 10 MB line would go far past this limit.
    EXPECT_LT(error.size(), 1000u) << "an error line names the input, it does not repeat it";
  }
  EXPECT_EQ(active_scene(run), "GamePlay");
  expect_progress_kept();
}

// --- Start-up --------------------------------------------------------------

TEST_F(BadInputTest, AContentFolderThatDoesNotExistIsNamedAtStartUp) {
  const fs::path nowhere = root_.path() / "no_such_content";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    // The exit status differs by mode: 1 for a plain headless start, 2 for a walkthrough.
    int status;
  };
  const std::vector<Case> cases = {
      {"headless", {"--headless"}, 1},
      {"walkthrough",
       {"--headless", "--walkthrough", (game_content() / "walkthroughs" / "road_00.json").string()},
       2},
  };
  store_progress();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    // Only the content folder is missing; the walkthrough file comes from the real content, so it
    // cannot be the cause of the failure.
    args.insert(args.end(), {"--content", nowhere.string(), "--data-dir", data_dir().string()});
    const RunResult run = robustness::run_roadworks(args, "", root_.path());
    EXPECT_EQ(run.status, c.status) << run.stderr_text;
    // The parenthesis stays open on purpose: the comparison ends with the path and leaves open
    // what follows it.
    const std::string named = "build.json: file not found (" + (nowhere / "build.json").string();
    // Standard error and standard output are searched together, so the message may appear on
    // either.
    std::string said = run.stderr_text;
    for (const std::string& line : run.stdout_lines) {
      said += line + "\n";
    }
    EXPECT_NE(said.find(named), std::string::npos) << said;
  }
  expect_progress_kept();
}

TEST_F(BadInputTest, AWalkthroughThatNamesAnUnknownPathStopsAtThatStep) {
  json walk = json::parse(std::ifstream(game_content() / "walkthroughs" / "road_00.json"));
  // Inserted at index 1, behind the original first step, which is why the message expected below
  // says "step 2".
  walk["steps"].insert(walk["steps"].begin() + 1,
                       json{{"do", "click"}, {"path", "/Canvas/No_Such_Button"}});
  const fs::path file = root_.path() / "unknown_path.json";
  std::ofstream(file) << walk.dump(2);
  // Without --data-dir it plays on a scratch store (with one, that store is cleared first).
  const RunResult run =
      robustness::run_roadworks({"--headless", "--walkthrough", file.string()}, "", root_.path());
  EXPECT_EQ(run.status, 1) << run.stderr_text;
  std::size_t naming = 0;
  for (const std::string& line : run.stdout_lines) {
    // Both parts have to stand on the same line: the result line itself must name the step and the
    // path.
    naming +=
        line.starts_with("result: stopped") &&
                line.find("step 2: path \"/Canvas/No_Such_Button\": no object") != std::string::npos
            ? 1
            : 0;
  }
  // Exactly one such line: the walkthrough stops at the unknown path and reports it once.
  EXPECT_EQ(naming, 1u) << run.stderr_text;
}

}  // namespace
