// The gem tab's visits: the worked example of reveals and flights, the gift, the re-tap, and the
// order of sections and gems.
#include <gtest/gtest.h>

#include "tests/gem_collection/my_gems_fixture.h"

namespace {

using namespace Testing::GemTab;

TEST_P(MyGemsTest, EachVisitRevealsTheNextLevelsBatchAndFliesItIntoTheGauge) {
  UnlockSevenSeenAndFiveQueued();
  ShowTabBar(360, 640);
  MyGemsViewController& gems = ShowGems();

  // First visit: a, b, c are new; card 1 shows 7 of 10 gems seen before; the others are locked.
  std::vector<std::string> abc = Ids(7, 10);
  std::sort(abc.begin(), abc.end());
  EXPECT_EQ(Revealed(gems), abc);
  EXPECT_EQ(levels->newIds, Ids(10, 12));
  EXPECT_EQ(Badge(), 2);
  EXPECT_EQ(gems.UnlockGemCount(), 10);  // d and e still wait
  ASSERT_GE(gems.SpecialListDatas().size(), 3u);
  EXPECT_EQ(gems.CurrentSpecialGemIndex(), 0);
  const auto& first = gems.SpecialListDatas()[0];
  EXPECT_EQ(first.GaugeCount, 7);
  EXPECT_EQ(first.GaugeMaxCount, 10);
  EXPECT_EQ(first.State, State::Unlocking);
  for (size_t k = 1; k + 1 < gems.SpecialListDatas().size(); ++k) EXPECT_EQ(gems.SpecialListDatas()[k].State, State::Locked);
  EXPECT_EQ(gems.SpecialListDatas().back().State, State::Teasing);

  // The carousel centres card 1, then three gems fly; touches are caught meanwhile.
  Seconds(0.6);
  EXPECT_GT(FlyingIcons(), 0u);
  Seconds(3);
  EXPECT_EQ(gems.SpecialListDatas()[0].GaugeCount, 10);
  EXPECT_EQ(gems.SpecialListDatas()[0].State, State::Unlockable);
  MyGemsSpecialGemCollectionViewCell* card = Card(gems, 0);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->gauge->Value(), 10);
  EXPECT_EQ(card->Data().State, State::Unlockable);
  EXPECT_NE(card->SquareVFX(), nullptr);  // the gift's sparkle frame
  EXPECT_TRUE(card->giftButton->Interactable());
  // The flying icons are gone with their flights.
  EXPECT_EQ(FlyingIcons(), 0u);

  // Next visit: d and e, the level-2 card fills from 0 of 15; the queue is empty.
  ShowLibrary();
  ShowGems();
  std::vector<std::string> de = Ids(10, 12);
  std::sort(de.begin(), de.end());
  EXPECT_EQ(Revealed(gems), de);
  EXPECT_TRUE(levels->newIds.empty());
  EXPECT_FALSE(Engine::SettingsStore::HasKey("NEW_GEMS_KEY"));
  EXPECT_EQ(Badge(), 0);
  EXPECT_EQ(gems.SpecialListDatas()[0].State, State::Unlockable);
  EXPECT_EQ(gems.CurrentSpecialGemIndex(), 1);
  EXPECT_EQ(gems.SpecialListDatas()[1].GaugeCount, 0);
  Seconds(3.6);
  EXPECT_EQ(gems.SpecialListDatas()[1].GaugeCount, 2);
  EXPECT_EQ(gems.SpecialListDatas()[1].State, State::Unlocking);
  EXPECT_EQ(FlyingIcons(), 0u);

  // A visit with nothing queued moves nothing: the list stays where the player left it.
  gems.GemCollectionView()->Content().SetAnchoredPosition({0, 120});
  ShowLibrary();
  ShowGems();
  EXPECT_TRUE(Revealed(gems).empty());
  Seconds(1);
  EXPECT_FLOAT_EQ(gems.GemCollectionView()->Content().AnchoredPosition().y, 120);
  EXPECT_EQ(gems.SpecialListDatas()[1].GaugeCount, 2);
  EXPECT_EQ(FlyingIcons(), 0u);
}

TEST_P(MyGemsTest, OpeningTheGiftUnlocksTheSpecialGemAndLeavesTheQueueAlone) {
  UnlockSevenSeenAndFiveQueued();
  ShowTabBar(360, 640);
  MyGemsViewController& gems = ShowGems();
  Seconds(4);
  const std::string special = *gems.SpecialListDatas()[0].GemId;
  ASSERT_EQ(gems.SpecialListDatas()[0].State, State::Unlockable);
  EXPECT_FALSE(SparvoDB::IsUnlockedAsset(special));

  gems.OnGiftClicked(special);
  EXPECT_TRUE(SparvoDB::IsUnlockedAsset(special));
  EXPECT_EQ(levels->newIds, Ids(10, 12));
  EXPECT_EQ(Badge(), 2);
  // The next rebuild (the card closing, here a new visit) shows the gem.
  ShowLibrary();
  ShowGems();
  EXPECT_EQ(gems.SpecialListDatas()[0].State, State::Visible);
  // Special gems never count among the shown gems.
  EXPECT_EQ(gems.UnlockGemCount(), 12);
}

TEST_P(MyGemsTest, AReTapScrollsTheListBackToItsTop) {
  ShowTabBar(360, 640);
  MyGemsViewController& gems = ShowGems();
  gems.GemCollectionView()->Content().SetAnchoredPosition({0, 300});
  gems.TabBarOnRefreshController();
  Seconds(0.6);
  EXPECT_NEAR(gems.GemCollectionView()->Content().AnchoredPosition().y, 0, 1);
}

TEST_P(MyGemsTest, ATapOnAGemOrOnTheGiftPresentsItsCard) {
  UnlockSevenSeenAndFiveQueued();
  ShowTabBar(360, 640);
  MyGemsViewController& gems = ShowGems();
  Seconds(4);  // the flight over, the touch catcher gone

  // The first gem of the first row: one of this visit's new gems, unlocked.
  auto* row = dynamic_cast<Velmo::Sparvo::MyGemsCategoryCollectionViewCell*>(
      gems.GemCollectionView()->VisibleCellAt(Velmo::UI::IndexPath(0, 1)));
  ASSERT_NE(row, nullptr);
  auto* gemCell = row->collection->VisibleCellAt(Velmo::UI::IndexPath(0, 0));
  ASSERT_NE(gemCell, nullptr);
  const std::string tapped = row->collection->GetData(Velmo::UI::IndexPath(0, 0)).gemInfos->key;
  Tap(CentreOf(gemCell->RectFrame()));
  Seconds(1);
  auto card = std::dynamic_pointer_cast<SparvoGemPopupController>(gems.presentedViewController());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->GetGemInfos().key, tapped);
  card->Dismiss(false);
  Seconds(1);
  EXPECT_EQ(gems.presentedViewController(), nullptr);

  // The gift: the special gem unlocked and its card shown.
  MyGemsSpecialGemCollectionViewCell* gift = Card(gems, 0);
  ASSERT_NE(gift, nullptr);
  const std::string special = *gems.SpecialListDatas()[0].GemId;
  Tap(CentreOf(Velmo::UI::Extensions::GetRectFrame(*gift->giftButton)));
  Seconds(1);
  card = std::dynamic_pointer_cast<SparvoGemPopupController>(gems.presentedViewController());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->GetGemInfos().key, special);
  EXPECT_TRUE(SparvoDB::IsUnlockedAsset(special));
}

INSTANTIATE_TEST_SUITE_P(Languages, MyGemsTest, ::testing::Values(Language{"en"}));

// ---- the order of sections and gems

const Velmo::Gems::GemInfos* Gem(const std::string& id) { return &Velmo::Gems::GemDB::GetGemInfos(id); }

std::vector<Velmo::Sparvo::GlyptarLevel> levels_for_order() {
  auto levels = GlyptarLevelManager::ReadLevels(R"({"levels":[{"count":10,"gem":"a"},{"count":25,"gem":"b"},{"count":900,"gem":"c"}]})", 576);
  for (size_t i = 0; i < levels.size(); ++i) {
    levels[i].level = static_cast<int>(i) + 1;
    if (i > 0) levels[i].start = levels[i - 1].count;
  }
  return levels;
}

Velmo::Sparvo::UnlockedAsset Row(const std::string& id, const std::string& date) { return {id, 1, date}; }

TEST(MyGemsOrderTest, NewGemsFirstThenTheLatestAndSectionsByNewThenUnlockedThenName) {
  const std::vector<std::string> cuts = {"carre", "assher", "brillant", "coeur"};
  Velmo::Sparvo::GemCategories categories;
  for (const auto& cut : cuts) {
    std::vector<const Velmo::Gems::GemInfos*> gems;
    for (int v = 0; v < 4; ++v) gems.push_back(Gem(cut + "-00" + std::to_string(v)));
    categories.emplace_back(cut, gems);
  }
  // assher: 2 unlocked; brillant: 2 unlocked, one of them new; carre: 1 unlocked, new; coeur: 2 unlocked.
  const std::vector<Velmo::Sparvo::UnlockedAsset> rows = {
      Row("assher-000", "01/02/2025 10:00:00"),   Row("assher-002", "03/02/2025 10:00:00"),
      Row("brillant-001", "01/02/2025 10:00:00"), Row("brillant-003", "05/02/2025 10:00:00"),
      Row("carre-002", "05/02/2025 10:00:00"),    Row("coeur-000", "01/02/2025 10:00:00"),
      Row("coeur-001", ""),                       Row("coeur-003", "07/02/2025 10:00:00")};
  // coeur-003 is still queued: not shown as unlocked.
  const MyGemsDatas datas =
      MyGemsDatas::Build(categories, rows, {"brillant-001", "carre-002"}, {"coeur-003"}, levels_for_order());
  std::vector<std::string> order;
  for (const GemShapeListData& shape : datas.shapes) order.push_back(shape.Shape());
  EXPECT_EQ(order, (std::vector<std::string>{"brillant", "carre", "assher", "coeur"}));
  EXPECT_EQ(datas.unlockGemCount, 7);
  EXPECT_EQ(datas.newUnlockGemCount, 2);

  const std::vector<std::pair<std::string, std::vector<std::string>>> items = {
      // the new one, then the latest unlocked, then the locked ones in catalogue order
      {"brillant", {"brillant-001", "brillant-003", "brillant-000", "brillant-002"}},
      {"assher", {"assher-002", "assher-000", "assher-001", "assher-003"}},
      // an empty date counts as 1970: after the dated ones, before nothing but the locked
      {"coeur", {"coeur-000", "coeur-001", "coeur-002", "coeur-003"}},
  };
  for (const auto& [cut, expected] : items) {
    const auto shape = std::find_if(datas.shapes.begin(), datas.shapes.end(), [&](const auto& s) { return s.Shape() == cut; });
    ASSERT_NE(shape, datas.shapes.end());
    std::vector<std::string> ids;
    for (const auto& item : shape->GemItemDatas()) ids.push_back(item.gemInfos->key);
    EXPECT_EQ(ids, expected) << cut;
  }
  const auto& assher = *std::find_if(datas.shapes.begin(), datas.shapes.end(), [](const auto& s) { return s.Shape() == "assher"; });
  EXPECT_EQ(assher.GemItemDatas()[0].index, 3);  // 1-based place in its cut's catalogue order
}

}  // namespace
