/*
 * Shows how the fake transport stands in for the network. Once installed, it receives what
 * WebRequest sends, records it, and answers either through a responder function or by hand for
 * held requests. Results reach the request when a frame runs, not inside Send or Answer, so the
 * tests step frames between acting and checking.
 */
#include "engine/net/fake_transport.h"

#include <gtest/gtest.h>

#include "engine/net/web_request.h"
#include "tests/support/engine_test.h"

namespace {

using namespace Engine::Net;

class FakeTransportTest : public Testing::EngineTest {};

TEST_F(FakeTransportTest, AnswersInTheNextFrameAndRecordsTheRequest) {
  auto& fake = FakeTransport::Install();
  fake.SetResponder([](const RequestSpec& spec) -> std::optional<TransportResult> {
    return TransportResult::Response(spec.url.ends_with("/missing") ? 404 : 200, "body");
  });
  auto ok = WebRequest::Create("https://api.example/ok", "PUT");
  ok->SetRequestHeader("A", "1");
  ok->SetBody("x");
  ok->SetTimeout(7);
  auto missing = WebRequest::Create("https://api.example/missing");
  ok->Send();
  missing->Send();
  EXPECT_FALSE(ok->IsDone());
  Frame();
  EXPECT_EQ(ok->Result(), RequestResult::Success);
  EXPECT_EQ(missing->Result(), RequestResult::ProtocolError);
  EXPECT_EQ(missing->Error(), "HTTP/1.1 404 Not Found");
  ASSERT_EQ(fake.Requests().size(), 2u);
  // Requests are recorded in sending order, so index 0 is the PUT request.
  const RequestSpec& spec = fake.Requests()[0].spec;
  EXPECT_EQ(spec.method, "PUT");
  EXPECT_EQ(spec.headers, (HeaderList{{"A", "1"}}));
  EXPECT_EQ(spec.body, "x");
  EXPECT_EQ(spec.timeoutSeconds, 7);
}

TEST_F(FakeTransportTest, HeldRequestsWaitForAnAnswerOrAreCancelledByAbort) {
  auto& fake = FakeTransport::Install();
  fake.HoldAll();
  auto first = WebRequest::Create("https://a/1");
  auto second = WebRequest::Create("https://a/2");
  first->Send();
  second->Send();
  Frames(5);
  EXPECT_EQ(fake.PendingCount(), 2u);
  // The index counts sent requests from 0. The answer is stored now, but the request completes in
  // the next frame.
  fake.Answer(0, TransportResult::ConnectionFailure(ErrorText::kTimeout));
  second->Abort();
  EXPECT_EQ(fake.Requests()[1].state, FakeTransport::State::Cancelled);
  // The abort has already cancelled this request, so a late answer is a usage error and throws.
  EXPECT_THROW(fake.Answer(1, TransportResult::Response(200)), std::logic_error);
  EXPECT_FALSE(first->IsDone());
  Frame();
  EXPECT_EQ(first->Error(), "Request timeout");
  EXPECT_EQ(second->Error(), "Request aborted");
}

}  // namespace
