/*
 * Builds an AudioClipPlayer for each event of the loaded database and routes the static calls to
 * it by event id. Awake publishes the instance and Init then loads the data, creates the sources
 * and fills the lookup; until that has happened, a call by id finds no player and logs an error.
 * The manager also converts volumes for the mixer and can pause whatever is sounding, remembering
 * it for a later resume.
 */
#include "foundation/audio/audio_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/bundles/asset_bundle_manager.h"

namespace Velmo::Audio {

Engine::Ref<AudioManager> AudioManager::instance_;

void AudioManager::Awake() {
  instance_ = this;
  pausedAudioSources.clear();
  pausedAudioClipPlayers.clear();
}

// A database that cannot be loaded leaves initialised_ false, so Init may be called again later. A
// group that cannot be loaded is logged and skipped, and the others still get their players.
void AudioManager::Init() {
  if (initialised_) {
    Engine::Debug::LogWarning("[AudioManager] Init was called again; the players stay as they are", this);
    return;
  }
  db = AssetBundleExtensionsForAudio::LoadDatabase(AudioBundle::audio);
  if (!db) {
    Engine::Debug::LogError("The AudioManager database loading has failed.", this);
    return;
  }
  initialised_ = true;

  std::vector<AudioClipPlayerData*> data;
  auto* bundles = AssetBundle::AssetBundleManager::Instance();
  for (const AudioClipGroup& group : db->audioClipGroups) {
    if (group.Path.empty()) {
      Engine::Debug::LogError("AudioClipGroup '" + group.Id + "' path isn't set. It won't be loaded.", this);
      continue;
    }
    auto loaded = bundles ? bundles->LoadAssetBundleAsset<AudioClipGroupDatabase>(
                                AssetBundleExtensionsForAudio::Name(AudioBundle::audio), group.Path)
                          : nullptr;
    if (!loaded) {
      Engine::Debug::LogError("AudioClipGroup '" + group.Id + "' at '" + group.Path + "' could not be loaded.", this);
      continue;
    }
    groups_.push_back(loaded);
    // These pointers lead into the group's own vector, and the players keep references to the same
    // entries. The group must therefore stay alive, and its AudioClipPlayers must not be resized
    // afterwards.
    for (auto& player : loaded->AudioClipPlayers) data.push_back(&player);
  }

  Engine::Transform* root = &GetTransform();
  // The sources are later found by using the category's value as index, so this order, Music at 0
  // and SFX at 1, must match the enumeration.
  for (MixerCategory category : {MixerCategory::Music, MixerCategory::SFX}) {
    auto& object = Engine::GameObject::Create(std::string("OneShot-Mixer-") + MixerCategoryName(category), root);
    auto& source = object.AddComponent<Engine::AudioSource>();
    source.SetOutputAudioMixerGroup(category == MixerCategory::SFX ? db->sfxMixerGroup : db->musicMixerGroup);
    oneShotAudioSources_.emplace_back(source);
  }

  for (AudioClipPlayerData* player : data) {
    Engine::AudioSource* source;
    // One-shot events can overlap on their category's source. Looping and stoppable ones need
    // their own, because they set its clip, volume and loop flag and stop or pause it.
    if (player->IsOneShot()) {
      source = oneShotAudioSources_[static_cast<size_t>(player->Category)].Get();
    } else {
      auto& object = Engine::GameObject::Create(player->AudioEventId, root);
      source = &object.AddComponent<Engine::AudioSource>();
      source->SetOutputAudioMixerGroup(player->Category == MixerCategory::SFX ? db->sfxMixerGroup : db->musicMixerGroup);
    }
    // An id may occur once across all groups, since it is the key by which calls find their
    // player.
    if (playersById_.contains(player->AudioEventId))
      throw std::invalid_argument("An item with the same key has already been added. Key: " + player->AudioEventId);
    // Each player gets its own runner even on a shared source. StopRoutines ends everything on a
    // runner, so sharing one would let an event end the routines of others.
    auto& runner = source->GetGameObject().AddComponent<AudioRoutineRunner>();
    players_.push_back(std::make_unique<AudioClipPlayer>(*player, *source, runner));
    // The map holds plain pointers. They stay valid while players_ grows, because each player is
    // allocated on its own.
    playersById_.emplace(player->AudioEventId, players_.back().get());
  }
}

AudioClipPlayer* AudioManager::FindPlayer(const std::string& audioEventId) const {
  auto it = playersById_.find(audioEventId);
  return it == playersById_.end() ? nullptr : it->second;
}

// Gives null for an unknown category and also before Init has created the sources.
Engine::AudioSource* AudioManager::OneShotSource(MixerCategory category) const {
  const auto i = static_cast<size_t>(category);
  return i < oneShotAudioSources_.size() ? oneShotAudioSources_[i].Get() : nullptr;
}

// Common lookup of the static calls. A missing manager and an unknown id are logged alike and give
// null, so callers just skip their work.
AudioClipPlayer* AudioManager::PlayerOrLog(const std::string& audioEventId) {
  AudioManager* manager = Instance();
  AudioClipPlayer* player = manager ? manager->FindPlayer(audioEventId) : nullptr;
  if (!player)
    Engine::Debug::LogError("The audio event id \"" + audioEventId +
                                "\" doesn't exist Audio Clip Database! You might also check if the assetbundle have been "
                                "saved and loaded correctly",
                            manager);
  return player;
}

// The player takes volume before fadeDuration, the reverse of the order here. Both are floats, so
// the compiler would not notice a swap.
void AudioManager::Play(const std::string& audioEventId, float fadeDuration, float volume, std::function<void()> onComplete) {
  if (auto* player = PlayerOrLog(audioEventId)) player->Play(volume, fadeDuration, std::move(onComplete), false);
}

void AudioManager::PlayAgain(const std::string& audioEventId, float fadeDuration, float volume,
                             std::function<void()> onComplete) {
  if (auto* player = PlayerOrLog(audioEventId)) player->Play(volume, fadeDuration, std::move(onComplete), true);
}

void AudioManager::Stop(const std::string& audioEventId, float fadeDuration) {
  if (auto* player = PlayerOrLog(audioEventId)) player->Stop(fadeDuration);
}

void AudioManager::Pause(const std::string& audioEventId, float fadeDuration) {
  if (auto* player = PlayerOrLog(audioEventId)) player->Pause(fadeDuration);
}

void AudioManager::UnPause(const std::string& audioEventId, float fadeDuration, float volume) {
  if (auto* player = PlayerOrLog(audioEventId)) player->UnPause(fadeDuration, volume);
}

// With -1 as last index, the next play of a sequential event with several clips takes clip 0.
void AudioManager::ResetSequencialIndex(const std::string& audioEventId) {
  if (auto* player = PlayerOrLog(audioEventId)) player->playerData.lastAudioClipIndex = -1;
}

// Maps 0 to 1 in a straight line onto -80 to 0 decibels: 0 gives -80, 0.5 gives -40 and 1 gives 0.
// Higher values are held at 0 and negative ones at -80.
float AudioManager::VolumeToDecibels(float volume) {
  if (volume < 0) return -80.0f;
  return std::min(volume, 1.0f) * 80.0f - 80.0f;
}

void AudioManager::SetMixerVolume(const char* parameter, float volume) {
  AudioManager* manager = Instance();
  if (!manager || !manager->db || !manager->db->audioMixer) {
    // The stored switches are applied again once audio is initialised.
    Engine::Debug::Log(std::string("[AudioManager] ") + parameter + " set before the mixer was loaded: ignored");
    return;
  }
  manager->db->audioMixer->SetFloat(parameter, VolumeToDecibels(volume));
}

void AudioManager::SetMusicVolume(float volume) { SetMixerVolume(MIXER_NAME_MUSIC_VOLUME, volume); }

void AudioManager::SetSFXVolume(float volume) { SetMixerVolume(MIXER_NAME_SFX_VOLUME, volume); }

// Records the mixer volumes, the audio configuration and what is sounding, then pauses it. The
// lists are cleared first, so a second call replaces what the earlier one remembered.
void AudioManager::PauseAllSounds() {
  if (db && db->audioMixer) {
    db->audioMixer->GetFloat(MIXER_NAME_MUSIC_VOLUME, pausedMusicVolume);
    db->audioMixer->GetFloat(MIXER_NAME_SFX_VOLUME, pausedSfxVolume);
  }
  pausedAudioConfiguration = Engine::AudioSettings::GetConfiguration();
  pausedAudioSources.clear();
  pausedAudioClipPlayers.clear();
  // Shared sources are paused directly, because AudioClipPlayer::Pause ignores one-shot events.
  for (auto& source : oneShotAudioSources_) {
    if (!source || !source->IsPlaying()) continue;
    source->Pause();
    pausedAudioSources.push_back({source, source->Volume()});
  }
  for (auto& player : players_) {
    // An event that was paused on its own does not count as playing. It is not recorded here and
    // so stays paused when UnpauseAllSounds runs.
    if (!player->isPlaying()) continue;
    player->Pause(0);
    pausedAudioClipPlayers.push_back(player.get());
  }
  Engine::Debug::Log("All active sounds paused.");
}

void AudioManager::UnpauseAllSounds() {
  Engine::AudioSettings::Reset(pausedAudioConfiguration);
  for (auto& paused : pausedAudioSources) {
    // A source may have gone away since the pause, so its reference is tested before use.
    if (!paused.PausedAudioSource) continue;
    paused.PausedAudioSource->SetVolume(paused.Volume);
    paused.PausedAudioSource->UnPause();
  }
  // Without a fade and with a volume of 1, each event resumes at its authored Volume.
  for (AudioClipPlayer* player : pausedAudioClipPlayers) player->UnPause(0, 1);
  if (db && db->audioMixer) {
    db->audioMixer->SetFloat(MIXER_NAME_MUSIC_VOLUME, pausedMusicVolume);
    db->audioMixer->SetFloat(MIXER_NAME_SFX_VOLUME, pausedSfxVolume);
  }
  pausedAudioSources.clear();
  pausedAudioClipPlayers.clear();
  Engine::Debug::Log("All previously active sounds unpaused.");
}

const char* AssetBundleExtensionsForAudio::Name(AudioManager::AudioBundle) { return "audio"; }

Engine::Routine AssetBundleExtensionsForAudio::LoadAsyncAssetBundle() {
  auto* manager = AssetBundle::AssetBundleManager::Instance();
  if (!manager) {
    Engine::Debug::LogError("[AudioManager] There is no AssetBundleManager to load the audio bundle");
    // Callers get a routine that ends at once, so they can run or await the result without a
    // check. The lambda captures nothing, so the coroutine does not depend on the temporary
    // closure.
    return [] () -> Engine::Routine { co_return; }();
  }
  return manager->LoadAsyncAssetBundle(Name(AudioManager::AudioBundle::audio));
}

// Null when there is no bundle manager; Init then logs the failed load.
std::shared_ptr<AudioClipDatabase> AssetBundleExtensionsForAudio::LoadDatabase(AudioManager::AudioBundle bundle) {
  auto* manager = AssetBundle::AssetBundleManager::Instance();
  if (!manager) return nullptr;
  return manager->LoadAssetBundleAsset<AudioClipDatabase>(Name(bundle), "AudioClipDatabase");
}

}  // namespace Velmo::Audio
