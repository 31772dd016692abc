/*
 * Posts events to a collector running on a free port and checks both its answers and what it
 * stored. The fixture gives the collector a database file in a temporary directory, the key k and
 * a small configuration; PostEvents sends a body with that key unless a test passes another.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include "tests/support/engine_test.h"
#include "tools/event_collector/event_collector.h"

namespace {

using Json = nlohmann::ordered_json;
constexpr const char* kPath = "/live/applications/android.com.velmo.sparvo/events";

// An event the collector accepts as long as id is a GUID.
Json Payload(const std::string& id) {
  return {{"event_id", id},
          {"event_name", "first_open"},
          {"event_type", "automatic"},
          {"event_version", "v1"},
          {"event_timestamp", 1767225600},
          {"user", {{"user_id", "5f0c7d52-7a44-4e0c-9b43-2f7e8a1e2b10"}}},
          {"event_data", Json::object()}};
}

class EventCollectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(collector.Start(0), 0);
    client = std::make_unique<httplib::Client>(collector.Url(""));
  }
  httplib::Result PostEvents(const std::string& body, const std::string& key = "k") {
    return client->Post(kPath, {{"Authorization", key}}, body, "application/json");
  }

  // Declared before collector, which has its database in here and is destroyed first.
  Testing::TempDir dir;
  EventCollector::Collector collector{dir.Path() / "events.db", "k", Json{{"sdk", {{"sparvo_hint", "{}"}}}}};
  std::unique_ptr<httplib::Client> client;
};

TEST_F(EventCollectorTest, StoresEachEventOnceAndJudgesEveryPayload) {
  const std::string a = "0b8f6c1e-3d2a-4f5b-8c7d-1e2f3a4b5c6d";
  Json invalid = Payload("not-a-guid");
  const Json body = {{"events", Json::array({Payload(a), Payload(a), invalid})}};
  auto res = PostEvents(body.dump());
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  const Json answer = Json::parse(res->body);
  // Each event is judged alone, so one bad id leaves the status at 200. The repeated event is
  // answered with Success though it is stored once, so sending it again is no error.
  ASSERT_EQ(answer["Events"].size(), 3u);
  EXPECT_EQ(answer["Events"][0]["Result"], "Success");
  EXPECT_EQ(answer["Events"][1]["Result"], "Success");
  EXPECT_EQ(answer["Events"][2], (Json{{"Result", "Error"}, {"ErrorCode", "InvalidPayload"}}));
  EXPECT_EQ(collector.StoredIds(), std::vector<std::string>{a});
  EXPECT_EQ(collector.Stored(a)["event_name"], "first_open");
}

TEST_F(EventCollectorTest, RefusesAWrongKeyAndBodiesOfAnotherShape) {
  // The body is a valid one, so the key alone causes the 401.
  EXPECT_EQ(PostEvents(R"({"events":[]})", "other")->status, 401);
  for (const char* body : {"[]", R"({"events":{}})", R"({"events":[],"more":1})", "{not json", ""})
    EXPECT_EQ(PostEvents(body)->status, 400) << body;
  EXPECT_EQ(PostEvents(R"({"events":[]})")->status, 200);
  EXPECT_TRUE(collector.StoredIds().empty());
}

TEST_F(EventCollectorTest, ServesTheSdkValuesAndThePerUserConfiguration) {
  auto sdk = client->Get("/sdk/remote-configs");
  ASSERT_TRUE(sdk);
  // The answer is the object under sdk, not the whole configuration.
  EXPECT_EQ(Json::parse(sdk->body), (Json{{"sparvo_hint", "{}"}}));
  const std::string user = "5f0c7d52-7a44-4e0c-9b43-2f7e8a1e2b10";
  auto config = client->Post("/live/applications/a/remote-configs/" + user, Json{{"user_id", user}}.dump(),
                             "application/json");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->status, 200);
  // The user in the path is not enough: the body must name it too.
  EXPECT_EQ(client->Post("/live/applications/a/remote-configs/" + user, "{}", "application/json")->status, 400);
}

}  // namespace
