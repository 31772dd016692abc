/*
 * Holds the application's notification centre in one service, made on first use. Its content is
 * read from a file then and written back after a change, while the other fields last only as long
 * as the service. A notification enters through Schedule, is marked delivered by DeliverDue once
 * its time has come, and leaves when it is tapped or cancelled. Permission requests still open
 * wait in a list until SetPermission answers them. The notification list is kept in fire-time
 * order, which both insertion and tapping rely on.
 */
#include "engine/platform/local_notifications.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/system_clock.h"
#include "engine/platform/notification_centre_file.h"

namespace Engine {
namespace {

using Request = NotificationPermissionRequest;

struct CentreState final : Service {
  CentreState();

  std::filesystem::path file;
  // The part Save writes. A change to it needs a Save to reach the file; the fields below are not
  // saved.
  NotificationCentreFile::Content content;
  int presentationOptions = 0;
  std::string defaultChannel;
  int settingsOpened = 0;
  std::vector<LocalNotification> record;
  std::optional<LocalNotification> responded;
  std::vector<std::shared_ptr<Request>> openRequests;

  void Save() const { NotificationCentreFile::Write(file, content); }
  void DeliverDue();
};

CentreState& State() { return Application::Current().GetService<CentreState>(); }

CentreState::CentreState() : file(NotificationCentreFile::Path()) {
  std::vector<std::string> errors;
  content = NotificationCentreFile::Read(file, errors);
  for (const auto& message : errors) Debug::LogError(message);
  // Before the frame's input, so a notification that fires is there for a tap in the same frame.
  Application::Current().AddSystem(Application::Stage::FrameStart, -1000, [this] { DeliverDue(); });
  // Catches up at once on notifications that came due while the application was closed, so the
  // first caller already sees them as delivered. It is the member that is called, as State() is
  // still making this object.
  DeliverDue();
}

void CentreState::DeliverDue() {
  auto& list = content.notifications;
  // Runs each frame, so it leaves before reading the clock when nothing is waiting; an empty list
  // counts as nothing waiting.
  if (std::all_of(list.begin(), list.end(), [](const LocalNotification& n) { return n.delivered; })) return;
  const DateTime now = SystemClock::Now();
  bool fired = false;
  for (auto& n : list) {  // kept in fire-time order
    // A fire time equal to now fires. Several due together are marked in one pass and saved once.
    if (n.delivered || n.fireTime > now) continue;
    n.delivered = true;
    fired = true;
    Debug::Log("[Platform] notification fired: " + n.channel + " " + n.title);
  }
  if (fired) Save();
}

std::vector<LocalNotification> Select(bool delivered) {
  std::vector<LocalNotification> out;
  for (const auto& n : State().content.notifications)
    if (n.delivered == delivered) out.push_back(n);
  return out;
}

void CancelWhere(bool delivered) {
  auto& s = State();
  // Removing keeps the order of the rest, and the file is written only if something went.
  const auto removed = std::erase_if(s.content.notifications,
                                     [delivered](const LocalNotification& n) { return n.delivered == delivered; });
  if (removed > 0) s.Save();
}

// RefusedAtOnce falls to Denied here. RequestPermission handles that case itself before calling,
// so only requests that were already open see it as a plain denial.
Request::Result Answer(NotificationPermission permission) {
  switch (permission) {
    case NotificationPermission::Allowed: return Request::Result::Granted;
    case NotificationPermission::Pending: return Request::Result::Running;
    default: return Request::Result::Denied;
  }
}

}  // namespace

void LocalNotifications::Initialize(int presentationOptions, std::string defaultChannel) {
  auto& s = State();
  s.presentationOptions = presentationOptions;
  s.defaultChannel = std::move(defaultChannel);
}

int LocalNotifications::PresentationOptions() { return State().presentationOptions; }
const std::string& LocalNotifications::DefaultChannel() { return State().defaultChannel; }

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  auto& channels = State().content.channels;
  const auto it = std::find_if(channels.begin(), channels.end(),
                               [&](const NotificationChannel& c) { return c.id == channel.id; });
  if (it != channels.end()) {
    // Registering an identical channel again, as on each start, writes nothing.
    if (*it == channel) return;
    *it = channel;
  } else {
    channels.push_back(channel);
  }
  State().Save();
}

void LocalNotifications::DeleteChannel(std::string_view id) {
  if (std::erase_if(State().content.channels, [&](const NotificationChannel& c) { return c.id == id; }) > 0)
    State().Save();
}

std::vector<NotificationChannel> LocalNotifications::Channels() { return State().content.channels; }

NotificationPermission LocalNotifications::Permission() { return State().content.permission; }

void LocalNotifications::SetPermission(NotificationPermission permission) {
  auto& s = State();
  if (s.content.permission != permission) {
    s.content.permission = permission;
    s.Save();
  }
  const Request::Result answer = Answer(permission);
  if (answer == Request::Result::Running) return;
  // The caller holds the same request object, so setting result_ here is how it learns the answer.
  // A change to Pending returns above and leaves the requests open.
  for (auto& request : s.openRequests) request->result_ = answer;
  s.openRequests.clear();
}

std::optional<NotificationPermission> LocalNotifications::ParsePermission(std::string_view name) {
  for (auto p : {NotificationPermission::Allowed, NotificationPermission::Denied, NotificationPermission::RefusedAtOnce,
                 NotificationPermission::Pending})
    if (name == NotificationCentreFile::PermissionName(p)) return p;
  return std::nullopt;
}

std::shared_ptr<const NotificationPermissionRequest> LocalNotifications::RequestPermission() {
  auto& s = State();
  auto request = std::make_shared<Request>();
  if (s.content.permission == NotificationPermission::RefusedAtOnce) {
    request->result_ = Request::Result::RefusedAtOnce;
  } else {
    request->result_ = Answer(s.content.permission);
    // Only an unanswered request is kept; the list shares ownership, so it lives until the answer
    // even if the caller lets go.
    if (!request->IsFinished()) s.openRequests.push_back(request);
  }
  return request;
}

void LocalNotifications::OpenSettings() {
  Debug::Log("[Platform] notification settings of the application opened");
  ++State().settingsOpened;
}

int LocalNotifications::SettingsOpened() { return State().settingsOpened; }

int LocalNotifications::Schedule(LocalNotification n) {
  auto& s = State();
  if (n.channel.empty()) n.channel = s.defaultChannel;
  const auto& channels = s.content.channels;
  if (std::none_of(channels.begin(), channels.end(), [&](const NotificationChannel& c) { return c.id == n.channel; }))
    Debug::LogWarning("[Notifications] '" + n.title + "' is scheduled on the channel '" + n.channel +
                      "', which is not registered");
  // A UTC time is converted, while any other kind keeps its clock reading and is labelled local.
  // The fraction of a second is then cut off: 12:00:05.7 becomes 12:00:05.
  DateTime local = n.fireTime.Kind() == DateTimeKind::Utc ? n.fireTime.ToLocalTime()
                                                           : DateTime::SpecifyKind(n.fireTime, DateTimeKind::Local);
  n.fireTime = local.AddTicks(-(local.Ticks() % TimeSpan::TicksPerSecond));
  // Set before the copies below are made, so the list, the record and the caller agree on the id.
  n.id = s.content.nextId++;
  n.delivered = false;
  auto& list = s.content.notifications;
  // upper_bound places a notification after those with the same fire time, so equal times stay in
  // the order they were scheduled.
  const auto at = std::upper_bound(list.begin(), list.end(), n.fireTime,
                                   [](const DateTime& t, const LocalNotification& other) { return t < other.fireTime; });
  list.insert(at, n);
  // This copy stays as scheduled: delivery, tapping and cancelling change only the list.
  s.record.push_back(n);
  s.Save();
  return n.id;
}

std::vector<LocalNotification> LocalNotifications::Scheduled() { return Select(false); }
std::vector<LocalNotification> LocalNotifications::Delivered() { return Select(true); }
const std::vector<LocalNotification>& LocalNotifications::ScheduleRecord() { return State().record; }
void LocalNotifications::CancelAllScheduled() { CancelWhere(false); }
void LocalNotifications::CancelAllDelivered() { CancelWhere(true); }
void LocalNotifications::DeliverDue() { State().DeliverDue(); }

bool LocalNotifications::TapLatestDelivered(std::string_view channel) {
  auto& s = State();
  auto& list = s.content.notifications;
  auto latest = list.end();
  for (auto it = list.begin(); it != list.end(); ++it)  // fire-time order: the last match is the latest
    if (it->delivered && it->channel == channel) latest = it;
  if (latest == list.end()) return false;
  Debug::Log("[Platform] notification tapped: " + latest->channel + " " + latest->title);
  // Copied before the erase, which ends the life of the element latest points to.
  s.responded = *latest;
  list.erase(latest);
  s.Save();
  return true;
}

std::optional<LocalNotification> LocalNotifications::LastResponded() { return State().responded; }

void LocalNotifications::ForgetResponse() {
  // Without making the centre: an application that never used it has nothing to forget.
  if (auto* s = Application::Current().FindService<CentreState>()) s->responded.reset();
}

}  // namespace Engine
