/*
 * Maps a file's extension to a table row whose functions read and write that kind. A reader gets
 * the output kind as well as the bytes, so it can refuse a pairing or, for sheets, put the
 * finished file in ReadInput's output; otherwise it fills the picture that the output kind's
 * writer encodes. The function pointers also serve as a kind's identity when one kind has to
 * recognise another. Graphics libraries have a row outside the table, since no extension leads to
 * them.
 */
#include "convert/file_kinds.h"

#include <filesystem>
#include <memory>

#include "convert/design_pictures.h"
#include "convert/font_specimen.h"
#include "convert/input_file.h"
#include "convert/library_sheet.h"
#include "convert/template_pictures.h"
#include "files/pbm_files.h"
#include "files/png_files.h"
#include "symbols/template.h"

namespace vellomir {
namespace {

using Bytes = std::vector<uint8_t>;

std::string Stem(const std::string& path) {
  return std::filesystem::path(path).stem().string();
}

// Makes the page on first use. ReadInput::Clear keeps it, so later inputs decode into the same
// memory, which still holds the previous page until it is overwritten.
PageBuffer& ScratchPage(ReadInput& read) {
  if (!read.page) read.page = std::make_unique<PageBuffer>();
  return *read.page;
}

bool ReadPage(const Bytes& file, const FileKind&, const ConvertRequest&, ReadInput& read,
              std::string& error) {
  return DecodePageFile(file, read.picture, ScratchPage(read), error);
}

bool WritePage(const Picture& picture, const ConvertRequest&, Bytes& file, std::string&) {
  file = EncodePageFile(picture);
  return true;
}

bool ReadPng(const Bytes& file, const FileKind&, const ConvertRequest& request, ReadInput& read,
             std::string& error) {
  GreyImage image;
  if (!DecodePng(file, image, error)) return false;
  read.picture.bitmap = InkOf(image, request.options.threshold, request.options.shading);
  read.picture.title = image.title;
  read.picture.author = image.author;
  return true;
}

bool WritePng(const Picture& picture, const ConvertRequest&, Bytes& file, std::string& error) {
  if (EncodePng(picture, file)) return true;
  error = "cannot make the PNG";
  return false;
}

bool ReadPbm(const Bytes& file, const FileKind&, const ConvertRequest&, ReadInput& read,
             std::string& error) {
  // Title and author are not set here, so they stay empty only if ReadInput was cleared after the
  // previous input.
  return DecodePbm(file, read.picture.bitmap, error);
}

bool WritePbm(const Picture& picture, const ConvertRequest&, Bytes& file, std::string&) {
  EncodePbm(picture.bitmap, file);
  return true;
}

bool ReadMacPaint(const Bytes& file, const FileKind&, const ConvertRequest& request,
                  ReadInput& read, std::string& error) {
  // The input's name without folder and extension, "art/cat.mac" giving "cat", becomes the title
  // of a bare document; a wrapped one carries its own.
  return DecodeMacPaintFile(file, Stem(request.in), read.picture, ScratchPage(read), error);
}

bool WriteMacPaint(const Picture& picture, const ConvertRequest& request, Bytes& file,
                   std::string&) {
  // An untitled picture is named after the output file.
  file = EncodeMacPaintFile(picture, picture.title.empty() ? Stem(request.out) : picture.title);
  return true;
}

bool IsPng(const FileKind& kind) {
  return kind.write == WritePng;
}

// To .png the sheet of the picture with its symbols outlined, to .pbm the bare picture.
bool ReadTemplate(const Bytes& file, const FileKind& to, const ConvertRequest& request,
                  ReadInput& read, std::string& error) {
  auto symbols = std::make_unique<Template>();
  // Decoding comes before the check of the output kind, so a damaged template reports its own
  // fault whatever the target.
  if (!DecodeTemplateFile(file, *symbols, error)) return false;
  if (IsPng(to)) {
    read.output = TemplateSheetPng(*symbols);
  } else if (to.write == WritePbm) {
    read.picture.bitmap = TemplatePicture(*symbols);
  } else {
    error = "a template converts only to .png (its sheet) or .pbm (its picture)";
    return false;
  }
  // The text is only kept in `read` here; no file is written at this point.
  if (!request.options.boxesPath.empty()) read.boxes = BoxesText(*symbols);
  return true;
}

bool WriteTemplate(const Picture& picture, const ConvertRequest& request, Bytes& file,
                   std::string& error) {
  const std::string& boxesPath = request.options.boxesPath;
  if (boxesPath.empty()) {
    error = "a template needs its symbols' boxes: --boxes FILE";
    return false;
  }
  Bytes text;
  std::vector<Box> boxes;
  // The parse runs only if the read succeeded, and a failure of either gets the path put before
  // its reason.
  if (!ReadInputFile(boxesPath, text, error) ||
      !ParseBoxes(std::string(text.begin(), text.end()), boxes, error)) {
    error = boxesPath + ": " + error;
    return false;
  }
  file = EncodeTemplateFile(picture.bitmap, boxes);
  return true;
}

bool ReadFont(const Bytes& file, const FileKind& to, const ConvertRequest&, ReadInput& read,
              std::string& error) {
  if (!IsPng(to)) {
    error = "a font converts only to .png (its specimen)";
    return false;
  }
  // The optional must hold a vector before it is dereferenced below. It still holds one when the
  // specimen fails, so success is told by the return value, not by `output`.
  read.output.emplace();
  return FontSpecimenPng(file, *read.output, error);
}

bool ReadLibrary(const Bytes& file, const FileKind& to, const ConvertRequest& request,
                 ReadInput& read, std::string& error) {
  if (!IsPng(to)) {
    error = "a graphics library converts only to .png (its sheet)";
    return false;
  }
  read.output.emplace();
  // Dereferencing `library` requires the option to be set, so this reader must be used only for
  // requests that carry a layout.
  return LibrarySheetPng(file, *request.options.library, *read.output, error);
}

// Gives the pdf row a reader that refuses, so .pdf can be looked up as an output while a PDF as
// input gets a plain reason.
bool ReadPrinted(const Bytes&, const FileKind&, const ConvertRequest&, ReadInput&,
                 std::string& error) {
  error = "a PDF is only written, from a design's pages";
  return false;
}

// A design's pages as the printer prints them, from any of its page files.
bool WritePrinted(const Picture&, const ConvertRequest& request, Bytes& file,
                  std::string& error) {
  // With --library the input is a graphics library whatever its extension, so even a name ending
  // in .pg1 does not count as a page.
  const FileKind* from = request.options.library ? nullptr : FileKindOf(request.in);
  // The row's reader identifies a page file, which covers pg1 to pg9 at once.
  if (!from || from->read != ReadPage) {
    error = "only a design's page converts to .pdf (the design printed)";
    return false;
  }
  // An empty std::function throws when called, so a missing printer is reported here first.
  if (!request.options.printDesign) {
    error = "no printer to print the design with";
    return false;
  }
  // The printing starts from the input's path, not from the picture, because the output covers the
  // whole design and not just the page that was read.
  return request.options.printDesign(request.in, file, error);
}

constexpr FileKind kLibrary{"", ReadLibrary, nullptr, "graphics libraries are only read"};

// A row without a writer gives its reason in the fourth field. Lookups return pointers into this
// table, which stay valid for the whole run.
constexpr FileKind kKinds[] = {
    {"pg1 pg2 pg3 pg4 pg5 pg6 pg7 pg8 pg9", ReadPage, WritePage, ""},
    {"png", ReadPng, WritePng, ""},
    {"pbm", ReadPbm, WritePbm, ""},
    {"mac pnt pntg", ReadMacPaint, WriteMacPaint, ""},
    {"sym", ReadTemplate, WriteTemplate, "", true},
    {"pdf", ReadPrinted, WritePrinted, ""},
    {"chr", ReadFont, nullptr, "a font is made with vellomir font-import, not from a picture"},
};

// Compares whole words: looking for "pg2" in "pg1 pg2", the first pass drops "pg1" and its blank,
// and the second finds no blank and compares all that is left. "pg" alone matches nothing.
bool Names(std::string_view extensions, std::string_view extension) {
  while (!extensions.empty()) {
    const size_t blank = extensions.find(' ');
    if (extensions.substr(0, blank) == extension) return true;
    extensions.remove_prefix(blank == extensions.npos ? extensions.size() : blank + 1);
  }
  return false;
}

}  // namespace

const FileKind* FileKindOfExtension(std::string_view extension) {
  if (extension.starts_with('.')) extension.remove_prefix(1);
  std::string lower(extension);
  // Lowers A to Z only, independent of the locale, to match the table's lower-case names: ".PG1"
  // is looked up as "pg1".
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  if (lower.empty()) return nullptr;
  for (const FileKind& kind : kKinds) {
    if (Names(kind.extensions, lower)) return &kind;
  }
  return nullptr;
}

const FileKind* FileKindOf(const std::string& path) {
  // Only the last extension counts, so "a.pbm.png" is a PNG; a file called just ".png" has no
  // extension and gives null.
  return FileKindOfExtension(std::filesystem::path(path).extension().string());
}

const FileKind& LibraryFileKind() {
  return kLibrary;
}

}  // namespace vellomir
