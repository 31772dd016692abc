// Highlights: the focus rectangle and the hole sizes, the sorting orders, Show and Hide timings
// with and without the hand, and the routing of touches through the mask to the target only.
#include <gtest/gtest.h>

#include "engine/render/sorting_layers.h"
#include "tests/ui_components/component_test.h"
#include "ui/buttons/better_button.h"
#include "ui/controllers/canvas_extensions.h"
#include "ui_components/controls/template_building.h"
#include "ui_components/tutorial/highlight_views.h"

namespace {

using namespace Velmo::Components::Tutorial;
using Velmo::UI::BetterButton;

struct Events : IHighlightViewEvents {
  void OnClickMaskTarget(const std::string& id) override { log.push_back("target " + id); }
  void OnHideHighlightCompleted(const std::string& id) override { log.push_back("hidden " + id); }
  std::vector<std::string> log;
};

class HighlightTest : public Testing::ComponentTest {
 protected:
  HighlightTest() {
    // A button 100 x 40 units, its centre 60 units above the screen's centre.
    auto& rect = MakeRect(canvas.GetTransform(), "Button", {100, 40}, {0, 60});
    auto& image = rect.GetGameObject().AddComponent<Engine::UI::Image>();
    button = &rect.GetGameObject().AddComponent<BetterButton>();
    button->SetTargetGraphic(&image);
    button->OnClick += [this] { events.log.push_back("button"); };
    // A control inside the button that handles touches itself.
    auto& inner = MakeRect(rect, "Inner", {20, 20}, {-40, 0});
    inner.GetGameObject().AddComponent<Engine::UI::Image>();
    innerButton = &inner.GetGameObject().AddComponent<BetterButton>();
    innerButton->OnClick += [this] { events.log.push_back("inner"); };
  }
  HighlightView& Make(std::shared_ptr<ParamViewHighlight> params, bool withTarget = true,
                      Engine::GameObject* target = nullptr) {
    params->HighlightId = "intro";
    auto dyn = std::make_shared<HighlightViewDynamicParams>();
    Frame();  // the canvas takes the screen's size
    dyn->FocusRect = FocusHighlight::MaskRect(canvas.GetRectTransform(),
                                              Velmo::UI::RectExtensions::GetWorldRect(button->GetRectTransform()));
    if (withTarget) dyn->MaskClickTarget = target ? target : &button->GetGameObject();
    dyn->OnHideAnimationEnded = [this] { events.log.push_back("ended"); };
    auto& view = HighlightView::CreateInstance<HighlightView>("HighlightView", params, dyn, &events);
    view.RectFrame().SetParent(&canvas.GetTransform(), false);
    Velmo::Components::TemplateBuilding::Fill(view.RectFrame());
    view.SetRenderingCanvas(&canvas);
    view.SetLayout();
    view.SetSorting(Velmo::UI::SortingLayerExtensions::GetTopLayer(), 100);
    return view;
  }
  // Frames until the callback has run (at most `limit` seconds).
  float SecondsUntil(const bool& done, float limit = 3) {
    float t = 0;
    while (!done && t < limit) {
      Frame();
      t += 1.0f / 60;
    }
    return t;
  }
  // The hole's size in the focus zone's units, from the centre image's anchors.
  static Engine::Vector2 HoleSize(RoundMasker& masker) {
    FocusHighlight& zone = *masker._visualFocusZone;
    const Engine::Vector2 size = zone.RectFrame().Size();
    auto& center = zone.imageCenter->GetRectTransform();
    auto& group = *zone.centerGroup;
    return {(center.AnchorMax().x - center.AnchorMin().x) * size.x, (group.AnchorMax().y - group.AnchorMin().y) * size.y};
  }

  Events events;
  BetterButton* button = nullptr;
  BetterButton* innerButton = nullptr;
};

TEST_F(HighlightTest, FocusRectangleAndHoleSizes) {
  EXPECT_EQ(HighlightParts::GrownFocusRect({10, 20, 100, 40}, 1), (Engine::Rect{10, 20, 100, 40}));
  EXPECT_EQ(HighlightParts::GrownFocusRect({10, 20, 100, 40}, 1.2f).Size(), (Engine::Vector2{108, 48}));
  EXPECT_EQ(HighlightParts::GrownFocusRect({10, 20, 100, 40}, 1.2f).Center(), (Engine::Vector2{60, 40}));

  auto params = std::make_shared<ParamViewHighlight>();
  HighlightView& round = Make(params);
  RoundMasker& masker = *round.Masker();
  EXPECT_EQ(&masker, round._roundMasker.Get());
  EXPECT_FALSE(round._squareMasker->GetGameObject().ActiveSelf());
  EXPECT_EQ(masker._visualFocusZone->FocusSize(), (Engine::Vector2{100, 40}));
  EXPECT_NEAR(masker._visualFocusZone->FocusPosition().y, 60, 1e-3);
  const Engine::Vector2 circle = HoleSize(masker);  // a square of 1.2 x the longer side
  EXPECT_NEAR(circle.x, 120, 1e-3);
  EXPECT_NEAR(circle.y, 120, 1e-3);

  params = std::make_shared<ParamViewHighlight>();
  params->UseSquareMasker = true;
  params->FocusRectSizeRatio = 1.2f;
  HighlightView& square = Make(params);
  EXPECT_EQ(square.Masker(), square._squareMasker.Get());
  const Engine::Vector2 sliced = HoleSize(*square.Masker());  // 108 x 48, grown by 1.2 on each side
  EXPECT_NEAR(sliced.x, 108 + 2.4f, 1e-3);
  EXPECT_NEAR(sliced.y, 48 + 2.4f, 1e-3);
}

TEST_F(HighlightTest, SortingOrders) {
  auto params = std::make_shared<ParamViewHighlight>();
  params->UseTutorialHand = true;
  HighlightView& view = Make(params);
  const int top = Velmo::UI::SortingLayerExtensions::GetTopLayer();
  EXPECT_EQ(view.Masker()->_canvas->SortingOrder(), 100);
  EXPECT_EQ(view.Masker()->_canvas->SortingLayerID(), top);
  EXPECT_EQ(view._canvas->SortingOrder(), 105);
  auto* handCanvas = view.TutorialHand()->GetGameObject().GetComponent<Engine::UI::Canvas>();
  ASSERT_NE(handCanvas, nullptr);
  EXPECT_EQ(handCanvas->SortingOrder(), 110);
  EXPECT_EQ(handCanvas->SortingLayerID(), top);
}

TEST_F(HighlightTest, ShowAndHideTimings) {
  struct Case {
    bool hand;
    float show, hide;
  };
  for (const Case c : {Case{false, 0.3f, 0.3f}, Case{true, 1.3f, 0.6f}}) {
    auto params = std::make_shared<ParamViewHighlight>();
    params->UseTutorialHand = c.hand;
    HighlightView& view = Make(params);
    EXPECT_FLOAT_EQ(view.CanvasGroup().Alpha(), 0);  // invisible after Init
    bool shown = false, hidden = false;
    view.Show([&] { shown = true; });
    EXPECT_NEAR(SecondsUntil(shown), c.show, 0.05f) << c.hand;
    EXPECT_NEAR(view.Masker()->Alpha(), 0.9f, 1e-4);
    Frame();
    if (c.hand) {
      EXPECT_TRUE(view.TutorialHand()->IsClicking());
    }
    events.log.clear();
    view.Hide([&] {
      hidden = true;
      events.log.push_back("hide done");
    });
    EXPECT_NEAR(SecondsUntil(hidden), c.hide, 0.05f) << c.hand;
    EXPECT_EQ(events.log, (std::vector<std::string>{"hide done", "ended", "hidden intro"}));
    EXPECT_FALSE(view.Masker()->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(view.CanvasGroup().Alpha(), 0);
    EXPECT_EQ(view.TutorialHand(), nullptr);  // destroyed with the hide
    Engine::Destroy(&view.GetGameObject());
    Frame();
  }
}

TEST_F(HighlightTest, TouchesReachOnlyTheTarget) {
  auto params = std::make_shared<ParamViewHighlight>();
  params->CanBeClosedOnBackgroundClick = true;
  params->UseTutorialHand = true;
  HighlightView& view = Make(params);
  bool shown = false;
  view.Show([&] { shown = true; });
  SecondsUntil(shown);
  const Engine::Vector2 centre{100 * 2 + 10 * 2, (200 + 60) * 2};  // inside the button, beside the inner one
  Tap(centre);
  EXPECT_EQ(events.log, (std::vector<std::string>{"button", "target intro"}));  // never the background
  EXPECT_TRUE(view.TutorialHand()->StopLoopsRequested());  // the hand ends its pass
  // The inner control's own hit stops its walk before the target: it gets nothing, and the
  // touch reaches the target through the button's hit below it.
  Tap({(100 - 40) * 2, (200 + 60) * 2});
  EXPECT_EQ(events.log, (std::vector<std::string>{"button", "target intro", "button", "target intro"}));
  Tap({40, 100});  // the dark background closes the highlight
  Frames(60);
  EXPECT_EQ(events.log.back(), "hidden intro");
  EXPECT_EQ(view.Masker()->_detector->Target(), nullptr);
}

TEST_F(HighlightTest, WithoutATargetEveryTouchIsSwallowed) {
  auto params = std::make_shared<ParamViewHighlight>();
  HighlightView& view = Make(params, false);
  int backgroundTaps = 0;
  view.Masker()->SetBackgroundClick([&] { ++backgroundTaps; });
  bool shown = false;
  view.Show([&] { shown = true; });
  SecondsUntil(shown);
  Tap({220, 520});  // on the button, under the mask
  Tap({40, 100});
  EXPECT_TRUE(events.log.empty());
  EXPECT_EQ(backgroundTaps, 2);
}

TEST_F(HighlightTest, AControlInsideATargetThatHandlesNothingKeepsItsTouches) {
  // The target is a panel without a handler of its own; its only control is a child.
  auto& panel = MakeRect(canvas.GetTransform(), "Panel", {60, 60}, {0, -100});
  auto& child = MakeRect(panel, "Child", {40, 40});
  child.GetGameObject().AddComponent<Engine::UI::Image>();
  child.GetGameObject().AddComponent<BetterButton>().OnClick += [this] { events.log.push_back("child"); };
  auto params = std::make_shared<ParamViewHighlight>();
  HighlightView& view = Make(params, true, &panel.GetGameObject());
  int backgroundTaps = 0;
  view.Masker()->SetBackgroundClick([&] { ++backgroundTaps; });
  bool shown = false;
  view.Show([&] { shown = true; });
  SecondsUntil(shown);
  Tap({200, (200 - 100) * 2});
  EXPECT_TRUE(events.log.empty());
  EXPECT_EQ(backgroundTaps, 1);  // it reached no target
}

}  // namespace
