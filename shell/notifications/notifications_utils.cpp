/*
 * Combines two conditions, the player's own switch and the system's permission, into one answer
 * and keeps the switch from staying on without the permission. The shared state holds the switch's
 * getter and setter, the platform wrapper and a flag for a pending visit to the system's settings.
 * Initialize must come first, because the default setter throws. Scheduling passes through the
 * wrapper for its platform touches and then goes to the engine.
 */
#include "shell/notifications/notifications_utils.h"

#include <memory>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "shell/notifications/notifications_analytics.h"

namespace Velmo::Notifications {
namespace {

using AppOs = NotificationsAnalytics::AppOs;
using Request = Engine::NotificationPermissionRequest;

// The source of the checks that are not the player's doing.
constexpr const char* kOtherSource = "Other";

struct UtilsState final : Engine::Service {
  // Set once the player was sent to the system's settings: the next failed check is the
  // outcome of that visit, not a new refusal.
  bool _currentPermissionStatusUnknown = false;
  std::unique_ptr<INotificationsWrapper> _wrapper = std::make_unique<NotificationsWrapper>();
  // Until Initialize replaces these, the switch reads as on and any attempt to change it throws. A
  // check without the permission would therefore throw too, since it tries to turn the switch off.
  std::function<bool()> _areNotificationsEnabled = [] { return true; };
  std::function<void(bool)> _setNotificationsEnabled = [](bool) {
    throw std::logic_error("You need to provide a function to set whether notifications are enabled.");
  };
};

UtilsState& State() { return Engine::Application::Current().GetService<UtilsState>(); }

void Tell(const std::function<void(bool)>& onValidated, bool enabled) {
  if (onValidated) onValidated(enabled);
}

}  // namespace

void NotificationsUtils::Initialize(const std::vector<Channel>& channels, std::function<bool()> areNotificationsEnabled,
                                    std::function<void(bool)> setNotificationsEnabled) {
  auto& state = State();
  state._areNotificationsEnabled = std::move(areNotificationsEnabled);
  state._setNotificationsEnabled = std::move(setNotificationsEnabled);
  Engine::LocalNotifications::Initialize(PresentationOptions, channels.empty() ? std::string() : channels.front().Id);
  state._wrapper->Initialize(channels);
}

// The switch is tested first, so a player who turned notifications off causes no permission query
// and no event.
bool NotificationsUtils::CheckNotificationsEnabled() {
  auto& state = State();
  if (!state._areNotificationsEnabled()) return false;
  if (state._wrapper->HasNotificationPermission()) return true;
  // After a visit to the settings the refusal is not logged again, but the switch is still turned
  // off. The flag is cleared afterwards, so it excuses one failed check.
  if (!state._currentPermissionStatusUnknown) NotificationsAnalytics::LogNotificationDisallowed(AppOs::Os, kOtherSource);
  DisableNotifications();
  state._currentPermissionStatusUnknown = false;
  return false;
}

void NotificationsUtils::DisableNotifications() {
  State()._setNotificationsEnabled(false);
  NotificationsAnalytics::LogNotificationDisabled();
}

void NotificationsUtils::EnableNotifications(const std::string& source) {
  State()._setNotificationsEnabled(true);
  NotificationsAnalytics::LogNotificationEnabled(source);
}

// The source and the callback are taken by value because the routine can be suspended while the
// system asks; references could outlive the caller's objects.
Engine::Routine NotificationsUtils::TryEnableNotifications(std::string source, bool allowGoToSettings,
                                                           std::function<void(bool)> onValidated) {
  if (CheckNotificationsEnabled()) {
    Tell(onValidated, true);
    co_return;
  }
  // The check above returns early when the switch is off and then leaves the flag as it was, so a
  // new attempt clears it here.
  State()._currentPermissionStatusUnknown = false;
  // The permission is there, so only the switch was off and nothing needs to be asked.
  if (State()._wrapper->HasNotificationPermission()) {
    EnableNotifications(source);
    Tell(onValidated, true);
    co_return;
  }
  const std::shared_ptr<const Request> request = Engine::LocalNotifications::RequestPermission();
  if (request->GetResult() != Request::Result::RefusedAtOnce) {
    const Request* asked = request.get();  // kept alive by `request` while the routine waits
    co_await Engine::WaitUntil([asked] { return asked->IsFinished(); });
    if (request->GetResult() == Request::Result::Granted) {
      NotificationsAnalytics::LogNotificationAllowed(source);
      EnableNotifications(source);
      Tell(onValidated, true);
    } else {
      // The switch needs no change: it was already off, or the check at the start turned it off.
      NotificationsAnalytics::LogNotificationDisallowed(AppOs::Os, source);
      Tell(onValidated, false);
    }
    co_return;
  }
  if (!allowGoToSettings) {
    Tell(onValidated, false);
    co_return;
  }
  // The switch goes on in advance of the player's decision. The flag is set before the settings
  // open, so that the next failed check turns the switch off again without logging another
  // refusal.
  EnableNotifications(source);
  Tell(onValidated, true);
  State()._currentPermissionStatusUnknown = true;
  Engine::LocalNotifications::OpenSettings();
}

void NotificationsUtils::Schedule(const std::string& channelId, const std::string& title, const std::string& text,
                                  Engine::DateTime fireTime, const std::string& data) {
  Engine::LocalNotification notification{
      .channel = channelId, .title = title, .text = text, .data = data, .fireTime = fireTime};
  // The icon and colour must be set before the notification is moved into the engine's call.
  State()._wrapper->ConfigureNotification(notification);
  Engine::LocalNotifications::Schedule(std::move(notification));
}

std::optional<std::string> NotificationsUtils::LastIntentDataText() {
  const std::optional<Engine::LocalNotification> responded = Engine::LocalNotifications::LastResponded();
  if (!responded) return std::nullopt;
  return responded->data;
}

void NotificationsUtils::LogUnreadableIntent(const std::exception& error) {
  Engine::Debug::LogException(std::string("[NotificationsUtils] the data of the tapped notification cannot be read: ") +
                              error.what());
}

void NotificationsUtils::CancelAllNotifications() {
  Engine::LocalNotifications::CancelAllScheduled();
  Engine::LocalNotifications::CancelAllDelivered();
}

}  // namespace Velmo::Notifications
