#pragma once
// Multicast event: handlers run in subscription order; a handler subscribed twice runs twice.
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = int;

  Token Subscribe(Handler handler) {
    const Token token = nextToken_++;
    handlers_.emplace_back(token, std::move(handler));
    return token;
  }
  Token operator+=(Handler handler) { return Subscribe(std::move(handler)); }

  void Unsubscribe(Token token) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
      if (it->first == token) {
        handlers_.erase(it);
        return;
      }
  }

  // Raises the event. Handlers added or removed while it runs take effect from the next raise.
  void Invoke(Args... args) const {
    if (handlers_.empty()) return;
    const auto snapshot = handlers_;
    for (const auto& entry : snapshot) entry.second(args...);
  }
  void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

  bool Empty() const { return handlers_.empty(); }
  size_t Count() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }

 private:
  std::vector<std::pair<Token, Handler>> handlers_;
  Token nextToken_ = 1;
};

}  // namespace Engine
