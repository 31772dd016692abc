/*
 * Checks how gem records are parsed from JSON and how the catalogue answers queries on them. The
 * first tests build small catalogues in memory: Record makes one complete record, and MakeDB wraps
 * records and an order list into a document that is written out as text and parsed again. They
 * cover ids, dates, colours, sparkle frames, packs and birthdays, including input that must throw.
 * The BuiltGemCatalogue tests use the shared GemDB::Instance() instead and check the packaged data
 * for completeness, then that threads asking for it at the same time get one object.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "engine/core/log.h"
#include "gems/catalogue/color_handler.h"
#include "gems/catalogue/gem_db.h"
#include "gems/catalogue/pack_extensions.h"

namespace {

using namespace Velmo::Gems;
using Engine::Json::Value;

// Fills in every field so that a test varies only what it is about; the default empty sparkles
// object stands for a gem without sparkles.
Value Record(const std::string& key, const std::string& pack = "sparvo", const std::string& date = "14/03",
             bool primary = false, Value sparkles = Value::object()) {
  return Value::object({{"key", key},
                        {"name", "ruby"},
                        {"primary_for_date", primary},
                        {"pack", pack},
                        {"color_oblong1", "#FF0000"},
                        {"color_oblong2", "#800000"},
                        {"color_text", "#FFFFFF"},
                        {"computed_avg_color", "#C01020"},
                        {"palette_color", "red"},
                        {"date", date},
                        {"shadowOffset", Value::array({2, -3})},
                        {"size", Value::array({73, 60})},
                        {"sparkles", sparkles}});
}

// Without an explicit order the records' own sequence is used. A given order is passed on
// unchecked, so a test can name an id that has no record. Two records with one key would collapse
// into the later one. The common properties hold a single name, ruby, and a colour entry that is
// not text, which is logged at parsing.
GemDB MakeDB(const std::vector<Value>& records, std::vector<std::string> order = {}) {
  Value infos = Value::object();
  for (const Value& r : records) infos[r["key"].get<std::string>()] = r;
  if (order.empty())
    for (const Value& r : records) order.push_back(r["key"].get<std::string>());
  Value document = Value::object({{"order", order}, {"gemInfos", infos}});
  const std::string common =
      R"({"name": {"ruby": {"symbolism": "love", "species": "corundum", "origin": "mm"}},
          "color": {"red": "#DD2020", "broken": {"r": 1}}})";
  return GemDB(GemDBData::FromJson(Engine::Json::Write(document)), GemDBCommonProperties::FromJson(common));
}

TEST(GemInfos, IdGivesCutAndVersion) {
  const GemInfos gem = GemInfos::FromJson(Record("brillant-028"));
  EXPECT_EQ(gem.shape, ShapeType::brillant);
  EXPECT_EQ(gem.version, "028");
  // Only the part between the first and second dash is the version; a further suffix is ignored.
  EXPECT_EQ(GemInfos::FromJson(Record("brillant-028-b")).version, "028");
  EXPECT_EQ(GemInfos::FromJson(Record("trillion-7")).shape, ShapeType::trillion);
  EXPECT_EQ(gem.size.x, 73);
  EXPECT_EQ(gem.size.y, 60);
  EXPECT_FLOAT_EQ(gem.colors[0].r, 1);  // text colour first
  // Index 2 is color_oblong2, after the text colour and color_oblong1: hex 80 is 128, divided by
  // 255.
  EXPECT_FLOAT_EQ(gem.colors[2].r, 128 / 255.0f);
  EXPECT_FLOAT_EQ(gem.avgColor.g, 16 / 255.0f);
}

TEST(GemInfos, BrokenIdsAndDatesFail) {
  // An unknown cut, a missing version, a capital letter and an empty cut: the cut must match a
  // known name exactly.
  for (const char* key : {"diamond-001", "carre", "Brillant-001", "-001"})
    EXPECT_THROW(GemInfos::FromJson(Record(key)), std::invalid_argument) << key;
  // A day the month lacks, single digits, a wrong separator, an empty text and a month 13; the
  // format is strictly two-digit day, slash, two-digit month.
  for (const char* date : {"31/02", "1/2", "14-03", "", "14/13"})
    EXPECT_THROW(GemInfos::FromJson(Record("carre-001", "sparvo", date)), std::invalid_argument) << date;
}

TEST(GemInfos, LeapDayBirthdayAndMonthKey) {
  const GemInfos gem = GemInfos::FromJson(Record("coeur-001", "sparvo", "29/02"));
  // Dates carry no year; 2020 is a leap year, so 29/02 is a valid day.
  EXPECT_EQ(gem.birthday.Year(), 2020);
  EXPECT_EQ(gem.birthday.Month(), 2);
  EXPECT_EQ(gem.birthday.Day(), 29);
  EXPECT_EQ(gem.MonthKey(), "geminfo.month.february");
  EXPECT_EQ(GemInfos::FromJson(Record("coeur-001", "sparvo", "01/12")).MonthKey(), "geminfo.month.december");
}

TEST(SparkleInfos, FramesFromTheLargestFrameNumber) {
  const GemInfos gem = GemInfos::FromJson(
      Record("ovale-001", "sparvo", "14/03", false, Value::object({{"3", Value::array({5, 6})}, {"-2", Value::array({1, 1})}})));
  ASSERT_TRUE(gem.sparklesInfos.HasSparkle());
  // The largest frame number is 3, which gives frames 0 to 3; the negative number adds none.
  ASSERT_EQ(gem.sparklesInfos.Frames->size(), 4u);
  // Frames without an entry of their own are filled with the NoSparkle mark.
  for (int i = 0; i < 3; ++i) EXPECT_EQ((*gem.sparklesInfos.Frames)[i].x, SparkleInfos::NoSparkle);

  struct Case {
    float frame;
    bool on;
  };
  // The sparkle sits on frame 3 and is hit from 2.8 to 3.2 but no longer at 3.3. Frame 1.0 exists
  // but has no sparkle, while -0.1 and 4.0 lie outside the list and must be turned down, not read.
  for (const Case& c : {Case{2.8f, true}, Case{3.0f, true}, Case{3.2f, true}, Case{3.3f, false}, Case{-0.1f, false},
                        Case{4.0f, false}, Case{1.0f, false}}) {
    // Starts at a value no sparkle has, so a 5 afterwards shows that the position was written.
    Engine::Vector2 pos{9, 9};
    EXPECT_EQ(gem.sparklesInfos.IsSparkleOnFrame(c.frame, pos), c.on) << c.frame;
    if (c.on) {
      EXPECT_EQ(pos.x, 5) << c.frame;
    }
  }
  EXPECT_FALSE(GemInfos::FromJson(Record("ovale-002")).sparklesInfos.HasSparkle());
  // A frame name that is no number counts as frame 0.
  const GemInfos named = GemInfos::FromJson(
      Record("ovale-003", "sparvo", "14/03", false, Value::object({{"x", Value::array({1, 2})}})));
  ASSERT_TRUE(named.sparklesInfos.HasSparkle());
  EXPECT_EQ(named.sparklesInfos.Frames->size(), 1u);
  EXPECT_EQ((*named.sparklesInfos.Frames)[0].y, 2);
}

TEST(GemDB, PacksKeepCatalogueOrderAndExactNames) {
  // Five records, of which three belong to sparvo: sparvoSpecial and the capitalised Sparvo must
  // not match. The order list differs from the record sequence so that the two queries below can
  // be told apart.
  const GemDB db = MakeDB({Record("carre-001"), Record("brillant-001", "sparvoSpecial"), Record("coeur-001"),
                           Record("ovale-001", "Sparvo"), Record("carre-002")},
                          {"coeur-001", "carre-002", "brillant-001", "ovale-001", "carre-001"});
  std::vector<std::string> main;
  for (const GemInfos* gem : db.GemsInPack(PACK::sparvo)) main.push_back(gem->key);
  EXPECT_EQ(main, (std::vector<std::string>{"coeur-001", "carre-002", "carre-001"}));
  // The record order, not the catalogue order.
  EXPECT_EQ(db.GemIDsInPack("sparvo"), (std::vector<std::string>{"carre-001", "coeur-001", "carre-002"}));
  EXPECT_TRUE(db.GemsInPack(PACK::ktzBlack).empty());

  // Cuts are listed by first appearance in the catalogue order, and gems keep that order within a
  // cut: coeur-001 comes first, then carre-002 and carre-001 under carre.
  const auto perShape = PackExtensions::PerShape(db, PACK::sparvo);
  ASSERT_EQ(perShape.size(), 2u);
  EXPECT_EQ(perShape[0].first, "coeur");
  EXPECT_EQ(perShape[1].first, "carre");
  EXPECT_EQ(perShape[1].second.size(), 2u);
  EXPECT_EQ(perShape[1].second[0]->key, "carre-002");
}

TEST(GemDB, LookupsOfUnknownNamesThrow) {
  // Must exist before MakeDB, because the unreadable colour is logged while the common properties
  // are parsed.
  Engine::LogCapture log;
  const GemDB db = MakeDB({Record("carre-001")}, {"carre-001", "carre-404"});
  EXPECT_EQ(db.Infos("carre-001").key, "carre-001");
  // FindInfos reports a missing record with null, whereas Infos throws.
  EXPECT_EQ(db.FindInfos("carre-404"), nullptr);
  EXPECT_THROW(db.Infos("carre-404"), std::out_of_range);
  EXPECT_THROW(db.GemsInPack(PACK::sparvo), std::out_of_range);  // "order" names a missing record
  EXPECT_THROW(db.PaletteColor("blue"), std::out_of_range);
  EXPECT_THROW(db.Properties("opal"), std::out_of_range);
  EXPECT_FLOAT_EQ(db.PaletteColor("red").r, 0xDD / 255.0f);
  EXPECT_EQ(db.Properties("ruby").species, "corundum");
  // The colour that cannot be read as text was logged and left out.
  EXPECT_TRUE(log.Contains("Failed to parse color Color : "));
}

TEST(GemDB, BirthdateGemIsTheFirstPrimaryOfTheDay) {
  const GemDB db = MakeDB({Record("carre-001", "sparvo", "05/06"), Record("carre-002", "sparvo", "05/06", true),
                           Record("carre-003", "sparvo", "05/06", true)});
  ASSERT_NE(db.BirthdateGem(6, 5), nullptr);
  // The first record shares the day but is not primary, and the third is primary but comes later,
  // so the second wins.
  EXPECT_EQ(db.BirthdateGem(6, 5)->key, "carre-002");
  // The arguments are month, then day, the reverse of the date text: 05/06 is found as (6, 5), and
  // (5, 6) has no gem.
  EXPECT_EQ(db.BirthdateGem(5, 6), nullptr);
}

TEST(GemDB, ARecordUnderAnotherNameIsBroken) {
  Value document = Value::object({{"order", Value::array({"carre-001"})},
                                  {"gemInfos", Value::object({{"carre-001", Record("carre-002")}})}});
  // The name in gemInfos and the record's own key have to agree.
  EXPECT_THROW(GemDBData::FromJson(Engine::Json::Write(document)), std::invalid_argument);
  document["gemInfos"] = Value::object({{"carre-001", Value::object({{"key", "carre-001"}})}});
  // Here the key agrees but the other fields are absent, which raises a JSON error instead of an
  // invalid argument.
  EXPECT_THROW(GemDBData::FromJson(Engine::Json::Write(document)), Engine::JsonError);
}

TEST(ColorHandler, TextsAreColoursAndWritingIsNotSupported) {
  EXPECT_FLOAT_EQ(ColorHandler::Read(Value("#00FF00"))->g, 1);
  // Text that is no colour still yields a value, a colour with alpha 0, not an empty optional.
  const auto unreadable = ColorHandler::Read(Value("not a colour"));
  ASSERT_TRUE(unreadable.has_value());
  EXPECT_EQ(unreadable->a, 0);
  EXPECT_THROW(ColorHandler::Write(Engine::Color{}), std::logic_error);
}

// The catalogue the content build packages.
TEST(BuiltGemCatalogue, CoversEveryCutDayAndName) {
  const GemDB& db = GemDB::Instance();
  EXPECT_GE(db.Count(), 300u);
  const GemInfos& brillant = GemDB::GetGemInfos("brillant-028");
  EXPECT_TRUE(brillant.InPack(PACK::sparvo));
  EXPECT_EQ(brillant.shape, ShapeType::brillant);

  const auto perShape = PackExtensions::PerShape(PACK::sparvo);
  EXPECT_EQ(perShape.size(), 12u);
  EXPECT_FALSE(db.GemsInPack(PACK::sparvoSpecial).empty());
  for (PACK pack : {PACK::fusion, PACK::fusionSpecial, PACK::ktzWhite, PACK::ktzBlack})
    EXPECT_FALSE(db.GemsInPack(pack).empty()) << PackName(pack);

  std::set<std::string> ids;
  for (const std::string& id : db.data().order) {
    // insert() reports false for an id seen before, so a duplicate in the order list fails here
    // with its name.
    EXPECT_TRUE(ids.insert(id).second) << id;
    const GemInfos& gem = db.Infos(id);
    EXPECT_NO_THROW(gem.SymbolicKey()) << id;  // its name has common properties
    EXPECT_NO_THROW(db.PaletteColor(gem.palette_color)) << id;
    // Asserted, not merely expected, because the next line dereferences Frames.
    ASSERT_TRUE(gem.sparklesInfos.HasSparkle()) << id;
    EXPECT_EQ(gem.sparklesInfos.Frames->size(), 16u) << id;
  }
  EXPECT_EQ(ids.size(), db.Count());
  // February has 29 days here, so the leap day needs a primary gem too.
  static const int days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= days[month - 1]; ++day) EXPECT_NE(db.BirthdateGem(month, day), nullptr) << month << "/" << day;
  EXPECT_EQ(&GemDB::Instance(), &db);
}

}  // namespace

namespace {

TEST(BuiltGemCatalogue, SimultaneousFirstUsesShareOneCatalogue) {
  std::vector<std::thread> threads;
  std::vector<const Velmo::Gems::GemDB*> seen(8);
  // The vector has its full size before the threads start and each thread writes its own element,
  // so they need no lock; the results are read only after all have been joined.
  for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&, i] { seen[i] = &Velmo::Gems::GemDB::Instance(); });
  for (auto& t : threads) t.join();
  for (const auto* db : seen) EXPECT_EQ(db, seen[0]);
}

}  // namespace
