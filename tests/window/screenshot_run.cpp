/*
 * Starts the game binary in a virtual X server as a child process, reports how it ended, and
 * decodes the PNG it may have written. run_screenshot puts its option in front of the arguments
 * and hands over to run_in_xvfb, which repeats run_once_in_xvfb while the result says no X server.
 * Every attempt truncates the same log file, then reads it back for the game's status and for
 * start failures, so runs that overlap need separate log files.
 */
#include "screenshot_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <stb_image.h>

extern char** environ;

namespace window_test {

namespace {

// Both printed by the shell and searched for in the log. It sits inside double quotes in the
// script, so it must hold no quote, dollar sign or backquote.
constexpr const char* kExitStatusLine = "window test: the game exited with status ";

ShotRun run_once_in_xvfb(const std::vector<std::string>& args,
                         const std::filesystem::path& log_file, int timeout_seconds,
                         const std::vector<std::string>& extra_env) {
  // The game's exit status is written out by a shell around it: when
  // xvfb-run fails to clean up its own folder (seen once under heavy load,
  // "problem while cleaning up temporary directory") it exits 5 in place of
  // the game's status.
  std::vector<std::string> owned = {"xvfb-run",
                                    "-a",
                                    "-s",
                                    "-screen 0 1280x720x24",
                                    "sh",
                                    "-c",
                                    std::string("\"$0\" \"$@\"; status=$?; echo \"") +
                                        kExitStatusLine + "$status\"; exit $status",
                                    ROADWORKS_BINARY};
  // The binary becomes the script's $0 and these become "$@", so an argument with spaces reaches
  // the game whole.
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of `owned`, which must not change from here until the spawn.
  for (auto& arg : owned) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);

  // Mesa keeps some allocations until exit; a sanitized build must not call
  // that a leak of ours.
  std::vector<std::string> env_owned;
  // The inherited entry is dropped and rebuilt below, so the child sees one: "abort_on_error=1"
  // becomes "abort_on_error=1:detect_leaks=0".
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string_view(*e).starts_with("ASAN_OPTIONS=")) {
      continue;
    }
    env_owned.emplace_back(*e);
  }
  const char* asan = std::getenv("ASAN_OPTIONS");
  env_owned.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") +
                      ":detect_leaks=0");
  env_owned.insert(env_owned.end(), extra_env.begin(), extra_env.end());
  std::vector<char*> envp;
  for (auto& e : env_owned) {
    envp.push_back(e.data());
  }
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log_file.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Actions run in the order added: stdout is already the log here, so stderr shares its file
  // offset and neither overwrites the other.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Group 0 makes the child leader of a new group numbered as its pid, which is what lets
  // kill(-pid) below reach its descendants without touching the test.
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = 0;
  ShotRun run;
  const int spawned =
      posix_spawnp(&pid, "xvfb-run", &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) {
    run.no_x_server = true;
    run.output = "cannot start xvfb-run";
    return run;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  int status = 0;
  while (true) {
    // Returns 0 while the child runs. Asking before the deadline is checked lets a child that has
    // just finished count as finished.
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      run.timed_out = true;
      kill(-pid, SIGKILL);
      // Reaps the killed child; its status is then a signal, so run.status stays -1.
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::ifstream in(log_file);
  std::stringstream text;
  text << in.rdbuf();
  run.output = text.str();
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The last such line wins over xvfb-run's own status: with "status 0" in the log and an exit of
  // 5, the result is 0.
  if (const auto at = run.output.rfind(kExitStatusLine);
      at != std::string::npos && !run.timed_out) {
    run.status = std::atoi(run.output.c_str() + at + std::strlen(kExitStatusLine));
  }
  run.no_x_server = run.output.find("Xvfb failed to start") != std::string::npos ||
                    run.output.find("no display to open a window on") != std::string::npos;
  return run;
}

}  // namespace

bool have_xvfb_run() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
    if (access((std::string(dir) + "/xvfb-run").c_str(), X_OK) == 0) {
      return true;
    }
  }
  return false;
}

ShotRun run_screenshot(const std::filesystem::path& file, const std::vector<std::string>& args,
                       const std::filesystem::path& log_file, int timeout_seconds) {
  std::vector<std::string> all = {"--screenshot", file.string()};
  all.insert(all.end(), args.begin(), args.end());
  return run_in_xvfb(all, log_file, timeout_seconds);
}

ShotRun run_in_xvfb(const std::vector<std::string>& args, const std::filesystem::path& log_file,
                    int timeout_seconds, const std::vector<std::string>& extra_env) {
  // Several window tests may start at once; xvfb-run -a can then lose the
  // race for a display number, so a failed start is tried again before the
  // run is given up as having no X server.
  ShotRun run;
  // The timeout applies to each attempt, and failed ones are followed by pauses of 1, 2 and 3
  // seconds.
  for (int attempt = 0; attempt < 3; ++attempt) {
    run = run_once_in_xvfb(args, log_file, timeout_seconds, extra_env);
    if (!run.no_x_server) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1 + attempt));
  }
  return run;
}

Picture read_png(const std::filesystem::path& file) {
  Picture picture;
  int channels = 0;
  // The final 3 asks for RGB whatever the file holds; `channels` receives the file's own count and
  // is not needed.
  unsigned char* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
  if (data == nullptr) {
    return {};
  }
  // Widened before multiplying, so the byte count is not computed in int.
  picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width) *
                                      static_cast<std::size_t>(picture.height) * 3);
  stbi_image_free(data);
  return picture;
}

}  // namespace window_test
