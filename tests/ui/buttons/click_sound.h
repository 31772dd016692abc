#pragma once
// A packed "audio" bundle with one sound-effect event, "Oblong", and the audio manager over
// it: what the styled button's click sound needs.
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/asset_bundle_archive.h"
#include "engine/io/paths.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "tests/support/engine_test.h"
#include "tests/support/wav.h"

namespace ButtonTesting {

class ClickSound {
 public:
  // Packs the bundle into a packaged folder of its own; Load then loads it (one frame).
  ClickSound() : previousPackaged_(Engine::Paths::Packaged()) {
    Engine::Paths::SetPackaged(packaged_.Path());
    Engine::AssetBundleArchive::Write(Velmo::AssetBundle::AssetBundleManager::PathFor("audio"), Entries());
  }
  ~ClickSound() { Engine::Paths::SetPackaged(previousPackaged_); }

  void Load(Engine::Application& app) {
    bundles_.StartRoutine(Velmo::Audio::AssetBundleExtensionsForAudio::LoadAsyncAssetBundle());
    app.Frame(1.0 / 60.0);
    manager_.Init();
  }
  // Whether the sound-effect source sounds.
  bool Playing() const { return manager_.OneShotSource(Velmo::Audio::MixerCategory::SFX)->IsPlaying(); }

 private:
  static std::vector<uint8_t> Text(std::string_view text) { return {text.begin(), text.end()}; }
  // One second of 16-bit mono silence at 8 kHz.
  static std::vector<uint8_t> SilentWav() { return Testing::PcmWav(8000, 1, 8000); }
  static std::vector<Engine::AssetBundleArchive::Entry> Entries() {
    return {{"AudioMixer.json",
             Text(R"({"groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, {"name": "SFX", "parent": "Master"}],
                      "exposedParameters": [{"name": "musicVolume", "group": "Music"}, {"name": "sfxVolume", "group": "SFX"}]})")},
            {"AudioClipDatabase.json",
             Text(R"({"audioClipGroups": [{"Id": "UI", "Path": "groups/UI.json"}], "audioMixer": "AudioMixer",
                      "musicMixerGroup": "Music", "sfxMixerGroup": "SFX"})")},
            {"groups/UI.json",
             Text(R"({"Id": "UI", "AudioClipPlayers": [{"AudioEventId": "Oblong", "AudioClips": ["clips/click"],
                      "Category": "SFX", "MaxSimultaneous": 10}]})")},
            {"clips/click.wav", SilentWav()}};
  }

  std::string previousPackaged_;
  Testing::TempDir packaged_;
  Engine::GameObject& root_ = Engine::GameObject::Create("Audio");
  Velmo::AssetBundle::AssetBundleManager& bundles_ = root_.AddComponent<Velmo::AssetBundle::AssetBundleManager>();
  Velmo::Audio::AudioManager& manager_ = root_.AddComponent<Velmo::Audio::AudioManager>();
};

}  // namespace ButtonTesting
