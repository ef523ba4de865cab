/*
 * Starts the roadworks binary with two pipes and talks to it in lines, one command out and one
 * answer back. Sent lines go straight to the child, while its output collects in a buffer from
 * which whole lines are cut. A caller closes the input, reads the output to its end and then
 * waits. Reading comes before waiting, since a child blocked on a full pipe would never exit.
 * System call failures are thrown as exceptions, except that a failed read counts as the end of
 * the output.
 */
#include "roadworks_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <utility>

// Handed to the child as its environment, so a variable that a test sets with setenv before the
// start reaches it.
extern char** environ;

namespace app_test {

namespace {

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// The -1 marks the descriptor as closed, which makes a second call harmless, as when the
// destructor follows close_input().
void close_fd(int& fd) {
  if (fd >= 0) {
    ::close(fd);
    fd = -1;
  }
}

}  // namespace

RoadworksProcess::RoadworksProcess(const std::vector<std::string>& args,
                                   const std::filesystem::path& stderr_file) {
  // A child that ended early must fail a test, not kill the test program.
  std::signal(SIGPIPE, SIG_IGN);
  // Close-on-exec keeps the original pipe ends out of the child. The copies made by dup2 do not
  // carry the flag, so it keeps just its stdin and stdout.
  int input[2];
  int output[2];
  if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
    fail("pipe");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderr_file.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0644);

  const std::string binary = ROADWORKS_BINARY;
  std::vector<std::string> owned{binary};
  owned.insert(owned.end(), args.begin(), args.end());
  // Points into the strings of `owned`, which must not change or go away before the spawn.
  std::vector<char*> argv;
  for (auto& arg : owned) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ);
  // The child's pipe ends are closed in the parent next. If the parent kept output[1] open,
  // read_line() would never see the end of the output.
  posix_spawn_file_actions_destroy(&actions);
  ::close(input[0]);
  ::close(output[1]);
  to_child_ = input[1];
  from_child_ = output[0];
  if (spawned != 0) {
    // posix_spawn returns its error number, whereas fail() reads errno.
    errno = spawned;
    fail("spawn " + binary);
  }
}

RoadworksProcess::~RoadworksProcess() {
  // Ending the child's stdin first lets a child that reads until end of input finish, so that the
  // wait below can return.
  close_input();
  close_fd(from_child_);
  if (!status_ && pid_ > 0) {
    wait();
  }
}

void RoadworksProcess::send_line(std::string_view line) {
  std::string data(line);
  data += '\n';
  std::size_t written = 0;
  while (written < data.size()) {
    // A pipe may take only part of the data, so the loop goes on from the first unwritten byte.
    const ssize_t n = ::write(to_child_, data.data() + written, data.size() - written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      fail("write to roadworks");
    }
    written += static_cast<std::size_t>(n);
  }
}

std::optional<std::string> RoadworksProcess::read_line() {
  for (;;) {
    const std::size_t newline = buffered_.find('\n');
    if (newline != std::string::npos) {
      std::string line = buffered_.substr(0, newline);
      buffered_.erase(0, newline + 1);
      return line;
    }
    if (at_end_) {
      if (buffered_.empty()) {
        return std::nullopt;
      }
      // A last line without a newline is still returned. The buffer is left empty, so the next
      // call gives nullopt.
      return std::exchange(buffered_, {});
    }
    char chunk[4096];
    const ssize_t n = ::read(from_child_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      at_end_ = true;
      continue;
    }
    buffered_.append(chunk, static_cast<std::size_t>(n));
  }
}

nlohmann::json RoadworksProcess::ask_raw(std::string_view line) {
  send_line(line);
  const auto answer = read_line();
  if (!answer) {
    throw std::runtime_error("roadworks closed stdout instead of answering " + std::string(line));
  }
  return nlohmann::json::parse(*answer);
}

void RoadworksProcess::close_input() {
  close_fd(to_child_);
}

std::vector<std::string> RoadworksProcess::read_remaining_lines() {
  std::vector<std::string> lines;
  while (auto line = read_line()) {
    lines.push_back(std::move(*line));
  }
  return lines;
}

int RoadworksProcess::wait() {
  // A child can be waited for only once, so the first result is kept for later calls and for the
  // destructor.
  if (status_) {
    return *status_;
  }
  int raw = 0;
  while (::waitpid(pid_, &raw, 0) < 0) {
    if (errno != EINTR) {
      fail("waitpid");
    }
  }
  // A child ended by signal 9, for example, gives 137.
  status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return *status_;
}

}  // namespace app_test
