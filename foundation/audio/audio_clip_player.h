#pragma once
// AudioClipPlayer: plays one audio event by its rules: which clip comes next, looping (with a
// delay and fades between passes), how many plays may sound at once and how soon the event
// may play again. Looping and stoppable events have a source of their own; one-shot events
// play on the shared source of their mixer category. Fades, delays and intervals run in game
// time on the player's routine runner.
#include <functional>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/audio/audio_clip_database.h"

namespace Velmo::Audio {

// Where a player's routines run: one per player, on its source's scene object.
class AudioRoutineRunner : public Engine::Component {};

class AudioClipPlayer {
 public:
  AudioClipPlayer(AudioClipPlayerData& data, Engine::AudioSource& source, AudioRoutineRunner& runner)
      : playerData(data), audioSource(source), routineRunner(runner) {}

  AudioClipPlayerData& playerData;
  Engine::Ref<Engine::AudioSource> audioSource;
  Engine::Ref<AudioRoutineRunner> routineRunner;

  void Play(float volume, float fadeDuration, std::function<void()> onComplete, bool playLastSound);
  void Stop(float fadeDuration);
  void Pause(float fadeDuration);
  void UnPause(float fadeDuration, float volume);

  // The source plays and the player is not paused.
  bool isPlaying() const;
  bool IsPaused() const { return paused_; }
  bool CanPlay() const { return canPlay_; }
  int SimultaneousAudioPlaying() const { return simultaneousAudioPlaying_; }

  // The clip the next play takes (advancing the event's last clip index), and the last one.
  const std::shared_ptr<Engine::AudioClip>& GetNextClipData();
  const std::shared_ptr<Engine::AudioClip>& GetLastClipData() const;

 private:
  Engine::RoutineHandle Run(Engine::Routine routine);
  void StopRoutines();
  float ClipLength() const;
  void ApplyFadeFactor(float target, double start, double end, float fadeIn, float fadeOut);

  Engine::Routine FadeIn(float volume, float fadeIn, bool resume);
  Engine::Routine CustomLoop(float volume, float fadeIn, float fadeOut, float clipLength, bool resume);
  Engine::Routine FadeOut(float fadeOut, bool pausing);
  Engine::Routine BlockPlays(float seconds);
  Engine::Routine CompleteWhenSilent(std::function<void()> onComplete);
  Engine::Routine CountWhilePlaying(float duration);

  int simultaneousAudioPlaying_ = 0;
  bool canPlay_ = true;
  bool paused_ = false;
  bool isFadoutStopNoPauseRunning_ = false;
};

}  // namespace Velmo::Audio
