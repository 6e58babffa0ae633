/*
 * Runs print jobs on page files with an App and a Platform of its own, whose keys and clock are
 * stubs. ReadPages must come first: it checks each file and keeps its bytes in files_, since
 * app_->page holds one page at a time. LoadPrinter then fills the printer record, and PrintPages
 * loads the kept bytes again and runs one job for each. PrintDesignPdf runs this whole sequence on
 * a design and hands back the PDF's bytes.
 */
#include "cli/page_printing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>

#include "app/app.h"
#include "page/page_file.h"
#include "platform/scan_codes.h"
#include "print/print_job.h"
#include "print/printer_table.h"
#include "printers/pdf_document_printer.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;

constexpr char kSettingsFileName[] = "vellomir.cfg";
constexpr char kEscape = 27;
constexpr int kDesignPages = 9;

// Tests only that something exists there; ReadPageBytes makes the check for a regular file.
bool IsFile(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(path, ignored);
}

// A page file's bytes, as many as can reach the page. Only a file: a folder, a device or a
// pipe is refused, without waiting for a writer.
std::string ReadPageBytes(const std::string& path, std::vector<uint8_t>& file) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return "cannot read the page file";
  struct stat status {};
  // Checked on the open descriptor, so the thing tested is the thing read.
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    return "not a page file (a folder, a device or a pipe)";
  }
  // Past kPageFileMostBytes nothing can reach the page, however long the file is.
  file.assign(kPageFileMostBytes, 0);
  size_t size = 0;
  ssize_t got = 0;
  // Ends at the end of the file, a full buffer or an error. An interrupted read leaves size as it
  // was and is tried again, so a negative got after the loop means a real failure.
  while (size < file.size() && (got = read(fd, file.data() + size, file.size() - size)) != 0) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    size += size_t(got);
  }
  close(fd);
  if (got < 0) return "cannot read the page file";
  file.resize(size);
  return {};
}

std::string Trimmed(const char* text, size_t count) {
  std::string trimmed(text, count);
  // With nothing but blanks the search gives npos, and npos + 1 wraps to 0, so the whole text
  // goes.
  trimmed.erase(trimmed.find_last_not_of(' ') + 1);
  return trimmed;
}

}  // namespace

// The print job waits for a key only at its error prompt, answered with ESC, which abandons the
// job, and after a job it could not deliver.
class PagePrinting::Keys : public KeySource {
 public:
  void AwaitKey(TypeAhead& typeAhead, int64_t) override {
    typeAhead.Push(Key{uint8_t(kEscape), kScanEscape});
  }
};

class PagePrinting::NoClock : public Clock {
 public:
  // Time stands still and sleeps return at once, so the job is never slowed to a real printer's
  // pace.
  int64_t NowMicros() override { return 0; }
  void SleepMicros(int64_t) override {}
};

bool IsDesignPageName(const std::string& path) {
  const std::string extension = fs::path(path).extension().string();
  // .pg0 and .pg10 fail: the length must be 4 and the last character a digit from 1 to 9.
  return extension.size() == 4 && extension[0] == '.' &&
         std::tolower(static_cast<unsigned char>(extension[1])) == 'p' &&
         std::tolower(static_cast<unsigned char>(extension[2])) == 'g' && extension[3] >= '1' &&
         extension[3] <= '9';
}

// pagePath must have an extension, since its last character is replaced by each digit in turn:
// PARTY.PG2 leads to PARTY.PG1 up to PARTY.PG9.
std::vector<std::string> DesignPageFiles(const std::string& pagePath) {
  const fs::path given(pagePath);
  const std::string extension = given.extension().string();  // ".PG1", ".pg3": a page's
  std::vector<std::string> pages;
  for (int number = 1; number <= kDesignPages; ++number) {
    std::string named = extension;
    named.back() = char('0' + number);
    fs::path page = fs::path(given).replace_extension(named);
    // Kept without a look at the disk, so a missing file is refused by ReadPages instead of
    // dropping out of the list.
    if (page == given) {
      pages.push_back(pagePath);
      continue;
    }
    if (!IsFile(page)) {
      // The other case of the letters "pg".
      for (char& c : named) {
        // Flipping bit 0x20 changes the case of an ASCII letter: .PG3 becomes .pg3, and .Pg3
        // becomes .pG3.
        if (std::isalpha(static_cast<unsigned char>(c))) c = char(c ^ 0x20);
      }
      page.replace_extension(named);
    }
    if (IsFile(page)) pages.push_back(page.string());
  }
  return pages;
}

PagePrinting::PagePrinting(const PlatformConfig& config, HostPrinter& printer)
    : printer_(printer), keys_(std::make_unique<Keys>()), clock_(std::make_unique<NoClock>()) {
  platform_ = std::make_unique<Platform>(config, Hosts{*keys_, display_, *clock_, printer});
  app_ = std::make_unique<App>(*platform_);
}

// Defined here because unique_ptr needs the complete Keys, NoClock and App to delete them.
PagePrinting::~PagePrinting() = default;

std::string PagePrinting::ReadPages(const std::vector<std::string>& paths) {
  files_.assign(paths.size(), {});
  for (size_t i = 0; i < paths.size(); ++i) {
    std::string refusal = ReadPageBytes(paths[i], files_[i]);
    if (refusal.empty()) {
      refusal = PageFileFaultText(ReadPageFile(files_[i].data(), files_[i].size(),
                                               app_->design.author, app_->design.title,
                                               app_->page));
    }
    if (!refusal.empty()) return paths[i] + ": " + refusal;
    if (i == 0) {
      info_.author = Trimmed(app_->design.author.data(), app_->design.author.size());
      info_.title = Trimmed(app_->design.title.data(), app_->design.title.size());
    }
  }
  return {};
}

bool PagePrinting::LoadPrinter(int model) {
  uint8_t index = 0;
  if (model >= 0) {
    index = uint8_t(model);
  } else if (const FileHandle handle = platform_->OpenFile(kSettingsFileName);
             handle != kNoHandle) {
    // An empty settings file counts as model 0, as does a missing one.
    if (platform_->ReadFile(handle, &index, 1) != 1) index = 0;
    platform_->CloseFile(handle);
    index = PrinterIndexOf(index);
  }
  return ReadPrinterRecord(*platform_, index, app_->printer) == TableRead::Read;
}

bool PagePrinting::PrintPages(bool oneDocument) {
  bool refused = false;
  if (oneDocument) printer_.BeginDocument(info_);
  for (const std::vector<uint8_t>& file : files_) {
    // The result is not looked at because ReadPages has already accepted these same bytes.
    ReadPageFile(file.data(), file.size(), app_->design.author, app_->design.title, app_->page);
    const PrintOutcome outcome = RunPrintJob(*app_);
    // Only an abandoned job makes the result false. Another failure stops the loop too, but is
    // left for the printer to report.
    if (outcome == PrintOutcome::Abandoned) refused = true;
    if (outcome != PrintOutcome::Printed) break;
  }
  if (oneDocument) printer_.EndDocument();
  return !refused;
}

bool PrintDesignPdf(const std::string& pagePath, const PlatformConfig& config, int model,
                    Paper paper, std::vector<uint8_t>& pdf, std::string& error) {
  PdfDocumentPrinter printer(paper);
  PagePrinting printing(config, printer);
  error = printing.ReadPages(DesignPageFiles(pagePath));
  if (!error.empty()) return false;
  if (!printing.LoadPrinter(model)) {
    error = "cannot find the printer table printers.dat";
    return false;
  }
  // TakePdf is reached only when no job was abandoned.
  if (!printing.PrintPages(true) || !printer.TakePdf(pdf)) {
    error = "cannot make the PDF";
    return false;
  }
  return true;
}

}  // namespace vellomir
