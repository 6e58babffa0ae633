// The web page's host: the canvas shows the 640 x 200 screen (each line twice as tall as a dot
// is wide, scaled by the page's style), the canvas's key events become PC keys, and the
// program's waits yield to the browser (Asyncify), so the page stays responsive while the
// program waits for a key, pauses or polls. It is key source, display and clock at once.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "keys/title_skip.h"
#include "host/web/web_key_map.h"
#include "platform/host_interfaces.h"
#include "platform/video.h"

namespace vellomir {

class WebHost : public KeySource, public Display, public Clock {
 public:
  // Starts taking the key events of the canvas named by the CSS selector.
  explicit WebHost(const char* canvasSelector);
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  void AwaitKey(TypeAhead& typeAhead, int64_t timeoutMicros) override;
  void KeyTaken(TypeAhead& typeAhead) override;
  void Pump(TypeAhead& typeAhead) override;

  void Present(const uint8_t* videoMemory) override;
  void Bell() override;
  void ShowWork(const WorkState& work) override;

  int64_t NowMicros() override;
  void SleepMicros(int64_t micros) override;

  void AttachScreen(const uint8_t* videoMemory) { videoMemory_ = videoMemory; }

 private:
  enum class Frame : uint8_t { WhenDue, Now };
  enum class Wake : uint8_t { AtTime, OnKey };

  static int OnKeyDown(int eventType, const EmscriptenKeyboardEvent* event, void* host);
  static int OnKeyUp(int eventType, const EmscriptenKeyboardEvent* event, void* host);

  // Real time, which frames, yields and waits for a key keep to; the program's clock
  // (NowMicros) runs ahead of it by the title's pauses when they are skipped.
  static int64_t HostMicros();
  void Queue(Key key);
  void DeliverLiveKeys();
  void Draw(Frame frame);
  void YieldIfDue();
  void Yield(int64_t micros, Wake wake = Wake::AtTime);

  TypeAhead* typeAhead_ = nullptr;
  std::deque<Key> liveKeys_;
  uint64_t keysQueued_ = 0;  // every key taken from the browser since the start
  uint64_t keysAtLastWait_ = UINT64_MAX;
  AltKeysHeld altKeys_;
  TitleSkip titleSkip_;
  const uint8_t* videoMemory_ = nullptr;
  std::array<uint8_t, kVideoBytes> shown_{};
  bool shownValid_ = false;
  std::vector<uint32_t> pixels_;
  int64_t lastFrameMicros_ = 0;
  int64_t lastYieldMicros_ = 0;
};

}  // namespace vellomir
