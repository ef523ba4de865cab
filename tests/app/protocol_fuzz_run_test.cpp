// A short, repeatable fuzz run of the protocol through the real binary:
// random and mutated lines must each get exactly one JSON answer, and the
// process must neither crash nor hang.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "protocol_fixture.h"
#include "support/file_text.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child gets
// the environment of the test.
extern char** environ;

namespace app_test {
namespace {

using testing_support::read_file;

/// Commands that work on the fixture content, as seeds for mutation.
const std::vector<std::string>& seeds() {
  // Each entry must be a JSON object, because reshape() parses it with no error handling and then
  // assigns fields by key. An entry containing "quit" would be useless: next() throws such lines
  // away unless a mutation happens to break the word.
  static const std::vector<std::string> lines = {
      R"({"cmd": "boot"})",
      R"({"cmd": "load", "scene": "Beta"})",
      R"({"cmd": "load", "scene": 0})",
      R"({"cmd": "step", "frames": 3})",
      R"({"cmd": "step", "frames": 2, "dt": 0})",
      R"({"cmd": "run", "seconds": 0.5, "dt": 0.1})",
      R"({"cmd": "until", "path": "Time.frameCount", "equals": 40, "max_seconds": 1})",
      R"({"cmd": "get", "path": "/Canvas/Label.text.text"})",
      R"({"cmd": "get", "path": "DemoCounter#1.count"})",
      R"({"cmd": "get", "path": "/Canvas.children[0].name"})",
      R"({"cmd": "get", "path": "DemoCounter::total"})",
      R"({"cmd": "set", "path": "/Canvas/Volume.slider.value", "value": 3})",
      R"({"cmd": "set", "path": "DemoCounter.label", "value": "/Canvas/Label"})",
      R"({"cmd": "set", "path": "/Horn.position", "value": [1, 2, 3]})",
      R"({"cmd": "set", "path": "Time.timeScale", "value": 1})",
      R"({"cmd": "call", "path": "/Canvas/Counter:DemoCounter", "method": "Add", "args": [2]})",
      R"({"cmd": "call", "path": "DemoCounter", "method": "Count", "args": []})",
      R"({"cmd": "press", "path": "/Canvas/Counter"})",
      R"({"cmd": "release", "path": "/Canvas/Counter:Button"})",
      R"({"cmd": "click", "path": "/Canvas/Counter"})",
      R"({"cmd": "scene"})",
      R"({"cmd": "prefs"})",
      R"({"cmd": "prefs.set", "key": "level", "value": 3})",
      R"({"cmd": "prefs.clear"})",
      R"({"cmd": "log"})",
      R"({"cmd": "app", "event": "pause"})",
      R"({"cmd": "app", "event": "resume"})",
      R"({"cmd": "ads", "state": true})",
      R"({"cmd": "walkthrough", "file": "does-not-exist.json"})",
  };
  return lines;
}

const std::vector<std::string>& odd_numbers() {
  // Kept as text because many cannot be held as a JSON value: some overflow a double, and others,
  // such as 00, 1. and NaN, are not JSON numbers at all. mutate() pastes them into a line as they
  // stand.
  static const std::vector<std::string> numbers = {
      "1e999",
      "-1e999",
      "1e308",
      "-1e-400",
      "1e-50",
      "4.9e-324",
      "18446744073709551616",
      "9223372036854775807",
      "-9223372036854775808",
      "2147483648",
      "-0",
      "0.0",
      "1e400e5",
      "NaN",
      "Infinity",
      "00",
      "-",
      "1.",
      ".5",
  };
  return numbers;
}

/// Deterministic across platforms: only the engine's raw output is used,
/// never a standard distribution.
class LineMaker {
 public:
  explicit LineMaker(std::uint64_t seed) : random_(seed) {}

  std::string next() {
    for (;;) {
      std::string line = make();
      for (char& c : line) {
        if (c == '\n') {
          c = ' ';
        }
      }
      // A line that could spell "quit" would end the session early.
      if (line.find("quit") == std::string::npos && line.find("\\u00") == std::string::npos) {
        return line;
      }
    }
  }

 private:
  // Gives 0 to n - 1. n must not be 0, as that would divide by zero, so callers rule out empty
  // strings and lists first.
  std::uint64_t below(std::uint64_t n) { return random_() % n; }
  template <class T>
  const T& pick(const std::vector<T>& from) {
    // The reference points into the given list. Callers that pass a temporary list must use the
    // result within the same expression, as the insert calls in mutate() do.
    return from[below(from.size())];
  }
  char any_byte() { return static_cast<char>(below(256)); }

  std::string make() {
    // Of 200 draws, 1 gives a long line, 5 a deep one and 5 a pair of commands joined by a NUL.
    // The other 189 split 1:5:4 into random bytes, reshaped seeds and mutated seeds. In 20,000
    // lines that is about 100 long lines, which keeps the input file to tens of megabytes.
    switch (below(200)) {
      case 0:
        return long_line();
      case 1:
      case 2:
      case 3:
      case 4:
      case 5:
        return deep();
      case 6:
      case 7:
      case 8:
      case 9:
      case 10:
        return pick(seeds()) + std::string(1, '\0') + pick(seeds());
      default:
        switch (below(10)) {
          case 0:
            // A length of 0 is possible and gives an empty line, which the test does not count as
            // needing an answer.
            return random_bytes(below(80));
          case 1:
          case 2:
          case 3:
          case 4:
          case 5:
            return reshape(pick(seeds()));
          default:
            return mutate(pick(seeds()));
        }
    }
  }

  std::string random_bytes(std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
      text += any_byte();
    }
    return text;
  }

  std::string deep() {
    // One in 20 is extremely deep; the rest run from 30 to 129 levels, on both sides of the
    // nesting limit of 64 that the error messages name.
    const std::size_t depth = below(20) == 0 ? 100'000 : 30 + below(100);
    const bool object = below(2) == 0;
    std::string text = R"({"cmd": "call", "path": "DemoCounter", "method": "Add", "args": )";
    for (std::size_t i = 0; i < depth; ++i) {
      text += object ? "{\"a\":" : "[";
    }
    // Closed arrays make valid JSON, but closed objects do not, since the innermost "a" has no
    // value. The last brace closes the command itself.
    if (below(3) != 0) {  // sometimes left open
      for (std::size_t i = 0; i < depth; ++i) {
        text += object ? "}" : "]";
      }
      text += "}";
    }
    return text;
  }

  std::string long_line() {
    const std::size_t length = 10'000 + below(300'000);
    const std::string filler(length, static_cast<char>('a' + below(26)));
    switch (below(3)) {
      case 0:
        return R"({"cmd": "get", "path": "/)" + filler + R"("})";
      case 1:
        return R"({"cmd": ")" + filler + R"("})";
      default:
        // Leaves both the string and the object open, so the line ends in the middle of a value.
        return R"({"cmd": "set", "path": "DemoCounter.count", "value": ")" + filler;
    }
  }

  /// A value of any kind, mostly ones a command does not expect.
  nlohmann::json odd_value(int depth = 0) {
    static const std::vector<std::string> texts = {"",
                                                   "/",
                                                   "::",
                                                   "Time.frameCount",
                                                   "/Canvas/Counter",
                                                   "DemoCounter#-1",
                                                   "[0]",
                                                   "Time.",
                                                   "/Canvas:",
                                                   "DemoCounter#99999999999999999999",
                                                   "/Canvas/Label.text",
                                                   "Beta",
                                                   "Alpha",
                                                   "pause",
                                                   "level",
                                                   "Count",
                                                   "/Canvas..x",
                                                   "Text#0",
                                                   "/Canvas[0]",
                                                   "Add",
                                                   "DemoCounter::total",
                                                   "/Horn.audio.playing"};
    // Past depth 2 the draw stops at 7, which rules out lists and objects and so ends the
    // recursion. At most three containers nest, with plain values inside the third.
    switch (below(depth > 2 ? 8 : 10)) {
      case 0:
        return nullptr;
      case 1:
        return below(2) == 0;
      case 2:
        return static_cast<std::int64_t>(random_());
      case 3:
        return static_cast<std::int64_t>(below(200)) - 100;
      case 4:
        // Spreads the 64-bit range over about -9.2 million to 9.2 million, nearly always with a
        // fraction.
        return static_cast<double>(static_cast<std::int64_t>(random_())) / 1e12;
      case 5:
      case 6:
        return pick(texts);
      case 7:
        return std::string(below(300), 'x');
      case 8: {
        nlohmann::json list = nlohmann::json::array();
        // Counting down draws the length once, from 0 to 3. A condition of i < below(4) would draw
        // again on each pass.
        for (std::uint64_t i = below(4); i > 0; --i) {
          list.push_back(odd_value(depth + 1));
        }
        return list;
      }
      default: {
        nlohmann::json object = nlohmann::json::object();
        for (std::uint64_t i = below(4); i > 0; --i) {
          // A key picked twice keeps its later value, so the object can end up smaller than the
          // number drawn.
          object[pick(texts)] = odd_value(depth + 1);
        }
        return object;
      }
    }
  }

  /// A seed that stays JSON, with a field replaced or added.
  std::string reshape(const std::string& seed) {
    static const std::vector<std::string> keys = {
        "frames", "dt",    "seconds", "max_seconds", "path",   "value", "args",
        "equals", "scene", "key",     "event",       "method", "file",  "state"};
    nlohmann::json command = nlohmann::json::parse(seed);
    // Changes one or two fields. "cmd" is not among the keys, so the command name survives and the
    // line gets as far as that command's own checks.
    for (std::uint64_t i = 1 + below(2); i > 0; --i) {
      command[pick(keys)] = odd_value();
    }
    return command.dump();
  }

  std::string mutate(std::string line) {
    // Two thirds of the lines get a single change, which leaves them close to valid; the others
    // get 1 to 4.
    const std::uint64_t rounds = below(3) == 0 ? 1 + below(4) : 1;
    // Dropping a run can empty the line, and below(0) must not be reached, so the loop also stops
    // there.
    for (std::uint64_t r = 0; r < rounds && !line.empty(); ++r) {
      const std::size_t at = below(line.size());
      switch (below(12)) {
        case 0:  // flip a byte
          line[at] = any_byte();
          break;
        case 1:  // insert a byte
          line.insert(at, 1, any_byte());
          break;
        case 2:  // drop a run
          // erase() stops at the end of the line, so a run of 8 near the end is no error.
          line.erase(at, 1 + below(8));
          break;
        case 3:  // an odd number where a number stood, or anywhere
        case 9:
        case 10:
        case 11: {
          // Looks forward from the random position for a digit and falls back to the position
          // itself. Up to two characters are replaced: from "equals": 40, hitting the 4 with 1e999
          // gives 1e99940, 1e9990 or 1e999 for a count of 0, 1 or 2.
          const std::size_t digit = line.find_first_of("0123456789", at);
          line.replace(digit == std::string::npos ? at : digit, below(3), pick(odd_numbers()));
          break;
        }
        case 4:  // invalid UTF-8
          // In order: a byte UTF-8 never uses, a lead byte without its continuation, an overlong
          // slash, an encoded surrogate, a code point above U+10FFFF and stray continuation bytes.
          line.insert(at, pick(std::vector<std::string>{"\xff", "\xc3", "\xc0\xaf", "\xed\xa0\x80",
                                                        "\xf4\x90\x80\x80", "\x80\x80"}));
          break;
        case 5:  // a NUL byte
          // Only one draw in four inserts the NUL; the others insert a space, which often leaves
          // the line valid.
          line.insert(at, 1, below(4) == 0 ? '\0' : ' ');
          break;
        case 6:  // splice another command in
          line.insert(at, pick(seeds()));
          break;
        case 7:  // JSON punctuation
          // The literal holds exactly 8 characters, so the index never reaches its terminating
          // NUL. Keep the two in step.
          line.insert(at, 1, "{}[]\":,\\"[below(8)]);
          break;
        default:  // an odd escape in a string
          // The first two are halves of a surrogate pair without their partner. The last is a
          // backslash and an n, not a newline.
          line.insert(at, pick(std::vector<std::string>{"\\ud800", "\\udc00", "\\x", "\\", "\\n"}));
          break;
      }
    }
    return line;
  }

  // The only state of the generator. An added or removed draw shifts the lines that follow, so a
  // failure has to be reproduced with the same code.
  std::mt19937_64 random_;
};

// Must agree with what the process skips as blank, as the expected number of answers depends on
// it. An empty line is blank; a line holding only a NUL is not.
bool blank(const std::string& line) {
  return line.find_first_not_of(" \t\r\n") == std::string::npos;
}

TEST_F(ProtocolTest, AFuzzRunOfRandomAndMutatedLinesGetsOneAnswerPerLine) {
  constexpr std::size_t kLines = 20'000;
  constexpr auto kTimeLimit = std::chrono::seconds(240);

  LineMaker maker(20261223);
  const std::filesystem::path input = logs_.path() / "input.txt";
  const std::filesystem::path output = logs_.path() / "output.txt";
  std::size_t answered_lines = 0;
  std::size_t bytes = 0;
  {
    // The block closes the stream, which writes the rest of the buffer to disk before the child
    // opens the file.
    std::ofstream in(input, std::ios::binary);
    for (std::size_t i = 0; i < kLines; ++i) {
      const std::string line = maker.next();
      answered_lines += blank(line) ? 0 : 1;
      bytes += line.size() + 1;
      in << line << '\n';
    }
  }

  // Input from a file and output to one: nothing to deadlock on, and the
  // whole run can be given a deadline.
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, stderr_file().c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // argv points into these strings, so the list must be complete before the pointers are taken: a
  // later push_back could move the strings and leave the pointers dangling.
  std::vector<std::string> args = {ROADWORKS_BINARY};
  for (const std::string& arg : automation_args()) {
    args.push_back(arg);
  }
  std::vector<char*> argv;
  for (std::string& arg : args) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  pid_t pid = -1;
  const auto start = std::chrono::steady_clock::now();
  // posix_spawn returns the error number itself, so 0 is the one success value.
  ASSERT_EQ(posix_spawn(&pid, ROADWORKS_BINARY, &files, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&files);

  int status = 0;
  bool ended = false;
  while (!ended && std::chrono::steady_clock::now() - start < kTimeLimit) {
    // With WNOHANG the call returns 0 while the child runs, its pid once it has ended and -1 on an
    // error. Polling is what lets the loop give up at the deadline.
    const pid_t done = waitpid(pid, &status, WNOHANG);
    ASSERT_NE(done, -1);
    ended = done == pid;
    if (!ended) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  if (!ended) {
    kill(pid, SIGKILL);
    // Collects the killed child so that it does not stay behind as a zombie. FAIL then leaves the
    // test before the partial output is read.
    waitpid(pid, &status, 0);
    FAIL() << "the session did not end within " << kTimeLimit.count() << " s";
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "fuzz run: fed " << kLines << " lines (" << bytes << " bytes, " << answered_lines
            << " not blank) in " << seconds << " s\n";
  RecordProperty("lines", static_cast<int>(kLines));
  RecordProperty("seconds", std::to_string(seconds));

  // The exit code below has a meaning only after a normal exit, so this check has to come first
  // and stop the test.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);

  std::istringstream answers(read_file(output));
  std::size_t count = 0;
  for (std::string line; std::getline(answers, line);) {
    ++count;
    // The last argument turns exceptions off: a line that is not JSON gives a discarded value,
    // which is no object and fails the next check with its text shown.
    const auto answer = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(answer.is_object()) << "answer " << count << ": " << line.substr(0, 300);
    // contains() has to come first, since reading a missing key of a const object with [] is
    // undefined.
    ASSERT_TRUE(answer.contains("ok") && answer["ok"].is_boolean()) << line.substr(0, 300);
    EXPECT_LT(line.size(), 100'000u) << "answer " << count << " is huge";
  }
  // Catches both a line left unanswered and one answered twice, which the checks on single answers
  // cannot see.
  EXPECT_EQ(count, answered_lines);
}

}  // namespace
}  // namespace app_test
