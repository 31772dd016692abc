#pragma once
// Fixture of the ad tests: the ad SDK stand-in behind CSJController on "Main", the ad
// controller over it, and the internet monitor answering from `online`.
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/net/fake_transport.h"
#include "engine/platform/screen_sleep.h"
#include "engine/sdk/ad_sdk.h"
#include "foundation/device/device_utility.h"
#include "foundation/device/device_utility_runner.h"
#include "services/ads/ad_controller.h"
#include "services/ads/csj_controller.h"
#include "tests/services/services_test.h"
#include "ui/messaging/message_bus.h"

namespace Testing {

class AdsTest : public ServicesTest {
 protected:
  using AdController = Velmo::Sparvo::AdController;
  using AdDisplayResult = Velmo::Sparvo::AdDisplayResult;
  using AdFailureReason = Velmo::Sparvo::AdFailureReason;
  using Sdk = Engine::Sdk::AdSdk;

  AdsTest() : transport(Engine::Net::FakeTransport::Install()) {
    transport.SetResponder([this](const Engine::Net::RequestSpec&) -> std::optional<Engine::Net::TransportResult> {
      if (online) return Engine::Net::TransportResult::Response(200);
      return Engine::Net::TransportResult::ConnectionFailure("Cannot connect to destination host");
    });
    Velmo::Utility::DeviceUtility::SetConnectivityProbeURL("http://127.0.0.1:9/ping.txt");
    Engine::GameObject::Create("DeviceUtilityRunner").AddComponent<Velmo::Utility::DeviceUtilityRunner>();
    Velmo::UI::MessageBus::Subscribe<AdController::ShouldPauseUnpauseMusic>(musicListener);
  }
  ~AdsTest() override { Velmo::UI::MessageBus::UnSubscribe<AdController::ShouldPauseUnpauseMusic>(musicListener); }

  // The monitor's first probe goes out after a second, the next ones every 10 s at most.
  void SetOnlineAndWaitForTheProbe(bool value) {
    online = value;
    for (int i = 0; i < 120 && Velmo::Utility::DeviceUtility::InternetAccess() != value; ++i) Frame(0.1);
  }

  // Starts the SDK behind a CSJController and makes it the ad controller's back-end.
  Velmo::Sparvo::CSJController& StartAds() {
    auto& csj = Engine::GameObject::Create("Main").AddComponent<Velmo::Sparvo::CSJController>();
    ads().InitializeLocal();
    csj.InitializeSdk(&ads(), true, [this, &csj] { ads().SetMediation(&csj); });
    Frames(2);
    return csj;
  }
  AdController& ads() { return AdController::Instance(); }
  // Runs frames of 0.1 s for that many seconds.
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.1) Frame(0.1);
  }

  // Frames until the game clock reads that time exactly.
  void RunGameClockTo(float time) {
    while (Engine::Time::GameTime() < time - 0.1f) Frame(0.05);
    Frame(static_cast<double>(time - Engine::Time::GameTime()));
  }

  Engine::Net::FakeTransport& transport;
  bool online = true;
  std::vector<bool> music;
  Velmo::UI::MessageCallback<AdController::ShouldPauseUnpauseMusic> musicListener =
      [this](const AdController::ShouldPauseUnpauseMusic& m) { music.push_back(m.ShouldPause); };
};

}  // namespace Testing
