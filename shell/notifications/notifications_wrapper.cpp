/*
 * Carries out channel registration, the permission query and the notification's look through the
 * engine's local notification centre.
 */
#include "shell/notifications/notifications_wrapper.h"

namespace Velmo::Notifications {

void NotificationsWrapperAndroid::Initialize(const std::vector<Channel>& channels) {
  for (const Channel& channel : channels) {
    Engine::LocalNotifications::RegisterChannel(
        {.id = channel.Id, .name = channel.Name, .description = channel.Description});
    // The set is never emptied, so a second call with other channels also keeps those of the
    // first; only channels that no call has named are deleted below.
    _channelNamesAndroid.insert(channel.Id);
  }
  // Channels of an older version of the game stay on the device until deleted.
  for (const Engine::NotificationChannel& known : Engine::LocalNotifications::Channels())
    if (!_channelNamesAndroid.contains(known.id)) Engine::LocalNotifications::DeleteChannel(known.id);
}

bool NotificationsWrapperAndroid::HasNotificationPermission() {
  return Engine::LocalNotifications::Permission() == Engine::NotificationPermission::Allowed;
}

void NotificationsWrapperAndroid::ConfigureNotification(Engine::LocalNotification& notification) {
  notification.smallIcon = SmallIcon;
  notification.color = Color;
}

}  // namespace Velmo::Notifications
