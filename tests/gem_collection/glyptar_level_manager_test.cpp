/*
 * Checks how a count of unlocked main-pack gems turns into a level, and how newly won gems wait in
 * a queue until they are revealed. Gems enter through UnlockedGems, which stores them, adds them
 * to the queue and sends its length on the message bus; DequeueNewIdsToNextLevel then takes them
 * out batch by batch. The queue lives both in the manager and in the settings store, and the tests
 * compare the two. Most tests use a small three-level list, one reads the packaged levels.
 */
#include "gem_collection/levels/glyptar_level_manager.h"

#include <gtest/gtest.h>

#include "data/progression/progression_handlers.h"
#include "data/progression/progression_startup.h"
#include "data/rows/messages.h"
#include "engine/io/json.h"
#include "engine/io/settings_store.h"
#include "engine/sdk/analytics_sdk.h"
#include "gems/catalogue/pack_extensions.h"
#include "tests/data/progression/progression_test_support.h"
#include "ui/messaging/message_bus.h"

namespace {

using Engine::SettingsStore;
using Velmo::Gems::PACK;
using Velmo::Sparvo::GlyptarLevelManager;
using Velmo::Sparvo::SparvoDB;

// Counts 10, 25, 45; the last count is above any test's main pack.
constexpr const char* kLevels =
    R"({"levels":[{"count":10,"gem":"sp-1","sparvo":["a1","a2"]},{"count":25,"gem":"sp-2"},
                  {"count":45,"gem":"sp-3","sparvo":[]}]})";

// Adds to the progression test the main pack's keys in catalogue order and a listener that records
// each queue length sent, so a test can check both the values and how many messages went out.
class GlyptarLevelManagerTest : public DataTesting::ProgressionTest {
 protected:
  GlyptarLevelManagerTest() {
    for (const auto* gem : Velmo::Gems::PackExtensions::Gems(PACK::sparvo)) mainPack.push_back(gem->key);
    Velmo::UI::MessageBus::Subscribe(countListener);
  }
  ~GlyptarLevelManagerTest() override { Velmo::UI::MessageBus::UnSubscribe(countListener); }

  // The 0 stands for the size of the main pack, which the last count must exceed, so a list ending
  // at 45 loads whatever the real pack holds. Gems unlocked in the database beforehand are already
  // in totalGemCount on return.
  std::unique_ptr<GlyptarLevelManager> Make() {
    auto manager = std::make_unique<GlyptarLevelManager>(GlyptarLevelManager::ReadLevels(kLevels, 0));
    manager->Init();
    return manager;
  }
  // Half-open range: MainGems(7, 10) gives the gems at 7, 8 and 9. The bounds are not checked, so
  // to must not pass the pack's size.
  std::vector<std::string> MainGems(size_t from, size_t to) {
    return {mainPack.begin() + static_cast<std::ptrdiff_t>(from), mainPack.begin() + static_cast<std::ptrdiff_t>(to)};
  }
  // Counts since the recorder began, not since the last call, so the expected numbers add up
  // through a test.
  size_t GemCollectedEvents() {
    size_t n = 0;
    for (const auto& call : Engine::Sdk::AnalyticsSdk::Recorder().CallsNamed("AppEvent"))
      if (call["name"] == "gem_collected") ++n;
    return n;
  }

  std::vector<std::string> mainPack;
  std::vector<int> counts;
  // The callback writes to counts through this, so it has to be unsubscribed before the fixture
  // goes.
  Velmo::UI::MessageCallback<Velmo::Sparvo::CollectedGemCountMessage> countListener{
      [this](const Velmo::Sparvo::CollectedGemCountMessage& m) { counts.push_back(m.collectedGemCount); }};
};

TEST_F(GlyptarLevelManagerTest, LevelsAreNumberedAndTheLevelInProgressIsTheFirstAboveTheCount) {
  auto manager = Make();
  ASSERT_EQ(manager->levels().size(), 3u);
  EXPECT_EQ(manager->levels()[0].level, 1);
  EXPECT_EQ(manager->levels()[0].start, 0);
  EXPECT_EQ(manager->levels()[2].start, 25);
  EXPECT_EQ(manager->levels()[0].sparvo, (std::vector<std::string>{"a1", "a2"}));
  // A level's count belongs to the next level: with 10 gems the first count above is 25, hence
  // level 2, while 9 gems are still in level 1.
  for (const auto& [n, level] : std::vector<std::pair<int, int>>{{0, 1}, {9, 1}, {10, 2}, {24, 2}, {25, 3}, {44, 3}})
    EXPECT_EQ(manager->ComputeLevel(n).level, level) << n;
  // Past the last threshold the last level stands (a checked configuration never gets there).
  EXPECT_EQ(manager->ComputeLevel(1000).level, 3);
  EXPECT_EQ(manager->GetLevelByGem("sp-2").count, 25);
  EXPECT_THROW(manager->GetLevelByGem("ruby"), std::out_of_range);
  EXPECT_EQ(GlyptarLevelManager::Instance(), manager.get());
  manager.reset();
  // Destroying the manager also clears the shared instance, so no dangling pointer is left to
  // callers.
  EXPECT_EQ(GlyptarLevelManager::Instance(), nullptr);
}

// Each text is paired with a part of the message it must cause. The limits are strict: a second
// count of 10 after 10 is refused, and so is a last count of 576 for a pack of 576.
TEST_F(GlyptarLevelManagerTest, BrokenConfigurationsAreRefusedWithTheirFault) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"levels":[]})", "holds no level"},
      {R"({})", "Missing required property 'levels'"},
      {R"({"levels":[{"count":10,"gem":"a"},{"count":10,"gem":"b"}]})", "level 2: 'count' must be above"},
      {R"({"levels":[{"gem":"a"}]})", "'count'"},
      {R"({"levels":[{"count":10,"gem":"a"},{"count":576,"gem":"b"}]})", "must exceed the 576 gems of the main pack"},
  };
  for (const auto& [text, fault] : cases) {
    try {
      GlyptarLevelManager::ReadLevels(text, 576, "JSONs/levels");
      ADD_FAILURE() << text;
    } catch (const Engine::JsonError& e) {
      // The message must also name the resource in quotes, so the broken file can be found from
      // the error alone.
      EXPECT_NE(std::string(e.what()).find("'JSONs/levels'"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
    }
  }
}

TEST_F(GlyptarLevelManagerTest, ThePackagedLevelsReadAgainstTheCatalogue) {
  auto manager = GlyptarLevelManager::FromResource("JSONs/glyptarProgression");
  manager->Init();
  // Strictly above, so that even a player with the whole main pack still has a level in progress.
  EXPECT_GT(manager->levels().back().count, static_cast<int>(mainPack.size()));
  for (const auto& level : manager->levels()) EXPECT_EQ(Velmo::Gems::GemDB::GetGemInfos(level.gem).pack, "sparvoSpecial");
}

TEST_F(GlyptarLevelManagerTest, UnlockingQueuesOnlyNewGemsAndRaisesTheLevelOnce) {
  // Written straight to the database, so these nine count as unlocked but are not in the queue.
  SparvoDB::UnlockGems(MainGems(0, 9));
  auto manager = Make();
  EXPECT_EQ(manager->totalGemCount, 9);
  EXPECT_EQ(manager->currentLevel.level, 1);

  // Already unlocked only: nothing changes, nothing is told.
  EXPECT_EQ(manager->UnlockedGems(MainGems(0, 2), "GameViewController", true), 0);
  EXPECT_TRUE(manager->newIds.empty());
  EXPECT_FALSE(SettingsStore::HasKey("NEW_GEMS_KEY"));
  EXPECT_EQ(GemCollectedEvents(), 0u);
  EXPECT_TRUE(counts.empty());

  // One old, one new: only the new one is queued, both are logged.
  EXPECT_EQ(manager->UnlockedGems({mainPack[0], mainPack[9]}, "GameViewController", true), 1);
  EXPECT_EQ(manager->newIds, std::vector<std::string>{mainPack[9]});
  EXPECT_EQ(GemCollectedEvents(), 2u);
  EXPECT_EQ(counts, std::vector<int>{1});
  EXPECT_EQ(manager->totalGemCount, 10);
  EXPECT_EQ(manager->currentLevel.level, 2);
  EXPECT_EQ(SettingsStore::GetString("NEW_LEVEL"), "NEW_LEVEL");

  // A marker: if the rise to level 3 below wrote the flag again, this value would be lost.
  SettingsStore::SetString("NEW_LEVEL", "seen");
  // Sixteen gems join the one already queued, which gives 17; the total goes from 10 to 26, past
  // the count of 25.
  EXPECT_EQ(manager->UnlockedGems(MainGems(10, 26), "LibraryViewController", false), 17);
  EXPECT_EQ(manager->currentLevel.level, 3);
  EXPECT_EQ(SettingsStore::GetString("NEW_LEVEL"), "seen");

  // Gems of other packs are never counted.
  EXPECT_EQ(manager->UnlockedGems({"assher-048"}, "GameViewController", true), 18);
  EXPECT_EQ(manager->totalGemCount, 26);
}

TEST_F(GlyptarLevelManagerTest, TheQueueIsRevealedOneLevelAtATimeAndSurvivesARestart) {
  SparvoDB::UnlockGems(MainGems(0, 7));
  auto manager = Make();
  manager->UnlockedGems(MainGems(7, 12), "GameViewController", true);
  EXPECT_EQ(SettingsStore::GetString("NEW_GEMS_KEY"),
            mainPack[7] + "," + mainPack[8] + "," + mainPack[9] + "," + mainPack[10] + "," + mainPack[11]);

  // The new manager is built before the assignment destroys the old one, so it can only know the
  // queue from the settings.
  manager = Make();  // the next run reads the stored queue
  ASSERT_EQ(manager->newIds.size(), 5u);
  counts.clear();
  // Of 12 unlocked gems 5 are queued, so 7 have been shown. Three more reach the count of 10 and
  // end the batch; the other two fall short of 25 and come out together next time.
  EXPECT_EQ(manager->DequeueNewIdsToNextLevel(), MainGems(7, 10));
  EXPECT_EQ(counts, std::vector<int>{2});
  EXPECT_EQ(manager->DequeueNewIdsToNextLevel(), MainGems(10, 12));
  EXPECT_FALSE(SettingsStore::HasKey("NEW_GEMS_KEY"));
  EXPECT_TRUE(manager->DequeueNewIdsToNextLevel().empty());
  // Taking from an empty queue still sends a message, hence the second 0.
  EXPECT_EQ(counts, (std::vector<int>{2, 0, 0}));
}

TEST_F(GlyptarLevelManagerTest, ResettingTheProgressionEmptiesTheQueue) {
  Velmo::Sparvo::ProgressionStartup::Run("http://127.0.0.1:1", &Velmo::Sparvo::ProgressionHandlers::Subscribe);
  auto manager = Make();
  // Twelve gems put the player in level 2, so the level 1 expected below can only come from the
  // reset.
  manager->UnlockedGems(MainGems(0, 12), "GameViewController", true);
  counts.clear();
  Velmo::Connect::Progression::UserProgressionManager::Reset();
  EXPECT_TRUE(manager->newIds.empty());
  EXPECT_FALSE(SettingsStore::HasKey("NEW_GEMS_KEY"));
  EXPECT_EQ(manager->totalGemCount, 0);
  EXPECT_EQ(manager->currentLevel.level, 1);
  EXPECT_EQ(counts, std::vector<int>{0});
}

}  // namespace
