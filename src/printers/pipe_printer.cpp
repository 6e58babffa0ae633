#include "printers/pipe_printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace vellomir {

PipePrinter::~PipePrinter() {
  EndJob();
}

uint8_t PipePrinter::Initialise() {
  EndJob();
  job_ = Job::None;  // a new job: the command may start again
  return kPrinterReady;
}

PrinterTaken PipePrinter::SendBlock(const uint8_t* bytes, size_t count) {
  if (job_ == Job::Failed) return {0, kPrinterIoError};
  if (job_ == Job::None && !Start()) return {0, kPrinterIoError};
  size_t done = 0;
  while (done < count) {
    if (heldBytes_ == held_.size() && !WriteHeld()) return {done, kPrinterIoError};
    const size_t part = std::min(count - done, held_.size() - heldBytes_);
    std::memcpy(held_.data() + heldBytes_, bytes + done, part);
    heldBytes_ += part;
    done += part;
  }
  return {count, kPrinterReady};
}

bool PipePrinter::Finish() {
  EndJob();
  return !failed_;
}

bool PipePrinter::Start() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    Fail(std::string("cannot make a pipe: ") + std::strerror(errno));
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  char shell[] = "/bin/sh";
  char dashC[] = "-c";
  char* arguments[] = {shell, dashC, command_.data(), nullptr};
  const int started = posix_spawn(&child_, shell, &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[0]);
  if (started != 0) {
    ::close(ends[1]);
    child_ = -1;
    Fail(std::string("cannot start: ") + std::strerror(started));
    return false;
  }
  input_ = ends[1];
  job_ = Job::Running;
  return true;
}

bool PipePrinter::WriteHeld() {
  size_t done = 0;
  while (done < heldBytes_) {
    const ssize_t written = ::write(input_, held_.data() + done, heldBytes_ - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const std::string ending = CloseAndReap();
      Fail("the command stopped reading before the job's end" +
           (ending.empty() ? std::string() : " (" + ending + ")"));
      return false;
    }
    done += size_t(written);
  }
  heldBytes_ = 0;
  return true;
}

std::string PipePrinter::CloseAndReap() {
  heldBytes_ = 0;
  if (input_ >= 0) ::close(input_);
  input_ = -1;
  if (child_ <= 0) return {};
  int status = 0;
  while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
  child_ = -1;
  if (WIFEXITED(status)) {
    return WEXITSTATUS(status) == 0 ? std::string()
                                    : "ended with status " + std::to_string(WEXITSTATUS(status));
  }
  return "ended by a signal";
}

void PipePrinter::EndJob() {
  if (job_ == Job::Running && WriteHeld()) {
    const std::string ending = CloseAndReap();
    if (!ending.empty()) Fail(ending);
  }
  CloseAndReap();
  // A failed job stays failed through the error prompt's wait, until the next initialise.
  if (job_ == Job::Running) job_ = Job::None;
}

void PipePrinter::Fail(const std::string& what) {
  failed_ = true;
  job_ = Job::Failed;
  SetError("printer pipe:" + command_ + ": " + what);
}

}  // namespace vellomir
