#include "monkey_drive.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "fonts/font_layout.h"
#include "monkey_keys.h"
#include "symbols/shape_import.h"
#include "tools/macpaint.h"

namespace vellomir::monkey {

namespace {

using Bytes = std::vector<uint8_t>;

bool WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

// A file that can't be opened reads as no bytes, the same as an empty one, so the callers get no
// sign of a failure.
Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes RandomBytes(Random& random, size_t count) {
  Bytes bytes(count);
  for (uint8_t& b : bytes) b = uint8_t(random.Next());
  return bytes;
}

// A MacPaint picture of stripes and noise, each row packed as the converters pack it.
Bytes MacPaintRows(Random& random) {
  Bytes rows;
  uint8_t row[kMacPaintWidthBytes];
  uint8_t packed[kPackedRowMaxBytes];
  for (int r = 0; r < kMacPaintHeightLines; ++r) {
    for (int b = 0; b < kMacPaintWidthBytes; ++b) {
      // Blocks of 16 rows by 8 bytes: row 0 has noise in bytes 0 to 7, then solid bytes up to 23,
      // then noise again. Outside the noise, rows divisible by 7 are all ones and the others zero,
      // so the packer meets long runs as well as bytes that hardly repeat.
      row[b] = (r / 16 + b / 8) % 3 == 0 ? uint8_t(random.Next()) : uint8_t(r % 7 == 0 ? 0xFF : 0);
    }
    rows.insert(rows.end(), packed, packed + PackMacPaintRow(row, packed));
  }
  return rows;
}

Bytes BareMacPaint(const Bytes& rows) {
  Bytes file(kMacPaintHeaderBytes, 0);
  file[3] = 2;
  file.insert(file.end(), rows.begin(), rows.end());
  return file;
}

Bytes WrappedMacPaint(const Bytes& bare) {
  // The header is given the picture's size before padding, so the zeros added at the end are not
  // counted in it.
  const MacBinaryHeader header = MakeMacBinaryHeader("Monkey picture", uint32_t(bare.size()));
  Bytes file(header.begin(), header.end());
  file.insert(file.end(), bare.begin(), bare.end());
  // Rounds up to whole blocks and fills with zeros. If a block were 128 bytes, 300 bytes would
  // become 384, while 256 would stay 256.
  file.resize((file.size() + kMacPaintBlockBytes - 1) / kMacPaintBlockBytes * kMacPaintBlockBytes);
  return file;
}

// A graphics library of `shapes` shapes of noise, in PRINTSHOP's layout (one after the
// other) or PRINTMASTER's (a 4-byte head and 5 bytes between shapes).
Bytes ShapeLibrary(Random& random, int shapes, bool printMaster) {
  Bytes bytes;
  if (printMaster) bytes = RandomBytes(random, 4);
  for (int n = 0; n < shapes; ++n) {
    // The gap goes before each shape but the first, so none trails the last one: 9 shapes take the
    // 4-byte head, 9 shape bodies and 8 gaps, 40 bytes of gap in all.
    if (printMaster && n > 0) {
      const Bytes gap = RandomBytes(random, 5);
      bytes.insert(bytes.end(), gap.begin(), gap.end());
    }
    const Bytes shape = RandomBytes(random, size_t(kShapeBytes));
    bytes.insert(bytes.end(), shape.begin(), shape.end());
  }
  return bytes;
}

// A font of cells `hSize` x `vSize` dots with glyphs of noise and any advance.
Bytes NoiseFont(Random& random, int hSize, int vSize) {
  Bytes font = {uint8_t(hSize), uint8_t(vSize)};
  const GlyphRow mask = CellMaskFor(hSize);
  font.insert(font.end(), mask.begin(), mask.end());
  // The cell height alone sets the length of the glyph data; the width shows in the size byte and
  // the mask. The advances are part of this noise.
  const Bytes glyphs = RandomBytes(random, size_t(kGlyphCount * GlyphBytes(vSize)));
  font.insert(font.end(), glyphs.begin(), glyphs.end());
  return font;
}

bool IsResourceFile(const fs::path& path) {
  static const std::vector<std::string> kKinds = {".scr", ".dat", ".chr", ".sym"};
  return std::find(kKinds.begin(), kKinds.end(), path.extension().string()) != kKinds.end();
}

bool FillDriveC(const fs::path& drive, const fs::path& resources, const fs::path& fixtures,
                uint64_t seed, std::string& error) {
  std::error_code failed;
  // If the folder can't be opened, the iterator starts at its end, the loop body never runs and
  // the check after the loop reports the error.
  for (const fs::directory_entry& entry : fs::directory_iterator(resources, failed)) {
    if (!entry.is_regular_file() || !IsResourceFile(entry.path())) continue;
    fs::copy_file(entry.path(), drive / entry.path().filename(), failed);
    if (failed) {
      error = "cannot copy " + entry.path().string() + ": " + failed.message();
      return false;
    }
  }
  if (failed) {
    error = "cannot list " + resources.string() + ": " + failed.message();
    return false;
  }
  // The fixtures' design pages, good and hostile, under short names of their own.
  std::vector<fs::path> pages;
  for (const fs::directory_entry& entry : fs::directory_iterator(fixtures / "design", failed)) {
    if (entry.path().extension() == ".pg1") pages.push_back(entry.path());
  }
  // A directory is listed in no promised order; sorting keeps a given FIX number on the same
  // fixture from run to run.
  std::sort(pages.begin(), pages.end());
  for (size_t i = 0; i < pages.size(); ++i) {
    fs::copy_file(pages[i], drive / ("FIX" + std::to_string(i + 1) + ".PG1"), failed);
  }

  // All the noise below is drawn from this one generator, in the order written, and the list of
  // files is evaluated from top to bottom. Adding, removing or moving an entry that draws from it
  // changes the bytes of the noise files after it.
  Random random(seed ^ 0x5EED);
  const Bytes rows = MacPaintRows(random);
  const Bytes bare = BareMacPaint(rows);
  const Bytes wrapped = WrappedMacPaint(bare);
  // Read back from the drive, so the resource files must have been copied by now.
  const Bytes defaultFont = ReadBytes(drive / "default.chr");
  const Bytes defaultTemplate = ReadBytes(drive / "default.sym");
  const std::vector<std::pair<std::string, Bytes>> files = {
      {"PIC.MAC", wrapped},
      {"BARE.MAC", bare},
      {"SHORT.MAC", Bytes(wrapped.begin(), wrapped.begin() + long(wrapped.size() / 3))},
      {"JUNK.MAC", RandomBytes(random, 3000)},
      {"SHAPES.LIB", ShapeLibrary(random, 12, false)},
      {"PM.LIB", ShapeLibrary(random, 9, true)},
      {"JUNK.LIB", RandomBytes(random, 700)},
      {"JUNK.PG1", RandomBytes(random, 5000)},
      {"JUNK.SYM", RandomBytes(random, 3000)},
      {"JUNK.CHR", RandomBytes(random, 900)},
      {"EMPTY.CHR", {}},
      {"OTHER.CHR", defaultFont},
      {"OTHER.SYM", defaultTemplate},
      {"BIG.CHR", NoiseFont(random, kMaxCellDots, kMaxCellDots)},
      {"TINY.CHR", NoiseFont(random, kMinCellDots, kMinCellDots)},
      {"FLAT.CHR", NoiseFont(random, kMaxCellDots, kMinCellDots)},
      {"CUT.CHR", Bytes(defaultFont.begin(), defaultFont.begin() + long(defaultFont.size() / 2))},
      // The settings: the first byte picks the printer, whatever it holds.
      {"vellomir.cfg", RandomBytes(random, 66)},
      {"HALF.SYM",
       Bytes(defaultTemplate.begin(), defaultTemplate.begin() + long(defaultTemplate.size() / 2))},
  };
  for (const auto& [name, bytes] : files) {
    if (!WriteBytes(drive / name, bytes)) {
      error = "cannot write " + (drive / name).string();
      return false;
    }
  }
  // More designs and fonts than a listing shows at once.
  constexpr int kManyFiles = 60;
  for (int i = 0; i < kManyFiles; ++i) {
    // Counting from 100 keeps the numbers at three digits, 100 to 159, so MANY159 still fits a
    // base name of 8 characters. MANY100 is also among the names the monkey types.
    const std::string number = std::to_string(100 + i);
    fs::copy_file(drive / "FIX1.PG1", drive / ("MANY" + number + ".PG1"), failed);
    fs::copy_file(drive / "default.chr", drive / ("F" + number + ".CHR"), failed);
  }
  if (failed) error = "cannot fill " + drive.string() + ": " + failed.message();
  return !failed;
}

// Links: one within the drive, one to a file and one to a folder outside it. The file layer
// takes those leading out for missing; a write through them would show outside the drives.
bool MakeLinks(const MonkeyRoot& root, std::string& error) {
  std::error_code failed;
  fs::create_symlink("FIX2.PG1", root.DriveC() / "ALIAS.PG1", failed);
  // A link can be made before its target exists: when the root is first made, the bait this one
  // leads to is written only after the drives are filled.
  fs::create_symlink(root.Outside() / "FIX1.PG1", root.DriveC() / "LEAK.PG1", failed);
  fs::create_symlink(root.Outside() / "default.sym", root.DriveC() / "LEAK.SYM", failed);
  fs::create_directory_symlink(root.Outside(), root.DriveC() / "OUT", failed);
  // A relative target is resolved from the folder holding the link, so from drives/D this leads to
  // drives/C.
  fs::create_directory_symlink("../C", root.DriveD() / "BACK", failed);
  if (failed) error = "cannot make the links: " + failed.message();
  return !failed;
}

bool FillDriveD(const fs::path& drive, const fs::path& driveC, std::string& error) {
  std::error_code failed;
  fs::create_directories(drive / "SUB", failed);
  fs::copy_file(driveC / "PIC.MAC", drive / "SUB" / "PIC.MAC", failed);
  fs::copy_file(driveC / "OTHER.CHR", drive / "D.CHR", failed);
  if (failed) error = "cannot fill " + drive.string() + ": " + failed.message();
  return !failed;
}

uint64_t HashOf(const fs::path& path) {
  uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a
  // The product wraps at 64 bits, as the hash intends. An empty file gives the starting value.
  for (uint8_t b : ReadBytes(path)) hash = (hash ^ b) * 0x100000001B3ull;
  return hash;
}

}  // namespace

bool MakeMonkeyRoot(const MonkeyRoot& root, const fs::path& resources, const fs::path& fixtures,
                    uint64_t seed, std::string& error) {
  std::error_code failed;
  for (const fs::path& folder :
       {root.Printer(), root.Marks(), root.Run(), root.Start(), root.Outside()}) {
    fs::create_directories(folder, failed);
  }
  if (failed || mkfifo(root.Fifo().c_str(), 0600) != 0) {
    error = "cannot make the folders under " + root.root.string() + ": " + failed.message();
    return false;
  }
  if (!RefillDrives(root, resources, fixtures, seed, error)) return false;
  // Bait beside the drives: a design, a template and a font a path that led out would find.
  // The pages are a blank page by the bait's author.
  for (const char* name : {"default.sym", "default.chr", "PIC.MAC"}) {
    fs::copy_file(root.DriveC() / name, root.Outside() / name, failed);
  }
  if (failed) {
    error = "cannot make the bait: " + failed.message();
    return false;
  }
  constexpr size_t kHeaderBytes = 85;  // the author's 25 characters and the title's 60
  Bytes bait(kHeaderBytes, ' ');
  std::copy(kBaitAuthor.begin(), kBaitAuthor.end(), bait.begin());
  for (const fs::path& page : {root.Outside() / "FIX1.PG1", root.root / "ESCAPE.PG1"}) {
    if (!WriteBytes(page, bait)) {
      error = "cannot write " + page.string();
      return false;
    }
  }
  return true;
}

bool RefillDrives(const MonkeyRoot& root, const fs::path& resources, const fs::path& fixtures,
                  uint64_t seed, std::string& error) {
  std::error_code failed;
  // Removes links without following them, so the bait they lead to survives. The old links have to
  // go, since making a link fails where the name is taken.
  fs::remove_all(root.Drives(), failed);
  fs::create_directories(root.DriveC(), failed);
  fs::create_directories(root.DriveD(), failed);
  if (failed) {
    error = "cannot make the drives: " + failed.message();
    return false;
  }
  // Stops at the first step that fails, leaving that step's message in `error`. Drive D: takes its
  // files from drive C:, so C: goes first.
  return FillDriveC(root.DriveC(), resources, fixtures, seed, error) &&
         FillDriveD(root.DriveD(), root.DriveC(), error) && MakeLinks(root, error);
}

TreeSnapshot SnapshotOutsideDrives(const MonkeyRoot& root) {
  TreeSnapshot snapshot;
  const std::vector<fs::path> ours = {root.Drives(), root.Printer(), root.Marks(), root.Run()};
  std::error_code failed;
  // Without the option to follow links, the walk lists a link to a folder but does not enter it.
  fs::recursive_directory_iterator it(root.root, fs::directory_options::none, failed);
  for (; !failed && it != fs::recursive_directory_iterator(); it.increment(failed)) {
    const fs::path& path = it->path();
    if (std::find(ours.begin(), ours.end(), path) != ours.end()) {
      // Keeps the walk from entering this folder; the loop then moves on to the next entry beside
      // it.
      it.disable_recursion_pending();
      continue;
    }
    std::ostringstream what;
    // Asked first, because the folder test below follows links and would record a link to a folder
    // as a plain folder.
    if (it->is_symlink()) {
      what << "link to " << fs::read_symlink(path, failed).string();
    } else if (it->is_directory()) {
      what << "folder";
    } else {
      // The size is written before the switch to hexadecimal, so it stays decimal and the hash
      // alone is in hex.
      what << "file of " << it->file_size() << " bytes, hash " << std::hex << HashOf(path);
    }
    snapshot[fs::relative(path, root.root).string()] = what.str();
  }
  return snapshot;
}

// The first pass finds new and changed paths, the second those gone. With a and b before, and a
// different b and c after, it reports b changed, c new and a gone. A file replaced by a folder
// counts as changed, since the descriptions differ.
std::string TreeChanges(const TreeSnapshot& before, const TreeSnapshot& after) {
  std::string changes;
  for (const auto& [path, what] : after) {
    const auto was = before.find(path);
    if (was == before.end()) {
      changes += "  new: " + path + " (" + what + ")\n";
    } else if (was->second != what) {
      changes += "  changed: " + path + " (" + was->second + " -> " + what + ")\n";
    }
  }
  for (const auto& [path, what] : before) {
    if (!after.contains(path)) changes += "  gone: " + path + "\n";
  }
  return changes;
}

FileNames DriveFiles(const MonkeyRoot& root) {
  FileNames names;
  std::error_code failed;
  for (fs::recursive_directory_iterator it(root.Drives(), failed), end; !failed && it != end;
       it.increment(failed)) {
    // The test follows links, so OUT and BACK are left out as folders, while LEAK.PG1 is listed
    // with the hash of the bait it leads to.
    if (!it->is_directory(failed))
      names[fs::relative(it->path(), root.root).string()] = HashOf(it->path());
  }
  return names;
}

// Goes by content: a file saved again with the same bytes is not listed, nor is one that was
// deleted.
std::vector<std::string> FilesWritten(const FileNames& before, const FileNames& after) {
  std::vector<std::string> written;
  for (const auto& [name, hash] : after) {
    const auto was = before.find(name);
    if (was == before.end() || was->second != hash) written.push_back(name);
  }
  return written;
}

namespace {

// NAME.EXT with a base of 1 to 8 characters and one of the extensions the program writes.
bool IsFileTheProgramMakes(const fs::path& path) {
  std::string name = path.filename().string();
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  const size_t dot = name.find('.');
  // The dot's position is the length of the base. A name without a dot gives npos, which is above
  // 8 and so refused too. DOG.PG1 passes with 3; A.B.SYM fails because its first dot, at 1, is not
  // its last, at 3.
  if (dot == 0 || dot > 8 || dot != name.rfind('.')) return false;
  const std::string extension = name.substr(dot + 1);
  // PG0 fails on its digit and PG10 on its length.
  return extension == "SYM" || extension == "CHR" ||
         (extension.size() == 3 && extension[0] == 'P' && extension[1] == 'G' &&
          extension[2] >= '1' && extension[2] <= '9');
}

}  // namespace

std::string StrayFiles(const FileNames& before, const FileNames& after) {
  std::string strays;
  for (const auto& [name, hash] : after) {
    // Looks at names that are new, so an overwritten PIC.MAC passes here and shows in FilesWritten
    // instead. The folder plays no part in the test, just the file name.
    if (!before.contains(name) && !IsFileTheProgramMakes(name)) strays += "  " + name + "\n";
  }
  return strays;
}

uint64_t FolderBytes(const fs::path& folder, uint64_t& files) {
  uint64_t bytes = 0;
  files = 0;
  std::error_code failed;
  for (fs::recursive_directory_iterator it(folder, failed), end; !failed && it != end;
       it.increment(failed)) {
    // Follows links, so a link to a file counts with its target's size; linked folders are not
    // entered. A folder that can't be opened gives zero bytes and zero files.
    if (it->is_regular_file(failed)) {
      bytes += it->file_size(failed);
      ++files;
    }
  }
  return bytes;
}

}  // namespace vellomir::monkey
