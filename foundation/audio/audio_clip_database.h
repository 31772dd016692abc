#pragma once
// The audio events' authored data, assets of the "audio" bundle read from JSON:
//
//   AudioClipDatabase.json  {"audioClipGroups": [{"Id": "Interface", "Path": "groups/Interface.json"}, ...],
//                            "audioMixer": "AudioMixer", "musicMixerGroup": "Music", "sfxMixerGroup": "SFX"}
//   groups/Interface.json   {"Id": "Interface", "AudioClipPlayers": [
//                              {"AudioEventId": "Tick", "AudioClips": ["clips/tick"], "Category": "SFX",
//                               "Volume": 0.6, "MaxSimultaneous": 3, "MinTimeBetweenPlay": 0.03}, ...]}
//
// An event's fields and their defaults are those of AudioClipPlayerData; enumerations are
// written by name ("RandomExceptLast", "SFX") or value. The readers reject authoring errors
// (a missing id, clip or required value, a clip the bundle lacks, a bound broken) with a
// message naming the asset and the key. Duplicate ids across groups are the manager's
// business (its Init reports them).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/io/loaded_asset.h"

namespace Engine {
class AssetBundle;
}

namespace Velmo::Audio {

enum class SelectionMethod { Sequencial = 0, Random = 1, RandomExceptLast = 2, First = 3, AllAtOnce = 4 };
enum class MixerCategory { Music = 0, SFX = 1 };

const char* SelectionMethodName(SelectionMethod method);
const char* MixerCategoryName(MixerCategory category);

struct AudioClipPlayerData {
  std::string AudioEventId;
  std::vector<std::shared_ptr<Engine::AudioClip>> AudioClips;
  Audio::SelectionMethod SelectionMethod = Audio::SelectionMethod::Sequencial;
  MixerCategory Category = MixerCategory::Music;
  float Volume = 1;
  bool Loop = false;
  bool IsStoppable = false;
  float DelayBetweenLoops = 0;
  float LoopFadeIn = 0;
  float LoopFadeOut = 0;
  float MinTimeBetweenPlay = 0;
  int MaxSimultaneous = 1;
  // Run time: the index of the last clip chosen.
  int lastAudioClipIndex = -1;

  bool IsOneShot() const { return !Loop && !IsStoppable; }
  bool IsCustomLoop() const { return Loop && (DelayBetweenLoops != 0 || LoopFadeIn != 0 || LoopFadeOut != 0); }
};

struct AudioClipGroup {
  std::string Id;
  std::string Path;
};

class AudioClipGroupDatabase : public Engine::LoadedAsset {
 public:
  explicit AudioClipGroupDatabase(std::string name) : LoadedAsset(std::move(name)) {}
  std::string Id;
  std::vector<AudioClipPlayerData> AudioClipPlayers;

  // Reads the JSON form; clips are loaded from the same bundle by path or name.
  static std::shared_ptr<AudioClipGroupDatabase> LoadFromBundle(Engine::AssetBundle& bundle, const std::string& path,
                                                                std::vector<uint8_t> bytes);
};

class AudioClipDatabase : public Engine::LoadedAsset {
 public:
  explicit AudioClipDatabase(std::string name) : LoadedAsset(std::move(name)) {}
  std::vector<AudioClipGroup> audioClipGroups;
  std::shared_ptr<Engine::AudioMixer> audioMixer;
  std::shared_ptr<Engine::AudioMixerGroup> musicMixerGroup;
  std::shared_ptr<Engine::AudioMixerGroup> sfxMixerGroup;
  // Settings of the tool that writes the event enumeration; not read at run time.
  std::string EnumName = "AudioEventID";
  std::string OutputDirectory;
  std::string Namespace;

  // Reads the JSON form; the mixer is the bundle's asset named by "audioMixer".
  static std::shared_ptr<AudioClipDatabase> LoadFromBundle(Engine::AssetBundle& bundle, const std::string& path,
                                                           std::vector<uint8_t> bytes);
};

}  // namespace Velmo::Audio
