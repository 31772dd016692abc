#pragma once
// The parameter assets of the styled button: ParamViewVelmoButtonT, with references to the
// assets of its counter bubble (ParamViewVelmoButtonT_Bullet) and of its icon
// (ParamViewVelmoButtonT_Icon). Every ratio is a fraction of the button box's height.
//
//   {"ButtonWidth": {"_sizePercentage": 100}, "ButtonId": "Palette", "TextLocKey": "palette",
//    "TextFontStyle": "LinealBold", "ButtonTopColor": "#FF8FB1", "AdaptToTextWidth": true,
//    "Config": {"TextSizeRatio": 0.45}, "Icon": "ParamViews/Buttons/PaletteIcon"}
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "ui/typed_views/alignment.h"
#include "ui/typed_views/param_view.h"
#include "ui/typed_views/size_percentage_constrained.h"

namespace Velmo::Components {

class ParamViewVelmoButtonT_Bullet : public Engine::EditorAsset {
 public:
  float SizeRatio = 0.416f;
  void Read(const Engine::AssetReader& r) override;
};

class ParamViewVelmoButtonT_Icon : public Engine::EditorAsset {
 public:
  enum class IconPosition { Left = 0, Right = 1 };
  std::shared_ptr<Engine::Sprite> Sprite;
  IconPosition Position = IconPosition::Left;
  Engine::Color Color{1, 1, 1, 1};
  float SizeRatio = 0.8f;
  float MarginRatio = 0;
  float TextMarginRatio = 0.25f;
  void Read(const Engine::AssetReader& r) override;
};

class ParamViewVelmoButtonT : public UI::ParamView {
 public:
  struct ButtonConfig {
    float TextSizeRatio = 0.63f;
    float TextHorizontalMarginRatio = 0.5f;
    Engine::Vector2 MinTouchSize{50, 50};
  };

  UI::UIUtils::SizePercentageConstrained ButtonWidth{100, false, 0, false, 0};
  UI::UIUtils::SizePercentageConstrained ButtonHeight{100, false, 0, false, 0};
  std::string ButtonId;
  std::string CustomizeId;
  std::string TextLocKey;
  std::string TextFontStyle;
  bool SoundPlayer = true;  // kept for the assets; the button does not read it
  std::string OnClickAudioID = "Oblong";
  Engine::Color ButtonTextColor{0, 0, 0, 1};
  Engine::Color ButtonTopColor{1, 1, 1, 1};
  Engine::Color ButtonBottomColor{1, 1, 1, 1};
  float GrayedAlpha = 0.7f;
  bool AdaptToTextWidth = false;
  UI::UIUtils::Alignment Alignment = UI::UIUtils::Alignment::Center;
  ButtonConfig Config;
  std::shared_ptr<ParamViewVelmoButtonT_Bullet> Bullet;
  std::shared_ptr<ParamViewVelmoButtonT_Icon> Icon;

  void Read(const Engine::AssetReader& r) override;
};

}  // namespace Velmo::Components
