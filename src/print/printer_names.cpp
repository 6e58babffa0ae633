/*
 * One flat string of 12 x 21 = 252 characters and a closing zero, so a name is found by
 * multiplication, without a pointer table.
 */
#include "print/printer_names.h"

namespace vellomir {

const char kPrinterNames[kPrinterModels * kPrinterNameBytes + 1] =
    "IBM Graphics Printer$"
    "Star/Gemini SG-10   $"
    "Star/Gemini SG-15   $"
    "Epson FX            $"
    "Epson MX            $"
    "Epson RX            $"
    "Toshiba             $"
    "Okidata 82A         $"
    "Thinkjet            $"
    "MPI                 $"
    "Data Products       $"
    "ALPS P2000          $";

}  // namespace vellomir
