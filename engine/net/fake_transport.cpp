/*
 * Stands in for the network by recording each request in exchanges_ and its callback at the same
 * index in completions_. Start asks the responder and hands a result to Answer, which posts the
 * callback to the main thread. Without a result the exchange stays pending until Answer or Cancel.
 */
#include "engine/net/fake_transport.h"

#include <memory>
#include <stdexcept>

#include "engine/core/main_thread.h"

namespace Engine::Net {

FakeTransport& FakeTransport::Install() {
  // The cast holds because InstallTransport returns the very object it was given.
  return static_cast<FakeTransport&>(InstallTransport(std::make_unique<FakeTransport>()));
}

void FakeTransport::HoldAll() {
  responder_ = [](const RequestSpec&) -> std::optional<TransportResult> { return std::nullopt; };
}

size_t FakeTransport::PendingCount() const {
  size_t n = 0;
  for (const auto& e : exchanges_) n += e.state == State::Pending;
  return n;
}

void FakeTransport::Start(RequestId id, const RequestSpec& spec, Completion complete) {
  exchanges_.push_back({id, spec, State::Pending});
  completions_.push_back(std::move(complete));
  std::optional<TransportResult> answer =
      responder_ ? responder_(spec) : std::optional<TransportResult>(TransportResult::Response(200));
  if (answer) Answer(exchanges_.size() - 1, std::move(*answer));
}

void FakeTransport::Answer(size_t index, TransportResult result) {
  // A second answer, or one after Cancel, is refused here, so a callback is posted at most once.
  if (index >= exchanges_.size() || exchanges_[index].state != State::Pending)
    throw std::logic_error("FakeTransport: request " + std::to_string(index) + " is not pending");
  exchanges_[index].state = State::Answered;
  MainThread::Post([complete = std::move(completions_[index]), result = std::move(result)]() mutable {
    complete(std::move(result));
  });
  // A moved-from std::function has an unspecified value, so the slot is emptied explicitly.
  completions_[index] = nullptr;
}

void FakeTransport::Cancel(RequestId id) {
  for (size_t i = 0; i < exchanges_.size(); ++i)
    if (exchanges_[i].id == id && exchanges_[i].state == State::Pending) {
      // The entry is marked rather than erased, which keeps the indexes of later requests valid.
      exchanges_[i].state = State::Cancelled;
      completions_[i] = nullptr;
    }
}

}  // namespace Engine::Net
