#pragma once
// The dispatcher of one message type: its listeners in subscription order.
#include <algorithm>
#include <vector>

#include "ui/messaging/message_callback.h"

namespace Velmo::UI {

class IAbstractDispatcher {
 public:
  virtual ~IAbstractDispatcher() = default;
};

template <class T>
class IMessageDispatcher {
 public:
  virtual ~IMessageDispatcher() = default;
  virtual void AddListener(const MessageCallback<T>& callback, bool once) = 0;
};

template <class T>
class MessageDispatcher final : public IAbstractDispatcher, public IMessageDispatcher<T> {
 public:
  // A callback added twice runs twice; a one-time listener is dropped after the next dispatch.
  void AddListener(const MessageCallback<T>& callback, bool once) override {
    if (!callback) return;
    listeners.push_back(callback);
    if (once) oneTimelistenerReferences.push_back(callback);
  }

  // Removes the last occurrence from the listeners and one from the one-time list.
  void RemoveListener(const MessageCallback<T>& callback) {
    RemoveLast(listeners, callback);
    RemoveLast(oneTimelistenerReferences, callback);
  }

  // Calls the listeners present when the dispatch begins, in subscription order. A listener
  // that throws ends the dispatch, and the exception reaches the sender.
  void Dispatch(const T& message) {
    if (listeners.empty()) return;
    const std::vector<MessageCallback<T>> snapshot = listeners;
    for (const MessageCallback<T>& listener : snapshot) listener(message);
    for (const MessageCallback<T>& once : oneTimelistenerReferences) RemoveLast(listeners, once);
    oneTimelistenerReferences.clear();
  }

  std::vector<MessageCallback<T>> listeners;
  std::vector<MessageCallback<T>> oneTimelistenerReferences;

 private:
  static void RemoveLast(std::vector<MessageCallback<T>>& list, const MessageCallback<T>& callback) {
    const auto it = std::find(list.rbegin(), list.rend(), callback);
    if (it != list.rend()) list.erase(std::next(it).base());
  }
};

}  // namespace Velmo::UI
