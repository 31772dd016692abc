/*
 * Checks how a row of tabs shares out its width and how it reports selections. The fixture builds
 * the row from parameters it keeps hold of, so a test can change them and lay the same row out
 * again. The handler records each selection together with the selected state of the tabs at that
 * moment, which makes the order of selecting and deselecting visible. The tests go on to the
 * handling of unknown and repeated ids.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/ui_components/component_test.h"
#include "ui_components/controls/tab_selector.h"

namespace {

using namespace Velmo::Components;
using Velmo::UI::Extensions;

struct Selection {
  std::string id;
  bool alreadySelected, animated;
  std::vector<bool> selectedAtThatTime;
};

// The callback reads the selector's tabs, so selector must be set before the first selection is
// reported; Make does this right after Create.
struct Handler : TabSelector::ITabSelectorEvents {
  void OnTabSelected(const std::string& id, bool already, bool animated) override {
    std::vector<bool> states;
    for (const auto& tab : selector->Buttons()) states.push_back(tab->IsSelected());
    selections.push_back({id, already, animated, states});
  }
  TabSelector* selector = nullptr;
  std::vector<Selection> selections;
};

class TabsTest : public Testing::ComponentTest {
 protected:
  // Three tabs "a", "b", "c" whose texts are 24 units high: 10 units per character.
  TabSelector& Make(std::vector<std::string> ids = {"a", "b", "c"}) {
    auto params = std::make_shared<ParamViewTabSelector>();
    params->MaxSize = {200, 40};
    for (const std::string& id : ids) {
      auto tab = std::make_shared<ParamViewTabButton>();
      tab->ButtonId = id;
      tab->ClickSoundId = "";
      // Tabs are 32 high in a row of 40. The text takes 0.75 x 32 = 24 of that, and the padding on
      // each side is 0.3125 x 32 = 10, so a tab is its text's width plus 20.
      tab->TextHeightRatio = 0.75f;
      tab->TextHorizontalPaddingRatio = 0.3125f;
      tab->ButtonOnTextColor = {1, 1, 1, 1};
      tab->ButtonOffTextColor = {0, 0, 0, 1};
      params->ParamViewTabButtons.push_back(tab);
    }
    // The same object is kept, not a copy, so later changes to params_ reach the selector at its
    // next SetLayout.
    params_ = params;
    TabSelector& selector = TabSelector::Create(params, &handler);
    handler.selector = &selector;
    return Place(selector, {300, 60});
  }
  std::shared_ptr<ParamViewTabSelector> params_;
  Handler handler;
};

// Only the texts shrink; the paddings keep their size. The row has 200 - 8 = 192 units and the
// paddings take 3 x 20 = 60, which leaves 132 for texts that want 200. Each is scaled by 0.66, so
// 40 becomes 26.4.
TEST_F(TabsTest, TabsShrinkInProportionWhenTheirTextsDoNotFit) {
  TabSelector& selector = Make();
  const char* texts[] = {"abcd", "abcdef", "abcdefghij"};  // 40, 60 and 100 wide
  for (int i = 0; i < 3; ++i) selector.Buttons()[i]->_text->SetText(texts[i]);
  selector.SetLayout();
  const float expected[] = {26.4f + 20, 39.6f + 20, 66 + 20};
  float left = 4;  // half the outer margin of 40 - 32
  for (int i = 0; i < 3; ++i) {
    Velmo::UI::RectFrame& tab = selector.Buttons()[i]->RectFrame();
    EXPECT_NEAR(Extensions::Height(tab), 32, 1e-3) << i;
    EXPECT_NEAR(Extensions::Width(tab), expected[i], 0.05) << i;
    EXPECT_NEAR(Testing::EdgesIn(tab, *selector._contentContainer).left, left, 0.05) << i;
    EXPECT_NEAR(Extensions::Width(selector.Buttons()[i]->_text->GetRectTransform()), expected[i] - 20, 0.05) << i;
    left += expected[i];
  }
  EXPECT_NEAR(Extensions::Width(*selector._contentContainer), 200, 0.05);
  EXPECT_NEAR(Extensions::Height(*selector._contentContainer), 40, 1e-3);

  // Texts that fit keep their widths, and the gap counts.
  params_->ButtonsSpaceBetweenRatio = 0.1f;
  for (int i = 0; i < 3; ++i) selector.Buttons()[i]->_text->SetText("ab");
  selector.SetLayout();
  EXPECT_NEAR(Extensions::Width(selector.Buttons()[1]->RectFrame()), 40, 0.05);
  EXPECT_NEAR(Testing::EdgesIn(selector.Buttons()[1]->RectFrame(), *selector._contentContainer).left, 48, 0.05);
  EXPECT_NEAR(Extensions::Width(*selector._contentContainer), 8 + 8 + 120, 0.05);
}

// A maximum of zero is taken literally and not as "no limit". Once the limit is switched off, the
// row takes the height of 60 that Make gave the frame.
TEST_F(TabsTest, AnUnauthoredMaxSizeCollapsesTheRow) {
  TabSelector& selector = Make();
  params_->MaxSize = {0, 0};
  selector.SetLayout();
  EXPECT_FLOAT_EQ(Extensions::Height(*selector._contentContainer), 0);
  EXPECT_NEAR(Extensions::Width(*selector._contentContainer), 0, 1e-3);
  params_->EnableMaxSize = false;
  params_->AdaptHeightToContent = true;
  selector.SetLayout();
  EXPECT_FLOAT_EQ(Extensions::Height(*selector._contentContainer), 60);
}

TEST_F(TabsTest, SelectionOrderAndAlreadySelected) {
  TabSelector& selector = Make();
  selector.SelectButton(1, false);
  // A tap goes through the button's own click event. It is reported as animated, and it is
  // reported even though nothing changes.
  selector.Buttons()[1]->_button->OnClick.Invoke();  // a tap on the selected tab
  selector.SelectButton("a", true);
  ASSERT_EQ(handler.selections.size(), 3u);
  EXPECT_FALSE(handler.selections[0].alreadySelected);
  EXPECT_FALSE(handler.selections[0].animated);
  EXPECT_EQ(handler.selections[1].id, "b");
  EXPECT_TRUE(handler.selections[1].alreadySelected);
  EXPECT_TRUE(handler.selections[1].animated);
  // "a" becomes selected while "b", after it, is still selected: it is deselected afterwards.
  EXPECT_EQ(handler.selections[2].selectedAtThatTime, (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(selector.Buttons()[1]->IsSelected());
  EXPECT_EQ(selector.Buttons()[0]->_text->Color(), (Engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(selector.Buttons()[1]->_text->Color(), (Engine::Color{0, 0, 0, 1}));
  EXPECT_TRUE(selector.Buttons()[0]->_background->GetGameObject().ActiveSelf());
  // Tab "c" was never selected, so its background stays off.
  EXPECT_FALSE(selector.Buttons()[2]->_background->GetGameObject().ActiveSelf());
  EXPECT_THROW(selector.SelectButton("missing", true), std::out_of_range);
}

// The repeated id throws while Make is building the row, so no selector is returned.
TEST_F(TabsTest, TwoTabsWithOneIdFailInit) { EXPECT_THROW(Make({"a", "b", "a"}), std::invalid_argument); }

}  // namespace
