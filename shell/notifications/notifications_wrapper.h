#pragma once
// The notification centre of the device as NotificationsUtils uses it: channel registration,
// the permission to post, and the platform's touches on a notification before it is scheduled.
// NotificationsWrapperAndroid works over the engine's notification centre; NotificationsWrapper
// is the one the game uses.
#include <set>
#include <string>
#include <vector>

#include "engine/platform/local_notifications.h"

namespace Velmo::Notifications {

// A channel as the game declares it: id, and the localised name and description.
struct Channel {
  std::string Id, Name, Description;
};

class INotificationsWrapper {
 public:
  virtual ~INotificationsWrapper() = default;
  virtual void Initialize(const std::vector<Channel>& channels) = 0;
  virtual bool HasNotificationPermission() = 0;
  virtual void ConfigureNotification(Engine::LocalNotification& notification) = 0;
};

class NotificationsWrapperAndroid : public INotificationsWrapper {
 public:
  static constexpr const char* SmallIcon = "mandala";
  static constexpr const char* Color = "#4A4A4A";

  // Registers every channel (default importance, private on the lock screen, no group, no
  // vibration pattern, badges, lights, vibration and do-not-disturb bypass off), then deletes the
  // channels the system knows that this run did not register.
  void Initialize(const std::vector<Channel>& channels) override;
  // Whether the system lets the application post.
  bool HasNotificationPermission() override;
  // The small icon and the colour.
  void ConfigureNotification(Engine::LocalNotification& notification) override;

 private:
  std::set<std::string> _channelNamesAndroid;
};

class NotificationsWrapper final : public NotificationsWrapperAndroid {};

}  // namespace Velmo::Notifications
