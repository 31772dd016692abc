#include "ui/controllers/ui_view.h"

#include <gtest/gtest.h>

#include "engine/core/templates.h"
#include "tests/ui/controllers/controller_test.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"

namespace {

using Testing::Strings;
using Velmo::UI::UIBackgroundView;
using Velmo::UI::UIFactory;
using Velmo::UI::UIView;

Strings* gLayoutLog = nullptr;

// A view that records its Init and SetLayout by object name.
class PanelView : public UIView {
 public:
  void Init() override {
    if (gLayoutLog) gLayoutLog->push_back("Init:" + GetGameObject().Name());
    UIView::Init();
  }
  void SetLayout() override {
    if (gLayoutLog) gLayoutLog->push_back("SetLayout:" + GetGameObject().Name());
    UIView::SetLayout();
  }
};

Engine::GameObject& Node(Engine::GameObject& parent, const char* name) {
  return Engine::UI::CreateUIObject(name, &parent.GetTransform());
}

// PanelView
//   a (view)
//     a1 (view)      found by a's Init, not by the panel's
//   plain
//     b (view)       found through a plain object
//   c (view)
const Engine::TemplateRegistration kPanel("PanelView", [](Engine::GameObject& root) {
  Engine::UI::RequireRectTransform(root);
  auto& a = Node(root, "a");
  a.AddComponent<PanelView>();
  Node(a, "a1").AddComponent<PanelView>();
  Node(Node(root, "plain"), "b").AddComponent<PanelView>();
  Node(root, "c").AddComponent<PanelView>();
  root.AddComponent<PanelView>();
});

class UIViewTest : public Testing::ControllerTest {
 protected:
  UIViewTest() { gLayoutLog = &calls; }
  ~UIViewTest() override { gLayoutLog = nullptr; }
  static std::vector<std::string> Names(const std::vector<UIView*>& views) {
    std::vector<std::string> out;
    for (auto* v : views) out.push_back(v->GetGameObject().Name());
    return out;
  }
  Strings calls;
};

TEST_F(UIViewTest, TemplatesMakeViewsWhoseInitLinksTheFirstViewOnEachBranch) {
  auto& parent = Engine::UI::CreateUIObject("parent");
  PanelView& panel = UIFactory::Create<PanelView>(&parent.GetTransform());
  EXPECT_EQ(panel.GetGameObject().Name(), "PanelView");
  EXPECT_EQ(panel.GetTransform().Parent(), &parent.GetTransform());
  EXPECT_TRUE(panel.Initialized());
  EXPECT_EQ(calls, (Strings{"Init:PanelView", "Init:a", "Init:a1", "Init:b", "Init:c"}));
  EXPECT_EQ(Names(panel.Children()), (Strings{"a", "b", "c"}));
  EXPECT_EQ(Names(panel.Children()[0]->Children()), (Strings{"a1"}));
  // A view carries a canvas group.
  EXPECT_NE(panel.GetGameObject().GetComponent<Engine::UI::CanvasGroup>(), nullptr);

  calls.clear();
  panel.SetLayout();
  EXPECT_EQ(calls, (Strings{"SetLayout:PanelView", "SetLayout:a", "SetLayout:a1", "SetLayout:b", "SetLayout:c"}));

  EXPECT_THROW(UIFactory::Create<PanelView>("NoSuchTemplate", nullptr), std::runtime_error);
}

TEST_F(UIViewTest, RenderingCanvasReachesLinkedViewsAndLaterLinks) {
  auto& canvas = RootCanvas();
  canvas.SetSortingLayerName("HUD");
  canvas.SetSortingOrder(7);
  PanelView& panel = UIFactory::Create<PanelView>(nullptr);
  panel.SetRenderingCanvas(&canvas);
  UIView* a1 = panel.Children()[0]->Children()[0];
  EXPECT_EQ(a1->RenderingCanvas(), &canvas);
  EXPECT_EQ(a1->GetSortingLayer(), "HUD");
  EXPECT_EQ(a1->GetSortingOrder(), 7);

  PanelView& other = UIFactory::Create<PanelView>(nullptr);
  auto& holder = Engine::UI::RequireRectTransform(Node(panel.GetGameObject(), "holder"));
  other.RectFrame().SetAnchoredPosition({12, 34});
  panel.AddSubView(other, holder);
  EXPECT_EQ(other.GetTransform().Parent(), &holder);
  EXPECT_FLOAT_EQ(other.RectFrame().AnchoredPosition().x, 12);  // local placement kept
  EXPECT_EQ(other.Children()[2]->RenderingCanvas(), &canvas);
  EXPECT_TRUE(panel.ContainsInHierarchy(other.Children()[0]->RectFrame()));
  EXPECT_FALSE(other.ContainsInHierarchy(panel.RectFrame()));

  panel.RemoveSubView(other);
  EXPECT_EQ(Names(panel.Children()), (Strings{"a", "b", "c"}));
  EXPECT_EQ(other.GetTransform().Parent(), &holder);  // not moved, not destroyed
}

TEST_F(UIViewTest, DependentObjectsFollowTheViewsActivationAndGoWithIt) {
  PanelView& panel = UIFactory::Create<PanelView>(nullptr);
  auto& dependent = Engine::GameObject::Create("dependent");
  auto& forgotten = Engine::GameObject::Create("forgotten");
  panel.AddSubSceneObject(dependent);
  panel.AddSubSceneObject(forgotten);
  panel.RemoveSubSceneObject(forgotten);

  panel.GetGameObject().SetActive(false);
  EXPECT_FALSE(dependent.ActiveSelf());
  EXPECT_TRUE(forgotten.ActiveSelf());
  panel.GetGameObject().SetActive(true);
  EXPECT_TRUE(dependent.ActiveSelf());

  Engine::Ref<Engine::GameObject> dep(&dependent);
  Engine::Destroy(panel.GetGameObject());
  Frame();
  EXPECT_FALSE(dep);
  EXPECT_TRUE(forgotten.ActiveSelf());
}

TEST_F(UIViewTest, TheBackgroundViewTemplateFillsItsParentWithATouchableGraphic) {
  auto& parent = Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject("parent"));
  parent.SetSizeDelta({120, 80});
  UIBackgroundView& view = UIFactory::Create<UIBackgroundView>(&parent);
  EXPECT_FLOAT_EQ(view.RectFrame().Size().x, 120);
  EXPECT_FLOAT_EQ(view.RectFrame().Size().y, 80);
  EXPECT_TRUE(view.Background().RaycastTarget());
  EXPECT_TRUE(view.BackgroundActive());
  view.SetBackgroundColor({0.2f, 0.4f, 0.6f, 1});
  EXPECT_FLOAT_EQ(view.BackgroundColor().g, 0.4f);
  view.SetBackgroundActive(false);
  EXPECT_FALSE(view.Background().Enabled());
}

}  // namespace
