#pragma once
// PaintEngine: turns paint orders into gems that fly from the tray into the board's slots. An
// order marks its slot InFillingQueue at once; at each fixed step a share of the waiting orders
// starts (PaintQueueDrain), so a fast stroke over hundreds of slots spreads its flights while a
// single order starts at the next step. It also flies dropped gems, gems sent back to the tray
// and gems taken off the board, fills a whole step by itself, replays a finished artwork, and
// keeps the paint effect under the finger.
//
// An order whose slot no longer waits in the queue when its turn comes (queued twice, or
// emptied by ForceEmptyAnimationQueue) is skipped; a landing gem whose pair the board refuses
// (its slot holds another gem) is destroyed, so no gem is ever left on the board unpaired.
//
// Made from the template "PaintEngine" by the game session; main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "gameplay/board/board_view_pair.h"
#include "gameplay/paint/paint_queue_drain.h"
#include "gameplay/shop/i_shop.h"

namespace Engine {
class Camera;
}
namespace Velmo::VFX {
class PaintParticleSystem;
class DropGemParticleSystem;
}  // namespace Velmo::VFX

namespace Velmo::Gameplay::Sparvo {

class BoardSlot;
class BoardView;
class GameManager;

class PaintEngine : public Engine::Component {
 public:
  struct GemAnimationData {
    ShopItemRef source;
    Engine::Ref<BoardSlot> slot;
  };

  // The template "PaintEngine" (once per process).
  static void RegisterTemplate();
  void Init(GameManager& manager, bool enableGemShadows);

  void AddSlotFillingToAnimationQueue(BoardSlot& slot, const ShopItemRef& source);
  // Queued slots still waiting go back to Empty; the orders are dropped without events.
  void ForceEmptyAnimationQueue();
  void DropGem(const ShopItemRef& source, Gems::Gem& gem, BoardSlot& slot);
  void AnimateGemToShop(Gems::Gem& gem, const ShopItemRef& shopItem);
  void AnimateGemRemovalFromSlotToShop(const BoardViewPair& pair, bool pan);
  // Places a gem of gemId on every slot in turn over min(autoFillDurationPerGem x n,
  // autoFillMaxDuration); the callback runs at the end. The tween has the id
  // "PaintingSequence".
  Engine::Tween AnimateSlotFilling(std::vector<BoardSlot*> slots, const std::string& gemId,
                                   std::function<void()> callback);
  void AnimateReplay(std::function<void()> callback);

  void StartPaintEffectFollow(bool effectAutoAdaptation);
  void StopPaintEffectFollow(bool clear);
  void SetGemIDForVFX(const std::string& gemId);

  // Readings.
  int QueueLength() const { return static_cast<int>(queueCount_); }
  const PaintQueueDrain& Drain() const { return drain_; }
  int InProgress(const std::string& gemKey) const;
  bool IsPaintEffectFollowing() const { return _isPaintEffectFollowingUserInput; }
  VFX::PaintParticleSystem* PaintEffect() const { return _paintSparvoVFX.Get(); }

  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void AnimateFromAnimationData(const GemAnimationData& data);
  // The landing of a flight: the gem settles, its pair joins the board, the event goes out.
  void Attach(const BoardViewPair& pair, const ShopItemRef& source, bool drop);
  // The attach callback a flight handler gets: it names a landing record kept while the gem
  // flies, so that it is small enough for std::function to hold without allocating. Calling it
  // a second time does nothing.
  std::function<void()> LandingCallback(const BoardViewPair& pair, const ShopItemRef& source, bool drop);
  static void Land(std::uint32_t index, std::uint32_t serial);
  VFX::PaintParticleSystem& MakePaintEffect();
  void Push(GemAnimationData data);
  GemAnimationData Pop();
  int& CountOf(const std::string& key);

  GameManager* _manager = nullptr;
  Engine::Ref<BoardView> _board;
  Engine::Ref<Engine::Camera> _gameCamera;
  // The queue, a ring over a vector that only grows: steady painting allocates nothing.
  std::vector<GemAnimationData> queue_;
  size_t queueHead_ = 0, queueCount_ = 0;
  PaintQueueDrain drain_;
  int _minGemCountToDequeueBySec = 20;
  std::unordered_map<std::string, int> _animationInProgressCounts;
  Engine::Ref<VFX::PaintParticleSystem> _paintSparvoVFX;
  Engine::Ref<VFX::DropGemParticleSystem> _dropGemVFX;
  bool _isPaintEffectFollowingUserInput = false;
  bool _isPaintEffectAdaptingAspect = false;
  std::string _currentPaintEffectGemInfosId;
  bool _enableGemShadows = true;
};

}  // namespace Velmo::Gameplay::Sparvo
