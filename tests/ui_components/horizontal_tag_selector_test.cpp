/*
 * Runs a row of selectable chips through simulated taps and checks selection, click reports, chip
 * sizes and scrolling. The fixture builds the row on the canvas, makes chip data whose callbacks
 * write to one shared log, and taps a chip in the middle of its cell. Tests that tap first hand
 * the data over with SetData, then call SetLayout to place the content and let a frame pass.
 * Results are read from the row's own data and from the log, so what the row stores and what it
 * reports are checked separately.
 */
#include "ui_components/controls/horizontal_tag_selector.h"

#include <gtest/gtest.h>

#include "engine/core/templates.h"
#include "tests/ui_components/component_test.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "ui/layout/rect_extensions.h"

namespace {

using namespace Velmo::Components;
using State = HorizontalTagSelectorState;
using Velmo::UI::Extensions;
using Velmo::Components::SelectableSelector::SelectionMode;

// One reported click. The defaulted comparison lets a test compare the whole log, order included,
// in one expectation.
struct Click {
  int index;
  State previous, current;
  bool operator==(const Click&) const = default;
};

class TagSelectorTest : public Testing::ComponentTest {
 protected:
  // A row 200 x 40 on the canvas's centre; the chips' styles are the defaults (24 high).
  HorizontalTagSelectorCollectionView& MakeRow(SelectionMode mode, Engine::Vector2 size = {200, 40}) {
    Engine::GameObject& go = Engine::Templates::Instantiate("HorizontalTagSelectorCollectionView", &canvas.GetTransform());
    auto& row = *go.GetComponent<HorizontalTagSelectorCollectionView>();
    // The settings are reset and the mode is set before Init, so each test starts from the
    // defaults whatever the template holds.
    row.config = {};
    row.config.selectionMode = mode;
    row.Init();
    row.RectFrame().SetSizeDelta(size);
    row.RectFrame().SetAnchoredPosition({0, 0});
    row.SetRenderingCanvas(&canvas);
    return row;
  }
  // Chips of the given texts, all Default but those listed as selected.
  std::vector<std::shared_ptr<HorizontalTagSelectorCellData>> Chips(std::vector<std::string> texts,
                                                                    std::vector<int> selected = {}) {
    std::vector<std::shared_ptr<HorizontalTagSelectorCellData>> chips;
    for (size_t i = 0; i < texts.size(); ++i) {
      auto chip = std::make_shared<HorizontalTagSelectorCellData>();
      chip->CellIndex = static_cast<int>(i);
      chip->Text = texts[i];
      chip->State = std::find(selected.begin(), selected.end(), static_cast<int>(i)) != selected.end() ? State::Selected
                                                                                                    : State::Default;
      // The callback captures the fixture, so the chips must not be clicked after the fixture is
      // gone.
      chip->OnClick = [this](const HorizontalTagSelectorClickParams& p) {
        clicks.push_back({p.CellIndex, p.PreviousState, p.NewState});
      };
      chips.push_back(chip);
    }
    return chips;
  }
  std::vector<State> States(const HorizontalTagSelectorCollectionView& row) {
    std::vector<State> out;
    for (const auto& chip : row.cellsData) out.push_back(chip->State);
    return out;
  }
  // Taps the middle of the chip's cell (world units are screen pixels).
  void TapChip(HorizontalTagSelectorCollectionView& row, int index) {
    // A chip scrolled out of view has no cell, so it has to be scrolled in before it can be
    // tapped. The assertion leaves only this helper; the calling test goes on after a failure.
    auto* cell = row.VisibleCellAt(Velmo::UI::IndexPath(0, index));
    ASSERT_NE(cell, nullptr) << "chip " << index << " is not shown";
    const Engine::Rect r = Velmo::UI::RectExtensions::GetWorldRect(cell->RectFrame());
    Tap({r.x + r.width / 2, r.y + r.height / 2});
  }
  float ContentX(HorizontalTagSelectorCollectionView& row) { return row.Content().AnchoredPosition().x; }

  std::vector<Click> clicks;
};

TEST_F(TagSelectorTest, SingleModeSelectsOneAndNeverUnselectsIt) {
  auto& row = MakeRow(SelectionMode::Single);
  row.SetData(Chips({"All", "Cats", "Sea"}));
  row.SetLayout();
  Frame();
  TapChip(row, 1);
  TapChip(row, 2);
  EXPECT_EQ(States(row), (std::vector<State>{State::Default, State::Default, State::Selected}));
  TapChip(row, 2);  // the selected chip stays selected and still hears of the click
  EXPECT_EQ(States(row), (std::vector<State>{State::Default, State::Default, State::Selected}));
  // The log holds one entry per tap. Chip 1 losing its selection to chip 2 adds none, and the
  // repeated tap on chip 2 reports Selected as both states.
  EXPECT_EQ(clicks, (std::vector<Click>{{1, State::Default, State::Selected},
                                        {2, State::Default, State::Selected},
                                        {2, State::Selected, State::Selected}}));
  // Neither the replaced chip nor the repeated tap leaves an extra entry behind.
  EXPECT_EQ(row.selectedCells.size(), 1u);
}

TEST_F(TagSelectorTest, EntriesHandedInSelectedCountInSingleMode) {
  auto& row = MakeRow(SelectionMode::Single);
  // Chip 0 is selected by its data and not by a tap. The row has to take this into account, or the
  // tap on chip 1 would leave two chips selected.
  row.SetData(Chips({"All", "Cats", "Sea"}, {0}));
  row.SetLayout();
  Frame();
  TapChip(row, 1);
  EXPECT_EQ(States(row), (std::vector<State>{State::Default, State::Selected, State::Default}));
}

TEST_F(TagSelectorTest, MultipleModeKeepsTheLastSelectedTag) {
  // afterFirst is the state after taps on chips 0, 1 and 0 again; afterSecond is the state after
  // one more tap on chip 1.
  struct Case {
    const char* name;
    bool canUnselect;
    std::vector<State> afterFirst, afterSecond;
  };
  // With the flag on, the third tap unselects chip 0 because chip 1 is still selected, and the
  // fourth tap cannot unselect chip 1, now the last one. With the flag off, neither repeated tap
  // unselects anything, so both chips stay selected.
  const Case cases[] = {
      {"can unselect", true, {State::Default, State::Selected, State::Default},
       {State::Default, State::Selected, State::Default}},
      {"cannot unselect", false, {State::Selected, State::Selected, State::Default},
       {State::Selected, State::Selected, State::Default}},
  };
  for (const Case& c : cases) {
    auto& row = MakeRow(SelectionMode::Multiple);
    row.config.CanUnselectLastInMultipleMode = c.canUnselect;
    row.SetData(Chips({"All", "Cats", "Sea"}));
    row.SetLayout();
    Frame();
    TapChip(row, 0);
    TapChip(row, 1);
    TapChip(row, 0);
    EXPECT_EQ(States(row), c.afterFirst) << c.name;
    TapChip(row, 1);
    EXPECT_EQ(States(row), c.afterSecond) << c.name;
    // The next row is made in the same place, so the old one has to go first or it could take part
    // in the taps.
    Engine::Destroy(&row.GetGameObject());
    Frame();
  }
}

TEST_F(TagSelectorTest, AChipWithoutAStateIsRefusedAtSetData) {
  auto& row = MakeRow(SelectionMode::Single);
  auto chips = Chips({"All", "Cats"});
  chips[1]->State = State::None;
  try {
    row.SetData(chips);
    FAIL() << "accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("entry 1 ('Cats')"), std::string::npos) << e.what();
  }
  // The refusal leaves nothing of the list in the row, not even the valid first entry.
  EXPECT_TRUE(row.cellsData.empty());
  EXPECT_THROW(row.config.StateConfig.GetStyle(State::None), std::logic_error);
}

TEST_F(TagSelectorTest, ChipSizesFollowTheStyleAndTheIcon) {
  HorizontalTagSelectorStateStyle style;  // 24 high, text 19.2 high
  HorizontalTagSelectorCellData chip;
  chip.Text = "Animals";
  const float p = TextSizeCalculator::Instance().GetPreferredWidth("Animals", 19.2f, "LinealLight", 10000);
  // Without an icon the chip is the text's width plus 12 units on each side.
  EXPECT_NEAR(HorizontalTagSelectorCell::GetPreferredSize(chip, style).x, p + 24, 1e-3);
  EXPECT_NEAR(HorizontalTagSelectorCell::GetPreferredSize(chip, style).y, 24, 1e-3);
  chip.IconOption = Velmo::UI::VelmoButton::IconOption::Left;
  // With a left icon, the left side becomes a 2.4 margin, the 19.2 icon and a gap of 6; the right
  // side keeps its 12. The 2.4 equals half of what the icon leaves of the height, (24 - 19.2) / 2.
  EXPECT_NEAR(HorizontalTagSelectorCell::GetPreferredSize(chip, style).x, 2.4f + 19.2f + 6 + p + 12, 1e-3);
  style.ButtonExternIconMarginModifier = 2;
  // The modifier scales only the margin outside the icon, from 2.4 to 4.8; the gap between icon
  // and text stays 6.
  EXPECT_NEAR(HorizontalTagSelectorCell::GetPreferredSize(chip, style).x, 4.8f + 19.2f + 6 + p + 12, 1e-3);
}

TEST_F(TagSelectorTest, ARowThatFitsIsCentredAndOneThatOverflowsShowsItsEnd) {
  auto& row = MakeRow(SelectionMode::Single);
  row.SetData(Chips({"All", "Cats"}));
  row.SetLayout();
  const float contentWidth = Extensions::Width(row.Content());
  EXPECT_FALSE(row.ScrollRect()->Enabled());
  EXPECT_NEAR(ContentX(row), (200 - contentWidth) / 2, 1e-3);
  // Vertical padding centres the 24-unit chips in the 40-unit row.
  EXPECT_EQ(row.CollectionViewLayout()->padding.top, 8);
  EXPECT_EQ(row.CollectionViewLayout()->padding.left, 16);

  // The same row now gets more chips than fit, so this layout switches scrolling on, and that
  // switch is what moves the content to its end.
  row.SetData(Chips({"All", "Cats", "Seaside", "Flowers", "Portraits", "Mandalas"}));
  row.SetLayout();
  const float longWidth = Extensions::Width(row.Content());
  ASSERT_GT(longWidth, 200);
  EXPECT_TRUE(row.ScrollRect()->Enabled());
  EXPECT_NEAR(ContentX(row), 200 - longWidth, 1e-3);  // the last chip at the right edge
  row.InstantScrollTo(0);
  const float scrolled = ContentX(row);
  row.SetLayout();  // the scroll rect's state does not change: the content stays
  EXPECT_NEAR(ContentX(row), scrolled, 1e-3);
}

TEST_F(TagSelectorTest, SelectingScrollsTheChipToTheCentre) {
  auto& row = MakeRow(SelectionMode::Single);
  row.SetData(Chips({"All", "Cats", "Seaside", "Flowers", "Portraits", "Mandalas"}));
  row.SetLayout();
  row.InstantScrollTo(0);
  Frame();
  // The expected offset is taken before the tap, while the row still stands at its start, and is
  // compared once the scroll has had 40 frames to finish.
  const float target = row.GetCollectionOffsetFor(Velmo::UI::IndexPath(0, 2), Velmo::UI::UICollectionView::TargetPosition::Center).x;
  TapChip(row, 2);
  Frames(40);
  EXPECT_NEAR(ContentX(row), target, 0.5f);
  // Without auto-scroll on an unchanged state, tapping the selected chip again leaves the row.
  row.config.IsAutoScrollOnSelectionEnabledOnNoChange = false;
  row.InstantScrollTo(0);
  const float start = ContentX(row);
  Frame();
  // Chip 2 is already selected, so this click changes no state, and with the flag off it must not
  // start a scroll.
  row.OnCellClick(2);
  Frames(40);
  EXPECT_NEAR(ContentX(row), start, 1e-3);
}

TEST_F(TagSelectorTest, AStateChangeOfAnInvisibleCellChangesOnlyItsData) {
  auto& row = MakeRow(SelectionMode::Single);
  std::vector<std::string> texts;
  // Thirty chips are far wider than the 200-unit row, so the last one has no cell at the start;
  // the assertion below confirms this before the test relies on it.
  for (int i = 0; i < 30; ++i) texts.push_back("Tag " + std::to_string(i));
  row.SetData(Chips(texts));
  row.SetLayout();
  row.InstantScrollTo(0);
  Frame();
  ASSERT_EQ(row.VisibleCellAt(Velmo::UI::IndexPath(0, 29)), nullptr);
  row.SelectTag(29);
  EXPECT_EQ(row.cellsData[29]->State, State::Selected);
  // Scrolled into view, its cell is bound with the selected style.
  row.InstantScrollTo(29);
  Frame();
  auto* cell = dynamic_cast<HorizontalTagSelectorCell*>(row.VisibleCellAt(Velmo::UI::IndexPath(0, 29)));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->data->State, State::Selected);
}

}  // namespace
