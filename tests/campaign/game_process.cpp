/*
 * Starts the game with posix_spawn, its standard streams redirected, and gathers its output and
 * exit status. The output files are read again at every call, so a test can look at them while the
 * game still runs. status_ stays -1 until the process has been reaped by wait() or kill_after();
 * from then on it holds the result, because a child can be reaped only once. run_game() is the
 * plain path through all this: start, wait, read both files.
 */
#include "game_process.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace campaign_test {

namespace {

std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Exit code 2 gives 2; death by SIGKILL, signal 9, gives 128 + 9 = 137.
int status_of(int raw) {
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

}  // namespace

GameProcess::GameProcess(const std::vector<std::string>& args, const std::filesystem::path& folder,
                         const std::string& input, bool hold_input) {
  // The process id and a running count keep the files of several games in one folder apart, as in
  // "out_4100_1" and "out_4100_2".
  static int started = 0;
  const std::string tag = std::to_string(getpid()) + "_" + std::to_string(++started);
  const auto in = folder / ("in_" + tag);
  out_ = folder / ("out_" + tag);
  err_ = folder / ("err_" + tag);
  if (!hold_input) {
    std::ofstream(in, std::ios::binary) << input;
  }

  std::vector<std::string> argv_text = {ROADWORKS_BINARY};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  // These pointers lead into argv_text, so its strings must stay unchanged until posix_spawn has
  // returned.
  std::vector<char*> argv;
  for (auto& arg : argv_text) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int pipe_ends[2] = {-1, -1};
  if (hold_input) {
    if (pipe(pipe_ends) != 0) {
      throw std::runtime_error("cannot make a pipe");
    }
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[0], 0);
    // If the game kept the write end of its own stdin, it would not see end of input even after
    // this side closes.
    posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (hold_input) {
    close(pipe_ends[0]);
    input_ = pipe_ends[1];
  }
  if (failed != 0) {
    throw std::runtime_error("cannot start " + argv_text[0]);
  }
  if (hold_input &&
      write(input_, input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    throw std::runtime_error("cannot write to the game");
  }
}

bool GameProcess::wait_for_lines(std::size_t count, std::chrono::milliseconds limit) const {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (out_lines().size() < count) {
    if (std::chrono::steady_clock::now() >= until) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void GameProcess::kill_now() {
  // The wait() reaps the process, so it is gone on return and another run can open the same data
  // folder.
  kill(pid_, SIGKILL);
  wait();
}

GameProcess::~GameProcess() {
  // Once reaped, the id may belong to another process, so only a game still without a status is
  // killed.
  if (pid_ > 0 && status_ < 0) {
    kill(pid_, SIGKILL);
    wait();
  }
  if (input_ >= 0) {
    close(input_);
  }
}

bool GameProcess::kill_after(std::chrono::microseconds after) {
  const auto until = std::chrono::steady_clock::now() + after;
  while (std::chrono::steady_clock::now() < until) {
    int raw = 0;
    if (waitpid(pid_, &raw, WNOHANG) == pid_) {
      status_ = status_of(raw);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  kill(pid_, SIGKILL);
  wait();
  // The game may end by itself between the last poll and the signal; its status is then its own,
  // such as 0, and the answer is false.
  return status_ == 128 + SIGKILL;
}

int GameProcess::wait() {
  if (status_ < 0) {
    int raw = 0;
    pid_t ended = -1;
    do {
      ended = waitpid(pid_, &raw, 0);
    } while (ended < 0 && errno == EINTR);
    // 255 stands for a failed waitpid; being non-negative, it also stops later calls from waiting
    // again.
    status_ = ended == pid_ ? status_of(raw) : 255;
  }
  return status_;
}

std::vector<std::string> GameProcess::out_lines() const {
  std::vector<std::string> lines;
  std::istringstream in(read_text(out_));
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

std::string GameProcess::err_text() const {
  return read_text(err_);
}

Finished run_game(const std::vector<std::string>& args, const std::filesystem::path& folder,
                  const std::string& input) {
  GameProcess game(args, folder, input);
  const int status = game.wait();
  return {status, game.out_lines(), game.err_text()};
}

}  // namespace campaign_test
