/*
 * Places the items along x, files them in one list per cut and moves the content that carries
 * them. Both ways of adding go through LayOut, which grows _contentSize and refreshes the two
 * scroll limits, while a re-layout rebuilds that size from zero. Drags, glides and ScrollTo clamp
 * the content's x to those limits, which also depend on the width given to SetSize. A drag runs as
 * StartDragContent, then TryDragContent for the moves, then StopDragContent, which glides on with
 * the speed the last move left.
 */
#include "gameplay/shop/shop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "foundation/events/events_manager.h"
#include "gameplay/config/settings_assets.h"
#include "gameplay/events/gameplay_events.h"
#include "gameplay/gestures/screen_points.h"
#include "gameplay/paint/audio_player.h"
#include "gameplay/shop/shop_item.h"
#include "gems/views/gem.h"

namespace Velmo::Gameplay::Sparvo {
namespace {

using Utility::Events::EventsManager;

const ShopConfig& Tray() { return *ShopConfig::InstanceOrDefault(); }

std::string ItemTemplate() { return SparvoGameplayConfig::InstanceOrDefault()->templates.shopItem; }

float WorldX(Engine::Vector2 screen) { return ScreenToWorld(screen).x; }

ShopItemRef RefOf(const Engine::Ref<ShopItem>& item) { return ShopItemRef(item); }

}  // namespace

// Checks the name and logs, without making an item, so the template has to be registered before
// this runs.
void Shop::Init() {
  _hasTemplate = Engine::Templates::Has(ItemTemplate());
  if (!_hasTemplate) Engine::Debug::LogError("[Shop] No item template \"" + ItemTemplate() + "\"");
}

void Shop::SetLocalPosY(float y) {
  Engine::Vector3 p = GetTransform().LocalPosition();
  p.y = y;
  GetTransform().SetLocalPosition(p);
}

void Shop::SetSize(float width, float height) {
  _shopSize = {width, height};
  ComputeCollider();
  ComputeScrollLimits();
}

void Shop::SetColliderAdditionnalSize(float top, float bottom) {
  _additionnalColliderTopSize = top;
  _additionnalColliderBottomSize = bottom;
  ComputeCollider();
}

// The offset moves the extra height to the side it was asked for. Height 100 with 20 on top and 10
// below gives a box 130 high shifted up by 5, from -60 to 70.
void Shop::ComputeCollider() {
  if (!_collider) return;
  _collider->SetSize({_shopSize.x, _shopSize.y + _additionnalColliderTopSize + _additionnalColliderBottomSize});
  _collider->SetOffset({0, (_additionnalColliderTopSize - _additionnalColliderBottomSize) / 2});
}

float Shop::ContentX() const { return _content ? _content->LocalPosition().x : 0; }

void Shop::SetContentX(float x) {
  if (!_content) return;
  Engine::Vector3 p = _content->LocalPosition();
  p.x = x;
  _content->SetLocalPosition(p);
}

void Shop::ComputeScrollLimits() {
  const float w = _shopSize.x, itemSize = Tray().itemSize;
  if (_contentSize <= w) {
    // Item positions are centres and the first is at 0, so the row's middle is (_contentSize -
    // itemSize) / 2. Three items of 60 with gaps of 10 make 200; in a width of 300 both limits are
    // -70 and the centres land at -70, 0 and 70.
    _leftScroll = _rightScroll = (_contentSize - itemSize) * -0.5f;
  } else {
    // Half an item of margin stays free at either end. Width 300, content 500 and items of 60 give
    // a right limit of -350 and a left limit of -90. The content is wider than the tray here, so
    // right does not exceed left, as std::clamp requires.
    _rightScroll = w / 2 - _contentSize;
    _leftScroll = itemSize - w / 2;
  }
}

// The pointer holds until LayOut adds a new cut, which may move the lists in memory.
std::vector<Engine::Ref<ShopItem>>* Shop::ListFor(Gems::ShapeType shape) {
  for (auto& [cut, items] : _gems)
    if (cut == shape) return &items;
  return nullptr;
}

// A _contentSize of zero marks the first item, which gets no gap. With items of 60, itemGap 10 and
// categoryGap 30, the first sits at 0, a second of its category at 70 and the first of the next
// category at 160.
ShopItem& Shop::LayOut(const std::string& gemId, ShopItemType type, const ShopItemConfig& config, bool firstOfCategory) {
  const ShopConfig& tray = Tray();
  Engine::GameObject& object = Engine::Templates::Instantiate(ItemTemplate(), _content);
  ShopItem* item = object.GetComponent<ShopItem>();
  if (_contentSize != 0) _contentSize += firstOfCategory ? tray.categoryGap : tray.itemGap;
  object.GetTransform().SetLocalPosition({_contentSize, 0, 0});
  _contentSize += tray.itemSize;
  // Comes after the placing, because Initialize keeps x and sets its own z, and before the filing,
  // because it creates the gem whose shape picks the list. Without gem data the item is filed
  // under assher.
  item->Initialize(gemId, type, config);
  const Gems::ShapeType cut = item->GetGemInfos() ? item->GetGemInfos()->shape : Gems::ShapeType::assher;
  if (auto* list = ListFor(cut))
    list->emplace_back(item);
  else
    _gems.push_back({cut, {Engine::Ref<ShopItem>(item)}});
  ComputeScrollLimits();
  return *item;
}

ShopItemRef Shop::SilentAdd(const std::string& gemId, ShopItemType type, const ShopItemConfig& config,
                            bool firstOfCategory) {
  ShopItem& item = LayOut(gemId, type, config, firstOfCategory);
  // Jumps to the right limit so that the new last item is in view at once.
  SetContentX(_rightScroll);
  return RefOf(Engine::Ref<ShopItem>(item));
}

// The item is laid out at its final place first, then moved out of sight and animated back: sound,
// slide, shake, pause, scroll to the end, event.
ShopItemRef Shop::Add(const std::string& gemId, ShopItemType type, const ShopItemConfig& config, bool firstOfCategory,
                      bool playSound) {
  const ShopConfig& tray = Tray();
  ShopItem& item = LayOut(gemId, type, config, firstOfCategory);
  // Finishes an addition still running, so the ContentX read below is not a halfway value.
  Engine::Tweening::Complete(ShopGemAddId);
  Engine::Transform& ts = item.GetTransform();
  const float end = ts.LocalPosition().x;
  Engine::Vector3 start = ts.LocalPosition();
  // Just beyond the tray's right edge, converted to content space by subtracting the content's x.
  // Width 300, item 60 and gap 10 give 190 in the tray; with the content at -70 that is a local x
  // of 260.
  start.x = _shopSize.x / 2 + tray.itemSize / 2 + tray.itemGap - ContentX();
  ts.SetLocalPosition(start);

  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId(ShopGemAddId).SetLink(*this);
  if (playSound) sequence.AppendCallback([] { AudioPlayer::PlayShopNextItem(); });
  sequence.Append(Engine::DOLocalMoveX(ts, end, tray.itemAddDuration).SetEase(tray.itemAddEase));
  Engine::Ref<Shop> self(this);
  sequence.AppendCallback([self] {
    if (self) self->ShakeAll(ShakeDirection::Right);
  });
  sequence.AppendInterval(tray.itemAddFocusInterval);
  if (_content)
    sequence.Append(Engine::DOLocalMoveX(*_content, _rightScroll, tray.newItemFocusDuration).SetEase(tray.newItemFocusEase));
  sequence.OnComplete([self] { EventsManager::Invoke(self.Get(), ShopItemAddEvent()); });
  return RefOf(Engine::Ref<ShopItem>(item));
}

// Null, an item without gem data and a cut with no list return false before anything is destroyed.
// _contentSize keeps its value, as the hole stays until a Reorganize call closes it.
bool Shop::Remove(ShopItem* item) {
  if (!item || !item->GetGemInfos()) return false;
  auto* list = ListFor(item->GetGemInfos()->shape);
  if (!list) return false;
  const auto it = std::find_if(list->begin(), list->end(), [&](const Engine::Ref<ShopItem>& r) { return r.Get() == item; });
  const bool found = it != list->end();
  if (found) list->erase(it);
  Engine::Destroy(item->GetGameObject());
  ComputeScrollLimits();
  return found;
}

// The shape narrows the search to one list, then the ID decides. Destroyed items read as null and
// are skipped.
ShopItemRef Shop::Find(const Gems::Gem& gem) {
  if (!gem.GemInfos()) return {};
  auto* list = ListFor(gem.GemInfos()->shape);
  if (!list) return {};
  for (const auto& item : *list)
    if (item && item->GetGemId() == gem.ID()) return RefOf(item);
  return {};
}

// The order is by cut and then by addition, which can differ from left to right after a re-layout
// by index.
std::vector<ShopItemRef> Shop::GetItems() const {
  std::vector<ShopItemRef> out;
  for (const auto& [cut, items] : _gems)
    for (const auto& item : items)
      if (item) out.push_back(RefOf(item));
  return out;
}

std::vector<ShopItemRef> Shop::GetSelectedItems() const {
  std::vector<ShopItemRef> out = GetItems();
  // The references can be dereferenced unchecked because GetItems has dropped the null ones.
  std::erase_if(out, [](const ShopItemRef& item) { return !item->IsSelected(); });
  return out;
}

ShopItemRef Shop::GetFirstSelectedItem() const {
  const auto selected = GetSelectedItems();
  return selected.empty() ? ShopItemRef() : selected.front();
}

std::vector<ShopItemRef> Shop::GetItemsForShape(Gems::ShapeType shape) const {
  std::vector<ShopItemRef> out;
  for (const auto& [cut, items] : _gems)
    if (cut == shape)
      for (const auto& item : items)
        if (item) out.push_back(RefOf(item));
  return out;
}

std::vector<ShopItemRef> Shop::GetSelectedItemsForShape(Gems::ShapeType shape) const {
  std::vector<ShopItemRef> out = GetItemsForShape(shape);
  std::erase_if(out, [](const ShopItemRef& item) { return !item->IsSelected(); });
  return out;
}

ShopItemRef Shop::GetFirstSelectedItemForShape(Gems::ShapeType shape) {
  for (const auto& [cut, items] : _gems)
    if (cut == shape)
      for (const auto& item : items)
        if (item && item->IsSelected()) return RefOf(item);
  return {};
}

void Shop::DeselectAll() {
  for (const auto& [cut, items] : _gems)
    for (const auto& item : items)
      if (item) item->SetSelected(false);
}

void Shop::ShakeAll(ShakeDirection direction) {
  if (!_content) return;
  // Held as references because the callbacks run later, when an item may be gone.
  std::vector<Engine::Ref<ShopItem>> items;
  for (Engine::Transform* child : _content->Children())
    if (ShopItem* item = child->GetGameObject().GetComponent<ShopItem>()) items.emplace_back(item);
  const int n = static_cast<int>(items.size());
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetLink(*this);
  Engine::Random& random = Engine::Random::Default();
  for (int i = 0; i < n; ++i) {
    // The wave starts at the side that was hit, in child order. For five items and Right, the last
    // has no delay and the first waits 0.08 s; Top gives no delay. The random part added below
    // loosens the rhythm.
    const float delay = direction == ShakeDirection::Left    ? i * 0.02f
                        : direction == ShakeDirection::Right ? (n - 1 - i) * 0.02f
                                                             : 0.0f;
    const float at = random.Range(0.0f, 0.099999994f) + delay;
    const int tenths = random.Range(2, 5);
    sequence.InsertCallback(at, [item = items[static_cast<size_t>(i)], tenths] {
      if (item) item->Shake(false, false, tenths / 10.0f);
    });
  }
}

// Repeats LayOut's spacing over the given order, starting from size zero. A re-layout still in
// motion is killed first, so that two tweens do not pull the same items to different places.
void Shop::Relayout(const std::vector<ShopItem*>& order, bool categoryGaps, bool animated) {
  const ShopConfig& tray = Tray();
  _contentSize = 0;
  Engine::Tweening::KillTarget(*this, ReorganizeElementsId);
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId(ReorganizeElementsId).SetTarget(*this).SetLink(*this);
  const ShopItem* previous = nullptr;
  for (ShopItem* item : order) {
    const bool newCategory = categoryGaps && previous && previous->GetGemInfos() && item->GetGemInfos() &&
                             previous->GetGemInfos()->shape != item->GetGemInfos()->shape;
    if (_contentSize != 0) _contentSize += newCategory ? tray.categoryGap : tray.itemGap;
    Engine::Transform& ts = item->GetTransform();
    if (animated)
      sequence.Join(Engine::DOLocalMoveX(ts, _contentSize, 0.3f).SetEase(Engine::Ease::OutSine));
    else
      ts.SetLocalPosition({_contentSize, 0, 0});
    _contentSize += tray.itemSize;
    ComputeScrollLimits();
    previous = item;
  }
}

void Shop::ReorganizeElementsByIndex(bool animated) {
  std::vector<ShopItem*> order;
  for (const auto& [cut, items] : _gems)
    for (const auto& item : items)
      if (item) order.push_back(item.Get());
  // A stable sort keeps items with equal indexes, such as the initial -1, in list order.
  std::stable_sort(order.begin(), order.end(), [](const ShopItem* a, const ShopItem* b) { return a->Index() < b->Index(); });
  Relayout(order, false, animated);
}

// The lists are already grouped by cut, so walking them in turn gives the category order without
// sorting.
void Shop::ReorganizeElementsByCategory(bool animated) {
  std::vector<ShopItem*> order;
  for (const auto& [cut, items] : _gems)
    for (const auto& item : items)
      if (item) order.push_back(item.Get());
  Relayout(order, true, animated);
}

void Shop::StopScroll() { Engine::Tweening::Kill(ShopScrollId); }

void Shop::AutoScroll() {
  if (!_content) return;
  SetContentX(_leftScroll);
  const float speed = Tray().presentationScrollSpeed;
  // Distance over speed: from -90 to -350 at 100 units a second takes 2.6 s. A speed of zero or
  // less gives duration 0 instead of a division by zero.
  const float duration = speed > 0 ? (_leftScroll - _rightScroll) / speed : 0;
  Engine::DOLocalMoveX(*_content, _rightScroll, duration)
      .SetEase(Engine::Tweening::DefaultEase())
      .SetId(ShopScrollId)
      .SetLink(*this);
}

void Shop::ScrollTo(const ShopItemRef& item, bool animate) {
  StopScroll();
  // IShopItem is a virtual base, so a static_cast down is not possible. A null item gives null
  // here and ends the call, with any running scroll already stopped.
  auto* locatable = dynamic_cast<ILocatableShopItem*>(item.Get());
  if (!locatable || !_content) return;
  // World x 0 in content space; the item's distance from it is how far the content must move to
  // bring the item there. With the content at -90 in a tray at 0, the origin is 90, so an item at
  // 210 gives a target of -210.
  const float origin = _content->InverseTransformPoint({0, 0, 0}).x;
  const float target = std::clamp(ContentX() - (locatable->GetPosition().x - origin), _rightScroll, _leftScroll);
  if (!animate) {
    SetContentX(target);
    return;
  }
  const ShopConfig& tray = Tray();
  Engine::DOLocalMoveX(*_content, target, tray.itemFocusDuration)
      .SetEase(tray.itemFocusEase)
      .SetId(ShopScrollId)
      .SetLink(*this);
}

void Shop::StartDragContent(Engine::Vector2 p) {
  StopScroll();
  _speed = 0;
  _lastScrollTime = Engine::Time::GameTimeDouble();
  // The fixed distance between content and finger. Content at -90 and finger at 40 give -130; when
  // the finger moves to 10, the content goes to -120.
  _startScrollPoint = ContentX() - WorldX(p);
}

bool Shop::TryDragContent(Engine::Vector2 p) {
  StopScroll();
  const double now = Engine::Time::GameTimeDouble();
  const double elapsed = now - _lastScrollTime;
  // A second call at the same game time has no elapsed time to divide by, so it moves nothing and
  // reports success.
  if (std::abs(elapsed) <= 1e-6 * std::max(std::abs(now), std::abs(_lastScrollTime))) return true;
  float x = _startScrollPoint + WorldX(p);
  bool result = true;
  if (x < _rightScroll) {
    ShakeAll(ShakeDirection::Right);
    result = false;
  } else if (x > _leftScroll) {
    ShakeAll(ShakeDirection::Left);
    result = false;
  }
  x = std::clamp(x, _rightScroll, _leftScroll);
  // Measured before the content moves and after clamping, so pushing against an end leaves a speed
  // of 0 and no glide. A move of 5 units in 0.02 s gives 250 units a second.
  _speed = static_cast<float>((x - ContentX()) / elapsed);
  _lastScrollTime = now;
  SetContentX(x);
  return result;
}

// Tweens the speed, not the position: it falls from the last drag speed to 0 while the updates add
// speed times frame time. The scroll id lets the next touch stop the glide.
void Shop::StopDragContent() {
  Engine::Ref<Shop> self(this);
  Engine::Tweening::Float(_speed, 0, _deccelerationTime, [self](float v) {
    if (!self) return;
    self->SetContentX(std::clamp(self->ContentX() + v * Engine::Time::DeltaTime(), self->_rightScroll, self->_leftScroll));
  })
      .SetEase(_deccelerationEase)
      .SetId(ShopScrollId)
      .SetLink(*this);
}

}  // namespace Velmo::Gameplay::Sparvo
