// Writes to a printer that never hold the program: the descriptor is non-blocking and each
// write waits, with poll, at most a bounded time for the printer to take something. A printer
// that takes nothing for that long (a FIFO nobody reads, a command that does not read, a
// stalled USB device) is a byte it did not take: the error prompt, where ESC is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vellomir {

// How long a printer may take nothing before its byte counts as refused, unless told.
constexpr int kPrinterWaitSeconds = 5;
constexpr int kLongestPrinterWaitSeconds = 3600;

enum class Written : uint8_t { Whole, Stalled, Failed };

struct WriteOutcome {
  size_t count = 0;  // the bytes taken, in order
  Written written = Written::Whole;
  int error = 0;  // errno, when Failed
};

// Writes `count` bytes to the non-blocking `descriptor`, waiting at most `waitMillis` each
// time the printer takes nothing.
WriteOutcome WriteWithin(int descriptor, const uint8_t* bytes, size_t count, int waitMillis);

// "took nothing for 5 seconds", for the messages.
std::string TookNothingFor(int waitMillis);

// Waits until the pipe `descriptor` writes into has been read empty, at most `waitMillis`
// while its reader takes nothing: Whole when read empty, Failed when the reader went away with
// bytes unread, Stalled when it stopped reading.
Written WaitDrained(int descriptor, int waitMillis);

}  // namespace vellomir
