// Every place where a thread of its own meets the main thread, run at once
// from both sides, so that ThreadSanitizer (scripts/test-threads.sh) sees the
// real interleavings: the log written from several threads while it is read,
// the main-thread queue posted to while it runs, the ad network's callbacks
// logging and posting while the main thread logs, and analytics events logged
// from several threads during a dependency check.

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/ads_sdk/ad_network.h"
#include "platform/analytics_sdk/analytics.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"

namespace {

using engine::LogLevel;

constexpr int kThreads = 4;
constexpr int kPerThread = 300;

class ThreadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log().set_echo(nullptr);
    engine::log().clear();
  }
  void TearDown() override { engine::log().set_echo(stderr); }
};

/// Runs `work(i)` on kThreads threads while `meanwhile` runs on this one until
/// they have all finished, then once more.
template <typename Work, typename Meanwhile>
void run_alongside(Work work, Meanwhile meanwhile) {
  std::atomic<int> running = kThreads;
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      work(i);
      --running;
    });
  }
  while (running > 0) {
    meanwhile();
  }
  for (auto& thread : threads) {
    thread.join();
  }
  meanwhile();
}

TEST_F(ThreadsTest, TheLogKeepsEveryLineWrittenFromManyThreadsWhileItIsRead) {
  std::size_t taken = 0;
  // The main thread writes too, but a bounded number of lines: the log keeps
  // its newest lines only, and a main loop spinning while slow workers (under
  // a sanitizer, on a loaded machine) write would push theirs out.
  std::size_t main_lines = 0;
  constexpr std::size_t kMostMainLines = 2000;  // well under what the log keeps (20,000)
  run_alongside(
      [](int i) {
        for (int n = 0; n < kPerThread; ++n) {
          const std::string text = "worker " + std::to_string(i) + " line " + std::to_string(n);
          if (n % 2 == 0) {
            engine::log().error(text);
          } else {
            engine::log().debug(text);
          }
        }
      },
      [&] {
        if (main_lines < kMostMainLines) {
          engine::log().debug("main");
          ++main_lines;
        }
        taken += engine::log().take_unread().size();
        (void)engine::log().count_containing("worker", LogLevel::error);
      });
  EXPECT_EQ(engine::log().count_containing("worker", LogLevel::error),
            static_cast<std::size_t>(kThreads * kPerThread / 2));
  EXPECT_EQ(engine::log().count_containing("worker", LogLevel::debug),
            static_cast<std::size_t>(kThreads * kPerThread / 2));
  EXPECT_EQ(engine::log().error_count(), static_cast<std::size_t>(kThreads * kPerThread / 2));
  EXPECT_EQ(taken, engine::log().lines().size()) << "every line is taken exactly once";
}

TEST_F(ThreadsTest, TheMainThreadQueueRunsEverythingPostedFromOtherThreadsOnce) {
  engine::MainThreadQueue queue;
  int ran = 0;  // touched by the main thread only, through the queue
  run_alongside(
      [&](int) {
        for (int n = 0; n < kPerThread; ++n) {
          queue.post([&ran] { ++ran; });
        }
      },
      [&] { queue.run_all(); });
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(ran, kThreads * kPerThread);
}

TEST_F(ThreadsTest, AdCallbacksLogAndPostWhileTheMainThreadLogs) {
  ads_sdk::AdNetwork network;
  ASSERT_EQ(network.configure({{"load_seconds", 0.05}}), "");
  engine::MainThreadQueue queue;
  int loaded_on_main = 0;
  int banners_on_main = 0;
  std::vector<std::shared_ptr<ads_sdk::BannerView>> banners;
  constexpr int kLoads = 40;
  for (int i = 0; i < kLoads; ++i) {
    network.load(ads_sdk::AdFormat::interstitial, "unit/" + std::to_string(i), {},
                 [&queue, &loaded_on_main, i](std::shared_ptr<ads_sdk::FullScreenAd> ad,
                                              const ads_sdk::AdError& error) {
                   engine::log().debug("ad " + std::to_string(i) + (ad ? " loaded" : " failed"));
                   queue.post([&loaded_on_main, ad, failed = error.has_value()] {
                     if (ad != nullptr && !failed) {
                       ++loaded_on_main;
                     }
                   });
                 });
    auto banner = network.create_banner(
        "banner/" + std::to_string(i), ads_sdk::BannerSize::standard, ads_sdk::BannerPosition::top);
    banner->set_on_loaded([&queue, &banners_on_main] {
      engine::log().debug("banner loaded");
      queue.post([&banners_on_main] { ++banners_on_main; });
    });
    banner->load({});
    banners.push_back(std::move(banner));
  }
  // Frames, as the world runs them: the main thread logs and reads the log
  // while the network's thread delivers, and a worker logs all along.
  std::atomic<bool> stop = false;
  // Bounded, so that the log keeps every line (it drops its oldest past 20,000).
  std::thread worker([&stop] {
    for (int n = 0; n < 5000 && !stop; ++n) {
      engine::log().debug("worker");
    }
  });
  for (int frame = 0; frame < 20; ++frame) {
    engine::log().debug("frame " + std::to_string(frame));
    queue.run_all();
    network.advance(0.01);
    (void)network.state();
    (void)engine::log().take_unread();
  }
  stop = true;
  worker.join();
  queue.run_all();
  EXPECT_EQ(loaded_on_main, kLoads);
  EXPECT_EQ(banners_on_main, kLoads);
  EXPECT_EQ(engine::log().count_containing(" loaded", LogLevel::debug),
            static_cast<std::size_t>(kLoads + kLoads));
}

TEST_F(ThreadsTest, AnalyticsEventsFromSeveralThreadsDuringADependencyCheck) {
  analytics_sdk::Analytics analytics;
  std::atomic<int> answers = 0;
  for (int check = 0; check < 3; ++check) {
    analytics.check_and_fix_dependencies([&](analytics_sdk::DependencyStatus) {
      analytics.log_event("from_check");
      engine::log().debug("check answered");
      ++answers;
    });
  }
  run_alongside(
      [&](int i) {
        for (int n = 0; n < kPerThread; ++n) {
          analytics.log_event("worker_" + std::to_string(i));
        }
      },
      [&] {
        (void)analytics.events();
        analytics.set_dependency_status(analytics_sdk::DependencyStatus::available);
      });
  analytics.finish_checks();
  EXPECT_EQ(answers, 3);
  // Memory keeps the latest events and counts the older ones: none is lost.
  EXPECT_EQ(analytics.events().size() + analytics.dropped_events(),
            static_cast<std::size_t>(kThreads * kPerThread + 3));
}

}  // namespace
