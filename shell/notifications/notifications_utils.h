#pragma once
// NotificationsUtils: the game's door to local notifications. It registers the channels, keeps
// the application's own switch (through the getter and setter given to Initialize) in step with
// the system's permission, runs the permission flow, schedules one-time notifications with their
// data, cancels them, and reads the notification the player tapped to open the application.
//
// Without the system's permission the switch is turned off at the next check, with one
// "notification_disallowed" event, except right after the player was sent to the system's
// settings (the result of that visit is not known until the next check after it). Main thread;
// the state belongs to the running application.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/routine.h"
#include "shell/notifications/notification_data.h"
#include "shell/notifications/notifications_wrapper.h"

namespace Velmo::Notifications {

class NotificationsUtils {
 public:
  // Presentation options alert, badge and sound.
  static constexpr int PresentationOptions = 7;

  // Keeps the switch's getter and setter, sets up the notification centre with the first
  // channel as its default, and registers the channels (deleting those of no channel given).
  static void Initialize(const std::vector<Channel>& channels, std::function<bool()> areNotificationsEnabled,
                         std::function<void(bool)> setNotificationsEnabled);

  // Whether notifications may be scheduled: the switch is on and the system allows posting.
  // With the switch on and no permission the switch is turned off (see above).
  static bool CheckNotificationsEnabled();
  // Turns the switch off ("notification_disabled").
  static void DisableNotifications();
  // Turns notifications on when it can, asking the system for the permission when needed, and
  // tells onValidated (may be null) whether they are on. When the system refuses at once and
  // allowGoToSettings, the switch is turned on and the system's notification settings of the
  // application are opened for the player to decide there.
  static Engine::Routine TryEnableNotifications(std::string source, bool allowGoToSettings,
                                                std::function<void(bool)> onValidated);

  // A one-time notification at a local date and time; its data holds the type, the fire time
  // in Unix seconds and a null payload.
  template <class T>
  static void ScheduleNotification(const std::string& channelId, const std::string& title, const std::string& text,
                                   Engine::DateTime fireTime, T notificationType) {
    NotificationData<T> data;
    data.NotificationType = notificationType;
    data.SentAt = fireTime.ToUnixTimeSeconds();
    data.SetPayloadNull();
    ScheduleNotification(channelId, title, text, fireTime, data);
  }
  template <class T>
  static void ScheduleNotification(const std::string& channelId, const std::string& title, const std::string& text,
                                   Engine::DateTime fireTime, const NotificationData<T>& data) {
    Schedule(channelId, title, text, fireTime, data.ToJson());
  }

  // The data of the notification the player last responded to; none when there is none or its
  // data cannot be read (logged).
  template <class T>
  static std::optional<NotificationData<T>> QueryLastIntentData() {
    const std::optional<std::string> text = LastIntentDataText();
    if (!text) return std::nullopt;
    try {
      return NotificationData<T>::FromJson(*text);
    } catch (const std::exception& e) {
      LogUnreadableIntent(e);
      return std::nullopt;
    }
  }

  // Every scheduled and every delivered notification.
  static void CancelAllNotifications();

 private:
  static void Schedule(const std::string& channelId, const std::string& title, const std::string& text,
                       Engine::DateTime fireTime, const std::string& data);
  static std::optional<std::string> LastIntentDataText();
  static void LogUnreadableIntent(const std::exception& error);
  static void EnableNotifications(const std::string& source);
};

}  // namespace Velmo::Notifications
