// Importing a MacPaint picture and converting a page to PNG (one, and a hundred on 1, 2 and
// all the processors): in-process, and as whole
// processes of `vellomir convert` beside netpbm's macptopbm and pnmtopng doing the same job on
// the same pictures. The process figures include starting the program; compare them pairwise.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/app.h"
#include "bench_hosts.h"
#include "cli/convert_command.h"
#include "convert/design_pictures.h"
#include "files/pbm_files.h"
#include "files/png_files.h"
#include "page/page_buffer.h"
#include "tools/macpaint.h"
#include "tools/picture_import.h"

extern char** environ;

namespace vellomir {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr int kManyFiles = 32;
constexpr int kManyPages = 100;

// A drawing rather than noise: blank margins, text-like strokes, a filled block and a grey.
Bitmap DrawingBitmap(int width, int height) {
  Bitmap bitmap(width, height);
  std::mt19937 random(11);
  for (int y = 40; y < height - 40; ++y) {
    for (int x = 32; x < width - 32; ++x) {
      const bool text = y % 12 < 8 && x % 9 < 6 && (x / 9 + y / 12) % 5 != 0 && random() % 3 != 0;
      const bool block = y > height / 2 && y < height / 2 + 120 && x > width / 3 && x < width / 2;
      const bool grey = y > height * 3 / 4 && (x + y) % 2 == 0;
      if (text || block || grey) bitmap.SetInk(x, y);
    }
  }
  return bitmap;
}

// The pictures on disk, made once: a MacPaint file, a page file and that page as a PBM.
struct Files {
  fs::path folder = fs::temp_directory_path() / ("vellomir-bench-" + std::to_string(getpid()));
  fs::path mac = folder / "DRAWING.MAC";
  fs::path page = folder / "DRAWING.PG1";
  fs::path pagePbm = folder / "drawing.pbm";
  std::vector<std::string> manyMacs;   // kManyFiles copies of the MacPaint picture
  std::vector<std::string> manyPages;  // kManyPages copies of the page file
  Files() {
    fs::create_directories(folder);
    const Picture macPicture{DrawingBitmap(576, 720), "Drawing", ""};
    const Picture pagePicture{DrawingBitmap(960, 1088), "Drawing", "Bench"};
    Write(mac, EncodeMacPaintFile(macPicture, "Drawing"));
    Write(page, EncodePageFile(pagePicture));
    Write(pagePbm, EncodePbm(pagePicture.bitmap));
    for (int i = 0; i < kManyFiles; ++i) {
      manyMacs.push_back((folder / ("MANY" + std::to_string(i) + ".MAC")).string());
      fs::copy_file(mac, manyMacs.back(), fs::copy_options::overwrite_existing);
    }
    for (int i = 0; i < kManyPages; ++i) {
      manyPages.push_back((folder / ("PAGE" + std::to_string(i) + ".PG1")).string());
      fs::copy_file(page, manyPages.back(), fs::copy_options::overwrite_existing);
    }
  }
  ~Files() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  static void Write(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  static Bytes Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

Files& TheFiles() {
  static Files files;
  return files;
}

// Runs the program with its standard output into `out`; false when it could not run or failed.
bool RunProcess(const std::vector<std::string>& words, const fs::path& out) {
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

void Process(benchmark::State& state, const std::vector<std::string>& words, const fs::path& out) {
  for (auto _ : state) {
    if (!RunProcess(words, out)) {
      state.SkipWithError(("cannot run " + words[0]).c_str());
      return;
    }
  }
}

// --- MacPaint picture to a bitmap ---

void BM_DecodeMacPaintRows(benchmark::State& state) {
  const Bytes file = Files::Read(TheFiles().mac);
  auto page = std::make_unique<PageBuffer>();
  const size_t rowsStart = kMacBinaryHeaderBytes + kMacPaintHeaderBytes;
  for (auto _ : state) {
    MacPaintDecoder decoder;
    DecodeMacPaintRows(file.data() + rowsStart, file.size() - rowsStart, decoder, *page);
    benchmark::DoNotOptimize(page->bytes.data());
  }
}
BENCHMARK(BM_DecodeMacPaintRows);

// The menu's import once the file is chosen: through the platform's file layer in blocks of
// 128 bytes, into the App's page and design.
void BM_ImportPicture_InProcess(benchmark::State& state) {
  NoKeys keys;
  Display display;
  NoClock clock;
  NoPrinter printer;
  PlatformConfig config;
  config.driveFolders[2] = TheFiles().folder.string();
  Platform platform(config, Hosts{keys, display, clock, printer});
  const auto app = std::make_unique<App>(platform);
  for (auto _ : state) {
    if (ImportPicture(*app, "DRAWING .MAC") != PictureRead::Whole) {
      state.SkipWithError("the picture did not import");
      return;
    }
    benchmark::DoNotOptimize(app->page.bytes.data());
  }
}
BENCHMARK(BM_ImportPicture_InProcess);

void BM_ConvertMacPaintToPbm_InProcess(benchmark::State& state) {
  const Files& files = TheFiles();
  const std::string out = (files.folder / "in-process.pbm").string();
  for (auto _ : state) ConvertFile(files.mac.string(), out, {});
}
BENCHMARK(BM_ConvertMacPaintToPbm_InProcess);

void BM_ConvertMacPaintToPbm_VellomirProcess(benchmark::State& state) {
  const Files& files = TheFiles();
  Process(state,
          {VELLOMIR_BINARY, "convert", files.mac.string(), (files.folder / "ours.pbm").string()},
          "/dev/null");
}
BENCHMARK(BM_ConvertMacPaintToPbm_VellomirProcess)->UseRealTime();

void BM_ConvertMacPaintToPbm_MacptopbmProcess(benchmark::State& state) {
  const Files& files = TheFiles();
  Process(state, {"macptopbm", files.mac.string()}, files.folder / "netpbm.pbm");
}
BENCHMARK(BM_ConvertMacPaintToPbm_MacptopbmProcess)->UseRealTime();

// Many pictures: one process of ours for them all, on every core, against one of netpbm's for
// each, as a shell loop would run them. Times per file.
void BM_ConvertManyMacPaintsToPbm_VellomirProcess(benchmark::State& state) {
  const Files& files = TheFiles();
  std::vector<std::string> words = {VELLOMIR_BINARY, "convert", "--to", "pbm"};
  words.insert(words.end(), files.manyMacs.begin(), files.manyMacs.end());
  Process(state, words, "/dev/null");
  state.SetItemsProcessed(int64_t(state.iterations()) * kManyFiles);
}
BENCHMARK(BM_ConvertManyMacPaintsToPbm_VellomirProcess)->UseRealTime();

void BM_ConvertManyMacPaintsToPbm_MacptopbmProcesses(benchmark::State& state) {
  const Files& files = TheFiles();
  for (auto _ : state) {
    for (const std::string& mac : files.manyMacs) {
      if (!RunProcess({"macptopbm", mac}, fs::path(mac).replace_extension(".pbm"))) {
        state.SkipWithError("cannot run macptopbm");
        return;
      }
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kManyFiles);
}
BENCHMARK(BM_ConvertManyMacPaintsToPbm_MacptopbmProcesses)->UseRealTime();

// --- Page to PNG ---

void BM_EncodePagePng(benchmark::State& state) {
  Picture picture;
  std::string error;
  DecodePageFile(Files::Read(TheFiles().page), picture, error);
  Bytes png;
  for (auto _ : state) {
    EncodePng(picture, png);
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["png_bytes"] = double(png.size());
}
BENCHMARK(BM_EncodePagePng);

void BM_ConvertPageToPng_InProcess(benchmark::State& state) {
  const Files& files = TheFiles();
  const std::string out = (files.folder / "in-process.png").string();
  for (auto _ : state) ConvertFile(files.page.string(), out, {});
}
BENCHMARK(BM_ConvertPageToPng_InProcess);

// `convert --to png` of 100 pages in-process, the workers on the first N of the processors
// the bench may use (N = 0: all): how the batch scales, without the process's start. Each
// page costs its fsync too, as it does for a user.
void BM_ConvertPagesToPng_Processors(benchmark::State& state) {
  const Files& files = TheFiles();
  std::vector<std::string> words = {"convert", "--to", "png"};
  words.insert(words.end(), files.manyPages.begin(), files.manyPages.end());
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  cpu_set_t all;
  sched_getaffinity(0, sizeof all, &all);
  cpu_set_t some = all;
  if (state.range(0) > 0) {
    CPU_ZERO(&some);
    for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < state.range(0); ++cpu) {
      if (CPU_ISSET(cpu, &all)) {
        CPU_SET(cpu, &some);
        ++kept;
      }
    }
  }
  sched_setaffinity(0, sizeof some, &some);
  for (auto _ : state) {
    if (RunConvert(int(argv.size()), argv.data()) != 0) {
      state.SkipWithError("the pages did not convert");
      break;
    }
  }
  sched_setaffinity(0, sizeof all, &all);
  state.counters["processors"] = double(CPU_COUNT(&some));
  state.SetItemsProcessed(int64_t(state.iterations()) * kManyPages);
}
BENCHMARK(BM_ConvertPagesToPng_Processors)->Arg(1)->Arg(2)->Arg(0)->UseRealTime();

void BM_ConvertPageToPng_VellomirProcess(benchmark::State& state) {
  const Files& files = TheFiles();
  Process(state,
          {VELLOMIR_BINARY, "convert", files.page.string(), (files.folder / "ours.png").string()},
          "/dev/null");
}
BENCHMARK(BM_ConvertPageToPng_VellomirProcess)->UseRealTime();

void BM_ConvertPageToPng_PnmtopngProcess(benchmark::State& state) {
  const Files& files = TheFiles();
  Process(state, {"pnmtopng", files.pagePbm.string()}, files.folder / "netpbm.png");
}
BENCHMARK(BM_ConvertPageToPng_PnmtopngProcess)->UseRealTime();

}  // namespace
}  // namespace vellomir
