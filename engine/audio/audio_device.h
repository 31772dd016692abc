#pragma once
// The audio output. The mixer renders each frame's span of sound on the main thread and hands
// it to the device: the SDL device queues it for the sound card; the null device (no audio
// hardware, headless runs, tests with SDL_AUDIODRIVER=dummy) drops it, or keeps it when a test
// asks to listen. Either way the mixer's state advances with the frame clock, so every timing
// is the same with and without sound.
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

struct AudioConfiguration {
  int sampleRate = 48000;
  int channels = 2;          // 1 (mono) or 2 (stereo)
  int dspBufferSize = 1024;  // sample frames per device period
  bool operator==(const AudioConfiguration&) const = default;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual std::string Name() const = 0;
  virtual bool IsNull() const = 0;
  // Opens the output with the wished configuration and returns the one obtained;
  // throws std::runtime_error when there is no output.
  virtual AudioConfiguration Open(const AudioConfiguration& wanted) = 0;
  virtual void Close() = 0;
  // Whether Submit wants rendered sound (when false the mixer does not render).
  virtual bool WantsSamples() const = 0;
  // Interleaved float samples for the current frame.
  virtual void Submit(std::span<const float> samples) = 0;
};

class NullAudioDevice : public AudioDevice {
 public:
  std::string Name() const override { return "null"; }
  bool IsNull() const override { return true; }
  AudioConfiguration Open(const AudioConfiguration& wanted) override;
  void Close() override { open_ = false; }
  bool WantsSamples() const override { return capture_; }
  void Submit(std::span<const float> samples) override;

  // Listening, for tests: keeps everything submitted from now on.
  void SetCapture(bool capture) { capture_ = capture; }
  const std::vector<float>& Captured() const { return captured_; }
  void ClearCaptured() { captured_.clear(); }
  bool IsOpen() const { return open_; }

 private:
  bool open_ = false;
  bool capture_ = false;
  std::vector<float> captured_;
};

// The sound card through SDL's audio queue.
class SdlAudioDevice : public AudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;
  std::string Name() const override;
  bool IsNull() const override { return false; }
  AudioConfiguration Open(const AudioConfiguration& wanted) override;
  void Close() override;
  bool WantsSamples() const override { return device_ != 0; }
  void Submit(std::span<const float> samples) override;

 private:
  unsigned device_ = 0;
  bool subsystem_ = false;
  AudioConfiguration config_;
  std::vector<float> silence_;
};

// The device the platform offers: the null device when SDL_AUDIODRIVER is "dummy",
// SPARVO_AUDIO is "null" or no output opens; otherwise SDL's.
std::unique_ptr<AudioDevice> MakeDefaultAudioDevice();

}  // namespace Engine
