#include "host/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>

#include "files/screen_picture.h"

namespace vellomir {

namespace {

constexpr int64_t kFrameMicros = 16000;          // at most one picture per display refresh
constexpr int64_t kYieldIntervalMicros = 50000;  // a busy program lets the page breathe this often
constexpr int64_t kWaitSliceMicros = 50000;      // a wait for a key, if none comes, looks again
constexpr int64_t kMicrosPerMilli = 1000;

// Draws the screen's pixels into the canvas. Lit and dark pixels (opaque white and black) are
// the same four bytes as ARGB words and as the canvas's RGBA bytes.
EM_JS(void, PutScreenPixels, (const uint32_t* pixels, int width, int height), {
  Module.vellomirPage.drawScreen(HEAPU8.subarray(pixels, pixels + width * height * 4), width,
                                 height);
});

// Tells the page that the program waits for a key with nothing typed ahead, and how many keys
// it has taken from the browser by then; -1 once a key is pressed, until it waits again. (A
// wait with a time-out that ends without a key is still waiting.)
EM_JS(void, PublishWaiting, (double keysTaken), { Module.vellomirPage.waiting(keysTaken); });

EM_JS(void, RingBell, (), { Module.vellomirPage.bell(); });

// Hands the browser its turn for `millis` (Asyncify unwinds the program meanwhile); a sleep
// that waits for a key ends early when one is pressed.
EM_ASYNC_JS(void, SleepInBrowser, (double millis, int endOnKey), {
  await new Promise((resolve) => {
    const timer = setTimeout(end, millis);
    function end() {
      clearTimeout(timer);
      Module.vellomirEndSleep = null;
      resolve();
    }
    if (endOnKey) Module.vellomirEndSleep = end;
  });
});

EM_JS(void, EndSleepForKey, (), {
  if (Module.vellomirEndSleep) Module.vellomirEndSleep();
});

// The work's name in the PC's bytes ("DOG page 1 of 2"), for the page's title.
EM_JS(void, ShowWorkName, (const char* name, size_t length),
      { Module.vellomirPage.workNamed(HEAPU8.slice(name, name + length)); });

}  // namespace

WebHost::WebHost(const char* canvasSelector) {
  pixels_.assign(size_t(kScreenWidthDots) * kScreenHeightLines, kDarkPixel);
  emscripten_set_keydown_callback(canvasSelector, this, true, &WebHost::OnKeyDown);
  emscripten_set_keyup_callback(canvasSelector, this, true, &WebHost::OnKeyUp);
  lastYieldMicros_ = HostMicros();
}

int WebHost::OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* host) {
  auto& self = *static_cast<WebHost*>(host);
  TrackAltKeys(*event, true, self.altKeys_);
  const std::optional<Key> key = MapBrowserKey(*event, self.altKeys_);
  if (!key) return EM_FALSE;  // the browser keeps what the program has no use for
  self.Queue(*key);
  return EM_TRUE;  // the browser's own meaning of the key is prevented
}

int WebHost::OnKeyUp(int, const EmscriptenKeyboardEvent* event, void* host) {
  auto& self = *static_cast<WebHost*>(host);
  TrackAltKeys(*event, false, self.altKeys_);
  return EM_FALSE;
}

void WebHost::AwaitKey(TypeAhead& typeAhead, int64_t timeoutMicros) {
  typeAhead_ = &typeAhead;
  titleSkip_.StartUpEnded();
  // What a key did is shown the moment the program is done with it; a wait after a wait (a
  // blinking cursor) keeps to the display's rate.
  const bool firstSinceKey = keysQueued_ != keysAtLastWait_;
  keysAtLastWait_ = keysQueued_;
  Draw(firstSinceKey ? Frame::Now : Frame::WhenDue);
  DeliverLiveKeys();
  if (typeAhead.Empty()) PublishWaiting(double(keysQueued_));
  const int64_t deadline = timeoutMicros < 0 ? -1 : HostMicros() + timeoutMicros;
  while (typeAhead.Empty()) {
    int64_t slice = kWaitSliceMicros;
    if (deadline >= 0) {
      const int64_t remaining = deadline - HostMicros();
      if (remaining <= 0) {
        YieldIfDue();  // a wait of no time, over and over, must still let the page breathe
        break;
      }
      slice = std::min(slice, remaining);
    }
    Yield(slice, Wake::OnKey);
    DeliverLiveKeys();
  }
}

void WebHost::KeyTaken(TypeAhead& typeAhead) {
  typeAhead_ = &typeAhead;
  DeliverLiveKeys();
}

void WebHost::Pump(TypeAhead& typeAhead) {
  typeAhead_ = &typeAhead;
  YieldIfDue();
  DeliverLiveKeys();
  Draw(Frame::WhenDue);
}

void WebHost::Present(const uint8_t* videoMemory) {
  videoMemory_ = videoMemory;
  Draw(Frame::WhenDue);
  YieldIfDue();
}

void WebHost::Bell() {
  RingBell();
}

void WebHost::ShowWork(const WorkState& work) {
  const std::string_view name = work.Name();
  ShowWorkName(name.data(), name.size());
}

int64_t WebHost::NowMicros() {
  return titleSkip_.Now(HostMicros());
}

void WebHost::SleepMicros(int64_t micros) {
  const int64_t real = titleSkip_.RealPartOf(micros);
  if (real > 0) {
    Yield(real);
  } else {
    YieldIfDue();  // a skipped title still lets the page breathe
  }
  DeliverLiveKeys();
}

int64_t WebHost::HostMicros() {
  return static_cast<int64_t>(emscripten_get_now() * kMicrosPerMilli);
}

void WebHost::Queue(Key key) {
  if (titleSkip_.TakesKey(key)) return;
  ++keysQueued_;
  PublishWaiting(-1);
  if (liveKeys_.size() < TypeAhead::kCapacity) liveKeys_.push_back(key);
  EndSleepForKey();
}

void WebHost::DeliverLiveKeys() {
  if (!typeAhead_) return;
  while (!liveKeys_.empty()) {
    typeAhead_->Push(liveKeys_.front());  // a full type-ahead drops the key, as the BIOS does
    liveKeys_.pop_front();
  }
}

void WebHost::Draw(Frame frame) {
  if (!videoMemory_) return;
  const int64_t now = HostMicros();
  if (frame == Frame::WhenDue && now - lastFrameMicros_ < kFrameMicros) return;
  if (shownValid_ && std::memcmp(shown_.data(), videoMemory_, kVideoBytes) == 0) return;
  std::memcpy(shown_.data(), videoMemory_, kVideoBytes);
  shownValid_ = true;
  ConvertScreenToPixels(shown_.data(), pixels_.data(), kScreenWidthDots);
  PutScreenPixels(pixels_.data(), kScreenWidthDots, kScreenHeightLines);
  lastFrameMicros_ = now;
}

void WebHost::YieldIfDue() {
  if (HostMicros() - lastYieldMicros_ >= kYieldIntervalMicros) Yield(0);
}

void WebHost::Yield(int64_t micros, Wake wake) {
  // A picture held back for the display's rate is shown before a sleep of a frame or more.
  Draw(micros >= kFrameMicros ? Frame::Now : Frame::WhenDue);
  // The browser runs its events (keys, timers, drawing) only while the program sleeps here.
  SleepInBrowser(double((micros + kMicrosPerMilli - 1) / kMicrosPerMilli), wake == Wake::OnKey);
  lastYieldMicros_ = HostMicros();
}

}  // namespace vellomir
