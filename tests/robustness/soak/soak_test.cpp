// 1,000 scene loads and 100 full levels in one process: every load and every
// level goes as it should, and the resident memory after them is within a
// few MB of what it was after a warm-up round. bench/soak_bench reports the
// figures.

#include <gtest/gtest.h>

#include "robustness/soak/soak_run.h"

namespace {

// Headroom for allocator fragmentation and the log's retained lines; a leak
// of one scene per load, or of a level's objects per level, is far larger.
constexpr double kMostGrowthMb = 16.0;

TEST(SoakTest, AThousandSceneLoadsAndAHundredLevelsLeaveMemoryWhereItWas) {
  soak::Soak soak;
  ASSERT_TRUE(soak.run(30, 25)) << "warm-up round";
  const double before = soak::resident_mb();
  ASSERT_TRUE(soak.run(soak::kSceneLoads, soak::kLevels));
  const double after = soak::resident_mb();
  RecordProperty("rss_before_mb", std::to_string(before));
  RecordProperty("rss_after_mb", std::to_string(after));
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // A sanitizer keeps freed memory in quarantine on purpose, so resident
  // memory says nothing here; LeakSanitizer checks for leaks at exit instead.
  GTEST_SKIP() << "resident memory is not meaningful under a sanitizer";
#else
  EXPECT_LT(after - before, kMostGrowthMb)
      << "before " << before << " MB, after " << after << " MB";
#endif
}

}  // namespace
