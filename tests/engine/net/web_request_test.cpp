/*
 * Sends WebRequest calls to a loopback server, and to local files, to check what goes out and what
 * comes back. A request is configured, sent once and completed during a later frame, when its
 * callback runs; the tests therefore pump the application until the shared callback counter rises.
 * They look at headers and bodies as the server received them, at how failures map to results and
 * error texts, and at aborting, misuse and object lifetime.
 */
#include "engine/net/web_request.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/engine_test.h"
#include "tests/support/http/loopback_server.h"
#include "tests/support/http/pump.h"

namespace {

using Engine::Net::RequestResult;
using Engine::Net::WebRequest;

class WebRequestTest : public Testing::EngineTest {
 protected:
  // Sends the request and runs frames until it completes.
  void SendAndWait(const std::shared_ptr<WebRequest>& request) {
    // The wait ends when the counter is above zero, so a test that sends again must reset it
    // first, or the wait would return at once.
    request->Send([this](WebRequest&) { ++callbacks; });
    ASSERT_TRUE(Testing::PumpUntil(app, [&] { return callbacks > 0; }));
  }
  Testing::LoopbackServer server;
  int callbacks = 0;
};

TEST_F(WebRequestTest, CompletesOnALaterFrameWithBodyStatusAndHeaders) {
  auto request = WebRequest::Create(server.Url("/ok"));
  request->Send([this](WebRequest&) { ++callbacks; });
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(request->Result(), RequestResult::InProgress);
  // -1 means that no response code is available, both while in progress and after a connection
  // failure.
  EXPECT_EQ(request->ResponseCode(), -1);
  ASSERT_TRUE(Testing::PumpUntil(app, [&] { return callbacks > 0; }));
  EXPECT_EQ(request->Result(), RequestResult::Success);
  EXPECT_EQ(request->ResponseCode(), 200);
  EXPECT_EQ(request->Text(), "ok");
  EXPECT_EQ(request->GetResponseHeader("content-type"), "text/plain");
  EXPECT_TRUE(request->Error().empty());
  // Extra frames give a repeated callback the chance to show up.
  Frames(3);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(WebRequestTest, HeadersGoOutInTheOrderFirstSetAndReplaceInPlace) {
  auto request = WebRequest::Create(server.Url("/echo"), "POST");
  request->SetRequestHeader("X-First", "1");
  request->SetRequestHeader("Content-Type", "text/plain");
  request->SetRequestHeader("X-Second", "2");
  // Names match without regard to case. The header keeps its place between X-First and X-Second
  // but takes the new spelling and value.
  request->SetRequestHeader("content-type", "application/json");
  // An empty value still sends the header; it does not remove it.
  request->SetRequestHeader("X-Empty", "");
  request->SetBody("{\"a\":1}");
  SendAndWait(request);
  const auto received = server.Last();
  std::vector<std::string> ours;
  // The transport adds headers of its own, so just the ones set here are compared.
  for (const auto& name : received.HeaderNames())
    if (name.starts_with("X-") || name == "content-type") ours.push_back(name);
  EXPECT_EQ(ours, (std::vector<std::string>{"X-First", "content-type", "X-Second", "X-Empty"}));
  EXPECT_EQ(received.Header("Content-Type"), "application/json");
  EXPECT_TRUE(received.HasHeader("X-Empty"));
  // An Expect header would ask the server to approve the body before it is sent, adding a round
  // trip.
  EXPECT_FALSE(received.HasHeader("Expect"));
  EXPECT_EQ(received.body, "{\"a\":1}");
  EXPECT_EQ(request->Text(), "{\"a\":1}");
}

TEST_F(WebRequestTest, MethodsAndBodiesReachTheServerAsSent) {
  struct Case {
    const char* method;
    std::optional<std::string> body;
  };
  // Includes the less common pairs: a POST without a body and a DELETE with one.
  const Case cases[] = {{"GET", std::nullopt}, {"POST", "p"}, {"POST", std::nullopt}, {"PUT", "u"},
                        {"DELETE", std::nullopt}, {"DELETE", "d"}, {"HEAD", std::nullopt}};
  for (const auto& c : cases) {
    auto request = WebRequest::Create(server.Url("/echo"), c.method);
    if (c.body) request->SetBody(*c.body);
    callbacks = 0;
    SendAndWait(request);
    const auto received = server.Last();
    EXPECT_EQ(received.method, c.method);
    // A request without a body must arrive as an empty one.
    EXPECT_EQ(received.body, c.body.value_or(""));
    // Without a content type set, none is invented for the body.
    EXPECT_FALSE(received.HasHeader("Content-Type")) << c.method;
    EXPECT_EQ(request->ResponseCode(), 200) << c.method;
  }
}

TEST_F(WebRequestTest, OutcomesOfTheServersAnswers) {
  struct Case {
    std::string url;
    int timeout;
    RequestResult result;
    long long code;
    std::string error;
  };
  // An HTTP error status is a ProtocolError that keeps its code. Timeouts, redirect loops, cut-off
  // bodies, refused connections and malformed URLs are ConnectionErrors with code -1, even where
  // the server had begun to answer.
  const Case cases[] = {
      {server.Url("/no-content"), 0, RequestResult::Success, 204, ""},
      {server.Url("/not-found"), 0, RequestResult::ProtocolError, 404, "HTTP/1.1 404 Not Found"},
      {server.Url("/late?s=3"), 1, RequestResult::ConnectionError, -1, "Request timeout"},
      {server.Url("/loop"), 0, RequestResult::ConnectionError, -1, "Redirect limit exceeded"},
      {server.Url("/truncated"), 0, RequestResult::ConnectionError, -1, "Failed to receive data"},
      {Testing::LoopbackServer::RefusedUrl(), 0, RequestResult::ConnectionError, -1,
       "Cannot connect to destination host"},
      {"http://bad host/", 0, RequestResult::ConnectionError, -1, "Malformed URL"},
  };
  for (const auto& c : cases) {
    auto request = WebRequest::Create(c.url);
    request->SetTimeout(c.timeout);
    callbacks = 0;
    SendAndWait(request);
    EXPECT_EQ(request->Result(), c.result) << c.url;
    EXPECT_EQ(request->ResponseCode(), c.code) << c.url;
    EXPECT_EQ(request->Error(), c.error) << c.url;
  }
}

TEST_F(WebRequestTest, ProtocolErrorsKeepTheBody) {
  auto request = WebRequest::Create(server.Url("/not-found"));
  SendAndWait(request);
  // An error status does not discard the response: the server's error page and headers stay
  // readable.
  EXPECT_NE(request->Text().find("<html>"), std::string::npos);
  EXPECT_EQ(request->GetResponseHeader("Content-Type"), "text/html");
}

TEST_F(WebRequestTest, RedirectLimitCountsFollowedRedirects) {
  auto request = WebRequest::Create(server.Url("/loop"));
  request->SetRedirectLimit(3);
  SendAndWait(request);
  EXPECT_EQ(request->Error(), "Redirect limit exceeded");
  // The first request plus three followed redirects makes four; the redirect in the fourth answer
  // exceeds the limit and is not followed.
  EXPECT_EQ(server.RequestCount(), 4u);
}

TEST_F(WebRequestTest, AbortEndsAtOnceAndCallsBackInALaterFrame) {
  auto request = WebRequest::Create(server.Url("/late?s=5"));
  request->Send([this](WebRequest&) { ++callbacks; });
  // Waits until the server has seen the request, so that the abort hits one that is truly in
  // flight.
  ASSERT_TRUE(Testing::PumpUntil(app, [&] { return server.RequestCount() == 1; }));
  request->Abort();
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Result(), RequestResult::ConnectionError);
  EXPECT_EQ(request->Error(), "Request aborted");
  // The state changes inside Abort, but the callback waits for a frame, so the caller is not
  // re-entered from its own call.
  EXPECT_EQ(callbacks, 0);
  Frame();
  EXPECT_EQ(callbacks, 1);
  // Aborting a completed request changes nothing and brings no second callback.
  request->Abort();
  Frames(2);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(WebRequestTest, FileUrlsReadLocalFiles) {
  Testing::TempDir dir;
  // The length is given because the data holds a zero byte, where a plain C string would end: 4
  // bytes, the zero and 4 more make 9. The temporary stream closes at the end of the statement, so
  // the file is complete before it is requested.
  std::ofstream(dir.Path() / "picture.bin", std::ios::binary) << std::string("\x89PNG\0data", 9);
  auto found = WebRequest::Create("file://" + (dir.Path() / "picture.bin").string());
  SendAndWait(found);
  EXPECT_EQ(found->Result(), RequestResult::Success);
  // A file read has no HTTP status, so success is reported as 200.
  EXPECT_EQ(found->ResponseCode(), 200);
  EXPECT_EQ(found->Text(), std::string("\x89PNG\0data", 9));
  auto missing = WebRequest::Create("file://" + (dir.Path() / "none.bin").string());
  callbacks = 0;
  SendAndWait(missing);
  EXPECT_EQ(missing->Result(), RequestResult::ConnectionError);
  EXPECT_EQ(missing->ResponseCode(), -1);
}

TEST_F(WebRequestTest, MisuseThrows) {
  EXPECT_THROW(WebRequest::Create("http://x/", "GE T"), std::invalid_argument);
  auto request = WebRequest::Create(server.Url("/ok"));
  EXPECT_THROW(request->SetRequestHeader("Bad Name", "v"), std::invalid_argument);
  // A line break in a value would end this header and start another one in the request.
  EXPECT_THROW(request->SetRequestHeader("X-Injected", "a\r\nEvil: 1"), std::invalid_argument);
  SendAndWait(request);
  // A request is good for one send; afterwards neither sending nor changing headers is allowed.
  EXPECT_THROW(request->Send(), std::logic_error);
  EXPECT_THROW(request->SetRequestHeader("X-Late", "v"), std::logic_error);
}

TEST_F(WebRequestTest, ARequestNobodyKeepsStillCompletes) {
  bool done = false;
  // The returned pointer is a temporary that dies with this statement, so the pending request must
  // be kept alive elsewhere until its callback has run.
  WebRequest::Create(server.Url("/ok"))->Send([&](WebRequest& r) { done = r.ResponseCode() == 200; });
  EXPECT_TRUE(Testing::PumpUntil(app, [&] { return done; }));
}

TEST_F(WebRequestTest, ApplicationEndingWithRequestsInFlightDropsThem) {
  {
    // A second application lives just for this block and ends while the answer is still
    // outstanding. The callback must not run afterwards, even though the fixture's own application
    // goes on running frames.
    Engine::Application other;
    WebRequest::Create(server.Url("/late?s=5"))->Send([this](WebRequest&) { ++callbacks; });
  }
  Frames(2);
  EXPECT_EQ(callbacks, 0);
}

}  // namespace
