/*
 * Plays one main clip and a list of overlapping one-shot voices, adding both into a mix buffer
 * supplied by the caller. The control methods only change state; Advance renders from the current
 * positions and then moves them on by the elapsed seconds. Positions therefore follow the clock
 * even when the buffer is empty. Awake registers the source with the audio system, and disabling
 * or destroying it stops all its sound.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Engine {
namespace {

// Mixes `clip` from `position` (seconds) into `out` at `gain`; wraps around when looping.
void Render(const AudioClip& clip, double position, bool loop, float gain, std::span<float> out, int rate,
            int channels) {
  const int64_t frames = clip.SampleFrames();
  if (frames == 0 || gain <= 0 || out.empty()) return;
  const int clipChannels = clip.Channels();
  const float* data = clip.Samples().data();
  // Clip frames per output frame: a 44100 Hz clip at a 48000 Hz output moves 0.91875 frames each
  // time.
  const double step = static_cast<double>(clip.Frequency()) / rate;
  double at = position * clip.Frequency();
  const size_t outFrames = out.size() / static_cast<size_t>(channels);
  auto sample = [&](int64_t frame, int channel) {
    // Channels the clip lacks repeat its last one, so a mono clip sounds on both stereo sides.
    return data[frame * clipChannels + std::min(channel, clipChannels - 1)];
  };
  for (size_t i = 0; i < outFrames; ++i, at += step) {
    if (at >= static_cast<double>(frames)) {
      if (!loop) return;
      at = std::fmod(at, static_cast<double>(frames));
    }
    const auto f0 = static_cast<int64_t>(at);
    // At the last frame a loop blends into frame 0, which avoids a jump at the seam; otherwise the
    // last frame is its own neighbour, so nothing past the end is read.
    const int64_t f1 = f0 + 1 < frames ? f0 + 1 : (loop ? 0 : f0);
    // Linear interpolation: at 10.25, values 0.4 and 0.8 in frames 10 and 11 give 0.5.
    const auto frac = static_cast<float>(at - static_cast<double>(f0));
    float* target = &out[i * static_cast<size_t>(channels)];
    if (channels == 1) {
      float sum = 0;
      for (int c = 0; c < clipChannels; ++c) sum += sample(f0, c) + (sample(f1, c) - sample(f0, c)) * frac;
      target[0] += gain * sum / static_cast<float>(clipChannels);
    } else {
      for (int c = 0; c < channels; ++c) target[c] += gain * (sample(f0, c) + (sample(f1, c) - sample(f0, c)) * frac);
    }
  }
}

}  // namespace

AudioSource::~AudioSource() {
  // Covers a source destroyed without OnDestroy; the application or the audio system may already
  // be gone by then.
  if (registered_ && Application::HasCurrent())
    if (auto* system = Application::Current().FindService<AudioSystem>()) system->Unregister(this);
}

void AudioSource::Awake() {
  AudioSystem::Get().Register(this);
  registered_ = true;
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  Stop();
  if (registered_) AudioSystem::Get().Unregister(this);
  registered_ = false;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves playback running; a different one stops the main clip but
  // not the one-shots.
  if (clip == clip_) return;
  clip_ = std::move(clip);
  playing_ = false;
  position_ = 0;
}

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

bool AudioSource::CanPlay(const char* what) const {
  if (IsActiveAndEnabled()) return true;
  Debug::LogWarning(std::string("[AudioSource] ") + what + " on the disabled source '" + Name() + "' is ignored");
  return false;
}

void AudioSource::Play() {
  if (!clip_ || !CanPlay("Play")) return;
  // An unloaded clip has no frames and does not start. Clearing the pause also lets held one-shots
  // continue.
  playing_ = clip_->SampleFrames() > 0;
  paused_ = false;
  position_ = 0;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  position_ = 0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  // An idle source does not become paused, or a later one-shot would stay silent until UnPause or
  // Play.
  if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) {
    Debug::LogWarning("[AudioSource] PlayOneShot was called with no clip");
    return;
  }
  if (clip->SampleFrames() == 0 || !CanPlay("PlayOneShot")) return;
  const long long frame = Time::FrameCount();
  const float volume = std::max(0.0f, volumeScale);
  // The same clip started twice in one frame would add up to a louder copy of itself, so the calls
  // share one voice at the higher volume: 0.5 and 0.8 give 0.8.
  for (Voice& v : oneShots_)
    if (v.clip == clip && v.startFrame == frame) {
      v.volume = std::max(v.volume, volume);
      return;
    }
  // Voices are appended as they start, so the first is the oldest and makes room.
  if (oneShots_.size() >= kMaxOneShotVoices) oneShots_.erase(oneShots_.begin());
  oneShots_.push_back({clip, 0.0, volume, frame});
}

void AudioSource::SetPlaybackTime(double seconds) {
  const double length = clip_ ? clip_->LengthSeconds() : 0.0;
  position_ = std::clamp(seconds, 0.0, length);
}

float AudioSource::OutputGain() const { return volume_ * (group_ ? group_->Gain() : 1.0f); }

void AudioSource::Advance(double seconds, std::span<float> mix, int rate, int channels) {
  if (paused_ || (!playing_ && oneShots_.empty())) return;
  // Without a buffer the gain is not needed; Render returns at once and only the positions move.
  const float gain = mix.empty() ? 0.0f : OutputGain();
  if (playing_) {
    const double length = clip_ ? clip_->LengthSeconds() : 0.0;
    // Catches a clip unloaded while playing, before its zero length could reach fmod.
    if (length <= 0) {
      playing_ = false;
      position_ = 0;
    } else {
      Render(*clip_, position_, loop_, gain, mix, rate, channels);
      position_ += seconds;
      if (position_ >= length) {
        if (loop_) {
          // Keeps the overshoot: in a 2 s loop, 1.9 + 0.3 = 2.2 carries on at 0.2.
          position_ = std::fmod(position_, length);
        } else {
          playing_ = false;
          position_ = 0;
        }
      }
    }
  }
  for (Voice& v : oneShots_) {
    Render(*v.clip, v.position, false, gain * v.volume, mix, rate, channels);
    v.position += seconds;
  }
  // Removal waits until the loop is done, since erasing inside it would invalidate the iteration.
  // A voice whose clip was unloaded has length 0 and goes here too.
  std::erase_if(oneShots_, [](const Voice& v) { return v.position >= v.clip->LengthSeconds(); });
}

}  // namespace Engine
