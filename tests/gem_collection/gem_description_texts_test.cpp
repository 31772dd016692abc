// Every gem of the catalogue has its four paragraph texts, and the sheet's titles, in both
// languages: a description never shows a bare term key.
#include <gtest/gtest.h>

#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "engine/io/resources.h"
#include "gem_collection/description/gem_description_data.h"
#include "gems/catalogue/gem_db.h"
#include "tests/support/engine_test.h"

namespace {

// Points the process-wide packaged path at the built content while a test lives and puts the old
// one back afterwards, so later tests in the same run are not affected.
class GemDescriptionTextsTest : public Testing::EngineTest {
 protected:
  GemDescriptionTextsTest() { Engine::Paths::SetPackaged(Testing::BuiltPackagedDir()); }
  ~GemDescriptionTextsTest() override { Engine::Paths::SetPackaged(previous); }
  // Its initializer runs before the constructor body, so it holds the path from before
  // SetPackaged; filled after that call, it would make the destructor restore the wrong folder.
  const std::string previous = Engine::Paths::Packaged();
};

TEST_F(GemDescriptionTextsTest, EveryParagraphOfEveryGemHasItsTextInEnglishAndChinese) {
  const auto& catalogue = Velmo::Gems::GemDB::Instance();
  for (const char* language : {"en", "zh-CN"}) {
    const auto table =
        Engine::Json::Parse(*Engine::Resources::LoadText(std::string("LocalisationTextResources/") + language));
    // A set, so a key shared by several gems is listed once in the failure message.
    std::set<std::string> missing;
    for (const std::string& id : catalogue.GemIDsInPack("sparvo")) {
      const Velmo::Glyptar::GemDescriptionData data(id, Velmo::Glyptar::ClosingMode::Check,
                                                    Velmo::Glyptar::GemDescriptionTransitionType::None, std::nullopt,
                                                    Velmo::Glyptar::GemDescriptionTransitionType::None, std::nullopt);
      // A fatal check: a gem with another number of paragraphs ends the test at once, before this
      // language's missing keys are told.
      ASSERT_EQ(data.Paragraphs.size(), 4u);
      for (const auto& paragraph : data.Paragraphs)
        for (const std::string& key : {paragraph.Title, paragraph.Description})
          if (!table.contains(key) || table[key].get<std::string>().empty()) missing.insert(key);
    }
    // Gems of these packs are looked up by their history key alone; no description data is built
    // for them.
    for (const char* pack : {"sparvoSpecial", "fusion", "fusionSpecial", "ktzWhite", "ktzBlack"})
      for (const std::string& id : catalogue.GemIDsInPack(pack))
        if (!table.contains(catalogue.Infos(id).HistoryKey())) missing.insert(catalogue.Infos(id).HistoryKey());
    EXPECT_TRUE(missing.empty()) << language << ": " << ::testing::PrintToString(missing);
  }
}

}  // namespace
