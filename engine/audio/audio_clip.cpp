/*
 * Makes clips of interleaved float samples from WAV bytes, a bundle entry's bytes, or generated
 * silence and sine tones. Each route ends in the constructor, which checks the format and derives
 * the frame count the length is worked out from. FromWav converts the sample format alone, so a
 * clip keeps the rate and channels of its data. Unloading empties the samples and the frame count
 * together.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

#include <filesystem>

namespace Engine {

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : LoadedAsset(std::move(name)), frequency_(frequency), channels_(channels), samples_(std::move(samples)) {
  // The channel test comes before the modulo, so zero channels throws instead of dividing by zero.
  if (frequency <= 0 || channels <= 0 || samples_.size() % static_cast<size_t>(channels) != 0)
    throw std::invalid_argument("AudioClip '" + Name() + "': bad format");
  frames_ = static_cast<int64_t>(samples_.size() / static_cast<size_t>(channels));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const uint8_t> wav) {
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  if (!rw) throw std::runtime_error("AudioClip '" + name + "': " + SDL_GetError());
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 hands rw over to SDL, which closes it on failure as well, so neither path frees it here.
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length))
    throw std::runtime_error("AudioClip '" + name + "' is no readable WAV: " + SDL_GetError());

  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels, spec.freq) < 0) {
    SDL_FreeWAV(buffer);
    throw std::runtime_error("AudioClip '" + name + "': unsupported sample format");
  }
  // SDL converts in place, so the buffer needs room for growth: 1000 bytes of 16-bit sound become
  // 2000 bytes of float.
  std::vector<uint8_t> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
  std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0)
    throw std::runtime_error("AudioClip '" + name + "': conversion failed");
  // len_cvt is filled in by SDL_ConvertAudio, so data that is already float must use the loaded
  // length.
  const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  // Integer division drops a trailing partial frame, which keeps the constructor's
  // multiple-of-channels rule: 20 stereo bytes are 5 floats, 2 frames, 4 samples kept.
  const size_t frameCount = bytes / sizeof(float) / spec.channels;
  std::vector<float> samples(frameCount * spec.channels);
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
  return std::make_shared<AudioClip>(std::move(name), spec.freq, spec.channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Silence(std::string name, double seconds, int frequency) {
  const auto frames = static_cast<size_t>(std::llround(seconds * frequency));
  return std::make_shared<AudioClip>(std::move(name), frequency, 1, std::vector<float>(frames, 0.0f));
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, double seconds, double hertz, int frequency) {
  const auto frames = static_cast<size_t>(std::llround(seconds * frequency));
  std::vector<float> samples(frames);
  for (size_t i = 0; i < frames; ++i)
    samples[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(i) / frequency));
  return std::make_shared<AudioClip>(std::move(name), frequency, 1, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::LoadFromBundle(AssetBundle&, const std::string& path, std::vector<uint8_t> bytes) {
  std::string name = std::filesystem::path(path).stem().string();
  return FromWav(std::move(name), bytes);
}

void AudioClip::ReleasePayload() {
  samples_.clear();
  // clear() alone would keep the capacity; this asks for the memory back.
  samples_.shrink_to_fit();
  frames_ = 0;
}

}  // namespace Engine
