// What the program tells its host about the work in hand, for a window's title and for the
// question a close asks: the work's name in a few words ("DOG page 1 of 2"), and whether the
// page has changed since it last matched its file. Read-only for hosts; the program sets it
// through the platform.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vellomir {

class WorkState {
 public:
  static constexpr size_t kNameBytes = 64;

  // Longer names are cut.
  void SetName(std::string_view name);
  // Empty until the program names the work.
  std::string_view Name() const { return {name_.data(), nameLength_}; }

  // The bytes of the page the user edits; they must outlive this object. They count as saved
  // as they are now.
  void WatchPage(const uint8_t* bytes, size_t count);
  // After a save or a load: the page now matches its file (or holds nothing to lose).
  void MarkPageSaved();
  // True when the watched page differs from what it was at the last MarkPageSaved; false
  // when no page is watched.
  bool PageModified() const;
  // The watched page (null when none is watched), for a host that shows or exports it.
  const uint8_t* Page() const { return page_; }

  // What the printer's last job became ("Printed to print-0003.pdf", longer reports cut),
  // and how many jobs have reported, so that a host can tell a new report from the last.
  void SetPrinted(std::string_view report);
  std::string_view Printed() const { return {printed_.data(), printedLength_}; }
  uint32_t PrintedCount() const { return printedCount_; }

 private:
  uint64_t PageDigest() const;

  std::array<char, kNameBytes> name_{};
  size_t nameLength_ = 0;
  const uint8_t* page_ = nullptr;
  size_t pageBytes_ = 0;
  uint64_t savedDigest_ = 0;
  std::array<char, kNameBytes> printed_{};
  size_t printedLength_ = 0;
  uint32_t printedCount_ = 0;
};

}  // namespace vellomir
