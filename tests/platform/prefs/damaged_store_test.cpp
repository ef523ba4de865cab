// A player's store of 18 entries, damaged in the ways files get damaged, or
// given a write-ahead log that is not its own. The store keeps the damaged
// files aside, says so in one line, and keeps every entry it can still read.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/preferences_store.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::PreferencesStore;
using testing_support::read_file;
using testing_support::write_file;

// A key's position matters as much as its name: value_of turns the index into the value, so this
// list alone is enough to check a row that was read back. Some keys begin with another one
// ("level" and "levelpassed", "Water_Road" and "Water_Road_"), so they have to be compared whole.
const std::vector<std::string> kKeys = {
    "level",         "LevelsUnlocked", "LevelsUnlocked_1", "cash",        "House_Levels",
    "IsNext",        "modelocked",     "modelocked2",      "levelpassed", "boolDataName",
    "ChangeControl", "Road",           "Truck_Road",       "Clean_Road",  "Clean_Road_",
    "Water_Road",    "Water_Road_",    "Roller_Road"};

// No two keys get the same value, so a row that comes back under the wrong key is noticed. Index 3
// ("cash") gives 3007 and the last index, 17, gives 17007.
std::int32_t value_of(std::size_t i) {
  return static_cast<std::int32_t>(1000 * i + 7);
}

/// The player's 18 entries, flushed into `dir`.
void store_progress(const fs::path& dir) {
  // The store is local and is destroyed on return, so it no longer holds the file open when a case
  // rewrites the bytes.
  const auto store = PreferencesStore::open(dir);
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    store->set_int(kKeys[i], value_of(i));
  }
  store->flush();
}

/// Runs SQL on `file` as another program would, leaving its log beside it
/// (the connection is never closed, as by a process that was killed).
void run_sql_and_leave_log(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
  // SQLite normally copies the log into the database and deletes it when the last connection
  // closes. This switch turns that off, so the sqlite3_close below leaves the -wal file with the
  // changes still in it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  // Copied because sqlite3_free releases the message; the result is asserted only after the close,
  // so a failing statement does not leave the connection open.
  const std::string text = message != nullptr ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << text;
}

// XOR with a non-zero constant changes the byte whatever it held, so the damage can never turn out
// to be none. The file keeps its length.
void flip_byte(const fs::path& file, std::size_t at) {
  std::string bytes = read_file(file);
  ASSERT_LT(at, bytes.size());
  bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
  write_file(file, bytes);
}

// Text found twice would leave open which copy gets damaged, so the second search starts one byte
// after the first hit and must fail. "level" would not do, as it is also part of "levelpassed".
// EXPECT is used because ASSERT needs a function that returns void.
std::size_t find_once(const std::string& bytes, const std::string& what) {
  const std::size_t at = bytes.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  EXPECT_EQ(bytes.find(what, at + 1), std::string::npos) << what;
  return at;
}

struct DamageCase {
  const char* name;
  // Runs while no store is open. Cases that borrow another database's log build that database
  // under `dir` and clear it away again; the others need only `file`.
  std::function<void(const fs::path& dir, const fs::path& file)> damage;
  std::size_t kept;    // of the 18 entries, with their values
  const char* needle;  // in the one error line
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// DamageCase.
void PrintTo(const DamageCase& c, std::ostream* out) {
  *out << c.name;
}

class DamagedStoreTest : public ::testing::TestWithParam<DamageCase> {
 protected:
  void SetUp() override {
    // The log is shared by the whole process. Error lines are expected here, so they are not
    // echoed; TearDown points the echo back at stderr for the tests that follow.
    engine::log().set_echo(nullptr);
    engine::log().clear();
  }
  void TearDown() override { engine::log().set_echo(stderr); }

  fs::path file() const { return dir_.path() / PreferencesStore::kFileName; }
  // Matches the marker anywhere in the name, so a -wal file that was moved along is listed too.
  std::vector<fs::path> kept_aside() const {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
        out.push_back(entry.path());
      }
    }
    return out;
  }

  testing_support::TempDir dir_;
};

// Opens the damaged store twice: the first open has to report and rescue, the second has to find
// nothing left to report.
TEST_P(DamagedStoreTest, KeepsTheFilesAsideAndEveryEntryItCanStillRead) {
  store_progress(dir_.path());
  GetParam().damage(dir_.path(), file());
  // Read before the open, which moves the file away. Where only a log was planted these are the
  // bytes of an intact store, and they too must turn up among the files set aside.
  const std::string damaged = read_file(file());
  engine::log().clear();

  std::size_t kept = 0;
  {
    const auto store = PreferencesStore::open(dir_.path());
    // An ASSERT because back() below needs a line to exist.
    ASSERT_EQ(engine::log().error_count(), 1u);
    const std::string line = engine::log().lines().back().text;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().needle), std::string::npos) << line;
    // Looks for text such as "17 key", which fits both the singular and the plural.
    EXPECT_NE(line.find(std::to_string(GetParam().kept) + " key"), std::string::npos) << line;
    for (const auto& [key, value] : store->all()) {
      const auto at = std::find(kKeys.begin(), kKeys.end(), key);
      ASSERT_NE(at, kKeys.end()) << "a key the player never had: '" << key << "'";
      EXPECT_EQ(value, value_of(static_cast<std::size_t>(at - kKeys.begin()))) << key;
      ++kept;
    }
    // Still pending at this point; the end of the scope destroys the store, which commits it.
    store->set_int("after", 1);
  }
  EXPECT_EQ(kept, GetParam().kept);
  bool kept_as_found = false;
  for (const fs::path& aside : kept_aside()) {
    kept_as_found = kept_as_found || read_file(aside) == damaged;
  }
  EXPECT_TRUE(kept_as_found) << "the damaged file must be kept as it was";

  engine::log().clear();
  const auto reopened = PreferencesStore::open(dir_.path());
  EXPECT_EQ(engine::log().error_count(), 0u);
  EXPECT_EQ(reopened->get_int("after"), 1);
  // Shows that the rescued entries reached the new file and were not just held in memory: 17 kept
  // plus "after" makes 18.
  EXPECT_EQ(reopened->all().size(), kept + 1);
}

// Page two begins at this offset. kPage + 3 falls on the cell count in its header, kPage + 12 on
// the cell pointers that follow the eight-byte header of a leaf page.
constexpr std::size_t kPage = 4096;

// Damage outside the rows must cost no entry, so those cases expect 18; damage inside a row costs
// that row, so they expect 17. Flipping byte 16, for example, turns a page size of 0x1000 (4096)
// into 0x4a00 (18944), which is no power of two, yet leaves the rows as they were.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStoreTest,
    ::testing::Values(DamageCase{"HeaderMagic",
                                 [](const fs::path&, const fs::path& f) { flip_byte(f, 3); }, 18,
                                 "damaged"},
                      DamageCase{"HeaderPageSize",
                                 [](const fs::path&, const fs::path& f) { flip_byte(f, 16); }, 18,
                                 "damaged"},
                      // The read version: a newer format than SQLite knows.
                      DamageCase{"HeaderVersion",
                                 [](const fs::path&, const fs::path& f) { flip_byte(f, 19); }, 18,
                                 "damaged"},
                      DamageCase{"HeaderSize",
                                 [](const fs::path&, const fs::path& f) { flip_byte(f, 31); }, 18,
                                 "damaged"},
                      DamageCase{
                          "PageTwoHeader",
                          [](const fs::path&, const fs::path& f) { flip_byte(f, kPage + 3); }, 18,
                          "damaged"},
                      DamageCase{
                          "PageTwoCellPointer",
                          [](const fs::path&, const fs::path& f) { flip_byte(f, kPage + 12); }, 18,
                          "damaged"},
                      DamageCase{"OneKeyByte",
                                 [](const fs::path&, const fs::path& f) {
                                   // Three bytes in is the second "e" (0x65 becomes 0x3f), so the
                                   // key now reads "lev?lpassed". The row has to be dropped, as
                                   // the test refuses a key the player never had.
                                   flip_byte(f, find_once(read_file(f), "levelpassed") + 3);
                                 },
                                 17, "damaged"},
                      DamageCase{"OneValueByte",
                                 [](const fs::path&, const fs::path& f) {
                                   // "cash" holds 3007: two bytes right after the key.
                                   flip_byte(f, find_once(read_file(f), "cash") + 5);
                                 },
                                 17, "checksum"},
                      DamageCase{"OneSchemaByte",
                                 [](const fs::path&, const fs::path& f) {
                                   // Hits the "a" (0x61 becomes 0x3b), so the stored CREATE
                                   // statement says "v;lue INTEGER" and no longer parses. No row
                                   // is touched.
                                   flip_byte(f, find_once(read_file(f), "value INTEGER") + 1);
                                 },
                                 18, "damaged"},
                      DamageCase{"LastByteCut",
                                 [](const fs::path&, const fs::path& f) {
                                   std::string bytes = read_file(f);
                                   bytes.pop_back();
                                   write_file(f, bytes);
                                 },
                                 // The cut byte belonged to the first row written, which now
                                 // fails its checksum (its key read "levelpasse\0" before).
                                 17, "damaged"},
                      DamageCase{"LogOfAnUnrelatedDatabase",
                                 [](const fs::path& dir, const fs::path& f) {
                                   const fs::path other = dir / "x.db";
                                   run_sql_and_leave_log(
                                       other,
                                       "CREATE TABLE notes (id INTEGER PRIMARY KEY, body);"
                                       "INSERT INTO notes (body) VALUES ('a'), ('b')");
                                   // SQLite finds a log by name alone, the database's path with
                                   // "-wal" added, so the rename is enough to pair it with the
                                   // player's file.
                                   fs::rename(dir / "x.db-wal", fs::path(f.string() + "-wal"));
                                   fs::remove(other);
                                   fs::remove(dir / "x.db-shm");
                                 },
                                 18, "is not the log of"},
                      DamageCase{"LogOfAnotherPlayersStore",
                                 [](const fs::path& dir, const fs::path& f) {
                                   const fs::path other = dir / "other";
                                   {
                                     // The scope closes this store first, so that the connection
                                     // in run_sql_and_leave_log is the last one and its close
                                     // decides that the log stays.
                                     const auto store = PreferencesStore::open(other);
                                     store->set_int("level", 3);
                                     store->flush();
                                   }
                                   const fs::path theirs = other / PreferencesStore::kFileName;
                                   // Both stores have the same table, so the pages in this log
                                   // would look plausible in the player's file. The application id
                                   // sits in the database header, so setting it puts page one in
                                   // the log as well. No key has the value 4, so a row taken from
                                   // this log would fail the test's value check.
                                   run_sql_and_leave_log(theirs,
                                                         "UPDATE prefs SET value = 4; "
                                                         "PRAGMA application_id = 1381452627");
                                   fs::rename(theirs.string() + "-wal", f.string() + "-wal");
                                   fs::remove_all(other);
                                 },
                                 18, "is not the log of"},
                      DamageCase{
                          "LogThatIsNoLog",
                          [](const fs::path&,
                             const fs::path&
                                 f) { write_file(f.string() + "-wal", std::string(5000, 'x')); },
                          18, "is not a write-ahead log"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
