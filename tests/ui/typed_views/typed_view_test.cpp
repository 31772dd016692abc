/*
 * Builds small typed views and checks how parameters, runtime parameters and an event handler
 * reach them, then how an aligned view sizes its element. Injection comes first and Init second:
 * the probe views write what they hold to a shared journal from Init, which makes that order
 * visible. Injected objects are accepted by their base types and cast by the typed getters, so a
 * wrong type shows up at the first read. The fixture empties the journal and registers the
 * templates that CreateInstance builds from.
 */
#include "ui/typed_views/view_t.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "tests/engine/ui/ui_test.h"
#include "ui/typed_views/aligned_view_t.h"
#include "ui/typed_views/collection_view_t.h"

namespace TypedViewTesting {
namespace {

using Engine::Vector2;
using Velmo::UI::DynamicParams;
using Velmo::UI::InvalidCastError;
using Velmo::UI::IViewTEvents;
using Velmo::UI::ParamView;
using Velmo::UI::ViewTFactory;
using Strings = std::vector<std::string>;

class ProbeParams : public ParamView {
 public:
  std::string label = "probe";
};
// A valid ParamView but not a ProbeParams, so injection takes it and the typed getter of ProbeView
// throws.
class OtherParams : public ParamView {};
class ProbeDynamic : public DynamicParams {
 public:
  std::string text;
};
class IProbeEvents : public IViewTEvents {
 public:
  virtual void OnProbe() = 0;
};
class Handler : public IProbeEvents {
 public:
  void OnProbe() override { ++probes; }
  int probes = 0;
};

Strings journal;

// Records, when initialised, what it was given.
class ProbeView : public Velmo::UI::ViewTDyn<ProbeParams, ProbeDynamic, IProbeEvents> {
 public:
  void Init() override {
    // Written before the base call, as UIView::Init goes on to initialise the sub-views; the
    // parent's line thus comes before the child's. A null object is recorded as "-".
    journal.push_back(GetGameObject().Name() + ".Init " + (Params() ? Params()->label : "-") + " " +
                      (DynamicParams() ? DynamicParams()->text : "-") + " " + (EventsHandler() ? "handler" : "-"));
    UIView::Init();
  }
};
class PlainProbeView : public Velmo::UI::ViewT<ProbeParams, IProbeEvents> {
 public:
  void Init() override {
    journal.push_back(GetGameObject().Name() + ".Init " + (Params() ? Params()->label : "-"));
    UIView::Init();
  }
};
class UntypedView : public Velmo::UI::UIView {};

class TypedViewTest : public Testing::UITest {
 protected:
  TypedViewTest() {
    journal.clear();
    // A probe view holding a plain typed view.
    Engine::Templates::Register("ProbeView", [](Engine::GameObject& root) {
      root.AddComponent<ProbeView>();
      Engine::GameObject& child = Engine::UI::CreateUIObject("child", &Engine::UI::RequireRectTransform(root));
      child.AddComponent<PlainProbeView>();
    });
    Engine::Templates::Register("UntypedView", [](Engine::GameObject& root) { root.AddComponent<UntypedView>(); });
    // Leaves the root without a view component, for the case where CreateInstance finds no view of
    // the requested type.
    Engine::Templates::Register("Empty", [](Engine::GameObject&) {});
  }
  ~TypedViewTest() override {
    // Registrations outlast the fixture unless removed, so this list must name what the
    // constructor registered.
    for (const char* name : {"ProbeView", "UntypedView", "Empty"}) Engine::Templates::Unregister(name);
  }
  static std::shared_ptr<ProbeParams> Params(std::string label) {
    auto params = std::make_shared<ProbeParams>();
    params->label = std::move(label);
    return params;
  }
};

TEST_F(TypedViewTest, ParametersHandlerAndSubViewParametersArriveBeforeInit) {
  Handler handler;
  auto dynamic = std::make_shared<ProbeDynamic>();
  dynamic->text = "hello";
  // The callback runs once the template has built the child and before the root's Init, so it is
  // the place to give the child its own parameters; any later, the child's Init would have
  // recorded "-".
  ProbeView& view = ProbeView::CreateInstance<ProbeView>(
      "ProbeView", Params("root"), dynamic, &handler, [&](Velmo::UI::UIView& instance) {
        journal.push_back("setup");
        auto* child = instance.GetGameObject().GetComponentInChildren<PlainProbeView>();
        ASSERT_NE(child, &instance);
        PlainProbeView::SetupSubInstance(*child, Params("child"), &handler);
      });
  // The root's Init runs after the set-up; the sub-view is initialised by the root's subview
  // discovery, with the parameters the set-up gave it.
  EXPECT_EQ(journal, (Strings{"setup", "ProbeView.Init root hello handler", "child.Init child"}));
  EXPECT_TRUE(view.Initialized());
  EXPECT_EQ(view.GetTransform().Parent(), nullptr);
  view.EventsHandler()->OnProbe();
  EXPECT_EQ(handler.probes, 1);
  // Set up again and laid out anew: the framework never runs Init for it.
  ProbeView::SetupSubInstance(view, Params("again"), nullptr, nullptr);
  EXPECT_EQ(view.Params()->label, "again");
  EXPECT_EQ(view.EventsHandler(), nullptr);
  EXPECT_EQ(journal.size(), 3u);
}

TEST_F(TypedViewTest, ViewsWithoutRuntimeParametersShareTheDefaultObject) {
  ProbeView& a = ProbeView::CreateInstance<ProbeView>("ProbeView", Params("a"), nullptr, nullptr);
  ProbeView& b = ProbeView::CreateInstance<ProbeView>("ProbeView", nullptr, nullptr, nullptr);
  ASSERT_NE(a.DynamicParams(), nullptr);
  EXPECT_EQ(a.DynamicParams(), b.DynamicParams());
  a.DynamicParams()->text = "changed";
  EXPECT_EQ(b.DynamicParams()->text, "changed");
  // Writing through one view changes what the other reads, so the text is emptied again for views
  // that share the object later.
  a.DynamicParams()->text.clear();
  // A null parameter asset stays null.
  EXPECT_EQ(b.Params(), nullptr);
}

TEST_F(TypedViewTest, WrongTypesFailAtTheFirstTypedReadAndUntypedViewsAtInjection) {
  Engine::GameObject& go = Engine::UI::CreateUIObject("probe");
  ProbeView& view = go.AddComponent<ProbeView>();
  // The factory takes the handler before the runtime parameters, the reverse of
  // ProbeView::CreateInstance. Both objects here fit the base types, so the throws come only from
  // the getters.
  ViewTFactory::SetupSubInstance(view, std::make_shared<OtherParams>(), nullptr, std::make_shared<DynamicParams>());
  EXPECT_THROW(view.Params(), InvalidCastError);
  EXPECT_THROW(view.DynamicParams(), InvalidCastError);
  EXPECT_NE(view.BaseParams(), nullptr);  // accepted at injection

  // A view without runtime parameters drops them.
  Engine::GameObject& plainObject = Engine::UI::CreateUIObject("plain");
  PlainProbeView& plain = plainObject.AddComponent<PlainProbeView>();
  ViewTFactory::SetupSubInstance(plain, Params("p"), nullptr, std::make_shared<ProbeDynamic>());
  EXPECT_EQ(plain.Params()->label, "p");

  Engine::GameObject& untypedObject = Engine::UI::CreateUIObject("untyped");
  UntypedView& untyped = untypedObject.AddComponent<UntypedView>();
  EXPECT_THROW(ViewTFactory::SetupSubInstance(untyped, Params("x"), nullptr, nullptr), InvalidCastError);
  EXPECT_THROW(ViewTFactory::CreateInstance<UntypedView>("UntypedView", Params("x"), nullptr, nullptr, nullptr),
               InvalidCastError);
  EXPECT_THROW(ViewTFactory::CreateInstance<ProbeView>("Empty", Params("x"), nullptr, nullptr, nullptr),
               InvalidCastError);
}

// The typed collection view keeps missing runtime parameters as null.
class ProbeList : public Velmo::UI::CollectionViewTDyn<ProbeParams, ProbeDynamic, IProbeEvents> {};

TEST_F(TypedViewTest, TypedCollectionViewsKeepMissingRuntimeParametersNull) {
  Engine::GameObject& go = Engine::UI::CreateUIObject("list");
  ProbeList& list = go.AddComponent<ProbeList>();
  // ProbeView would fall back to the shared default object here; code that uses this list has to
  // check for null.
  ProbeList::SetupSubInstance(list, Params("list"), nullptr, nullptr);
  EXPECT_EQ(list.Params()->label, "list");
  EXPECT_EQ(list.DynamicParams(), nullptr);
}

// An aligned view whose element is an empty rectangle.
class AlignedParams : public Velmo::UI::ParamViewAlignedViewT {};
class AlignedProbe : public Velmo::UI::AlignedViewT<AlignedParams, ProbeDynamic, IProbeEvents> {
 public:
  void SetLayout_Element() override { ++elementLayouts; }
  int elementLayouts = 0;
};

TEST_F(TypedViewTest, AlignedElementsFitTheirLargestSizeIntoThePaddedArea) {
  Engine::UI::Canvas& canvas = RootCanvas();
  auto& rect = MakeRect(canvas.GetTransform(), "aligned", {300, 300});
  AlignedProbe& view = rect.GetGameObject().AddComponent<AlignedProbe>();
  view._paddingContainer = &MakeRect(rect, "padding", {10, 10});
  view._elementContainer = &MakeRect(*view._paddingContainer, "element", {10, 10});
  auto params = std::make_shared<AlignedParams>();
  AlignedProbe::SetupSubInstance(view, params, nullptr, nullptr);
  view.Init();

  struct Case {
    Vector2 area, max;
    bool preserve;
    Vector2 expected;
  };
  // The maximum size is scaled down to fit: 100 x 50 in an area 80 wide takes the factor 80 / 100
  // = 0.8 and gives 80 x 40. Without the ratio the axes are limited separately, so an 80 x 30 area
  // is filled, where a kept ratio would give 60 x 30.
  const Case cases[] = {
      {{300, 300}, {100, 50}, true, {100, 50}}, {{80, 300}, {100, 50}, true, {80, 40}},
      {{300, 300}, {50, 100}, true, {50, 100}}, {{80, 30}, {100, 50}, false, {80, 30}},
  };
  for (const Case& c : cases) {
    rect.SetSizeDelta(c.area);
    // The view holds this same object, so edits take effect at the next SetLayout without a new
    // set-up.
    params->MaxSize = c.max;
    params->PreserveRatio = c.preserve;
    view.SetLayout();
    EXPECT_EQ(view._elementContainer->GetRect().Size(), c.expected) << c.area.x << "x" << c.area.y;
  }
  // One element layout per SetLayout call; neither the set-up nor Init adds one.
  EXPECT_EQ(view.elementLayouts, 4);

  // Padding, alignment and a height that follows the element.
  params->Padding = Velmo::UI::UIUtils::Padding(10, 20, 5, 15);
  params->Alignment = Velmo::UI::UIUtils::Alignment::TopLeft;
  params->AdaptHeightToContent = true;
  params->MaxSize = {100, 50};
  params->PreserveRatio = true;
  // The last case left the view at 80 x 30. Padding is given as top, bottom, left, right: the
  // inner width is 300 - 5 - 15 = 280, and the view's height becomes 50 + 10 + 20 = 80.
  rect.SetSizeDelta({300, 300});
  view.SetLayout();
  EXPECT_EQ(view._paddingContainer->GetRect().Size(), Vector2(280, 50));
  EXPECT_EQ(rect.GetRect().Size(), Vector2(300, 80));
  // Top left is (0, 1) because y grows upwards; with anchor and pivot both on that corner, a zero
  // offset puts the element exactly there.
  EXPECT_EQ(view._elementContainer->AnchorMin(), Vector2(0, 1));
  EXPECT_EQ(view._elementContainer->Pivot(), Vector2(0, 1));
  EXPECT_EQ(view._elementContainer->AnchoredPosition(), Vector2(0, 0));
  // The padding container's top-left corner is 10 under and 5 right of the view's.
  const Engine::Rect outer = rect.WorldRect();
  const Engine::Rect inner = view._paddingContainer->WorldRect();
  // World rects measure twice the layout units here, so the left padding of 5 shows as 10 and the
  // top padding of 10 as 20.
  EXPECT_FLOAT_EQ(inner.XMin() - outer.XMin(), 5 * 2);
  EXPECT_FLOAT_EQ(outer.YMax() - inner.YMax(), 10 * 2);
  EXPECT_EQ(view.GetFocusRect(), view._elementContainer->WorldRect());
}

}  // namespace
}  // namespace TypedViewTesting
