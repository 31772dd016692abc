#pragma once
// The account screens' stack: Present<T> returns to the first screen of class T (and, for the
// client account screen, of that form type) with everything above it dismissed, or stacks a
// new one made by the factory registered for T; Dismiss closes the top one. The screens
// themselves are registered by the host (a factory per class), so this stack knows them only
// by class and form type.
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "accounts/client_account_data.h"

namespace Velmo::Connect {

// The classes of the account screens, as the stack names them.
struct ClientAccountScreen {};
struct ProfileScreen {};
struct CreateAccountScreen {};
struct SignInScreen {};

class VelmoConnectNavigationController {
 public:
  struct Entry {
    std::type_index screenClass;
    std::optional<ClientAccountData::Type> type;  // only for the client account screen
    std::shared_ptr<void> screen;                 // what the factory made
  };
  // Makes a screen of its class (given the form type for the client account screen) and
  // presents it over the top of the stack.
  using Factory = std::function<std::shared_ptr<void>(std::optional<ClientAccountData::Type> type, bool animated)>;
  // Closes a screen made by a factory.
  using Closer = std::function<void(Entry& entry, bool animated)>;

  static inline VelmoConnectNavigationController* Instance = nullptr;

  template <class T>
  void Register(Factory factory) {
    factories_.push_back({typeid(T), std::move(factory)});
  }
  void SetCloser(Closer closer) { closer_ = std::move(closer); }

  template <class T>
  void Present(bool animated, std::optional<ClientAccountData::Type> type = std::nullopt) {
    Present(typeid(T), std::is_same_v<T, ClientAccountScreen> ? type : std::nullopt, animated);
  }
  void Dismiss(bool animated);
  const std::vector<Entry>& Controllers() const { return controllers_; }

 private:
  void Present(std::type_index screenClass, std::optional<ClientAccountData::Type> type, bool animated);
  std::vector<std::pair<std::type_index, Factory>> factories_;
  Closer closer_;
  std::vector<Entry> controllers_;
};

}  // namespace Velmo::Connect
