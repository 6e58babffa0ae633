#include "print_run.h"

#include "app/app.h"
#include "fuzz_machine.h"
#include "printers/virtual_printer.h"
#include "print/print_command.h"

namespace vellomir::fuzz {
namespace {

constexpr int kInkedLines[] = {0, 9, 95};  // three bands, the last after a gap
constexpr uint8_t kInk = 0x5A;
// Choose the model shown (so its record is read again), go right to PRINT and take it.
constexpr char kPrintKeys[] = "Enter Right Enter";

}  // namespace

void PrintAndInterpret(FuzzMachine& machine) {
  machine.Type(kPrintKeys);
  machine.RunStarted([](App& app) {
    for (int line : kInkedLines) {
      uint8_t* bytes = app.page.Line(line);
      for (int i = 0; i < kPageWidthBytes; ++i) bytes[i] = kInk;
    }
    PrintCommand(app);
  });
  VirtualPrinter printer;
  printer.Take(machine.PrinterBytes().data(), machine.PrinterBytes().size());
  printer.HeightPixels();
}

}  // namespace vellomir::fuzz
