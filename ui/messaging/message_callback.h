#pragma once
// MessageCallback<T>: a message listener with an identity, so that it can be unsubscribed.
// Copies share the identity of the callback they were copied from; two callbacks made
// separately are different even when they wrap the same code. A screen keeps one as a member,
// subscribes it when it loads and unsubscribes the same member when it unloads:
//
//   MessageCallback<CreationDidChangeMessage> onCreationChanged_{
//       [this](const CreationDidChangeMessage& m) { OnCreationDidChange(m); }};
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Velmo::UI {

template <class T>
class MessageCallback {
 public:
  using Function = std::function<void(const T& message)>;

  MessageCallback() = default;
  template <class F>
    requires std::is_invocable_v<F&, const T&> && (!std::is_same_v<std::decay_t<F>, MessageCallback>)
  MessageCallback(F&& function) : function_(std::make_shared<const Function>(std::forward<F>(function))) {}

  explicit operator bool() const { return function_ && *function_; }
  void operator()(const T& message) const { (*function_)(message); }
  bool operator==(const MessageCallback& other) const { return function_ == other.function_; }

 private:
  std::shared_ptr<const Function> function_;
};

}  // namespace Velmo::UI
