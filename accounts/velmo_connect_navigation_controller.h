#pragma once
// VelmoConnectNavigationController: the account screens' stack, presented one over the other
// from the screen that opened them (the origin). Present<T> returns to the first screen of
// class T (and, for the client account screen, of that form type) with everything above it
// dismissed, or stacks a new one made by the factory registered for T; Dismiss closes the top
// one; DismissAll closes everything over the origin. A sign-out closes the whole stack.
//
// The stack refers to its screens and its origin weakly (their presenters own them): a screen
// that has gone leaves the list by itself. Instance() is the stack of the last PresentOn, until
// every screen of it has gone; then it is null. Screens are known by class tag and form type,
// made by factories (PresentOn registers the module's screens; tests may register others).
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "accounts/client_account_data.h"

namespace Velmo::UI {
class UIViewController;
}

namespace Velmo::Connect {

class IBirthGemSelectorLogicDelegate;

// The classes of the account screens, as the stack names them.
struct ClientAccountScreen {};
struct ProfileScreen {};
struct CreateAccountScreen {};
struct SignInScreen {};

class VelmoConnectNavigationController : public std::enable_shared_from_this<VelmoConnectNavigationController> {
 public:
  struct Entry {
    std::type_index screenClass;
    std::optional<ClientAccountData::Type> type;  // only for the client account screen
    std::weak_ptr<UI::UIViewController> screen;
  };
  // Makes (does not present) a screen of its class, given the form type for the client
  // account screen.
  using Factory = std::function<std::shared_ptr<UI::UIViewController>(std::optional<ClientAccountData::Type> type)>;

  // The current stack, or null when none is open.
  static std::shared_ptr<VelmoConnectNavigationController> Instance();
  // Makes `navigation` the current stack (null forgets it).
  static void SetInstance(std::shared_ptr<VelmoConnectNavigationController> navigation);
  // Opens the account screens over `controller`: the profile screen when a player is signed in,
  // else the sign-in screen, animated. The new stack becomes Instance.
  static void PresentOn(const std::shared_ptr<UI::UIViewController>& controller);
  // Hands the screen and the delegate to VelmoConnect::PresentBirthdateSelectorDelegate; without
  // one it warns and does nothing.
  static void PresentSelector(UI::UIViewController& view, IBirthGemSelectorLogicDelegate& logic);

  explicit VelmoConnectNavigationController(const std::shared_ptr<UI::UIViewController>& originViewController);
  ~VelmoConnectNavigationController();
  VelmoConnectNavigationController(const VelmoConnectNavigationController&) = delete;
  VelmoConnectNavigationController& operator=(const VelmoConnectNavigationController&) = delete;

  template <class T>
  void Register(Factory factory) {
    factories_.push_back({typeid(T), std::move(factory)});
  }
  // Presents `root` over the origin and starts the list with it.
  template <class T>
  void PresentRoot(const std::shared_ptr<UI::UIViewController>& root, bool animated) {
    PresentEntry({typeid(T), std::nullopt, root}, root, animated);
  }
  template <class T>
  void Present(bool animated, std::optional<ClientAccountData::Type> type = std::nullopt) {
    Present(typeid(T), std::is_same_v<T, ClientAccountScreen> ? type : std::nullopt, animated);
  }
  // Closes the top screen (with whatever it presents) and removes it; nothing on an empty list.
  void Dismiss(bool animated);
  // Closes everything presented over the origin, then the callback; the list follows as the
  // screens go.
  void DismissAll(bool animated, std::function<void()> callback = nullptr);

  // The screens still there, bottom first.
  const std::vector<Entry>& Controllers();
  std::shared_ptr<UI::UIViewController> Origin() const { return origin_.lock(); }

 private:
  void Present(std::type_index screenClass, std::optional<ClientAccountData::Type> type, bool animated);
  void PresentEntry(Entry entry, const std::shared_ptr<UI::UIViewController>& screen, bool animated);
  void Prune();

  std::weak_ptr<UI::UIViewController> origin_;
  std::vector<std::pair<std::type_index, Factory>> factories_;
  std::vector<Entry> controllers_;
  bool everPresented_ = false;
};

// The module's screens as the stack makes them.
namespace AccountScreens {
// Registers the sign-in, profile, client account and create-account screens; a profile made for
// Present checks the game's version at its first appearance.
void Register(VelmoConnectNavigationController& navigation);
// The profile screen as the root of a stack (no version check).
std::shared_ptr<UI::UIViewController> RootProfile();
}  // namespace AccountScreens

}  // namespace Velmo::Connect
