#pragma once
// Local notifications as the phone's notification centre offers them: channels, the permission
// to post, one-time notifications at a local date and time, cancelling, and the notification
// the player tapped to open (or bring back) the application.
//
// There is no notification shade here: the centre keeps its channels, its notifications and
// the permission in <persistent>/platform/notifications.json (written whole and atomically on
// every change), so what a run leaves scheduled is still there for the next run. Once the game
// clock (SystemClock, the runner's --clock) passes a notification's time, the notification is
// marked delivered and "[Platform] notification fired: <channel> <title>" is logged; this is
// checked when the centre is first used and at the start of every frame. A damaged file is
// logged, kept aside as notifications.json.damaged[-N] and the centre starts empty.
//
// Tapping a delivered notification (`TapLatestDelivered`, the runner's --tap-notification and
// the script step tap-notification) removes it from the delivered ones and makes it the last
// responded notification until the application comes back to the foreground by other means.
//
// The permission is set by tests and the runner (--notification-permission): Allowed posts;
// Denied and RefusedAtOnce do not, and a request is answered "denied" by the player, or
// refused at once without asking; Pending does not post either, and a request stays open until
// the permission is set to something else, which answers it. A fresh install allows.
// Main thread; the state belongs to the running application.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"

namespace Engine {

struct NotificationChannel {
  std::string id, name, description;
  int importance = 3;            // Default
  int lockScreenVisibility = 0;  // Private
  std::string group;
  std::vector<long long> vibrationPattern;
  bool canShowBadge = false, enableLights = false, enableVibration = false, canBypassDnd = false;
  bool operator==(const NotificationChannel&) const = default;
};

struct LocalNotification {
  int id = 0;  // given by Schedule, counting up over runs
  std::string channel, title, text, data, smallIcon, color;
  DateTime fireTime;  // local, whole seconds
  bool delivered = false;
};

enum class NotificationPermission { Allowed, Denied, RefusedAtOnce, Pending };

class NotificationPermissionRequest {
 public:
  enum class Result { Running, Granted, Denied, RefusedAtOnce };
  Result GetResult() const { return result_; }
  bool IsFinished() const { return result_ != Result::Running; }

 private:
  friend class LocalNotifications;
  Result result_ = Result::Running;
};

class LocalNotifications {
 public:
  // The centre's set-up: presentation options (alert 1, badge 2, sound 4) and the channel of
  // notifications that name none. Recorded only.
  static void Initialize(int presentationOptions, std::string defaultChannel);
  static int PresentationOptions();
  static const std::string& DefaultChannel();

  // Registering an id again replaces that channel. Deleting an unknown id does nothing.
  static void RegisterChannel(const NotificationChannel& channel);
  static void DeleteChannel(std::string_view id);
  static std::vector<NotificationChannel> Channels();

  static NotificationPermission Permission();
  static void SetPermission(NotificationPermission permission);
  // "allowed", "denied", "refused", "pending".
  static std::optional<NotificationPermission> ParsePermission(std::string_view name);
  static std::shared_ptr<const NotificationPermissionRequest> RequestPermission();
  // The system's notification settings page of the application (there is none here: counted
  // and logged).
  static void OpenSettings();
  static int SettingsOpened();

  // Schedules a one-time notification; Utc times are converted, Unspecified ones are local.
  // Returns its id. The channel should be registered; an empty one is the default channel.
  static int Schedule(LocalNotification notification);
  static std::vector<LocalNotification> Scheduled();  // not yet delivered, by fire time
  static std::vector<LocalNotification> Delivered();  // by fire time
  // Every notification scheduled in this run, cancelled or not, in order.
  static const std::vector<LocalNotification>& ScheduleRecord();
  static void CancelAllScheduled();
  static void CancelAllDelivered();

  // Delivers the notifications whose time has come (also done every frame).
  static void DeliverDue();
  // The player taps the delivered notification of the channel with the latest fire time.
  // False when none is delivered on that channel.
  static bool TapLatestDelivered(std::string_view channel);
  static std::optional<LocalNotification> LastResponded();
  // The application came back without a tap: no notification opened it.
  static void ForgetResponse();
};

}  // namespace Engine
