/*
 * Provides two outputs for rendered sound: one that drops or records it, and one that pushes it
 * into SDL's audio queue. The SDL device must be opened before Submit has any effect, and the
 * configuration Open obtained then sets the frame size and the queue limits. The factory chooses
 * between the two from environment variables, without opening either.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace Engine {

AudioConfiguration NullAudioDevice::Open(const AudioConfiguration& wanted) {
  open_ = true;
  return wanted;
}

void NullAudioDevice::Submit(std::span<const float> samples) {
  if (capture_) captured_.insert(captured_.end(), samples.begin(), samples.end());
}

SdlAudioDevice::~SdlAudioDevice() { Close(); }

std::string SdlAudioDevice::Name() const {
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::string("sdl:") + (driver ? driver : "none");
}

AudioConfiguration SdlAudioDevice::Open(const AudioConfiguration& wanted) {
  // Reopening releases the earlier device and subsystem reference first, so neither is leaked.
  Close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(std::string("SDL audio: ") + SDL_GetError());
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = wanted.sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(std::clamp(wanted.channels, 1, 2));
  want.samples = static_cast<Uint16>(std::clamp(wanted.dspBufferSize, 256, 8192));
  SDL_AudioSpec have{};
  // With no callback set, SDL runs the device in queue mode. Only the rate may differ from the
  // request; SDL converts format and channels itself, so Submit can keep queueing floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    // The text is copied before Close, whose SDL calls could replace it.
    const std::string error = SDL_GetError();
    Close();
    throw std::runtime_error("SDL audio device: " + error);
  }
  config_ = {have.freq, have.channels, have.samples};
  // SDL opens devices paused; without this the queue would fill and nothing would sound.
  SDL_PauseAudioDevice(device_, 0);
  return config_;
}

// The device goes before its subsystem, and both markers are reset, so a second call does nothing.
void SdlAudioDevice::Close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

void SdlAudioDevice::Submit(std::span<const float> samples) {
  if (device_ == 0 || samples.empty()) return;
  const Uint32 frameBytes = sizeof(float) * static_cast<Uint32>(config_.channels);
  const Uint32 queued = SDL_GetQueuedAudioSize(device_) / frameBytes;
  const auto rate = static_cast<Uint32>(config_.sampleRate);
  // The game loop may run ahead of the sound card (a fast headless loop) or fall behind (a
  // hitch): keep the queue between 20 and 200 ms so the sound stays close to the picture.
  if (queued > rate / 5) return;
  // Counts are in frames. At 48000 Hz the limits are 9600 and 960; with 480 queued, 2400 - 480 =
  // 1920 frames of silence go in first, bringing the queue to 50 ms before the new samples.
  if (queued < rate / 50) {
    const size_t pad = static_cast<size_t>(rate / 20 - queued) * config_.channels;
    silence_.assign(pad, 0.0f);
    SDL_QueueAudio(device_, silence_.data(), static_cast<Uint32>(pad * sizeof(float)));
  }
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(float)));
}

std::unique_ptr<AudioDevice> MakeDefaultAudioDevice() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  const char* choice = std::getenv("SPARVO_AUDIO");
  if ((driver && std::string_view(driver) == "dummy") || (choice && std::string_view(choice) == "null"))
    return std::make_unique<NullAudioDevice>();
  return std::make_unique<SdlAudioDevice>();
}

}  // namespace Engine
