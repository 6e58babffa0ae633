// A window as the command line runs the program in it: its keys, its screen and its clock in
// one, and how a run on it ends. The window itself is host/'s; the command line opens it
// through a WindowOpener, so that nothing below the window links its libraries.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "keys/key_script.h"
#include "platform/host_interfaces.h"

namespace vellomir {

class WindowHost : public KeySource, public Display, public Clock {
 public:
  virtual void AttachScreen(const uint8_t* videoMemory) = 0;
  // The program ended by itself: false, with Error() set, when what was asked for at the end
  // (a final screenshot) could not be done.
  virtual bool Finish() { return true; }
  // Why the run stopped with a failure status.
  virtual const std::string& Error() const = 0;
};

struct WindowOptions {
  int scale = 0;  // 0: the largest of 1 and 2 that fits the desktop
  KeyScript script;
  std::string screenshotPath;  // empty: none, and live keys follow the script
};

// Opens a window; null, with `error` set, when there is none to open (no display).
using WindowOpener = std::unique_ptr<WindowHost> (*)(WindowOptions options, std::string& error);

}  // namespace vellomir
