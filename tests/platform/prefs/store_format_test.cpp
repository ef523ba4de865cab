// The store's file as other programs and older builds leave it: stores
// written before checksums, and data folders whose names look like URIs.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/preferences_store.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferencesStore;
using testing_support::read_file;

/// Runs `sql` on `file` and returns the first column of each row as text.
std::vector<std::string> query(const fs::path& file, const std::string& sql) {
  std::vector<std::string> out;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    out.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "NULL");
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return out;
}

class StoreFormatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log().set_echo(nullptr);
    engine::log().clear();
  }
  void TearDown() override { engine::log().set_echo(stderr); }

  fs::path file() const { return dir_.path() / PreferencesStore::kFileName; }

  testing_support::TempDir dir_;
};

// As the builds before checksums wrote it.
TEST_F(StoreFormatTest, AStoreFromBeforeChecksumsOpensAsItIsAndGainsThemOnTheNextWrite) {
  for (const std::string& sql :
       {std::string("PRAGMA journal_mode=WAL"),
        std::string("CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL) "
                    "WITHOUT ROWID"),
        std::string("INSERT INTO prefs VALUES ('cash', 7000), ('LevelsUnlocked', 5)")}) {
    query(file(), sql);
  }
  const std::string before = read_file(file());
  {
    const auto store = PreferencesStore::open(dir_.path());
    EXPECT_EQ(store->get_int("cash"), 7000);
    EXPECT_EQ(store->all().size(), 2u);
  }
  EXPECT_EQ(engine::log().error_count(), 0u);
  EXPECT_TRUE(read_file(file()) == before) << "opening and reading must not change the file";

  {
    const auto store = PreferencesStore::open(dir_.path());
    store->set_int("level", 3);
    store->flush();
  }
  EXPECT_EQ(query(file(), "SELECT count(*) FROM prefs WHERE checksum IS NOT NULL"),
            std::vector<std::string>{"3"});
  EXPECT_EQ(query(file(), "PRAGMA application_id"), std::vector<std::string>{"1381452627"});
  EXPECT_NE(query(file(), "PRAGMA user_version"), std::vector<std::string>{"0"});

  // From now on a changed value is damage, as in a store written with checksums.
  EXPECT_EQ(query(file(), "UPDATE prefs SET value = 9000 WHERE key = 'cash'").size(), 0u);
  const auto store = PreferencesStore::open(dir_.path());
  EXPECT_EQ(engine::log().count_containing("fails its checksum", engine::LogLevel::error), 1u);
  EXPECT_FALSE(store->has_key("cash"));
  EXPECT_EQ(store->get_int("LevelsUnlocked"), 5);
  EXPECT_EQ(store->get_int("level"), 3);
}

// A row changed by another program while the game runs reads as absent, with
// one line, until the game sets it again.
TEST_F(StoreFormatTest, ARowChangedWhileTheStoreIsOpenFailsItsChecksum) {
  const auto store = PreferencesStore::open(dir_.path());
  store->set_int("cash", 7000);
  store->commit_pending();
  query(file(), "UPDATE prefs SET value = 9000 WHERE key = 'cash'");
  EXPECT_EQ(store->get_int("cash", -1), -1);
  EXPECT_FALSE(store->has_key("cash"));
  EXPECT_TRUE(store->all().empty());
  EXPECT_EQ(engine::log().error_count(), 1u);
  EXPECT_EQ(engine::log().count_containing("'cash'", engine::LogLevel::error), 1u);
  EXPECT_EQ(engine::log().count_containing("fails its checksum", engine::LogLevel::error), 1u);
  store->set_int("cash", 8000);
  store->commit_pending();
  EXPECT_EQ(store->get_int("cash"), 8000);
}

// SQLite reads a name that begins with "file:" as a URI, whose parameters
// would put the store in memory or elsewhere.
TEST_F(StoreFormatTest, ADataFolderNamedLikeAUriIsAFolderOfThatName) {
  const fs::path was = fs::current_path();
  fs::current_path(dir_.path());
  for (const std::string name : {"file:saves?mode=memory", "file:other%2Fplace", "file:"}) {
    SCOPED_TRACE(name);
    {
      const auto store = PreferencesStore::open(name);
      EXPECT_TRUE(store->persistent());
      store->set_int("cash", 1000);
      store->flush();
    }
    EXPECT_TRUE(fs::is_regular_file(dir_.path() / name / PreferencesStore::kFileName));
    EXPECT_EQ(PreferencesStore::open(name)->get_int("cash"), 1000);
  }
  fs::current_path(was);
  EXPECT_FALSE(fs::exists(dir_.path() / "saves"));
  EXPECT_FALSE(fs::exists(dir_.path() / "other"));
  EXPECT_EQ(engine::log().error_count(), 0u);
}

}  // namespace
