// What the program tells its host about the work in hand, for a window's title and for the
// question a close asks: the work's name in a few words ("DOG page 1 of 2"), whether the
// page has changed since it last matched its file, and a note of what was just done ("wrote
// C:\DOG.pg1") for the title to show a moment. Read-only for hosts; the program sets it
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

  // Longer notes are cut. Each note counts, so a host tells a note given twice from one
  // it has shown already by NoteCount.
  void SetNote(std::string_view note);
  // Empty until the program notes something.
  std::string_view Note() const { return {note_.data(), noteLength_}; }
  uint32_t NoteCount() const { return noteCount_; }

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

 private:
  uint64_t PageDigest() const;

  std::array<char, kNameBytes> name_{};
  size_t nameLength_ = 0;
  std::array<char, kNameBytes> note_{};
  size_t noteLength_ = 0;
  uint32_t noteCount_ = 0;
  const uint8_t* page_ = nullptr;
  size_t pageBytes_ = 0;
  uint64_t savedDigest_ = 0;
};

}  // namespace vellomir
