#include "files/pbm_files.h"

#include <cstring>

namespace vellomir {
namespace {

// A width and a height of up to nine digits each multiply without overflow; no picture that
// large is taken anyway (kLargestPictureDots).
constexpr int kMostDigits = 9;

// Reads the header's words: white space and '#' comments between them.
class HeaderReader {
 public:
  explicit HeaderReader(const std::vector<uint8_t>& file) : file_(file) {}

  bool Number(int64_t& value) {
    SkipSpaceAndComments();
    int digits = 0;
    value = 0;
    while (at_ < file_.size() && file_[at_] >= '0' && file_[at_] <= '9' && digits < kMostDigits) {
      value = value * 10 + (file_[at_++] - '0');
      ++digits;
    }
    return digits > 0 && (at_ == file_.size() || !IsDigit(file_[at_]));
  }
  // The one white-space byte that ends a raw header.
  bool EndOfHeader() {
    if (at_ >= file_.size() || !IsSpace(file_[at_])) return false;
    ++at_;
    return true;
  }
  // The next 0 or 1 of a plain raster; -1 at the end.
  int Digit() {
    SkipSpaceAndComments();
    return at_ < file_.size() && (file_[at_] == '0' || file_[at_] == '1') ? file_[at_++] - '0' : -1;
  }
  size_t At() const { return at_; }
  void Skip(size_t bytes) { at_ += bytes; }

 private:
  static bool IsSpace(uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  static bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
  void SkipSpaceAndComments() {
    while (at_ < file_.size()) {
      if (file_[at_] == '#') {
        while (at_ < file_.size() && file_[at_] != '\n' && file_[at_] != '\r') ++at_;
      } else if (IsSpace(file_[at_])) {
        ++at_;
      } else {
        return;
      }
    }
  }

  const std::vector<uint8_t>& file_;
  size_t at_ = 2;  // past the magic number
};

}  // namespace

bool DecodePbm(const std::vector<uint8_t>& file, Bitmap& bitmap, std::string& error) {
  const bool raw = file.size() >= 2 && file[0] == 'P' && file[1] == '4';
  const bool plain = file.size() >= 2 && file[0] == 'P' && file[1] == '1';
  if (!raw && !plain) {
    error = "not a PBM file (P1 or P4)";
    return false;
  }
  HeaderReader reader(file);
  int64_t width = 0;
  int64_t height = 0;
  if (!reader.Number(width) || !reader.Number(height) || width < 1 || height < 1 ||
      (raw && !reader.EndOfHeader())) {
    error = "damaged PBM header";
    return false;
  }
  if (width * height > kLargestPictureDots) {
    error =
        "picture too large (" + std::to_string(width) + " x " + std::to_string(height) + " dots)";
    return false;
  }
  bitmap.Reset(int(width), int(height));
  if (raw) {
    if (file.size() - reader.At() < bitmap.bits.size()) {
      error = "the PBM file ends before its last row";
      return false;
    }
    std::memcpy(bitmap.bits.data(), file.data() + reader.At(), bitmap.bits.size());
    // The bits past the width are of no account in the file; here they are blank.
    if (const int spare = int(width % kDotsPerByte); spare != 0) {
      for (int y = 0; y < bitmap.heightLines; ++y) {
        bitmap.Row(y)[bitmap.pitchBytes - 1] &= LeadingDots(spare);
      }
    }
    return true;
  }
  for (int y = 0; y < bitmap.heightLines; ++y) {
    for (int x = 0; x < bitmap.widthDots; ++x) {
      const int digit = reader.Digit();
      if (digit < 0) {
        error = "the PBM file ends before its last row";
        return false;
      }
      if (digit == 1) bitmap.SetInk(x, y);
    }
  }
  return true;
}

void EncodePbm(const Bitmap& bitmap, std::vector<uint8_t>& file) {
  std::string header = "P4\n";
  header += std::to_string(bitmap.widthDots);
  header += ' ';
  header += std::to_string(bitmap.heightLines);
  header += '\n';
  file.assign(header.begin(), header.end());
  file.insert(file.end(), bitmap.bits.begin(), bitmap.bits.end());
}

std::vector<uint8_t> EncodePbm(const Bitmap& bitmap) {
  std::vector<uint8_t> file;
  EncodePbm(bitmap, file);
  return file;
}

}  // namespace vellomir
