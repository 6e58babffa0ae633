// The print job: the page in the page buffer sent to printer port 0 as bit-image graphics,
// band by band, with the loaded printer record's strings around them:
//   jobStart, then for bands 0 .. LastBand: bandHeader, 960 graphics bytes, 13, 10;
//   then jobEnd twice.
// ESC between bands stops the job after that band with jobEnd once; ESC at the error prompt
// stops it at once. The page is never changed.
#pragma once

#include <cstdint>

namespace vellomir {

struct App;
class Platform;

// Printer status bits that the job looks at.
constexpr uint8_t kPrinterSelected = 0x10;
constexpr uint8_t kPrinterOutOfPaper = 0x20;

enum class PrinterByte : uint8_t { Taken, Abandoned };

// Sends one byte until the printer takes it: out of paper or not selected shows the error
// prompt, and any key but ESC sends the same byte again; ESC abandons the job.
PrinterByte SendPrinterByte(Platform& platform, uint8_t byte);

// Runs the job with its prompts and redraws the view before and after.
void RunPrintJob(App& app);

}  // namespace vellomir
