/*
 * Sends extreme lines to a running process and checks that each is refused with a short error,
 * then that commands right at the frame limit still run. Each test starts and boots its own
 * process, then sends one command and reads its answer before the next. All commands of a test
 * share one session, so the frame count left by one is what the next one meets. Expected errors
 * are matched as substrings, which leaves the rest of the wording free.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "protocol_fixture.h"

namespace app_test {
namespace {

using nlohmann::json;

// Puts no value in the middle: "[" and "]" at depth 2 give [[]], which is JSON, but "{"a":" and
// "}" give {"a":{"a":}}, which is not. The object case therefore also needs the depth error to be
// reported ahead of the syntax error.
std::string nested(const std::string& open, const std::string& close, std::size_t depth) {
  std::string text;
  text.reserve(depth * (open.size() + close.size()));
  for (std::size_t i = 0; i < depth; ++i) {
    text += open;
  }
  for (std::size_t i = 0; i < depth; ++i) {
    text += close;
  }
  return text;
}

// Lines that once crashed the session, hung it, or answered wrongly. Each must
// answer ok:false with a clear error, quickly, and leave the session going.
TEST_F(ProtocolTest, LinesFoundByFuzzingAnswerAnErrorAndTheSessionGoesOn) {
  struct Case {
    std::string name;
    std::string line;
    std::string error;  // a part of the expected message
  };
  // Neighbouring rows sit on either side of a boundary. As a float 1e-50 becomes 0, while 1e-40
  // stays above 0 and only fails on the frame count. 2^63 - 1 fits a signed 64-bit integer and
  // meets the limit; 2^64 - 1 does not fit and is refused as no integer. The command before the
  // NUL is 14 bytes long, so the error counts bytes from 1. The NUL is appended as a char because
  // a string built from a plain literal would stop at it.
  const std::vector<Case> cases = {
      {"number beyond double range in a field", R"({"cmd":"step","dt":1e999})", "not JSON"},
      {"number beyond double range in an ignored field",
       R"({"cmd":"get","path":"Time.time","note":-1e999})", "number overflow"},
      {"number beyond double range in a line that is not JSON", "[1e999, oops", "not JSON"},
      {"args nested 100,000 deep",
       R"({"cmd":"call","path":"DemoCounter","method":"Add","args":)" + nested("[", "]", 100'000) +
           "}",
       "nested deeper than 64"},
      {"objects nested 100,000 deep in an ignored field",
       R"({"cmd":"scene","x":)" + nested("{\"a\":", "}", 100'000) + "}", "nested deeper"},
      {"brackets inside strings do not count as nesting",
       R"({"cmd":"get","path":")" + std::string(100, '[') + R"("})", "get: path"},
      {"until with a dt that is 0 as a float",
       R"({"cmd":"until","path":"Time.frameCount","equals":-1,"max_seconds":1,"dt":1e-50})",
       "\"dt\" must be a number of seconds above 0"},
      {"until with a dt too small to count up to max_seconds",
       R"({"cmd":"until","path":"Time.frameCount","equals":-1,"max_seconds":1,"dt":1e-40})",
       "more than 1000000 frames"},
      {"until with a frame count above the limit",
       R"({"cmd":"until","path":"Time.frameCount","equals":-1,"max_seconds":20000})",
       "more than 1000000 frames"},
      {"run for 1e308 seconds", R"({"cmd":"run","seconds":1e308})", "more than 1000000 frames"},
      {"run with a dt that is 0 as a float", R"({"cmd":"run","seconds":1,"dt":1e-50})",
       "\"dt\" must be a number of seconds above 0"},
      {"run with a tiny dt", R"({"cmd":"run","seconds":1,"dt":1e-30})", "more than 1000000 frames"},
      {"step 2^63 - 1 frames", R"({"cmd":"step","frames":9223372036854775807})",
       "\"frames\" must be at most 1000000"},
      {"step 2^64 - 1 frames", R"({"cmd":"step","frames":18446744073709551615})",
       "\"frames\" must be an integer"},
      {"step one frame more than the limit", R"({"cmd":"step","frames":1000001})",
       "at most 1000000"},
      {"text after a NUL byte", std::string(R"({"cmd":"step"})") + '\0' + "garbage",
       "a NUL byte at byte 15"},
      {"a NUL byte inside a string",
       std::string(R"({"cmd":"get","path":"Time.)") + '\0' + R"(time"})", "a NUL byte"},
  };
  RoadworksProcess& roadworks = start();
  ASSERT_EQ(roadworks.ask({{"cmd", "boot"}})["ok"], true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const json answer = roadworks.ask_raw(c.line);
    // The default is the failing value, so an answer without "ok" fails too.
    EXPECT_EQ(answer.value("ok", true), false) << answer;
    EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos)
        << answer << "; expected the error to say: " << c.error;
    EXPECT_LT(answer.dump().size(), 600u) << "the answer repeats only a short part of the line";
    // Comparing the whole answer with frame 0 shows that a refused step, run or until did not run
    // some frames before it failed.
    const json after = roadworks.ask({{"cmd", "get"}, {"path", "Time.frameCount"}});
    EXPECT_EQ(after, json({{"ok", true}, {"value", 0}})) << "the session goes on, no frame ran";
  }
  roadworks.close_input();
  EXPECT_EQ(roadworks.wait(), 0);
}

TEST_F(ProtocolTest, ErrorsEchoOnlyAShortPrefixOfHugeInput) {
  const std::string huge(10'000'000, 'q');
  const std::vector<json> commands = {
      {{"cmd", huge}},
      {{"cmd", "get"}, {"path", "/" + huge}},
      {{"cmd", "set"}, {"path", "DemoCounter.count"}, {"value", huge}},
      {{"cmd", "call"}, {"path", "DemoCounter"}, {"method", huge}},
      {{"cmd", "call"}, {"path", "DemoCounter"}, {"method", "Add"}, {"args", {huge}}},
      {{"cmd", "click"}, {"path", huge}},
      {{"cmd", "app"}, {"event", huge}},
      {{"cmd", "load"}, {"scene", huge}},
      {{"cmd", "step"}, {"frames", huge}},
  };
  RoadworksProcess& roadworks = start();
  ASSERT_EQ(roadworks.ask({{"cmd", "boot"}})["ok"], true);
  for (const json& command : commands) {
    const json answer = roadworks.ask(command);
    const std::string error = answer.value("error", "");
    // The trace uses the start of the error, since printing the command would put 10 MB in the
    // test log.
    SCOPED_TRACE(error.substr(0, 100));
    EXPECT_EQ(answer.value("ok", true), false);
    EXPECT_LT(error.size(), 700u) << "at most a few 200-byte echoes";
    // Two marks are accepted: an ellipsis character right after the cut text, or a closing quote
    // followed by three dots.
    const bool marked = error.find("qqqq\xE2\x80\xA6") != std::string::npos ||
                        error.find("qqqq\"...") != std::string::npos;
    EXPECT_TRUE(marked) << "the cut is marked";
  }
}

TEST_F(ProtocolTest, FrameLimitsLetTheLargestAllowedCommandsRun) {
  RoadworksProcess& roadworks = start();
  ASSERT_EQ(roadworks.ask({{"cmd", "boot"}})["ok"], true);
  EXPECT_EQ(roadworks.ask({{"cmd", "step"}, {"frames", 1'000'000}, {"dt", 0}})["frames"],
            1'000'000);
  // 1/60 s as a float is a hair longer than 1/60, so this is just under the limit.
  EXPECT_EQ(roadworks.ask({{"cmd", "run"}, {"seconds", 1'000'000.0 / 60.0}})["frames"], 1'000'000);
  // The two commands above ran 1,000,000 frames each, so the count stands at 2,000,000 and the
  // target is 10 frames away. Ten frames of 0.1 s use up the whole 1.0 s allowed, so stopping one
  // frame early would leave "met" false.
  const json until = roadworks.ask({{"cmd", "until"},
                                    {"path", "Time.frameCount"},
                                    {"equals", 2'000'010},
                                    {"max_seconds", 1.0},
                                    {"dt", 0.1}});
  EXPECT_EQ(until["met"], true) << until;
  EXPECT_EQ(until["frames"], 10);
}

}  // namespace
}  // namespace app_test
