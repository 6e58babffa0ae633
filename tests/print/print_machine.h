// Printing from the main menu: the keys that reach the print command and its PRINT button,
// and the byte stream a job must send, built dot by dot from the page.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "support/menu_keys.h"
#include "support/test_machine.h"

namespace vellomir::testing {

// From the menu's first row.
inline const std::string kOpenPrint = MenuKeys("Print") + " ";
constexpr const char* kPressPrint = "Right Enter ";

// The bytes of one record field up to its zero.
inline std::vector<uint8_t> Field(const uint8_t* field) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 8 && field[i] != 0; ++i) bytes.push_back(field[i]);
  return bytes;
}

inline bool PageDot(const PageBuffer& page, int x, int y) {
  return (page.Line(y)[x / 8] >> (7 - x % 8)) & 1;
}

inline void SetPageDot(PageBuffer& page, int x, int y) {
  page.Line(y)[x / 8] |= uint8_t(0x80 >> (x % 8));
}

enum class JobEnding { Normal, Escape };

// jobStart, bands 0..lastBand (header, 960 columns, CR LF), then jobEnd twice (once after
// ESC).
inline std::vector<uint8_t> ExpectedStream(const PageBuffer& page, const PrinterRecord& record,
                                           int lastBand, JobEnding ending = JobEnding::Normal) {
  std::vector<uint8_t> stream = Field(record.JobStart());
  const std::vector<uint8_t> header = Field(record.BandHeader());
  for (int band = 0; band <= lastBand; ++band) {
    stream.insert(stream.end(), header.begin(), header.end());
    for (int x = 0; x < 960; ++x) {
      uint8_t column = 0;
      for (int r = 0; r < 8; ++r) column |= uint8_t(PageDot(page, x, 8 * band + r) << (7 - r));
      stream.push_back(column);
    }
    stream.push_back(13);
    stream.push_back(10);
  }
  const std::vector<uint8_t> end = Field(record.JobEnd());
  for (int i = 0; i < (ending == JobEnding::Normal ? 2 : 1); ++i) {
    stream.insert(stream.end(), end.begin(), end.end());
  }
  return stream;
}

// Start-up, `prepare` on the app, then the menu with `keys` until they run out.
inline RunResult RunKeys(TestMachine& machine, const std::string& keys,
                         const std::function<void(App&)>& prepare = {}) {
  machine.Type(keys);
  return machine.RunMenu(prepare);
}

}  // namespace vellomir::testing
