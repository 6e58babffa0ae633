// The window's own keys and manners, on a real window under a virtual display (xvfb-run, with
// -noreset: a server that resets when its last client leaves refuses the next test's window):
// F11, resizing, F12, the title and the question before a close, and a quiet standard error.
// Events are put in SDL's queue as the desktop would deliver them; the window takes them when
// the program waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/program.h"
#include "cli/exit_status.h"
#include "cli/stderr_to_file.h"
#include "host/sdl_window.h"
#include "keys/key_script.h"
#include "platform/platform.h"
#include "support/fake_hosts.h"
#include "support/menu_keys.h"
#include "support/temp_drive.h"
#include "x11_keys.h"
#include "x11_title.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;


// A window whose close question is answered by the test, which keeps what was asked; or,
// with `boxShown`, put in the window's own message box for the test to answer by key.
class AnsweredWindow : public SdlWindow {
 public:
  AnsweredWindow() : SdlWindow(WindowOptions{1, {}, {}}) {}

  bool answer = false;
  bool boxShown = false;
  std::vector<std::string> questions;

 protected:
  bool AskToQuit(const std::string& question) override {
    questions.push_back(question);
    return boxShown ? SdlWindow::AskToQuit(question) : answer;
  }
};

class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(window.Open(error)) << error;
    window.AttachScreen(video.data());
    page.fill(0);
    work.WatchPage(page.data(), page.size());
    work.SetName("DOG page 1 of 2");
    window.ShowWork(work);
  }

  // Lets the window take its events, as a program waiting for a key does.
  void TakeEvents() {
    for (int i = 0; i < 3; ++i) window.AwaitKey(keys, 2000);
  }
  // Takes events until `done`, for what the X server answers in its own time.
  template <typename Condition>
  bool TakeEventsUntil(Condition done) {
    for (int i = 0; i < 200; ++i) {
      window.AwaitKey(keys, 5000);
      if (done()) return true;
    }
    return false;
  }

  void Press(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(window.NativeWindow());
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
  }
  void Close() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window.NativeWindow());
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
  }
  // Whether taking the events ended the run, and with which status.
  int StatusAfterEvents() {
    try {
      TakeEvents();
    } catch (const HostStop& stop) {
      return stop.exitStatus;
    }
    return -1;
  }

  std::string Title() const { return SDL_GetWindowTitle(window.NativeWindow()); }
  std::optional<std::string> DesktopTitle() const {
    return testing::X11Title(window.NativeWindow());
  }
  float Scale() const {
    float x = 0, y = 0;
    SDL_RenderGetScale(SDL_GetRenderer(window.NativeWindow()), &x, &y);
    return x;
  }

  AnsweredWindow window;
  std::array<uint8_t, kVideoBytes> video{};
  std::array<uint8_t, 4096> page{};
  WorkState work;
  TypeAhead keys;
};

TEST_F(Window, TitleNamesTheWork) {
  EXPECT_EQ(Title(), std::string("VELLOMIR") + TitleDash() + "DOG page 1 of 2");
  work.SetName("CAT\x01 page 2 of 2");
  window.ShowWork(work);
  EXPECT_EQ(Title(), std::string("VELLOMIR") + TitleDash() + "CAT? page 2 of 2");
}

// The X11 title is set only when the character type can take the em dash: the desktop must
// show the title the window was given, not an older one.
TEST_F(Window, TheDesktopShowsTheTitleAsSet) {
  if (!DesktopTitle()) GTEST_SKIP() << "not an X11 window";
  EXPECT_EQ(DesktopTitle(), Title());
  work.SetName("CAT page 2 of 2");
  window.ShowWork(work);
  EXPECT_EQ(DesktopTitle(), Title());
}

TEST_F(Window, F11TogglesFullScreenAndTheProgramNeverSeesIt) {
  Press(SDLK_F11);
  TakeEvents();
  EXPECT_NE(SDL_GetWindowFlags(window.NativeWindow()) & SDL_WINDOW_FULLSCREEN, 0u);
  // The virtual screen is 1400 x 900: twice 640 x 400 fits, letterboxed.
  EXPECT_TRUE(TakeEventsUntil([&] {
    int width = 0, height = 0;
    SDL_GetWindowSize(window.NativeWindow(), &width, &height);
    return width == 1400 && height == 900;
  }));
  EXPECT_EQ(Scale(), 2.0f);
  Press(SDLK_F11);
  TakeEvents();
  EXPECT_EQ(SDL_GetWindowFlags(window.NativeWindow()) & SDL_WINDOW_FULLSCREEN, 0u);
  // The size it returns to is the window manager's to restore (Xvfb has none).
  int width = 0, height = 0;
  SDL_GetWindowSize(window.NativeWindow(), &width, &height);
  EXPECT_EQ(Scale(), float(std::max(1, std::min(width / 640, height / 400))));
  EXPECT_TRUE(keys.Empty());
}

TEST_F(Window, ResizingKeepsTheLargestWholeScaleThatFits) {
  const struct {
    int width, height;
    float scale;
  } kCases[] = {
      {1000, 700, 1.0f},  // 1.56 across, 1.75 down
      {1300, 850, 2.0f},  // 2.03 and 2.12
      {1400, 790, 1.0f},  // 2.19 across, but 1.97 down
      {640, 400, 1.0f},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    SDL_SetWindowSize(window.NativeWindow(), c.width, c.height);
    EXPECT_TRUE(TakeEventsUntil([&] {
      int width = 0, height = 0;
      SDL_GetWindowSize(window.NativeWindow(), &width, &height);
      return width == c.width && height == c.height;
    }));
    TakeEvents();
    EXPECT_EQ(Scale(), c.scale);
  }
}

TEST_F(Window, F12WritesTheNextFreeNumberedScreenshotAndSaysSoInTheTitle) {
  testing::TempDrive folder;
  const fs::path started = fs::current_path();
  fs::current_path(folder.Path());
  folder.WriteFile("vellomir-0001.png", {1, 2, 3});  // someone's earlier picture stays
  Press(SDLK_F12);
  TakeEvents();
  Press(SDLK_F12);
  TakeEvents();
  fs::current_path(started);
  EXPECT_EQ(folder.ReadFile("vellomir-0001.png"), (std::vector<uint8_t>{1, 2, 3}));
  const std::vector<uint8_t> picture = folder.ReadFile("vellomir-0002.png");
  ASSERT_GT(picture.size(), 8u);
  EXPECT_EQ(picture[1], 'P');
  EXPECT_TRUE(folder.Exists("vellomir-0003.png"));
  EXPECT_FALSE(folder.Exists("vellomir-0004.png"));
  EXPECT_EQ(Title(), std::string("VELLOMIR") + TitleDash() + "wrote vellomir-0003.png");
  EXPECT_TRUE(keys.Empty());
}

TEST_F(Window, CloseWithoutChangesQuitsAtOnce) {
  Close();
  EXPECT_EQ(StatusAfterEvents(), kExitDone);
  EXPECT_TRUE(window.questions.empty());
}

TEST_F(Window, CloseWithChangesAsksNamingWhatWouldBeLost) {
  page[100] = 0x80;
  Close();
  window.answer = false;
  EXPECT_EQ(StatusAfterEvents(), -1);  // cancelled: the run goes on
  ASSERT_EQ(window.questions.size(), 1u);
  EXPECT_EQ(window.questions[0],
            "The changes to DOG page 1 of 2 since it was last saved or loaded will be lost.");

  window.answer = true;
  Close();
  EXPECT_EQ(StatusAfterEvents(), kExitDone);
  EXPECT_EQ(window.questions.size(), 2u);
}

// The box's RETURN and ESC are Cancel: only a click on Quit loses the work.
TEST_F(Window, ReturnAndEscInTheCloseQuestionKeepTheWork) {
  page[100] = 0x80;
  window.boxShown = true;
  for (testing::X11Key key : {testing::X11Key::Return, testing::X11Key::Escape}) {
    SCOPED_TRACE(key == testing::X11Key::Return ? "RETURN" : "ESC");
    bool pressed = false;
    std::thread user([&] { pressed = testing::PressKeyInWindowTitled("VELLOMIR", key, 10000); });
    Close();
    const int status = StatusAfterEvents();
    user.join();
    EXPECT_TRUE(pressed) << "no message box came up";
    EXPECT_EQ(status, -1);  // the run goes on
  }
  EXPECT_EQ(window.questions.size(), 2u);
}

TEST_F(Window, ASaveEndsTheQuestion) {
  page[100] = 0x80;
  work.MarkPageSaved();
  Close();
  EXPECT_EQ(StatusAfterEvents(), kExitDone);
  EXPECT_TRUE(window.questions.empty());
}

// At rest the window sleeps until an event comes: a key pressed after a long rest is the one
// wake-up of the wait; a notice in the title adds the one at its end.
TEST_F(Window, AtRestTheWaitForAKeyWakesOnlyForTheKeyAndANoticesEnd) {
  const struct {
    const char* what;
    bool notice;
    std::chrono::milliseconds rest;
    int64_t wakeUps;
  } kCases[] = {
      {"ten seconds at rest", false, std::chrono::seconds(10), 1},
      {"a notice in the title", true, std::chrono::seconds(4), 2},
  };
  testing::TempDrive folder;
  const fs::path started = fs::current_path();
  fs::current_path(folder.Path());
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    if (c.notice) Press(SDLK_F12);  // "wrote vellomir-0001.png" for 3 s
    TakeEvents();
    ASSERT_TRUE(keys.Empty());
    const int64_t before = window.WakeUps();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = SDL_GetWindowID(window.NativeWindow());
    key.key.state = SDL_PRESSED;
    key.key.keysym.sym = SDLK_DOWN;
    key.key.keysym.scancode = SDL_SCANCODE_DOWN;
    std::thread presser([&] {
      std::this_thread::sleep_for(c.rest);
      SDL_PushEvent(&key);
    });
    window.AwaitKey(keys, -1);
    presser.join();
    EXPECT_EQ(window.WakeUps() - before, c.wakeUps);
    EXPECT_FALSE(keys.Empty());
    EXPECT_EQ(Title(), std::string("VELLOMIR") + TitleDash() + "DOG page 1 of 2");
    while (!keys.Empty()) keys.Pop();
  }
  fs::current_path(started);
}

// The whole program in a window on drive C: = `drive`, typing `keys` and ending with a
// screenshot when they run out.
struct ProgramRun {
  int status = -1;
  std::string title;  // the window's, at the end
};

ProgramRun RunInWindow(const testing::TempDrive& drive, const std::string& keys) {
  WindowOptions options{1, {}, (drive / "end.txt").string()};
  std::string error;
  EXPECT_TRUE(ParseKeyScript(keys, "test", options.script, error)) << error;
  SdlWindow window(std::move(options));
  ProgramRun run;
  if (!window.Open(error)) {
    ADD_FAILURE() << error;
    return run;
  }
  PlatformConfig config;
  config.driveFolders[2] = drive.Path().string();
  config.resourceFolder = VELLOMIR_RESOURCE_BUILD_DIR;
  testing::CapturedPrinter printer;
  Platform platform(config, Hosts{window, window, window, printer});
  window.AttachScreen(platform.VideoMemory());
  try {
    RunProgram(platform);
  } catch (const HostStop& stop) {
    run.status = stop.exitStatus;
  }
  run.title = SDL_GetWindowTitle(window.NativeWindow());
  return run;
}

// The program itself names its work on the window once the main screen is up.
TEST(WindowProgram, TitleNamesTheDesignOnceTheMainScreenIsUp) {
  testing::TempDrive drive;
  const ProgramRun run = RunInWindow(drive, "");
  EXPECT_EQ(run.status, kExitDone);  // the screenshot ended the run at the main menu
  EXPECT_TRUE(drive.Exists("end.txt"));
  EXPECT_EQ(run.title, std::string("VELLOMIR") + TitleDash() + "page 1 of 1");
}

TEST(WindowProgram, TitleSaysWhichFileSavePageWrote) {
  testing::TempDrive drive;
  const ProgramRun run =
      RunInWindow(drive, testing::MenuKeys("Name Design") + " \"DOG\" Enter Enter Enter " +
                             testing::MenuKeys("Save Page", "Name Design"));
  EXPECT_EQ(run.status, kExitDone);
  EXPECT_TRUE(drive.Exists("DOG.pg1"));
  EXPECT_EQ(run.title, std::string("VELLOMIR") + TitleDash() + "wrote C:\\DOG.pg1");
}

// The bell rings (Ctrl+Z with nothing to undo) with each audio driver, or none to be had: the
// libraries beneath SDL must not write a line of their own.
TEST(WindowProgram, NothingOnStandardErrorWhateverTheSound) {
  const char* const kDrivers[] = {"dummy", "alsa", "no-such-driver"};
  for (const char* driver : kDrivers) {
    SCOPED_TRACE(driver);
    testing::TempDrive drive;
    setenv("SDL_AUDIODRIVER", driver, 1);
    testing::StderrToFile errors((drive / "errors.txt").string());
    const ProgramRun run = RunInWindow(drive, "Ctrl+Z Ctrl+Z");
    const std::string said = errors.Take();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(run.status, kExitDone);
    EXPECT_EQ(said, "");
  }
}

}  // namespace
}  // namespace vellomir
