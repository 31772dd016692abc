#pragma once
// The built audio bundle (the build's packaged folder), loaded and initialised as the start-up
// does, for tests that listen to the events they play; the test's packaged folder is kept.
// `frame` steps one frame of the test's application.
#include <functional>

#include "engine/core/game_object.h"
#include "engine/io/paths.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/bundles/asset_bundle_manager.h"

namespace Testing {

inline Velmo::Audio::AudioManager& StartBuiltAudio(const std::function<void()>& frame) {
  const auto packaged = Engine::Paths::Packaged();
  Engine::Paths::Reset();
  auto& main = Engine::GameObject::Create("Audio");
  // The scene's bundle manager when it has one (a second would take over its bundles' look-ups).
  auto* bundles = Velmo::AssetBundle::AssetBundleManager::Instance();
  if (!bundles) bundles = &main.AddComponent<Velmo::AssetBundle::AssetBundleManager>();
  auto& audio = main.AddComponent<Velmo::Audio::AudioManager>();
  bundles->StartRoutine(Velmo::Audio::AssetBundleExtensionsForAudio::LoadAsyncAssetBundle());
  frame();
  audio.Init();
  Engine::Paths::SetPackaged(packaged);
  return audio;
}

}  // namespace Testing
