#pragma once
// A transport for tests that need no socket: it records every request and answers it through
// the dispatcher, so a completion arrives at the start of a later frame, as a real one does.
//
//   auto& fake = Engine::Net::FakeTransport::Install();
//   fake.SetResponder([](const Engine::Net::RequestSpec&) { return TransportResult::Response(200); });
//   ... app.Frame() ...
//   fake.Requests()[0].spec.method
//
// A responder that returns std::nullopt leaves the request pending until Answer.
#include <functional>
#include <optional>
#include <vector>

#include "engine/net/transport.h"

namespace Engine::Net {

class FakeTransport final : public Transport {
 public:
  enum class State { Pending, Answered, Cancelled };
  struct Exchange {
    RequestId id = 0;
    RequestSpec spec;
    State state = State::Pending;
  };
  using Responder = std::function<std::optional<TransportResult>(const RequestSpec&)>;

  // Installs a new fake as the running application's transport.
  static FakeTransport& Install();

  // The default answers 200 with an empty body.
  void SetResponder(Responder responder) { responder_ = std::move(responder); }
  // Keeps every new request pending.
  void HoldAll();

  const std::vector<Exchange>& Requests() const { return exchanges_; }
  size_t PendingCount() const;
  // Answers a pending request (by its index in Requests()); throws std::logic_error when it is
  // not pending.
  void Answer(size_t index, TransportResult result);

  void Start(RequestId id, const RequestSpec& spec, Completion complete) override;
  void Cancel(RequestId id) override;

 private:
  std::vector<Exchange> exchanges_;
  std::vector<Completion> completions_;
  Responder responder_;
};

}  // namespace Engine::Net
