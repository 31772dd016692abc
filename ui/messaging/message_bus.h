#pragma once
// MessageBus: the typed publish-subscribe channel between screens and services. A message sent
// as T reaches, at once and on the sender's stack, the callbacks subscribed for exactly T (not
// those of its base or derived classes). Main thread only.
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "ui/messaging/message.h"
#include "ui/messaging/message_callback.h"
#include "ui/messaging/message_dispatcher.h"

namespace Velmo::UI {

class MessageBus {
 public:
  template <class T>
  static void Subscribe(const MessageCallback<T>& callback) {
    GetMessageDispatcher<T>().AddListener(callback, false);
  }

  template <class T>
  static void UnSubscribe(const MessageCallback<T>& callback) {
    if (MessageDispatcher<T>* dispatcher = FindDispatcher<T>()) dispatcher->RemoveListener(callback);
  }

  template <class T>
  static void Send(const T& message) {
    if (MessageDispatcher<T>* dispatcher = FindDispatcher<T>()) dispatcher->Dispatch(message);
  }

 private:
  using Subscribers = std::unordered_map<std::type_index, std::unique_ptr<IAbstractDispatcher>>;
  // A type's dispatcher stays from its first subscription to the end of the run.
  static Subscribers& subscribers();

  template <class T>
  static MessageDispatcher<T>& GetMessageDispatcher() {
    static_assert(std::is_base_of_v<Message, T>, "messages derive from Message");
    auto& entry = subscribers()[std::type_index(typeid(T))];
    if (!entry) entry = std::make_unique<MessageDispatcher<T>>();
    return static_cast<MessageDispatcher<T>&>(*entry);
  }

  template <class T>
  static MessageDispatcher<T>* FindDispatcher() {
    static_assert(std::is_base_of_v<Message, T>, "messages derive from Message");
    auto it = subscribers().find(std::type_index(typeid(T)));
    return it == subscribers().end() ? nullptr : static_cast<MessageDispatcher<T>*>(it->second.get());
  }
};

}  // namespace Velmo::UI
