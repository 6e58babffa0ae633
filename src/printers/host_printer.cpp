/*
 * Turns a --printer text into a PrinterDestination and that into a printer, and holds what the
 * printers share: the open call, the SIGPIPE setting and the reports. ParsePrinterDestination only
 * splits the text; MakeHostPrinter checks that a folder exists. CloseJob and TakeReport each give
 * their news once.
 */
#include "printers/host_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string_view>
#include <utility>

#include "printers/device_printer.h"
#include "printers/file_printer.h"
#include "printers/image_printer.h"
#include "printers/pipe_printer.h"
#include "printers/print_system.h"

namespace vellomir {
namespace {

struct Form {
  std::string_view prefix;
  PrinterKind kind;
  const char* needs;  // null: may be empty
};
constexpr Form kForms[] = {
    {"image:", PrinterKind::Image, "a folder"},
    {"pdf:", PrinterKind::Pdf, "a folder"},
    {"cups:", PrinterKind::Cups, nullptr},
    {"file:", PrinterKind::File, "a file"},
    {"device:", PrinterKind::Device, "a device"},
    {"pipe:", PrinterKind::Pipe, "a command"},
};

}  // namespace

void IgnoreBrokenPipes() {
  std::signal(SIGPIPE, SIG_IGN);
}

int OpenPrinterPath(const std::string& path, int extraFlags) {
  // O_NOCTTY keeps a serial line from becoming the controlling terminal, and O_CLOEXEC keeps the
  // descriptor out of programs started later. The mode counts only with O_CREAT and is cut by the
  // umask.
  return ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | extraFlags, 0666);
}

std::string HostPrinter::CloseJob() {
  Idle();
  return std::exchange(fault_, {});
}

std::string HostPrinter::TakeReport() {
  // Equal counts also cover an empty list, so back() below has an element. Only the newest notice
  // is given: with reported_ at 1 and three deliveries, the second's is passed over.
  if (reported_ == deliveries_.size()) return {};
  reported_ = deliveries_.size();
  return deliveries_.back().notice;
}

bool ParsePrinterDestination(const std::string& text, PrinterDestination& destination,
                             std::string& error) {
  for (const Form& form : kForms) {
    if (!text.starts_with(form.prefix)) continue;
    destination.kind = form.kind;
    destination.target = text.substr(form.prefix.size());
    // "cups:" alone passes because its needs is null, while "pdf:" fails. The destination's kind
    // and target have already been overwritten by then.
    if (destination.target.empty() && form.needs) {
      error = "--printer " + text + " needs " + form.needs;
      return false;
    }
    return true;
  }
  // No prefix matched, so the whole text is the path, colons included. Prefixes are
  // case-sensitive: "PDF:out" ends up here as a file name.
  destination.kind = PrinterKind::File;
  destination.target = text;
  return !text.empty();
}

std::unique_ptr<HostPrinter> MakeHostPrinter(const PrinterDestination& destination,
                                             std::string& error) {
  const int waitMillis = destination.waitSeconds * 1000;
  switch (destination.kind) {
    case PrinterKind::Image:
    case PrinterKind::Pdf: {
      const bool pdf = destination.kind == PrinterKind::Pdf;
      // The error_code overload does not throw; a path that cannot be examined counts as no
      // folder.
      std::error_code ignored;
      if (!std::filesystem::is_directory(destination.target, ignored)) {
        error = std::string("--printer ") + (pdf ? "pdf:" : "image:") + destination.target +
                ": no such folder";
        return nullptr;
      }
      if (!pdf) return std::make_unique<ImagePrinter>(destination.target);
      return std::make_unique<ImagePrinter>(destination.target,
                                            PdfSheets(destination.paper.value_or(SystemPaper())));
    }
    case PrinterKind::Cups:
      return MakeCupsPrinter(destination.target, destination.paper.value_or(SystemPaper()),
                             waitMillis);
    case PrinterKind::File:
      return std::make_unique<FilePrinter>(destination.target, waitMillis);
    case PrinterKind::Device:
      return std::make_unique<DevicePrinter>(destination.target, waitMillis);
    case PrinterKind::Pipe:
      return std::make_unique<PipePrinter>(destination.target, waitMillis);
  }
  return nullptr;
}

}  // namespace vellomir
