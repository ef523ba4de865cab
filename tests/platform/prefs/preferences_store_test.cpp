#include "platform/prefs/preferences_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace {

using testing_support::read_file;
using testing_support::write_file;

using engine::LogLevel;
using engine::PreferencesStore;
namespace fs = std::filesystem;

/// Bytes that are no database, the same for the same size.
std::string garbage(std::size_t size) {
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    // The values run from 0 to 250, starting 7, 138, 18 (269 - 251). With no random source, a test
    // can call garbage again with the same size and compare the result with a file.
    out.push_back(static_cast<char>((i * 131 + 7) % 251));
  }
  return out;
}

/// Runs SQL on `file` through a connection of its own, as another program would.
void run_sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  // Copied before sqlite3_free, because the assertion that prints it comes last, after the
  // connection is closed. An ASSERT here leaves run_sql but does not stop the calling test.
  const std::string text = message != nullptr ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << text;
}

class PreferencesStoreTest : public ::testing::Test {
 protected:
  // The log is shared by the whole process; without this, error counts would include lines from
  // earlier tests.
  void SetUp() override { engine::log().clear(); }

  fs::path file() const { return dir_.path() / PreferencesStore::kFileName; }
  // Each call makes a separate store on the same file, so a test can hold a writer and a reader
  // side by side.
  std::unique_ptr<PreferencesStore> open() const { return PreferencesStore::open(dir_.path()); }

  /// Files that a damaged database was moved to, without their -wal/-shm/-journal companions.
  std::vector<fs::path> moved_aside() const {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      const std::string name = entry.path().filename().string();
      // Companions are skipped so that one damaged database counts as one entry, even if its
      // write-ahead log was moved along with it.
      if (name.starts_with("prefs.sqlite3.corrupt-") && !name.ends_with("-wal") &&
          !name.ends_with("-shm") && !name.ends_with("-journal")) {
        out.push_back(entry.path());
      }
    }
    return out;
  }

  // Each test gets its own directory. As a fixture member it outlives the stores local to a test
  // body, so their last commit still finds it in place.
  testing_support::TempDir dir_;
};

TEST_F(PreferencesStoreTest, AbsentKeysReadAsTheDefault) {
  auto store = open();
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->file_path(), file());
  EXPECT_EQ(store->get_int("Water_Road"), 0);
  EXPECT_EQ(store->get_int("Water_Road", -7), -7);
  // Asking with a default of -7 must not have stored that default.
  EXPECT_FALSE(store->has_key("Water_Road"));
  EXPECT_EQ(engine::log().error_count(), 0u);
}

TEST_F(PreferencesStoreTest, PendingWritesAreReadBackAndLastWriteWins) {
  auto store = open();
  store->set_int("Coins", 5);
  store->set_int("Coins", 9);
  // Two writes to one key make one pending entry, since the later value replaces the earlier one.
  EXPECT_EQ(store->pending_count(), 1u);
  EXPECT_EQ(store->get_int("Coins", -1), 9);
  EXPECT_TRUE(store->has_key("Coins"));
  store->commit_pending();
  EXPECT_EQ(store->pending_count(), 0u);
  EXPECT_EQ(store->get_int("Coins", -1), 9);
  store->set_int("Coins", 11);  // pending over a stored value
  EXPECT_EQ(store->get_int("Coins", -1), 11);
}

// Writes are batched: another reader of the file sees nothing until a commit,
// then everything; the destructor commits what is left.
TEST_F(PreferencesStoreTest, WritesReachTheFileOnlyWhenCommitted) {
  auto writer = open();
  auto reader = open();
  writer->set_int("Level_3", 1);
  EXPECT_FALSE(reader->has_key("Level_3"));
  writer->commit_pending();
  EXPECT_EQ(reader->get_int("Level_3"), 1);

  writer->set_int("Level_4", 2);
  // The destructor does the commit here; no commit_pending is called for Level_4.
  writer.reset();
  EXPECT_EQ(reader->get_int("Level_4"), 2);
}

TEST_F(PreferencesStoreTest, KeysAreExactAndCaseSensitive) {
  // The keys differ by a trailing underscore, letter case, a space at either end or a non-ASCII
  // letter, and one is empty. Trimming or case folding anywhere in the store would merge some of
  // them.
  const std::vector<std::string> keys = {"Water_Road",  "Water_Road_", "water_road", "WATER_ROAD",
                                         "Water_Road ", " Water_Road", "",           "Wäter_Road"};
  {
    auto store = open();
    for (std::size_t i = 0; i < keys.size(); ++i) {
      store->set_int(keys[i], static_cast<int32_t>(i) + 100);
    }
    // Half pending, half committed: both layers must keep the keys apart.
    store->commit_pending();
    // This key had 102 from its index 2. The new value lies over the committed one, and the end of
    // the scope commits it, so the reopened store must read 1000 too.
    store->set_int("water_road", 1000);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const int32_t want = keys[i] == "water_road" ? 1000 : static_cast<int32_t>(i) + 100;
      EXPECT_EQ(store->get_int(keys[i], -1), want) << "key '" << keys[i] << "'";
    }
    EXPECT_FALSE(store->has_key("Water_road"));
  }
  auto reopened = open();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const int32_t want = keys[i] == "water_road" ? 1000 : static_cast<int32_t>(i) + 100;
    EXPECT_EQ(reopened->get_int(keys[i], -1), want) << "key '" << keys[i] << "' after reopening";
  }
  // Equal sizes show that no two keys were merged and that the has_key query above added no entry.
  EXPECT_EQ(reopened->all().size(), keys.size());
}

TEST_F(PreferencesStoreTest, Int32ExtremesRoundTripThroughTheFile) {
  const std::vector<int32_t> values = {std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max(), -1, 0, 1};
  {
    auto store = open();
    for (std::size_t i = 0; i < values.size(); ++i) {
      store->set_int("v" + std::to_string(i), values[i]);
    }
  }
  auto reopened = open();
  for (std::size_t i = 0; i < values.size(); ++i) {
    // A default that differs from every value shows a stored 0 is not "absent".
    EXPECT_EQ(reopened->get_int("v" + std::to_string(i), 12345), values[i]) << values[i];
  }
}

TEST_F(PreferencesStoreTest, AllMergesPendingOverStoredSortedByKeyBytes) {
  auto store = open();
  store->set_int("b", 1);
  store->set_int("a", 2);
  store->set_int("B", 3);
  store->commit_pending();
  store->set_int("a", 20);  // pending overwrite of a stored entry
  store->set_int("c", 4);   // pending only
  // In byte order capitals come before small letters: "B" is 0x42 and "a" is 0x61. A
  // case-insensitive sort would put "a" first.
  const std::vector<std::pair<std::string, int32_t>> want = {
      {"B", 3}, {"a", 20}, {"b", 1}, {"c", 4}};
  EXPECT_EQ(store->all(), want);
}

TEST_F(PreferencesStoreTest, ClearRemovesStoredAndPendingAtOnce) {
  auto store = open();
  auto reader = open();
  store->set_int("a", 1);
  store->commit_pending();
  // Left pending on purpose: clear has to drop this entry as well as the committed one, or a later
  // commit would bring it back.
  store->set_int("b", 2);
  store->clear();
  EXPECT_TRUE(store->all().empty());
  EXPECT_EQ(store->get_int("a", -1), -1);
  EXPECT_EQ(store->get_int("b", -1), -1);
  EXPECT_TRUE(reader->all().empty()) << "clear must be committed without a commit_pending";
  store->set_int("c", 3);
  EXPECT_EQ(store->all(), (std::vector<std::pair<std::string, int32_t>>{{"c", 3}}));
}

// A child process commits, leaves one more write pending and is killed with no
// chance to clean up. What was committed must be there and the file sound.
// Whether the pending write survived is not asserted: it may be lost.
class KilledProcessTest : public PreferencesStoreTest,
                          public ::testing::WithParamInterface<bool> {};

TEST_P(KilledProcessTest, CommittedValuesSurviveSigkill) {
  const bool use_flush = GetParam();
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // Opened after the fork, so the child has an SQLite connection of its own; a connection must
    // not be carried across a fork.
    auto store = open();
    store->set_int("Water_Road", 41);
    store->set_int("Min", std::numeric_limits<int32_t>::min());
    if (use_flush) {
      store->flush();
    } else {
      store->commit_pending();
    }
    store->set_int("Unsaved", 7);
    // SIGKILL cannot be caught, so no destructor runs and the store gets no chance to commit
    // "Unsaved" on the way out.
    raise(SIGKILL);
    _exit(0);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Makes sure the child got as far as the kill; one that ended in another way would make the
  // checks below meaningless.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  auto store = open();
  EXPECT_EQ(store->get_int("Water_Road"), 41);
  EXPECT_EQ(store->get_int("Min"), std::numeric_limits<int32_t>::min());
  EXPECT_TRUE(store->persistent());
  // Whatever the killed process left beside the database must not be mistaken for damage.
  EXPECT_TRUE(moved_aside().empty());
  EXPECT_EQ(engine::log().error_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(FlushOrFrameCommit, KilledProcessTest, ::testing::Bool(),
                         [](const auto& case_info) {
                           return case_info.param ? "Flush" : "CommitPending";
                         });

struct DamagedCase {
  const char* name;
  std::function<void(const fs::path& file)> damage;
  std::size_t kept;  // entries that can still be read and come back
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const DamagedCase& damaged, std::ostream* out) {
  *out << damaged.name;
}

class DamagedFileTest : public PreferencesStoreTest,
                        public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, IsMovedAsideWithOneErrorAndAFreshStoreWorks) {
  GetParam().damage(file());
  const std::string before = read_file(file());
  engine::log().clear();

  {
    auto store = open();
    EXPECT_EQ(engine::log().error_count(), 1u);
    EXPECT_EQ(engine::log().count_containing(file().string(), LogLevel::error), 1u);
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->all().size(), GetParam().kept);
    store->set_int("Water_Road", 3);
  }
  const std::vector<fs::path> kept = moved_aside();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(read_file(kept[0]) == before) << "the damaged file must be kept as it was";
  EXPECT_EQ(engine::log().count_containing(kept[0].string(), LogLevel::error), 1u);

  auto reopened = open();
  EXPECT_EQ(reopened->get_int("Water_Road"), 3);
  EXPECT_EQ(engine::log().error_count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFileTest,
    ::testing::Values(
        DamagedCase{"Garbage", [](const fs::path& file) { write_file(file, garbage(9000)); }, 0},
        DamagedCase{"Text", [](const fs::path& file) { write_file(file, "music=1\nsound=0\n"); },
                    0},
        // A real database whose pages after the first were overwritten.
        DamagedCase{"DamagedPages",
                    [](const fs::path& file) {
                      {
                        auto store = PreferencesStore::open(file.parent_path());
                        for (int i = 0; i < 3000; ++i) {
                          store->set_int("level_" + std::to_string(i), i);
                        }
                      }
                      std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
                      out.seekp(4096);
                      out << garbage(8192);
                    },
                    // The rows of the two overwritten pages are gone; the rest come back.
                    2844},
        // Pages that read well but whose keys are out of order: a lookup by key
        // misses rows a listing shows, and writes would damage the file further.
        DamagedCase{
            "KeysOutOfOrder",
            [](const fs::path& file) {
              {
                auto store = PreferencesStore::open(file.parent_path());
                for (const char* key : {"House_Levels", "LevelsUnlocked", "cash", "level"}) {
                  store->set_int(key, 4);
                }
              }
              std::string bytes = read_file(file);
              const std::size_t at = bytes.find("cash");
              ASSERT_NE(at, std::string::npos);
              ASSERT_EQ(bytes.find("cash", at + 1), std::string::npos);
              bytes.replace(at, 4, "Leve");  // now sorts before "LevelsUnlocked"
              write_file(file, bytes);
            },
            3},  // the renamed row fails its checksum
        // A sound database that is not ours.
        DamagedCase{"ForeignTable",
                    [](const fs::path& file) {
                      run_sql(file, "CREATE TABLE prefs (name TEXT, amount REAL)");
                    },
                    0}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(PreferencesStoreTest, DamagedFileTakesItsWriteAheadLogAside) {
  write_file(file(), garbage(5000));
  const fs::path wal = fs::path(file().string() + "-wal");
  // SQLite looks for a log under the database name plus "-wal", so an old one left behind would be
  // paired with the new database.
  write_file(wal, garbage(700));
  auto store = open();
  const std::vector<fs::path> kept = moved_aside();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(read_file(kept[0].string() + "-wal") == garbage(700));
  // The fresh store may have a log of its own under this name, so the contents are compared and
  // not just the existence.
  EXPECT_FALSE(fs::exists(wal) && read_file(wal) == garbage(700))
      << "the old log must not be left beside the fresh file";
  EXPECT_EQ(engine::log().error_count(), 1u);
  store->set_int("a", 1);
  store->flush();
  EXPECT_EQ(open()->get_int("a"), 1);
}

TEST_F(PreferencesStoreTest, UnusableDirectoryGivesOneErrorAndAWorkingMemoryStore) {
  // A path under a regular file cannot be created, even by root.
  write_file(dir_.path() / "not_a_dir", "x");
  const fs::path data_dir = dir_.path() / "not_a_dir" / "save";
  auto store = PreferencesStore::open(data_dir);

  EXPECT_EQ(engine::log().error_count(), 1u);
  EXPECT_EQ(engine::log().count_containing(data_dir.string(), LogLevel::error), 1u);
  EXPECT_FALSE(store->persistent());
  EXPECT_TRUE(store->file_path().empty());

  store->set_int("Water_Road", 5);
  // Commit and flush must work without a file as well: one value goes through each, and both must
  // still be readable.
  store->commit_pending();
  store->set_int("Sand_Road", 6);
  store->flush();
  EXPECT_EQ(store->get_int("Water_Road"), 5);
  EXPECT_EQ(store->get_int("Sand_Road"), 6);
  EXPECT_EQ(store->all().size(), 2u);
  store->clear();
  EXPECT_TRUE(store->all().empty());
  EXPECT_EQ(engine::log().error_count(), 1u) << "the fallback must not keep complaining";
}

TEST_F(PreferencesStoreTest, InMemoryStoreWorksWithoutAFile) {
  auto store = PreferencesStore::in_memory();
  EXPECT_FALSE(store->persistent());
  store->set_int("a", 1);
  store->commit_pending();
  EXPECT_EQ(store->get_int("a"), 1);
  EXPECT_EQ(store->pending_count(), 0u);
  EXPECT_EQ(engine::log().error_count(), 0u);
}

// Another program holding the write lock makes commits fail like a disk error
// would: one error line, nothing lost, and the entries go out once it is free.
TEST_F(PreferencesStoreTest, FailedCommitKeepsEntriesPendingAndReportsOnce) {
  auto store = open();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  store->set_int("Water_Road", 8);
  store->commit_pending();
  // The second failing attempt is there to show that the error is not logged again.
  store->commit_pending();
  EXPECT_EQ(engine::log().error_count(), 1u);
  EXPECT_EQ(engine::log().count_containing(file().string(), LogLevel::error), 1u);
  EXPECT_EQ(store->pending_count(), 1u);
  EXPECT_EQ(store->get_int("Water_Road"), 8);

  // Releases the lock, so the next commit can write the entry that stayed pending through both
  // failures.
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  store->commit_pending();
  EXPECT_EQ(store->pending_count(), 0u);
  store.reset();
  EXPECT_EQ(open()->get_int("Water_Road"), 8);
  EXPECT_EQ(engine::log().error_count(), 1u);
}

// A hand-edited file: such rows read as absent with one error each, the rest works.
TEST_F(PreferencesStoreTest, StoredValuesThatAreNotInt32ReadAsAbsent) {
  open()->set_int("Good", 1);
  run_sql(file(), "INSERT INTO prefs (key, value) VALUES ('Big', 4294967296), ('Word', 'lots')");
  auto store = open();
  EXPECT_EQ(store->get_int("Big", -1), -1);
  EXPECT_EQ(store->get_int("Big", -1), -1);
  EXPECT_FALSE(store->has_key("Word"));
  EXPECT_EQ(store->all(), (std::vector<std::pair<std::string, int32_t>>{{"Good", 1}}));
  EXPECT_EQ(engine::log().error_count(), 2u);
  EXPECT_EQ(engine::log().count_containing("'Big'", LogLevel::error), 1u);
  EXPECT_EQ(engine::log().count_containing("'Word'", LogLevel::error), 1u);

  store->set_int("Big", 2);
  store->commit_pending();
  EXPECT_EQ(store->get_int("Big"), 2);
}

// The web build copies the data folder to the browser's storage from this
// hook: it must run only once the values are in the file, and not while a
// commit is failing (the copy would then lack them).
TEST_F(PreferencesStoreTest, AfterFlushHookSeesTheFlushedValuesInTheFile) {
  auto store = open();
  std::vector<int32_t> seen_in_file;
  store->set_after_flush([&] { seen_in_file.push_back(open()->get_int("Road_Level", -1)); });

  store->set_int("Road_Level", 2);
  store->commit_pending();
  EXPECT_TRUE(seen_in_file.empty()) << "a frame's commit is no flush";

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->set_int("Road_Level", 3);
  store->flush();
  EXPECT_TRUE(seen_in_file.empty()) << "the commit failed, so nothing new is in the file";
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  store->flush();
  EXPECT_EQ(seen_in_file, std::vector<int32_t>{3});
}

}  // namespace
