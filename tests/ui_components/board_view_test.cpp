// The board popup base: the safe-area container, the inner container's percentage and padding,
// the close cross's place, and the inner container that follows its content's height.
#include <gtest/gtest.h>

#include "engine/core/templates.h"
#include "engine/platform/device.h"
#include "tests/ui_components/component_test.h"
#include "ui_components/controls/template_building.h"
#include "ui_components/popups/board_view_t.h"

namespace {

using namespace Velmo::Components;
using Velmo::UI::Extensions;

// Counts the close clicks the board reports, so a test can tell exactly one report from none or
// several.
struct BoardEvents : IBoardViewTEvents {
  void OnCloseButtonClick() override { ++closes; }
  int closes = 0;
};

// Fixes the base template's two arguments and adds nothing, so what the tests measure is
// BoardViewT's own behaviour. It also gives the registration below and CreateInstance a concrete
// type to name.
class TestBoard : public BoardViewT<ParamViewBoardViewT, BoardEvents> {};

// A content view that lays itself out at a height of its own.
class Content : public Velmo::UI::UIView {
 public:
  // 123 differs from the 264 that 80 % of 330 would give, so finding it on the inner container
  // proves that the height came from the content.
  void SetLayout() override { Extensions::SetHeight(RectFrame(), 123); }
};

// Registered during static initialisation, before any test runs, under the name that
// CreateInstance looks for. The order inside matters: Build needs the board component, and the
// content needs the _innerContainer that exists only after Build.
const Engine::TemplateRegistration kTemplate("TestBoard", [](Engine::GameObject& root) {
  auto& board = root.AddComponent<TestBoard>();
  BoardViewTemplates::Build(root, board);
  auto& content = Velmo::Components::TemplateBuilding::At(*board._innerContainer, "Content", {0.5f, 1}, {100, 50});
  content.GetGameObject().AddComponent<Content>();
});

class BoardViewTest : public Testing::ComponentTest {
 protected:
  // The insets are in pixels: at the screen's scale of 2 they take 20 units off the top, 10 off
  // the bottom and 5 off the left. They are set before a test makes its board, so the first layout
  // already sees them.
  BoardViewTest() { Engine::Device::Current().SetInsets({.top = 40, .bottom = 20, .left = 10, .right = 0}); }
  TestBoard& Make(std::shared_ptr<ParamViewBoardViewT> params) {
    // The board reports to the fixture's own events object, which is passed as a plain pointer.
    TestBoard& board = TestBoard::CreateInstance<TestBoard>("TestBoard", std::move(params), &events);
    board.RectFrame().SetParent(&canvas.GetTransform(), false);
    board.SetRenderingCanvas(&canvas);
    // Layout comes last, because the sizes follow from the canvas the board has just been placed
    // under.
    board.SetLayout();
    return board;
  }
  // Distances of a rect's top and left edges from the screen's.
  Engine::Vector2 TopLeft(const Velmo::UI::RectFrame& rect) {
    // World rects are measured upwards from their bottom edge, so the top distance is the gap
    // between the two upper edges, each y + height.
    const Engine::Rect r = Velmo::UI::RectExtensions::GetWorldRect(rect);
    const Engine::Rect screen = Velmo::UI::RectExtensions::GetWorldRect(canvas.GetRectTransform());
    // World units per canvas unit, the canvas being 200 units wide: a world width of 400 gives 2,
    // and a gap of 40 then reads as 20.
    const float scale = screen.width / 200;
    return {(r.x - screen.x) / scale, (screen.y + screen.height - r.y - r.height) / scale};
  }
  BoardEvents events;
};

TEST_F(BoardViewTest, SafeAreaInnerContainerAndCross) {
  auto params = std::make_shared<ParamViewBoardViewT>();
  // The order is top, bottom, left, right. Of the 195 x 370 container these margins leave 175 x
  // 330, and the percentages below apply to that remainder.
  params->InnerContainerMargin = {10, 30, 20, 0};
  params->ConstrainedInnerWidth = {50, false, 0, false, 0};
  params->ConstrainedInnerHeight = {100, true, 200, false, 0};
  params->HasCrossClose = true;
  TestBoard& board = Make(params);
  // The screen is 200 x 400 with insets of 20, 10, 5 and 0 units.
  EXPECT_EQ(Extensions::Size(*board.Container()), (Engine::Vector2{195, 370}));
  EXPECT_EQ(TopLeft(*board.Container()), (Engine::Vector2{5, 20}));
  EXPECT_FLOAT_EQ(board.SafeAreaTopMargin(), 20);
  EXPECT_FLOAT_EQ(board.SafeAreaBottomMargin(), 10);
  EXPECT_FLOAT_EQ(Extensions::Width(*board.InnerContainer()), (195 - 20) * 0.5f);
  EXPECT_FLOAT_EQ(Extensions::Height(*board.InnerContainer()), 200);  // 330 capped
  // Unequal margins move the centre by half their difference: (20 - 0) / 2 = 10 to the right and
  // (30 - 10) / 2 = 10 up.
  EXPECT_EQ(board.InnerContainer()->AnchoredPosition(), (Engine::Vector2{10, 10}));  // left 20, right 0; top 10, bottom 30
  EXPECT_EQ(Extensions::Size(*board._closeButtonRt), (Engine::Vector2{25, 25}));
  // 33 is the default margin of the cross on both axes. It counts from the safe-area container, so
  // the left and top insets are added to it.
  EXPECT_EQ(TopLeft(*board._closeButtonRt), (Engine::Vector2{33 + 5, 33 + 20}));
  EXPECT_TRUE(board._closeButtonRt->GetGameObject().ActiveSelf());
  board._closeButton->OnClick.Invoke();
  EXPECT_EQ(events.closes, 1);
}

TEST_F(BoardViewTest, HiddenCrossIsStillLaidOut) {
  auto params = std::make_shared<ParamViewBoardViewT>();
  params->CrossSize = {30, 40};
  params->CrossTopLeftMargin = {8, 12};
  TestBoard& board = Make(params);
  // HasCrossClose was left unset, which only deactivates the cross: its size, place and colour are
  // still applied.
  EXPECT_FALSE(board._closeButtonRt->GetGameObject().ActiveSelf());
  EXPECT_EQ(Extensions::Size(*board._closeButtonRt), (Engine::Vector2{30, 40}));
  EXPECT_EQ(TopLeft(*board._closeButtonRt), (Engine::Vector2{8 + 5, 12 + 20}));
  EXPECT_EQ(board._closeButtonImage->Color(), (Engine::Color{1, 1, 1, 1}));
}

TEST_F(BoardViewTest, InnerContainerFollowsItsContentsHeight) {
  auto params = std::make_shared<ParamViewBoardViewT>();
  params->ConstrainedInnerWidth = {100, false, 0, false, 0};
  params->ConstrainedInnerHeight = {80, false, 0, false, 0};
  params->AdaptToContentHeight = true;
  params->InnerContainerMargin = {10, 30, 0, 0};
  // Built without Make, which would lay the board out before it knew which view to follow.
  auto& board = TestBoard::CreateInstance<TestBoard>("TestBoard", params, &events);
  board.RectFrame().SetParent(&canvas.GetTransform(), false);
  // The first child is the Content view that the template hung in the inner container.
  auto& content = *board.InnerContainer()->GetGameObject().GetTransform().GetChild(0);
  board.SetViewRtForAdaptToContentHeight(&Engine::UI::RequireRectTransform(content.GetGameObject()));
  board.SetLayout();
  EXPECT_FLOAT_EQ(Extensions::Height(*board.InnerContainer()), 123);  // not 80 % of 330
  EXPECT_EQ(board.InnerContainer()->AnchoredPosition(), (Engine::Vector2{0, 10}));
  const Engine::Rect inner = Velmo::UI::RectExtensions::GetWorldRect(*board.InnerContainer());
  const Engine::Rect top = Velmo::UI::RectExtensions::GetWorldRect(Engine::UI::RequireRectTransform(content.GetGameObject()));
  EXPECT_NEAR(top.y + top.height, inner.y + inner.height, 1e-3);  // the content hangs from the top
}

TEST_F(BoardViewTest, ControllerParametersNameTheBoardTemplateAndItsAsset) {
  using Params = ParamControllerBoardT<ParamViewBoardViewT, BoardEvents>;
  const auto params = Engine::EditorAssets::FromText<Params>(
      "ParamControllerTestBoard", R"({"BoardViewTemplate": "TestBoard", "AppearDuration": 0.5})");
  EXPECT_EQ(params->BoardViewTemplate, "TestBoard");
  EXPECT_FLOAT_EQ(params->AppearDuration, 0.5f);
  // A key missing from the text leaves its field at the default, here a null pointer.
  EXPECT_EQ(params->ParamViewBoardView, nullptr);
  // HasCrossClose is a field of the view's parameters, not of the controller's, so reading it here
  // has to fail rather than be ignored.
  EXPECT_ANY_THROW(Engine::EditorAssets::FromText<Params>("Bad", R"({"HasCrossClose": true})"));
}

}  // namespace
