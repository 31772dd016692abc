/*
 * Carries out the plays, stops, pauses and resumes of one audio event on its source. The public
 * calls decide what happens and start routines for whatever takes time: fades, custom loop passes,
 * the minimum interval, completion callbacks and the count of running plays. Those routines share
 * canPlay_, paused_ and simultaneousAudioPlaying_ with the calls. Stop and Pause first end the
 * player's routines, so the state those would have restored has to be put right by the code that
 * follows.
 */
#include "foundation/audio/audio_clip_player.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

// Note on the routines: awaiters are built in their own statement before co_await, as GCC 12
// destroys a capturing lambda that is a temporary of a co_await operand twice.

namespace Velmo::Audio {
namespace {
// The clip getters return references, so "no clip" needs an object with static lifetime. A
// temporary null pointer would dangle.
const std::shared_ptr<Engine::AudioClip> kNoClip;
}

// A one-shot event's source is shared by its category, so for such an event this tells about that
// source, not about the event alone.
bool AudioClipPlayer::isPlaying() const { return audioSource && audioSource->IsPlaying() && !paused_; }

Engine::RoutineHandle AudioClipPlayer::Run(Engine::Routine routine) {
  if (!routineRunner) return {};
  return routineRunner->StartRoutine(std::move(routine));
}

// Ends fades, loop passes, pending completion callbacks and the counting of plays alike. A cut-off
// CountWhilePlaying no longer takes its play off the count, which is why Stop, Pause and FadeOut
// set the count to 0.
void AudioClipPlayer::StopRoutines() {
  if (routineRunner) routineRunner->StopAllRoutines();
  // The minimum interval's wait is one of the routines: without it nothing would let the
  // event play again.
  canPlay_ = true;
}

float AudioClipPlayer::ClipLength() const {
  const auto& clip = audioSource ? audioSource->Clip() : nullptr;
  return clip ? clip->Length() : 0.0f;
}

// Chooses by the event's SelectionMethod and stores the choice in playerData, so the index belongs
// to the event's data rather than to this player. With no clip or a single one the index is left
// alone.
const std::shared_ptr<Engine::AudioClip>& AudioClipPlayer::GetNextClipData() {
  auto& clips = playerData.AudioClips;
  const int count = static_cast<int>(clips.size());
  if (count == 0) return kNoClip;
  if (count == 1) return clips[0];
  int& last = playerData.lastAudioClipIndex;
  int index = last;
  switch (playerData.SelectionMethod) {
    case SelectionMethod::Sequencial:
      // With three clips and a last index of -1 the plays take 0, 1, 2 and then 0 again. The
      // remainder keeps the sign of its left side, so a last index below -1 could give a negative
      // result, which the next line turns into 0.
      index = (last + 1) % count;
      if (index < 0) index = 0;
      break;
    case SelectionMethod::Random:
      index = Engine::Random::Default().Range(0, count);
      break;
    case SelectionMethod::RandomExceptLast:
      index = Engine::Random::Default().Range(0, count);
      // A repeated draw moves on to the following clip: with three clips, drawing 2 after 2 gives
      // 0. This needs at least two clips, which the early returns above ensure.
      if (index == last) index = (index + 1) % count;
      break;
    case SelectionMethod::First:
      index = 0;
      break;
    // Play sounds the whole list itself in this mode. The clip returned here just shows that there
    // is something to play.
    case SelectionMethod::AllAtOnce:
      break;
    default:
      Engine::Debug::LogWarning(std::string("Selection Method '") + SelectionMethodName(playerData.SelectionMethod) +
                                "' not implemented to get next sound data");
      break;
  }
  last = index;
  // The index may still be -1 here, for AllAtOnce before any choice; the clamp then gives the
  // first clip.
  return clips[static_cast<size_t>(std::clamp(index, 0, count - 1))];
}

const std::shared_ptr<Engine::AudioClip>& AudioClipPlayer::GetLastClipData() const {
  const auto& clips = playerData.AudioClips;
  if (clips.empty()) return kNoClip;
  // Before any clip was chosen the last index is -1: the first clip stands in.
  const int index = std::clamp(playerData.lastAudioClipIndex, 0, static_cast<int>(clips.size()) - 1);
  return clips[static_cast<size_t>(index)];
}

// Does nothing while the minimum interval runs, without a source or clip, or when MaxSimultaneous
// plays are counted already. The clip is chosen before that last test, so a play refused by the
// limit has already advanced the index.
void AudioClipPlayer::Play(float volume, float fadeDuration, std::function<void()> onComplete, bool playLastSound) {
  if (!canPlay_ || !audioSource) return;
  const std::shared_ptr<Engine::AudioClip> clip = playLastSound ? GetLastClipData() : GetNextClipData();
  if (simultaneousAudioPlaying_ >= playerData.MaxSimultaneous || !clip) return;

  Engine::AudioSource& source = *audioSource;
  const float level = playerData.Volume * volume;
  float duration = 0;
  // The clips are layered as one-shots on the source, whatever the looping settings, and the play
  // counts for as long as the longest clip: 1.5 for lengths of 0.5 and 1.5.
  if (playerData.SelectionMethod == SelectionMethod::AllAtOnce) {
    for (const auto& c : playerData.AudioClips) {
      source.PlayOneShot(c, level);
      duration = std::max(duration, c->Length());
    }
  } else {
    duration = clip->Length();
    // One-shots overlap on the shared source, so its clip, loop flag and volume are left alone and
    // fadeDuration has no effect.
    if (playerData.IsOneShot()) {
      source.PlayOneShot(clip, level);
    } else {
      // A new play of a paused event takes over from the pause.
      paused_ = false;
      source.SetClip(clip);
      if (!playerData.IsCustomLoop()) {
        source.SetLoop(playerData.Loop);
        if (fadeDuration != 0) {
          // FadeIn and CustomLoop multiply by the event's Volume themselves. They get the caller's
          // volume, as passing `level` would apply the event's Volume twice.
          Run(FadeIn(volume, fadeDuration, false));
        } else {
          source.SetVolume(level);
          source.Play();
        }
      } else {
        // The source must not loop by itself: CustomLoop recognises the end of a pass by the
        // source going silent.
        source.SetLoop(false);
        Run(CustomLoop(volume, fadeDuration, playerData.LoopFadeOut, clip->Length(), false));
      }
    }
  }
  if (playerData.MinTimeBetweenPlay > 0) {
    canPlay_ = false;
    Run(BlockPlays(playerData.MinTimeBetweenPlay));
  }
  if (onComplete) Run(CompleteWhenSilent(std::move(onComplete)));
  Run(CountWhilePlaying(duration));
}

// One-shot events are left to ring out, since stopping their shared source would cut off other
// events of the category.
void AudioClipPlayer::Stop(float fadeDuration) {
  if (playerData.IsOneShot() || !audioSource || !audioSource->IsPlaying()) return;
  StopRoutines();
  if (fadeDuration != 0) {
    // The fade is cut to what is left of the clip: at second 8 of a 10 second clip, a fade of 5
    // becomes 2.
    Run(FadeOut(std::min(fadeDuration, ClipLength() - static_cast<float>(audioSource->PlaybackTime())), false));
  } else {
    audioSource->Stop();
    simultaneousAudioPlaying_ = 0;
  }
}

void AudioClipPlayer::Pause(float fadeDuration) {
  if (playerData.IsOneShot() || !audioSource || !audioSource->IsPlaying()) return;
  paused_ = true;
  StopRoutines();
  if (fadeDuration != 0) {
    Run(FadeOut(std::min(fadeDuration, ClipLength() - static_cast<float>(audioSource->PlaybackTime())), true));
  } else if (isFadoutStopNoPauseRunning_) {
    // StopRoutines has just ended a fade towards a stop, leaving its flag set. The stop is
    // completed at once instead of turning into a pause.
    isFadoutStopNoPauseRunning_ = false;
    audioSource->Stop();
  } else {
    audioSource->Pause();
  }
  simultaneousAudioPlaying_ = 0;
}

// Resumes a paused looping or stoppable event. If such an event is not paused, it is played anew
// with its last clip, under the usual limits of Play. One-shot events do nothing.
void AudioClipPlayer::UnPause(float fadeDuration, float volume) {
  if (!audioSource) return;
  if (playerData.Loop) {
    if (!paused_) {
      Play(volume, fadeDuration, nullptr, true);
      return;
    }
    paused_ = false;
    if (playerData.IsCustomLoop()) {
      audioSource->SetLoop(false);
      Run(CustomLoop(volume, fadeDuration, playerData.LoopFadeOut, ClipLength(), true));
      return;
    }
  } else {
    if (!playerData.IsStoppable) return;
    if (!paused_) {
      Play(volume, fadeDuration, nullptr, true);
      return;
    }
    paused_ = false;
  }
  audioSource->SetLoop(playerData.Loop);
  if (fadeDuration != 0) {
    Run(FadeIn(volume, fadeDuration, true));
  } else {
    audioSource->SetVolume(playerData.Volume * volume);
    audioSource->UnPause();
  }
}

// Sets the volume from the playback position, taking the lower of the two ramps. With start 0, end
// 10, fadeIn 2 and fadeOut 4, the factor is 0.5 at second 1 and again at second 8. A fade of 0 is
// skipped, which also avoids dividing by zero, and positions past the end give silence rather than
// a negative volume.
void AudioClipPlayer::ApplyFadeFactor(float target, double start, double end, float fadeIn, float fadeOut) {
  const double t = audioSource->PlaybackTime();
  double factor = 1.0;
  if (fadeOut != 0) factor = std::min(factor, (end - t) / fadeOut);
  if (fadeIn != 0) factor = std::min(factor, (t - start) / fadeIn);
  audioSource->SetVolume(static_cast<float>(std::max(0.0, factor) * target));
}

Engine::Routine AudioClipPlayer::FadeIn(float volume, float fadeIn, bool resume) {
  Engine::AudioSource& source = *audioSource;
  if (resume)
    source.UnPause();
  else
    source.Play();
  const float target = volume * playerData.Volume;
  if (!(fadeIn > 0)) co_return;
  float elapsed = 0;
  while (elapsed < fadeIn) {
    source.SetVolume(elapsed / fadeIn * target);
    elapsed += Engine::Time::DeltaTime();
    co_await Engine::NextFrame();
  }
}

// Plays a single pass and then starts the next one as a new routine. The position at the start is
// the base of the fade in, so a pass resumed at second 4 with a fade of 2 is at half volume at
// second 5.
Engine::Routine AudioClipPlayer::CustomLoop(float volume, float fadeIn, float fadeOut, float clipLength, bool resume) {
  Engine::AudioSource& source = *audioSource;
  if (resume)
    source.UnPause();
  else
    source.Play();
  const float target = volume * playerData.Volume;
  const double start = source.PlaybackTime();
  const double end = clipLength;
  ApplyFadeFactor(target, start, end, fadeIn, fadeOut);
  co_await Engine::NextFrame();
  while (source.IsPlaying()) {
    ApplyFadeFactor(target, start, end, fadeIn, fadeOut);
    co_await Engine::NextFrame();
  }
  if (!playerData.Loop) co_return;
  co_await Engine::WaitForSeconds(playerData.DelayBetweenLoops);
  // Later passes use the event's LoopFadeIn, while the first used the fade given by the caller.
  // The clip stays the same: no new one is chosen between passes.
  Run(CustomLoop(volume, playerData.LoopFadeIn, playerData.LoopFadeOut, clipLength, false));
}

// Fades from the current volume, which may itself be partway through a fade: from 0.6 over 2
// seconds, 0.15 is left when 0.5 seconds remain. A length of 0 or less skips the loop and ends the
// sound at once.
Engine::Routine AudioClipPlayer::FadeOut(float fadeOut, bool pausing) {
  Engine::AudioSource& source = *audioSource;
  if (!pausing) isFadoutStopNoPauseRunning_ = true;
  const float startVolume = source.Volume();
  float remaining = fadeOut;
  while (remaining > 0) {
    source.SetVolume(remaining / fadeOut * startVolume);
    remaining -= Engine::Time::DeltaTime();
    co_await Engine::NextFrame();
  }
  if (pausing)
    source.Pause();
  else
    source.Stop();
  simultaneousAudioPlaying_ = 0;
  if (!pausing) isFadoutStopNoPauseRunning_ = false;
}

Engine::Routine AudioClipPlayer::BlockPlays(float seconds) {
  co_await Engine::WaitForSeconds(seconds);
  canPlay_ = true;
}

// The routine outlives the call that started it, so it owns the callback and its own reference to
// the source. A reference that no longer holds a source ends the wait just as silence does.
Engine::Routine AudioClipPlayer::CompleteWhenSilent(std::function<void()> onComplete) {
  Engine::Ref<Engine::AudioSource> source = audioSource;
  auto silent = Engine::WaitWhile([source] { return source && source->IsPlaying(); });
  co_await silent;
  onComplete();
}

Engine::Routine AudioClipPlayer::CountWhilePlaying(float duration) {
  ++simultaneousAudioPlaying_;
  co_await Engine::WaitForSeconds(duration);
  --simultaneousAudioPlaying_;
}

}  // namespace Velmo::Audio
