/*
 * Keeps the list of live sources moving in step with real time and hands their mixed sound to the
 * output device. The constructor opens a device and adds a frame-start system. That system
 * measures the time since its last run and passes it to Advance, which lets the sources render
 * into one shared buffer and submits it. When a device fails to open, a null device takes its
 * place, so the rest of the code can use device_ without checking for failure.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Engine {

AudioSystem::AudioSystem() {
  device_ = MakeDefaultAudioDevice();
  OpenDevice(AudioConfiguration{});
  Application& app = Application::Current();
  // Read before the system is added, so the first step covers only time since this service was
  // made.
  lastTime_ = Time::UnscaledTime();
  system_ = app.AddSystem(Application::Stage::FrameStart, -1000, [this] {
    const double now = Time::UnscaledTime();
    Advance(now - lastTime_);
    lastTime_ = now;
  });
}

AudioSystem::~AudioSystem() {
  if (Application::HasCurrent()) Application::Current().RemoveSystem(system_);
  for (AudioSource* source : sources_) source->DetachFromSystem();
  if (device_) device_->Close();
}

AudioSystem& AudioSystem::Get() { return Application::Current().GetService<AudioSystem>(); }

void AudioSystem::OpenDevice(const AudioConfiguration& wanted) {
  try {
    config_ = device_->Open(wanted);
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("[Audio] No audio output (") + e.what() + "); sound is off for this run");
    device_ = std::make_unique<NullAudioDevice>();
    config_ = device_->Open(wanted);
  }
  // The carried fraction was counted at the former sample rate.
  pendingFrames_ = 0;
}

bool AudioSystem::Reset(const AudioConfiguration& config) {
  device_->Close();
  ++restarts_;
  // Must be read before OpenDevice, which may swap in the null device. The result is false only
  // when a real device was lost.
  const bool wasReal = !device_->IsNull();
  OpenDevice(config);
  return !wasReal || !device_->IsNull();
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
  if (device_) device_->Close();
  device_ = std::move(device);
  OpenDevice(config_);
}

void AudioSystem::Register(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) { std::erase(sources_, source); }

void AudioSystem::Advance(double seconds) {
  if (seconds <= 0) return;
  std::span<float> mix;
  if (device_->WantsSamples()) {
    // Carries the fraction of a frame over: at 44100 Hz, steps of 1/64 s need 689.0625 frames, so
    // fifteen steps render 689 and the sixteenth 690.
    pendingFrames_ += seconds * config_.sampleRate;
    const auto frames = static_cast<size_t>(std::floor(pendingFrames_));
    pendingFrames_ -= static_cast<double>(frames);
    mix_.assign(frames * static_cast<size_t>(config_.channels), 0.0f);
    mix = mix_;
  }
  // A source may stop or finish while it advances, never register or unregister: index loop.
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->Advance(seconds, mix, config_.sampleRate, config_.channels);
  if (device_->WantsSamples()) {
    // Overlapping sources can add up to more than full scale.
    for (float& s : mix_) s = std::clamp(s, -1.0f, 1.0f);
    device_->Submit(mix_);
  }
}

AudioConfiguration AudioSettings::GetConfiguration() { return AudioSystem::Get().Configuration(); }

bool AudioSettings::Reset(const AudioConfiguration& config) { return AudioSystem::Get().Reset(config); }

std::string AudioSettings::DeviceName() { return AudioSystem::Get().Device().Name(); }

}  // namespace Engine
