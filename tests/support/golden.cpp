/*
 * Both checks end in Compare, which reads the expected file whole, compares it byte for byte with
 * this run's bytes and, on a difference, asks a callback for more to say. The picture check first
 * encodes its rows as a PBM, so what is compared is exactly what would be stored, header included.
 * Its callback turns the differing bytes back into a dot count and a position.
 */
#include "golden.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace vellomir::testing {

namespace {

namespace fs = std::filesystem;

fs::path GoldenPath(std::string_view fileName) {
  return fs::path(VELLOMIR_TEST_GOLDEN) / fileName;
}

fs::path ActualPath(const fs::path& golden) {
  // Only the last extension is split off: "menu.pbm" gives "menu-actual.pbm", and "a.b.pbm" gives
  // "a.b-actual.pbm".
  return golden.parent_path() / (golden.stem().string() + "-actual" + golden.extension().string());
}

std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty vector, because the iterator is at its end at
  // once.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string PbmHeader(int widthBytes, int heightLines) {
  // PBM counts the width in dots: 80 bytes by 350 lines gives "P4\n640 350\n", 11 bytes.
  return "P4\n" + std::to_string(widthBytes * 8) + " " + std::to_string(heightLines) + "\n";
}

// How the expected picture differs, when both have the same size; empty otherwise.
std::string DescribeDotDifference(const std::vector<uint8_t>& expected,
                                  const std::vector<uint8_t>& actual, int widthBytes,
                                  int heightLines, size_t headerBytes) {
  const size_t dataBytes = size_t(widthBytes) * size_t(heightLines);
  // Equal sizes do not prove equal shapes: 16 x 8 and 8 x 16 dots both take 8 header bytes and 16
  // data bytes, so the headers are compared too. The size tests come first and keep that
  // comparison inside both vectors.
  if (expected.size() != headerBytes + dataBytes || actual.size() != expected.size() ||
      !std::equal(expected.begin(), expected.begin() + std::ptrdiff_t(headerBytes),
                  actual.begin())) {
    return "";
  }
  long differing = 0;
  int firstX = -1;
  int firstY = -1;
  for (size_t i = 0; i < dataBytes; ++i) {
    uint8_t difference = expected[headerBytes + i] ^ actual[headerBytes + i];
    for (int bit = 0; bit < 8; ++bit) {
      // The mask walks from the leftmost dot. With 80-byte rows, a difference of 0x10 in data byte
      // 81 is bit 3 of column 1, so the dot is (11, 1).
      if (!(difference & (0x80 >> bit))) continue;
      if (differing++ == 0) {
        firstX = int(i % size_t(widthBytes)) * 8 + bit;
        firstY = int(i / size_t(widthBytes));
      }
    }
  }
  return std::to_string(differing) + " dots differ, the first at (" + std::to_string(firstX) +
         ", " + std::to_string(firstY) + ")";
}

// What to say about a mismatch, given the expected file.
using Detail = std::function<std::string(const std::vector<uint8_t>&)>;

::testing::AssertionResult Compare(std::string_view fileName, const std::vector<uint8_t>& actual,
                                   const Detail& detail) {
  const fs::path golden = GoldenPath(fileName);
  if (!fs::exists(golden)) {
    // The candidate takes the expected file's own name, so the next run is compared with it.
    WriteAll(golden, actual);
    return ::testing::AssertionFailure()
           << "no expected file " << golden.string()
           << "; this run's result was written there as a candidate: review it and commit it";
  }
  const std::vector<uint8_t> expected = ReadAll(golden);
  if (expected == actual) return ::testing::AssertionSuccess();
  const fs::path written = ActualPath(golden);
  WriteAll(written, actual);
  auto failure = ::testing::AssertionFailure() << golden.string() << " differs";
  if (std::string what = detail(expected); !what.empty()) failure << ": " << what;
  return failure << "; this run's result is in " << written.string();
}

}  // namespace

std::vector<uint8_t> EncodePbm(const std::vector<uint8_t>& rows, int widthBytes, int heightLines) {
  const std::string header = PbmHeader(widthBytes, heightLines);
  std::vector<uint8_t> file(header.begin(), header.end());
  const size_t dataBytes = size_t(widthBytes) * size_t(heightLines);
  for (size_t i = 0; i < dataBytes; ++i) {
    // A set bit is black in PBM, hence the inversion: 0x81 is stored as 0x7E. Rows that end early
    // are filled up as unlit dots and surplus bytes are dropped, so the data always has the length
    // the header promises.
    file.push_back(static_cast<uint8_t>(i < rows.size() ? ~rows[i] : 0xFF));
  }
  return file;
}

::testing::AssertionResult MatchesGoldenFile(std::string_view fileName,
                                             const std::vector<uint8_t>& actual) {
  return Compare(fileName, actual, [](const std::vector<uint8_t>&) { return std::string(); });
}

::testing::AssertionResult MatchesGoldenPicture(std::string_view name,
                                                const std::vector<uint8_t>& rows, int widthBytes,
                                                int heightLines) {
  const std::vector<uint8_t> actual = EncodePbm(rows, widthBytes, heightLines);
  const size_t headerBytes = PbmHeader(widthBytes, heightLines).size();
  // Capturing by reference works because Compare calls the callback before it returns, while
  // `actual` still exists.
  return Compare(std::string(name) + ".pbm", actual, [&](const std::vector<uint8_t>& expected) {
    return DescribeDotDifference(expected, actual, widthBytes, heightLines, headerBytes);
  });
}

}  // namespace vellomir::testing
