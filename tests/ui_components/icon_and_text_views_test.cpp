/*
 * Builds icon buttons, toggles, text and image views from parameter objects and checks the boxes,
 * sprites, colours and events that result. Shared parameters describe a view's look, and optional
 * dynamic ones carry runtime values such as an icon or a text. Layout tests give the view its size
 * first and then call SetLayout, because the inner boxes are worked out from that size. Clicks and
 * toggles end up in one handler owned by the fixture, while the theme is installed in static state
 * and only by the test that needs it.
 */
#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "tests/ui_components/component_test.h"
#include "ui/theming/customize_id_bank.h"
#include "ui/theming/customize_id_manager.h"
#include "ui/theming/theme_assets.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/icon_button.h"
#include "ui_components/controls/icon_toggle_button.h"
#include "ui_components/controls/image_view.h"
#include "ui_components/controls/text_view.h"

namespace {

using namespace Velmo::Components;
using Velmo::UI::Extensions;

// One object serves both kinds of button. The toggle states are kept in order, so a test sees each
// change and not just the last. Views get a plain pointer to it, so it has to outlive their use.
struct Handler : IconButton::IIconButtonEvents, IconToggleButton::IIconToggleButtonEvents {
  void OnClick(IconButton&) override { ++clicks; }
  void OnToggle(IconToggleButton&, bool isDown) override { toggles.push_back(isDown); }
  int clicks = 0;
  std::vector<bool> toggles;
};

class IconAndTextViewsTest : public Testing::ComponentTest {
 protected:
  IconButton& MakeIconButton(std::shared_ptr<ParamViewIconButton> params, Engine::Vector2 size,
                             std::shared_ptr<DynamicParamIconButton> dynamic = nullptr) {
    auto& view = IconButton::CreateInstance<IconButton>("IconButton", std::move(params), std::move(dynamic), &handler);
    Place(view, size).SetLayout();
    return view;
  }
  // A theme whose IconButton icon is red and whose "icon" sprite is a picture of its own.
  void InstallTheme() {
    // The bank names its sprite by a string, so the loader has to be set while the bank is read
    // and added. It is cleared afterwards because it is static and would otherwise stay set for
    // later tests.
    Velmo::UI::ThemeAssets::SetSpriteLoader(Assets::FindSprite);
    Engine::GameObject& go = Engine::GameObject::Create("Themes");
    go.AddComponent<Velmo::UI::CustomizeIdManager>().Init();
    Velmo::UI::CustomizeIdManager::AddBank(*Engine::EditorAssets::FromText<Velmo::UI::CustomizeIdBank>("Bank", R"({
      "_colorOverrides": [{"_override": "#FF0000", "_ids": ["IconButton.icon"]}],
      "_spriteOverrides": [{"_override": "IconStar", "_ids": ["IconButton.icon"]}]
    })"));
    Velmo::UI::ThemeAssets::SetSpriteLoader(nullptr);
  }
  Handler handler;
};

TEST_F(IconAndTextViewsTest, TheButtonBoxFollowsMaxSizeAndRatio) {
  struct Case {
    const char* name;
    Engine::Vector2 maxSize;
    bool enableMax, preserveRatio;
    Engine::Vector2 area, box;
  };
  // With the ratio kept, MaxSize 400 x 200 means 2 to 1: an area of 300 x 100 is limited by its
  // height and gives 200 x 100, one of 100 x 300 by its width and gives 100 x 50. The ratio comes
  // from MaxSize even when EnableMaxSize is off. A height of 0 yields no ratio, and the box then
  // fills the area, ignoring the maximum width of 40 as well.
  const Case cases[] = {
      {"wide area, ratio", {400, 200}, true, true, {300, 100}, {200, 100}},
      {"tall area, ratio", {400, 200}, true, true, {100, 300}, {100, 50}},
      {"small max, ratio", {2, 1}, true, true, {300, 100}, {2, 1}},
      {"small max, ratio, tall", {2, 1}, true, true, {100, 300}, {2, 1}},
      {"ratio caps without EnableMaxSize", {400, 200}, false, true, {300, 100}, {200, 100}},
      {"max only", {50, 80}, true, false, {300, 100}, {50, 80}},
      {"neither", {50, 80}, false, false, {300, 100}, {300, 100}},
      {"ratio without a height fills", {40, 0}, true, true, {300, 100}, {300, 100}},
  };
  for (const Case& c : cases) {
    auto params = std::make_shared<ParamViewIconButton>();
    params->MaxSize = c.maxSize;
    params->EnableMaxSize = c.enableMax;
    params->PreserveRatio = c.preserveRatio;
    IconButton& button = MakeIconButton(params, c.area);
    EXPECT_NEAR(Extensions::Width(*button._buttonContainer), c.box.x, 1e-3) << c.name;
    EXPECT_NEAR(Extensions::Height(*button._buttonContainer), c.box.y, 1e-3) << c.name;
    // The icon's container takes nine tenths of the button box's width.
    EXPECT_NEAR(Extensions::Width(*button._iconContainer), c.box.x * 0.9f, 1e-3) << c.name;
  }
}

TEST_F(IconAndTextViewsTest, PaddingAndAdaptedHeight) {
  auto params = std::make_shared<ParamViewIconButton>();
  // The first two values are the vertical padding and the last two the horizontal. The adapted
  // height is therefore 40 + 5 + 7 = 52, and the inner width is 100 - 3 - 3 = 94.
  params->Padding = {5, 7, 3, 3};
  params->MaxSize = {40, 40};
  params->AdaptHeightToContent = true;
  IconButton& button = MakeIconButton(params, {100, 100});
  EXPECT_NEAR(Extensions::Height(button.RectFrame()), 52, 1e-3);
  EXPECT_NEAR(Extensions::Height(*button._paddingContainer), 40, 1e-3);
  EXPECT_NEAR(Extensions::Width(*button._paddingContainer), 94, 1e-3);
}

TEST_F(IconAndTextViewsTest, RuntimeIconWinsOverTheThemeAndTheThemedColourStillApplies) {
  InstallTheme();
  auto params = std::make_shared<ParamViewIconButton>();
  // Any theming depends on this id not being empty; the override itself is filed under
  // IconButton.icon.
  params->CustomizeId = "CloseAd";
  params->Icon = Assets::FindSprite("IconClose");
  params->IconColor = Engine::Color::White();
  auto dynamic = std::make_shared<DynamicParamIconButton>();
  dynamic->Icon = Assets::FindSprite("IconGem");
  IconButton& runtime = MakeIconButton(params, {48, 48}, dynamic);
  EXPECT_EQ(runtime._icon->GetSprite(), dynamic->Icon);
  // The theme's red replaces the white from the parameters even though the sprite came from the
  // dynamic parameters.
  EXPECT_EQ(runtime._icon->Color(), (Engine::Color{1, 0, 0, 1}));
  // Without a runtime icon, the theme's sprite wins over the one in the parameters.
  IconButton& themed = MakeIconButton(params, {48, 48});
  EXPECT_EQ(themed._icon->GetSprite(), Assets::FindSprite("IconStar"));
  // The parameter object is shared with the two views above, so it is changed only after their
  // checks are done.
  params->CustomizeId = "";  // no customisation id: the asset's values unchanged
  IconButton& plain = MakeIconButton(params, {48, 48});
  EXPECT_EQ(plain._icon->GetSprite(), params->Icon);
  EXPECT_EQ(plain._icon->Color(), Engine::Color::White());
}

TEST_F(IconAndTextViewsTest, GrayedAndClicked) {
  auto params = std::make_shared<ParamViewIconButton>();
  params->MaxSize = {60, 60};
  IconButton& button = MakeIconButton(params, {60, 60});
  button._button->scaleOnTouch = false;
  Frame();
  // This change is not animated: the alpha is 0.4 at once, before a frame has passed.
  button.SetGrayed(true, false, 0.3f);
  EXPECT_FLOAT_EQ(button.CanvasGroup().Alpha(), 0.4f);
  Tap(Px(100, 200));
  EXPECT_EQ(handler.clicks, 1);  // grayed only: still interactable
  button.SetInteractable(false, true, 0.3f);
  Tap(Px(100, 200));
  EXPECT_EQ(handler.clicks, 1);
  button.SetInteractable(true, true, 0.3f);
  // The fade back takes 0.3 s, and 25 frames at 60 a second last about 0.42 s. Making the button
  // interactable also lifts the graying set earlier, so the alpha ends at 1 and not at 0.4.
  Frames(25);
  EXPECT_FLOAT_EQ(button.CanvasGroup().Alpha(), 1);
}

TEST_F(IconAndTextViewsTest, AToggleReportsEachStateAndShowsItsIcon) {
  auto params = std::make_shared<ParamViewIconToggleButton>();
  params->EnableMaxSize = false;
  auto& toggle = IconToggleButton::CreateInstance<IconToggleButton>("IconToggleButton", params, nullptr, &handler);
  Place(toggle, {60, 60}).SetLayout();
  Frame();
  Tap(Px(100, 200));
  Tap(Px(100, 200));
  EXPECT_EQ(handler.toggles, (std::vector<bool>{true, false}));
  // Two taps bring the toggle back to its up state, so the up icon is the visible one.
  EXPECT_FLOAT_EQ(toggle._iconUpCanvasGroup->Alpha(), 1);
  EXPECT_FLOAT_EQ(toggle._iconDownCanvasGroup->Alpha(), 0);
  toggle.SetState(true, true);
  // No frame passes between the call and this check, so the new icon must show immediately.
  EXPECT_FLOAT_EQ(toggle._iconDownCanvasGroup->Alpha(), 1);
}

TEST_F(IconAndTextViewsTest, ATextBoxHugsItsTextWithinTheContentBox) {
  // Font size 20 in the fixed font: 10 units a character, lines 24 high.
  struct Case {
    const char* name;
    std::string text;
    bool wrap, adapt;
    Engine::Vector2 view, textBox, viewAfter;
  };
  // Padding takes 10 units from each dimension. In a view 100 wide the content is 90 wide, too
  // narrow for the 110 units of "Hello world", so each word gets its own line. At a view height of
  // 40 the text box is cut to the 30 units of content; with an adapted height the view becomes 72
  // + 10 = 82 instead.
  const Case cases[] = {
      {"short", "Hello", false, false, {200, 60}, {50, 24}, {200, 60}},
      // Wrapped into three lines 50 wide, 72 high.
      {"too high keeps the content height", "Hello world again", true, false, {100, 40}, {50, 30}, {100, 40}},
      {"adapted height", "Hello world again", true, true, {100, 200}, {50, 72}, {100, 82}},
  };
  for (const Case& c : cases) {
    auto params = std::make_shared<ParamViewText>();
    params->FontStyle = "LinealMedium";
    params->FontSizeMax = {20, 20, 20, false};
    params->EnableTextWrapping = c.wrap;
    // Automatic sizing is off so that the font stays at 20 and the widths can be counted from the
    // characters.
    params->EnableAutoSize = false;
    params->AdaptHeightToContent = c.adapt;
    params->Padding = {5, 5, 5, 5};
    auto dynamic = std::make_shared<DynamicParamsTextView>();
    dynamic->Text = c.text;
    auto& view = TextView::CreateInstance<TextView>("TextView", params, dynamic, nullptr);
    Place(view, c.view).SetLayout();
    EXPECT_NEAR(Extensions::Width(*view._textContainer), c.textBox.x, 1e-3) << c.name;
    EXPECT_NEAR(Extensions::Height(*view._textContainer), c.textBox.y, 1e-3) << c.name;
    EXPECT_NEAR(Extensions::Height(view.RectFrame()), c.viewAfter.y, 1e-3) << c.name;
    EXPECT_NEAR(Extensions::Height(*view._contentContainer), c.viewAfter.y - 10, 1e-3) << c.name;
  }
}

TEST_F(IconAndTextViewsTest, TextSourcesAndStyleFlags) {
  auto params = std::make_shared<ParamViewText>();
  params->TextLocId = "cancel";
  params->Color = {0, 0, 1, 1};
  auto& keyed = TextView::CreateInstance<TextView>("TextView", params, nullptr, nullptr);
  EXPECT_EQ(keyed.Text()->Text(), "Cancel");
  EXPECT_EQ(keyed.Text()->Color(), (Engine::Color{0, 0, 1, 1}));
  auto& bold = TextView::CreateInstance<TextView>("TextView", params, nullptr, nullptr);
  bold.Text()->SetBold(true);
  // A second Init applies the parameters again, and as they do not ask for bold, the flag set by
  // hand is lost.
  bold.Init();
  EXPECT_FALSE(bold.Text()->Bold());
  params->Underlined = true;
  auto& underlined = TextView::CreateInstance<TextView>("TextView", params, nullptr, nullptr);
  // Underlining is done by wrapping the text in rich text tags, so it shows up in the text itself
  // and not as a separate flag.
  EXPECT_EQ(underlined.Text()->Text(), "<u>Cancel</u>");
}

TEST_F(IconAndTextViewsTest, AnImageIsFittedByItsWholeTextureRatio) {
  // A 40 x 20 sprite cut from a 100 x 100 atlas: the atlas's ratio 1 decides.
  auto atlas = Engine::Texture2D::Create(100, 100);
  auto params = std::make_shared<ParamViewImageView>();
  params->Image = Engine::Sprite::Create(atlas, {0, 0, 40, 20});
  params->MaxSize = {200, 100};
  auto& view = ImageView::CreateInstance<ImageView>("ImageView", params, nullptr, nullptr);
  Place(view, {200, 100}).SetLayout();
  // The sprite's own ratio of 2 would have filled the 200 x 100 box; the square atlas gives 100 x
  // 100.
  EXPECT_NEAR(Extensions::Width(view._image->GetRectTransform()), 100, 1e-3);
  EXPECT_NEAR(Extensions::Height(view._image->GetRectTransform()), 100, 1e-3);
  // Wider than the box: the box's width, and the element box shrinks to the image.
  params->Image = Engine::Sprite::FromTexture(Engine::Texture2D::Create(400, 100));
  auto& wide = ImageView::CreateInstance<ImageView>("ImageView", params, nullptr, nullptr);
  Place(wide, {200, 100}).SetLayout();
  // A 400 x 100 texture has ratio 4, so at the full width of 200 its height is 200 / 4 = 50.
  EXPECT_NEAR(Extensions::Height(wide._image->GetRectTransform()), 50, 1e-3);
  EXPECT_NEAR(Extensions::Height(*wide._elementContainer), 50, 1e-3);
}

}  // namespace
