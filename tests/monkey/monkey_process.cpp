/*
 * Starts a program as a child process, waits for it with a time limit and reports how it ended.
 * The child sends its output to files and takes its input from /dev/null before it becomes the
 * program. Meanwhile the parent polls for its end and kills it once the deadline has passed. A
 * set-up step that fails in the child is passed back as exit status 127, which the parent reports
 * as not started.
 */
#include "monkey_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace vellomir::monkey {

std::string ProcessEnd::Describe() const {
  switch (how) {
    case How::Exited:
      return "exit status " + std::to_string(code);
    case How::Signalled:
      return std::string("killed by signal ") + std::to_string(code) + " (" + strsignal(code) + ")";
    case How::TimedOut:
      return "no end within the time-out (a hang?)";
    case How::NotStarted:
      return "could not be started";
  }
  return "?";
}

ProcessEnd RunProcess(const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder, const std::filesystem::path& output,
                      const std::filesystem::path& errors, int timeoutSeconds) {
  // The pointers borrow the caller's strings, which outlive the call; execv needs the closing null
  // pointer.
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) return {};
  if (child == 0) {
    // Opened before chdir, so relative output paths count from the caller's folder, not from
    // `folder`.
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int none = open("/dev/null", O_RDONLY);
    // _exit leaves the parent's copied stdio buffers and exit handlers alone; a plain exit could
    // write buffered text twice.
    if (out < 0 || err < 0 || none < 0 || chdir(folder.c_str()) != 0) _exit(127);
    dup2(none, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    // execv returns only when it fails, so the next line is reached only then.
    execv(argv[0], argv.data());
    _exit(127);
  }

  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(timeoutSeconds);
  constexpr auto kPoll = std::chrono::milliseconds(2);
  for (;;) {
    int status = 0;
    // WNOHANG returns 0 while the child still runs. It is asked before the deadline is checked, so
    // a child that has already ended is not called timed out.
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) {
      if (WIFSIGNALED(status)) return {ProcessEnd::How::Signalled, WTERMSIG(status)};
      const int code = WEXITSTATUS(status);
      return {code == 127 ? ProcessEnd::How::NotStarted : ProcessEnd::How::Exited, code};
    }
    if (ended < 0) return {};
    if (Clock::now() > deadline) {
      kill(child, SIGKILL);
      // Collects the killed child, so no zombie is left behind in a long session.
      waitpid(child, &status, 0);
      return {ProcessEnd::How::TimedOut, 0};
    }
    std::this_thread::sleep_for(kPoll);
  }
}

}  // namespace vellomir::monkey
