/*
 * Reads the notification switch from the local progression and splits a change in two: turning off
 * is a direct call, turning on a routine that runs on the given view.
 */
#include "shell/settings/settings_notifications.h"

#include "data/progression/user_local_progression.h"
#include "shell/notifications/notifications_utils.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo::SettingsNotifications {

bool AreEnabled() { return UserLocalProgression::AreNotificationsEnabled(); }

void Set(bool enabled, UI::UIView& routineHost) {
  using Notifications::NotificationsUtils;
  if (!enabled) return NotificationsUtils::DisableNotifications();
  routineHost.StartRoutine(NotificationsUtils::TryEnableNotifications("Other", true, nullptr));
}

}  // namespace Velmo::Sparvo::SettingsNotifications
