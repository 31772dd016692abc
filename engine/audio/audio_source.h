#pragma once
// AudioSource: a component that plays sound through a mixer group. It has one main clip
// (Play, Pause, UnPause, Stop, looping, a playback position) and plays any number of one-shot
// clips over it (PlayOneShot). Pause, UnPause and Stop act on the one-shots too, and
// IsPlaying() is true while anything of the source sounds and it is not paused.
//
// Sound advances with the frame's real time (see AudioSystem): a clip of one second started
// in a frame has ended in the first frame at which one second has passed since.
//
// Many plays of the same clip in one frame (a list binding its cells) are coalesced into one
// voice at the loudest of their volumes, and a source keeps at most kMaxOneShotVoices one-shot
// voices: a new one replaces the oldest.
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"

namespace Engine {

class AudioSource : public Component {
 public:
  static constexpr size_t kMaxOneShotVoices = 16;

  AudioSource() = default;
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  // Setting another clip stops the main clip (not the one-shots).
  void SetClip(std::shared_ptr<AudioClip> clip);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Linear volume, 0 to 1 (clamped).
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return group_; }
  void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { group_ = std::move(group); }

  // Plays the main clip from its start (no clip: nothing).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays a clip once over the main clip at volumeScale times the source's volume.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

  bool IsPlaying() const { return (playing_ || !oneShots_.empty()) && !paused_; }
  bool IsPaused() const { return paused_; }
  // The main clip's playback position in seconds (0 when it is not playing).
  double PlaybackTime() const { return position_; }
  void SetPlaybackTime(double seconds);
  // Sounding voices: the main clip and the one-shots.
  size_t VoiceCount() const { return (playing_ ? 1 : 0) + oneShots_.size(); }
  // The one-shot voices' clips, oldest first.
  size_t OneShotCount() const { return oneShots_.size(); }
  const AudioClip* OneShotClipAt(size_t index) const { return oneShots_.at(index).clip.get(); }
  // Volume times the group's gain: the factor the main clip is heard at.
  float OutputGain() const;

  // Engine side: advances (and, with a non-empty span, renders into it) by real seconds.
  void Advance(double seconds, std::span<float> mix, int rate, int channels);
  void DetachFromSystem() { registered_ = false; }

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    double position = 0;
    float volume = 1;
    long long startFrame = 0;
  };
  bool CanPlay(const char* what) const;

  std::shared_ptr<AudioClip> clip_;
  std::shared_ptr<AudioMixerGroup> group_;
  bool loop_ = false;
  float volume_ = 1;
  bool playing_ = false;
  bool paused_ = false;
  double position_ = 0;
  std::vector<Voice> oneShots_;
  bool registered_ = false;
};

}  // namespace Engine
