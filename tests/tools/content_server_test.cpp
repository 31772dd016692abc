/*
 * Runs the content server on a loopback port and checks over real HTTP what it serves, refuses and
 * stores. The fixture writes a small content tree into a temporary directory, starts the server
 * and points a client at it; a test may then add or rewrite files in that tree. Other tests call
 * the token and body checks directly, or build servers of their own for a taken port and the
 * contact inbox.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>

#include "tests/support/engine_test.h"
#include "tools/content_server/content_server.h"

#include <nlohmann/json.hpp>

namespace {

// Replaces a file that is already there, which the start-call test uses to change the sample.
// Binary mode keeps line ends as written for the body comparisons, and the temporary stream closes
// with the statement, so the text is written out before the next request.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class ContentServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto root = dir.Path();
    Write(root / "ping.txt", "OK\n");
    Write(root / "modelsV2" / "fox_001.json", R"({"drawing_model":"x","color_models":{}})");
    Write(root / "previews" / "fox_001.jpg", "preview");
    Write(root / "previews" / "mysterious_.jpg", "mystery");
    Write(root / "byNumbers" / "fox_001" / "fox_001_l1.jpg", "level");
    Write(root / "banners" / "calendar.advent" / "unified_layout.png", "banner");
    // This file and the hidden one below exist, so a 404 for them shows a refusal and not a
    // missing file.
    Write(root / "secret.txt", "not served");
    Write(root / "modelsV2" / ".hidden.json", "hidden");
    Write(root / "api" / "start.json", R"({"asset_base_url":"http://127.0.0.1:8642/sparvo/app"})");
    // Port 0 lets the system pick a free one; the returned number is the port really bound, which
    // the client and the expected answers need.
    port = server->Start(0);
    ASSERT_GT(port, 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_connection_timeout(2);
    client->set_read_timeout(2);
  }

  // Members are built in this order and destroyed in reverse: the server takes its root from dir,
  // and both client and server are gone before the directory is.
  Testing::TempDir dir;
  std::unique_ptr<ContentServer::Server> server = std::make_unique<ContentServer::Server>(dir.Path());
  int port = 0;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(ContentServerTest, ServesEachKindOfPath) {
  struct Case {
    const char* path;
    const char* body;
    const char* type;
  };
  for (const Case& c : {Case{"/ping.txt", "OK\n", "text/plain"},
                        Case{"/modelsV2/fox_001.json", R"({"drawing_model":"x","color_models":{}})", "application/json"},
                        Case{"/previews/fox_001.jpg", "preview", "image/jpeg"},
                        Case{"/previews/mysterious_.jpg", "mystery", "image/jpeg"},
                        Case{"/byNumbers/fox_001/fox_001_l1.jpg", "level", "image/jpeg"},
                        Case{"/banners/calendar.advent/unified_layout.png", "banner", "image/png"}}) {
    // At the root, and under the base address the game stores (but the probe only at the root).
    for (const std::string base : {"", "/sparvo/app"}) {
      const std::string path = base + c.path;
      auto res = client->Get(path);
      ASSERT_TRUE(res) << path;
      // The string_view compares text, where two char pointers would compare addresses. The one
      // false case is /sparvo/app/ping.txt.
      const bool served = base.empty() || std::string_view(c.path) != "/ping.txt";
      EXPECT_EQ(res->status, served ? 200 : 404) << path;
      if (!served) continue;
      EXPECT_EQ(res->body, c.body) << path;
      EXPECT_EQ(res->get_header_value("Content-Type"), c.type) << path;
    }
  }
  // Half the base address, the base twice, its second part alone and a climb out of previews: the
  // prefix is taken off once and whole, or not at all.
  for (const char* path : {"/sparvo/modelsV2/fox_001.json", "/sparvo/app/sparvo/app/modelsV2/fox_001.json",
                           "/app/modelsV2/fox_001.json", "/sparvo/app/previews/../secret.txt"}) {
    auto res = client->Get(path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 404) << path;
  }
  auto head = client->Head("/ping.txt");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200);
  EXPECT_TRUE(head->body.empty());
}

TEST_F(ContentServerTest, AnythingButASingleTokenIsNotFound) {
  // %2E%2E decodes to .. and %2F to a slash, so a name must still be refused in its encoded form.
  // Other entries have the wrong extension for their directory, or too few or empty path parts.
  for (const char* path : {"/modelsV2/missing.json", "/modelsV2/..%2Fsecret.json", "/modelsV2/%2E%2E.json",
                           "/modelsV2/.hidden.json", "/modelsV2/a%20b.json", "/modelsV2/fox_001.jpg",
                           "/previews/../secret.txt", "/previews/..%2F..%2Fsecret.jpg", "/byNumbers/fox_001/..%2Ffox_001.jpg",
                           "/byNumbers/../fox_001/fox_001_l1.jpg", "/byNumbers/fox_001.jpg", "/banners/calendar.advent/other.png",
                           "/banners/%2E%2E/unified_layout.png", "/secret.txt", "/", "/modelsV2/"}) {
    auto res = client->Get(path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 404) << path;
    EXPECT_NE(res->body, "not served") << path;
  }
}

TEST_F(ContentServerTest, OnlyRegularFilesInsideTheRootAreServed) {
  Testing::TempDir outside;
  Write(outside.Path() / "private.txt", "outside");
  // The link has a plain name and the right extension, so the refusal must come from where it
  // leads.
  std::filesystem::create_symlink(outside.Path() / "private.txt", dir.Path() / "modelsV2" / "escape.json");
  std::filesystem::create_directory_symlink(outside.Path(), dir.Path() / "byNumbers" / "elsewhere");
  std::filesystem::create_directories(dir.Path() / "previews" / "folder.jpg");
  std::filesystem::create_symlink(dir.Path() / "previews" / "fox_001.jpg", dir.Path() / "previews" / "alias.jpg");
  // Makes /byNumbers/elsewhere/x.jpg a real file through the directory link, so its 404 is not
  // just a missing file.
  Write(outside.Path() / "x.jpg", "outside");
  for (const char* path : {"/modelsV2/escape.json", "/byNumbers/elsewhere/x.jpg", "/previews/folder.jpg"}) {
    auto res = client->Get(path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 404) << path;
  }
  auto alias = client->Get("/previews/alias.jpg");  // a link that stays inside
  ASSERT_TRUE(alias);
  EXPECT_EQ(alias->body, "preview");
}

TEST_F(ContentServerTest, TheStartCallAnswersTheSampleToATextMapOfUserData) {
  auto ok = client->Post("/api/start", R"({"user_data":{"uid":"u1","locale":"en-US","remote_configs":"{}"}})",
                         "application/json");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status, 200);
  // The sample on disk names port 8642; the answer carries the bound port in its place and keeps
  // the path.
  EXPECT_EQ(ok->body, R"({"asset_base_url":"http://127.0.0.1:)" + std::to_string(port) + R"(/sparvo/app"})");
  EXPECT_EQ(ok->get_header_value("Content-Type"), "application/json");
  auto bad = client->Post("/api/start", R"({"user_data":{"uid":7}})", "application/json");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);
  // start.json exists under api, but a GET does not reach it: the path answers POST.
  auto get = client->Get("/api/start");
  ASSERT_TRUE(get);
  EXPECT_EQ(get->status, 404);
}

// The sample names the server at the build configuration's port: the answer's loopback addresses
// name the server that answered, so a server on another port is the one the game then asks.
TEST_F(ContentServerTest, TheStartAnswerNamesTheServerThatAnswered) {
  // The server is already running, so the new text shows up in the answer only if the sample is
  // read after the start.
  Write(dir.Path() / "api" / "start.json",
        R"({"sparvo_news":{"url":"http://127.0.0.1:8642/sparvo/news","version":"1"},)"
        R"("asset_base_url":"http://127.0.0.1:8642"})");
  auto moved = client->Post("/api/start", R"({"user_data":{}})", "application/json");
  ASSERT_TRUE(moved);
  const std::string here = "http://127.0.0.1:" + std::to_string(port);
  // Both addresses change, the nested one and the one without a path, while key order and the
  // version stay as written.
  EXPECT_EQ(moved->body, R"({"sparvo_news":{"url":")" + here + R"(/sparvo/news","version":"1"},"asset_base_url":")" +
                             here + R"("})");
  Write(dir.Path() / "api" / "start.json",
        R"({"sparvo_news":{"url":"https://news.example/sparvo"},"asset_base_url":"https://cdn.example/sparvo/app"})");
  auto elsewhere = client->Post("/api/start", R"({"user_data":{}})", "application/json");
  ASSERT_TRUE(elsewhere);
  EXPECT_EQ(elsewhere->body,
            R"({"sparvo_news":{"url":"https://news.example/sparvo"},"asset_base_url":"https://cdn.example/sparvo/app"})");
}

TEST(StartPayloadTest, OnlyUserDataOfTextsPasses) {
  struct Case {
    const char* body;
    bool passes;
  };
  // Names inside user_data are free, but their values must be strings, and user_data must be the
  // single top-level key. An empty map passes; the last body lacks a closing brace.
  const Case cases[] = {
      {R"({"user_data":{"uid":"u","extra_uids":"g"}})", true},
      {R"({"user_data":{}})", true},
      {R"({"user_data":{"uid":1}})", false},
      {R"({"user_data":{"uid":null}})", false},
      {R"({"user_data":{"uid":{"a":"b"}}})", false},
      {R"({"user_data":["uid"]})", false},
      {R"({"user_data":"uid"})", false},
      {R"({"user_data":{"uid":"u"},"more":"x"})", false},
      {R"({"userdata":{"uid":"u"}})", false},
      {R"([{"user_data":{}}])", false},
      {"", false},
      {"{\"user_data\":{\"uid\":\"u\"}", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ContentServer::IsStartPayload(c.body), c.passes) << c.body;
  // Apart from its 70000-character uid this body has the accepted shape, so its size is what
  // refuses it.
  EXPECT_FALSE(ContentServer::IsStartPayload(R"({"user_data":{"uid":")" + std::string(70000, 'x') + "\"}}"));
}

TEST(ContentServerTokens, OnlyPlainNamesAreTokens) {
  for (const char* ok : {"fox_001", "daily_20241101", "calendar.advent", "a-b.c"}) EXPECT_TRUE(ContentServer::IsToken(ok)) << ok;
  // A dot is fine inside a name but not at its start, which also rules out . and .. as path steps.
  // The percent sign itself is refused, so an escape left undecoded does not pass.
  for (const char* bad : {"", ".", "..", ".hidden", "a/b", "a\\b", "a b", "a%2F", "é"}) EXPECT_FALSE(ContentServer::IsToken(bad)) << bad;
}

TEST(ContentServerStart, TakenPortFailsAndStopEnds) {
  Testing::TempDir dir;
  ContentServer::Server first(dir.Path());
  const int port = first.Start(0);
  ASSERT_GT(port, 0);
  ContentServer::Server second(dir.Path());
  // The first server still holds the port here, so the second cannot bind it and Start returns -1
  // instead of a port.
  EXPECT_EQ(second.Start(port), -1);
  first.Stop();
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(1);
  EXPECT_FALSE(client.Get("/ping.txt"));
}

}  // namespace

namespace {

// Joins the JSON text by hand without escaping, so email and description must hold no quotes or
// backslashes. extra lands after the closing brace of custom_fields and must therefore begin with
// a comma.
std::string Message(const std::string& email, const std::string& description, const std::string& extra = "") {
  return R"({"email": ")" + email + R"(", "description": ")" + description + R"(", "custom_fields": {)" +
         R"("cf_bundle_id": "com.Velmo.Sparvo", "cf_languagecode": "en", "cf_appversion": "1.0.0", )" +
         R"("cf_devicemodel": "Pixel", "cf_systemversion": "Linux", "cf_os": "android", "cf_uid": "u1"})" + extra + "}";
}

TEST(ContactMessageTest, OnlyThePartsObjectWithAnAddressAndABoundedMessagePasses) {
  // The length pair sits on the boundary: kMaxContactMessage characters pass and one more fails.
  // An empty description fails too.
  struct Case {
    std::string body;
    bool accepted;
  } cases[] = {
      {Message("ada@example.org", "Hello"), true},
      {Message("ADA@Example.ORG", "Hello"), true},
      {Message("ada@example.c", "Hello"), true},  // one letter after the last dot passes
      {Message("ada@example", "Hello"), false},
      {Message("not an address", "Hello"), false},
      {Message("ada@example.org", ""), false},
      {Message("ada@example.org", std::string(ContentServer::kMaxContactMessage, 'x')), true},
      {Message("ada@example.org", std::string(ContentServer::kMaxContactMessage + 1, 'x')), false},
      {Message("ada@example.org", "Hello", R"(, "extra": 1)"), false},
      {R"({"email": "ada@example.org", "description": "Hello"})", false},
      {R"(["ada@example.org", "Hello"])", false},
      {R"({"email": 7, "description": "Hello", "custom_fields": {}})", false},
      {"not json", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ContentServer::IsContactMessage(c.body), c.accepted) << c.body.substr(0, 120);
  // Characters, not bytes, are counted: a long message of two-byte letters still passes.
  std::string accented;
  for (size_t i = 0; i < ContentServer::kMaxContactMessage; ++i) accented += "é";
  EXPECT_TRUE(ContentServer::IsContactMessage(Message("ada@example.org", accented)));
}

TEST(ContactInboxTest, AnAcceptedContactMessageIsKeptInTheInboxInKeyOrder) {
  Testing::TempDir dir;
  ContentServer::Server server(dir.Path() / "content", dir.Path() / "inbox.jsonl");
  const int port = server.Start(0);
  ASSERT_GT(port, 0);
  auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
  const std::string body = Message("ada@example.org", "Hello");
  auto ok = client->Post("/api/contact", body, "application/json");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status, 200);
  auto bad = client->Post("/api/contact", Message("ada", "Hello"), "application/json");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);
  std::ifstream in(dir.Path() / "inbox.jsonl");
  std::string line, extra;
  ASSERT_TRUE(std::getline(in, line));
  // The inbox line is compact, without the spaces that body has after its colons, so the
  // comparison goes through dump. ordered_json keeps the incoming key order, where plain
  // nlohmann::json would sort and put custom_fields first.
  EXPECT_EQ(line, nlohmann::ordered_json::parse(body).dump());
  EXPECT_EQ(line.find("\"email\""), 1u) << "the keys keep the order they came in";
  EXPECT_FALSE(std::getline(in, extra)) << "the refused message is not kept";
}

}  // namespace
