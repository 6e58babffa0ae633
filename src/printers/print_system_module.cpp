// The print system as a loadable module (vellomir-print.so): the only code of the binary's that
// links libqpdf, libcups and libpaper, loaded by print_system_loader.cpp at its first call.
#include "printers/print_system.h"

extern "C" __attribute__((visibility("default"))) const vellomir::PrintSystem*
VellomirPrintSystem() {
  static constexpr vellomir::PrintSystem kFunctions{vellomir::MakeSheetPdf,
                                                    vellomir::MakeCupsPrinter,
                                                    vellomir::LibpaperPaper};
  return &kFunctions;
}
