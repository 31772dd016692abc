/*
 * Runs a news view through its two states on a simulated phone: a refresh message when no URL is
 * given, and a web page when one is. The template registered here builds the view and wires up its
 * container, label and button, and the fixture sets paths, fonts and resolution before it creates
 * the view. A test then hands over margins, URL and callbacks with SetData and calls SetLayout
 * before it reads sizes and visibility.
 */
#include "ui/app_kit/sparvo_news_view.h"

#include <gtest/gtest.h>

#include "engine/core/templates.h"
#include "engine/io/paths.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/localisation/language_style_font.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "tests/engine/ui/ui_test.h"
#include "ui/controllers/ui_factory.h"

namespace {

using Velmo::KTZ::SparvoNewsData;
using Velmo::UI::SparvoNewsView;

// Stretches the rect along the parent's top edge with its pivot at top centre, so height grows
// downwards and a y of -50 means 50 units below the top.
Engine::UI::RectTransform& TopAnchored(Engine::UI::RectTransform& rect) {
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 1});
  return rect;
}

// A full-screen news view with its refresh container: a label and a button hung from the top.
const Engine::TemplateRegistration kNews("SparvoNewsView", [](Engine::GameObject& root) {
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  auto& container = Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject("Refresh", &root.GetTransform()));
  auto& labelRect = TopAnchored(Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject("Label", &container)));
  // The anchors span the parent's width, so an x delta of 0 means as wide as the container; the
  // height is a fixed 10 until a layout changes it.
  labelRect.SetSizeDelta({0, 10});
  auto& label = labelRect.GetGameObject().AddComponent<Engine::UI::Label>();
  auto& buttonObject = Engine::Templates::Instantiate("VelmoButton", &container);
  auto& buttonRect = Engine::UI::RequireRectTransform(buttonObject);
  buttonRect.SetAnchorMin({0.5f, 1});
  buttonRect.SetAnchorMax({0.5f, 1});
  buttonRect.SetPivot({0.5f, 1});
  buttonRect.SetSizeDelta({120, 40});
  auto& view = root.AddComponent<SparvoNewsView>();
  // The view reaches its parts through these fields, so they must be filled in before SetData and
  // SetLayout are called.
  view.resfreshContainer = &container;
  view.refreshLabel = &label;
  view.refreshButton = buttonObject.GetComponent<Velmo::UI::VelmoButton>();
});

class SparvoNewsViewTest : public Testing::UITest {
 protected:
  SparvoNewsViewTest() {
    Engine::Paths::SetPackaged(Testing::SourceDir() / "content");
    Velmo::Loc::LanguageStyleFont language;
    // The order matters: fonts[0] is later expected on the message label and fonts[1] on the
    // button's text.
    for (const char* style : {"LinealLight_Colored", "ScriptLarge"}) {
      fonts.push_back(Engine::FontAsset::Fixed(style));
      language.styleFontAssets.push_back({style, "", fonts.back(), nullptr});
    }
    Velmo::Loc::FontManager::Init(language);
    Engine::Device::Current().SetResolution(800, 1600);  // a phone 400 units wide at scale 2
    canvas = &RootCanvas();
    view = &Velmo::UI::UIFactory::Create<SparvoNewsView>(&canvas->GetTransform());
  }
  // Paths are global state, so the packaged folder is put back for the tests that run afterwards.
  ~SparvoNewsViewTest() override { Engine::Paths::Reset(); }
  std::vector<std::shared_ptr<Engine::FontAsset>> fonts;  // the two styles' fonts
  Engine::UI::Canvas* canvas = nullptr;
  SparvoNewsView* view = nullptr;
};

TEST_F(SparvoNewsViewTest, WithoutAUrlTheRefreshMessageShowsInsteadOfThePage) {
  int refreshes = 0;
  view->SetData({.TopMargin = 10, .BottomMargin = 20, .RefreshAction = [&] { ++refreshes; }});
  view->SetLayout();
  EXPECT_FALSE(view->WebView()->Visible());
  auto& container = *view->resfreshContainer;
  EXPECT_TRUE(container.GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(container.Size().x, 260);
  const float labelHeight = view->refreshLabel->GetRectTransform().Size().y;
  EXPECT_FLOAT_EQ(labelHeight, view->refreshLabel->GetPreferredValues(260, 0).y);
  // The button hangs 20 below the label and is 40 high. A label 30 high would put it at -50 and
  // make the container 90 high.
  EXPECT_FLOAT_EQ(view->refreshButton->GetRectFrame().AnchoredPosition().y, -(labelHeight + 20));
  EXPECT_FLOAT_EQ(container.Size().y, labelHeight + 20 + 40);
  EXPECT_EQ(view->refreshLabel->Text(),
            Velmo::Loc::LocalisationPackageExtensions::Localized("sparvonews.nointernet"));
  EXPECT_EQ(view->refreshLabel->Font(), fonts[0]);
  EXPECT_EQ(view->refreshButton->TextComponent()->Font(), fonts[1]);

  view->refreshButton->TriggerClick();
  EXPECT_EQ(refreshes, 1);
  view->ToggleRefreshButton(false);
  EXPECT_FALSE(view->refreshButton->Interactable());
  view->ToggleRefreshButton(true);
  EXPECT_TRUE(view->refreshButton->Interactable());
}

TEST_F(SparvoNewsViewTest, APageShowsBetweenItsMarginsInWholePixelsWhileTheViewIsEnabled) {
  std::vector<std::string> loaded, hooked;
  view->SetData({.TopMargin = 10.3f,
                 .BottomMargin = 20.8f,
                 .Url = "https://news.example/today",
                 .HookPattern = "^sparvo://",
                 .HookAction = [&](const std::string& url) { hooked.push_back(url); },
                 .LoadAction = [&](const std::string& url) { loaded.push_back(url); }});
  view->SetLayout();
  auto* web = view->WebView();
  EXPECT_TRUE(web->IsInitialized());
  EXPECT_FALSE(web->Transparent());
  EXPECT_FALSE(web->Zoom());
  EXPECT_EQ(web->Url(), "https://news.example/today");
  EXPECT_EQ(web->TextZoom(), 100);
  // At scale 2 the margins come to 20.6 and 41.6 pixels, and both drop their fraction: 20 and 41,
  // where rounding would give 21 and 42.
  EXPECT_EQ(web->GetMargins(), (Velmo::UI::InAppWebView::Margins{0, 20, 0, 41}));
  EXPECT_TRUE(web->Visible());
  EXPECT_FALSE(view->resfreshContainer->GetGameObject().ActiveSelf());

  web->NotifyLoaded("https://news.example/today");
  // A URL that matches HookPattern goes to HookAction and Navigate returns true. The second URL
  // does not match, so the result is false and neither list grows.
  EXPECT_TRUE(web->Navigate("sparvo://open/42"));
  EXPECT_FALSE(web->Navigate("https://news.example/more"));
  EXPECT_EQ(loaded, (std::vector<std::string>{"https://news.example/today"}));
  EXPECT_EQ(hooked, (std::vector<std::string>{"sparvo://open/42"}));

  // The page follows the active state of the view's object in both directions, without another
  // SetData or SetLayout.
  view->GetGameObject().SetActive(false);
  EXPECT_FALSE(web->Visible());
  view->GetGameObject().SetActive(true);
  EXPECT_TRUE(web->Visible());
}

}  // namespace
