#pragma once
// Fixture of the own event backend's tests: the services fixture plus the project's event
// collector on an ephemeral port, a packaged build configuration that points the client at it,
// a fixed clock, and a scene object with VelmoNetwork, AWSManager and GameTimeManager.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/system_clock.h"
#include "engine/io/files.h"
#include "engine/net/reachability.h"
#include "foundation/network/velmo_network.h"
#include "services/aws/aws_manager.h"
#include "services/aws/game_time_manager.h"
#include "tests/services/services_test.h"
#include "tests/support/http/pump.h"
#include "tools/event_collector/event_collector.h"

namespace Testing {

class BackendTest : public ServicesTest {
 protected:
  static constexpr const char* kApiKey = "test-backend-key";
  // 2026-01-01 00:00:00 UTC.
  static constexpr int64_t kStart = 1767225600;

  BackendTest();
  ~BackendTest() override;

  // Writes the packaged build configuration (flags as given) for the running application.
  void WriteBuildConfig(bool setupAnalytics, bool setupRemoteConfig);
  // Makes the scene's services and runs InitAsync to its end.
  Velmo::Analytics::AWSManager& StartClient(bool setupAnalytics = true, bool setupRemoteConfig = false);
  // The client starts again as after a kill: the settings store reads its file again, a new
  // application runs.
  void Relaunch();

  // The cached events' names, in the order they were written.
  std::vector<std::string> CachedNames() const;
  size_t CachedCount() const;
  // Runs an upload pass and waits until its last answer came.
  void Upload();
  Velmo::Analytics::AWSManager& Client() { return *Velmo::Analytics::AWSManager::Instance(); }
  Engine::Application& Current() { return relaunched ? *relaunched : app; }
  bool Pump(const std::function<bool()>& condition) { return PumpUntil(Current(), condition); }

  std::unique_ptr<EventCollector::Collector> collector;
  std::unique_ptr<Engine::Application> relaunched;
  int port = -1;
};

}  // namespace Testing
