#pragma once
// The rewarded videos of the game screen's tests: the ad stand-in behind the real ad
// controller, online (a connectivity probe that answers), and the loading popup that shows the
// failure messages. Used as a mixin of a test fixture that steps frames.
#include <functional>

#include "engine/core/game_object.h"
#include "engine/net/fake_transport.h"
#include "engine/render/sorting_layers.h"
#include "engine/sdk/ad_sdk.h"
#include "foundation/device/device_utility.h"
#include "foundation/device/device_utility_runner.h"
#include "services/ads/ad_controller.h"
#include "services/ads/csj_controller.h"
#include "ui/controllers/canvas_extensions.h"
#include "ui_components/popups/loading_popup.h"

namespace Testing {

class RewardedAds {
 public:
  using Seconds = std::function<void(double)>;

  RewardedAds(Engine::Transform& popupParent, Seconds seconds)
      : seconds_(std::move(seconds)), transport_(Engine::Net::FakeTransport::Install()) {
    transport_.SetResponder([](const Engine::Net::RequestSpec&) -> std::optional<Engine::Net::TransportResult> {
      return Engine::Net::TransportResult::Response(200);
    });
    Velmo::Utility::DeviceUtility::SetConnectivityProbeURL("http://127.0.0.1:9/ping.txt");
    Engine::GameObject::Create("DeviceUtilityRunner").AddComponent<Velmo::Utility::DeviceUtilityRunner>();
    Velmo::Components::LoadingPopup::CreateInstance(popupParent, Velmo::UI::SortingLayerExtensions::GetTopLayer(), 5000);
  }

  // The ad network started, with videos that fill or not; online once it returns.
  void Start(Engine::Sdk::AdOutcome rewarded) {
    Engine::Sdk::AdSdk::Controls().rewarded.outcome = rewarded;
    auto& csj = Engine::GameObject::Create("Main").AddComponent<Velmo::Sparvo::CSJController>();
    csj.InitializeSdk(&Velmo::Sparvo::AdController::Instance(), true,
                      [&csj] { Velmo::Sparvo::AdController::Instance().SetMediation(&csj); });
    for (int i = 0; i < 120 && !Velmo::Utility::DeviceUtility::InternetAccess(); ++i) seconds_(0.1);
    seconds_(1);
  }
  // The video on screen watched to its end and closed.
  static bool VideoShowing() { return Engine::Sdk::AdSdk::ShownVideo() && Engine::Sdk::AdSdk::ShownVideo()->IsShowing(); }
  void WatchTheVideo() {
    seconds_(6);
    if (Engine::Sdk::AdSdk::ShownVideo()) Engine::Sdk::AdSdk::ShownVideo()->Close();
    seconds_(1);
  }
  // The failure message's buttons, once it has come to rest.
  void Retry() {
    seconds_(0.5);
    Velmo::Components::LoadingPopup::Instance()->OnClick1();
  }
  void Cancel() {
    seconds_(0.5);
    Velmo::Components::LoadingPopup::Instance()->OnClick2();
    seconds_(1);
  }

 private:
  Seconds seconds_;
  Engine::Net::FakeTransport& transport_;
};

}  // namespace Testing
