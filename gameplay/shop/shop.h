#pragma once
// Shop: the gem tray, a horizontal strip of items (ShopItem) under a content transform that
// scrolls along x. Items sit left to right from x 0 in steps of itemSize + itemGap (ShopConfig),
// a first item of a category categoryGap after the previous; the content scrolls between two
// limits, or stays centred while the items fit. Dragging the content keeps the touched point
// under the finger and glides on for half a second after the finger lifts; hitting an end
// shakes every item from that side. New items can slide in from the right; a re-layout after
// removals closes the gaps in index order.
//
// Tween ids: "ShopGemAdd" (an animated addition), "ShopScroll" (every scroll, drag glide and
// auto-scroll; a new one stops the last), "ReorganizeElements" (an animated re-layout). All are
// linked to the tray and end with it.
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "gameplay/shop/i_shop.h"

namespace Engine {
class BoxCollider2D;
class Transform;
}  // namespace Engine

namespace Velmo::Gameplay::Sparvo {

class ShopItem;

class Shop : public Engine::Component, public IGrowableShop, public IScrollableShop, public IDraggableShop {
 public:
  static constexpr const char* ShopGemAddId = "ShopGemAdd";
  static constexpr const char* ShopScrollId = "ShopScroll";
  static constexpr const char* ReorganizeElementsId = "ReorganizeElements";
  enum class ShakeDirection { Left = 0, Top = 1, Right = 2 };

  // The template's parts (set by the template builder).
  Engine::Ref<Engine::BoxCollider2D> _collider;
  Engine::Transform* _content = nullptr;

  // Finds the item template named by SparvoGameplayConfig.templates.shopItem.
  void Init();
  void SetLocalPosY(float y);
  void SetSize(float width, float height);
  void SetColliderAdditionnalSize(float top, float bottom);

  ShopItemRef SilentAdd(const std::string& gemId, ShopItemType type, const ShopItemConfig& config,
                        bool firstOfCategory) override;
  ShopItemRef Add(const std::string& gemId, ShopItemType type, const ShopItemConfig& config, bool firstOfCategory,
                  bool playSound) override;
  // Destroys the item; false when it was not in the tray. The others keep their places.
  bool Remove(ShopItem* item);

  ShopItemRef Find(const Gems::Gem& gem) override;
  ShopItemRef GetFirstSelectedItemForShape(Gems::ShapeType shape) override;
  ShopItemRef GetFirstSelectedItem() const;
  std::vector<ShopItemRef> GetItems() const;
  std::vector<ShopItemRef> GetSelectedItems() const;
  std::vector<ShopItemRef> GetItemsForShape(Gems::ShapeType shape) const;
  std::vector<ShopItemRef> GetSelectedItemsForShape(Gems::ShapeType shape) const;
  void DeselectAll();

  void ShakeAll(ShakeDirection direction);
  void ReorganizeElementsByIndex(bool animated);
  void ReorganizeElementsByCategory(bool animated);

  void StopScroll();
  void AutoScroll() override;
  void ScrollTo(const ShopItemRef& item, bool animate) override;
  void StartDragContent(Engine::Vector2 screenPosition) override;
  bool TryDragContent(Engine::Vector2 screenPosition) override;
  void StopDragContent() override;

  float ContentSize() const { return _contentSize; }
  float LeftScroll() const { return _leftScroll; }
  float RightScroll() const { return _rightScroll; }
  float ContentX() const;
  Engine::Vector2 ShopSize() const { return _shopSize; }

 private:
  ShopItem& LayOut(const std::string& gemId, ShopItemType type, const ShopItemConfig& config, bool firstOfCategory);
  void ComputeScrollLimits();
  void ComputeCollider();
  void SetContentX(float x);
  std::vector<Engine::Ref<ShopItem>>* ListFor(Gems::ShapeType shape);
  void Relayout(const std::vector<ShopItem*>& order, bool categoryGaps, bool animated);

  float _contentSize = 0;
  float _leftScroll = 0;
  float _rightScroll = 0;
  double _lastScrollTime = 0;
  float _startScrollPoint = 0;
  float _speed = 0;
  float _deccelerationTime = 0.5f;
  Engine::Ease _deccelerationEase = Engine::Ease::OutSine;
  bool _hasTemplate = false;
  // One list per cut, in the order the cuts first came; each in order of addition.
  std::vector<std::pair<Gems::ShapeType, std::vector<Engine::Ref<ShopItem>>>> _gems;
  Engine::Vector2 _shopSize;
  float _additionnalColliderTopSize = 0;
  float _additionnalColliderBottomSize = 0;
};

}  // namespace Velmo::Gameplay::Sparvo
