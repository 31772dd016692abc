/*
 * Supplies the bundle contents and the fixture on which the audio tests run. The fixture points
 * the packaged-data path at a temporary folder; Start writes the archive there, loads it in one
 * frame and then calls Init, which needs the loaded bundle. The JSON texts and Entries() refer to
 * each other by name: the database lists the groups and mixer groups, the groups list the clips,
 * and Entries() supplies the files, so a rename has to be made in each place.
 */
#pragma once
// A small "audio" bundle for the audio tests: silent clips of exact lengths and a few events,
// one per rule, packed into a temporary packaged data folder.
#include <cstring>
#include <string>
#include <vector>

#include "engine/io/asset_bundle_archive.h"
#include "engine/io/paths.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "tests/support/engine_test.h"
#include "tests/support/wav.h"

namespace AudioTesting {

// 16-bit mono PCM silence at 8 kHz.
inline std::vector<uint8_t> SilentWav(double seconds) {
  // Adding 0.5 rounds to the nearest sample, so a product that lands just below a whole number
  // does not lose one. 0.5 s gives 4000 samples and 1.5 s gives 12000.
  return Testing::PcmWav(8000, 1, static_cast<uint32_t>(seconds * 8000 + 0.5));
}

inline std::vector<uint8_t> Text(std::string_view text) { return {text.begin(), text.end()}; }

// The exposed names are the ones through which the tests read the volumes back in decibels.
inline const char* kMixer = R"({"groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, {"name": "SFX", "parent": "Master"}],
  "exposedParameters": [{"name": "musicVolume", "group": "Music"}, {"name": "sfxVolume", "group": "SFX"}]})";

inline const char* kDatabase = R"({"audioClipGroups": [{"Id": "Rules", "Path": "groups/Rules.json"}, {"Id": "Loops", "Path": "groups/Loops"}],
  "audioMixer": "AudioMixer", "musicMixerGroup": "Music", "sfxMixerGroup": "SFX"})";

// None of these loops or can be stopped, so they all use the shared one-shot sources. Seq gives no
// SelectionMethod and Jingle no Category, to cover the defaults, which are playing in turn and the
// Music group. The limits of 10 and 100 keep MaxSimultaneous out of the way of the other rules.
inline const char* kRules = R"({"Id": "Rules", "AudioClipPlayers": [
  {"AudioEventId": "Seq", "AudioClips": ["clips/a", "clips/b", "clips/c"], "Category": "SFX", "MaxSimultaneous": 10},
  {"AudioEventId": "Rnd", "AudioClips": ["clips/a", "clips/b"], "SelectionMethod": "RandomExceptLast", "Category": "SFX", "MaxSimultaneous": 100},
  {"AudioEventId": "All", "AudioClips": ["clips/a", "clips/long"], "SelectionMethod": "AllAtOnce", "Category": "SFX", "Volume": 0.5, "MaxSimultaneous": 1},
  {"AudioEventId": "Max2", "AudioClips": ["clips/one"], "Category": "SFX", "MaxSimultaneous": 2},
  {"AudioEventId": "Interval", "AudioClips": ["clips/a"], "Category": "SFX", "MinTimeBetweenPlay": 0.2, "MaxSimultaneous": 10},
  {"AudioEventId": "Jingle", "AudioClips": ["clips/one"], "MaxSimultaneous": 1}
]})";

// Each of these loops or can be stopped and so gets a source of its own.
inline const char* kLoops = R"({"Id": "Loops", "AudioClipPlayers": [
  {"AudioEventId": "Music", "AudioClips": ["clips/loop"], "Loop": true, "IsStoppable": true, "Volume": 0.8, "MaxSimultaneous": 1},
  {"AudioEventId": "Custom", "AudioClips": ["clips/one"], "Category": "SFX", "Loop": true, "DelayBetweenLoops": 2,
   "LoopFadeIn": 0.5, "LoopFadeOut": 0.25, "MaxSimultaneous": 1},
  {"AudioEventId": "Stoppable", "AudioClips": ["clips/one"], "Category": "SFX", "IsStoppable": true,
   "MinTimeBetweenPlay": 1, "MaxSimultaneous": 1}
]})";

// A scene with a bundle manager and an audio manager over a packed test bundle.
class AudioTest : public Testing::EngineTest {
 protected:
  // The old path is saved before the body replaces it, and the destructor puts it back while the
  // temporary folder still exists.
  AudioTest() : previousPackaged(Engine::Paths::Packaged()) {
    Engine::Paths::SetPackaged(packaged.Path());
  }
  ~AudioTest() override { Engine::Paths::SetPackaged(previousPackaged); }

  // Tests swap in their own rules or database and keep the rest. The database has to stay second,
  // because one test erases it by position.
  std::vector<Engine::AssetBundleArchive::Entry> Entries(const char* rules = kRules, const char* database = kDatabase) {
    return {{"AudioMixer.json", Text(kMixer)},         {"AudioClipDatabase.json", Text(database)},
            {"groups/Rules.json", Text(rules)},         {"groups/Loops.json", Text(kLoops)},
            {"clips/a.wav", SilentWav(0.5)},            {"clips/b.wav", SilentWav(0.5)},
            {"clips/c.wav", SilentWav(0.5)},            {"clips/one.wav", SilentWav(1.0)},
            {"clips/long.wav", SilentWav(1.5)},         {"clips/loop.wav", SilentWav(2.0)}};
  }

  // Packs, loads the bundle (one frame) and initialises the manager.
  void Start(std::vector<Engine::AssetBundleArchive::Entry> entries) {
    Engine::AssetBundleArchive::Write(Velmo::AssetBundle::AssetBundleManager::PathFor("audio"), entries);
    bundles.StartRoutine(Velmo::Audio::AssetBundleExtensionsForAudio::LoadAsyncAssetBundle());
    Frame();
    manager.Init();
  }
  void Start() { Start(Entries()); }

  // Dereferences the result of FindPlayer, which is null for an unknown id; use FindPlayer itself
  // where an event may be missing.
  Velmo::Audio::AudioClipPlayer& Player(const std::string& id) { return *manager.FindPlayer(id); }
  Engine::AudioSource& Sfx() { return *manager.OneShotSource(Velmo::Audio::MixerCategory::SFX); }
  Engine::AudioSource& SourceOf(const std::string& id) { return *Player(id).audioSource; }
  int LastIndex(const std::string& id) { return Player(id).playerData.lastAudioClipIndex; }

  std::string previousPackaged;
  Testing::TempDir packaged;
  // Members are built in the order of their declaration, so the object has to come before the two
  // components added to it.
  Engine::GameObject& root = Engine::GameObject::Create("Audio");
  Velmo::AssetBundle::AssetBundleManager& bundles = root.AddComponent<Velmo::AssetBundle::AssetBundleManager>();
  Velmo::Audio::AudioManager& manager = root.AddComponent<Velmo::Audio::AudioManager>();
};

}  // namespace AudioTesting
