#pragma once
// AudioClip: decoded sound, kept as 32-bit float samples (interleaved when there are several
// channels) at the clip's own sample rate. Clips come from WAV data (the "audio" bundle ships
// 8- or 16-bit PCM and 32-bit float WAV) or are made from samples in code.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/io/loaded_asset.h"

namespace Engine {

class AssetBundle;

class AudioClip : public LoadedAsset {
 public:
  // Throws std::invalid_argument when frequency or channels are not positive or the sample
  // count is not a multiple of the channels.
  AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);

  // Decodes a WAV file; throws std::runtime_error naming the clip when the data is no WAV
  // that can be read.
  static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const uint8_t> wav);
  // A clip of silence of the given length (tests and placeholders).
  static std::shared_ptr<AudioClip> Silence(std::string name, double seconds, int frequency = 44100);
  // A sine tone at full scale (tests).
  static std::shared_ptr<AudioClip> Tone(std::string name, double seconds, double hertz, int frequency = 44100);

  // How a bundle makes a clip of one of its entries.
  static std::shared_ptr<AudioClip> LoadFromBundle(AssetBundle& bundle, const std::string& path,
                                                   std::vector<uint8_t> bytes);

  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }
  // Sample frames (one sample per channel each); 0 once unloaded.
  int64_t SampleFrames() const { return frames_; }
  // Seconds; 0 once unloaded.
  float Length() const { return static_cast<float>(LengthSeconds()); }
  double LengthSeconds() const { return static_cast<double>(frames_) / frequency_; }
  const std::vector<float>& Samples() const { return samples_; }

 protected:
  void ReleasePayload() override;

 private:
  int frequency_;
  int channels_;
  int64_t frames_;
  std::vector<float> samples_;
};

}  // namespace Engine
