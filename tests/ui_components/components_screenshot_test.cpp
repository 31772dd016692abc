// Headless screenshots of the components as a screen shows them, in English and in Chinese,
// against committed references (tests/fixtures/ui_components; SPARVO_UPDATE_REFERENCES=1
// rewrites them). The screens are 2x canvases compared at half size.
#include <gtest/gtest.h>

#include "engine/core/templates.h"
#include "engine/platform/device.h"
#include "engine/render/renderer.h"
#include "engine/text/font_asset.h"
#include "engine/ui/image.h"
#include "foundation/localisation/font_manager.h"
#include "tests/ui/controllers/controller_test.h"
#include "tests/ui/controllers/screenshot_reference.h"
#include "tests/ui_components/screenshot_test.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"
#include "ui/layout/rect_extensions.h"
#include "ui/typed_views/param_controller_bank.h"
#include "ui_components/controls/ad_banner_background_view.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/horizontal_tag_selector.h"
#include "ui_components/controls/icon_button.h"
#include "ui_components/controls/velmo_button_t.h"
#include "ui_components/controls/velmo_gauge.h"
#include "ui_components/popups/message_popup_controller.h"

namespace {

using namespace Velmo::Components;
using Engine::Color;
using Engine::Vector2;
using Testing::Screenshots::kPaper;
using Testing::Screenshots::ScreenshotTest;

// The texts of one test run. The tag row test picks entries by index, so a language needs at least
// five categories and three picks.
struct Language {
  const char* code;
  std::vector<std::string> categories, picks;
  const char* title;
  const char* message;
  const char* level;
};

// Both languages keep their lists in the same order, so index 4 selects Landscapes in one and its
// translation in the other, and the pictures stay comparable.
const Language kLanguages[] = {
    {"en", {"All", "Animals", "Flowers", "Portraits", "Landscapes", "Mandalas", "Seaside", "Birds"},
     {"Animals", "Flowers", "Portraits", "Mandalas"}, "Not available yet",
     "Complete the previous artwork to unlock this one.", "Level 3"},
    {"zh-CN", {"全部", "动物", "花卉", "人物", "风景", "曼陀罗", "海边", "鸟类"}, {"动物", "花卉", "人物", "曼陀罗"}, "暂未解锁",
     "完成上一幅作品即可解锁这一幅。", "第 3 级"},
};

// A screen of some content under the popup and the strip.
class ContentScreen : public Velmo::UI::UIViewController {
 public:
  void ViewDidLoad() override {
    MainView().SetBackgroundColor(kPaper);
    Engine::Transform& view = MainView().GetTransform();
    const Color tiles[] = {{0.98f, 0.62f, 0.7f, 1}, {0.62f, 0.55f, 0.95f, 1}, {0.47f, 0.8f, 0.75f, 1},
                           {1, 0.8f, 0.45f, 1},     {0.55f, 0.75f, 0.98f, 1}, {0.95f, 0.5f, 0.55f, 1}};
    // Three columns by three rows, filled from the top left: tile 5 is column 2, row 1, at (100,
    // 15). At 92 x 120 the tiles leave gaps of 8 across and 15 down.
    for (int i = 0; i < 9; ++i) {
      auto& rect = Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject("tile", &view));
      rect.SetSizeDelta({92, 120});
      rect.SetAnchoredPosition({-100.0f + 100 * (i % 3), 150.0f - 135 * (i / 3)});
      // Nine tiles share six colours, so the bottom row repeats the colours of the top one.
      rect.GetGameObject().AddComponent<Engine::UI::Image>().SetColor(tiles[i % 6]);
    }
  }
};

// The views that hold text, in both languages.
class ComponentsScreenshotTest : public ScreenshotTest, public ::testing::WithParamInterface<Language> {
 protected:
  // GoogleTest sets the parameter before it constructs the fixture, so GetParam is already usable
  // here.
  ComponentsScreenshotTest() : ScreenshotTest(GetParam().code) {}
};

// The strip holds no text: one language.
class AdStripScreenshotTest : public ScreenshotTest {
 protected:
  AdStripScreenshotTest() : ScreenshotTest("en") {}
};

TEST_P(ComponentsScreenshotTest, StyledButtons) {
  Engine::UI::Canvas& canvas = Screen(320, 380);
  // Three copies of one template, stacked 66 units apart, so the picture shows the same button at
  // rest, held down and grayed out.
  VelmoButtonT& normal = Button(canvas, "MagicGemButton", {220, 56}, {0, 140});
  VelmoButtonT& pressed = Button(canvas, "MagicGemButton", {220, 56}, {0, 74});
  VelmoButtonT& grayed = Button(canvas, "MagicGemButton", {220, 56}, {0, 8});
  // All three bubbles show the number 3, so differences between these buttons come from their
  // state alone.
  for (VelmoButtonT* b : {&normal, &pressed, &grayed}) {
    b->Bullet()->SetLabel(3);
    b->Bullet()->SetToLabelMode();
  }
  grayed.SetInteractable(false, true);
  Button(canvas, "SkipButton", {148, 48}, {-78, -60});
  Button(canvas, "NextButton", {148, 48}, {78, -60});
  Button(canvas, "CounterButton", {148, 48}, {-78, -120});
  VelmoButtonT& booster = Button(canvas, "TimerBoosterButton", {148, 48}, {78, -120});
  // The only bubble switched to its icon, beside the three above that show a label.
  booster.Bullet()->SetToIconMode();
  auto closeParams = Engine::EditorAssets::Load<ParamViewIconButton>("ParamViews/IconButton");
  // The two null arguments leave the button with nobody to report to; it is here only to be drawn.
  auto& close = IconButton::CreateInstance<IconButton>("IconButton", closeParams, nullptr, nullptr);
  Put(close, canvas.GetTransform(), {44, 44}, {0, -166}).SetLayout();
  close._background->SetColor({1, 1, 1, 1});
  Frames(2);
  // The centre is read after two frames have run. The finger then stays down through the next 20,
  // so the press animation has played and the picture catches the button held.
  Engine::Input::Current().Press(1, CentreOf(*pressed._buttonContainer));
  Frames(20);
  EXPECT_TRUE(Matches("styled_buttons"));
  // Lifted only after the comparison, because an earlier release would let the button spring back.
  // The last frame lets the release be handled before the test ends.
  Engine::Input::Current().Release(1, CentreOf(*pressed._buttonContainer));
  Frame();
}

TEST_P(ComponentsScreenshotTest, TagRowsInSingleAndMultipleMode) {
  Engine::UI::Canvas& canvas = Screen(320, 200);
  const Language& language = GetParam();
  // Turns texts into cell data whose CellIndex is the position in the list. Several indices may be
  // selected at once, which is how the multiple mode is shown; an index beyond the list simply
  // selects nothing.
  const auto chips = [](const std::vector<std::string>& texts, std::vector<int> selected, bool icons) {
    std::vector<std::shared_ptr<HorizontalTagSelectorCellData>> out;
    for (size_t i = 0; i < texts.size(); ++i) {
      auto chip = std::make_shared<HorizontalTagSelectorCellData>();
      chip->CellIndex = static_cast<int>(i);
      chip->Text = texts[i];
      chip->State = std::count(selected.begin(), selected.end(), static_cast<int>(i)) ? HorizontalTagSelectorState::Selected
                                                                                      : HorizontalTagSelectorState::Default;
      if (icons) {
        chip->IconOption = Velmo::UI::VelmoButton::IconOption::Left;
        // Icons alternate, a gem on even positions and a star on odd ones, so neighbouring chips
        // differ.
        chip->Icon = Assets::FindSprite(i % 2 ? "IconStar" : "IconGem");
      }
      out.push_back(chip);
    }
    return out;
  };
  // The return type is spelled out because a lambda's deduced type would drop the reference and
  // try to return the view by value.
  const auto row = [&](const char* templateName, float y) -> HorizontalTagSelectorCollectionView& {
    Engine::GameObject& go = Engine::Templates::Instantiate(templateName, &canvas.GetTransform());
    auto& view = *go.GetComponent<HorizontalTagSelectorCollectionView>();
    view.Init();
    // Only the width is stretched to the screen's 320; the height stays as the template made it.
    view.RectFrame().SetSizeDelta({320, Velmo::UI::Extensions::Height(view.RectFrame())});
    view.RectFrame().SetAnchoredPosition({0, y});
    view.SetRenderingCanvas(&canvas);
    return view;
  };
  auto& library = row("HorizontalTagSelectorCollectionView", 60);
  library.SetData(chips(language.categories, {4}, false));
  library.SetLayout();
  // Scrolling comes after the layout, since the place of chip 4 depends on the widths of the chips
  // before it.
  library.InstantScrollTo(4);
  auto& picker = row("FavoriteCategoryTagSelector", 0);
  // Picks 0 and 2 are both selected: the multiple mode, with icons.
  picker.SetData(chips(language.picks, {0, 2}, true));
  picker.SetLayout();
  auto& few = row("HorizontalTagSelectorCollectionView", -60);
  few.SetData(chips({language.categories[0], language.categories[1]}, {0}, false));
  few.SetLayout();
  Frames(3);
  // Eight chips are too many for the 320 units and keep scrolling on, while the two of the short
  // row fit and have it switched off.
  EXPECT_TRUE(library.ScrollRect()->Enabled());
  EXPECT_FALSE(few.ScrollRect()->Enabled());
  EXPECT_TRUE(Matches("tag_rows"));
}

TEST_P(ComponentsScreenshotTest, GaugesEmptyHalfAndFull) {
  Engine::UI::Canvas& canvas = Screen(320, 200);
  struct Shot {
    int value;
    bool symbolIcon, icon;
    const char* overrideText;
  };
  // Against the maximum of 10 these fill the gauge to 0, 50, 100 and 70 %. Between them they cover
  // all four combinations of the two icons, and the last one also replaces the text.
  const Shot shots[] = {{0, false, false, nullptr}, {5, true, false, nullptr}, {10, false, true, nullptr}, {7, true, true, GetParam().level}};
  float y = 66;
  for (const Shot& shot : shots) {
    auto& gauge = Velmo::UI::UIFactory::Create<VelmoGauge>(&canvas.GetTransform());
    gauge.RectFrame().SetSizeDelta({260, 32});
    gauge.RectFrame().SetAnchoredPosition({0, y});
    gauge.SetMaxValue(10);
    gauge.SetValue(shot.value);
    gauge.SetDisplaySymbol(true);
    gauge.SetSymbolValue(3);
    gauge.SetDisplaySymbolIcon(shot.symbolIcon);
    gauge.SetDisplayIcon(shot.icon);
    // A null text means no override, so the first three gauges show their own text.
    if (shot.overrideText) gauge.SetOverrideText(shot.overrideText);
    // The gauges are 32 high and 44 apart, which puts them at 66, 22, -22 and -66, evenly around
    // the centre.
    y -= 44;
  }
  Frames(3);
  EXPECT_TRUE(Matches("gauges"));
}

TEST_P(ComponentsScreenshotTest, MessagePopupOverTheBlurredScreen) {
  Screen(320, 568);
  // Loaded before any controller is made, because the popup below is given its parameters by name.
  Velmo::UI::ParamControllerBank::LoadUIControllerParamBank();
  auto screen = std::make_shared<ContentScreen>();
  Velmo::UI::UIViewController::SetRootController(screen);
  // The screen gets two frames of its own first, so its tiles are in place when the popup comes up
  // over them.
  Frames(2);
  screen->Present(std::make_shared<MessagePopupController>("ParamControllerMessagePopup", GetParam().title,
                                                           GetParam().message, std::nullopt, std::nullopt,
                                                           std::nullopt, nullptr),
                  false);
  Frames(3);
  EXPECT_TRUE(Matches("message_popup"));
}

TEST_F(AdStripScreenshotTest, ClosableAdStrip) {
  Engine::UI::Canvas& canvas = Screen(320, 200);
  renderer.SetClearColor({0.937f, 0.906f, 0.969f, 1});
  for (int i = 0; i < 3; ++i)  // the screen's content above the strip
    MakeRect(canvas.GetTransform(), "card", {92, 80}, {-100.0f + 100 * i, 40})
        .GetGameObject()
        .AddComponent<Engine::UI::Image>()
        .SetColor(i == 1 ? Color{0.62f, 0.55f, 0.95f, 1} : Color{0.98f, 0.62f, 0.7f, 1});
  auto params =
      Engine::EditorAssets::Load<ParamViewClosableAdBannerBackground>("ParamViews/AdBanner/ClosableAdBannerBackground");
  // Stands in for the ad's owner. Its height of 50 has to agree with the banner rectangle drawn
  // further down, or the strip and the ad would not line up.
  struct Banner : ClosableAdBannerBackgroundView::IClosableAdBannerBackgroundViewEvents {
    float GetAdBannerHeight() override { return 50; }
    void OnAdBannerCloseButtonClick() override {}
  } banner;
  auto& strip = ClosableAdBannerBackgroundView::CreateInstance<ClosableAdBannerBackgroundView>(
      "ClosableAdBannerBackgroundView", params, &banner, [&](Velmo::UI::UIView& view) {
        // The callback receives the base type, but the view is the one this CreateInstance call
        // makes, so the downcast holds.
        auto& closable = static_cast<ClosableAdBannerBackgroundView&>(view);
        // The close button is a view nested in the strip's template, so it is set up in place
        // instead of being created. The strip itself is passed as the receiver of its events.
        IconButton::SetupSubInstance(*closable.CloseButton(), params->ParamViewIconButton, nullptr, &closable);
      });
  strip.RectFrame().SetParent(&canvas.GetTransform(), false);
  strip.SetRenderingCanvas(&canvas);
  strip.CloseButton()->_background->SetColor({0.55f, 0.47f, 0.5f, 1});
  strip.SetLayout();
  // The ad network's banner over the strip: 50 high at the bottom, within the side margins.
  auto& ad = MakeRect(canvas.GetTransform(), "banner", {250, 50});
  ad.SetAnchorMin({0.5f, 0});
  ad.SetAnchorMax({0.5f, 0});
  ad.SetPivot({0.5f, 0});
  // With anchors and pivot at the bottom centre, the banner's centre lies at 160 + 16 = 176, so it
  // spans 51 to 301 of the 320 units. The wider left margin leaves room beside the ad.
  ad.SetAnchoredPosition({16, 0});
  ad.GetGameObject().AddComponent<Engine::UI::Image>().SetColor({0.36f, 0.6f, 0.92f, 1});
  Frames(3);
  EXPECT_TRUE(Matches("ad_strip"));
}

// GoogleTest needs a unique name for each parameter. Every code other than "en" is called Chinese
// here, so a third language needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Languages, ComponentsScreenshotTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.code) == "en" ? "English" : "Chinese"; });

}  // namespace
