#pragma once
// AudioManager: plays, stops, pauses and resumes audio events by id, and sets the music and
// sound-effect volumes on the mixer. One lives in the scene; the static calls go to it.
//
//   AudioManager::Play("Tick");
//   AudioManager::SetMusicVolume(PlayerProps::Music() ? 1 : 0);
//
// Init (once the "audio" bundle is loaded) reads the bundle's "AudioClipDatabase", its group
// databases, and makes the players: looping and stoppable events get a child object named
// after the event with a source of their own; one-shot events share the source of their
// category ("OneShot-Mixer-Music", "OneShot-Mixer-SFX").
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/audio/audio_clip_database.h"
#include "foundation/audio/audio_clip_player.h"

namespace Velmo::Audio {

class AudioManager : public Engine::Component {
 public:
  static constexpr const char* MIXER_NAME_MUSIC_VOLUME = "musicVolume";
  static constexpr const char* MIXER_NAME_SFX_VOLUME = "sfxVolume";

  enum class AudioBundle { audio = 0 };

  struct PausedAudioSourceData {
    Engine::Ref<Engine::AudioSource> PausedAudioSource;
    float Volume = 1;
  };

  // The live manager (the latest woken); null when there is none.
  static AudioManager* Instance() { return instance_.Get(); }

  void Init();
  const std::shared_ptr<AudioClipDatabase>& AudioDatabase() const { return db; }

  static void Play(const std::string& audioEventId, float fadeDuration = 0, float volume = 1,
                   std::function<void()> onComplete = {});
  // Replays the last clip chosen.
  static void PlayAgain(const std::string& audioEventId, float fadeDuration = 0, float volume = 1,
                        std::function<void()> onComplete = {});
  static void Stop(const std::string& audioEventId, float fadeDuration = 0);
  static void Pause(const std::string& audioEventId, float fadeDuration = 0);
  static void UnPause(const std::string& audioEventId, float fadeDuration = 0, float volume = 1);
  static void ResetSequencialIndex(const std::string& audioEventId);

  // 0..1 onto -80..0 dB; below 0 is -80 dB, above 1 is 0 dB.
  static void SetMusicVolume(float volume);
  static void SetSFXVolume(float volume);
  static float VolumeToDecibels(float volume);

  // Around a full-screen ad: everything that sounds is paused, then resumed, and the mixer
  // volumes come back as they were.
  void PauseAllSounds();
  void UnpauseAllSounds();

  Engine::RoutineHandle StartChildRoutine(Engine::Routine routine) { return StartRoutine(std::move(routine)); }
  void StopAllChildRoutine() { StopAllRoutines(); }

  // The player of an event; null when there is none.
  AudioClipPlayer* FindPlayer(const std::string& audioEventId) const;
  // Players in the order Init made them.
  const std::vector<std::unique_ptr<AudioClipPlayer>>& AudioClipPlayers() const { return players_; }
  Engine::AudioSource* OneShotSource(MixerCategory category) const;

  std::shared_ptr<AudioClipDatabase> db;
  std::vector<PausedAudioSourceData> pausedAudioSources;
  std::vector<AudioClipPlayer*> pausedAudioClipPlayers;
  float pausedMusicVolume = 0;
  float pausedSfxVolume = 0;
  Engine::AudioConfiguration pausedAudioConfiguration;

 protected:
  void Awake() override;

 private:
  static AudioClipPlayer* PlayerOrLog(const std::string& audioEventId);
  static void SetMixerVolume(const char* parameter, float volume);

  std::vector<std::shared_ptr<AudioClipGroupDatabase>> groups_;
  std::vector<std::unique_ptr<AudioClipPlayer>> players_;
  std::unordered_map<std::string, AudioClipPlayer*> playersById_;
  // By category value: Music, SFX.
  std::vector<Engine::Ref<Engine::AudioSource>> oneShotAudioSources_;
  bool initialised_ = false;

  static Engine::Ref<AudioManager> instance_;
};

// The "audio" bundle's loading and its database.
class AssetBundleExtensionsForAudio {
 public:
  static const char* Name(AudioManager::AudioBundle bundle);
  // The bundle manager's loading routine for "audio" (an empty routine without a manager).
  static Engine::Routine LoadAsyncAssetBundle();
  // The bundle's "AudioClipDatabase"; null when the bundle is not loaded.
  static std::shared_ptr<AudioClipDatabase> LoadDatabase(AudioManager::AudioBundle bundle);
};

}  // namespace Velmo::Audio
