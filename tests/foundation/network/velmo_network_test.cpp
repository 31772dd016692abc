/*
 * Sends requests through the static calls of VelmoNetwork and checks the record that the callback
 * gets. Some tests talk to a loopback server, which shows the headers and bodies that really went
 * out; others install a fake transport to dictate the outcome. An answer arrives while frames are
 * run, whereas a request that cannot start calls back before the call returns. The calls work
 * through the component that the fixture creates. The callback from Keep leaves its record in a
 * member that Wait watches, so that member has to be emptied between two requests.
 */
#include "foundation/network/velmo_network.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/net/fake_transport.h"
#include "engine/net/reachability.h"
#include "engine/platform/device.h"
#include "tests/support/engine_test.h"
#include "tests/support/http/loopback_server.h"
#include "tests/support/http/pump.h"

namespace {

using namespace Velmo::Network;
using Engine::Net::NetworkReachability;

struct SampleModel {
  std::string name;
  int count = 0;
};

// Both members are required and typed, so a count of "many" fails the conversion, which the typed
// calls report as a deserialization failure.
void from_json(const Engine::Json::Value& json, SampleModel& model) {
  model.name = Engine::Json::Required<std::string>(json, "name");
  model.count = Engine::Json::Required<int32_t>(json, "count");
}

class VelmoNetworkTest : public Testing::EngineTest {
 protected:
  // The static calls need a live component and throw std::logic_error without one, so it is made
  // first. The capital letters in the application id matter: the origin header is expected as
  // com.velmo.sparvo.
  VelmoNetworkTest() {
    network = &Engine::GameObject::Create("VelmoNetwork").AddComponent<VelmoNetwork>();
    Engine::Device::Current().SetApp({"com.Velmo.Sparvo", "Sparvo", "1.2.3", "45"});
  }

  // Runs frames until the callback of the last call ran.
  std::optional<ServerResponseString> Wait() {
    // An answer that does not come fails this check and leaves the result empty, which is why
    // callers wrap the call in ASSERT_TRUE. A record left from an earlier request would end the
    // wait at once.
    EXPECT_TRUE(Testing::PumpUntil(app, [&] { return response.has_value(); }));
    return response;
  }
  // The callback holds a pointer to the fixture, so it must not run after the test ends. It also
  // counts its runs, which lets a test tell one call from two.
  VelmoNetwork::ReqCallback Keep() {
    return [this](const ServerResponseString& r) {
      response = r;
      ++calls;
    };
  }
  // The names the client and the caller set, without the transport's own.
  static std::vector<std::string> OwnHeaderNames(const Testing::ReceivedRequest& r) {
    // Keeps the order of arrival, because the tests compare the order as well as the names.
    std::vector<std::string> names;
    for (const auto& name : r.HeaderNames())
      if (name != "Host" && name != "Accept" && name != "Content-Length") names.push_back(name);
    return names;
  }

  Testing::LoopbackServer server;
  // Not an owner: the component belongs to its game object, and the pointer dangles once the
  // component is destroyed.
  VelmoNetwork* network = nullptr;
  std::optional<ServerResponseString> response;
  int calls = 0;
};

TEST_F(VelmoNetworkTest, ClientHeadersFollowTheCallersInEveryKindOfCall) {
  network->requestAPIKey = "test-key";
  // Content-Type and Velmo-App-Platform clash with headers the client sets itself. The client's
  // values win, as the check for android shows, but the headers keep the places the caller gave
  // them.
  const HeaderMap callers{{"X-Caller", "1"}, {"Content-Type", "text/plain"}, {"Velmo-App-Platform", "ios"}};
  Engine::Net::WebForm form;
  form.AddField("message", "hi there");

  struct Case {
    const char* name;
    std::function<void()> call;
    const char* method;
    std::vector<std::string> headers;
    std::string contentType;
    std::string body;
  };
  const std::vector<std::string> plain{"apikey", "Velmo-App-Origin", "Velmo-App-Platform", "Content-Type"};
  // With caller headers, the caller's three come first, then those the client still has to add,
  // apikey and Velmo-App-Origin.
  const std::vector<std::string> withCallers{"X-Caller", "Content-Type", "Velmo-App-Platform", "apikey",
                                             "Velmo-App-Origin"};
  const std::string url = server.Url("/echo");
  // Here b stands before a, and the body has to keep that order instead of sorting the keys.
  const Engine::Json::Value payload = {{"b", 2}, {"a", 1}};
  // The lambdas capture locals by reference and run in the loop below, while those locals still
  // live. A null payload for Delete sends an empty body, and a form brings its own content type,
  // even over the caller's text/plain.
  const std::vector<Case> cases = {
      {"get", [&] { VelmoNetwork::Get(url, Keep()); }, "GET", plain, "application/json", ""},
      {"get+headers", [&] { VelmoNetwork::Get(url, callers, Keep()); }, "GET", withCallers, "application/json", ""},
      {"post", [&] { VelmoNetwork::Post(url, payload, Keep()); }, "POST", plain, "application/json",
       R"({"b":2,"a":1})"},
      {"post+headers", [&] { VelmoNetwork::Post(url, payload, callers, Keep()); }, "POST", withCallers,
       "application/json", R"({"b":2,"a":1})"},
      {"put", [&] { VelmoNetwork::Put(url, payload, callers, Keep()); }, "PUT", withCallers, "application/json",
       R"({"b":2,"a":1})"},
      {"delete", [&] { VelmoNetwork::Delete(url, nullptr, Keep()); }, "DELETE", plain, "application/json", ""},
      {"delete+payload", [&] { VelmoNetwork::Delete(url, payload, callers, Keep()); }, "DELETE", withCallers,
       "application/json", R"({"b":2,"a":1})"},
      {"raw", [&] { VelmoNetwork::RawRequest(url, "PATCH", "raw text", callers, Keep()); }, "PATCH", withCallers,
       "application/json", "raw text"},
      {"form", [&] { VelmoNetwork::Post(url, form, Keep()); }, "POST",
       {"apikey", "Velmo-App-Origin", "Velmo-App-Platform", "Content-Type"}, "application/x-www-form-urlencoded",
       "message=hi+there"},
      {"form+headers", [&] { VelmoNetwork::Post(url, form, callers, Keep()); }, "POST", withCallers,
       "application/x-www-form-urlencoded", "message=hi+there"},
  };
  for (const auto& c : cases) {
    // Without this, Wait would see the record of the previous case and return before the new
    // answer.
    response.reset();
    c.call();
    ASSERT_TRUE(Wait()) << c.name;
    const auto received = server.Last();
    EXPECT_EQ(received.method, c.method) << c.name;
    EXPECT_EQ(OwnHeaderNames(received), c.headers) << c.name;
    EXPECT_EQ(received.Header("apikey"), "test-key") << c.name;
    EXPECT_EQ(received.Header("Velmo-App-Origin"), "com.velmo.sparvo") << c.name;
    EXPECT_EQ(received.Header("Velmo-App-Platform"), "android") << c.name;
    EXPECT_EQ(received.Header("Content-Type"), c.contentType) << c.name;
    EXPECT_EQ(received.body, c.body) << c.name;
    EXPECT_EQ(response->Result, ResponseResult::Success) << c.name;
  }
}

TEST_F(VelmoNetworkTest, NoApiKeyHeaderWithoutAKeyAndTheKeyIsNeverLogged) {
  VelmoNetwork::Get(server.Url("/ok"), Keep());
  ASSERT_TRUE(Wait());
  EXPECT_FALSE(server.Last().HasHeader("apikey"));

  network->requestAPIKey = "secret-api-key-42";
  response.reset();
  // A 404 is requested so that the search of the log also covers a request that fails.
  VelmoNetwork::Get(server.Url("/not-found"), Keep());
  ASSERT_TRUE(Wait());
  for (const auto& entry : log.Entries()) EXPECT_EQ(entry.message.find("secret-api-key-42"), std::string::npos);
}

TEST_F(VelmoNetworkTest, WithoutANetworkTheCallbackRunsBeforeTheCallReturns) {
  // With no network nothing is sent, so the record is there without a frame being run.
  Engine::Net::SetInternetReachability(NetworkReachability::NotReachable);
  VelmoNetwork::Get(server.Url("/ok"), Keep());
  ASSERT_TRUE(response.has_value());
  EXPECT_EQ(response->Result, ResponseResult::Failure);
  EXPECT_EQ(response->StatusCode, -1);
  EXPECT_EQ(response->Error, VelmoNetworkError::NoInternetConnection);
  // The number itself is checked too, so renumbering the enumeration would fail here.
  EXPECT_EQ(static_cast<int>(response->Error), 38);
  EXPECT_TRUE(response->Text.empty());
  EXPECT_TRUE(response->Headers.empty());
  EXPECT_TRUE(response->ErrorText.empty());

  bool typedCalled = false;
  VelmoNetwork::Get<SampleModel>(server.Url("/json"), [&](const ServerResponseData<SampleModel>& r) {
    typedCalled = true;
    EXPECT_EQ(r.Error, VelmoNetworkError::NoInternetConnection);
    // The cast is to a reference and throws if the record is not the failure type. The flag stays
    // false because there was no body to convert.
    EXPECT_FALSE(dynamic_cast<const ServerResponseDataFailure<SampleModel>&>(r).IsDeserializationFailure);
  });
  EXPECT_TRUE(typedCalled);
  Frames(3);
  // Further frames bring no second call. The typed request does not use Keep, so only the first
  // one is counted.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(VelmoNetworkTest, EveryFailureOfTheServerBecomesARecord) {
  struct Case {
    std::string url;
    int timeout;
    ResponseResult result;
    int64_t status;
    VelmoNetworkError error;
    std::string errorText;
  };
  // Error describes the transport and not the server's verdict: a 404 is a failure with status 404
  // and Error Ok. Where no complete answer came, as for the truncated reply, the status is -1 and
  // ErrorText gives the reason.
  const Case cases[] = {
      {server.Url("/ok"), 10, ResponseResult::Success, 200, VelmoNetworkError::Ok, ""},
      {server.Url("/no-content"), 10, ResponseResult::Success, 204, VelmoNetworkError::Ok, ""},
      {server.Url("/not-found"), 10, ResponseResult::Failure, 404, VelmoNetworkError::Ok, "HTTP/1.1 404 Not Found"},
      {server.Url("/late?s=3"), 1, ResponseResult::Failure, -1, VelmoNetworkError::Timeout, "Request timeout"},
      {server.Url("/loop"), 10, ResponseResult::Failure, -1, VelmoNetworkError::TooManyRedirects,
       "Redirect limit exceeded"},
      {server.Url("/truncated"), 10, ResponseResult::Failure, -1, VelmoNetworkError::Unknown,
       "Failed to receive data"},
      {Testing::LoopbackServer::RefusedUrl(), 10, ResponseResult::Failure, -1, VelmoNetworkError::Unknown,
       "Cannot connect to destination host"},
  };
  for (const auto& c : cases) {
    response.reset();
    VelmoNetwork::Get(c.url, Keep(), c.timeout);
    ASSERT_TRUE(Wait()) << c.url;
    EXPECT_EQ(response->Result, c.result) << c.url;
    EXPECT_EQ(response->StatusCode, c.status) << c.url;
    EXPECT_EQ(response->Error, c.error) << c.url;
    EXPECT_EQ(response->ErrorText, c.errorText) << c.url;
    if (c.status == -1) {
      EXPECT_TRUE(response->Text.empty()) << c.url;
      EXPECT_TRUE(response->Headers.empty()) << c.url;
    }
  }
  EXPECT_NE(response->ErrorText, "");
}

TEST_F(VelmoNetworkTest, ARequestTheTransportRefusesCallsBackOnceWithTheReason) {
  struct Case {
    const char* name;
    std::string method;
    HeaderMap headers;
    std::string reason;
  };
  // The reasons quote the faulty part, so an empty name shows as two quotes with nothing between.
  // A line break in a value is refused because it would end the header line early.
  const Case cases[] = {
      {"header name with a blank", "GET", {{"X Caller", "1"}}, "Invalid header name 'X Caller'"},
      {"empty header name", "GET", {{"", "1"}}, "Invalid header name ''"},
      {"header value with a line break", "GET", {{"X-Note", "a\r\nInjected: 1"}},
       "Header value of 'X-Note' contains a line break"},
      {"method with a blank", "GE T", {}, "Invalid HTTP method 'GE T'"},
      {"empty method", "", {}, "Invalid HTTP method ''"},
  };
  for (const auto& c : cases) {
    response.reset();
    calls = 0;
    int typedCalls = 0;
    std::string typedErrorText;
    // Starts as true, so the false expected at the end can come only from the callback.
    bool typedDeserialization = true;
    EXPECT_NO_THROW({
      VelmoNetwork::RawRequest(server.Url("/echo"), c.method, "{}", c.headers, Keep());
      VelmoNetwork::RawRequest<SampleModel>(server.Url("/echo"), c.method, "{}", c.headers,
                                            [&](const ServerResponseData<SampleModel>& r) {
                                              ++typedCalls;
                                              EXPECT_EQ(r.Result, ResponseResult::Failure);
                                              EXPECT_EQ(r.Error, VelmoNetworkError::Unknown);
                                              typedErrorText = r.ErrorText;
                                              typedDeserialization =
                                                  dynamic_cast<const ServerResponseDataFailure<SampleModel>&>(r)
                                                      .IsDeserializationFailure;
                                            });
    }) << c.name;
    ASSERT_TRUE(response.has_value()) << c.name;  // at once, like the no-network record
    EXPECT_EQ(response->Result, ResponseResult::Failure) << c.name;
    EXPECT_EQ(response->StatusCode, -1) << c.name;
    EXPECT_EQ(response->Error, VelmoNetworkError::Unknown) << c.name;
    EXPECT_EQ(response->ErrorText, c.reason) << c.name;
    EXPECT_TRUE(response->Text.empty()) << c.name;
    EXPECT_TRUE(response->Headers.empty()) << c.name;
    EXPECT_EQ(typedErrorText, c.reason) << c.name;
    EXPECT_FALSE(typedDeserialization) << c.name;
    Frames(3);
    // Counted after more frames, to show that the refusal is not reported again later.
    EXPECT_EQ(calls, 1) << c.name;
    EXPECT_EQ(typedCalls, 1) << c.name;
  }
  // A refused header of any kind of call, the client's own included.
  network->requestAPIKey = "key\n";
  response.reset();
  VelmoNetwork::Get(server.Url("/ok"), Keep());
  ASSERT_TRUE(response.has_value());
  EXPECT_EQ(response->ErrorText, "Header value of 'apikey' contains a line break");
  response.reset();
  // The key has to go, or its own refusal could take the place of the one expected for Bad:Name.
  network->requestAPIKey.clear();
  Engine::Net::WebForm form;
  form.AddField("a", "b");
  VelmoNetwork::Post(server.Url("/echo"), form, HeaderMap{{"Bad:Name", "1"}}, Keep());
  ASSERT_TRUE(response.has_value());
  EXPECT_EQ(response->ErrorText, "Invalid header name 'Bad:Name'");

  // These last checks cover the whole test: no refused request reached the server, logged an
  // exception or left a routine running.
  EXPECT_EQ(server.RequestCount(), 0u);
  EXPECT_TRUE(log.Messages(Engine::LogType::Exception).empty());
  EXPECT_EQ(app.Routines().RunningCount(), 0u);
}

TEST_F(VelmoNetworkTest, TypedResultsForTheServersAnswers) {
  using Failure = ServerResponseDataFailure<SampleModel>;
  struct Case {
    std::string path;
    std::string json;  // the body of /json
    ResponseResult result;
    int64_t status;
    bool deserializationFailure;
    std::string errorTextStart;
  };
  // An empty body gives the bare message, while a body that is not JSON or does not fit the model
  // continues it after a colon. A 404 is not treated as a conversion failure, so its flag is false
  // and its text is the status line.
  const Case cases[] = {
      {"/json", R"({"name":"rose","count":3})", ResponseResult::Success, 200, false, ""},
      {"/no-content", "", ResponseResult::Failure, 204, true, "SampleModel cannot be converted"},
      {"/json", "null", ResponseResult::Failure, 200, true, "SampleModel cannot be converted"},
      {"/html", "", ResponseResult::Failure, 200, true, "SampleModel cannot be converted : "},
      {"/garbage", "", ResponseResult::Failure, 200, true, "SampleModel cannot be converted : "},
      {"/json", R"([1, 2])", ResponseResult::Failure, 200, true, "SampleModel cannot be converted : "},
      {"/json", R"({"name":"rose","count":"many"})", ResponseResult::Failure, 200, true,
       "SampleModel cannot be converted : "},
      {"/not-found", "", ResponseResult::Failure, 404, false, "HTTP/1.1 404 Not Found"},
  };
  for (const auto& c : cases) {
    if (!c.json.empty()) server.SetJsonBody(c.json);
    // The callback gets a reference to a base type, so the record is copied as its concrete type,
    // to be read after the callback has returned.
    std::unique_ptr<ServerResponseData<SampleModel>> record;
    VelmoNetwork::Get<SampleModel>(server.Url(c.path), [&](const ServerResponseData<SampleModel>& r) {
      if (r.Result == ResponseResult::Success)
        record = std::make_unique<ServerResponseDataSuccess<SampleModel>>(r.Text, r.ExpectData(), r.StatusCode,
                                                                          r.Headers);
      else
        record = std::make_unique<Failure>(dynamic_cast<const Failure&>(r));
    });
    ASSERT_TRUE(Testing::PumpUntil(app, [&] { return record != nullptr; })) << c.path;
    EXPECT_EQ(record->Result, c.result) << c.path << " " << c.json;
    EXPECT_EQ(record->StatusCode, c.status) << c.path;
    // Ok even when the conversion failed, since the transport did its part.
    EXPECT_EQ(record->Error, VelmoNetworkError::Ok) << c.path;
    // Only the start is compared, because what follows the colon is detail of the particular
    // failure. For success the expected start is empty and accepts any text.
    EXPECT_TRUE(record->ErrorText.starts_with(c.errorTextStart)) << c.path << ": " << record->ErrorText;
    if (c.result == ResponseResult::Success) {
      EXPECT_EQ(record->ExpectData().name, "rose");
      EXPECT_EQ(record->ExpectData().count, 3);
    } else {
      EXPECT_EQ(dynamic_cast<const Failure&>(*record).IsDeserializationFailure, c.deserializationFailure) << c.path;
      // The inner try checks the message and throws again, so that EXPECT_THROW can still check
      // the type.
      EXPECT_THROW(
          {
            try {
              record->ExpectData();
            } catch (const std::logic_error& e) {
              EXPECT_STREQ(e.what(), "ExpectData() should only be call in case of success");
              throw;
            }
          },
          std::logic_error);
    }
    if (c.path == "/not-found") {
      EXPECT_NE(record->Text.find("<html>"), std::string::npos);
    }
    if (c.path == "/no-content") {
      EXPECT_EQ(record->ErrorText, "SampleModel cannot be converted");
    }
  }
}

TEST_F(VelmoNetworkTest, TimeOutsGoToTheTransport) {
  // The fake records what each request asked for, so the timeouts can be read at once, without
  // waiting for them to run out.
  auto& fake = Engine::Net::FakeTransport::Install();
  Engine::Net::WebForm form;
  form.AddField("a", "b");
  VelmoNetwork::Get("https://api.example/a", Keep());
  VelmoNetwork::Post("https://api.example/b", Engine::Json::Value{{"x", 1}}, Keep(), 3);
  VelmoNetwork::RawRequest("https://api.example/c", "PUT", "", {}, Keep(), 25);
  VelmoNetwork::Post("https://api.example/d", form, Keep());
  ASSERT_EQ(fake.Requests().size(), 4u);
  // Requests 0 and 3 passed no timeout, so 10 seconds is the default for a Get as well as for a
  // form.
  EXPECT_EQ(fake.Requests()[0].spec.timeoutSeconds, 10);
  EXPECT_EQ(fake.Requests()[1].spec.timeoutSeconds, 3);
  EXPECT_EQ(fake.Requests()[2].spec.timeoutSeconds, 25);
  EXPECT_EQ(fake.Requests()[3].spec.timeoutSeconds, 10);
  EXPECT_FALSE(fake.Requests()[0].spec.body.has_value());
}

TEST_F(VelmoNetworkTest, ErrorCodesOfEveryTransportOutcome) {
  using Engine::Net::TransportResult;
  struct Case {
    TransportResult outcome;
    VelmoNetworkError error;
  };
  // The texts are matched exactly: "Request timeout" gives Timeout, while the same words in lower
  // case are Unknown. A 503 is a complete answer, so its error is Ok.
  const Case cases[] = {
      {TransportResult::Response(200), VelmoNetworkError::Ok},
      {TransportResult::Response(503), VelmoNetworkError::Ok},
      {TransportResult::ConnectionFailure("Request timeout"), VelmoNetworkError::Timeout},
      {TransportResult::ConnectionFailure("Request aborted"), VelmoNetworkError::Aborted},
      {TransportResult::ConnectionFailure("Redirect limit exceeded"), VelmoNetworkError::TooManyRedirects},
      {TransportResult::ConnectionFailure("request timeout"), VelmoNetworkError::Unknown},
      {TransportResult::ConnectionFailure("Cannot resolve destination host"), VelmoNetworkError::Unknown},
      {TransportResult::DataProcessingFailure("Failed to decode"), VelmoNetworkError::DataProcessingError},
  };
  auto& fake = Engine::Net::FakeTransport::Install();
  // Held requests wait for Answer, so the outcome is chosen per request. One request goes out per
  // pass, which makes i its index as well.
  fake.HoldAll();
  for (size_t i = 0; i < std::size(cases); ++i) {
    response.reset();
    VelmoNetwork::Get("https://api.example/" + std::to_string(i), Keep());
    fake.Answer(i, cases[i].outcome);
    Frame();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->Error, cases[i].error) << i;
    EXPECT_EQ(response->ErrorText, cases[i].outcome.result == Engine::Net::RequestResult::Success
                                       ? ""
                                       : cases[i].outcome.error)
        << i;
  }
  // A null request has no outcome to read and is mapped to Unknown.
  EXPECT_EQ(VelmoNetworkErrorUtils::FromEngineWebRequest(nullptr), VelmoNetworkError::Unknown);
}

TEST_F(VelmoNetworkTest, ACallbackThatThrowsIsLoggedAndTheRequestReleased) {
  Engine::Net::FakeTransport::Install();
  // The exception must not escape from Get; it has to turn up in the log, and the request's
  // routine has to end all the same.
  EXPECT_NO_THROW(VelmoNetwork::Get("https://api.example/x", [](const ServerResponseString&) {
    throw std::runtime_error("callback failed");
  }));
  Frame();
  EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "callback failed"));
  EXPECT_EQ(app.Routines().RunningCount(), 0u);
}

TEST_F(VelmoNetworkTest, RequestsStopWithTheComponent) {
  auto& fake = Engine::Net::FakeTransport::Install();
  fake.HoldAll();
  VelmoNetwork::Get("https://api.example/x", Keep());
  // Destroying the component while the request is held cancels it, and its callback does not run
  // even after further frames. From here on the network member dangles.
  Engine::DestroyImmediate(network);
  EXPECT_EQ(fake.Requests()[0].state, Engine::Net::FakeTransport::State::Cancelled);
  EXPECT_EQ(VelmoNetwork::Instance(), nullptr);
  // With no instance left, the call throws instead of reporting a failure through the callback.
  EXPECT_THROW(VelmoNetwork::Get("https://api.example/y", Keep()), std::logic_error);
  Frames(2);
  EXPECT_EQ(calls, 0);
}

}  // namespace
