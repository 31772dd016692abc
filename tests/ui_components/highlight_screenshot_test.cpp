// Headless screenshot of a tutorial highlight: the round mask around a button of a game-like
// screen, its text above the hole and the hand tapping the button, in English and Chinese.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "tests/ui_components/screenshot_test.h"
#include "ui/controllers/canvas_extensions.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/template_building.h"
#include "ui_components/tutorial/highlight_views.h"

namespace {

using namespace Velmo::Components;
using namespace Velmo::Components::Tutorial;
using Testing::Screenshots::ScreenshotTest;

// Shows a highlight over a small screen of tiles and a button and checks the picture for each
// language. The button is laid out first, because its world rectangle gives the focus rectangle,
// and that in turn gives the place of the hand. The view is then created from fixed and dynamic
// parameters, with a callback that sets up its text. Parent, size, canvas, layout and sorting are
// all settled before Show, and the picture is taken while the hand taps.
struct Language {
  const char* code;
  const char* message;
};
const Language kLanguages[] = {{"en", "Tap Next to go on to the next step of your sparvo"},
                               {"zh-CN", "点击“下一步”，继续完成你的画作"}};

// The view is given a receiver for its events; this one ignores them, since the test looks only at
// the picture.
struct NoEvents : IHighlightSimpleTextViewEvents {
  void OnClickMaskTarget(const std::string&) override {}
  void OnHideHighlightCompleted(const std::string&) override {}
};

class HighlightScreenshotTest : public ScreenshotTest, public ::testing::WithParamInterface<Language> {
 protected:
  HighlightScreenshotTest() : ScreenshotTest(GetParam().code) {}
  // A grid of artwork tiles with a gem on each, as the library shows them.
  void Tiles(Engine::UI::Canvas& canvas) {
    const Engine::Color colours[] = {{0.98f, 0.62f, 0.7f, 1}, {0.62f, 0.55f, 0.95f, 1}, {0.47f, 0.8f, 0.75f, 1},
                                     {1, 0.8f, 0.45f, 1},     {0.55f, 0.75f, 0.98f, 1}, {0.95f, 0.5f, 0.55f, 1}};
    for (int i = 0; i < 4; ++i) {
      auto& tile = Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject("Tile", &canvas.GetTransform()));
      tile.SetSizeDelta({100, 88});
      // Two columns and two rows: i = 0 lies at (-54, 150) and i = 3 at (54, 54). The steps of 108
      // and 96 leave a gap of 8 between tiles of 100 by 88.
      tile.SetAnchoredPosition({-54.0f + 108 * (i % 2), 150.0f - 96 * (i / 2)});
      tile.GetGameObject().AddComponent<Engine::UI::Image>().SetColor(colours[i]);
      auto& gem = Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject("Gem", &tile));
      gem.SetSizeDelta({44, 44});
      auto& image = gem.GetGameObject().AddComponent<Engine::UI::Image>();
      image.SetSprite(Assets::FindSprite("IconGem"));
      image.SetColor({1, 1, 1, 0.85f});
      image.SetPreserveAspect(true);
    }
  }
  // The view gets the address of this object, so it is a member of the fixture and outlives the
  // test body.
  NoEvents events;
};

TEST_P(HighlightScreenshotTest, RoundMaskAroundAButton) {
  Engine::UI::Canvas& canvas = Screen(240, 400);
  Tiles(canvas);
  VelmoButtonT& next = Button(canvas, "NextButton", {148, 48}, {0, -105});
  // The button's world rectangle is read below, so the canvas gets its frames before that.
  Frames(2);

  auto params = std::make_shared<ParamViewHighlightSimpleText>();
  params->HighlightId = "next";
  params->MaskColor = {0.1f, 0.07f, 0.18f, 1};
  params->FocusRectSizeRatio = 1.1f;
  params->UseTutorialHand = true;
  params->TutorialHandRotation = 12;
  auto dyn = std::make_shared<HighlightSimpleTextViewDynamicParams>();
  dyn->FocusRect = FocusHighlight::MaskRect(canvas.GetRectTransform(),
                                            Velmo::UI::RectExtensions::GetWorldRect(*next._buttonContainer));
  // The hand is placed relative to the centre of the hole, so it moves along if the button is put
  // elsewhere.
  dyn->TutorialHandPosition = dyn->FocusRect.Center() + Engine::Vector2{44, -10};
  auto textParams = std::make_shared<ParamViewText>();
  textParams->FontStyle = "LinealBold";
  textParams->Color = {1, 1, 1, 1};
  textParams->EnableTextWrapping = true;
  textParams->FontSizeMax = {19, 19, 19, false};
  auto text = std::make_shared<DynamicParamsTextView>();
  text->Text = GetParam().message;
  // The callback receives the new view as its base type; the cast holds because this very call
  // creates a HighlightSimpleTextView. It captures local variables by reference, so it may run
  // only while this test body does.
  auto& view = HighlightSimpleTextView::CreateInstance<HighlightSimpleTextView>(
      "HighlightSimpleTextView", params, dyn, &events, [&](Velmo::UI::UIView& instance) {
        auto& highlight = static_cast<HighlightSimpleTextView&>(instance);
        TextView::SetupSubInstance(*highlight._texts[0], textParams, text, &highlight);
      });
  view.RectFrame().SetParent(&canvas.GetTransform(), false);
  TemplateBuilding::Fill(view.RectFrame());  // made at the scene's root: the creator fits it to its parent
  view.SetRenderingCanvas(&canvas);
  // The text above the hole.
  auto& textRect = view._texts[0]->RectFrame();
  textRect.SetSizeDelta({-40, 56});
  textRect.SetAnchoredPosition({0, -160});
  // Comes after the text has its size and position, so that the layout is made with them.
  view.SetLayout();
  view.SetSorting(Velmo::UI::SortingLayerExtensions::GetTopLayer(), 100);
  view.Show();
  // The number of frames decides which moment of the hand's movement is pictured. If its timing
  // changes, the check on the next line fails and tells this apart from a change in drawing.
  Frames(90);  // shown, the hand in its first tap
  EXPECT_TRUE(view.TutorialHand()->IsClicking());
  EXPECT_TRUE(Matches("highlight_round_mask"));
}

// The hyphen of zh-CN is not allowed in a GoogleTest name, hence the short zh.
INSTANTIATE_TEST_SUITE_P(Languages, HighlightScreenshotTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.code == std::string("en") ? "en" : "zh"); });

}  // namespace
