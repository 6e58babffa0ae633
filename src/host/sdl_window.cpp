/*
 * Shows the program's video memory in an SDL window and feeds keys, from a script or the keyboard,
 * into its type-ahead. Calls that wait or poll handle events, then throw HostStop if quitting was
 * confirmed, so a close takes effect inside them. Drawing compares video memory with the last copy
 * shown and does nothing when they match. Live keys stay in a queue of their own until a
 * type-ahead is known and no script is playing.
 */
#include "host/sdl_window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <thread>

#include "cli/exit_status.h"
#include "files/screen_picture.h"
#include "files/screenshot.h"
#include "host/quiet_stderr.h"
#include "host/sdl_key_map.h"

namespace vellomir {

namespace {

// Each screen line is shown as two rows of square pixels, as a CGA monitor's shape asks.
constexpr int kLogicalWidth = kScreenWidthDots;
constexpr int kLogicalHeight = 2 * kScreenHeightLines;
constexpr int64_t kFrameMicros = 16000;         // at most one picture per display refresh
constexpr int64_t kEventIntervalMicros = 1000;  // status polls look at the events this often
constexpr int64_t kSleepSliceMicros = 4000;     // pauses keep taking events in slices this long
constexpr int64_t kLongestWaitMillis = std::numeric_limits<int32_t>::max();
constexpr int kLargestAutomaticScale = 2;

constexpr char kNoDisplayMessage[] =
    "there is no display to open a window on (no X11 or Wayland session); "
    "run vellomir --headless --keys FILE to work without one";

bool NoDisplaySession() {
  return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
}

// SDL falls back to drivers that show nothing when no display answers; those count only when
// SDL_VIDEODRIVER names them (tests, or a run that means it).
bool VideoDriverWasAskedFor() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool showsNothing =
      driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return !showsNothing || (asked && std::strstr(asked, driver));
}

}  // namespace

std::unique_ptr<WindowHost> OpenSdlWindow(WindowOptions options, std::string& error) {
  auto window = std::make_unique<SdlWindow>(std::move(options));
  if (!window->Open(error)) return nullptr;
  return window;
}

// The player is given options_.script, so options_ must be declared before player_: members are
// initialised in the order of their declaration.
SdlWindow::SdlWindow(WindowOptions options)
    : options_(std::move(options)), player_(options_.script) {}

// Releases in reverse order of creation; each test covers an Open that stopped partway.
SdlWindow::~SdlWindow() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::Open(std::string& error) {
  // Ctrl+C in the terminal ends the program as usual; the window's own close asks first.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Otherwise SDL would add an SDL_QUIT to the last window's close event, and ConfirmQuit would be
  // called twice.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  TitleDash();  // the character type is chosen before X11 is opened
  // A failure is said once, below, in the program's words.
  if (QuietStderr quiet; SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = NoDisplaySession() ? kNoDisplayMessage
                               : std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  // Set before the driver is checked, so the destructor shuts the subsystems down even when that
  // check refuses.
  videoStarted_ = true;
  if (!VideoDriverWasAskedFor()) {
    error = kNoDisplayMessage;
    return false;
  }
  int scale = options_.scale;
  // A scale of 0 or less asks for the automatic choice: 2 when the doubled picture fits the usable
  // desktop of display 0, otherwise 1.
  if (scale <= 0) {
    scale = 1;
    SDL_Rect desktop;
    for (int larger = 2; larger <= kLargestAutomaticScale; ++larger) {
      if (SDL_GetDisplayUsableBounds(0, &desktop) == 0 && desktop.w >= kLogicalWidth * larger &&
          desktop.h >= kLogicalHeight * larger) {
        scale = larger;
      }
    }
  }
  window_ = SDL_CreateWindow("VELLOMIR", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kLogicalWidth * scale, kLogicalHeight * scale, SDL_WINDOW_RESIZABLE);
  // Each step runs only if the one before it gave something, so the single texture test below
  // catches a failure in any of the three.
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_) {
    // Letterboxed at the largest whole scale that fits, so every dot is drawn alike.
    SDL_RenderSetLogicalSize(renderer_, kLogicalWidth, kLogicalHeight);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidthDots, kScreenHeightLines);
  }
  if (!texture_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kLogicalWidth, kLogicalHeight);
  ShowIcon();
  ShowTitle();
  pixels_.assign(size_t(kScreenWidthDots) * kScreenHeightLines, kDarkPixel);
  SDL_UpdateTexture(texture_, nullptr, pixels_.data(), kScreenWidthDots * sizeof(uint32_t));
  SDL_StartTextInput();
  Render();
  return true;
}

// The script comes first: when the player types its next key, the call returns at once. When it
// types none, a screenshot path ends the run here with a picture, provided something was
// presented. Otherwise the waiting live keys are delivered and the call sleeps until a key arrives
// or the timeout passes; a negative timeout has no end.
void SdlWindow::AwaitKey(TypeAhead& typeAhead, int64_t timeoutMicros) {
  typeAhead_ = &typeAhead;
  EndStartUp();
  HandleEvents();
  StopIfAsked();
  Draw(Frame::Now);
  if (player_.TypeNextKey(typeAhead, *this)) return;
  if (!options_.screenshotPath.empty() && videoMemory_) {
    std::string error;
    if (WriteScreenshot(options_.screenshotPath, videoMemory_, error)) throw HostStop{kExitDone};
    error_ = error;
    throw HostStop{kExitFailed};
  }
  DeliverLiveKeys();
  const int64_t deadline = timeoutMicros < 0 ? -1 : HostMicros() + timeoutMicros;
  while (typeAhead.Empty()) {
    int64_t waitMicros = -1;  // nothing due: only an event ends the wait
    if (deadline >= 0) {
      waitMicros = deadline - HostMicros();
      if (waitMicros <= 0) return;
    }
    // A pending notice shortens the wait, so that HandleEvents runs in time to end it.
    if (noticeEndMicros_ != 0) {
      const int64_t noticeLeft = std::max<int64_t>(0, noticeEndMicros_ - NowMicros());
      waitMicros = waitMicros < 0 ? noticeLeft : std::min(waitMicros, noticeLeft);
    }
    WaitForEvent(waitMicros);
    HandleEvents();
    StopIfAsked();
  }
}

void SdlWindow::WaitForEvent(int64_t micros) {
  SDL_Event event;
  int woken;
  if (micros < 0) {
    woken = SDL_WaitEvent(&event);
  } else {
    // Rounded up: 1,200 microseconds wait 2 ms. Rounding down would turn a rest under 1 ms into a
    // wait of 0 and spin until the deadline.
    const int64_t millis = std::min<int64_t>((micros + 999) / 1000, kLongestWaitMillis);
    woken = SDL_WaitEventTimeout(&event, int(millis));
  }
  ++wakeUps_;
  // The wait has taken this event off the queue, so the poll in HandleEvents will not see it.
  if (woken == 1) HandleEvent(event);
}

void SdlWindow::KeyTaken(TypeAhead& typeAhead) {
  typeAhead_ = &typeAhead;
  player_.KeyTaken(typeAhead);
  DeliverLiveKeys();
}

void SdlWindow::Pump(TypeAhead& typeAhead) {
  typeAhead_ = &typeAhead;
  player_.Start(typeAhead);
  if (HostMicros() - lastEventsMicros_ >= kEventIntervalMicros) HandleEvents();
  StopIfAsked();
  Draw(Frame::WhenDue);
}

// Keeps the pointer, not a copy: later draws and screenshots read the memory as it is then, so it
// must stay valid while the window is in use.
void SdlWindow::Present(const uint8_t* videoMemory) {
  videoMemory_ = videoMemory;
  Draw(Frame::WhenDue);
}

int64_t SdlWindow::HostMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t SdlWindow::NowMicros() {
  return titleSkip_.Now(HostMicros());
}

void SdlWindow::SleepMicros(int64_t micros) {
  PauseMicros(titleSkip_.RealPartOf(micros));
}

void SdlWindow::PauseMicros(int64_t micros) {
  const int64_t deadline = HostMicros() + micros;
  // Measured against the deadline, so time spent on events is not added: a 10 ms pause goes in
  // slices of about 4, 4 and 2 ms.
  for (int64_t remaining = micros; remaining > 0; remaining = deadline - HostMicros()) {
    HandleEvents();
    StopIfAsked();
    std::this_thread::sleep_for(std::chrono::microseconds(std::min(remaining, kSleepSliceMicros)));
  }
}

void SdlWindow::Snap(const std::string& path) {
  std::string error;
  if (videoMemory_ && !WriteScreenshot(path, videoMemory_, error)) {
    std::fprintf(stderr, "vellomir: %s\n", error.c_str());
  }
}

void SdlWindow::Wait(uint32_t millis) {
  Draw(Frame::Now);
  PauseMicros(int64_t{millis} * 1000);
}

void SdlWindow::HandleEvents() {
  lastEventsMicros_ = HostMicros();
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  EndNoticeWhenDue();
}

void SdlWindow::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      ConfirmQuit();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        ConfirmQuit();
      } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                 event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The texture still holds the picture, and Draw would skip unchanged video memory, so it
        // is shown again directly.
        Render();
      }
      break;
    case SDL_KEYDOWN: {
      if (HandleWindowKey(event.key)) break;
      KeyPress press = MapKeyPress(event.key.keysym);
      // The text event SDL sends after a key press is judged by this; marked Dropped, it queues
      // nothing.
      followingText_ = press.text;
      if (press.key) Queue(*press.key);
      break;
    }
    case SDL_TEXTINPUT:
      if (followingText_ == FollowingText::Dropped) break;
      for (const char* c = event.text.text; *c; ++c) {
        if (auto key = MapTypedCharacter(*c)) Queue(*key);
      }
      break;
    default:
      break;
  }
}

void SdlWindow::Queue(Key key) {
  if (titleSkip_.TakesKey(key)) return;
  // Keys beyond the capacity are lost while the queue cannot be emptied, as during a script.
  if (liveKeys_.size() < TypeAhead::kCapacity) liveKeys_.push_back(key);
  DeliverLiveKeys();
}

void SdlWindow::DeliverLiveKeys() {
  // A script being typed has the keyboard; keys pressed meanwhile wait for its end.
  if (!typeAhead_ || ScriptPlaying()) return;
  while (!liveKeys_.empty()) {
    typeAhead_->Push(liveKeys_.front());  // a full type-ahead drops the key, as the BIOS does
    liveKeys_.pop_front();
  }
}

void SdlWindow::StopIfAsked() const {
  if (quitConfirmed_) throw HostStop{kExitDone};
}

void SdlWindow::Draw(Frame frame) {
  if (!videoMemory_ || !texture_) return;
  const int64_t now = HostMicros();
  // A change skipped here is not lost: shown_ keeps the old contents, so the next due call still
  // finds a difference. Frame::Now passes over the interval but not the comparison below.
  if (frame == Frame::WhenDue && now - lastFrameMicros_ < kFrameMicros) return;
  if (shownValid_ && std::memcmp(shown_.data(), videoMemory_, kVideoBytes) == 0) return;
  std::memcpy(shown_.data(), videoMemory_, kVideoBytes);
  shownValid_ = true;
  ConvertScreenToPixels(shown_.data(), pixels_.data(), kScreenWidthDots);
  SDL_UpdateTexture(texture_, nullptr, pixels_.data(), kScreenWidthDots * sizeof(uint32_t));
  Render();
  lastFrameMicros_ = now;
}

void SdlWindow::Render() {
  if (!texture_) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace vellomir
