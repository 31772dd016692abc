#pragma once
// BoosterButton: a booster's icon with two counter bubbles, the top one for the boosters owned
// (its number, or its icon when none are left) and the bottom one for the refill text
// ("sort.boosterplus"). With the free display both bubbles are hidden.
#include "engine/tween/tween.h"
#include "ui_components/controls/bullet.h"
#include "ui_components/controls/icon_button_base.h"

namespace Velmo::Components {

class BoosterButton;

class ParamViewBoosterButton : public ParamViewIconButtonBase {
 public:
  std::shared_ptr<Engine::Sprite> Icon;
  Engine::Color IconColor{0, 0, 0, 0};
  float TopBulletSizeRatio = 0.4f;
  float BottomBulletSizeRatio = 0.4f;
  void Read(const Engine::AssetReader& r) override;
};

class DynamicParamBoosterButton : public DynamicParamIconButtonBase {
 public:
  std::shared_ptr<Engine::Sprite> Icon;  // replaces the themed icon when set
};

namespace BoosterButtonTypes {
class IBoosterButtonEvents : public virtual IIconButtonBaseEvents {
 public:
  virtual void OnClick(BoosterButton& button) = 0;
};
}  // namespace BoosterButtonTypes

class BoosterButton
    : public IconButtonBase<ParamViewBoosterButton, DynamicParamBoosterButton, BoosterButtonTypes::IBoosterButtonEvents> {
 public:
  using IBoosterButtonEvents = BoosterButtonTypes::IBoosterButtonEvents;
  static constexpr const char* LOC_REFILL = "sort.boosterplus";

  Engine::Ref<Engine::UI::Image> _icon;
  Engine::Ref<UI::RectFrame> _topBulletContainer;
  Engine::Ref<UI::RectFrame> _bottomBulletContainer;
  Engine::Ref<BulletWithIcon> _topBullet;
  Engine::Ref<Bullet> _bottomBullet;

  std::string CustomizeIdFallback() const override { return "BoosterButton"; }
  void SetIconPreserveAspect(bool enabled) override;
  void Init() override;
  void SetLayout() override;

  int BoosterCount() const { return _boosterCount; }
  void SetBoosterCount(int value, bool setFreeDisplay);
  // The number at once; the bubbles show, hide and switch mode by the old and new counts.
  Engine::Sequence AnimateBoosterCount(int value, bool setFreeDisplay, float duration);
  void SetRefillCount(int value);

 private:
  int _boosterCount = 0;
};

}  // namespace Velmo::Components
