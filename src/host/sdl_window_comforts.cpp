// The window's own keys and manners, which the program never sees: F11 full screen, F12 a
// numbered screenshot, the icon, the title naming the work, and the question before a close
// that would lose changes.
#include <SDL.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "files/screenshot.h"
#include "host/sdl_window.h"
#include "host/window_icon.h"

namespace vellomir {

namespace {

constexpr char kTitle[] = "VELLOMIR";
// SDL sets the X11 title through the character type of the locale: in the C locale a title
// with an em dash is refused and the old one stays. TitleDash falls back to a hyphen where no
// UTF-8 character type can be had.
constexpr char kUtf8CharacterType[] = "C.UTF-8";
constexpr char kEmDash[] = " \u2014 ";
constexpr char kHyphen[] = " - ";
constexpr int64_t kNoticeMicros = 3'000'000;  // how long the title shows a notice
constexpr int kLastScreenshotNumber = 9999;
constexpr int kQuitButton = 1;
constexpr int kCancelButton = 0;

// The program's text as the title can show it: printable ASCII, '?' for anything else.
std::string ShownText(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    if (c < ' ' || c > '~') c = '?';
  }
  return shown;
}

}  // namespace

const char* TitleDash() {
  // Only the character type changes: numbers, messages and sorting stay those of C.
  static const bool utf8 = std::setlocale(LC_CTYPE, kUtf8CharacterType) != nullptr;
  return utf8 ? kEmDash : kHyphen;
}

bool SdlWindow::HandleWindowKey(const SDL_KeyboardEvent& key) {
  if (key.keysym.sym != SDLK_F11 && key.keysym.sym != SDLK_F12) return false;
  if (key.repeat) return true;
  if (key.keysym.sym == SDLK_F11) {
    ToggleFullScreen();
  } else {
    WriteNumberedScreenshot();
  }
  return true;
}

void SdlWindow::ShowIcon() {
  WindowIcon icon = DecodeWindowIcon();
  if (icon.rgba.empty()) return;  // the desktop's own icon for the window serves
  constexpr int kBytesPerPixel = 4;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon.rgba.data(), icon.width, icon.height, kBytesPerPixel * 8, icon.width * kBytesPerPixel,
      SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window_, surface);  // the window keeps a copy
  SDL_FreeSurface(surface);
}

void SdlWindow::ToggleFullScreen() {
  if (!window_) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  // The desktop's own mode: the renderer keeps the whole-number scale and the letterbox.
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    ShowNotice(std::string("no full screen: ") + SDL_GetError());
  }
  Render();
}

void SdlWindow::WriteNumberedScreenshot() {
  if (!videoMemory_) return;
  namespace fs = std::filesystem;
  char name[32];
  std::error_code failed;
  for (;; ++nextScreenshotNumber_) {
    if (nextScreenshotNumber_ > kLastScreenshotNumber) {
      ShowNotice("no screenshot: vellomir-0001.png to vellomir-9999.png are all taken");
      return;
    }
    std::snprintf(name, sizeof name, "vellomir-%04d.png", nextScreenshotNumber_);
    if (!fs::exists(name, failed)) break;
  }
  std::string error;
  if (!WriteScreenshot(name, videoMemory_, error)) {
    std::fprintf(stderr, "vellomir: %s\n", error.c_str());
    ShowNotice("no screenshot: " + error);
    return;
  }
  ++nextScreenshotNumber_;
  ShowNotice(std::string("wrote ") + name);
}

void SdlWindow::ShowWork(const WorkState& work) {
  work_ = &work;
  if (work.PrintedCount() != printedShown_) {
    printedShown_ = work.PrintedCount();
    ShowNotice(ShownText(work.Printed()));
    return;
  }
  if (noticeEndMicros_ == 0) ShowTitle();
}

void SdlWindow::ShowNotice(const std::string& notice) {
  if (!window_) return;
  SDL_SetWindowTitle(window_, (kTitle + std::string(TitleDash()) + notice).c_str());
  noticeEndMicros_ = NowMicros() + kNoticeMicros;
}

void SdlWindow::EndNoticeWhenDue() {
  if (noticeEndMicros_ == 0 || NowMicros() < noticeEndMicros_) return;
  noticeEndMicros_ = 0;
  ShowTitle();
}

void SdlWindow::ShowTitle() {
  if (!window_) return;
  std::string title = kTitle;
  if (work_ && !work_->Name().empty()) title += TitleDash() + ShownText(work_->Name());
  SDL_SetWindowTitle(window_, title.c_str());
}

void SdlWindow::ConfirmQuit() {
  if (quitConfirmed_) return;
  // Nothing to lose: the window closes at once.
  if (!work_ || !work_->PageModified()) {
    quitConfirmed_ = true;
    return;
  }
  const std::string what = work_->Name().empty() ? "the page" : ShownText(work_->Name());
  quitConfirmed_ =
      AskToQuit("The changes to " + what + " since it was last saved or loaded will be lost.");
}

bool SdlWindow::AskToQuit(const std::string& question) {
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancelButton, "Cancel"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kQuitButton, "Quit"},
  };
  const std::string text = question + " Quit VELLOMIR?";
  const SDL_MessageBoxData box = {SDL_MESSAGEBOX_WARNING, window_, kTitle, text.c_str(),
                                  SDL_arraysize(buttons), buttons, nullptr};
  int chosen = kCancelButton;
  // Where no box can be shown, the close stands as asked.
  if (SDL_ShowMessageBox(&box, &chosen) != 0) chosen = kQuitButton;
  return chosen == kQuitButton;
}

}  // namespace vellomir
