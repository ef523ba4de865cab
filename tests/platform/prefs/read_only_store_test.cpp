// A store file that cannot be written (a read-only file, a read-only data
// directory) still shows the saved progress; the run's changes live in memory
// and nothing on disk changes.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "ordinary_user.h"
#include "platform/core/log.h"
#include "platform/prefs/preferences_store.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace {

using testing_support::read_file;

using engine::PreferencesStore;
namespace fs = std::filesystem;

// Sorted because directory iteration has no fixed order; otherwise two listings of an unchanged
// directory could differ.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(dir)) {
    out.push_back(entry.path().filename().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Joins the lines with " | ", so comparing the result with one expected line also proves that
// there was no second error.
std::string error_lines() {
  std::string out;
  for (const engine::LogLine& line : engine::log().lines()) {
    if (line.level == engine::LogLevel::error) {
      out += (out.empty() ? "" : " | ") + line.text;
    }
  }
  return out;
}

// The two modes decide what is refused. `cause` takes the paths as arguments because the temporary
// directory is known only at run time; a plain function pointer will do, as the lambdas capture
// nothing.
struct ReadOnlyCase {
  const char* name;
  fs::perms dir_mode;
  fs::perms file_mode;
  /// The start of the one error line, before "; showing ...".
  std::string (*cause)(const fs::path& dir, const fs::path& file);
};

void PrintTo(const ReadOnlyCase& read_only, std::ostream* out) {
  *out << read_only.name;
}

// The modes below cover owner, group and others alike, since the child may run as a different user
// from the one who made the files.
constexpr fs::perms kAll = fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all;
// On a directory, read lists the names and execute lets the files inside be opened. Without write,
// no entry can be created, renamed or deleted, even if the file itself is writable.
constexpr fs::perms kReadAndEnter = fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec;
constexpr fs::perms kReadOnly =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kReadWrite =
    kReadOnly | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

// Neither throws nor inserts: a name the child did not record comes back as text that no
// expectation equals, so the gap shows in the failure message.
std::string seen_value(const prefs_testing::Observations& seen, const std::string& name) {
  const auto it = seen.find(name);
  return it != seen.end() ? it->second : "(not recorded)";
}

class ReadOnlyStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::log().clear(); }
  void TearDown() override {
    // Give the directory back so that it can be removed.
    std::error_code ignored;
    // Runs before dir_ is destroyed. The error_code overload does not throw, so a test that ended
    // before making the directory still tears down.
    fs::permissions(data_dir(), kAll, ignored);
  }

  // A subdirectory, so that its write permission can be taken away while the temporary directory
  // around it keeps its own mode.
  fs::path data_dir() const { return dir_.path() / "save"; }
  fs::path file() const { return data_dir() / PreferencesStore::kFileName; }

  testing_support::TempDir dir_;
};

class ReadOnlyCaseTest : public ReadOnlyStoreTest,
                         public ::testing::WithParamInterface<ReadOnlyCase> {};

// The parent saves two values and takes write permission away, the child opens the store and
// records what it sees, and the parent compares. The expectations stay out of the child because a
// failure noted in another process would not reach this test's result.
TEST_P(ReadOnlyCaseTest, ShowsTheSavedValuesKeepsChangesInMemoryAndLeavesTheDiskAlone) {
  const ReadOnlyCase& setup = GetParam();
  fs::create_directories(data_dir());
  {
    // The scope ends the store, which commits both values while the directory can still be
    // written.
    auto store = PreferencesStore::open(data_dir());
    store->set_int("Water_Road", 3);
    store->set_int("Level", 7);
  }
  fs::permissions(file(), setup.file_mode);
  fs::permissions(data_dir(), setup.dir_mode);
  // Both snapshots are taken after the setup and before the child runs, so a difference can only
  // come from what the child did.
  const std::string bytes_before = read_file(file());
  const std::vector<std::string> names_before = names_in(data_dir());
  // The child starts with a copy of this process's log, so anything the setup logged has to go
  // first.
  engine::log().clear();

  std::string why;
  const auto seen = prefs_testing::as_ordinary_user(
      [&](prefs_testing::Observations& out) {
        // Changes only the child's copy of the log, so there is nothing to restore in the parent.
        engine::log().set_echo(nullptr);
        auto store = PreferencesStore::open(data_dir());
        out["read_only"] = "yes";
        out["persistent"] = store->persistent() ? "yes" : "no";
        // The store is not persistent but still names the file its values were read from, unlike
        // the fallback for an unusable directory, whose path is empty.
        out["file"] = store->file_path().string();
        out["Water_Road"] = std::to_string(store->get_int("Water_Road", -1));
        out["Level"] = std::to_string(store->get_int("Level", -1));

        // One saved key is overwritten and one is new, so "entries" comes to 3: Water_Road, Level
        // and Sand_Road.
        store->set_int("Water_Road", 9);
        store->set_int("Sand_Road", 4);
        store->commit_pending();  // once per frame in the game
        store->flush();           // leaving a level
        out["pending"] = std::to_string(store->pending_count());
        out["Water_Road_after"] = std::to_string(store->get_int("Water_Road", -1));
        out["Sand_Road_after"] = std::to_string(store->get_int("Sand_Road", -1));
        out["entries"] = std::to_string(store->all().size());
        // Recorded last, so that a complaint from the writes, the commit or the flush would be
        // included.
        out["errors"] = error_lines();
      },
      why);
  // Empty when the child could not switch users. The test is skipped then, because root is not
  // held back by these modes.
  if (!seen) {
    GTEST_SKIP() << why;
  }
  const auto at = [&](const std::string& name) { return seen_value(*seen, name); };

  EXPECT_EQ(at("read_only"), "yes");
  EXPECT_EQ(at("persistent"), "no");
  EXPECT_EQ(at("file"), file().string());
  EXPECT_EQ(at("Water_Road"), "3") << "the saved progress must show";
  EXPECT_EQ(at("Level"), "7");
  EXPECT_EQ(at("Water_Road_after"), "9") << "reads after writes see them";
  EXPECT_EQ(at("Sand_Road_after"), "4");
  EXPECT_EQ(at("pending"), "0") << "commits to the in-memory copy succeed";
  EXPECT_EQ(at("entries"), "3");
  EXPECT_EQ(at("errors"), "prefs: " + setup.cause(data_dir(), file()) +
                              "; showing the preferences saved in '" + file().string() +
                              "' but keeping this run's changes in memory");

  // Comparing inside EXPECT_TRUE keeps a mismatch from printing the whole binary file.
  EXPECT_TRUE(read_file(file()) == bytes_before) << "the file must not change";
  EXPECT_EQ(names_in(data_dir()), names_before) << "no file may appear or go";
}

// The first case refuses writes to the file in a directory open to everyone. The second leaves the
// file writable but allows no new entry beside it, where SQLite keeps its journal or log, so the
// error has to blame the directory.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadOnlyCaseTest,
    ::testing::Values(ReadOnlyCase{"ReadOnlyFile", kAll, kReadOnly,
                                   [](const fs::path&, const fs::path& file) {
                                     return "'" + file.string() +
                                            "' is read-only (Permission denied)";
                                   }},
                      ReadOnlyCase{"ReadOnlyDirectory", kReadAndEnter, kReadWrite,
                                   [](const fs::path& dir, const fs::path&) {
                                     return "data directory '" + dir.string() +
                                            "' is read-only (Permission denied)";
                                   }}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// Nothing saved yet and nowhere to save: an empty store in memory, and the
// error line says why instead of "No such file or directory".
TEST_F(ReadOnlyStoreTest, ReadOnlyDirectoryWithoutAFileNamesTheDirectory) {
  // Made but left empty, so there is no saved file to show.
  fs::create_directories(data_dir());
  fs::permissions(data_dir(), kReadAndEnter);
  std::string why;
  const auto seen = prefs_testing::as_ordinary_user(
      [&](prefs_testing::Observations& out) {
        engine::log().set_echo(nullptr);
        auto store = PreferencesStore::open(data_dir());
        out["persistent"] = store->persistent() ? "yes" : "no";
        // With no file behind it, the store must still take a write and give it back after a
        // commit.
        store->set_int("Water_Road", 2);
        store->commit_pending();
        out["Water_Road"] = std::to_string(store->get_int("Water_Road", -1));
        out["errors"] = error_lines();
      },
      why);
  if (!seen) {
    GTEST_SKIP() << why;
  }
  EXPECT_EQ(seen_value(*seen, "persistent"), "no");
  EXPECT_EQ(seen_value(*seen, "Water_Road"), "2");
  EXPECT_EQ(seen_value(*seen, "errors"),
            "prefs: data directory '" + data_dir().string() +
                "' is read-only (Permission denied); nothing is saved "
                "there yet; keeping preferences in memory for this run");
  // The attempt to open must not leave even an empty database behind.
  EXPECT_TRUE(names_in(data_dir()).empty());
}

// A run that was killed leaves its newest commits in the -wal file beside the
// store. Read-only, they must still show, and the log must stay as it is.
TEST_F(ReadOnlyStoreTest, ReadOnlyDirectoryShowsCommitsStillInTheWriteAheadLog) {
  fs::create_directories(data_dir());
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto store = PreferencesStore::open(data_dir());
    store->set_int("Water_Road", 5);
    store->commit_pending();
    // SIGKILL runs no destructors, so the store never closes its connection and the commit stays
    // in the -wal file.
    raise(SIGKILL);
    _exit(0);  // not reached
  }
  int status = 0;
  // The child must be gone before its files are looked at, so that nothing still writes to them or
  // holds a lock.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  const fs::path wal = fs::path(file().string() + "-wal");
  // Guards the premise: if the commit were already in the main file, the test would pass without
  // the log being read.
  ASSERT_TRUE(fs::exists(wal) && fs::file_size(wal) > 0) << "the killed run must leave a log";
  fs::permissions(data_dir(), kReadAndEnter);
  const std::string log_before = read_file(wal);
  const std::vector<std::string> names_before = names_in(data_dir());

  std::string why;
  const auto seen = prefs_testing::as_ordinary_user(
      [&](prefs_testing::Observations& out) {
        engine::log().set_echo(nullptr);
        auto store = PreferencesStore::open(data_dir());
        out["read_only"] = store->read_only() ? "yes" : "no";
        out["Water_Road"] = std::to_string(store->get_int("Water_Road", -1));
        // One error is due for the read-only directory; the leftover log must not add another.
        out["errors"] = std::to_string(engine::log().error_count());
      },
      why);
  if (!seen) {
    GTEST_SKIP() << why;
  }
  EXPECT_EQ(seen_value(*seen, "read_only"), "yes");
  EXPECT_EQ(seen_value(*seen, "Water_Road"), "5");
  EXPECT_EQ(seen_value(*seen, "errors"), "1");
  EXPECT_TRUE(read_file(wal) == log_before);
  EXPECT_EQ(names_in(data_dir()), names_before);
}

// A damaged file that is read-only, in a directory that takes new files, is
// moved aside like any damaged file (renaming needs only the directory), and
// a fresh, writable store takes its place.
TEST_F(ReadOnlyStoreTest, DamagedReadOnlyFileIsMovedAsideForAFreshStore) {
  fs::create_directories(data_dir());
  // Known content, so the file that was moved aside can be compared with it at the end.
  const std::string garbage(6000, '\x5a');
  {
    std::ofstream out(file(), std::ios::binary);
    out << garbage;
  }
  fs::permissions(file(), kReadOnly);
  // Open to others too, because the child may not own the directory and must both rename the old
  // file and create a new one.
  fs::permissions(data_dir(), kAll);

  std::string why;
  const auto seen = prefs_testing::as_ordinary_user(
      [&](prefs_testing::Observations& out) {
        engine::log().set_echo(nullptr);
        {
          // The inner scope destroys this store, which commits the 6 before the reopen below.
          auto store = PreferencesStore::open(data_dir());
          out["persistent"] = store->persistent() ? "yes" : "no";
          store->set_int("Water_Road", 6);
        }
        // Read through a second store, so the value has to come from the file and not from the
        // first store's pending entries.
        out["Water_Road"] =
            std::to_string(PreferencesStore::open(data_dir())->get_int("Water_Road", -1));
        // Covers both opens: one error for the damaged file and none for the store that replaced
        // it.
        out["errors"] = std::to_string(engine::log().error_count());
      },
      why);
  if (!seen) {
    GTEST_SKIP() << why;
  }
  EXPECT_EQ(seen_value(*seen, "persistent"), "yes");
  EXPECT_EQ(seen_value(*seen, "Water_Road"), "6");
  EXPECT_EQ(seen_value(*seen, "errors"), "1");
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(data_dir())) {
    const std::string name = entry.path().filename().string();
    // A -wal or -shm file moved along with the database has the same prefix; leaving those out
    // makes the count below one of databases alone.
    if (name.starts_with("prefs.sqlite3.corrupt-") && !name.ends_with("-wal") &&
        !name.ends_with("-shm")) {
      kept.push_back(entry.path());
    }
  }
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(read_file(kept[0]) == garbage) << "the damaged file must be kept as it was";
}

}  // namespace

namespace {

// Another player's store's log beside a read-only store must not be shown as
// this one's progress, and nothing on disk may change.
TEST_F(ReadOnlyStoreTest, ReadOnlyStoreBesideAForeignLogShowsWhatTheFileHolds) {
  {
    // Nothing creates the directory beforehand, so this relies on open to make it; names_in would
    // throw on a missing one.
    auto store = PreferencesStore::open(data_dir());
    store->set_int("cash", 7000);
    store->flush();
  }
  // Placed beside data_dir, not in it, so the other store's files stay out of the listings
  // compared below.
  const fs::path other = dir_.path() / "other";
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // Killed with the write still in its log, which is then put beside ours.
    auto store = PreferencesStore::open(other);
    // Same key, different value: seeing 1 in place of 7000 would mean the foreign log had been
    // applied.
    store->set_int("cash", 1);
    store->commit_pending();
    raise(SIGKILL);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The new name is all that ties the log to this store; its content still belongs to the other
  // one.
  fs::rename(other / "prefs.sqlite3-wal", file().string() + "-wal");
  // Listed after the rename, so the foreign log has to be there at the end as well. In a directory
  // without write permission it cannot be moved aside, only ignored.
  const std::vector<std::string> before = names_in(data_dir());
  fs::permissions(data_dir(), kReadAndEnter);
  std::string why;
  const auto seen = prefs_testing::as_ordinary_user(
      [&](prefs_testing::Observations& out) {
        engine::log().set_echo(nullptr);
        auto store = PreferencesStore::open(data_dir());
        out["cash"] = std::to_string(store->get_int("cash", -1));
        out["read_only"] = store->read_only() ? "yes" : "no";
        out["errors"] = error_lines();
      },
      why);
  if (!seen) {
    GTEST_SKIP() << why;
  }
  EXPECT_EQ(seen_value(*seen, "cash"), "7000");
  EXPECT_EQ(seen_value(*seen, "read_only"), "yes");
  // Looks for this phrase only, so the rest of the line may vary; the full text is printed if the
  // phrase is absent.
  EXPECT_NE(seen_value(*seen, "errors").find("is not its log (it belongs to another database)"),
            std::string::npos)
      << seen_value(*seen, "errors");
  EXPECT_EQ(names_in(data_dir()), before);
}

}  // namespace
