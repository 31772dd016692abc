/*
 * Checks the static RemoteConfigManager in its two roles: polling a data source until it is up to
 * date, and passing the source's configuration on to a receiver. The fake source answers inside
 * Fetch and records the flag of each call, so the tests can count attempts while simulated time
 * runs. The manager works with pointers to sources that are locals of a test, so each test sets
 * the source back to null before its end.
 */
#include "services/remote_config/remote_config_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/net/reachability.h"
#include "tests/services/services_test.h"

namespace {

using namespace Velmo::Analytics::RemoteConfig;
using Engine::Net::NetworkReachability;

// A source that answers each fetch at once and is up to date from the given attempt on.
struct CountingSource : IConfigDataSource {
  Engine::Event<const ConfigMap&>& OnConfigUpdated() override { return updated; }
  ConfigMap CurrentConfig() const override { return {{"theme", "Dark"}}; }
  bool IsConfigUpToDate() const override { return upToDate; }
  void Fetch(FetchDataSourceCompletionCallback onComplete, bool makePreviousConfigOutdated) override {
    outdatedFlags.push_back(makePreviousConfigOutdated);
    // The attempt has already been recorded, so the size includes it: with upToDateFrom 3, the
    // third call is the first to answer true.
    if (static_cast<int>(outdatedFlags.size()) >= upToDateFrom) upToDate = true;
    onComplete(upToDate);
  }
  Engine::Event<const ConfigMap&> updated;
  std::vector<bool> outdatedFlags;
  int upToDateFrom = 3;
  bool upToDate = false;
};

// The component the poll routine runs on.
struct Owner : Engine::Component {};

struct Receiver : IRemoteConfig {
  void OnConfigUpdate(const ConfigMap& config) override { configs.push_back(config); }
  std::vector<ConfigMap> configs;
};

class RemoteConfigManagerTest : public Testing::ServicesTest {
 protected:
  // Reachability is global state; giving it back here works even when a test ends early, so the
  // next one starts with a network.
  ~RemoteConfigManagerTest() override {
    Engine::Net::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  }
};

TEST_F(RemoteConfigManagerTest, PollsEveryTenSecondsUntilUpToDateOnceTheNetworkIsThere) {
  CountingSource source;
  auto& owner = Engine::GameObject::Create("Owner").AddComponent<Owner>();
  RemoteConfigManager::SetDataSource(&source);
  Engine::Net::SetInternetReachability(NetworkReachability::NotReachable);
  RemoteConfigManager::FetchDataSource(owner);
  // Waiting for the network already counts as fetching, although the source has not been called
  // yet.
  EXPECT_TRUE(RemoteConfigManager::IsFetchingDataSource());
  app.RunFor(3);
  EXPECT_TRUE(source.outdatedFlags.empty());
  Engine::Net::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  app.RunFor(1.1);
  // The first attempt alone asks for the previous configuration to be outdated; the repeats pass
  // false.
  EXPECT_EQ(source.outdatedFlags, std::vector<bool>{true});
  app.RunFor(10.1);
  EXPECT_EQ(source.outdatedFlags, (std::vector<bool>{true, false}));
  app.RunFor(10.1);
  EXPECT_EQ(source.outdatedFlags.size(), 3u);
  EXPECT_FALSE(RemoteConfigManager::IsFetchingDataSource());
  // Long enough for further polls at ten-second intervals, so an unchanged count shows that the
  // routine ended.
  app.RunFor(30);
  EXPECT_EQ(source.outdatedFlags.size(), 3u);
  // Comparing the whole list also shows that the waiting line is logged once, not on each check
  // during the three seconds offline.
  EXPECT_EQ(log.Messages(Engine::LogType::Log),
            std::vector<std::string>{"Waiting for network to be reachable to fetch remote config..."});
  RemoteConfigManager::SetDataSource(nullptr);
}

TEST_F(RemoteConfigManagerTest, ASourceHandsItsConfigurationOverAndFollowsUpdates) {
  CountingSource source;
  Receiver receiver;
  // The receiver is registered first, so that setting the source can hand over its current "Dark"
  // at once.
  RemoteConfigManager::SetRemoteConfig(&receiver);
  RemoteConfigManager::SetDataSource(&source);
  source.updated.Invoke({{"theme", "Light"}});
  RemoteConfigManager::SetDataSource(nullptr);
  // Setting null has also ended the subscription: this update must not arrive, which leaves two
  // configurations.
  source.updated.Invoke({{"theme", "Gone"}});
  ASSERT_EQ(receiver.configs.size(), 2u);
  EXPECT_EQ(receiver.configs[0].at("theme"), "Dark");
  EXPECT_EQ(receiver.configs[1].at("theme"), "Light");
  auto& owner = Engine::GameObject::Create("Owner").AddComponent<Owner>();
  try {
    RemoteConfigManager::FetchDataSource(owner);
    // Reached only if the fetch throws nothing.
    FAIL() << "no source, no fetch";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(),
                 "The data source to fetch is null, set RemoteConfigManager.DataSource before trying to fetch data.");
  }
}

}  // namespace
