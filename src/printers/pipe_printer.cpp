/*
 * Collects a job's bytes in a buffer and feeds them through a pipe to a shell command, started by
 * the job's first block. SendBlock fills the buffer and WriteHeld empties it; EndJob writes the
 * rest, waits for the pipe to be read empty and collects the command's exit status. A stall leaves
 * the command and its unread bytes in place for another try, while a failure closes both and
 * refuses the rest of the job.
 */
#include "printers/pipe_printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "printers/printer_wait.h"

extern char** environ;

namespace vellomir {
namespace {

constexpr useconds_t kReapStepMicros = 10'000;

// How the command ended, from its wait status: empty for status 0.
std::string Ending(int status) {
  if (!WIFEXITED(status)) return "ended by a signal";
  if (WEXITSTATUS(status) == 0) return {};
  return "ended with status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

PipePrinter::~PipePrinter() {
  stalled_ = false;
  EndJob();
  ReapStragglers();
}

uint8_t PipePrinter::Initialise() {
  stalled_ = false;
  EndJob();
  job_ = Job::None;  // a new job: the command may start again
  return kPrinterReady;
}

PrinterTaken PipePrinter::SendBlock(const uint8_t* bytes, size_t count) {
  if (job_ == Job::Failed) return {0, kPrinterIoError};
  if (job_ == Job::None && !Start()) return {0, kPrinterIoError};
  size_t done = 0;
  while (done < count) {
    // Written only when full with more to come: of 4097 bytes, 4096 are held, then written to make
    // room for the last. If that write stalls, the caller learns that 4096 were taken.
    if (heldBytes_ == held_.size() && !WriteHeld()) return {done, kPrinterIoError};
    const size_t part = std::min(count - done, held_.size() - heldBytes_);
    std::memcpy(held_.data() + heldBytes_, bytes + done, part);
    heldBytes_ += part;
    done += part;
  }
  return {count, kPrinterReady};
}

std::string PipePrinter::CloseJob() {
  if (stalled_) {
    // Abandoned at the error prompt: what the command did not take is dropped.
    stalled_ = false;
    CloseAndReap(Reap::Later);
    // The pipe is closed by now, so EndJob must not find a running job to write to.
    job_ = Job::None;
  }
  return HostPrinter::CloseJob();
}

bool PipePrinter::Finish() {
  stalled_ = false;
  EndJob();
  ReapStragglers();
  return !failed_;
}

bool PipePrinter::Start() {
  ReapStragglers();
  int ends[2];
  // Close-on-exec keeps the write end out of the command, which would otherwise hold its own input
  // open and never read its end. The copy made on standard input does not inherit the flag.
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    Fail(std::string("cannot make a pipe: ") + std::strerror(errno));
    return false;
  }
  // Only the printer's end waits with a bound; the command reads as it always does.
  ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  char shell[] = "/bin/sh";
  char dashC[] = "-c";
  char* arguments[] = {shell, dashC, command_.data(), nullptr};
  const int started = posix_spawn(&child_, shell, &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[0]);
  // posix_spawn returns the error number instead of setting errno. A command the shell cannot find
  // still starts here and shows later as the shell's exit status.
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
  const WriteOutcome outcome = WriteWithin(input_, held_.data(), heldBytes_, waitMillis_);
  // Also done after a stall, so that the next try begins at the first byte not taken: with 4096
  // held and 1000 taken, 3096 move to the front.
  std::memmove(held_.data(), held_.data() + outcome.count, heldBytes_ - outcome.count);
  heldBytes_ -= outcome.count;
  switch (outcome.written) {
    case Written::Whole:
      stalled_ = false;
      return true;
    case Written::Stalled:
      stalled_ = true;
      SetError("printer pipe:" + command_ + ": " + TookNothing());
      return false;
    case Written::Failed:
      break;
  }
  const std::string ending = CloseAndReap(Reap::Wait);
  Fail("the command stopped reading before the job's end" +
       (ending.empty() ? std::string() : " (" + ending + ")"));
  return false;
}

std::string PipePrinter::CloseAndReap(Reap reap) {
  heldBytes_ = 0;
  // Closed before the wait, since a command that reads to the end of its input cannot finish
  // earlier.
  if (input_ >= 0) ::close(input_);
  input_ = -1;
  if (child_ <= 0) return {};
  const pid_t child = child_;
  child_ = -1;
  if (reap == Reap::Later) {
    stragglers_.push_back(child);
    return {};
  }
  // waitpid has no time limit, so it is polled every 10 ms. The status is checked before the
  // limit, so even a wait of 0 looks once.
  for (int waited = 0;; waited += int(kReapStepMicros / 1000)) {
    int status = 0;
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child) return Ending(status);
    if (ended < 0 && errno != EINTR) return {};
    if (waited >= waitMillis_) break;
    ::usleep(kReapStepMicros);
  }
  stragglers_.push_back(child);
  return {};
}

void PipePrinter::ReapStragglers() {
  std::erase_if(stragglers_, [](pid_t child) {
    int status = 0;
    // Zero means still running; a reaped child or an error drops the entry.
    return ::waitpid(child, &status, WNOHANG) != 0;
  });
}

void PipePrinter::EndJob() {
  if (job_ == Job::Running) {
    const bool written = WriteHeld();
    stalled_ = false;  // at the job's end a stall is the job's fault, not a byte to try again
    const Written drained = written ? WaitDrained(input_, waitMillis_) : Written::Stalled;
    // A write that failed has already called Fail and left the job Failed, so neither branch
    // reports it twice.
    if (job_ == Job::Running && drained == Written::Stalled) {
      CloseAndReap(Reap::Later);
      Fail(TookNothing() + " before the job's end");
    } else if (job_ == Job::Running) {
      const std::string ending = CloseAndReap(Reap::Wait);
      if (drained == Written::Failed) {
        Fail("the command ended before reading the whole job" +
             (ending.empty() ? std::string() : " (" + ending + ")"));
      } else if (!ending.empty()) {
        Fail(ending);
      }
    }
  }
  CloseAndReap(Reap::Wait);
  // A failed job stays failed through the error prompt's wait, until the next initialise.
  if (job_ == Job::Running) job_ = Job::None;
}

void PipePrinter::Fail(const std::string& what) {
  // Not cleared by a new job, unlike job_: one failed job makes Finish return false at the end.
  failed_ = true;
  job_ = Job::Failed;
  Fault("printer pipe:" + command_ + ": " + what);
}

std::string PipePrinter::TookNothing() const {
  return "the command " + TookNothingFor(waitMillis_);
}

}  // namespace vellomir
