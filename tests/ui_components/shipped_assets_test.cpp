// The shipped parameter assets and templates of the components read without authoring errors.
#include <gtest/gtest.h>

#include "engine/core/templates.h"
#include "tests/ui_components/component_test.h"
#include "ui/typed_views/param_controller_bank.h"
#include "ui_components/controls/ad_banner_background_view.h"
#include "ui_components/controls/horizontal_tag_selector.h"
#include "ui_components/controls/icon_toggle_button.h"
#include "ui_components/controls/image_view.h"
#include "ui_components/controls/text_button_view.h"
#include "ui_components/controls/text_with_background_view.h"
#include "ui_components/controls/velmo_gauge.h"
#include "ui_components/popups/message_popup_controller.h"

namespace {

// The base fixture supplies the canvas under which the templates are built.
class ShippedAssetsTest : public Testing::ComponentTest {};

TEST_F(ShippedAssetsTest, EveryParameterAssetAndTemplateReads) {
  // Pairs of a type name and a resource path. The type is a string because the loader looks it up
  // by name, so a misspelt type fails here just as a broken asset does.
  const std::pair<const char*, const char*> assets[] = {
      {"ParamViewVelmoButtonT", "ParamViews/Buttons/MagicGemButton"},
      {"ParamViewVelmoButtonT", "ParamViews/Buttons/SkipButton"},
      {"ParamViewVelmoButtonT", "ParamViews/Buttons/NextButton"},
      {"ParamViewVelmoButtonT", "ParamViews/Buttons/CounterButton"},
      {"ParamViewVelmoButtonT", "ParamViews/Buttons/TimerBoosterButton"},
      {"ParamViewVelmoButtonT", "ParamViews/MessagePopup/MessagePopupButton"},
      {"ParamViewText", "ParamViews/MessagePopup/MessagePopupTitle"},
      {"ParamViewText", "ParamViews/MessagePopup/MessagePopupText"},
      {"ParamViewMessagePopup", "ParamViews/MessagePopup/ParamViewMessagePopup"},
      {"ParamViewIconButton", "ParamViews/IconButton"},
      {"ParamViewIconButton", "ParamViews/AdBanner/AdBannerCloseButton"},
      {"ParamViewClosableAdBannerBackground", "ParamViews/AdBanner/ClosableAdBannerBackground"},
      {"ParamViewAdBannerBackground", "ParamViews/AdBanner/AdBannerBackground"},
  };
  // EXPECT rather than ASSERT, so one run reports all the assets that fail, each with its path.
  for (const auto& [type, resource] : assets) EXPECT_NO_THROW(Velmo::UI::ParamViewTypes::Load(type, resource)) << resource;
  // Fills the bank that the lookup by name below reads from.
  Velmo::UI::ParamControllerBank::LoadUIControllerParamBank();
  const auto popup = Velmo::UI::ParamControllerBank::GetParamController<Velmo::Components::ParamControllerMessagePopup>(
      "ParamControllerMessagePopup");
  // The same template name is built further down, which ties the parameters to a template that
  // does hold a MessagePopupView.
  EXPECT_EQ(popup->MessagePopupViewTemplate, "MessagePopupView");
  // Stops the test here if the nested parameters are missing, as the next line reads through the
  // pointer.
  ASSERT_NE(popup->ParamViewMessagePopup, nullptr);
  EXPECT_NE(popup->ParamViewMessagePopup->ButtonParams, nullptr);
  // Each template builds its component on its root.
  const auto builds = [&]<class T>(const char* name) {
    // Stays null when Instantiate throws. EXPECT_NO_THROW records the failure and goes on, so the
    // check after it tests the pointer before asking for the component.
    Engine::GameObject* root = nullptr;
    EXPECT_NO_THROW(root = &Engine::Templates::Instantiate(name, &canvas.GetTransform())) << name;
    // GetComponent is asked on the root itself, so a template that carries its component on a
    // child fails.
    EXPECT_TRUE(root && root->GetComponent<T>()) << name;
  };
  using namespace Velmo::Components;
  // The lambda's type parameter appears in none of its arguments and cannot be deduced, so it has
  // to be given through an explicit operator() call.
  builds.operator()<Bullet>("Bullet");
  builds.operator()<BulletWithIcon>("BulletWithIcon");
  builds.operator()<VelmoButtonT>("VelmoButtonT");
  builds.operator()<IconButton>("IconButton");
  builds.operator()<IconToggleButton>("IconToggleButton");
  builds.operator()<TextView>("TextView");
  builds.operator()<TextButtonView>("TextButtonView");
  builds.operator()<TextWithBackgroundView>("TextWithBackgroundView");
  builds.operator()<ImageView>("ImageView");
  builds.operator()<HorizontalTagSelectorCollectionView>("HorizontalTagSelectorCollectionView");
  // A second template for the same component: the two may differ in content, but both must give a
  // HorizontalTagSelectorCollectionView.
  builds.operator()<HorizontalTagSelectorCollectionView>("FavoriteCategoryTagSelector");
  builds.operator()<HorizontalTagSelectorCell>("HorizontalTagSelectorCell");
  builds.operator()<VelmoGauge>("VelmoGauge");
  builds.operator()<MessagePopupView>("MessagePopupView");
  builds.operator()<AdBannerBackgroundView>("AdBannerBackgroundView");
  builds.operator()<ClosableAdBannerBackgroundView>("ClosableAdBannerBackgroundView");
}

}  // namespace
