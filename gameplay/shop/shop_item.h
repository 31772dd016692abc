#pragma once
// ShopItem: one item of the gem tray, made from the template "ShopItem" (shop_templates.h). It
// shows its gem, or for a locked gem the cut's emboss, with optional indicators: the step
// number, a check mark, a selection dot and a progress ring, all in one indicator colour.
// Its collider is the item's touch area; it sits at local depth -1 so that it wins over the
// board collider behind it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "gameplay/shop/i_shop.h"

namespace Engine {
class BoxCollider2D;
class SpriteRenderer;
class Transform;
class WorldText;
}  // namespace Engine
namespace Velmo::UI {
class SpriteRendererRadialFill;
}

namespace Velmo::Gameplay::Sparvo {

class ShopItem : public Engine::Component,
                 public ISelectableShopItem,
                 public ILocatableShopItem,
                 public IShakableShopItem,
                 public IIndexableShopItem {
 public:
  using Config = ShopItemConfig;
  enum class Animations { NONE = 0, SELECT = 1, SHAKE = 2 };
  static constexpr const char* AlphaFadeId = "AlphaFade";

  // The template's parts (set by the template builder).
  Engine::Transform* _visualContainer = nullptr;
  Engine::Ref<Gems::Gem> gem;
  Engine::Ref<Engine::BoxCollider2D> collider;
  Engine::Ref<Engine::SpriteRenderer> emboss;
  Engine::Ref<Engine::WorldText> number;
  Engine::Ref<Engine::SpriteRenderer> check, dot, progressCircleBackground, progressCircle;
  Engine::Ref<UI::SpriteRendererRadialFill> progressCircleRadialFill;
  Engine::Ref<Engine::SpriteRenderer> progressCircleStartingDot, progressCircleEndingDot;
  Engine::Transform* progressCircleEndingDotPivot = nullptr;

  void Initialize(const std::string& gemId, ShopItemType type, const Config& config);

  void SetIndicatorsColor(Engine::Color color);
  void SetIndex(int index) override;
  void SetIndexVisible(bool visible);
  void SetCheckVisible(bool visible);
  void SetDotVisible(bool visible);
  void SetProgressCircleVisible(bool visible);
  void SetProgressCircleProgress(float progress);
  void SetSelected(bool selected) override;
  void Shake(bool vfx, bool sfx, float duration) override;

  bool IsSelected() const override { return _isSelected; }
  bool IsUnlocked() const override { return _isUnlocked; }
  Engine::Vector3 GetItemPosition() const override;
  Engine::Vector3 GetPosition() const override;
  const Gems::GemInfos* GetGemInfos() const override;
  std::string GetGemId() const override;
  void Show() override;
  void Show(float duration) override;
  void Hide() override;
  void Hide(float duration);

  int Index() const { return index; }
  Animations CurrentAnimation() const { return _animation; }
  const Config& GetConfig() const { return _config; }
  Engine::Color IndicatorsColor() const { return indicatorsColor_; }
  // The number's text and whether it shows.
  std::string NumberText() const;
  bool IsNumberVisible() const;

 private:
  void Fade(float alpha, float duration);
  void ShowNumber(bool visible);

  Config _config;
  Animations _animation = Animations::NONE;
  bool _showNumber = false, _showCheck = false, _showProgressCircle = false, _showDot = false;
  bool _isSelected = false, _isUnlocked = false;
  int index = -1;
  Engine::Color indicatorsColor_{1, 1, 1, 1};
};

}  // namespace Velmo::Gameplay::Sparvo
