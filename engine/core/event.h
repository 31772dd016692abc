#pragma once
// Multicast event: handlers run in subscription order; a handler subscribed twice runs twice.
// The handler list is copied on change, not on raise, so raising an event never allocates.
#include <functional>
#include <memory>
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
    auto next = Copy();
    next->emplace_back(token, std::move(handler));
    handlers_ = std::move(next);
    return token;
  }
  Token operator+=(Handler handler) { return Subscribe(std::move(handler)); }

  void Unsubscribe(Token token) {
    if (!handlers_) return;
    for (size_t i = 0; i < handlers_->size(); ++i)
      if ((*handlers_)[i].first == token) {
        auto next = Copy();
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        handlers_ = std::move(next);
        return;
      }
  }

  // Raises the event. Handlers added or removed while it runs take effect from the next raise.
  void Invoke(Args... args) const {
    if (!handlers_ || handlers_->empty()) return;
    const std::shared_ptr<const List> snapshot = handlers_;
    for (const auto& entry : *snapshot) entry.second(args...);
  }
  void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

  bool Empty() const { return !handlers_ || handlers_->empty(); }
  size_t Count() const { return handlers_ ? handlers_->size() : 0; }
  void Clear() { handlers_.reset(); }

 private:
  using List = std::vector<std::pair<Token, Handler>>;
  std::shared_ptr<List> Copy() const { return handlers_ ? std::make_shared<List>(*handlers_) : std::make_shared<List>(); }

  std::shared_ptr<const List> handlers_;
  Token nextToken_ = 1;
};

}  // namespace Engine
