// The module's screens as the account navigation makes them.
#include "accounts/client_account_view_controller.h"
#include "accounts/create_account_view_controller.h"
#include "accounts/profile_account_view_controller.h"
#include "accounts/signin_account_view_controller.h"
#include "accounts/velmo_connect_navigation_controller.h"

namespace Velmo::Connect::AccountScreens {

// Gives the navigation one factory per screen, and each call makes a new controller. The optional
// account type matters only to the client screen; the other factories ignore it.
void Register(VelmoConnectNavigationController& navigation) {
  navigation.Register<SignInScreen>([](auto) { return std::make_shared<SigninAccountViewController>(); });
  navigation.Register<CreateAccountScreen>([](auto) { return std::make_shared<CreateAccountViewController>(); });
  navigation.Register<ClientAccountScreen>([](std::optional<ClientAccountData::Type> type) {
    auto screen = std::make_shared<ClientAccountViewController>();
    // Without a type the client screen keeps the one it was constructed with.
    if (type) screen->SetType(*type);
    return screen;
  });
  navigation.Register<ProfileScreen>([](auto) {
    auto screen = std::make_shared<ProfileAccountViewController>();
    screen->CheckVersionOnDisplay();
    return screen;
  });
}

// Unlike the factory registered for ProfileScreen, this does not call CheckVersionOnDisplay on the
// controller it makes.
std::shared_ptr<UI::UIViewController> RootProfile() { return std::make_shared<ProfileAccountViewController>(); }

}  // namespace Velmo::Connect::AccountScreens
