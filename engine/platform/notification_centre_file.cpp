/*
 * Turns the notification centre's content into one JSON document and back. Reading clears leftover
 * temporary files, loads the document and rebuilds the permission, channels, notifications and
 * next id from it; one bad value anywhere gives up the whole document, which is set aside in
 * favour of empty content. Writing builds the full document from the content and replaces the file
 * in one step. The JSON builders and the readers are pairs that must agree on key names and value
 * types, because the readers treat every key as required.
 */
#include "engine/platform/notification_centre_file.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "engine/io/stored_file.h"

namespace Engine::NotificationCentreFile {
namespace {

constexpr const char* kComponent = "[Notifications]";
// Used for both writing and parsing, so the two cannot drift apart. It holds no zone and no
// fraction of a second, so neither survives a save.
constexpr std::string_view kTimeFormat = "yyyy-MM-dd'T'HH:mm:ss";

// Looked up in both directions: by value when saving, by text when loading. A new permission needs
// a row here, or it would be saved as "allowed".
constexpr std::array<std::pair<NotificationPermission, const char*>, 4> kPermissionNames{{
    {NotificationPermission::Allowed, "allowed"},
    {NotificationPermission::Denied, "denied"},
    {NotificationPermission::RefusedAtOnce, "refused"},
    {NotificationPermission::Pending, "pending"},
}};

// Iterating a JSON value that is not an array does not fail by itself: a lone number would be
// visited as a single element, so a vibrationPattern of 5 would pass as [5]. The explicit check
// makes such a file count as damaged.
const Json::Value& RequiredArray(const Json::Value& object, std::string_view key) {
  const Json::Value& value = Json::Required(object, key);
  if (!value.is_array()) throw JsonError("'" + std::string(key) + "' is not an array");
  return value;
}

// The match is exact, including case. An unknown name throws, which makes Read reject the whole
// file instead of picking a permission for it.
NotificationPermission ReadPermission(const std::string& name) {
  for (const auto& [permission, text] : kPermissionNames)
    if (name == text) return permission;
  throw JsonError("unknown permission '" + name + "'");
}

Json::Value ChannelJson(const NotificationChannel& c) {
  // Made an array explicitly: a default JSON value is null, so a channel without a pattern would
  // be saved as null and refused by RequiredArray on the next load.
  Json::Value pattern = Json::Value::array();
  for (long long step : c.vibrationPattern) pattern.push_back(step);
  return Json::Value{{"id", c.id},
                     {"name", c.name},
                     {"description", c.description},
                     {"importance", c.importance},
                     {"lockScreenVisibility", c.lockScreenVisibility},
                     {"group", c.group},
                     {"vibrationPattern", std::move(pattern)},
                     {"canShowBadge", c.canShowBadge},
                     {"enableLights", c.enableLights},
                     {"enableVibration", c.enableVibration},
                     {"canBypassDnd", c.canBypassDnd}};
}

// No key has a fallback here, so adding a required field makes files saved without it count as
// damaged.
NotificationChannel ReadChannel(const Json::Value& v) {
  NotificationChannel c;
  c.id = Json::Required<std::string>(v, "id");
  c.name = Json::Required<std::string>(v, "name");
  c.description = Json::Required<std::string>(v, "description");
  c.importance = Json::Required<int32_t>(v, "importance");
  c.lockScreenVisibility = Json::Required<int32_t>(v, "lockScreenVisibility");
  c.group = Json::Required<std::string>(v, "group");
  for (const auto& step : RequiredArray(v, "vibrationPattern")) c.vibrationPattern.push_back(Json::ToInt64(step));
  c.canShowBadge = Json::Required<bool>(v, "canShowBadge");
  c.enableLights = Json::Required<bool>(v, "enableLights");
  c.enableVibration = Json::Required<bool>(v, "enableVibration");
  c.canBypassDnd = Json::Required<bool>(v, "canBypassDnd");
  return c;
}

Json::Value NotificationJson(const LocalNotification& n) {
  return Json::Value{{"id", n.id},
                     {"channel", n.channel},
                     {"title", n.title},
                     {"text", n.text},
                     {"data", n.data},
                     {"smallIcon", n.smallIcon},
                     {"color", n.color},
                     {"fireTime", n.fireTime.ToString(kTimeFormat)},
                     {"delivered", n.delivered}};
}

LocalNotification ReadNotification(const Json::Value& v) {
  LocalNotification n;
  n.id = Json::Required<int32_t>(v, "id");
  n.channel = Json::Required<std::string>(v, "channel");
  n.title = Json::Required<std::string>(v, "title");
  n.text = Json::Required<std::string>(v, "text");
  n.data = Json::Required<std::string>(v, "data");
  n.smallIcon = Json::Required<std::string>(v, "smallIcon");
  n.color = Json::Required<std::string>(v, "color");
  const auto time = Json::Required<std::string>(v, "fireTime");
  // The time is kept as text first so that the error can quote it when it does not fit the format.
  const auto fireTime = DateTime::TryParseExact(time, kTimeFormat);
  if (!fireTime) throw JsonError("fireTime '" + time + "' is not a local date and time");
  // The stored text does not say which zone it is in, so the parsed value is labelled local here.
  n.fireTime = DateTime::SpecifyKind(*fireTime, DateTimeKind::Local);
  n.delivered = Json::Required<bool>(v, "delivered");
  return n;
}

Content ReadContent(const Json::Value& document) {
  Content content;
  content.permission = ReadPermission(Json::Required<std::string>(document, "permission"));
  for (const auto& channel : RequiredArray(document, "channels")) content.channels.push_back(ReadChannel(channel));
  // Must be read before the notifications, because the loop below only raises it. A stored 3 with
  // ids 2 and 7 stays 3 after the first and becomes 8 after the second; a stored 10 is kept.
  content.nextId = Json::Required<int32_t>(document, "nextId");
  for (const auto& entry : RequiredArray(document, "notifications")) {
    content.notifications.push_back(ReadNotification(entry));
    // Ids stay unique even when the stored next id lags behind.
    content.nextId = std::max(content.nextId, content.notifications.back().id + 1);
  }
  return content;
}

}  // namespace

std::filesystem::path Path() { return std::filesystem::path(Paths::Persistent()) / "platform" / "notifications.json"; }

const char* PermissionName(NotificationPermission permission) {
  for (const auto& [p, text] : kPermissionNames)
    if (p == permission) return text;
  // Reached only for a value without a row in the table; it matches the default permission of
  // Content.
  return "allowed";
}

Content Read(const std::filesystem::path& file, std::vector<std::string>& errors) {
  Files::DeleteStaleTemporaries(file);
  const auto document = StoredFile::Read(file, kComponent, "notifications file", errors);
  // Without a document the result is the default Content: permission allowed, no channels or
  // notifications, next id 1.
  if (!document) return {};
  try {
    // The content is built inside ReadContent and returned only when complete, so a failure
    // halfway never hands over a partly filled one.
    return ReadContent(*document);
  } catch (const std::exception& e) {  // JsonError, and nlohmann's type errors on a wrong shape
    // KeepAside is called while the message is put together and supplies part of its text. It has
    // to stay even if the wording changes, or the next Write would replace the damaged file.
    errors.push_back(std::string(kComponent) + " The notifications file '" + file.string() + "' is damaged (" + e.what() +
                     ")" + StoredFile::KeepAside(file) + "; starting empty.");
    return {};
  }
}

void Write(const std::filesystem::path& file, const Content& content) {
  Json::Value channels = Json::Value::array();
  for (const auto& c : content.channels) channels.push_back(ChannelJson(c));
  Json::Value notifications = Json::Value::array();
  for (const auto& n : content.notifications) notifications.push_back(NotificationJson(n));
  const Json::Value document{{"permission", PermissionName(content.permission)},
                             {"channels", std::move(channels)},
                             {"notifications", std::move(notifications)},
                             {"nextId", content.nextId}};
  try {
    // The platform folder may not exist before the first save, and the file is written inside it.
    Files::CreateFolder(file.parent_path());
    Files::WriteAtomic(file, document.dump(2));
  } catch (const IOError& e) {
    // The failure goes to the log only. Write returns nothing, so a caller carries on with its
    // content in memory and cannot tell that the save failed.
    Debug::LogError(std::string(kComponent) + " The notifications could not be saved to '" + file.string() +
                    "': " + e.what());
  }
}

}  // namespace Engine::NotificationCentreFile
