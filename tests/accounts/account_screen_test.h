#pragma once
// What the account screen tests share: the account server on loopback with the game's client in
// VelmoConnect's slots (and, when asked, the Facebook and Google stand-ins over it), a phone
// screen of 375 x 667 units at scale 2, an origin screen the account screens open over, and
// helpers to open them and find the one on top.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "accounts/account_analytics.h"
#include "accounts/contact_form.h"
#include "accounts/velmo_connect_navigation_controller.h"
#include "engine/io/settings_store.h"
#include "engine/net/reachability.h"
#include "engine/platform/device.h"
#include "engine/sdk/provider_sign_in.h"
#include "services/accounts/provider_logger.h"
#include "tests/services/accounts/account_connection.h"
#include "tests/support/http/pump.h"
#include "tests/ui_components/component_test.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_view_controller.h"

namespace Testing {

// The account world of a test: set up on top of the base fixture (a component test with fixed
// fonts, or a controller test with the languages' fonts for screenshots).
template <class Base>
class AccountScreenFixture : public Base {
 protected:
  using Navigation = Velmo::Connect::VelmoConnectNavigationController;

  static Engine::Sdk::ProviderKey Key() {
    Engine::Sdk::ProviderKey key{};
    key.fill(7);
    return key;
  }

  AccountScreenFixture() {
    Screen(375, 667, Engine::DeviceKind::Phone);
    Engine::Paths::SetPersistent(dir.Path() / "persistent");
    Engine::SettingsStore::UseFile();
    connection = std::make_unique<AccountConnection>(server);
    Velmo::Connect::AccountAnalytics::newsletterConsent = true;
  }
  ~AccountScreenFixture() override {
    Navigation::SetInstance(nullptr);
    Velmo::UI::UIViewController::CleanGlobalCatch();
    Velmo::Connect::VelmoConnect::FacebookLogger = nullptr;
    Velmo::Connect::VelmoConnect::GoogleLogger = nullptr;
    Velmo::Connect::VelmoConnect::CheckGameUpToDate = nullptr;
    Velmo::Connect::VelmoConnect::PresentBirthdateSelectorDelegate = nullptr;
    Velmo::Connect::ContactForm::Reset();
    connection.reset();
    Engine::Net::SetInternetReachability(Engine::Net::NetworkReachability::ReachableViaLocalAreaNetwork);
  }

  // The device of the run: set before any screen is made.
  static void Screen(int width, int height, Engine::DeviceKind kind) {
    Engine::Device::Current().SetResolution(width * 2, height * 2);
    Engine::Device::Current().SetScaleFactor(2);
    Engine::Device::Current().SetInsets({});
    Engine::Device::Current().SetKind(kind);
  }

  // Plugs the provider stand-ins into the Facebook and Google slots.
  void PlugProviders() {
    googleLogger = std::make_unique<Velmo::Connect::ProviderLogger>(google, *connection->client);
    facebookLogger = std::make_unique<Velmo::Connect::ProviderLogger>(facebook, *connection->client);
    Velmo::Connect::VelmoConnect::FacebookLogger = facebookLogger.get();
    Velmo::Connect::VelmoConnect::GoogleLogger = googleLogger.get();
    for (auto* sdk : {&google, &facebook}) {
      sdk->TestControls().key = Key();
      sdk->TestControls().delaySeconds = 0.2;
    }
  }

  void SignUp(const std::string& email) {
    connection->SignUp(email, [this](const std::function<bool()>& c) { return Pump(c); });
  }
  // An e-mail account on the server, signed out again.
  void SignUpAndOut(const std::string& email) {
    SignUp(email);
    connection->client->SignOut([] {});
    ASSERT_TRUE(Pump([] { return !Velmo::Connect::VelmoConnect::IsUserSignedIn(); }));
  }
  bool Pump(const std::function<bool()>& condition, int maxFrames = 2000) {
    return PumpUntil(this->app, condition, maxFrames);
  }
  // Lets the animations of a presentation or dismissal run out.
  void Settle(double seconds = 1.2) { this->Frames(static_cast<int>(seconds * 60)); }

  // The screen the account screens open over, made the root on first use (after the test chose
  // its device: the root canvas takes the screen's size then).
  const std::shared_ptr<Velmo::UI::UIViewController>& Origin() {
    if (!origin->IsViewLoaded()) {
      Velmo::UI::UIViewController::SetRootController(origin);
      origin->MainView().SetBackgroundColor({0.93f, 0.82f, 0.87f, 1});  // what the blur shows on a tablet
      this->Frame();  // drawn once, so that a blur has a screen to capture
    }
    return origin;
  }
  // The account screens over the origin, settled.
  void Open() {
    Navigation::PresentOn(Origin());
    Settle();
  }
  // The controller on top of everything presented over the origin, as T (null when it is not).
  template <class T>
  std::shared_ptr<T> Top() const {
    std::shared_ptr<Velmo::UI::UIViewController> top = origin;
    while (auto presented = top->presentedViewController()) top = presented;
    return std::dynamic_pointer_cast<T>(top);
  }
  int PresentedCount() const {
    int n = 0;
    for (auto c = origin->presentedViewController(); c; c = c->presentedViewController()) ++n;
    return n;
  }
  int Catchers() {
    int n = 0;
    for (auto* o : this->app.GetScene().FindGameObjectsWithTag(Velmo::UI::UIViewController::kGlobalCatchTag, true))
      if (!o->IsDestroyPending()) ++n;
    return n;
  }

  TempDir dir;
  AccountServer::Server server{dir.Path() / "accounts.db", Key()};
  std::unique_ptr<AccountConnection> connection;
  Engine::Sdk::ProviderSignIn google{"google"};
  Engine::Sdk::ProviderSignIn facebook{"facebook"};
  std::unique_ptr<Velmo::Connect::ProviderLogger> googleLogger, facebookLogger;
  std::shared_ptr<Velmo::UI::UIViewController> origin = std::make_shared<Velmo::UI::UIViewController>();
};

// Layouts and behaviour, in the fixed-metric font.
using AccountScreenTest = AccountScreenFixture<ComponentTest>;

}  // namespace Testing
