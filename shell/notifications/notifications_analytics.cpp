/*
 * Turns the outcomes of the notification permission flow into analytics events with fixed names,
 * each call sending one event and keeping no state of its own.
 */
#include "shell/notifications/notifications_analytics.h"

#include "services/analytics/velmo_analytics.h"

namespace Velmo::Notifications {
namespace {

using Analytics::VelmoAnalytics;

}  // namespace

void NotificationsAnalytics::LogNotificationAllowed(const std::string& source) {
  VelmoAnalytics::LogEvent("notification_allowed", {VelmoAnalytics::Parameter("source", source)});
}

void NotificationsAnalytics::LogNotificationDisabled() { VelmoAnalytics::LogEvent("notification_disabled", {}); }

void NotificationsAnalytics::LogNotificationDisallowed(AppOs appOs, const std::string& source) {
  // Any value other than App is sent as "Os". The source is passed on as the caller gave it, so
  // callers decide which texts appear in the reports.
  VelmoAnalytics::LogEvent("notification_disallowed", {VelmoAnalytics::Parameter("app_os", appOs == AppOs::App ? "App" : "Os"),
                                                       VelmoAnalytics::Parameter("source", source)});
}

void NotificationsAnalytics::LogNotificationEnabled(const std::string& source) {
  VelmoAnalytics::LogEvent("notification_enabled", {VelmoAnalytics::Parameter("source", source)});
}

}  // namespace Velmo::Notifications
