// The SDL2 window: shows the 640 x 200 screen with each line twice as tall as a dot is wide
// (a CGA monitor's shape), scaled by a whole factor and letterboxed when resized; turns key
// presses into PC keys; rings the bell; and serves as the clock, pumping its events while the
// program pauses. A key script given with --keys is typed first, as the headless runner does
// (@wait pauses here); live keys follow once it has run out, unless a final screenshot was
// asked for, which ends the program then. Keys of its own, never the program's: F11 full
// screen, F12 a screenshot (sdl_window_comforts.cpp). The title names the work; closing the
// window asks before it quits when the page has changes a quit would lose. Esc or Space
// pressed during the start-up completes it at once (title_skip.h).
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "cli/window_host.h"
#include "host/sdl_bell.h"
#include "host/sdl_key_map.h"
#include "keys/script_player.h"
#include "keys/title_skip.h"
#include "platform/video.h"

namespace vellomir {

// The window as the command line opens it: null, with `error` set, where there is no display.
std::unique_ptr<WindowHost> OpenSdlWindow(WindowOptions options, std::string& error);

// The separator of the window's title: an em dash, or a hyphen where the desktop could not be
// given one. Sets the process's character type to UTF-8 the first time.
const char* TitleDash();

class SdlWindow : public WindowHost, private ScriptPlayer::Directives {
 public:
  explicit SdlWindow(WindowOptions options);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // False, with `error` set, when there is no display to open a window on.
  bool Open(std::string& error);
  void AttachScreen(const uint8_t* videoMemory) override { videoMemory_ = videoMemory; }
  const std::string& Error() const override { return error_; }

  void AwaitKey(TypeAhead& typeAhead, int64_t timeoutMicros) override;
  void KeyTaken(TypeAhead& typeAhead) override;
  void Pump(TypeAhead& typeAhead) override;

  void Present(const uint8_t* videoMemory) override;
  void Bell() override { bell_.Ring(); }
  void ShowWork(const WorkState& work) override;
  SDL_Window* NativeWindow() const { return window_; }

  int64_t NowMicros() override;
  void SleepMicros(int64_t micros) override;

 protected:
  // Asks whether to quit although changes would be lost; true to quit. Shows a message box.
  virtual bool AskToQuit(const std::string& question);

 private:
  enum class Frame : uint8_t { WhenDue, Now };

  void Snap(const std::string& path) override;
  void Wait(uint32_t millis) override;

  void HandleEvents();
  void HandleEvent(const SDL_Event& event);
  void Queue(Key key);
  void DeliverLiveKeys();
  void ConfirmQuit();
  bool HandleWindowKey(const SDL_KeyboardEvent& key);
  void ShowIcon();
  void ToggleFullScreen();
  void WriteNumberedScreenshot();
  void ShowNotice(const std::string& notice);
  void ShowTitle();
  void EndNoticeWhenDue();
  void StopIfAsked() const;
  void Draw(Frame frame);
  void Render();
  void PauseMicros(int64_t micros);
  // Real time, for frames, events and waits; NowMicros adds the pauses the title skip passed.
  static int64_t HostMicros();
  bool ScriptPlaying() const { return player_.KeysLeft(); }

  WindowOptions options_;
  ScriptPlayer player_;
  SdlBell bell_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool videoStarted_ = false;
  const uint8_t* videoMemory_ = nullptr;
  TypeAhead* typeAhead_ = nullptr;
  std::deque<Key> liveKeys_;
  FollowingText followingText_ = FollowingText::Types;
  TitleSkip titleSkip_;
  bool quitConfirmed_ = false;
  std::array<uint8_t, kVideoBytes> shown_{};
  bool shownValid_ = false;
  std::vector<uint32_t> pixels_;
  int64_t lastFrameMicros_ = 0;
  int64_t lastEventsMicros_ = 0;
  std::string error_;
  const WorkState* work_ = nullptr;  // the platform's, once the program has named its work
  int64_t noticeEndMicros_ = 0;      // when a notice in the title gives way to the work's name
  uint32_t printedShown_ = 0;        // the printer reports shown (WorkState::PrintedCount)
  int nextScreenshotNumber_ = 1;
};

}  // namespace vellomir
