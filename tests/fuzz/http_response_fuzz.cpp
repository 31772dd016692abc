// Server answers as the game's HTTP client turns them into response records. The input is the
// status code on the first line, header lines "Name: value" up to an empty line, then the body.
#include <charconv>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/main_thread.h"
#include "engine/net/transport.h"
#include "foundation/network/velmo_network.h"
#include "tests/fuzz/fuzz_world.h"

using Velmo::Network::VelmoNetwork;

namespace {

// Answers every request with the current input, through the dispatcher as a real transport
// does, and keeps nothing (so that each run frees what it allocates).
class AnsweringTransport final : public Engine::Net::Transport {
 public:
  void Start(Engine::Net::RequestId, const Engine::Net::RequestSpec&, Completion complete) override {
    Engine::MainThread::Post([complete = std::move(complete), answer = answer]() mutable { complete(std::move(answer)); });
  }
  void Cancel(Engine::Net::RequestId) override {}
  Engine::Net::TransportResult answer;
};

Engine::Net::TransportResult Answer(std::string_view input) {
  auto [statusLine, rest] = Fuzzing::SplitOnce(input, "\n");
  long long status = 0;
  std::from_chars(statusLine.data(), statusLine.data() + statusLine.size(), status);
  Engine::Net::HeaderList headers;
  while (!rest.empty()) {
    auto [line, after] = Fuzzing::SplitOnce(rest, "\n");
    rest = after;
    if (line.empty()) break;
    const auto [name, value] = Fuzzing::SplitOnce(line, ": ");
    headers.emplace_back(std::string(name), std::string(value));
  }
  return Engine::Net::TransportResult::Response(status, std::string(rest), std::move(headers));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzzing::UseEngine();
  static AnsweringTransport& transport = []() -> AnsweringTransport& {
    auto& installed = Engine::Net::InstallTransport(std::make_unique<AnsweringTransport>());
    Engine::GameObject::Create("VelmoNetwork").AddComponent<VelmoNetwork>();
    return static_cast<AnsweringTransport&>(installed);
  }();
  transport.answer = Answer(Fuzzing::Text(data, size));
  int pending = 2;
  VelmoNetwork::Get("http://127.0.0.1:1/start", [&](const Velmo::Network::ServerResponseString& r) {
    (void)r.Text.size();
    --pending;
  });
  VelmoNetwork::Get<Engine::Json::Value>("http://127.0.0.1:1/model", [&](const Velmo::Network::ServerResponseData<Engine::Json::Value>& r) {
    if (r.Result == Velmo::Network::ResponseResult::Success) (void)Engine::Json::Write(r.ExpectData());
    --pending;
  });
  for (int i = 0; i < 10 && pending > 0; ++i) Engine::Application::Current().Frame(1.0 / 60.0);
  if (pending != 0) std::abort();
  return 0;
}
