// The print job: the page in the page buffer sent to printer port 0 as bit-image graphics,
// band by band, with the loaded printer record's strings around them:
//   jobStart, then for bands 0 .. LastBand: bandHeader, 960 graphics bytes, 13, 10;
//   then jobEnd twice.
// ESC between bands stops the job after that band with jobEnd once; ESC at the error prompt
// stops it at once. When the job is over the printer ends it, and what it could not deliver
// (a sheet it could not write, a command that failed) is shown on the prompt rows, with the
// bell, until a key. The page is never changed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vellomir {

struct App;
class Platform;

enum class PrinterBytes : uint8_t { Taken, Abandoned };

// Sends the bytes in order until the printer has taken them all, handing it as many at once as
// it will take. Every byte's status is looked at: a byte refused (out of paper, or not
// selected) shows the error prompt, and any key but ESC sends that same byte again and goes
// on; ESC abandons the job with the refused byte and those after it unsent.
PrinterBytes SendPrinterBytes(Platform& platform, const uint8_t* bytes, size_t count);

enum class PrintOutcome : uint8_t { Printed, Abandoned, NotDelivered };

// Runs the job with its prompts and redraws the view before and after.
PrintOutcome RunPrintJob(App& app);

}  // namespace vellomir
