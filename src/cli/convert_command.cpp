#include "cli/convert_command.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <thread>
#include <vector>

#include "convert/design_pictures.h"
#include "convert/font_specimen.h"
#include "convert/library_sheet.h"
#include "files/pbm_files.h"
#include "files/png_files.h"
#include "convert/template_pictures.h"
#include "files/replace_file.h"
#include "symbols/template.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr int kDone = 0;
constexpr int kUnwritable = 1;
constexpr int kRefused = 2;
constexpr uintmax_t kLargestInputBytes = 256u << 20;

enum class FileKind : uint8_t { Page, Png, Pbm, MacPaint, Template, Font, Library };

struct KindName {
  std::string_view extension;
  FileKind kind;
};
constexpr KindName kKinds[] = {
    {"pg1", FileKind::Page},     {"pg2", FileKind::Page},      {"pg3", FileKind::Page},
    {"pg4", FileKind::Page},     {"pg5", FileKind::Page},      {"pg6", FileKind::Page},
    {"pg7", FileKind::Page},     {"pg8", FileKind::Page},      {"pg9", FileKind::Page},
    {"png", FileKind::Png},      {"pbm", FileKind::Pbm},       {"mac", FileKind::MacPaint},
    {"pnt", FileKind::MacPaint}, {"pntg", FileKind::MacPaint}, {"sym", FileKind::Template},
    {"chr", FileKind::Font},
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  return lower;
}

std::optional<FileKind> KindOfExtension(std::string_view extension) {
  if (extension.starts_with('.')) extension.remove_prefix(1);
  const std::string lower = Lower(extension);
  for (const KindName& k : kKinds) {
    if (k.extension == lower) return k.kind;
  }
  return std::nullopt;
}

std::optional<FileKind> KindOf(const std::string& path) {
  return KindOfExtension(fs::path(path).extension().string());
}

Conversion Refused(const std::string& path, const std::string& why) {
  return {kRefused, path + ": " + why};
}

bool ReadWholeFile(const std::string& path, Bytes& bytes, std::string& error) {
  std::error_code code;
  if (!fs::is_regular_file(path, code)) {
    error = fs::exists(path, code) ? "not a file" : "no such file";
    return false;
  }
  if (fs::file_size(path, code) > kLargestInputBytes) {
    error = "too large to be a picture";
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  bytes.clear();
  uint8_t chunk[65536];
  size_t read = 0;
  while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + read);
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) error = "cannot be read";
  return !failed;
}

// The path with links and dots resolved, as far as it exists; the path itself if that fails.
fs::path Canonical(const std::string& path) {
  std::error_code code;
  fs::path canonical = fs::weakly_canonical(path, code);
  return code ? fs::path(path) : canonical;
}

std::string Stem(const std::string& path) {
  return fs::path(path).stem().string();
}

bool ReadPicture(FileKind kind, const Bytes& file, const std::string& path,
                 const ConvertOptions& options, Picture& picture, std::string& error) {
  switch (kind) {
    case FileKind::Page:
      return DecodePageFile(file, picture, error);
    case FileKind::MacPaint:
      return DecodeMacPaintFile(file, Stem(path), picture, error);
    case FileKind::Pbm:
      return DecodePbm(file, picture.bitmap, error);
    case FileKind::Png: {
      GreyImage image;
      if (!DecodePng(file, image, error)) return false;
      picture.bitmap = InkOf(image, options.threshold, options.shading);
      picture.title = image.title;
      picture.author = image.author;
      return true;
    }
    case FileKind::Template:
    case FileKind::Font:
    case FileKind::Library:
      break;
  }
  error = "cannot be read as a picture";
  return false;
}

// Fonts and graphics libraries are shown on a sheet, and only so.
Conversion ToSheet(const Bytes& file, const std::string& in, FileKind inKind, FileKind outKind,
                   const std::string& out, const ConvertOptions& options) {
  const bool library = inKind == FileKind::Library;
  if (outKind != FileKind::Png) {
    return Refused(in, library ? "a graphics library converts only to .png (its sheet)"
                               : "a font converts only to .png (its specimen)");
  }
  Bytes png;
  std::string error;
  const bool made = library ? LibrarySheetPng(file, *options.library, png, error)
                            : FontSpecimenPng(file, png, error);
  if (!made) return Refused(in, error);
  if (!ReplaceFile(out, png, error)) return {kUnwritable, out + ": " + error};
  return {};
}

Conversion FromTemplate(const Bytes& file, const std::string& in, FileKind outKind,
                        const std::string& out, const ConvertOptions& options) {
  auto symbols = std::make_unique<Template>();
  std::string error;
  if (!DecodeTemplateFile(file, *symbols, error)) return Refused(in, error);
  if (outKind != FileKind::Png && outKind != FileKind::Pbm) {
    return Refused(in, "a template converts only to .png (its sheet) or .pbm (its picture)");
  }
  const Bytes picture =
      outKind == FileKind::Png ? TemplateSheetPng(*symbols) : EncodePbm(TemplatePicture(*symbols));
  if (!ReplaceFile(out, picture, error)) return {kUnwritable, out + ": " + error};
  if (!options.boxesPath.empty()) {
    const std::string boxes = BoxesText(*symbols);
    if (!ReplaceFile(options.boxesPath, Bytes(boxes.begin(), boxes.end()), error)) {
      return {kUnwritable, options.boxesPath + ": " + error};
    }
  }
  return {};
}

bool EncodeOutput(FileKind kind, const Picture& picture, const std::string& out,
                  const ConvertOptions& options, Bytes& file, std::string& error) {
  switch (kind) {
    case FileKind::Page:
      file = EncodePageFile(picture);
      return true;
    case FileKind::Png:
      if (EncodePng(picture, file)) return true;
      error = "cannot make the PNG";
      return false;
    case FileKind::Pbm:
      file = EncodePbm(picture.bitmap);
      return true;
    case FileKind::MacPaint:
      file = EncodeMacPaintFile(picture, picture.title.empty() ? Stem(out) : picture.title);
      return true;
    case FileKind::Font:
      error = "a font is made with vellomir font-import, not from a picture";
      return false;
    case FileKind::Library:
      error = "graphics libraries are only read";
      return false;
    case FileKind::Template: {
      if (options.boxesPath.empty()) {
        error = "a template needs its symbols' boxes: --boxes FILE";
        return false;
      }
      Bytes text;
      std::vector<Box> boxes;
      if (!ReadWholeFile(options.boxesPath, text, error) ||
          !ParseBoxes(std::string(text.begin(), text.end()), boxes, error)) {
        error = options.boxesPath + ": " + error;
        return false;
      }
      file = EncodeTemplateFile(picture.bitmap, boxes);
      return true;
    }
  }
  return false;
}

}  // namespace

Conversion ConvertFile(const std::string& in, const std::string& out,
                       const ConvertOptions& options) {
  // A library's extension says nothing: --library tells how to read it.
  const std::optional<FileKind> inKind = options.library ? FileKind::Library : KindOf(in);
  const std::optional<FileKind> outKind = KindOf(out);
  if (!inKind) return Refused(in, "unknown kind of file (see vellomir convert --help)");
  if (!outKind) return Refused(out, "unknown kind of file (see vellomir convert --help)");
  if (SameFile(in, out) || (!options.boxesPath.empty() && SameFile(options.boxesPath, out))) {
    return Refused(out, "would overwrite an input");
  }
  if (*inKind == FileKind::Template && !options.boxesPath.empty() &&
      SameFile(options.boxesPath, in)) {
    return Refused(options.boxesPath, "would overwrite an input");
  }
  Bytes file;
  std::string error;
  if (!ReadWholeFile(in, file, error)) return Refused(in, error);
  if (*inKind == FileKind::Template) return FromTemplate(file, in, *outKind, out, options);
  if (*inKind == FileKind::Font || *inKind == FileKind::Library) {
    return ToSheet(file, in, *inKind, *outKind, out, options);
  }
  Picture picture;
  if (!ReadPicture(*inKind, file, in, options, picture, error)) return Refused(in, error);
  Bytes output;
  if (!EncodeOutput(*outKind, picture, out, options, output, error)) return Refused(in, error);
  if (!ReplaceFile(out, output, error)) return {kUnwritable, out + ": " + error};
  return {};
}

namespace {

struct ConvertArguments {
  ConvertOptions options;
  std::string toExtension;  // --to: many files
  std::vector<std::string> files;
  bool help = false;
};

bool ParseWholeNumber(std::string_view text, int least, int most, int& number) {
  if (text.empty() || text.size() > 4) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < least || value > most) return false;
  number = value;
  return true;
}

bool ParseArguments(int argc, const char* const* argv, ConvertArguments& arguments,
                    std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view word = argv[i];
    std::optional<std::string_view> value;
    if (const size_t equals = word.find('='); word.starts_with("--") && equals != word.npos) {
      value = word.substr(equals + 1);
      word = word.substr(0, equals);
    }
    auto takeValue = [&](std::string_view& taken) {
      if (!value && i + 1 < argc) value = argv[++i];
      if (!value || value->empty()) {
        error = std::string(word) + " needs a value";
        return false;
      }
      taken = *value;
      return true;
    };
    std::string_view taken;
    if (word == "--help" || word == "-h") {
      arguments.help = true;
    } else if (word == "--dither") {
      arguments.options.shading = Shading::Dither;
    } else if (word == "--threshold") {
      if (!takeValue(taken)) return false;
      if (!ParseWholeNumber(taken, 0, 256, arguments.options.threshold)) {
        error = "--threshold needs a whole number from 0 to 256, not '" + std::string(taken) + "'";
        return false;
      }
    } else if (word == "--boxes") {
      if (!takeValue(taken)) return false;
      arguments.options.boxesPath = std::string(taken);
    } else if (word == "--library") {
      if (!takeValue(taken)) return false;
      if (Lower(taken) == "printshop") {
        arguments.options.library = ShapeFormat::PrintShop;
      } else if (Lower(taken) == "printmaster") {
        arguments.options.library = ShapeFormat::PrintMaster;
      } else {
        error = "--library needs printshop or printmaster, not '" + std::string(taken) + "'";
        return false;
      }
    } else if (word == "--to") {
      if (!takeValue(taken)) return false;
      if (!KindOfExtension(taken)) {
        error = "--to: unknown kind of file '" + std::string(taken) + "'";
        return false;
      }
      arguments.toExtension = std::string(taken.starts_with('.') ? taken.substr(1) : taken);
    } else if (word.starts_with("-") && word.size() > 1) {
      error = "unknown option " + std::string(word);
      return false;
    } else {
      arguments.files.emplace_back(word);
    }
  }
  if (arguments.help) return true;
  if (arguments.toExtension.empty() && arguments.files.size() != 2) {
    error = "give an input and an output file, or --to EXT and the input files";
    return false;
  }
  if (!arguments.toExtension.empty() && arguments.files.empty()) {
    error = "--to needs the files to convert";
    return false;
  }
  return true;
}

// Each input beside its output of the other kind, on all the machine's cores. Two inputs
// that would make the same output (A.PG1 and A.MAC to A.png) give it to the first only, and
// no output may be one of the inputs.
std::vector<Conversion> ConvertAll(const ConvertArguments& arguments) {
  const std::vector<std::string>& files = arguments.files;
  std::vector<std::string> outs;
  std::vector<Conversion> results(files.size());
  std::set<fs::path> taken;  // the inputs and the outputs given so far, as canonical paths
  for (const std::string& file : files) taken.insert(Canonical(file));
  for (size_t i = 0; i < files.size(); ++i) {
    outs.push_back(fs::path(files[i]).replace_extension("." + arguments.toExtension).string());
    if (!taken.insert(Canonical(outs[i])).second) {
      results[i] = Refused(outs[i], "would overwrite an input or another output");
    } else if (!arguments.options.library && KindOf(files[i]) == FileKind::Template &&
               !arguments.options.boxesPath.empty()) {
      // Each template would write its boxes over the others'.
      results[i] = Refused(files[i], "--boxes with --to only reads boxes, for making templates");
    }
  }
  std::atomic<size_t> next = 0;
  auto work = [&] {
    for (size_t i = next++; i < files.size(); i = next++) {
      if (results[i].exitStatus == kDone)
        results[i] = ConvertFile(files[i], outs[i], arguments.options);
    }
  };
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> workers;
  for (size_t t = 1; t < std::min(cores, files.size()); ++t) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();
  return results;
}

}  // namespace

int RunConvert(int argc, const char* const* argv) {
  ConvertArguments arguments;
  std::string error;
  if (!ParseArguments(argc, argv, arguments, error)) {
    std::fprintf(stderr, "vellomir convert: %s\nTry 'vellomir convert --help'.\n", error.c_str());
    return kRefused;
  }
  if (arguments.help) {
    std::fputs(ConvertUsageText().c_str(), stdout);
    return kDone;
  }
  std::vector<Conversion> results;
  if (arguments.toExtension.empty()) {
    results.push_back(ConvertFile(arguments.files[0], arguments.files[1], arguments.options));
  } else {
    results = ConvertAll(arguments);
  }
  int status = kDone;
  for (const Conversion& result : results) {
    if (result.exitStatus == kDone) continue;
    std::fprintf(stderr, "vellomir convert: %s\n", result.message.c_str());
    status = std::max(status, result.exitStatus);
  }
  return status;
}

std::string ConvertUsageText() {
  return "Usage: vellomir convert [options] IN OUT\n"
         "       vellomir convert [options] --to EXT FILE...\n"
         "Converts between the program's files and today's picture formats; the kinds are\n"
         "told by the extensions, in any case:\n"
         "  .pg1 ... .pg9   a design page: 960 x 1088 dots, with author and title\n"
         "  .png .pbm       pictures; ink is black. PNG keeps the title and author as\n"
         "                  texts. Any PNG is read: colours and greys become ink below\n"
         "                  the threshold\n"
         "  .mac .pnt .pntg MacPaint, 576 x 720 dots, MacBinary-wrapped or bare; written\n"
         "                  wrapped, from the picture's top-left corner\n"
         "  .sym            a template: to .png a sheet of its picture at twice the size\n"
         "                  with each symbol outlined and numbered by its slot (from 0),\n"
         "                  to .pbm its 496 x 128 picture; from a .png or .pbm with --boxes\n"
         "  .chr            a font: to .png a specimen of its 95 glyphs, each at twice its\n"
         "                  size in the frame of its cell, the advance marked below\n"
         "A picture of another size is placed at the top left and cut to the page (or the\n"
         "MacPaint picture, or the template's). Between bitmaps nothing is lost but what is\n"
         "cut. The output is written whole or not at all and never over an input.\n"
         "\n"
         "  --to EXT        convert each FILE to FILE.EXT beside it, on all cores\n"
         "  --threshold N   a grey level (0 black .. 255 white) below N is ink (0..256,\n"
         "                  default 128)\n"
         "  --dither        diffuse the error (Floyd-Steinberg), for photographs\n"
         "  --boxes FILE    the symbols of a template, one 'x y width height' a line in\n"
         "                  dots of its picture ('#' comments); left and right edges are\n"
         "                  widened to whole bytes. Read when making a .sym, written when\n"
         "                  converting one\n"
         "  --library KIND  IN is a graphics library of PRINTSHOP or PRINTMASTER (KIND\n"
         "                  printshop or printmaster, whatever its extension): to .png a\n"
         "                  contact sheet of its shapes, numbered from 0 as the template\n"
         "                  editor's shape import asks for them\n"
         "  --help          show this text\n"
         "\n"
         "Exit status: 0 done, 1 an output could not be written, 2 an input that cannot be\n"
         "read (the message says why) or bad usage.\n";
}

}  // namespace vellomir
