/*
 * Runs the binary as a child process with its three standard streams tied to files in `scratch`,
 * then turns those files and the wait status into a RunResult. Both run functions take the same
 * path: write stdin.txt, spawn, wait, collect; they differ in whether the wait has a deadline that
 * ends in SIGKILL. Output is read only after the child has been reaped, and because it goes to
 * files, a child that prints a lot cannot block on a full pipe. The file names are fixed and
 * truncated on each run, so runs that overlap need scratch folders of their own.
 */
#include "roadworks_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <thread>

#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

namespace robustness {

namespace {

std::string read_all(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    out.push_back(line);
  }
  return out;
}

}  // namespace

std::size_t RunResult::errors_containing(const std::string& needle) const {
  std::size_t count = 0;
  for (const std::string& line : error_lines) {
    count += line.find(needle) != std::string::npos ? 1 : 0;
  }
  return count;
}

namespace {

/// Starts the binary; -1 when it cannot be started.
pid_t start_roadworks(const std::vector<std::string>& args, const std::filesystem::path& in_file,
                      const std::filesystem::path& out_file,
                      const std::filesystem::path& err_file) {
  // argv points into these strings, so `owned` must not grow once the pointers are taken and must
  // live until the spawn returns.
  std::vector<std::string> owned = {ROADWORKS_BINARY};
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : owned) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, in_file.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  // Failure comes back as an error number, not as -1, and `pid` is then unspecified, so the return
  // value decides.
  const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  return spawned == 0 ? pid : -1;
}

// One number for both endings, as a shell gives it: exit code 3 stays 3, death by SIGKILL (9)
// becomes 137.
int exit_status(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

RunResult collect(int status, const std::filesystem::path& out_file,
                  const std::filesystem::path& err_file) {
  RunResult result;
  result.status = status;
  result.stdout_lines = lines_of(read_all(out_file));
  for (const std::string& line : result.stdout_lines) {
    // With exceptions off, a line that is not JSON comes back discarded and stays in stdout_lines
    // only.
    auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_discarded()) {
      result.answers.push_back(std::move(parsed));
    }
  }
  result.stderr_text = read_all(err_file);
  for (const std::string& line : lines_of(result.stderr_text)) {
    if (line.starts_with("error: ")) {
      result.error_lines.push_back(line);
    }
  }
  return result;
}

}  // namespace

RunResult run_roadworks(const std::vector<std::string>& args, const std::string& input,
                        const std::filesystem::path& scratch) {
  const auto in_file = scratch / "stdin.txt";
  const auto out_file = scratch / "stdout.txt";
  const auto err_file = scratch / "stderr.txt";
  // The temporary stream closes at the end of this statement, so the input is on file before the
  // child opens it.
  std::ofstream(in_file, std::ios::binary | std::ios::trunc) << input;
  const pid_t pid = start_roadworks(args, in_file, out_file, err_file);
  if (pid < 0) {
    RunResult result;
    result.stderr_text = "could not start " + std::string(ROADWORKS_BINARY);
    return result;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return collect(exit_status(status), out_file, err_file);
}

RunResult run_roadworks_until(const std::vector<std::string>& args, std::chrono::microseconds after,
                              const std::filesystem::path& scratch, bool& killed) {
  const auto in_file = scratch / "stdin.txt";
  const auto out_file = scratch / "stdout.txt";
  const auto err_file = scratch / "stderr.txt";
  // Creates the empty file: the child opens its stdin without O_CREAT, so a missing one would make
  // the spawn fail.
  std::ofstream(in_file, std::ios::binary | std::ios::trunc);
  killed = false;
  const auto deadline = std::chrono::steady_clock::now() + after;
  const pid_t pid = start_roadworks(args, in_file, out_file, err_file);
  if (pid < 0) {
    RunResult result;
    result.stderr_text = "could not start " + std::string(ROADWORKS_BINARY);
    return result;
  }
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      // The child may end by itself between the last poll and the signal, so the wait status
      // decides, not the fact that a signal was sent.
      killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return collect(exit_status(status), out_file, err_file);
}

std::string command_lines(const std::vector<nlohmann::json>& commands) {
  std::string out;
  for (const auto& command : commands) {
    out += command.dump() + "\n";
  }
  return out;
}

}  // namespace robustness
