/*
 * Converts one file to another, or with --to many files at once on several threads. The command
 * line fills a ConvertArguments; the paths are then checked for collisions before anything is
 * written, and each pair goes through ConvertChecked, which reads the input into a picture or a
 * finished output and replaces the output file. Each file ends as a Conversion, a status with its
 * message, and the worst status becomes the exit status. In a run over many files the replacements
 * are finished by a shared queue, whose failures are merged into the results once the workers have
 * ended.
 */
#include "cli/convert_command.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/command_parser.h"
#include "cli/host_path.h"
#include "cli/options.h"
#include "cli/page_printing.h"
#include "cli/run_host.h"
#include "convert/input_file.h"
#include "files/replace_file.h"
#include "print/printer_record.h"
#include "files/replace_queue.h"
#include "files/taken_paths.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The order of these values matters: RunConvert keeps the greatest status of a run, so a refused
// input outranks an output that could not be written.
constexpr int kDone = 0;
constexpr int kUnwritable = 1;
constexpr int kRefused = 2;
constexpr char kCommand[] = "vellomir convert";

// The message begins with the path at fault, which may be the input, the output or the boxes file,
// so that it can be told apart in a run over many files.
Conversion Refused(const std::string& path, const std::string& why) {
  return {kRefused, path + ": " + why};
}

const FileKind* InputKind(const std::string& in, const ConvertOptions& options) {
  // A library's extension says nothing: --library tells how to read it.
  return options.library ? &LibraryFileKind() : FileKindOf(in);
}

// IN to OUT once they are known not to be one file, in a worker's buffers. With a queue, the
// output is flushed and named there, a failure reported under `index`.
Conversion ConvertChecked(const std::string& in, const std::string& out,
                          const ConvertOptions& options, ConvertBuffers& buffers,
                          ReplaceQueue* queue = nullptr, size_t index = 0) {
  const FileKind* inKind = InputKind(in, options);
  const FileKind* outKind = FileKindOf(out);
  // Both kinds are settled before the input is opened; an unknown extension is refused without
  // reading anything.
  if (!inKind) return Refused(in, "unknown kind of file (see vellomir convert --help)");
  if (!outKind) return Refused(out, "unknown kind of file (see vellomir convert --help)");
  std::string error;
  if (!ReadInputFile(in, buffers.input, error)) return Refused(in, error);
  const ConvertRequest request{in, out, options};
  ReadInput& read = buffers.read;
  // The buffers serve one file after another in a worker, so the last file's picture, output or
  // boxes must be gone before the next read.
  read.Clear();
  // The reader is told the output's kind, as it may leave either a finished output in read.output
  // or a picture for that kind's writer to encode.
  if (!inKind->read(buffers.input, *outKind, request, read, error)) return Refused(in, error);
  const Bytes* output = read.output ? &*read.output : &buffers.written;
  if (!read.output) {
    // A kind without a writer cannot be made from a picture; notWritten holds the reason that is
    // shown.
    if (!outKind->write) return Refused(in, std::string(outKind->notWritten));
    if (!outKind->write(read.picture, request, buffers.written, error)) {
      return Refused(in, error);
    }
  }
  // A conversion that also yields boxes stays off the queue: its boxes file is written after the
  // output has been replaced, which has to happen here and now.
  if (queue && !read.boxes) {
    PendingReplace pending;
    if (!StartReplace(out, *output, pending, error)) return {kUnwritable, out + ": " + error};
    queue->Finish(index, std::move(pending));
    // Done for the moment only: a failure while the queue finishes the file comes out of Wait and
    // replaces this result in ConvertAll.
    return {};
  }
  // The output goes first, so when the boxes cannot be written the output has already been
  // replaced, and the message names the boxes file.
  if (!ReplaceFile(out, *output, error)) return {kUnwritable, out + ": " + error};
  if (read.boxes &&
      !ReplaceFile(options.boxesPath, Bytes(read.boxes->begin(), read.boxes->end()), error)) {
    return {kUnwritable, options.boxesPath + ": " + error};
  }
  return {};
}

}  // namespace

// One worker for each processor the process may run on, but no more than there are files and at
// least one: 2 allowed processors and 5 files give 2, 8 processors and 3 files give 3, no files
// give 1.
size_t ConvertWorkers(size_t files) {
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. It stands
  // only if the affinity mask cannot be read.
  size_t processors = std::max(1u, std::thread::hardware_concurrency());
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    processors = size_t(std::max(1, CPU_COUNT(&allowed)));
  }
  return std::min(processors, std::max<size_t>(files, 1));
}

// Converts a single pair without a queue, so the result is final on return. The collision checks
// come first, since ConvertChecked itself does not compare the paths.
Conversion ConvertFile(const std::string& in, const std::string& out,
                       const ConvertOptions& options) {
  const FileKind* inKind = InputKind(in, options);
  // With an unknown kind the collision checks are skipped and ConvertChecked refuses the pair, so
  // the user hears of the extension instead.
  if (inKind && FileKindOf(out)) {
    if (SameFile(in, out) || (!options.boxesPath.empty() && SameFile(options.boxesPath, out))) {
      return Refused(out, "would overwrite an input");
    }
    // Boxes named like the input matter only for an input kind that writes boxes out.
    if (inKind->boxes && !options.boxesPath.empty() && SameFile(options.boxesPath, in)) {
      return Refused(options.boxesPath, "would overwrite an input");
    }
  }
  ConvertBuffers buffers;
  return ConvertChecked(in, out, options, buffers);
}

namespace {

// What the options and words fill in. After AddOptions, options.printDesign refers back to this
// very object, so it must stay where it is and outlive the conversions; a copy would still print
// with the original's settings.
struct ConvertArguments {
  ConvertOptions options;
  HostOptions host;  // for a design to .pdf: the paper and the resources
  int model = -1;    // the printer model for .pdf; -1 the settings file's
  std::string toExtension;  // --to: many files
  std::vector<std::string> files;
};

// Changes A to Z only, whatever the locale; other bytes, such as those of UTF-8 letters, pass
// through as they are.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  return lower;
}

constexpr char kAbout[] =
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
    "  .pdf            written from a page: every page of its design (.pg1 to .pg9\n"
    "                  as they exist) printed as the print job prints it, one sheet\n"
    "                  after another, with the design's title and author\n"
    "A picture of another size is placed at the top left and cut to the page (or the\n"
    "MacPaint picture, or the template's). Between bitmaps nothing is lost but what is\n"
    "cut. The output is written whole or not at all and never over an input.\n";

constexpr char kExitStatus[] =
    "Exit status: 0 done, 1 an output could not be written, 2 an input that cannot be\n"
    "read (the message says why) or bad usage.\n";

// Ties each option to the field it sets. The callbacks keep references to `arguments`, which must
// therefore outlive the parsing; each returns an empty string to accept a value or the message to
// refuse it.
void AddOptions(CommandParser& parser, ConvertArguments& arguments) {
  ConvertOptions& options = arguments.options;
  parser.AddValue("--to", "EXT",
                  "convert each FILE to FILE.EXT beside it, on all cores; a page\n"
                  "NAME.pgN becomes NAME-N.EXT, so the pages of a design stay apart",
                  [&arguments](const std::string& value) {
                    if (!FileKindOfExtension(value)) {
                      return "--to: unknown kind of file '" + value + "'";
                    }
                    // The leading dot is dropped because ToOutputPath adds its own: "--to .png"
                    // and "--to png" both store "png".
                    arguments.toExtension = value.starts_with('.') ? value.substr(1) : value;
                    return std::string();
                  });
  parser.AddValue("--threshold", "N",
                  "a grey level (0 black .. 255 white) below N is ink (0..256,\n"
                  "default 128)",
                  [&options](const std::string& value) {
                    // One more than the lightest grey, so that both ends mean something: at 0 no
                    // level is below the threshold, at 256 all of them are.
                    constexpr int kMost = 256;
                    int64_t threshold = 0;
                    if (!ReadWholeNumber(value, 0, kMost, threshold)) {
                      return WholeNumberFault("--threshold", value, 0, kMost);
                    }
                    options.threshold = int(threshold);
                    return std::string();
                  });
  parser.AddFlag("--dither", "diffuse the error (Floyd-Steinberg), for photographs",
                 [&options] { options.shading = Shading::Dither; });
  parser.AddValue("--boxes", "FILE",
                  "the symbols of a template, one 'x y width height' a line in\n"
                  "dots of its picture ('#' comments); left and right edges are\n"
                  "widened to whole bytes. Read when making a .sym, written when\n"
                  "converting one",
                  [&options](const std::string& value) {
                    options.boxesPath = value;
                    return std::string();
                  });
  parser.AddValue("--library", "KIND",
                  "IN is a graphics library of PRINTSHOP or PRINTMASTER (KIND\n"
                  "printshop or printmaster, whatever its extension): to .png a\n"
                  "contact sheet of its shapes, numbered from 0 as the template\n"
                  "editor's shape import asks for them",
                  [&options](const std::string& value) {
                    if (Lower(value) == "printshop") {
                      options.library = ShapeFormat::PrintShop;
                    } else if (Lower(value) == "printmaster") {
                      options.library = ShapeFormat::PrintMaster;
                    } else {
                      return "--library needs printshop or printmaster, not '" + value + "'";
                    }
                    return std::string();
                  });
  parser.AddValue("--model", "N", "the printer model for .pdf, 0 to 11 (default: the settings\n"
                  "file's, else 0)",
                  [&arguments](const std::string& value) {
                    int64_t model = 0;
                    // A refused value leaves the model at -1. The message spells out the range, so
                    // it has to change together with kPrinterModels.
                    if (!ReadWholeNumber(value, 0, kPrinterModels - 1, model)) {
                      return std::string("--model needs a model from 0 to 11");
                    }
                    arguments.model = int(model);
                    return std::string();
                  });
  parser.AddValue("--paper", "SIZE", kPaperHelp, [&arguments](const std::string& value) {
    return ReadPaperOption(value, arguments.host.paper);
  });
  parser.AddValue("--resources", "DIR", "the folder of printers.dat, for .pdf",
                  [&arguments](const std::string& value) {
                    arguments.host.resourceFolder = value;
                    return std::string();
                  });
  // Runs during the conversion, not here: host and model are read at the call, so --paper, --model
  // and --resources count wherever they stand among the options. Each call makes its own
  // PlatformConfig.
  options.printDesign = [&arguments](const std::string& pagePath, Bytes& pdf,
                                     std::string& error) {
    PlatformConfig config;
    if (!MakePlatformConfig(arguments.host, config, error)) return false;
    return PrintDesignPdf(pagePath, config, arguments.model,
                          arguments.host.paper.value_or(SystemPaper()), pdf, error);
  };
}

// FILE.EXT beside FILE, and for a page NAME.pgN, NAME-N.EXT.
std::string ToOutputPath(const std::string& file, const std::string& extension) {
  fs::path out(file);
  const std::string from = Lower(out.extension().string());
  // Exactly ".pg" and a digit from 1 to 9, so ".pg0" and ".pg10" are not taken for pages.
  const bool page = from.size() == 4 && from.starts_with(".pg") && from[3] >= '1' && from[3] <= '9';
  std::string stem = out.stem().string();
  // With "png", "cards/PARTY.PG3" becomes "cards/PARTY-3.png": the stem keeps its case, and
  // without the digit PARTY.PG1 and PARTY.PG2 would claim one output.
  if (page) stem.append("-").append(1, from[3]);
  return out.replace_filename(stem.append(".").append(extension)).string();
}

// Each input beside its output of the other kind, on all the cores the process may use, each
// worker with its own buffers. Two inputs that would make the same output (A.MAC and A.PNT to
// A.png) give it to the first only, and no output may be one of the inputs (or the boxes).
std::vector<Conversion> ConvertAll(const ConvertArguments& arguments) {
  const std::vector<std::string>& files = arguments.files;
  std::vector<std::string> outs;
  std::vector<Conversion> results(files.size());
  TakenPaths taken;  // the inputs, the boxes and the outputs given so far
  // All inputs are taken before the first output is tried, so an output that would fall on a later
  // input is refused too. An input listed twice is no fault here, but its second output is then
  // refused as already taken.
  for (const std::string& file : files) taken.Take(file);
  if (!arguments.options.boxesPath.empty()) taken.Take(arguments.options.boxesPath);
  for (size_t i = 0; i < files.size(); ++i) {
    // Added for refused files as well, so that outs, files and results share one index.
    outs.push_back(ToOutputPath(files[i], arguments.toExtension));
    if (!taken.Take(outs[i])) {
      results[i] = Refused(outs[i], "would overwrite an input or another output");
    } else if (const FileKind* kind = arguments.options.library ? nullptr : FileKindOf(files[i]);
               kind && kind->boxes && !arguments.options.boxesPath.empty()) {
      // Each template would write its boxes over the others'.
      results[i] = Refused(files[i], "--boxes with --to only reads boxes, for making templates");
    }
  }
  const size_t count = ConvertWorkers(files.size());
  // The disk takes several flushes at once, and a worker need not wait for its own.
  constexpr size_t kFlushesAtOnce = 8;
  // With 4 workers and 20 files the queue is given 8, with 16 workers and 20 files 16, and with 3
  // files 3. RunConvert makes sure there is at least one file.
  ReplaceQueue finishing(std::min(files.size(), std::max(count, kFlushesAtOnce)));
  // The next file not yet handed out. Each increment gives an index to one worker alone, so the
  // workers write their own elements of results without a lock.
  std::atomic<size_t> next = 0;
  auto work = [&] {
    ConvertBuffers buffers;
    for (size_t i = next++; i < files.size(); i = next++) {
      // Files refused above keep their message and are not read.
      if (results[i].exitStatus == kDone) {
        results[i] = ConvertChecked(files[i], outs[i], arguments.options, buffers, &finishing, i);
      }
    }
  };
  std::vector<std::thread> workers;
  // Counts from 1 because this thread works too: 4 workers are 3 new threads and the call below.
  for (size_t t = 1; t < count; ++t) workers.emplace_back(work);
  work();
  // The joins come before Wait: by then each worker has handed over its last file and none still
  // writes to results, which the loop below changes.
  for (std::thread& worker : workers) worker.join();
  for (const auto& [index, error] : finishing.Wait()) {
    results[index] = {kUnwritable, outs[index] + ": " + error};
  }
  return results;
}

}  // namespace

// Returns the exit status of the whole command. `arguments` is declared before the parser and
// lives to the end, as the option callbacks and printDesign refer to it.
int RunConvert(int argc, const char* const* argv) {
  ConvertArguments arguments;
  CommandParser parser(kCommand,
                       {std::string(kCommand) + " [options] IN OUT",
                        std::string(kCommand) + " [options] --to EXT FILE..."},
                       kAbout, kExitStatus);
  AddOptions(parser, arguments);
  // Help or a fault in the options ends the command here, with its text already printed.
  if (const std::optional<int> status = parser.ParseOrFinish(argc, argv, arguments.files)) return *status;
  if (arguments.toExtension.empty() && arguments.files.size() != 2) {
    return parser.Refuse("give an input and an output file, or --to EXT and the input files");
  }
  if (!arguments.toExtension.empty() && arguments.files.empty()) {
    return parser.Refuse("--to needs the files to convert");
  }
  // Inputs are found as the drive finds names: "PARTY.PG1" reads the "PARTY.pg1" saved.
  for (size_t i = 0; i < arguments.files.size(); ++i) {
    // Without --to, index 1 is the output and keeps the name as typed; index 0, and with --to each
    // file, is an input to look up.
    if (i == 0 || !arguments.toExtension.empty())
      arguments.files[i] = FindHostPath(arguments.files[i]);
  }
  std::vector<Conversion> results;
  if (arguments.toExtension.empty()) {
    results.push_back(ConvertFile(arguments.files[0], arguments.files[1], arguments.options));
  } else {
    results = ConvertAll(arguments);
  }
  // One failure does not hide the others: each is reported, in the order of the files and not of
  // their completion, and the greatest status wins, so 0, 2, 1 ends as 2.
  int status = kDone;
  for (const Conversion& result : results) {
    if (result.exitStatus == kDone) continue;
    std::fprintf(stderr, "%s: %s\n", kCommand, result.message.c_str());
    status = std::max(status, result.exitStatus);
  }
  return status;
}

}  // namespace vellomir
