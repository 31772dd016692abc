/*
 * Keeps an ordered list of the account screens presented over an origin and turns requests by
 * class into presenting, returning or dismissing. PresentOn creates a stack, registers its
 * factories, makes it current and opens the first screen; later calls reach it through Instance().
 * The list is only a record beside the real presentation chain, so the methods that use it first
 * call Prune to drop entries the chain no longer holds. A sign-out event closes whichever stack is
 * current.
 */
#include "accounts/velmo_connect_navigation_controller.h"

#include "accounts/account_analytics.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "foundation/events/events_manager.h"
#include "services/accounts/velmo_connect.h"
#include "ui/controllers/ui_view_controller.h"

namespace Velmo::Connect {
namespace {

constexpr const char* kLog = "[VelmoConnectNavigationController] ";
constexpr const char* kSignOutSlice = "VelmoConnectNavigationController";

// The current stack, kept per application so that every run starts without one.
class NavigationState final : public Engine::Service {
 public:
  static NavigationState& Get() { return Engine::Application::Current().GetService<NavigationState>(); }
  std::shared_ptr<VelmoConnectNavigationController> current;
};

}  // namespace

std::shared_ptr<VelmoConnectNavigationController> VelmoConnectNavigationController::Instance() {
  auto& state = NavigationState::Get();
  // A new stack is empty too, so emptiness alone cannot mean it is over; everPresented_ tells the
  // two apart and keeps a stack that has not shown its first screen.
  if (state.current && state.current->everPresented_ && state.current->Controllers().empty()) state.current.reset();
  return state.current;
}

void VelmoConnectNavigationController::SetInstance(std::shared_ptr<VelmoConnectNavigationController> navigation) {
  NavigationState::Get().current = std::move(navigation);
}

void VelmoConnectNavigationController::PresentOn(const std::shared_ptr<UI::UIViewController>& controller) {
  auto navigation = std::make_shared<VelmoConnectNavigationController>(controller);
  // A new visit: the newsletter consent is given only by the sign-in screen's box, unticked.
  AccountAnalytics::newsletterConsent = false;
  // Factories must be registered before Present, which otherwise finds none and only logs an
  // error. SetInstance also comes first, so Instance() already gives this stack while the first
  // screen is made.
  AccountScreens::Register(*navigation);
  SetInstance(navigation);
  if (VelmoConnect::IsUserSignedIn()) navigation->PresentRoot<ProfileScreen>(AccountScreens::RootProfile(), true);
  else navigation->Present<SignInScreen>(true);
}

void VelmoConnectNavigationController::PresentSelector(UI::UIViewController& view, IBirthGemSelectorLogicDelegate& logic) {
  if (!VelmoConnect::PresentBirthdateSelectorDelegate) {
    Engine::Debug::LogWarning(std::string(kLog) + "No birth-date selector is plugged in");
    return;
  }
  VelmoConnect::PresentBirthdateSelectorDelegate(&view, logic);
}

VelmoConnectNavigationController::VelmoConnectNavigationController(
    const std::shared_ptr<UI::UIViewController>& originViewController)
    : origin_(originViewController) {
  using Utility::Events::EventsManager;
  // All stacks share one slice name, so removing its handlers first leaves a single sign-out
  // handler however many stacks are made. The handler captures no `this` and asks Instance(), so
  // it cannot reach a destroyed stack.
  EventsManager::UnregisterEvents(kSignOutSlice);
  EventsManager::RegisterEvent<AuthDidChangeEvent>(kSignOutSlice, [](const void*, const AuthDidChangeEvent& e) {
    if (e.SignedIn) return;
    if (auto navigation = Instance()) navigation->DismissAll(true);
  });
}

VelmoConnectNavigationController::~VelmoConnectNavigationController() = default;

const std::vector<VelmoConnectNavigationController::Entry>& VelmoConnectNavigationController::Controllers() {
  Prune();
  return controllers_;
}

void VelmoConnectNavigationController::Prune() {
  std::erase_if(controllers_, [](const Entry& entry) {
    // Gone, or no longer presented by anyone.
    auto screen = entry.screen.lock();
    // An entry stays only while its screen is alive, has a presenter, and is still what that
    // presenter presents. The last test catches a screen that still remembers a presenter which
    // has moved on.
    auto presenter = screen ? screen->presentingViewController() : nullptr;
    return !presenter || presenter->presentedViewController() != screen;
  });
}

void VelmoConnectNavigationController::Present(std::type_index screenClass, std::optional<ClientAccountData::Type> type,
                                               bool animated) {
  Prune();
  for (size_t i = 0; i < controllers_.size(); ++i) {
    // The form type is part of the match, so client account screens of two types are separate
    // entries.
    if (controllers_[i].screenClass != screenClass || controllers_[i].type != type) continue;
    auto target = controllers_[i].screen.lock();
    // For a list of sign-in, create-account and client account, asking for sign-in dismisses what
    // it presents and cuts the list to that one entry. Prune has just run, so the lock succeeds.
    if (target->presentedViewController()) target->Dismiss(animated);
    controllers_.erase(controllers_.begin() + static_cast<std::ptrdiff_t>(i) + 1, controllers_.end());
    return;
  }
  for (auto& [registered, factory] : factories_) {
    // The first factory registered for a class wins. If it returns null, nothing is presented and
    // the list stays as it was.
    if (registered != screenClass) continue;
    auto screen = factory(type);
    if (screen) PresentEntry({screenClass, type, screen}, screen, animated);
    return;
  }
  Engine::Debug::LogError(std::string(kLog) + "No screen is registered for that class");
}

void VelmoConnectNavigationController::PresentEntry(Entry entry, const std::shared_ptr<UI::UIViewController>& screen,
                                                    bool animated) {
  Prune();
  // The first screen goes over the origin, later ones over the top of the list.
  std::shared_ptr<UI::UIViewController> over = controllers_.empty() ? origin_.lock() : controllers_.back().screen.lock();
  if (!over) {
    Engine::Debug::LogError(std::string(kLog) + "The screen the account screens were opened over has gone");
    return;
  }
  // Over whatever the top screen presents (an error popup, say).
  while (auto presented = over->presentedViewController()) over = presented;
  everPresented_ = true;
  controllers_.push_back(std::move(entry));
  over->Present(screen, animated);
}

void VelmoConnectNavigationController::Dismiss(bool animated) {
  Prune();
  if (controllers_.empty()) return;
  auto top = controllers_.back().screen.lock();
  // The entry leaves the list before the dismissal, while `top` keeps the screen alive long enough
  // to find its presenter.
  controllers_.pop_back();
  if (auto presenter = top->presentingViewController()) presenter->Dismiss(animated);
}

void VelmoConnectNavigationController::DismissAll(bool animated, std::function<void()> callback) {
  auto origin = origin_.lock();
  // With nothing to close, the callback still runs, at once; otherwise Dismiss receives it.
  if (!origin || !origin->presentedViewController()) {
    if (callback) callback();
    return;
  }
  origin->Dismiss(animated, std::move(callback));
}

}  // namespace Velmo::Connect
