/*
 * Presents the message popup from a root tab bar's active controller and checks its layout, its
 * colours and the way it closes. The fixture installs the fonts and loads the parameter bank
 * before it builds the root, and Show then presents a popup without animation and lets a few
 * frames pass so that its view can be measured. Layout checks compare edges in canvas units, while
 * the closing tests tap at screen points and count frames to tell a popup still hiding from one
 * that is gone.
 */
#include "ui_components/popups/message_popup_controller.h"

#include <gtest/gtest.h>

#include "engine/text/font_asset.h"
#include "foundation/localisation/font_manager.h"
#include "tests/ui/controllers/controller_test.h"
#include "ui/layout/extensions.h"
#include "ui/layout/rect_extensions.h"
#include "ui/typed_views/param_controller_bank.h"

namespace {

using Velmo::Components::MessagePopupController;
using Velmo::UI::Extensions;

class MessagePopupTest : public Testing::ControllerTest {
 protected:
  MessagePopupTest() {
    Velmo::Loc::LanguageStyleFont language;
    // Both styles share the one fixed font. `fixed` is declared further down but is a member with
    // an initialiser, so it is ready before this constructor body runs.
    for (const char* style : {"LinealBold", "LinealMedium"}) language.styleFontAssets.push_back({style, "", fixed, nullptr});
    Velmo::Loc::FontManager::Init(language);
    // The popups name their parameters by a string that is looked up in this bank, so it is loaded
    // before any popup is made.
    Velmo::UI::ParamControllerBank::LoadUIControllerParamBank();
    root = MakeRoot();
    root->SetSelectedIndex(0);
    Frames(2);
  }
  // A title of nullopt leaves the title to the parameters; the message is the same in every test.
  std::shared_ptr<MessagePopupController> Show(std::optional<std::string> title, std::optional<Engine::Color> colour = {},
                                               std::function<void()> onClose = {}) {
    auto popup = std::make_shared<MessagePopupController>("ParamControllerMessagePopup", std::move(title),
                                                          "Complete the previous artwork first.", std::nullopt, colour,
                                                          std::nullopt, std::move(onClose));
    root->ActiveController()->Present(popup, false);
    Frames(3);
    return popup;
  }
  Engine::Vector2 CentreOf(const Velmo::UI::RectFrame& rect) {
    const Engine::Rect r = Velmo::UI::RectExtensions::GetWorldRect(rect);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // World rects are in pixels with y upwards, so y + height is the upper edge: y = 500 and height
  // = 100 give 300 units. World positions let views with different parents be compared.
  float Top(const Velmo::UI::RectFrame& rect) {
    const Engine::Rect r = Velmo::UI::RectExtensions::GetWorldRect(rect);
    return (r.y + r.height) / 2;  // canvas units at scale 2
  }
  std::shared_ptr<Engine::FontAsset> fixed = Engine::FontAsset::Fixed("Fixed SDF");
  std::shared_ptr<Testing::RootTabBar> root;
};

TEST_F(MessagePopupTest, AnEmptyTitleIsHiddenAndTheMessageMovesUp) {
  auto popup = Show(std::nullopt);  // the parameters' title key is empty
  auto& view = *popup->View();
  EXPECT_FALSE(view.Title()->GetGameObject().ActiveSelf());
  EXPECT_NEAR(Top(view.Text()->RectFrame()), Top(*view._popupContentContainer), 1e-3);
  EXPECT_EQ(view.Button()->Text()->Text(), "OK");  // the button's key
  // Without a title the content is just the text, a gap of 24 and the button; the hidden title
  // must leave neither its height nor its gap of 12 behind.
  const float content = Extensions::Height(view.Text()->RectFrame()) + 24 + Extensions::Height(view.Button()->RectFrame());
  EXPECT_NEAR(Extensions::Height(*view._popupContentContainer), content, 1e-3);
  // The card adds 28 and 24 units of padding to the content's height.
  EXPECT_NEAR(Extensions::Height(*view._popupContainer), content + 28 + 24, 1e-3);
  // 84 % of the 200-unit safe area.
  EXPECT_NEAR(Extensions::Width(*view._popupContainer), 168, 1e-3);
}

TEST_F(MessagePopupTest, ATitleStandsAboveTheMessage) {
  auto popup = Show("Not yet!");
  auto& view = *popup->View();
  EXPECT_TRUE(view.Title()->GetGameObject().ActiveSelf());
  EXPECT_NEAR(Top(view.Title()->RectFrame()), Top(*view._popupContentContainer), 1e-3);
  // Going down from the title's top by its height and the gap of 12 must reach the text's top; the
  // next check does the same from text to button with 24.
  EXPECT_NEAR(Top(view.Title()->RectFrame()) - Extensions::Height(view.Title()->RectFrame()) - 12,
              Top(view.Text()->RectFrame()), 1e-3);
  EXPECT_NEAR(Top(view.Text()->RectFrame()) - Extensions::Height(view.Text()->RectFrame()) - 24,
              Top(view.Button()->RectFrame()), 1e-3);
}

TEST_F(MessagePopupTest, TheColourOverrideTintsTextsAndPillButNotTheLabel) {
  const Engine::Color red{1, 0, 0, 1};
  auto popup = Show("Not yet!", red);
  auto& view = *popup->View();
  EXPECT_EQ(view.Title()->Text()->Color(), red);
  EXPECT_EQ(view.Text()->Text()->Color(), red);
  EXPECT_EQ(view.Button()->OblongComponent()->TopColor(), red);
  EXPECT_EQ(view.Button()->OblongComponent()->BottomColor(), red);
  // The label stands on the tinted pill, so it stays white; in the same red it could not be read.
  EXPECT_EQ(view.Button()->Text()->Color(), Engine::Color::White());
}

TEST_F(MessagePopupTest, OnlyTheButtonClosesItAndTheCallbackRunsAfterTheHideAnimation) {
  int closed = 0;
  auto popup = Show(std::nullopt, std::nullopt, [&] { ++closed; });
  Tap(Px(20, 380));  // the blur, far from the card
  // As long as the wait after the real tap below, so a popup that had begun to close would be gone
  // by now.
  Frames(60);
  EXPECT_EQ(root->ActiveController()->presentedViewController(), popup);
  Tap(CentreOf(*popup->View()->Button()->_buttonContainer));
  // Long enough for the tap to start the hiding, too short for it to end.
  Frames(5);
  EXPECT_EQ(closed, 0);  // still hiding
  Frames(60);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(root->ActiveController()->presentedViewController(), nullptr);
}

// `onClose` is an empty std::function here, and calling one throws std::bad_function_call, so the
// button must work without calling it.
TEST_F(MessagePopupTest, WithoutACallbackTheButtonOnlyDismisses) {
  auto popup = Show(std::nullopt);
  Tap(CentreOf(*popup->View()->Button()->_buttonContainer));
  Frames(60);
  EXPECT_EQ(root->ActiveController()->presentedViewController(), nullptr);
}

}  // namespace
