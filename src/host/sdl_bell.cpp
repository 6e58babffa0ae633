#include "host/sdl_bell.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "host/quiet_stderr.h"

namespace vellomir {

namespace {

constexpr int kSampleRate = 22050;
constexpr int kToneHz = 880;
constexpr int kBeepMillis = 100;
constexpr int16_t kAmplitude = 4000;
// Rings that come while this much is still queued are dropped rather than piled up.
constexpr Uint32 kMostQueuedBytes = kSampleRate * sizeof(int16_t) * kBeepMillis / 1000;

}  // namespace

SdlBell::~SdlBell() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlBell::Open() {
  if (device_ != 0) return true;
  if (unavailable_) return false;
  unavailable_ = true;  // until it opens
  // Without a sound device the bell is silent, and nothing is lost: no word of it is said.
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  audioStarted_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) return false;
  unavailable_ = false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlBell::Ring() {
  if (!Open()) return;
  if (SDL_GetQueuedAudioSize(device_) >= kMostQueuedBytes) return;
  constexpr int kSamples = kSampleRate * kBeepMillis / 1000;
  // Whole samples: 22050 / 880 gives 25, halved 12, so a full wave takes 24 samples.
  constexpr int kHalfPeriod = kSampleRate / kToneHz / 2;
  std::vector<int16_t> samples(kSamples);
  for (int i = 0; i < kSamples; ++i) {
    samples[size_t(i)] = ((i / kHalfPeriod) % 2) ? kAmplitude : int16_t(-kAmplitude);
  }
  SDL_QueueAudio(device_, samples.data(), Uint32(samples.size() * sizeof(int16_t)));
}

}  // namespace vellomir
