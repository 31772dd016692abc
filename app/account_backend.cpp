/*
 * Builds the account client and two provider loggers over it, and points VelmoConnect's static
 * slots at them. A component on its own scene object owns them all. The slots receive plain
 * pointers, which is why OnDestroy has to clear them.
 */
#include "app/account_backend.h"

#include <memory>

#include "app/after_startup.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/sdk/provider_sign_in.h"
#include "foundation/config/build_config.h"
#include "services/accounts/account_server_client.h"
#include "services/accounts/provider_logger.h"
#include "services/accounts/velmo_connect.h"

namespace Velmo::Sparvo {
namespace {

using Connect::VelmoConnect;

class AccountBackend final : public Engine::Component {
 public:
  // The client comes first because both loggers are built from it, and the session check comes
  // last so that the slots are already filled when it starts.
  void Plug() {
    client_ = std::make_unique<Connect::AccountServerClient>(BuildConfig::AccountHostURL());
    facebook_ = std::make_unique<Connect::ProviderLogger>(facebookSdk_, *client_);
    google_ = std::make_unique<Connect::ProviderLogger>(googleSdk_, *client_);
    VelmoConnect::ProxySlot = client_.get();
    VelmoConnect::EmailLoggerSlot = client_.get();
    VelmoConnect::FacebookLogger = facebook_.get();
    VelmoConnect::GoogleLogger = google_.get();
    client_->CheckStoredSession();
  }
  void OnDestroy() override {
    // If ProxySlot no longer holds this client, all four slots are left as they are.
    if (VelmoConnect::ProxySlot != client_.get()) return;
    VelmoConnect::ProxySlot = nullptr;
    VelmoConnect::EmailLoggerSlot = nullptr;
    VelmoConnect::FacebookLogger = nullptr;
    VelmoConnect::GoogleLogger = nullptr;
  }

 private:
  Engine::Sdk::ProviderSignIn facebookSdk_{"facebook"};
  Engine::Sdk::ProviderSignIn googleSdk_{"google"};
  // Members are destroyed in reverse order, so the loggers go before the client.
  std::unique_ptr<Connect::AccountServerClient> client_;
  std::unique_ptr<Connect::ProviderLogger> facebook_, google_;
};

}  // namespace

void StartAccountBackend() {
  RunAfterStartup("AccountBackend", [] {
    Engine::GameObject::Create("AccountBackend").AddComponent<AccountBackend>().Plug();
  });
}

}  // namespace Velmo::Sparvo
