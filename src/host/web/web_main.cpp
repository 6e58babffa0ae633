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
// The platform, for the page's questions about the work (below).
EM_JS(void, TellProgramStarted, (const vellomir::Platform* platform),
      { Module.vellomirPage.started(platform); });

}  // namespace

// For the page's "as PNG" download: the page of a page file as 960 x 1,088 dots, a set bit ink,
// into `bits` (120 bytes a row). 0 when the file is refused, as the load and vellomir print
// refuse it (design/page_file.h).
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

// For the page's "current page as PNG": the 130,560 bytes of the page being edited, 120 bytes a
// row, a set bit ink; null before the program has made its page.
extern "C" EMSCRIPTEN_KEEPALIVE const uint8_t* vellomir_current_page(
    const vellomir::Platform* platform) {
  return platform->Work().Page();
}

// Whether leaving the page now would lose changes to the page being edited.
extern "C" EMSCRIPTEN_KEEPALIVE int vellomir_page_modified(const vellomir::Platform* platform) {
  return platform->Work().PageModified() ? 1 : 0;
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
  TellProgramStarted(&platform);
  vellomir::RunProgram(platform);
  printer.EndJob();
  TellProgramEnded();
  return 0;
}
