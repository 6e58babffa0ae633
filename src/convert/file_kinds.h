// The kinds of file that vellomir convert reads and writes, one row each: the extensions that
// name it, how a file of it is read and how one is written. Most kinds read into a Picture and
// write one; a template, a font and a graphics library are read whole and shown as a sheet.
// A new format is one row of the table in file_kinds.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/ink.h"
#include "design/settings.h"
#include "dots/picture.h"
#include "page/page_buffer.h"

namespace vellomir {

struct ConvertOptions {
  int threshold = kDefaultInkThreshold;  // grey levels below it are ink, 0..256
  Shading shading = Shading::Threshold;
  std::string boxesPath;  // read for a template made from a picture, written from a template
  std::optional<ShapeFormat> library;  // the input is a graphics library of this layout
  // Prints the design a page file belongs to, every page one printed sheet, into `pdf`;
  // false with `error` the reason. The command line gives it, over the printers.
  std::function<bool(const std::string& pagePath, std::vector<uint8_t>& pdf,
                     std::string& error)>
      printDesign;
};

// The files of one conversion and its choices, as the readers and the writers see them.
struct ConvertRequest {
  const std::string& in;
  const std::string& out;
  const ConvertOptions& options;
};

// What a reader made of IN: the picture for the output kind's writer, or the output itself
// (a sheet); and for a template with --boxes, the text of the boxes file.
struct ReadInput {
  Picture picture;
  std::optional<std::vector<uint8_t>> output;
  std::optional<std::string> boxes;
  std::unique_ptr<PageBuffer> page;  // where page files and MacPaint are decoded, made once

  // Ready for the next input: nothing read, the picture's and the page's bytes kept.
  void Clear() {
    picture.title.clear();
    picture.author.clear();
    output.reset();
    boxes.reset();
  }
};

// What one worker keeps from one conversion to the next, so that a run of many allocates its
// large buffers once, not for each file: the input's bytes, what was read, the output's bytes.
struct ConvertBuffers {
  std::vector<uint8_t> input;
  ReadInput read;
  std::vector<uint8_t> written;
};

struct FileKind;

// Reads IN's bytes for an output of kind `to`; false with `error` when IN cannot be read, or
// cannot be made into `to`.
using KindReader = bool (*)(const std::vector<uint8_t>& file, const FileKind& to,
                            const ConvertRequest& request, ReadInput& read, std::string& error);
// Writes the picture as a file of the kind; false with `error` the reason.
using KindWriter = bool (*)(const Picture& picture, const ConvertRequest& request,
                            std::vector<uint8_t>& file, std::string& error);

struct FileKind {
  std::string_view extensions;  // lower case, without dots, separated by blanks; may be none
  KindReader read;
  KindWriter write;  // null: never made from a picture, for the reason `notWritten`
  std::string_view notWritten;
  bool boxes = false;  // the symbols go with the file in the --boxes file (templates)
};

// The kind an extension names ("PNG", ".pg1"), in any case; null when none does.
const FileKind* FileKindOfExtension(std::string_view extension);
// The kind the path's extension names; null when none does.
const FileKind* FileKindOf(const std::string& path);
// A graphics library, named by --library since its extension says nothing.
const FileKind& LibraryFileKind();

}  // namespace vellomir
