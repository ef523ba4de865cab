/*
 * Checks that a URL is a web address and starts a handler program for it as a child process. Each
 * started child's id is kept until reap() finds it has ended, which launch() also does before
 * adding another, so finished children don't pile up as zombies.
 */
#include "platform/device/url_launcher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace engine {

namespace {
bool starts_with_no_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // The casts are needed because tolower is undefined for negative values, which a plain
           // char can hold.
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}
}  // namespace

bool is_web_url(std::string_view url) {
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (starts_with_no_case(url, scheme)) {
      return url.size() > scheme.size();
    }
  }
  return false;
}

UrlLauncher::UrlLauncher(std::string program) : program_(std::move(program)) {}

UrlLauncher::~UrlLauncher() {
  // Collects only what has already ended; a handler still running is left to run on.
  reap();
}

std::optional<std::string> UrlLauncher::launch(const std::string& url) {
#ifdef __EMSCRIPTEN__
  // A page starts no programs; the web front end opens addresses itself.
  (void)url;
  return "no programs start in a browser";
#endif
  reap();
  // Local copies, because argv takes pointers to mutable characters while the member and the
  // parameter may not be changed.
  std::string program = program_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // The error number is returned directly and not through errno, so the message is built from the
  // result.
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    return program_ + ": " + std::strerror(error);
  }
  children_.push_back(pid);
  return std::nullopt;
}

void UrlLauncher::reap() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    pid_t result = 0;
    do {
      // Returns 0 while the child is still running, which keeps its id in the list; a call
      // interrupted by a signal is tried again.
      result = waitpid(pid, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    // Ended, or not ours to wait for any more (SIGCHLD ignored): forget it.
    return result != 0;
  });
}

}  // namespace engine
