#pragma once
// The analytics events of the notification permission flow.
#include <string>

namespace Velmo::Notifications {

class NotificationsAnalytics {
 public:
  // Who refused: the application's own switch or the operating system.
  enum class AppOs { App = 0, Os = 1 };

  static void LogNotificationAllowed(const std::string& source);
  static void LogNotificationDisabled();
  static void LogNotificationDisallowed(AppOs appOs, const std::string& source);
  static void LogNotificationEnabled(const std::string& source);
};

}  // namespace Velmo::Notifications
