/*
 * Wires a platform to scripted keys and fake hosts, runs code on it and reads the result back from
 * video memory. Type queues keys, and the Run variants all go through Run, which turns a HostStop
 * into a RunResult. The platform, its drive and the App outlive a run, so a later run goes on from
 * the state the last one left.
 */
#include "test_machine.h"

#include "golden.h"
#include "keys/key_script.h"
#include "platform/charset.h"
#include "app/app.h"
#include "app/main_menu.h"
#include "app/menu_table.h"
#include "app/program.h"
#include "app/startup.h"

namespace vellomir::testing {

TestMachine::TestMachine() : TestMachine([](PlatformConfig&) {}) {}

TestMachine::TestMachine(const std::function<void(PlatformConfig&)>& adjust)
    : keys_(std::make_unique<HeadlessKeys>(KeyScript{}, std::string())) {
  PlatformConfig config;
  config.driveFolders[2] = drive_.Path().string();
  config.resourceFolder = VELLOMIR_RESOURCE_BUILD_DIR;
  adjust(config);
  // The platform is built after adjust, which may still replace the drive and resource folders set
  // above. The keys get the screen only afterwards, because the video memory belongs to the
  // platform.
  platform_ = std::make_unique<Platform>(config, Hosts{*keys_, display_, clock_, printer_});
  keys_->AttachScreen(platform_->VideoMemory());
}

// Defined here, where App is a complete type, as the unique_ptr needs to delete it; the header
// only declares App.
TestMachine::~TestMachine() = default;

App& TestMachine::app() {
  if (!app_) app_ = std::make_unique<App>(*platform_);
  return *app_;
}

TestMachine& TestMachine::Type(std::string_view script) {
  KeyScript steps;
  std::string error;
  // A script with a fault adds none of its keys, and the test carries on with those queued before.
  if (ParseKeyScript(script, "typed", steps, error)) {
    keys_->Player().Append(steps);
  } else {
    ADD_FAILURE() << error;
  }
  return *this;
}

RunResult TestMachine::Run(const std::function<void(Platform&)>& program) {
  keys_->Player().Restart();
  try {
    program(*platform_);
    return RunResult{RunEnd::Returned, 0};
  } catch (const HostStop& stop) {
    if (!keys_->Error().empty()) ADD_FAILURE() << keys_->Error();
    return RunResult{RunEnd::Stopped, stop.exitStatus};
  }
}

RunResult TestMachine::RunWithApp(const std::function<void(App&)>& command) {
  App& application = app();
  return Run([&](Platform&) { command(application); });
}

RunResult TestMachine::RunProgram() {
  // The qualified name is needed: inside the class, plain RunProgram would find the member.
  return Run([](Platform& platform) { vellomir::RunProgram(platform); });
}

RunResult TestMachine::RunMenu(const std::function<void(App&)>& prepare) {
  return RunWithApp([&](App& application) {
    // A failed start shows as RunEnd::Returned, just as a menu that came back by itself does.
    if (StartUp(application) != Start::Ready) return;
    if (prepare) prepare(application);
    RunMainMenu(application, kMenuCommands);
  });
}

bool TestMachine::Dot(int x, int y) const {
  const uint8_t* line = platform_->VideoMemory() + ScreenLineOffset(y);
  return line[x / 8] & (0x80 >> (x % 8));
}

std::vector<uint8_t> TestMachine::ScreenBytes(ScreenRegion region) const {
  std::vector<uint8_t> bytes;
  bytes.reserve(size_t(region.widthBytes) * size_t(region.heightLines));
  // Each line is looked up by its own offset, and the rows are packed top first without gaps, as
  // the golden picture expects.
  for (int y = region.topLine; y < region.topLine + region.heightLines; ++y) {
    const uint8_t* line = platform_->VideoMemory() + ScreenLineOffset(y);
    bytes.insert(bytes.end(), line + region.leftColumn,
                 line + region.leftColumn + region.widthBytes);
  }
  return bytes;
}

int TestMachine::TextCell(int row, int column) const {
  return ReadTextCell(platform_->VideoMemory(), row, column);
}

std::string TestMachine::TextRow(int row) const {
  return Text(row, 0, kTextColumns);
}

std::string TestMachine::Text(int row, int column, int length) const {
  std::string text;
  // Stops at the right edge, so ten cells from column 75 of 80 give five characters.
  for (int c = column; c < column + length && c < kTextColumns; ++c) {
    int character = TextCell(row, c);
    text += character < 0 ? '?' : static_cast<char>(character);
  }
  return text;
}

::testing::AssertionResult TestMachine::ScreenMatchesGolden(std::string_view name,
                                                            ScreenRegion region) const {
  return MatchesGoldenPicture(name, ScreenBytes(region), region.widthBytes, region.heightLines);
}

}  // namespace vellomir::testing
