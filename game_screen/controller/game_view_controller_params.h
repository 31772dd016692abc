#pragma once
// GameViewControllerParams: the game screen's parameter asset ("GameViewControllerParams" in
// the controller parameter bank): its theming id, the default looks of the board and of each
// mode, the symbolism message, the colours on the theme background, the templates and
// parameters of the views it makes, and how the ad-banner strip comes and goes.
//
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "game_screen/messages/how_to_play_view.h"
#include "game_screen/modes/custom_by_numbers_mode_config.h"
#include "game_screen/modes/custom_free_mode_config.h"
#include "game_screen/modes/number_coloring_mode_config.h"
#include "game_screen/modes/tutorial_mode_config.h"
#include "game_screen/shop/sparvo_shop_view.h"
#include "game_screen/views/sparvo_background_view.h"
#include "gameplay/board/board_view.h"
#include "ui/controllers/ui_animation_position.h"
#include "ui/typed_views/param_controller.h"
#include "ui_components/controls/ad_banner_background_view.h"

namespace Velmo::Sparvo {

class GameViewControllerParams : public UI::ParamController {
 public:
  static constexpr const char* kName = "GameViewControllerParams";

  std::string CustomizeId;
  Gameplay::Sparvo::BoardView::Config BoardViewConfig;
  Sparvo::NumberColoringModeConfig NumberColoringModeConfig;
  Sparvo::CustomFreeModeConfig CustomFreeModeConfig;
  Sparvo::TutorialModeConfig TutorialModeConfig;
  CustomByNumbersModeConfig ByNumbersModeConfig;
  std::string SymbolismMessageTextFontStyle;
  Engine::Color SymbolismMessageTextColor{0, 0, 0, 1};
  Engine::Color SymbolismMessageBackgroundBlurColor{0, 0, 0, 0};
  Engine::Color CompleteViewColor{1, 1, 1, 1};
  Engine::Color BoardViewColor{1, 1, 1, 1};
  std::string SparvoBackgroundViewTemplate = "SparvoBackgroundView";
  std::shared_ptr<Sparvo::SparvoBackgroundViewParam> SparvoBackgroundViewParam;
  std::string SparvoShopViewTemplate = "SparvoShopView";
  std::shared_ptr<Sparvo::SparvoShopViewParam> SparvoShopViewParam;
  std::string HowToPlayViewTemplate = "HowToPlayView";
  std::shared_ptr<Sparvo::HowToPlayViewParam> HowToPlayViewParam;
  std::string ClosableAdBannerBackgroundTemplate = "ClosableAdBannerBackgroundView";
  std::shared_ptr<Components::ParamViewClosableAdBannerBackground> ParamViewClosableAdBannerBackground;
  UI::UIAnimationPosition AdBannerShowedPosition = UI::UIAnimationPosition::Bottom;
  UI::UIAnimationPosition AdBannerHiddenPosition = UI::UIAnimationPosition::OffscreenBottom;
  float AdBannerAppearDuration = 0.25f;
  Engine::Ease AdBannerAppearEase = Engine::Ease::InCubic;
  float AdBannerDisappearDuration = 0.25f;
  Engine::Ease AdBannerDisappearEase = Engine::Ease::InCubic;

  void Read(const Engine::AssetReader& r) override;
};

}  // namespace Velmo::Sparvo
