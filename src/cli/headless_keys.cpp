/*
 * Feeds a scripted run and turns its end into an exit status. When the script has no key left,
 * AwaitKey writes any final screenshot and throws HostStop, which unwinds the waiting program.
 */
#include "cli/headless_keys.h"

#include "cli/exit_status.h"
#include "files/screenshot.h"

namespace vellomir {

HeadlessKeys::HeadlessKeys(KeyScript script, std::string screenshotPath)
    : player_(std::move(script)), screenshotPath_(std::move(screenshotPath)) {}

void HeadlessKeys::AwaitKey(TypeAhead& typeAhead, int64_t) {
  if (player_.TypeNextKey(typeAhead, *this)) return;
  if (!Finish()) throw HostStop{kExitFailed};
  throw HostStop{kExitDone};
}

bool HeadlessKeys::Finish() {
  if (screenshotPath_.empty() || screenshotWritten_) return true;
  // Set before the attempt, so a later Finish does not write the screenshot a second time.
  screenshotWritten_ = true;
  std::string error;
  if (videoMemory_ && WriteScreenshot(screenshotPath_, videoMemory_, error)) return true;
  error_ = videoMemory_ ? error : "no screen to take a screenshot of";
  return false;
}

void HeadlessKeys::Snap(const std::string& path) {
  std::string error;
  if (videoMemory_ && WriteScreenshot(path, videoMemory_, error)) return;
  error_ = videoMemory_ ? error : "no screen to take a screenshot of";
  throw HostStop{kExitFailed};
}

}  // namespace vellomir
