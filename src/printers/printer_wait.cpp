/*
 * Bounded waits on a descriptor: WriteWithin hands bytes over, and WaitDrained watches a pipe
 * until its reader has emptied it. Both count the time from the last progress, so a slow reader
 * that keeps taking bytes is not given up.
 */
#include "printers/printer_wait.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace vellomir {
namespace {

constexpr int kDrainStepMillis = 10;

}  // namespace

std::string TookNothingFor(int waitMillis) {
  // Whole seconds, rounded down: 1500 ms reads "1 second".
  const int seconds = waitMillis / 1000;
  std::string text = "took nothing for ";
  text += std::to_string(seconds);
  text += seconds == 1 ? " second" : " seconds";
  return text;
}

WriteOutcome WriteWithin(int descriptor, const uint8_t* bytes, size_t count, int waitMillis) {
  WriteOutcome outcome;
  while (outcome.count < count) {
    const ssize_t written = ::write(descriptor, bytes + outcome.count, count - outcome.count);
    if (written > 0) {
      outcome.count += size_t(written);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      outcome.written = Written::Failed;
      outcome.error = errno;
      return outcome;
    }
    pollfd wanted{descriptor, POLLOUT, 0};
    // Each poll gets the full wait again; bytes taken before a stall stay in the count.
    const int ready = ::poll(&wanted, 1, waitMillis);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      outcome.written = Written::Stalled;
      return outcome;
    }
    // POLLERR and POLLHUP: the next write says what went wrong.
  }
  return outcome;
}

Written WaitDrained(int descriptor, int waitMillis) {
  int waited = 0;
  int unread = 0;
  while (::ioctl(descriptor, FIONREAD, &unread) == 0 && unread > 0) {
    // With no events asked for, the poll also serves as the pause between two looks at the pipe.
    pollfd reader{descriptor, 0, 0};  // only POLLERR: the reader went away
    if (::poll(&reader, 1, kDrainStepMillis) > 0) return Written::Failed;
    int left = 0;
    if (::ioctl(descriptor, FIONREAD, &left) != 0) break;
    // Any byte read restarts the count; with a wait of 5000 ms, 500 steps in a row without one are
    // a stall.
    waited = left < unread ? 0 : waited + kDrainStepMillis;
    if (waited >= waitMillis) return Written::Stalled;
  }
  return Written::Whole;
}

}  // namespace vellomir
