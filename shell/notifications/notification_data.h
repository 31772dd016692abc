#pragma once
// NotificationData: what a local notification carries as its data text, as JSON:
// {"notificationType": <the type's number>, "sentAt": <fire time, Unix seconds>, "payload": null}.
// T is the enumeration of the notification types.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/json.h"

namespace Velmo::Notifications {

template <class T>
struct NotificationData {
  T NotificationType{};
  int64_t SentAt = 0;
  std::optional<std::string> _serializedPayload;

  void SetPayloadNull() { _serializedPayload.reset(); }

  std::string ToJson() const {
    Engine::Json::Value value = Engine::Json::Value::object();
    value["notificationType"] = static_cast<int>(NotificationType);
    value["sentAt"] = SentAt;
    value["payload"] = _serializedPayload ? Engine::Json::Value(*_serializedPayload) : Engine::Json::Value();
    return Engine::Json::Write(value);
  }

  // Reads a data text; the type and the time must be there. Throws Engine::JsonError for a text
  // that is not such an object. Any number is taken as the type: whether the enumeration knows
  // it is the caller's question.
  static NotificationData FromJson(std::string_view text) {
    const Engine::Json::Value value = Engine::Json::Parse(text);
    if (!value.is_object()) throw Engine::JsonError("the notification data is not an object");
    NotificationData data;
    data.NotificationType = static_cast<T>(Engine::Json::Required<int32_t>(value, "notificationType"));
    data.SentAt = Engine::Json::Required<int64_t>(value, "sentAt");
    data._serializedPayload = Engine::Json::Optional<std::string>(value, "payload");
    return data;
  }
};

}  // namespace Velmo::Notifications
