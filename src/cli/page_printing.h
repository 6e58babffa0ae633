// The program's print job on page files, without the window or a menu: the pages read as the
// load reads them (page/page_file's ReadPageFile), the printer record chosen as the Print
// command would, each page one job on the printer. vellomir print and vellomir convert's
// .pdf run it.
#pragma once

#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "printers/host_printer.h"
#include "printers/paper.h"

namespace vellomir {

struct App;

// Whether the path names a design's page: its extension ".pg1" to ".pg9", in any case.
bool IsDesignPageName(const std::string& path);

// The page files of the design that `pagePath` belongs to: the files of its name with the
// extensions ".pg1" to ".pg9" beside it that exist, in order (with the extension's case; a
// lower-case ".pgN" stands in for a missing upper-case one and the other way round). Always
// holds `pagePath` itself, in its place.
std::vector<std::string> DesignPageFiles(const std::string& pagePath);

// The design that `pagePath` belongs to as one PDF, every page printed on printer model
// `model` (below 0: the settings file's) on `paper`, titled as the design. False with
// `error` the reason.
bool PrintDesignPdf(const std::string& pagePath, const PlatformConfig& config, int model,
                    Paper paper, std::vector<uint8_t>& pdf, std::string& error);

class PagePrinting {
 public:
  PagePrinting(const PlatformConfig& config, HostPrinter& printer);
  ~PagePrinting();

  // Reads each page file; the first refusal ("NAME.PG2: the page file ends before the page
  // does") when one cannot be read or is refused, else empty. Nothing is printed yet.
  std::string ReadPages(const std::vector<std::string>& paths);
  // The design's author and title as the first page holds them, trailing blanks dropped.
  DocumentInfo Info() const { return info_; }

  // The record of printer model `model` (0..11; below 0: the settings file's, else 0);
  // false when there is no printer table.
  bool LoadPrinter(int model);

  // Prints the pages read, one job each, between the printer's BeginDocument and
  // EndDocument when `oneDocument`, up to the first job the printer did not take or could
  // not deliver (the printer's Error says why). False when it did not take a byte (the job
  // is then abandoned, as ESC at the error prompt abandons it).
  bool PrintPages(bool oneDocument);

 private:
  class Keys;
  class NoClock;

  HostPrinter& printer_;
  std::unique_ptr<Keys> keys_;
  std::unique_ptr<NoClock> clock_;
  Display display_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<App> app_;
  std::vector<std::vector<uint8_t>> files_;
  DocumentInfo info_;
};

}  // namespace vellomir
