// The binary's print system (print_system.h): each call goes to the module, loaded at the first.
// A module that cannot be loaded ends the run with status 1, since the printing asked for
// cannot be done.
#include <string>

#include "files/program_module.h"
#include "printers/print_system.h"

namespace vellomir {
namespace {

const PrintSystem& Loaded() {
  static const PrintSystem* const functions =
      reinterpret_cast<VellomirPrintSystemFunction>(RequireModuleFunction(
          kPrintSystemModuleName, kPrintSystemSymbol, "PDF and CUPS printing"))();
  return *functions;
}

}  // namespace

std::unique_ptr<SheetPdf> MakeSheetPdf(Paper paper, const DocumentInfo& info) {
  return Loaded().makeSheetPdf(paper, info);
}

std::unique_ptr<HostPrinter> MakeCupsPrinter(std::string queue, Paper paper, int waitMillis) {
  return Loaded().makeCupsPrinter(std::move(queue), paper, waitMillis);
}

bool LibpaperPaper(Paper& paper) {
  return Loaded().libpaperPaper(paper);
}

}  // namespace vellomir
