// vellomir in a web page: the program on the browser's host. Drive C: is the folder the page
// keeps in the browser's storage (/drive), the resources are preloaded (/resources), and the
// page says how long a delay unit lasts.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/program.h"
#include "convert/design_pictures.h"
#include "host/web/web_host.h"
#include "host/web/web_printer.h"
#include "page/page_buffer.h"
#include "platform/platform.h"

namespace {

constexpr size_t kDriveC = 2;

EM_JS(double, DelayUnitMicrosOfPage, (), { return Module.vellomirPage.delayUnitMicros(); });
EM_JS(void, TellProgramEnded, (), { Module.vellomirPage.ended(); });

}  // namespace

// For the page's "as PNG" download: the page of a page file as 960 x 1,088 dots, a set bit ink,
// into `bits` (120 bytes a row). 0 when the file is no page file.
extern "C" EMSCRIPTEN_KEEPALIVE int vellomir_page_picture(const uint8_t* file, int size,
                                                          uint8_t* bits) {
  vellomir::Picture picture;
  std::string error;
  if (size < 0 ||
      !vellomir::DecodePageFile(std::vector<uint8_t>(file, file + size), picture, error)) {
    return 0;
  }
  const vellomir::Bitmap page =
      vellomir::PlacedTopLeft(picture.bitmap, vellomir::kPageWidthDots, vellomir::kPageHeightLines);
  std::copy(page.bits.begin(), page.bits.end(), bits);
  return 1;
}

int main() {
  vellomir::PlatformConfig config;
  config.driveFolders[kDriveC] = "/drive";
  config.startDrive = kDriveC;
  config.resourceFolder = "/resources";
  config.delayUnitMicros = static_cast<int64_t>(DelayUnitMicrosOfPage());

  vellomir::WebHost host("#screen");
  vellomir::WebPrinter printer;
  vellomir::Platform platform(config, vellomir::Hosts{host, host, host, printer});
  host.AttachScreen(platform.VideoMemory());
  vellomir::RunProgram(platform);
  printer.EndJob();
  TellProgramEnded();
  return 0;
}
