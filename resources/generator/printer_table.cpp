/*
 * Reads the source into one PrinterSource per model, then lays the models out as fixed-width
 * records. A field line belongs to the latest printer line above it, and its position among that
 * printer's fields is free, because writing follows kFieldWords. Checks on a single line happen
 * while reading; the header length, the model count and missing fields can be judged only once all
 * lines are in. Any failed check returns no table.
 */
#include "printer_table.h"

#include <algorithm>
#include <array>
#include <string>

namespace vellomir::resources {

namespace {

constexpr int kFieldCount = 3;
// This order is the order in the record, and the index also selects the entries in `fields` and
// `given`.
constexpr std::array<const char*, kFieldCount> kFieldWords = {"band", "start", "end"};

// `given` is separate from `fields` so that a field with no command bytes still differs from a
// missing one.
struct PrinterSource {
  int lineNumber = 0;
  std::array<std::vector<uint8_t>, kFieldCount> fields;
  std::array<bool, kFieldCount> given{};
};

int FieldIndex(const std::string& word) {
  for (int i = 0; i < kFieldCount; ++i) {
    if (word == kFieldWords[i]) return i;
  }
  return -1;
}

}  // namespace

std::optional<std::vector<uint8_t>> BuildPrinterTable(const SourceText& source) {
  std::string header;
  std::vector<PrinterSource> printers;
  for (const SourceLine& line : source.Lines()) {
    const auto words = DirectiveWords(source, line);
    if (!words) return std::nullopt;
    const std::string& keyword = words->front();
    if (keyword == "header" && words->size() == 2) {
      header = (*words)[1];
      continue;
    }
    if (keyword == "printer" && words->size() == 2) {
      // The printer's name is not stored; the line number is kept to point at this printer if a
      // field turns out missing.
      printers.push_back({line.number, {}, {}});
      continue;
    }
    const int field = FieldIndex(keyword);
    if (field < 0 || printers.empty()) {
      source.Fail(line.number, "expected header, printer, band, start or end");
      return std::nullopt;
    }
    PrinterSource& printer = printers.back();
    if (printer.given[field]) {
      source.Fail(line.number, "field given twice");
      return std::nullopt;
    }
    printer.given[field] = true;
    for (size_t i = 1; i < words->size(); ++i) {
      const auto byte = ParseHexByte((*words)[i]);
      // Zero is refused because it marks the end of a field in the file.
      if (!byte || *byte == 0) {
        source.Fail(line.number, "command bytes are two hexadecimal digits, never 00");
        return std::nullopt;
      }
      printer.fields[field].push_back(static_cast<uint8_t>(*byte));
    }
    // Seven bytes at most leave room for at least one ending zero in the 8.
    if (printer.fields[field].size() >= kPrinterFieldBytes) {
      source.Fail(line.number, "at most 7 command bytes fit a field");
      return std::nullopt;
    }
  }
  // At most 31 characters, so the copy below stays inside the header and a zero follows the text.
  if (header.size() >= kPrinterHeaderBytes) {
    source.Fail(0, "the header text must be shorter than 32 characters");
    return std::nullopt;
  }
  if (printers.size() != kPrinterModelCount) {
    source.Fail(0, "the table needs exactly 12 printers");
    return std::nullopt;
  }

  std::vector<uint8_t> file(kPrinterHeaderBytes, 0);
  std::copy(header.begin(), header.end(), file.begin());
  for (const PrinterSource& printer : printers) {
    for (int field = 0; field < kFieldCount; ++field) {
      if (!printer.given[field]) {
        source.Fail(printer.lineNumber, std::string("printer without a ") + kFieldWords[field]);
        return std::nullopt;
      }
      std::vector<uint8_t> bytes = printer.fields[field];
      // Pads to full width: three command bytes are followed by five zeros.
      bytes.resize(kPrinterFieldBytes, 0);
      file.insert(file.end(), bytes.begin(), bytes.end());
    }
  }
  return file;
}

}  // namespace vellomir::resources
