/*
 * Loads a drawing's models from memory, offline data, a cache file and a local HTTP server, and
 * checks the result together with the traces it leaves: logged errors, file times and recorded
 * requests. The fixture ships the content and runs setup before it looks the drawing up, then
 * points the asset URL at a server that offers one good package. A test that must prove network
 * silence, or pick the failure itself, installs a fake transport instead. The drawing keeps what
 * was loaded into it, so a repeated load means clearing it first.
 */
#include "browsing/launcher/sparvo_model_loading.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "data/rows/by_numbers.h"
#include "data/rows/drawing.h"
#include "engine/core/game_object.h"
#include "engine/io/base64.h"
#include "engine/io/deflate.h"
#include "engine/io/files.h"
#include "engine/net/fake_transport.h"
#include "engine/net/reachability.h"
#include "foundation/network/velmo_network.h"
#include "foundation/prefs/player_props.h"
#include "foundation/prefs/secured_prefs.h"
#include "tests/data/data_test_support.h"
#include "tests/support/http/pump.h"
#include "tools/content_server/content_server.h"

namespace {

using Velmo::Sparvo::Drawing;
using Velmo::Sparvo::ResultMessage;
using Velmo::Sparvo::SerializedModels;
using Velmo::Sparvo::SparvoModelLoading;

// Compression comes first and encoding second, so that the binary result can sit in a JSON string.
std::string Packed(const std::string& text) { return Engine::Base64::Encode(Engine::Deflate::Compress(text)); }

// A four-slot board whose three levels each place every slot.
SerializedModels FoxPackage() {
  // A grid of size 2 gives 2 x 2 = 4 slots, the count that the served package test expects.
  SerializedModels package;
  package.drawingModel = Packed(R"({"viewBox":[800,800],"grid":{"size":2}})");
  // Step A takes slots 0 and 1 and step B slots 2 and 3, so indexes 0 to 3 are each used once per
  // level.
  for (const char* level : {"fox_001_l1", "fox_001_l2", "fox_001_l3"}) package.colorModels[level] = Packed("A,0,1;B,2,3");
  return package;
}

// Well-formed JSON that still holds three color models, but one sits under a level of another
// drawing. The failure therefore comes from looking up `fox_001_l2`, not from parsing or from a
// wrong count.
SerializedModels Unappliable() {
  SerializedModels package = FoxPackage();
  package.colorModels.erase("fox_001_l2");
  package.colorModels["fox_002_l2"] = Packed("A,0");
  return package;
}

// GoogleTest builds a new instance for each test, so a test may overwrite the served package
// without changing what the next one downloads.
class ModelLoadingTest : public DataTesting::DataTest {
 protected:
  ModelLoadingTest() {
    Velmo::Utility::SecuredPrefs::ReleaseKeyStoreManager();
    // The id `../fox` is a relative path on purpose. The row and its level let `Drawing::Get` find
    // it, so the test of bad ids works with a drawing that exists.
    ShipContent(DataTesting::kContentSql + "INSERT INTO Drawing VALUES ('../fox', 'animals', '2025-03-01 10:00', 'FREE', '', 0);"
                                           "INSERT INTO ByNumber (id, drawingID, isDefault, refGemKey) VALUES ('x_l1', '../fox', 1, 'g');",
                "checksum-1");
    // Offline data is consulted before the cache file. An empty object keeps it from answering for
    // `fox_001` in the tests that are about the file.
    WriteResource("offline_drawings_data", "{}");
    RunSetup();
    Engine::GameObject::Create("VelmoNetwork").AddComponent<Velmo::Network::VelmoNetwork>();
    Engine::Files::CreateFolder(served.Path() / "modelsV2");
    Engine::Files::WriteAllText(served.Path() / "modelsV2" / "fox_001.json", FoxPackage().ToJson());
    // Port 0 lets the system choose a free port, so the base URL can be built only after `Start`
    // has returned the number.
    port = server.Start(0);
    Velmo::Sparvo::PlayerProps::SetBaseURLForAsset("http://127.0.0.1:" + std::to_string(port));
    fox = Drawing::Get("fox_001");
    cacheFile = SerializedModels::GetCacheFileName("fox_001");
  }
  ~ModelLoadingTest() override {
    server.Stop();
    Velmo::Utility::SecuredPrefs::ReleaseKeyStoreManager();
  }

  // Runs the server load to its end and gives its outcome.
  std::optional<ResultMessage> LoadFromServer(const std::shared_ptr<Drawing>& drawing) {
    // Success is an empty outcome, which looks the same as no answer yet, so a separate flag
    // records that the callback ran.
    bool done = false;
    std::optional<ResultMessage> outcome;
    SparvoModelLoading::LoadFromServer(drawing, [&](std::optional<ResultMessage> r) {
      done = true;
      outcome = r;
    });
    EXPECT_TRUE(Testing::PumpUntil(app, [&] { return done; }));
    return outcome;
  }
  void WriteCacheFile(const std::string& text) {
    Engine::Files::CreateFolder(SerializedModels::ModelsCacheDirectory());
    Engine::Files::WriteAllText(cacheFile, text);
  }
  // The part that the cache messages share. Tests compare only the start of a message where a
  // variable error text follows it.
  std::string Quoted() const { return "`" + cacheFile + "` for the drawing `fox_001`"; }

  Testing::TempDir served;
  // Must stay below `served`: members are built in order of declaration, and this one takes its
  // path from that folder.
  ContentServer::Server server{served.Path()};
  int port = 0;
  std::shared_ptr<Drawing> fox;
  std::string cacheFile;
};

TEST_F(ModelLoadingTest, EveryKindOfCacheFileIsAHitOrALoggedMiss) {
  const bool root = ::geteuid() == 0;  // root reads a file of mode 000 all the same
  // `Kept` means the write time is unchanged and `Touched` that it is newer. `Deleted` and
  // `Absent` both end without a file and differ only in whether there was one before the load.
  enum class After { Kept, Touched, Deleted, Absent };
  const struct Case {
    const char* name;
    // No value writes no file at all, while an empty string writes a file of zero length.
    std::optional<std::string> text;
    bool loaded;
    std::string logged;  // the start of the one error logged ("" for none)
    After after;
    bool unreadable = false;
  } cases[] = {
      {"missing", std::nullopt, false, "", After::Absent},
      {"null", "null", false, "Empty cache file " + Quoted() + ".", After::Kept},
      {"empty", "", false, "Empty cache file " + Quoted() + ".", After::Kept},
      {"corrupted", "{\"drawing_model\": ", false, "Corrupted cache file " + Quoted() + ": ", After::Kept},
      {"not a package", "[1, 2]", false, "Corrupted cache file " + Quoted() + ": A model package is a JSON object.", After::Kept},
      {"unappliable", Unappliable().ToJson(), false, "No color model for fox_001_l2 received", After::Deleted},
      {"unreadable", FoxPackage().ToJson(), false, "Cannot open cache file " + Quoted() + ": ", After::Kept, true},
      {"good", FoxPackage().ToJson(), true, "", After::Touched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.unreadable && root) continue;
    Engine::Files::CreateFolder(SerializedModels::ModelsCacheDirectory());
    Engine::Files::Delete(cacheFile);
    // Models in memory are used without reading the file, so the model and the steps of each level
    // are cleared before every case.
    fox->SetModel(nullptr);
    for (const auto& level : fox->ByNumbers()) level->SetSteps(nullptr);
    const Engine::Files::Time old = Engine::Files::Time(std::chrono::seconds(1'700'000'000));
    if (c.text) {
      WriteCacheFile(*c.text);
      // An old time makes a touch visible; a file written and touched in quick succession might
      // show no difference.
      Engine::Files::SetLastWriteTime(cacheFile, old);
      // Taken away last, because the file could not be written once its permissions are gone.
      if (c.unreadable) std::filesystem::permissions(cacheFile, std::filesystem::perms::none);
    }
    log.Clear();
    EXPECT_EQ(SparvoModelLoading::LoadModelsFromCache(fox), c.loaded);
    EXPECT_EQ(fox->Model() != nullptr, c.loaded);
    const auto errors = log.Messages(Engine::LogType::Error);
    if (c.logged.empty()) {
      // The streamed text is evaluated only when the check fails, and then `errors` has a first
      // element.
      EXPECT_TRUE(errors.empty()) << errors.front();
    } else {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_TRUE(errors[0].starts_with(c.logged)) << errors[0];
    }
    switch (c.after) {
      case After::Absent:
      case After::Deleted: EXPECT_FALSE(std::filesystem::exists(cacheFile)); break;
      case After::Kept: EXPECT_EQ(Engine::Files::LastWriteTime(cacheFile), old); break;
      case After::Touched: EXPECT_GT(Engine::Files::LastWriteTime(cacheFile), old); break;
    }
    if (c.unreadable) std::filesystem::permissions(cacheFile, std::filesystem::perms::owner_all);
  }
}

TEST_F(ModelLoadingTest, ModelsInMemoryOrInTheOfflineDataReadNoFileAndNoNetwork) {
  // Installed so that a request would be recorded; the empty list at the end is the proof that
  // none was made.
  auto& fake = Engine::Net::FakeTransport::Install();
  WriteCacheFile("{");  // would log if it were read
  Engine::Json::Value colors = Engine::Json::Value::object();
  for (const auto& [level, text] : FoxPackage().colorModels) colors[level] = text;
  WriteResource("offline_drawings_data",
                Engine::Json::Write(Engine::Json::Value{{"fox_001", {{"model", FoxPackage().drawingModel}, {"colors", colors}}}}));
  EXPECT_TRUE(SparvoModelLoading::LoadModelsFromCache(fox));
  EXPECT_NE(fox->Model(), nullptr);

  // In memory; then one level without steps is not, and the offline data fills it again.
  EXPECT_TRUE(SparvoModelLoading::LoadModelsFromCache(fox));
  // The model itself stays set, so a check of the model alone would take the drawing as complete
  // and leave this level empty.
  fox->ByNumbers()[1]->SetSteps(nullptr);
  EXPECT_TRUE(SparvoModelLoading::LoadModelsFromCache(fox));
  EXPECT_NE(fox->ByNumbers()[1]->Steps(), nullptr);
  // Comparing with an empty vector prints the unexpected messages on failure, which a bare check
  // for emptiness would not.
  EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>{});
  EXPECT_TRUE(fake.Requests().empty());
}

TEST_F(ModelLoadingTest, AServedPackageIsAppliedAndCached) {
  EXPECT_EQ(LoadFromServer(fox), std::nullopt);
  EXPECT_NE(fox->Model(), nullptr);
  EXPECT_EQ(fox->Model()->slots.size(), 4u);
  ASSERT_TRUE(Engine::Files::Exists(cacheFile));
  // The cached text equals the served one, so the package survives being parsed and written again
  // without a change.
  EXPECT_EQ(Engine::Files::ReadAllText(cacheFile), FoxPackage().ToJson());
  // The next run finds it in the cache file.
  fox->SetModel(nullptr);
  EXPECT_TRUE(SparvoModelLoading::LoadFromCache(fox));
}

TEST_F(ModelLoadingTest, ServerFailuresBecomeResultMessages) {
  // A package that does not apply is not cached.
  Engine::Files::WriteAllText(served.Path() / "modelsV2" / "fox_001.json", Unappliable().ToJson());
  EXPECT_EQ(LoadFromServer(fox), ResultMessage::ERROR_UNKNOWN_RETRY);
  EXPECT_FALSE(std::filesystem::exists(cacheFile));
  EXPECT_EQ(fox->Model(), nullptr);
  // No package at all (404).
  EXPECT_EQ(LoadFromServer(Drawing::Get("cat_001")), ResultMessage::ERROR_UNKNOWN_RETRY);

  // Without a connection the answer comes inside the call.
  Engine::Net::SetInternetReachability(Engine::Net::NetworkReachability::NotReachable);
  // The outer optional tells whether the callback ran, the inner one what it reported. Nothing is
  // pumped before the check, so a late answer would leave the outer one empty.
  std::optional<std::optional<ResultMessage>> offline;
  SparvoModelLoading::LoadFromServer(fox, [&](std::optional<ResultMessage> r) { offline = r; });
  ASSERT_TRUE(offline.has_value());
  EXPECT_EQ(*offline, ResultMessage::ERROR_NO_INTERNET);
  // Has to come before the next load, which would otherwise end with `ERROR_NO_INTERNET` and never
  // reach the fake transport.
  Engine::Net::SetInternetReachability(Engine::Net::NetworkReachability::ReachableViaLocalAreaNetwork);

  // A time-out after the client's default 10 s.
  auto& fake = Engine::Net::FakeTransport::Install();
  fake.SetResponder([](const Engine::Net::RequestSpec&) { return Engine::Net::TransportResult::ConnectionFailure("Request timeout"); });
  EXPECT_EQ(LoadFromServer(fox), ResultMessage::ERROR_UNKNOWN_RETRY);
  // One request for one load shows that a time-out is reported without an automatic retry.
  ASSERT_EQ(fake.Requests().size(), 1u);
  EXPECT_EQ(fake.Requests()[0].spec.timeoutSeconds, 10);
  EXPECT_EQ(fake.Requests()[0].spec.url, "http://127.0.0.1:" + std::to_string(port) + "/modelsV2/fox_001.json");
}

TEST_F(ModelLoadingTest, AGoodPackageThatCannotBeCachedStillSucceeds) {
  // A plain file in the folder's place makes the write fail for root too, which taking permissions
  // away would not.
  Engine::Files::WriteAllText(SerializedModels::ModelsCacheDirectory(), "a file where the folder should be");
  bool succeeded = false;
  SparvoModelLoading::LoadModelsFromServer(fox, [&] { succeeded = true; }, [](ResultMessage) { ADD_FAILURE(); });
  ASSERT_TRUE(Testing::PumpUntil(app, [&] { return succeeded; }));
  // Applying the models does not depend on storing them: a failed write costs one logged error and
  // the success callback still runs.
  EXPECT_NE(fox->Model(), nullptr);
  const auto errors = log.Messages(Engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u) << errors.front();
  EXPECT_TRUE(errors[0].starts_with("Cannot write to cache at " + Quoted() + ": ")) << errors[0];
}

TEST_F(ModelLoadingTest, AnIdThatIsNoFileNameReachesNoPathAndNoUrl) {
  auto& fake = Engine::Net::FakeTransport::Install();
  const auto evil = Drawing::Get("../fox");
  EXPECT_FALSE(SparvoModelLoading::LoadModelsFromCache(evil));
  std::optional<ResultMessage> failed;
  SparvoModelLoading::LoadModelsFromServer(evil, [] { ADD_FAILURE(); }, [&](ResultMessage r) { failed = r; });
  // Checked without pumping, so the refusal has to arrive inside the call.
  EXPECT_EQ(failed, ResultMessage::ERROR_UNKNOWN_RETRY);
  EXPECT_TRUE(fake.Requests().empty());
  // The package is a good one, which leaves the id as the only reason to refuse it.
  EXPECT_FALSE(SparvoModelLoading::CacheModels("../fox", FoxPackage()));
  // Joined to a cache folder `/a/models`, the id would give `/a/models/../fox.json`, which is
  // `/a/fox.json`, one level above the cache.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(SerializedModels::ModelsCacheDirectory()).parent_path() / "fox.json"));
}

}  // namespace
