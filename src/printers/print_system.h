// The printers' parts that need the print system's libraries: the PDF writer (libqpdf), CUPS
// queues (libcups) and the configured paper (libpaper). The binary loads them from the module
// vellomir-print.so the first time one is called (print_system_loader.cpp), so that a run
// that prints to none of pdf:, cups: or a design's PDF never maps those libraries; the
// module and the tests link them directly (the library vm_print_system).
#pragma once

#include <memory>
#include <string>

#include "printers/host_printer.h"
#include "printers/paper.h"
#include "printers/pdf_sheet.h"

namespace vellomir {

// cups:QUEUE (cups_printer.h).
std::unique_ptr<HostPrinter> MakeCupsPrinter(std::string queue, Paper paper, int waitMillis);
// libpaper's configured paper: PAPERSIZE, then the file PAPERCONF or /etc/papersize. False
// when none is configured.
bool LibpaperPaper(Paper& paper);

// What the module hands out: the functions above and MakeSheetPdf.
struct PrintSystem {
  std::unique_ptr<SheetPdf> (*makeSheetPdf)(Paper paper, const DocumentInfo& info);
  std::unique_ptr<HostPrinter> (*makeCupsPrinter)(std::string queue, Paper paper, int waitMillis);
  bool (*libpaperPaper)(Paper& paper);
};

inline constexpr char kPrintSystemModuleName[] = "vellomir-print.so";
inline constexpr char kPrintSystemSymbol[] = "VellomirPrintSystem";

}  // namespace vellomir

extern "C" {
using VellomirPrintSystemFunction = const vellomir::PrintSystem* (*)();
}
