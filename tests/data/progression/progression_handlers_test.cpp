/*
 * Checks what follows when the progression record is saved or reset: the lists it carries move
 * into the database, outdated preview files are deleted and messages announce the change. The
 * fixture starts the progression with the handlers subscribed, then adds two listeners of its own
 * that note what is announced. A test changes the record or the database, calls the manager, and
 * reads the database, the preview folder and the noted messages.
 */
#include "data/progression/progression_handlers.h"

#include <gtest/gtest.h>

#include "data/progression/progression_startup.h"
#include "data/progression/user_progression.h"
#include "data/rows/messages.h"
#include "engine/io/files.h"
#include "tests/data/progression/progression_test_support.h"
#include "ui/messaging/message_bus.h"

namespace {

using Velmo::Connect::Progression::UserProgressionManager;
using Velmo::Sparvo::Creation;
using Velmo::Sparvo::SparvoDB;

class ProgressionHandlersTest : public DataTesting::ProgressionTest {
 protected:
  ProgressionHandlersTest() {
    Velmo::Sparvo::ProgressionStartup::Run("http://127.0.0.1:1", &Velmo::Sparvo::ProgressionHandlers::Subscribe);
    // The listeners join after the start-up, so messages sent during it are not counted by the
    // tests.
    Velmo::UI::MessageBus::Subscribe(gemsListener);
    Velmo::UI::MessageBus::Subscribe(creationsListener);
    std::filesystem::create_directories(persistent.Path() / "__creations__");
  }
  // The bus outlives the fixture and the callbacks hold its address, so both must be removed
  // before the members go away.
  ~ProgressionHandlersTest() override {
    Velmo::UI::MessageBus::UnSubscribe(gemsListener);
    Velmo::UI::MessageBus::UnSubscribe(creationsListener);
  }
  std::vector<std::vector<std::string>> gems;
  std::vector<size_t> creations;
  Velmo::UI::MessageCallback<Velmo::Sparvo::GemsUnlockedMessage> gemsListener{
      [this](const Velmo::Sparvo::GemsUnlockedMessage& m) { gems.push_back(m.GemIDs); }};
  Velmo::UI::MessageCallback<Velmo::Sparvo::CreationDidChangeMessage> creationsListener{
      [this](const Velmo::Sparvo::CreationDidChangeMessage& m) { creations.push_back(m.Creations.size()); }};
};

TEST_F(ProgressionHandlersTest, ASavedRecordsCloudListsAreTakenOverOnceAndAnnounced) {
  UserProgressionManager::SaveToLocal();  // lists empty: nothing happens
  EXPECT_TRUE(gems.empty());
  EXPECT_TRUE(creations.empty());
  auto& record = Record();
  record.ModifiedUnlockedDrawings = {{"fox_001", 0, "2025-01-01T00:00:00"}};
  record.ModifiedCollectedGems = {{"g1", 1, "2025-01-01T00:00:00"}, {"g2", 1, "2025-01-01T00:00:00"}};
  Creation c;
  c.id = "fox_001_l1";
  c.sparvo = "fox_001";
  c.type = Velmo::Sparvo::CreationStatus::COMPLETED;
  record.ModifiedCreations = {c};
  // This preview shows the creation as it was before the incoming change, so taking over the new
  // state has to delete it.
  Engine::Files::WriteAllText(persistent.Path() / "__creations__" / "fox_001_l1.jpg", "old");
  UserProgressionManager::SaveToLocal();
  EXPECT_TRUE(SparvoDB::IsUnlockedAsset("fox_001"));
  EXPECT_EQ(SparvoDB::GetUnlockedGemIds(), (std::vector<std::string>{"g1", "g2"}));
  EXPECT_EQ(SparvoDB::GetCreation("fox_001_l1")->type, Velmo::Sparvo::CreationStatus::COMPLETED);
  EXPECT_FALSE(Engine::Files::Exists(persistent.Path() / "__creations__" / "fox_001_l1.jpg"));
  // Two gems arrive in one message, not in one message each.
  EXPECT_EQ(gems, (std::vector<std::vector<std::string>>{{"g1", "g2"}}));
  EXPECT_EQ(creations, std::vector<size_t>{1});
  // The lists are emptied once they are taken over. That is why the next save finds nothing and
  // sends no second message.
  EXPECT_TRUE(record.ModifiedCreations.empty());
  UserProgressionManager::SaveToLocal();
  EXPECT_EQ(gems.size(), 1u);
}

TEST_F(ProgressionHandlersTest, AResetEmptiesTheSaveDatabaseAndThePreviews) {
  SparvoDB::UnlockGems({"g1"});
  // Drops whatever the unlocking announced, so what follows shows the reset's messages alone.
  gems.clear();
  Engine::Files::WriteAllText(persistent.Path() / "__creations__" / "x.jpg", "old");
  UserProgressionManager::Reset();
  EXPECT_EQ(SparvoDB::GetUnlockedGemCountStatic(), 0);
  EXPECT_FALSE(Engine::Files::Exists(persistent.Path() / "__creations__" / "x.jpg"));
  // A reset sends one message with an empty list of gems. The expected value is a list holding one
  // empty list, which differs from no message at all.
  EXPECT_EQ(gems, (std::vector<std::vector<std::string>>{{}}));
  EXPECT_EQ(creations, std::vector<size_t>{0});
}

}  // namespace
