/*
 * Claims a new folder under the system's temporary directory, resolves the test's relative names
 * against it and deletes the tree at the end.
 */
#include "temp_drive.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace vellomir::testing {

TempDrive::TempDrive() {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = std::filesystem::temp_directory_path() /
                     ("vellomir-test-" + std::to_string(random()) + std::to_string(attempt));
    // An existing folder makes this return false, so a name already taken leads to another try
    // instead of a shared folder; other errors throw at once.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary drive folder");
}

TempDrive::~TempDrive() {
  std::error_code ignored;
  // The error_code form reports a failed removal without throwing, since an exception leaving a
  // destructor would end the process.
  std::filesystem::remove_all(path_, ignored);
}

void TempDrive::WriteFile(const std::string& relative, const std::vector<uint8_t>& bytes) const {
  auto target = path_ / relative;
  std::filesystem::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> TempDrive::ReadFile(const std::string& relative) const {
  std::ifstream in(path_ / relative, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool TempDrive::Exists(const std::string& relative) const {
  return std::filesystem::exists(path_ / relative);
}

}  // namespace vellomir::testing
