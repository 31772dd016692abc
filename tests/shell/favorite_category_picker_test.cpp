// The favourite-category picker: what a submit stores, the grid's sizes, the continue button's
// styles and its configuration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/databases/sparvo_db.h"
#include "data/progression/user_local_progression.h"
#include "engine/io/json.h"
#include "engine/tween/tweening.h"
#include "foundation/device/device_utility.h"
#include "tests/services/analytics_recorder.h"
#include "tests/shell/favorite_category_picker_test.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "ui/layout/rect_extensions.h"

namespace {

using Velmo::Sparvo::FavoriteCategorySelectionFooterView;
using Velmo::Sparvo::FavoriteCategorySelectorCollectionView;
using Velmo::Sparvo::FavoriteCategorySelectorState;
using Velmo::Sparvo::SparvoDB;
using Velmo::Sparvo::UserLocalProgression;

// The picks' first artworks are released two seconds before the fixed clock's noon.
constexpr const char* kFirstDrawingDate = "2025-03-10 11:59";

class PickerTest : public Testing::Shell::FavoriteCategoryPickerTest {};

// Taps by cell index: a tap on a selected cell unselects it.
struct SubmitCase {
  const char* name;
  std::vector<int> taps;
  // In slot order, which is not always tap order: a freed slot is filled again by the next pick.
  std::vector<std::string> favourites;
  // The artworks that the submit has to give the release date above.
  std::vector<std::string> firstDrawings;
  std::vector<std::string> notFirst;  // the picks' other linked artworks
};

// In the third case, taps 3 and 4 put travel in the first slot and symbols in the second. The
// second tap on 3 frees the first slot, and tap 5 puts faces there, so the stored list is faces,
// symbols. A single pick releases both of its artworks, while two or more picks release the first
// one of each.
TEST_P(PickerTest, ASubmitStoresThePicksInSlotOrderAndTheirFirstArtworks) {
  // The shipped categories, each case on categories of its own: animals (penguin, dog), food
  // (donut, apple), nature (mushroom, tulip), travel (castle, sailboat), symbols (star, gem),
  // faces (robot, ghost).
  const SubmitCase cases[] = {
      {"one pick offers its two artworks", {0}, {"animals"}, {"penguin_001", "dog_001"}, {}},
      {"two picks offer the first artwork of each", {1, 2}, {"food", "nature"}, {"donut_001", "mushroom_001"},
       {"apple_001", "tulip_001"}},
      {"a pick after an unselection takes the freed slot", {3, 4, 3, 5}, {"faces", "symbols"}, {"robot_001", "star_001"},
       {"castle_001", "sailboat_001", "gem_001", "ghost_001"}},
  };
  for (const SubmitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so that the events read at the end are those of this submit and not
    // of the one before.
    Testing::AnalyticsRecorder events;
    // The flag is stored outside the picker and is left true by the previous case; without the
    // reset the check after the submit would prove nothing.
    UserLocalProgression::SetIsFavoriteCategorySelected(false);
    ShowPicker();
    for (int index : c.taps) Tap(index);
    picker->FooterView()->OnButtonClick();
    Frames(40);

    // An exact comparison, so it also shows that a submit replaces the favourites stored by the
    // case before instead of adding to them.
    EXPECT_EQ(UserLocalProgression::FavoriteCategories(), c.favourites);
    EXPECT_TRUE(UserLocalProgression::IsFavoriteCategorySelected());
    // Release dates are changed in the shared database and outlast a case, which is why no two
    // cases pick the same category.
    for (const std::string& id : c.firstDrawings) EXPECT_EQ(SparvoDB::GetDrawing(id)->releaseDate, kFirstDrawingDate) << id;
    // Covers the second artworks of the picks and, in the third case, those of travel, which was
    // tapped but unselected before the submit.
    for (const std::string& id : c.notFirst) EXPECT_NE(SparvoDB::GetDrawing(id)->releaseDate, kFirstDrawingDate) << id;
    std::string joined;
    // Builds the event's list in slot order with commas between the ids, such as "faces,symbols".
    // The recorder keeps values as text, so the count below is compared as a string.
    for (const std::string& id : c.favourites) joined += (joined.empty() ? "" : ",") + id;
    EXPECT_EQ(events.last["onboarding_category_choose"]["list_of_categories"], joined);
    EXPECT_EQ(events.last["onboarding_category_choose"]["nb_categories"], std::to_string(c.favourites.size()));
    EXPECT_TRUE(events.Has("onboarding_completed"));
    EXPECT_EQ(root->presentedViewController(), nullptr) << "the picker closes";
  }
}

TEST_P(PickerTest, NothingIsStoredBeforeASubmitAndASubmitWithoutPicksDoesNothing) {
  ShowPicker();
  Tap(0);
  Tap(0);  // unselected again: no pick left
  ASSERT_EQ(picker->CollectionView()->SelectedCells().Count(), 0u);
  // Calls the controller's submit directly, past the footer button, so the refusal of an empty
  // selection is the controller's own.
  picker->OnButtonSubmit();
  Frames(40);
  EXPECT_FALSE(UserLocalProgression::IsFavoriteCategorySelected());
  EXPECT_TRUE(UserLocalProgression::FavoriteCategories().empty());
  EXPECT_EQ(root->presentedViewController(), picker);
}

TEST_P(PickerTest, ATapOnADisabledButtonShakesItWithAFailureHapticAndSubmitsNothing) {
  ShowPicker();
  FavoriteCategorySelectionFooterView& footer = *picker->FooterView();
  // One count on each side of the valid range of 1 to 3: no pick, and one more than the most
  // allowed.
  for (int picks : {0, 4}) {
    SCOPED_TRACE(picks);
    // Sets the footer's count directly, with no cell tapped, so the button's state is tested apart
    // from the grid.
    footer.UpdateButton(picks, false, true);
    const long long hapticBefore = Velmo::Utility::DeviceUtility::LastAndroidHapticFrame();
    // Haptics are compared by frame number. Moving on one frame before the click makes sure that a
    // new haptic gets a higher number than the last one.
    Frame();
    footer.OnButtonClick();
    EXPECT_TRUE(Engine::Tweening::IsTweening(FavoriteCategorySelectionFooterView::ShakeButtonErrorId));
    EXPECT_GT(Velmo::Utility::DeviceUtility::LastAndroidHapticFrame(), hapticBefore);
    // The shake has to be over before the position is read, as it moves the button sideways while
    // it runs.
    Frames(30);
    EXPECT_FLOAT_EQ(footer.button->GetRectFrame().AnchoredPosition().x, 0) << "the shake ends where it began";
    EXPECT_EQ(root->presentedViewController(), picker);
  }
  EXPECT_FALSE(UserLocalProgression::IsFavoriteCategorySelected());
}

TEST_P(PickerTest, TheButtonsColoursAnimateOnlyWhenTheCountCrossesTheValidRange) {
  ShowPicker();
  FavoriteCategorySelectionFooterView& footer = *picker->FooterView();
  // The cases below are written for a range of 1 to 3; if the template's limits change, the test
  // stops here instead of failing case by case.
  ASSERT_EQ(footer.Configuration().MinSelectedItems, 1);
  ASSERT_EQ(footer.Configuration().MaxSelectedItems, 3);
  const struct {
    int from, to;
    // True when exactly one of the two counts lies in the range: 3 to 4 leaves it and 5 to 3
    // enters it, while 4 to 5 stays outside and 2 to 3 stays inside.
    bool animates;
  } cases[] = {{0, 1, true}, {1, 2, false}, {2, 3, false}, {3, 4, true}, {4, 5, false}, {5, 3, true}, {1, 0, true}, {0, 0, false}};
  const auto& enabled = footer.Configuration().ButtonEnabledConfig;
  const auto& disabled = footer.Configuration().ButtonDisabledConfig;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    // Puts the button in the starting state without an animation, so that any tween found after
    // the next call comes from the step under test.
    footer.UpdateButton(c.from, false, true);
    const Engine::Color before = footer.button->BottomColor();
    footer.UpdateButton(c.to, true, false);
    EXPECT_EQ(Engine::Tweening::IsTweening(FavoriteCategorySelectionFooterView::UpdateButtonSequenceId), c.animates);
    EXPECT_EQ(footer.button->Text(), "Continue " + std::to_string(c.to) + "/3");
    Frames(30);
    const bool valid = c.to >= 1 && c.to <= 3;
    // When the range is not crossed the colour must stay exactly as it was, so the expected value
    // is the one read before the step, not one from the configuration.
    const Engine::Color expected = c.animates ? (valid ? enabled : disabled).ButtonBottomColor : before;
    const Engine::Color shown = footer.button->BottomColor();
    EXPECT_NEAR(shown.r, expected.r, 1e-4f);
    EXPECT_NEAR(shown.g, expected.g, 1e-4f);
    EXPECT_NEAR(shown.b, expected.b, 1e-4f);
    // Checked for every step, animated or not: the shadow shows exactly while the count is valid.
    EXPECT_EQ(footer.buttonShadow->GetGameObject().ActiveSelf(), valid);
  }
}

TEST_P(PickerTest, MoreThanTheMostAllowedCanBeSelectedAndEachSelectionUpdatesTheButton) {
  ShowPicker();
  // The grid does not stop at the most allowed. The fourth tap is accepted and counted, and it is
  // the footer that then reports the selection as invalid.
  for (int i = 0; i < 4; ++i) Tap(i);
  EXPECT_EQ(picker->CollectionView()->SelectedCells().Count(), 4u);
  EXPECT_EQ(picker->FooterView()->SelectedItemsCount(), 4);
  EXPECT_FALSE(picker->FooterView()->IsValid(4));
  EXPECT_EQ(picker->CellsData()[3]->State, FavoriteCategorySelectorState::Selected);
  EXPECT_TRUE(picker->CollectionView()->ScrollRect()->Enabled()) << "four lines are taller than a phone's grid";
  EXPECT_TRUE(picker->CollectionView()->scrollBarRt->GetGameObject().ActiveSelf());
}

TEST_P(PickerTest, TheLastPickStaysWhenTheGridMayNotUnselectIt) {
  ShowPicker();
  auto& grid = *picker->CollectionView();
  // Changed after the picker is shown, so the grid has to read it at the time of the tap. The taps
  // go from one pick to two and back to one; the last tap would leave none and is ignored.
  grid.config.CanUnselectLastInMultipleMode = false;
  Tap(0);
  Tap(1);
  Tap(1);
  Tap(0);  // the last pick
  EXPECT_EQ(grid.SelectedCells().Count(), 1u);
  EXPECT_EQ(picker->CellsData()[0]->State, FavoriteCategorySelectorState::Selected);
}

TEST_P(PickerTest, TheGridScrollsWithItsBarOnlyWhenItsContentIsTallerThanItself) {
  // The same width as a common phone but much taller, so the cells keep their size and only the
  // room for the lines grows.
  ShowPicker(360, 1400);
  auto& grid = *picker->CollectionView();
  EXPECT_FALSE(grid.ScrollRect()->Enabled()) << "four lines fit a tall phone";
  EXPECT_FALSE(grid.scrollBarRt->GetGameObject().ActiveSelf());
  EXPECT_EQ(grid.CellWidth(), 148);  // (360 - 2 x 24 - 16) / 2
}

// The footer stands on the safe area's bottom edge, its button 30 above it, and the grid ends
// where the footer begins; the header hangs from the safe area's top edge.
TEST_P(PickerTest, TheFooterStandsOnTheSafeAreasBottomEdgeAndTheGridReachesIt) {
  const struct {
    int topPixels, bottomPixels;  // the device's insets, in pixels at scale 2
  } cases[] = {{0, 0}, {32, 68}, {96, 204}};
  using Velmo::UI::RectExtensions;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bottomPixels);
    ShowPicker(360, 780);
    Engine::Device::Current().SetInsets({c.topPixels, c.bottomPixels, 0, 0});
    // The insets change after the picker was presented, so the layout has to be run again before
    // positions are read.
    picker->SetLayout();
    const Engine::Rect screen = RectExtensions::GetWorldRect(picker->MainView().RectFrame());
    const Engine::Rect footer = RectExtensions::GetWorldRect(picker->FooterView()->RectFrame());
    const Engine::Rect button = RectExtensions::GetWorldRect(*picker->FooterView()->buttonContainer);
    const Engine::Rect header = RectExtensions::GetWorldRect(picker->HeaderView()->RectFrame());
    const Engine::Rect grid = RectExtensions::GetWorldRect(picker->CollectionView()->RectFrame());
    EXPECT_NEAR(screen.height, 780, 0.5f) << "the picker covers the screen";
    // World coordinates grow upwards, so y is a rect's bottom edge and YMax() its top. An inset of
    // 68 pixels at scale 2 puts the footer's bottom 34 above the screen's.
    EXPECT_NEAR(footer.y - screen.y, c.bottomPixels / 2.0f, 0.5f);
    EXPECT_NEAR(button.y - footer.y, FavoriteCategorySelectionFooterView::ButtonBottomMargin, 0.5f);
    EXPECT_NEAR(screen.YMax() - header.YMax(), c.topPixels / 2.0f, 0.5f);
    // The grid has no margin of its own here: its bottom edge is the footer's top, and its top
    // edge below is the header's bottom, whatever the insets are.
    EXPECT_NEAR(grid.y, footer.YMax(), 0.5f);
    EXPECT_NEAR(grid.YMax(), header.y, 0.5f);
  }
}

TEST(FavoriteCategoryGridTest, CellsTakeTheLinesWidthUpToTheirMostAndTheRestGoesToTheSides) {
  const struct {
    float width;
    int padding;
    float spacing;
    int perLine;
    float maxWidth;
    // The expected cell width, then the padding left on each side.
    FavoriteCategorySelectorCollectionView::Grid grid;
  } cases[] = {
      {360, 24, 16, 2, 200, {148, 24}},    // (360 - 48 - 16) / 2
      {375, 24, 16, 2, 200, {155, 24}},    // 155.5, floored
      {1024, 48, 24, 3, 200, {200, 188}},  // 293.3 is capped: 96 + 93.3 x 3 = 376 to the sides
      {512, 20, 12, 3, 156, {149, 20}},    // (512 - 40 - 24) / 3 = 149.3 stays under the cap
      {300, 20, 10, 1, 500, {260, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    // The width without both paddings and the gaps is shared between the cells, floored and
    // capped. For 1024 the leftover and both paddings make 376, so each side gets 188. What
    // flooring drops does not show in the sides: 375 still gives 24. With one cell per line there
    // is no gap, so 300 - 40 = 260.
    const auto grid = FavoriteCategorySelectorCollectionView::ComputeGrid(c.width, c.padding, c.spacing, c.perLine, c.maxWidth);
    EXPECT_EQ(grid, c.grid);
  }
}

// The bounds are inclusive: a least of 1 passes, and so does a least equal to the most, as in 2
// and 2.
TEST(FavoriteCategoryFooterConfigTest, ALeastBelowOneOrAboveTheMostIsRefusedNamingIt) {
  const struct {
    const char* json;
    bool valid;
  } cases[] = {
      {R"({"MinSelectedItems": 1, "MaxSelectedItems": 3})", true},
      {R"({"MinSelectedItems": 2, "MaxSelectedItems": 2})", true},
      {R"({"MinSelectedItems": 0, "MaxSelectedItems": 3})", false},
      {R"({"MinSelectedItems": -1, "MaxSelectedItems": 3})", false},
      {R"({"MinSelectedItems": 4, "MaxSelectedItems": 3})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    FavoriteCategorySelectionFooterView::Config config;
    const Engine::Json::Value document = Engine::Json::Parse(c.json);
    // The name given here is what a reading error reports as its asset, which the catch block
    // compares.
    const Engine::AssetReader reader("Templates/FavoriteCategorySelectionFooterView", document);
    if (c.valid) {
      EXPECT_NO_THROW(config.Read(reader));
      continue;
    }
    try {
      config.Read(reader);
      // Reached only when Read() accepts the invalid values; without it a missing exception would
      // let the case pass.
      ADD_FAILURE() << "accepted";
    } catch (const Engine::AssetError& e) {
      EXPECT_EQ(e.Asset(), "Templates/FavoriteCategorySelectionFooterView");
      // The least is named even when it is refused for being above the most, as with 4 and 3, so
      // the message points to one fixed key.
      EXPECT_EQ(e.Key(), "MinSelectedItems");
    }
  }
}

// The TEST_P cases of PickerTest run only through this line, in English alone, since one of them
// compares the button's English text. The grid and footer configuration tests are plain TESTs and
// need no language.
INSTANTIATE_TEST_SUITE_P(English, PickerTest, ::testing::Values(Testing::Browsing::Language{"en"}));

}  // namespace
