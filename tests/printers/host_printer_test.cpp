// The printer destinations of --printer: the forms, the virtual printer's pictures and job
// boundaries, a printer device and a command per job.
#include "printers/host_printer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "printers/device_printer.h"
#include "printers/file_printer.h"
#include "printers/image_printer.h"
#include "printers/pipe_printer.h"
#include "platform/platform.h"
#include "support/fake_hosts.h"
#include "support/temp_drive.h"

namespace vellomir {
namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

TEST(PrinterDestination, ReadsTheFourFormsAndPlainPaths) {
  struct Case {
    const char* text;
    bool valid;
    PrinterKind kind;
    const char* target;
  };
  // Only the first colon can end a form name, so "file:a:b.prn" keeps its second one. A prefix
  // that is no known form makes the whole text a file path, as with "other:thing". An empty target
  // is refused for image, pipe and pdf but allowed for cups.
  const Case cases[] = {
      {"image:out", true, PrinterKind::Image, "out"},
      {"pdf:sheets", true, PrinterKind::Pdf, "sheets"},
      {"cups:OFFICE", true, PrinterKind::Cups, "OFFICE"},
      {"cups:", true, PrinterKind::Cups, ""},  // the default destination
      {"file:a:b.prn", true, PrinterKind::File, "a:b.prn"},
      {"device:/dev/usb/lp0", true, PrinterKind::Device, "/dev/usb/lp0"},
      {"pipe:lp -d Q -o raw", true, PrinterKind::Pipe, "lp -d Q -o raw"},
      {"printer.out", true, PrinterKind::File, "printer.out"},
      {"other:thing", true, PrinterKind::File, "other:thing"},
      {"image:", false, PrinterKind::Image, ""},
      {"pipe:", false, PrinterKind::Pipe, ""},
      {"pdf:", false, PrinterKind::Pdf, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PrinterDestination destination;
    std::string error;
    EXPECT_EQ(ParsePrinterDestination(c.text, destination, error), c.valid);
    // For refused texts only the message is checked; the kind and target in those rows are not
    // compared.
    if (!c.valid) {
      EXPECT_NE(error.find("needs"), std::string::npos);
      continue;
    }
    EXPECT_EQ(destination.kind, c.kind);
    EXPECT_EQ(destination.target, c.target);
  }
}

TEST(PrinterDestination, AnImageFolderMustBeThere) {
  testing::TempDrive folder;
  std::string error;
  EXPECT_EQ(MakeHostPrinter({PrinterKind::Image, (folder / "none").string(), {}}, error), nullptr);
  EXPECT_NE(error.find("no such folder"), std::string::npos);
  EXPECT_NE(MakeHostPrinter({PrinterKind::Image, folder.Path().string(), {}}, error), nullptr);
}

// Fails the calling test on any status but ready, yet still sends the remaining bytes, so it suits
// only printers that are meant to take everything.
void Send(PrinterSink& printer, const Bytes& bytes) {
  for (uint8_t byte : bytes) EXPECT_EQ(printer.Send(byte), kPrinterReady);
}

// One small band: line spacing of 8/72 inch, a graphics header for 3 columns (3, 0 with the low
// byte first), the three column bytes, then CR LF. The line feed is what gives the picture its
// height.
const Bytes kBand = {27, 'A', 8, 27, 'L', 3, 0, 0xFF, 0x00, 0x81, 13, 10};

struct PngFacts {
  bool read = false;
  uint32_t width = 0, height = 0, pixelsPerMetre = 0;
  int bitDepth = 0;
};

PngFacts ReadPngFacts(const fs::path& path) {
  PngFacts facts;
  std::FILE* file = std::fopen(path.string().c_str(), "rb");
  if (!file) return facts;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this line with a non-zero value, which skips the
  // block. The read flag is set last, so it stays false then, and the structures and the file are
  // still released below.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    facts.width = png_get_image_width(png, info);
    facts.height = png_get_image_height(png, info);
    facts.bitDepth = png_get_bit_depth(png, info);
    facts.pixelsPerMetre = png_get_x_pixels_per_meter(png, info);
    facts.read = true;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return facts;
}

TEST(ImagePrinter, EachJobIsAPictureOfItsOwnNeverOverAnother) {
  testing::TempDrive folder;
  // A file already in the way of the second job's number. The printer must pass over it, so the
  // jobs here become 0001, 0003 and 0004.
  folder.WriteFile("print-0002.png", {1, 2, 3});
  ImagePrinter printer(folder.Path().string());
  printer.Idle();  // nothing printed: no picture
  EXPECT_TRUE(printer.LastPicture().empty());

  printer.Initialise();
  Send(printer, kBand);
  printer.Idle();
  EXPECT_EQ(fs::path(printer.LastPicture()).filename(), "print-0001.png");

  // The next job: print-0002.png is someone else's and stays as it is.
  printer.Initialise();
  Send(printer, kBand);
  Send(printer, kBand);
  // No Idle comes before this, so the picture named below can only have been finished by
  // Initialise itself.
  printer.Initialise();  // a new job ends the one before
  EXPECT_EQ(fs::path(printer.LastPicture()).filename(), "print-0003.png");
  EXPECT_EQ(folder.ReadFile("print-0002.png"), (Bytes{1, 2, 3}));

  Send(printer, kBand);  // bytes without an initialise are a job too, ended by Finish
  EXPECT_TRUE(printer.Finish());
  EXPECT_EQ(fs::path(printer.LastPicture()).filename(), "print-0004.png");

  const PngFacts one = ReadPngFacts(folder / "print-0001.png");
  ASSERT_TRUE(one.read);
  EXPECT_EQ(one.width, 3060u);  // 8.5 inches at 360 per inch
  EXPECT_EQ(one.height, 40u);   // one line feed of 8/72 inch
  EXPECT_EQ(one.bitDepth, 1);
  // 360 dots per inch divided by 0.0254 metres per inch is 14,173.2, stored as a whole number.
  EXPECT_EQ(one.pixelsPerMetre, 14173u);
  // Two bands of 40 lines each: both went into the one picture.
  EXPECT_EQ(ReadPngFacts(folder / "print-0003.png").height, 80u);
}

TEST(ImagePrinter, AJobEndsWhenTheProgramWaitsForAKeyNotWhenItPolls) {
  testing::TempDrive folder;
  ImagePrinter printer(folder.Path().string());
  testing::ListedKeys keys;
  keys.Add(Key{'a', 0x1E});
  testing::CountingDisplay display;
  testing::VirtualClock clock;
  Platform platform(PlatformConfig{}, Hosts{keys, display, clock, printer});
  platform.PrinterInitialise();
  for (uint8_t byte : kBand) platform.PrinterSend(byte);
  // A poll must leave the job open. A program that looks for a key between bands would otherwise
  // get its page cut into several pictures.
  EXPECT_FALSE(platform.KeyReady());
  EXPECT_FALSE(folder.Exists("print-0001.png"));
  platform.ReadKey();
  EXPECT_TRUE(folder.Exists("print-0001.png"));
}

TEST(ImagePrinter, AFolderThatCannotBeWrittenFailsTheRun) {
  testing::TempDrive folder;
  ImagePrinter printer((folder / "gone").string());
  // The missing folder goes unnoticed while bytes come in, as Send here expects ready for each; it
  // shows when Finish has to write the picture.
  Send(printer, kBand);
  EXPECT_FALSE(printer.Finish());
  EXPECT_NE(printer.Error().find("cannot write"), std::string::npos);
}

TEST(DevicePrinter, AWriteErrorIsNotSelectedUntilTheDeviceIsBack) {
  // /dev/full is a Linux device that opens normally but fails every write for lack of space, so
  // this exercises the write error and not a failed open.
  DevicePrinter full("/dev/full");
  EXPECT_EQ(full.Send('A') & 0x10, 0);  // not selected
  EXPECT_NE(full.Error().find("/dev/full"), std::string::npos);

  testing::TempDrive folder;
  DevicePrinter later((folder / "lp0").string());
  // The printer tries the device again on a later Send, so the same object recovers once lp0 is
  // there. The refused byte is not kept: the caller sends 'A' again, and the file ends up with it
  // once.
  EXPECT_EQ(later.Send('A'), kPrinterIoError);  // not there: never made
  EXPECT_FALSE(folder.Exists("lp0"));
  folder.WriteFile("lp0", {});
  EXPECT_EQ(later.Send('A'), kPrinterReady);  // the byte sent again after the fix
  EXPECT_EQ(later.Send('B'), kPrinterReady);
  EXPECT_TRUE(later.Finish());
  EXPECT_EQ(folder.ReadFile("lp0"), (Bytes{'A', 'B'}));
}

TEST(PipePrinter, EachJobRunsTheCommandOnce) {
  testing::TempDrive folder;
  const std::string log = (folder / "jobs.log").string();
  // The echo runs only after cat has met the end of its input, so each "end" in the log marks a
  // job whose pipe was closed. Appending with >> keeps the first job's lines when the command runs
  // again.
  PipePrinter printer("cat >> '" + log + "'; echo end >> '" + log + "'");
  printer.Initialise();
  Send(printer, {'o', 'n', 'e', '\n'});
  // Idle ends the first job and Finish the second, so both ways of closing the pipe are covered.
  printer.Idle();
  printer.Initialise();
  Send(printer, {'t', 'w', 'o', '\n'});
  EXPECT_TRUE(printer.Finish());
  const Bytes expected = {'o', 'n', 'e', '\n', 'e', 'n', 'd', '\n',
                          't', 'w', 'o', '\n', 'e', 'n', 'd', '\n'};
  EXPECT_EQ(folder.ReadFile("jobs.log"), expected);
}

TEST(PipePrinter, ACommandThatFailsIsReported) {
  PipePrinter status("exit 3");
  // The three bytes are all accepted, so the failure becomes known only in Finish, from the exit
  // status of the command.
  Send(status, {1, 2, 3});
  EXPECT_FALSE(status.Finish());
  EXPECT_NE(status.Error().find("ended with status 3"), std::string::npos);

  // A command that reads nothing: a job longer than the pipe holds meets the closed end.
  PipePrinter early("exit 0");
  status.Initialise();
  early.Initialise();
  bool refused = false;
  // The limit of 1,048,576 bytes ends the loop even if no refusal comes. On POSIX systems writing
  // to a pipe without a reader also raises SIGPIPE, whose default action ends the process, so
  // getting a status back depends on that signal not being left at its default.
  for (int i = 0; i < 1 << 20 && !refused; ++i) refused = (early.Send(uint8_t(i)) & 0x10) == 0;
  EXPECT_TRUE(refused);
  // The job stays refused through the error prompt; the next job starts the command again.
  EXPECT_EQ(early.Send(0), kPrinterIoError);
  early.Idle();
  EXPECT_EQ(early.Send(0), kPrinterIoError);
  // Idle above leaves the refusal in place; only the start of a new job clears it.
  early.Initialise();
  EXPECT_EQ(early.Send(0), kPrinterReady);
  EXPECT_FALSE(early.Finish());
}

// A job longer than the pipe printer holds at once, every byte value in it.
Bytes LongJob() {
  Bytes job(10'000);
  // 7 is odd, so each run of 256 bytes holds every value once, and i / 256 shifts each run by one:
  // byte 0 is 0 and byte 256 is 1. Data lost or repeated in steps of 256 would therefore show.
  for (size_t i = 0; i < job.size(); ++i) job[i] = uint8_t(i * 7 + i / 256);
  return job;
}

TEST(HostPrinters, TakeABlockWholeWithTheBytesSendWouldWrite) {
  testing::TempDrive folder;
  const Bytes job = LongJob();
  const fs::path out = folder / "out.bin";
  struct Case {
    const char* what;
    std::unique_ptr<HostPrinter> printer;
  };
  // DevicePrinter never makes its target, so the file has to be there first.
  folder.WriteFile("lp0", {});
  Case cases[] = {
      {"file:", std::make_unique<FilePrinter>(out.string())},
      {"device:", std::make_unique<DevicePrinter>((folder / "lp0").string())},
      {"pipe:", std::make_unique<PipePrinter>("cat > '" + out.string() + "'")},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Two of the rows write to out.bin, so it is cleared before each. Removing a file that is not
    // there is no error.
    fs::remove(out);
    c.printer->Initialise();
    // Split once, so that a block follows bytes already held.
    const PrinterTaken first = c.printer->SendBlock(job.data(), 100);
    const PrinterTaken rest = c.printer->SendBlock(job.data() + 100, job.size() - 100);
    EXPECT_EQ(first.count, 100u);
    EXPECT_EQ(rest.count, job.size() - 100);
    EXPECT_EQ(rest.status, kPrinterReady);
    EXPECT_TRUE(c.printer->Finish());
  }
  EXPECT_EQ(folder.ReadFile("lp0"), job);
  EXPECT_EQ(folder.ReadFile("out.bin"), job);
}

TEST(HostPrinters, ARefusedBlockSaysHowManyBytesWereTaken) {
  DevicePrinter full("/dev/full");
  const PrinterTaken none = full.SendBlock(kBand.data(), kBand.size());
  // The count tells the caller where to resume: with 0 taken, the whole block is still to be sent.
  EXPECT_EQ(none.count, 0u);
  EXPECT_FALSE(PrinterTook(none.status));

  // A command that reads nothing takes what the pipe holds, then refuses the rest.
  PipePrinter early("exit 0");
  early.Initialise();
  const Bytes job(1 << 20, 0x55);
  const PrinterTaken part = early.SendBlock(job.data(), job.size());
  // How much gets in depends on the pipe's size and on how soon the command exits, so the test
  // asks only for less than the full 1 MiB.
  EXPECT_LT(part.count, job.size());
  EXPECT_FALSE(PrinterTook(part.status));
  EXPECT_FALSE(early.Finish());
}

TEST(ImagePrinter, ABlockPrintsTheSheetItsBytesPrint) {
  // Each printer has a folder of its own, so both pictures get the number 0001. They are compared
  // byte for byte, so anything in the picture file that varied from run to run, such as the time,
  // would break this test.
  testing::TempDrive byBytes;
  testing::TempDrive byBlock;
  ImagePrinter one(byBytes.Path().string());
  ImagePrinter other(byBlock.Path().string());
  Send(one, kBand);
  EXPECT_EQ(other.SendBlock(kBand.data(), kBand.size()).count, kBand.size());
  EXPECT_TRUE(one.Finish());
  EXPECT_TRUE(other.Finish());
  EXPECT_EQ(byBlock.ReadFile("print-0001.png"), byBytes.ReadFile("print-0001.png"));
}

}  // namespace
}  // namespace vellomir
