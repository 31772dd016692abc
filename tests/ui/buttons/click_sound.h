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
  static std::vector<uint8_t> SilentWav() {
    const uint32_t rate = 8000, frames = rate;
    std::vector<uint8_t> wav(44 + frames * 2, 0);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&wav[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&wav[at], &v, 2); };
    std::memcpy(&wav[0], "RIFF", 4);
    put32(4, static_cast<uint32_t>(wav.size() - 8));
    std::memcpy(&wav[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, rate);
    put32(28, rate * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&wav[36], "data", 4);
    put32(40, frames * 2);
    return wav;
  }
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
