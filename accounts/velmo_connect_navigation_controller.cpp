#include "accounts/velmo_connect_navigation_controller.h"

#include "engine/core/log.h"

namespace Velmo::Connect {

void VelmoConnectNavigationController::Present(std::type_index screenClass, std::optional<ClientAccountData::Type> type,
                                               bool animated) {
  for (size_t i = 0; i < controllers_.size(); ++i) {
    if (controllers_[i].screenClass != screenClass || controllers_[i].type != type) continue;
    while (controllers_.size() > i + 1) Dismiss(animated);
    return;
  }
  for (auto& [registered, factory] : factories_) {
    if (registered != screenClass) continue;
    controllers_.push_back({screenClass, type, factory(type, animated)});
    return;
  }
  Engine::Debug::LogError("[VelmoConnectNavigationController] No screen is registered for that class");
}

void VelmoConnectNavigationController::Dismiss(bool animated) {
  if (controllers_.empty()) return;
  Entry top = std::move(controllers_.back());
  controllers_.pop_back();
  if (closer_) closer_(top, animated);
}

}  // namespace Velmo::Connect
