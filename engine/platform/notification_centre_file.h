#pragma once
// The notification centre's file, <persistent>/platform/notifications.json: the permission,
// the channels, the scheduled and delivered notifications and the next id, as one JSON object.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/local_notifications.h"

namespace Engine::NotificationCentreFile {

struct Content {
  NotificationPermission permission = NotificationPermission::Allowed;
  std::vector<NotificationChannel> channels;
  std::vector<LocalNotification> notifications;
  int nextId = 1;
};

std::filesystem::path Path();
// A missing file is a fresh install. A damaged one (not JSON, not an object, an entry of the
// wrong shape) is kept aside and gives a fresh install, with a message for the log in errors.
Content Read(const std::filesystem::path& file, std::vector<std::string>& errors);
// Atomically; an I/O failure is logged as an error and the file stays as it was.
void Write(const std::filesystem::path& file, const Content& content);

const char* PermissionName(NotificationPermission permission);

}  // namespace Engine::NotificationCentreFile
