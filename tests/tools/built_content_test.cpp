// Walks the content the build made: every model package the content server serves decodes into
// an artwork whose steps cover each slot exactly once with catalogue gems, and the content
// database, its checksum and the pictures agree with the packages.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/core/date_time.h"
#include "engine/io/asset_bundle_archive.h"
#include "engine/io/base64.h"
#include "engine/io/deflate.h"
#include "engine/io/json.h"
#include "engine/io/md5.h"
#include "engine/io/paths.h"
#include "engine/io/resources.h"
#include "engine/io/sqlite_database.h"
#include "engine/render/texture_array.h"
#include "gameplay/model/by_numbers_steps.h"
#include "gameplay/model/drawing_model.h"
#include "gems/catalogue/gem_db.h"
#include "tests/support/engine_test.h"
#include "tools/content_server/content_server.h"

namespace {

namespace fs = std::filesystem;
using namespace Velmo::Gameplay::Sparvo;
using Engine::Json::Value;

// A board a phone's screen and a player's patience still take: the library's largest.
constexpr size_t kMostSlotsOfALibraryArtwork = 2500;

// Undoes the two wrappings of a packaged model, base64 outside and deflate inside, and gives the
// text that the model parsers read.
std::string Inflated(const std::string& base64) {
  const auto bytes = Engine::Deflate::Inflate(Engine::Base64::Decode(base64));
  return std::string(bytes.begin(), bytes.end());
}

// One row of ByNumber: a way to colour an artwork, with the key of a gem that has to be in the
// catalogue.
struct Level {
  std::string id, refGemKey;
  bool isDefault = false;
};
// One row of Drawing with its levels, the default level first because of the order of the query
// that fills them.
struct Artwork {
  std::string id, category, releaseDate, status;
  std::vector<Level> levels;
};

// Loads the content database once for the whole suite into static maps, which the tests then only
// read. CheckPackage holds the checks shared by the served packages and the offline tutorial.
class BuiltContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const fs::path bundle = fs::path(Engine::Paths::Bundles()) / "database.velmobundle";
    auto archive = Engine::AssetBundleArchive::Open(bundle);
    const auto bytes = archive->Read("FullDB");
    // Taken from the bytes as they lie in the bundle, before the copy is written; the catalogue
    // test compares it with the shipped checksum.
    md5 = Engine::Md5Hex(bytes);
    dbFile = new Testing::TempDir();
    // SQLite opens a file by its path, so the database is first copied out of the archive.
    const fs::path file = dbFile->Path() / "FullDB";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the database opens it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto db = Engine::Sql::Database::Open(file.string(), Engine::Sql::Database::Mode::ReadOnly);
    auto drawings = db.Prepare("SELECT id, category, releaseDate, status FROM Drawing ORDER BY id");
    drawings.ForEach([](const Engine::Sql::Row& row) {
      // Creates the artwork on first sight. The drawings must therefore be read before the levels,
      // whose at() throws for a level without a drawing.
      Artwork& a = artworks[row.Get<std::string>("id")];
      a.id = row.Get<std::string>("id");
      a.category = row.Get<std::string>("category");
      a.releaseDate = row.Get<std::string>("releaseDate");
      a.status = row.Get<std::string>("status");
    });
    // Sorting isDefault downwards puts the default level at the front, where the catalogue test
    // looks for it.
    auto levels = db.Prepare("SELECT id, drawingID, isDefault, refGemKey FROM ByNumber ORDER BY isDefault DESC, id");
    levels.ForEach([](const Engine::Sql::Row& row) {
      artworks.at(row.Get<std::string>("drawingID"))
          .levels.push_back({row.Get<std::string>("id"), row.Get<std::string>("refGemKey"), row.Get<bool>("isDefault")});
    });
    db.Prepare("SELECT * FROM SparvoCategory").ForEach([](const Engine::Sql::Row& row) {
      // Filled by position, so the values must follow the order of Category's fields.
      categories[row.Get<std::string>("id")] = {row.Get<bool>("banner"), row.Get<bool>("calendarMode"),
                                                row.Get<std::string>("startEndDate")};
    });
  }
  // Deletes the temporary folder while the program still runs, rather than leaving it to the end
  // of the process.
  static void TearDownTestSuite() {
    delete dbFile;
    dbFile = nullptr;
  }

  struct Category {
    bool banner = false, calendar = false;
    std::string startEndDate;
  };
  static inline Testing::TempDir* dbFile = nullptr;
  static inline std::string md5;
  static inline std::map<std::string, Artwork> artworks;
  static inline std::map<std::string, Category> categories;

  static fs::path ServerRoot() { return fs::path(Engine::Paths::Packaged()) / "ContentServer"; }

  // Decodes one model package and checks it against its rows; returns the number of steps.
  static size_t CheckPackage(const Artwork& artwork, const std::string& drawingModel,
                             const std::map<std::string, std::string>& colorModels) {
    const auto& gems = Velmo::Gems::GemDB::Instance();
    const DrawingModel model = DrawingModel::Deserialize(Inflated(drawingModel));
    EXPECT_FALSE(model.slots.empty()) << artwork.id;
    // Together with the lookup of each level below, equal counts rule out a color model that
    // belongs to no level.
    EXPECT_EQ(colorModels.size(), artwork.levels.size()) << artwork.id;
    size_t steps = 0;
    for (const Level& level : artwork.levels) {
      EXPECT_NE(gems.FindInfos(level.refGemKey), nullptr) << level.id;
      auto it = colorModels.find(level.id);
      if (it == colorModels.end()) {
        // The function returns a value, where GoogleTest's fatal assertions cannot be used, so a
        // missing model is recorded and the loop goes on to the next level.
        ADD_FAILURE() << "no color model for " << level.id;
        continue;
      }
      const ByNumbersSteps list = ByNumbersSteps::Parse(Inflated(it->second));
      // Must come before the loop, which indexes the slots without a bounds check of its own.
      list.Validate(model.slots.size());  // keys present, indices in range, no slot twice
      size_t placed = 0;
      std::set<std::string> keys;
      for (const ByNumbersStep& step : list) {
        const Velmo::Gems::GemInfos* gem = gems.FindInfos(step.key());
        if (!gem) {
          ADD_FAILURE() << level.id << ": step key " << step.key() << " is no catalogue gem";
          // Skipping the step also leaves its placements out of the count, so the total below
          // falls short too.
          continue;
        }
        // insert reports false for a key already in the set, which means that one gem was split
        // over two steps.
        EXPECT_TRUE(keys.insert(step.key()).second) << level.id << ": " << step.key() << " in two steps";
        for (int32_t slot : step.placements())
          EXPECT_EQ(static_cast<int>(model.slots[static_cast<size_t>(slot)].e), static_cast<int>(gem->shape))
              << level.id << " slot " << slot;
        placed += step.placements().size();
      }
      // No slot appears twice, so the total alone proves full cover: with 5 slots, steps of 3 and
      // 2 placements give 5, and a forgotten slot gives 4.
      EXPECT_EQ(placed, model.slots.size()) << level.id << ": every slot in exactly one step";
      // Keeps the longest level, so levels of 3 and 5 steps return 5.
      steps = std::max(steps, list.size());
    }
    return steps;
  }
};

TEST_F(BuiltContent, EveryServedModelPackageDecodesIntoAConsistentArtwork) {
  // Serves the built folder over real HTTP, so routes and files are tested together.
  ContentServer::Server server(ServerRoot());
  const int port = server.Start(0);
  ASSERT_GT(port, 0);
  httplib::Client client("127.0.0.1", port);
  // One connection serves the whole walk through the library, and small requests are sent without
  // delay.
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);

  size_t served = 0, multiLevel = 0, magic = 0;
  // Gathers the gem shapes over all artworks, since a single artwork need not use each of them.
  std::set<int> cuts;
  for (const auto& [id, artwork] : artworks) {
    auto res = client.Get("/modelsV2/" + id + ".json");
    // Fatal, because without a package there is nothing to parse.
    ASSERT_TRUE(res && res->status == 200) << id;
    const Value package = Engine::Json::Parse(res->body);
    std::map<std::string, std::string> colorModels;
    for (const auto& [level, data] : package.at("color_models").items()) colorModels[level] = data.get<std::string>();
    // Decoding errors arrive as exceptions; caught here, they become a failure that names the
    // artwork.
    ASSERT_NO_THROW(CheckPackage(artwork, package.at("drawing_model").get<std::string>(), colorModels)) << id;
    // In sorted order color_models would come first, so this holds only while the file is written,
    // and parsed, in its own order.
    EXPECT_EQ(package.begin().key(), "drawing_model");
    ++served;
    // The comparison adds 1 for an artwork with two or more levels.
    multiLevel += artwork.levels.size() >= 2;
    // Counts the levels whose step text contains this marker; the library needs at least one.
    for (const auto& [level, data] : colorModels) magic += Inflated(data).find("M,") != std::string::npos;
    // Decoded a second time because CheckPackage hands back only the number of steps.
    const DrawingModel model = DrawingModel::Deserialize(Inflated(package.at("drawing_model").get<std::string>()));
    EXPECT_LE(model.slots.size(), kMostSlotsOfALibraryArtwork) << id << " is too large to play on a phone";
    // Tries the shape values 0 to 11; the set must hold all 12 at the end.
    for (int cut = 0; cut < 12; ++cut)
      if (model.HasShape(static_cast<Velmo::Gems::ShapeType>(cut))) cuts.insert(cut);

    // Its pictures are there too.
    EXPECT_TRUE(fs::exists(ServerRoot() / "previews" / (id + ".jpg"))) << id;
    for (const Level& level : artwork.levels)
      EXPECT_TRUE(fs::exists(ServerRoot() / "byNumbers" / id / (level.id + ".jpg"))) << level.id;
  }
  EXPECT_EQ(served, artworks.size());
  // Keeps the loop's checks on levels meaningful: a library of single-level artworks would pass
  // them without trying several.
  EXPECT_GE(multiLevel, 5u);
  EXPECT_GT(magic, 0u);
  EXPECT_EQ(cuts.size(), 12u);
  EXPECT_EQ(client.Get("/previews/fox_001.jpg")->status, 200);
  EXPECT_EQ(client.Get("/byNumbers/fox_001/fox_001_l1.jpg")->status, 200);
  EXPECT_EQ(client.Get("/ping.txt")->status, 200);
  // Under the stored base too, and the start call's sample answer.
  EXPECT_EQ(client.Get("/sparvo/app/modelsV2/fox_001.json")->status, 200);
  auto start = client.Post("/api/start", R"({"user_data":{"uid":"u"}})", "application/json");
  ASSERT_TRUE(start);
  EXPECT_EQ(start->status, 200);
  // The port is chosen at run time, so the sample answer cannot simply be a fixed text: its
  // address has to name this server.
  EXPECT_EQ(Engine::Json::Parse(start->body)["asset_base_url"], "http://127.0.0.1:" + std::to_string(port) + "/sparvo/app");
}

TEST_F(BuiltContent, DatabaseChecksumAndCatalogue) {
  EXPECT_EQ(Engine::Resources::LoadText("FullDB_md5").value_or(""), md5);
  size_t regular = 0;
  for (const auto& [id, artwork] : artworks) {
    ASSERT_TRUE(categories.count(artwork.category)) << id << " in " << artwork.category;
    // Fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(artwork.levels.empty()) << id;
    EXPECT_TRUE(artwork.levels.front().isDefault) << id;
    // With the default at the front, a count of 1 excludes a second one further back.
    EXPECT_EQ(std::count_if(artwork.levels.begin(), artwork.levels.end(), [](const Level& l) { return l.isDefault; }), 1) << id;
    EXPECT_TRUE(Engine::DateTime::TryParseExact(artwork.releaseDate, "yyyy-MM-dd HH:mm").has_value()) << id;
    EXPECT_TRUE(artwork.status == "FREE" || artwork.status == "PREMIUM" || artwork.status == "FREE_WITHOUT_AD" ||
                artwork.status == "LOCKED_FOR_CHINA")
        << id;
    // Counts the artworks outside the daily category, so the many daily ones cannot make up the
    // minimum of 80.
    regular += artwork.category != "daily.sparvo";
  }
  EXPECT_GE(regular, 80u);
  for (const char* id : {"new", "daily.sparvo", "glyptar", "sparvo.premium", "brindlo", "tovaquin", "orvandel"})
    EXPECT_TRUE(categories.count(id)) << id;
  // The all-artworks row and the collections list are the library's own, never category rows.
  for (const char* id : {"all.drawings", "collections"}) EXPECT_FALSE(categories.count(id)) << id;
  EXPECT_TRUE(std::any_of(categories.begin(), categories.end(), [](const auto& c) { return c.second.calendar; }));

  // One daily artwork released at midnight for every day of the range.
  std::set<std::string> midnights;
  // Keeps the date part of a midnight release: "2024-11-01 00:00" gives "2024-11-01". The set
  // holds a date once, however many artworks share it.
  for (const auto& [id, artwork] : artworks)
    if (artwork.releaseDate.ends_with(" 00:00")) midnights.insert(artwork.releaseDate.substr(0, 10));
  // Both ends are included: 61 days of 2024 and three years of 365 make 1156 dates, and each
  // missing one is reported by itself.
  for (Engine::DateTime day(2024, 11, 1); day <= Engine::DateTime(2027, 12, 31); day = day.AddDays(1))
    EXPECT_TRUE(midnights.count(day.ToString("yyyy-MM-dd"))) << day.ToString("yyyy-MM-dd");

  // Collections are categories, and every banner has its picture.
  const Value china = Engine::Json::Parse(*Engine::Resources::LoadText("ChinaBannerConfig"));
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(china.at("banners").empty());
  for (const Value& banner : china.at("banners")) {
    EXPECT_TRUE(categories.count(banner.at("id").get<std::string>()));
    EXPECT_TRUE(fs::exists(ServerRoot() / "banners" / banner.at("id").get<std::string>() / "unified_layout.png"));
  }
  for (const auto& [id, category] : categories)
    if (category.banner) {
      EXPECT_TRUE(fs::exists(ServerRoot() / "banners" / id / "unified_layout.png")) << id;
    }
}

TEST_F(BuiltContent, TheStressBoardsLieOutsideTheLibrary) {
  const fs::path root = fs::path(Engine::Paths::Packaged()) / "StressArtworks";
  // Both sizes are far above the library's limit of 2500 slots, so these boards would fail the
  // test of the served packages.
  const struct {
    const char* id;
    size_t slots;
  } boards[] = {{"pixelgrid_001", 10000}, {"stressgrid_001", 40000}};
  for (const auto& board : boards) {
    // Adds the board's id to each failure in this round, as the checks below carry no message.
    SCOPED_TRACE(board.id);
    EXPECT_FALSE(artworks.count(board.id));
    // Neither listed in the database nor present in the folder that is served.
    EXPECT_FALSE(fs::exists(ServerRoot() / "modelsV2" / (std::string(board.id) + ".json")));
    std::ifstream file(root / "modelsV2" / (std::string(board.id) + ".json"));
    ASSERT_TRUE(file);
    const Value package = Engine::Json::Parse(std::string(std::istreambuf_iterator<char>(file), {}));
    const DrawingModel model = DrawingModel::Deserialize(Inflated(package.at("drawing_model").get<std::string>()));
    EXPECT_EQ(model.slots.size(), board.slots);
    // Exactly one level, and fatal because the next line reads the first entry.
    ASSERT_EQ(package.at("color_models").size(), 1u);
    const ByNumbersSteps steps = ByNumbersSteps::Parse(Inflated(package.at("color_models").begin()->get<std::string>()));
    steps.Validate(model.slots.size());
    // The same count as in CheckPackage, which cannot be used here because it needs an artwork's
    // database rows.
    size_t placed = 0;
    for (const ByNumbersStep& step : steps) placed += step.placements().size();
    EXPECT_EQ(placed, board.slots);
  }
}

TEST_F(BuiltContent, TutorialShipsOfflineWithItsSteps) {
  ASSERT_TRUE(artworks.count("tutonoheart_001"));
  const Value offline = Engine::Json::Parse(*Engine::Resources::LoadText("offline_drawings_data"));
  // The offline entry names its parts model and colors, where a served package has drawing_model
  // and color_models.
  const Value& entry = offline.at("tutonoheart_001");
  std::map<std::string, std::string> colors;
  for (const auto& [level, data] : entry.at("colors").items()) colors[level] = data.get<std::string>();
  // Runs the checks of a served package, then asks for at least 4 steps in the longest level.
  EXPECT_GE(CheckPackage(artworks.at("tutonoheart_001"), entry.at("model").get<std::string>(), colors), 4u);
}

TEST_F(BuiltContent, GemBundleHoldsEveryGemsTextureArrayAndShadow) {
  auto archive = Engine::AssetBundleArchive::Open(fs::path(Engine::Paths::Bundles()) / "gems.velmobundle");
  // Goes through the catalogue's list rather than the archive's, so a gem left out of the bundle
  // is noticed.
  for (const std::string& id : Velmo::Gems::GemDB::Instance().data().order) {
    auto texture = Engine::Texture2DArray::Decode(archive->Read(id + ".texarray"));
    ASSERT_NE(texture, nullptr) << id;
    // Each gem's array has 16 layers.
    EXPECT_EQ(texture->Depth(), 16) << id;
    EXPECT_TRUE(archive->Contains(id + "_shadow.png")) << id;
  }
}

TEST_F(BuiltContent, CharacterSoundsAreAudioEventsOfTheAudioBundle) {
  auto audio = Engine::AssetBundleArchive::Open(fs::path(Engine::Paths::Bundles()) / "audio.velmobundle");
  // Collects the event ids from the audio bundle first, as the clips in the other bundle refer to
  // them by name.
  std::set<std::string> events;
  for (const std::string& name : audio->Names()) {
    // Only the entries under groups/ are read as JSON; other names are passed over.
    if (!name.starts_with("groups/")) continue;
    const auto bytes = audio->Read(name);
    const Value group = Engine::Json::Parse(std::string(bytes.begin(), bytes.end()));
    for (const Value& player : group["AudioClipPlayers"])
      events.insert(player["AudioEventId"].get<std::string>());
  }
  auto puppets = Engine::AssetBundleArchive::Open(fs::path(Engine::Paths::Bundles()) / "puppets.velmobundle");
  int sounds = 0;
  for (const std::string& name : puppets->Names()) {
    if (!name.ends_with(".json")) continue;
    const auto bytes = puppets->Read(name);
    const Value character = Engine::Json::Parse(std::string(bytes.begin(), bytes.end()));
    // A clip may have no events, so the field is tested before it is read.
    for (const Value& clip : character["clips"])
      if (clip.contains("events"))
        for (const Value& event : clip["events"]) {
          EXPECT_TRUE(events.contains(event["string"].get<std::string>())) << name << ": " << event["string"];
          ++sounds;
        }
  }
  // Guards against an empty pass: if no clip had events, the check in the loop would never run.
  EXPECT_GT(sounds, 10);
  EXPECT_TRUE(events.contains("VureWink")) << "the booster buttons' wink";
}

}  // namespace
