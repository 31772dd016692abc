#pragma once
// Message: base of every message sent on the MessageBus. Message classes derive from it and
// carry their own fields.
namespace Velmo::UI {

class Message {
 public:
  virtual ~Message() = 0;

 protected:
  Message() = default;
  Message(const Message&) = default;
  Message& operator=(const Message&) = default;
};

inline Message::~Message() = default;

}  // namespace Velmo::UI
