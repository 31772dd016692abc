#pragma once
// The running application's audio: the output device and every live AudioSource. Once per
// frame, at the start of the frame, the sources advance by the frame's real (unscaled) time,
// so sound keeps playing while the game time scale is 0; when the device listens, the frame's
// span is rendered and submitted. All of it on the main thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/application.h"

namespace Engine {

class AudioSource;

class AudioSystem : public Service {
 public:
  AudioSystem();
  ~AudioSystem() override;

  // The running application's audio (made on first use).
  static AudioSystem& Get();

  const AudioConfiguration& Configuration() const { return config_; }
  // Closes the output and opens it again with the configuration; sources keep their state.
  // False (and the null device) when the output cannot be opened.
  bool Reset(const AudioConfiguration& config);
  // Times the output was restarted by Reset.
  int RestartCount() const { return restarts_; }

  AudioDevice& Device() { return *device_; }
  // Replaces the output (tests listen through a capturing null device).
  void SetDevice(std::unique_ptr<AudioDevice> device);

  // AudioSource side.
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  size_t SourceCount() const { return sources_.size(); }

  // Advances every source by the given real seconds (the per-frame system calls it).
  void Advance(double seconds);

 private:
  void OpenDevice(const AudioConfiguration& wanted);

  std::unique_ptr<AudioDevice> device_;
  AudioConfiguration config_;
  std::vector<AudioSource*> sources_;
  std::vector<float> mix_;
  double pendingFrames_ = 0;
  double lastTime_ = 0;
  int restarts_ = 0;
  Application::SystemId system_ = 0;
};

// The output configuration, as games save and re-apply it.
class AudioSettings {
 public:
  static AudioConfiguration GetConfiguration();
  // Re-applies a configuration, restarting the output.
  static bool Reset(const AudioConfiguration& config);
  // "null" or "sdl:<driver>".
  static std::string DeviceName();
};

}  // namespace Engine
