/*
 * Runs a callback in a forked child, as an unprivileged user if the tests run as root, and brings
 * its findings back to the parent. The child works on its own copy of memory, so the result
 * travels through a pipe as text, encoded on one side and decoded on the other. A failed user
 * switch uses the same pipe, with a marker in front of the reason.
 */
#include "ordinary_user.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace prefs_testing {
namespace {

// Shares the pipe with the observations, so the first observation name must not begin with this
// text.
constexpr std::string_view kSwitchFailed = "\x01switch failed";

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written <= 0) {
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string read_all(int fd) {
  std::string out;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) {
      return out;
    }
    out.append(buffer, static_cast<std::size_t>(got));
  }
}

// Becomes "nobody" (or uid 65534 where there is no such entry).
bool drop_root(std::string& why) {
  uid_t uid = 65534;
  gid_t gid = 65534;
  if (const passwd* nobody = getpwnam("nobody")) {
    uid = nobody->pw_uid;
    gid = nobody->pw_gid;
  }
  // Groups go first: once setuid has given up root, the process may no longer change them.
  if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) {
    why = std::string("cannot become an ordinary user: ") + std::strerror(errno);
    return false;
  }
  return true;
}

// One "name\tvalue\n" line per observation; values never hold a newline.
std::string encode(const Observations& seen) {
  std::string out;
  for (const auto& [name, value] : seen) {
    out += name + '\t' + value + '\n';
  }
  return out;
}

Observations decode(std::string_view text) {
  Observations out;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // Split at the first tab: a value may hold tabs, a name may not.
    const std::size_t tab = line.find('\t');
    if (tab != std::string_view::npos) {
      out.emplace(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
    }
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return out;
}

}  // namespace

std::optional<Observations> as_ordinary_user(const std::function<void(Observations&)>& body,
                                             std::string& why) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) {
    why = std::string("pipe: ") + std::strerror(errno);
    return std::nullopt;
  }
  const pid_t child = fork();
  if (child == -1) {
    why = std::string("fork: ") + std::strerror(errno);
    return std::nullopt;
  }
  if (child == 0) {
    close(pipe_fds[0]);
    std::string problem;
    if (geteuid() == 0 && !drop_root(problem)) {
      write_all(pipe_fds[1], std::string(kSwitchFailed) + problem);
      // Exits with 0 although the switch failed, so that the parent gets as far as the marker
      // instead of reporting an unfinished child.
      _exit(0);
    }
    Observations seen;
    body(seen);
    write_all(pipe_fds[1], encode(seen));
    // No destructors or exit handlers: they belong to the parent's test.
    _exit(0);
  }
  // A write end left open here would keep read_all from ever seeing the end of the pipe.
  close(pipe_fds[1]);
  // Read before waiting: a child with more output than the pipe holds would block in write while
  // the parent blocked in waitpid.
  const std::string text = read_all(pipe_fds[0]);
  close(pipe_fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    why = "the child process did not finish (status " + std::to_string(status) + ")";
    return std::nullopt;
  }
  if (text.starts_with(kSwitchFailed)) {
    why = text.substr(kSwitchFailed.size());
    return std::nullopt;
  }
  return decode(text);
}

}  // namespace prefs_testing
