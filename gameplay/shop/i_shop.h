#pragma once
// The gem tray's interfaces: the game modes, the gesture handler and the game screen use the
// tray (Shop) and its items (ShopItem) through them. Items travel as Engine::Ref, which reads
// as null once the item's scene object is destroyed.
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "gems/catalogue/shape_type.h"

namespace Velmo::Gems {
class Gem;
struct GemInfos;
}  // namespace Velmo::Gems

namespace Velmo::Gameplay::Sparvo {

// GEM: an unlocked gem; EMBOSS: a locked gem shown as its emboss.
enum class ShopItemType { GEM = 0, EMBOSS = 1 };

// Whether a colour setting overrides the default: it differs from transparent black (all four
// components zero), within the engine's colour tolerance.
bool IsColorOverride(const Engine::Color& color);

// The look of a tray item, set by the game screen per mode.
struct ShopItemConfig {
  std::string IndicatorFontStyle;
  Engine::Color IndicatorsColor{0, 0, 0, 0};  // all zero: the gem's own first colour
  bool EnableGemShadow = false;
  bool UseDots = false;                       // the selection shows as a dot
  std::string EmbossVariant;                  // emboss sprite variant of locked items
  bool HasIndicatorsColorOverride() const;
};

class IShopItem {
 public:
  virtual ~IShopItem() = default;
  virtual bool IsSelected() const = 0;
  virtual bool IsUnlocked() const = 0;
  virtual Engine::Vector3 GetItemPosition() const = 0;
  virtual const Gems::GemInfos* GetGemInfos() const = 0;
  virtual std::string GetGemId() const = 0;
  virtual void Show() = 0;
  virtual void Show(float duration) = 0;
  virtual void Hide() = 0;
};

class ISelectableShopItem : public virtual IShopItem {
 public:
  virtual void SetSelected(bool selected) = 0;
};

class ILocatableShopItem : public virtual IShopItem {
 public:
  virtual Engine::Vector3 GetPosition() const = 0;
};

class IShakableShopItem : public virtual IShopItem {
 public:
  virtual void Shake(bool vfx, bool sfx, float duration) = 0;
};

class IIndexableShopItem : public virtual IShopItem {
 public:
  virtual void SetIndex(int index) = 0;
};

using ShopItemRef = Engine::Ref<IShopItem>;
class IShop;
using ShopRef = Engine::Ref<IShop>;

class IShop {
 public:
  virtual ~IShop() = default;
  virtual ShopItemRef Find(const Gems::Gem& gem) = 0;
  virtual ShopItemRef GetFirstSelectedItemForShape(Gems::ShapeType shape) = 0;
};

class IGrowableShop : public virtual IShop {
 public:
  virtual ShopItemRef SilentAdd(const std::string& gemId, ShopItemType type, const ShopItemConfig& config,
                                bool firstOfCategory) = 0;
  virtual ShopItemRef Add(const std::string& gemId, ShopItemType type, const ShopItemConfig& config,
                          bool firstOfCategory, bool playSound) = 0;
};

class IScrollableShop : public virtual IShop {
 public:
  virtual void AutoScroll() = 0;
  virtual void ScrollTo(const ShopItemRef& item, bool animate) = 0;
};

class IDraggableShop : public virtual IShop {
 public:
  virtual void StartDragContent(Engine::Vector2 screenPosition) = 0;
  virtual bool TryDragContent(Engine::Vector2 screenPosition) = 0;
  virtual void StopDragContent() = 0;
};

}  // namespace Velmo::Gameplay::Sparvo
