// The "audio" bundle the build packs: every event the game plays is in it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/io/paths.h"
#include "foundation/audio/audio_event_id.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "tests/support/engine_test.h"

namespace {

// Leaves the packaged-data path as it is, unlike the fixture of the other audio tests, so the
// bundle comes from the build's own output.
class ShippedAudioBundleTest : public Testing::EngineTest {
 protected:
  Engine::GameObject& root = Engine::GameObject::Create("Main");
  Velmo::AssetBundle::AssetBundleManager& bundles = root.AddComponent<Velmo::AssetBundle::AssetBundleManager>();
  Velmo::Audio::AudioManager& manager = root.AddComponent<Velmo::Audio::AudioManager>();
};

TEST_F(ShippedAudioBundleTest, CoversEveryEventAndPlaysThem) {
  const auto path = Velmo::AssetBundle::AssetBundleManager::PathFor("audio");
  // Without the file nothing below can work, so the test ends here and names the target to build.
  ASSERT_TRUE(std::filesystem::exists(path)) << path << " is built by the target 'bundles'";
  bundles.StartRoutine(Velmo::Audio::AssetBundleExtensionsForAudio::LoadAsyncAssetBundle());
  Frame();
  manager.Init();
  EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());

  std::vector<std::string> ids;
  for (auto id : Velmo::Sparvo::AllAudioEventIDs()) ids.emplace_back(Velmo::Sparvo::ToString(id));
  // Events that the bundle must hold although the test does not get them from the enumeration.
  for (const char* id : {"PopupOn", "PopupOff", "PopupOpen", "PopupShowAnim", "ButtonShare", "GemMoveUp", "VureWink"})
    ids.emplace_back(id);
  for (const std::string& id : ids) {
    auto* player = manager.FindPlayer(id);
    // Ends the test on a missing event, since the player is dereferenced in the next step.
    ASSERT_NE(player, nullptr) << id;
    for (const auto& clip : player->playerData.AudioClips) {
      EXPECT_GT(clip->Length(), 0.0f) << id;
      EXPECT_LT(clip->Length(), 20.0f) << id;
    }
  }
  // Equal sizes make the check work both ways: an event in the bundle that neither list names
  // fails here as well.
  EXPECT_EQ(manager.AudioClipPlayers().size(), ids.size());

  auto* music = manager.FindPlayer("MenuLoop");
  EXPECT_TRUE(music->playerData.Loop);
  EXPECT_EQ(music->playerData.Category, Velmo::Audio::MixerCategory::Music);
  Velmo::Audio::AudioManager::Play("MenuLoop");
  Velmo::Audio::AudioManager::Play("Tick");
  // After 30 frames the music has to be playing still, with the one-shot started beside it and no
  // error logged.
  Frames(30);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

}  // namespace
