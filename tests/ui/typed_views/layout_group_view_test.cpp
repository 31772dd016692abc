/*
 * Checks how LayoutGroupView places elements in a row or column and how they are found by
 * reference id. The fixture registers two small templates, and its helpers build element
 * descriptions, parameters and a group on the root canvas. A test sets the parameters, calls Init
 * and then SetLayout; view elements are made and sizes set by that last step, so results are read
 * after it. Positions are compared in the container's own units or in world units, which are twice
 * as large on this canvas.
 */
#include "ui/typed_views/layout_group_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/templates.h"
#include "tests/engine/ui/ui_test.h"

namespace TypedViewTesting {
namespace {

using Engine::Vector2;
using Velmo::UI::ElementData;
using Velmo::UI::LayoutGroupView;
using Velmo::UI::ParamViewLayoutGroup;
using Velmo::UI::RectFrame;
using Mode = Velmo::UI::LayoutGroupMode;
using Alignment = Velmo::UI::UIUtils::Alignment;
using Type = ElementData::Type;

class Badge : public Velmo::UI::UIView {};

class LayoutGroupTest : public Testing::UITest {
 protected:
  LayoutGroupTest() {
    Engine::Templates::Register("Box", [](Engine::GameObject& root) { Engine::UI::RequireRectTransform(root); });
    Engine::Templates::Register("Badge", [](Engine::GameObject& root) { root.AddComponent<Badge>(); });
  }
  // Templates are registered by name outside the fixture, so they are removed here to keep them
  // out of other tests.
  ~LayoutGroupTest() override {
    Engine::Templates::Unregister("Box");
    Engine::Templates::Unregister("Badge");
  }

  static ElementData Box(Vector2 maxSize, std::string refId = "", bool preserveRatio = false) {
    ElementData data;
    data.ElementType = Type::Object;
    data.Template = "Box";
    data.MaxSize = maxSize;
    data.RefId = std::move(refId);
    data.PreserveRatio = preserveRatio;
    return data;
  }
  static ElementData Space(float weight, float min, float max) {
    ElementData data;
    data.ElementType = Type::DynamicSpace;
    data.SpaceWeight = weight;
    data.SpaceMinSize = min;
    data.SpaceMaxSize = max;
    return data;
  }

  // A group of the given size on the canvas with the parameters, initialised and laid out.
  LayoutGroupView& Group(Vector2 size, std::shared_ptr<ParamViewLayoutGroup> params) {
    RectFrame& rect = MakeRect(canvas.GetTransform(), "group", size);
    LayoutGroupView& view = rect.GetGameObject().AddComponent<LayoutGroupView>();
    view._container = &MakeRect(rect, "container", {10, 10});
    // Init and SetLayout are left to the test, which can first put children into the container.
    // The container's 10 by 10 is just a start: the layout sets its size, as the column test
    // shows.
    LayoutGroupView::SetupSubInstance(view, std::move(params), nullptr);
    return view;
  }
  static std::shared_ptr<ParamViewLayoutGroup> Params(Mode mode, std::vector<ElementData> elements,
                                                      float spacing = 0, Alignment alignment = Alignment::Center) {
    auto params = std::make_shared<ParamViewLayoutGroup>();
    params->LayoutMode = mode;
    params->ElementsData = std::move(elements);
    params->ElementsSpacing = spacing;
    params->Alignment = alignment;
    return params;
  }
  // Left edges from the container's left edge, and sizes, of the object-like elements.
  static std::vector<float> Lefts(const LayoutGroupView& view) {
    std::vector<float> out;
    const float left = view._container->GetRect().x;
    // Spaces are not among these elements, so the expected lists hold the boxes alone.
    for (const auto* element : view.SceneObjectElements()) {
      // LocalPosition gives the pivot and the rect's x the way from the pivot to the left edge, so
      // their sum is the left edge in the container's space whatever the pivot.
      const RectFrame& r = *element->RectFrame;
      out.push_back(r.LocalPosition().x + r.GetRect().x - left);
    }
    return out;
  }
  static std::vector<Vector2> Sizes(const LayoutGroupView& view) {
    std::vector<Vector2> out;
    for (const auto* element : view.SceneObjectElements()) out.push_back(element->RectFrame->GetRect().Size());
    return out;
  }

  Engine::UI::Canvas& canvas = RootCanvas();
};

TEST_F(LayoutGroupTest, ARowIsSpacedSharedShrunkAndAligned) {
  struct Case {
    const char* name;
    float width;
    std::vector<ElementData> elements;
    float spacing;
    Alignment alignment;
    std::vector<float> lefts;
    std::vector<float> widths;
  };
  // In the first row 100 + 10 + 100 = 210, so the spare 90 is halved and the boxes start at 45 and
  // 155. For the capped space 150 is spare; equal shares would be 75 each, but the cap of 20
  // leaves 130 to the other space, which puts the boxes at 0, 70 and 250. In the narrow row the
  // gap keeps its 10, and 140 left for 200 gives a factor of 0.7. The last row splits 200 by
  // weights 1 to 3, so the box starts at 50.
  const std::vector<Case> cases = {
      {"centred with a fixed gap", 300, {Box({100, 50}), Box({100, 50})}, 10, Alignment::Center, {45, 155}, {100, 100}},
      {"a dynamic space takes the room", 300, {Box({100, 50}), Space(1, 0, 1000), Box({100, 50})}, 10,
       Alignment::Center, {0, 200}, {100, 100}},
      {"a capped space leaves the rest to the other", 300,
       {Box({50, 50}), Space(1, 0, 20), Box({50, 50}), Space(1, 0, 1000), Box({50, 50})}, 0, Alignment::Left,
       {0, 70, 250}, {50, 50, 50}},
      {"too wide: every element shrinks by the same factor", 150, {Box({100, 50}), Box({100, 50})}, 10,
       Alignment::Center, {0, 80}, {70, 70}},
      {"right aligned", 300, {Box({100, 50}), Box({100, 50})}, 10, Alignment::TopRight, {90, 200}, {100, 100}},
      {"spaces before and after", 300, {Space(1, 10, 1000), Box({100, 50}), Space(3, 0, 1000)}, 0, Alignment::Left,
       {50}, {100}},
  };
  for (const Case& c : cases) {
    LayoutGroupView& view = Group({c.width, 100}, Params(Mode::Horizontal, c.elements, c.spacing, c.alignment));
    view.Init();
    view.SetLayout();
    EXPECT_EQ(Lefts(view), c.lefts) << c.name;
    std::vector<float> widths;
    for (Vector2 size : Sizes(view)) widths.push_back(size.x);
    EXPECT_EQ(widths, c.widths) << c.name;
    Engine::DestroyImmediate(&view.GetGameObject());
  }
}

TEST_F(LayoutGroupTest, RatiosAreKeptWithinTheContainersHeight) {
  LayoutGroupView& view = Group({300, 40}, Params(Mode::Horizontal, {Box({200, 100}, "", true), Box({30, 0})}));
  view.Init();
  view.SetLayout();
  // 200 x 100 in a row 40 high: 80 x 40. A largest size without height counts as ratio 1.
  EXPECT_EQ(Sizes(view), (std::vector<Vector2>{{80, 40}, {30, 0}}));
  EXPECT_EQ(view.SceneObjectElements()[1]->WidthHeightRatio, 1);
  // The column of the same elements keeps the ratio with the width as its limit.
  LayoutGroupView& column = Group({40, 300}, Params(Mode::Vertical, {Box({200, 100}, "", true)}));
  column.Init();
  column.SetLayout();
  EXPECT_EQ(Sizes(column), (std::vector<Vector2>{{40, 20}}));
}

TEST_F(LayoutGroupTest, AColumnThatAdaptsItsHeightShrinksToItsContent) {
  auto params = Params(Mode::Vertical, {Box({50, 40}), Box({60, 30})}, 5, Alignment::Top);
  params->AdaptHeightToContent = true;
  params->Padding = Velmo::UI::UIUtils::Padding(10, 20, 0, 0);
  LayoutGroupView& view = Group({100, 400}, params);
  view.Init();
  view.SetLayout();
  // Content is 40 + 5 + 30 = 75 high, and the padding of 10 above and 20 below makes the group
  // 105. Just the height adapts: the width stays 100 although the widest box is 60.
  EXPECT_EQ(view._container->GetRect().Size(), Vector2(100, 75));
  EXPECT_EQ(view.RectFrame().GetRect().Size(), Vector2(100, 105));
  // The elements follow each other from the container's top, 5 apart.
  const RectFrame& first = *view.SceneObjectElements()[0]->RectFrame;
  const RectFrame& second = *view.SceneObjectElements()[1]->RectFrame;
  EXPECT_FLOAT_EQ(view._container->WorldRect().YMax() - first.WorldRect().YMax(), 0);
  // World lengths are the layout's times 2 on this canvas, so the gap of 5 measures 10.
  EXPECT_FLOAT_EQ(first.WorldRect().YMin() - second.WorldRect().YMax(), 5 * 2);
  // The container sits under the top padding.
  EXPECT_FLOAT_EQ(view.RectFrame().WorldRect().YMax() - view._container->WorldRect().YMax(), 10 * 2);
}

TEST_F(LayoutGroupTest, ElementsAlreadyUnderTheContainerAreUsedInPlace) {
  LayoutGroupView& view = Group({300, 100}, Params(Mode::Horizontal, {Box({100, 50}, "logo"), Box({100, 50})}));
  RectFrame& existing = MakeRect(*view._container, "existing", {5, 5});
  // The matching id is what ties this child to the first element; the layout then resizes it from
  // 5 by 5 instead of making a new box.
  existing.GetGameObject().AddComponent<Velmo::UI::LayoutGroupSceneObjectRefId>().SetRefId("logo");
  const int before = view._container->ChildCount();
  view.Init();
  view.SetLayout();
  EXPECT_EQ(view.GetSceneObjectElementByRefId("logo").RectFrame.Get(), &existing);
  EXPECT_EQ(view._container->ChildCount(), before + 1);  // only the second box was made
  EXPECT_EQ(existing.GetRect().Size(), Vector2(100, 50));
  // An unknown id throws instead of giving null, and so does asking for a view where the element
  // is a plain object.
  EXPECT_THROW(view.GetElementByRefId("missing"), Velmo::UI::InvalidOperationError);
  EXPECT_THROW(view.GetUiViewElementByRefId("logo"), Velmo::UI::InvalidOperationError);
}

TEST_F(LayoutGroupTest, ViewElementsAreLinkedAndTypedViewsGetTheirRuntimeParameters) {
  ElementData badge;
  badge.ElementType = Type::UIView;
  badge.UIViewTemplate = "Badge";
  badge.RefId = "badge";
  badge.MaxSize = {40, 40};
  LayoutGroupView& view = Group({300, 100}, Params(Mode::Horizontal, {badge}));
  view.Init();
  // A known id whose view does not exist yet gives null, so callers that run before the first
  // SetLayout must check for it.
  EXPECT_EQ(view.GetViewByRefId<Badge>("badge"), nullptr);  // not made before the first layout
  view.SetLayout();
  Badge* made = view.GetViewByRefId<Badge>("badge");
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->Initialized());
  // The view has two links: its transform sits under the container, while the group itself lists
  // it among its child views.
  EXPECT_EQ(made->GetTransform().Parent(), view._container.Get());
  const auto children = view.Children();
  EXPECT_NE(std::find(children.begin(), children.end(), made), children.end());
  // Asking for the wrong view type is an error and not a null result, which keeps it apart from a
  // view not made yet.
  struct Other : Velmo::UI::UIView {};
  EXPECT_THROW(view.GetViewByRefId<Other>("badge"), Velmo::UI::InvalidCastError);
  EXPECT_THROW(view.SetDynamicParams("badge", nullptr), Velmo::UI::InvalidOperationError);  // not a typed view
}

TEST_F(LayoutGroupTest, TheAssetReadsItsElementsAndRefusesUnknownNames) {
  auto params = Engine::EditorAssets::FromText<ParamViewLayoutGroup>("Group", R"({
    "Padding": {"top": 4}, "LayoutMode": "Vertical", "Alignment": "BottomLeft", "ElementsSpacing": 3,
    "MaxHeightEnabled": true, "MaxHeight": {"phone": 120, "tablet": 200},
    "ElementsData": [{"ElementType": "DynamicSpace", "SpaceWeight": 2, "SpaceMaxSize": 9},
                     {"ElementType": "Object", "Template": "Box", "MaxSize": [10, 20], "RefId": "a"}]})");
  EXPECT_EQ(params->LayoutMode, Mode::Vertical);
  EXPECT_EQ(params->Alignment, Alignment::BottomLeft);
  EXPECT_EQ(params->Padding.Top(), 4);
  ASSERT_EQ(params->ElementsData.size(), 2u);
  EXPECT_EQ(params->ElementsData[0].ElementType, Type::DynamicSpace);
  EXPECT_EQ(params->ElementsData[0].SpaceWeight, 2);
  EXPECT_EQ(params->ElementsData[1].MaxSize, Vector2(10, 20));
  // Names are resolved while the asset is read, so a misspelt mode or parameter type fails at
  // loading with an AssetError and not at the first layout.
  EXPECT_THROW(Engine::EditorAssets::FromText<ParamViewLayoutGroup>("Group", R"({"LayoutMode": "Diagonal"})"),
               Engine::AssetError);
  EXPECT_THROW(Engine::EditorAssets::FromText<ParamViewLayoutGroup>(
                   "Group", R"({"ElementsData": [{"ElementType": "ViewT", "ViewTParamType": "Nope", "ViewTParam": "Group"}]})"),
               Engine::AssetError);
}

}  // namespace
}  // namespace TypedViewTesting
