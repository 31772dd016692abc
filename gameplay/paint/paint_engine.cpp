/*
 * Moves gems onto the board and off it, and drives the paint and drop effects. A painted gem waits
 * in a ring queue, is started by FixedUpdate through AnimateFromAnimationData, and flies under an
 * AnimationsManager handler whose callback leads through Land to Attach, which puts the pair on
 * the board. A dropped gem joins that path at the flight. Both raise a count per gem id at the
 * start and lower it in Attach. Init has to run first, as it supplies the manager, board, camera
 * and effects used by the rest.
 */
#include "gameplay/paint/paint_engine.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "foundation/events/events_manager.h"
#include "gameplay/board/board_slot.h"
#include "gameplay/board/board_view.h"
#include "gameplay/config/settings_assets.h"
#include "gameplay/events/gameplay_events.h"
#include "gameplay/gestures/screen_points.h"
#include "gameplay/paint/animations_manager.h"
#include "gameplay/paint/audio_player.h"
#include "gameplay/paint/gem_extensions.h"
#include "gameplay/session/game_manager.h"
#include "gems/catalogue/gem_db.h"
#include "gems/views/gem.h"
#include "gems/vfx/effects/effects.h"
#include "gems/vfx/particle_extensions.h"
#include "gems/vfx/vfx_manager.h"

namespace Velmo::Gameplay::Sparvo {
namespace {

using Utility::Events::EventsManager;
using AddPaint = BoardAnimationEvent::Add::Paint;
using AddDrop = BoardAnimationEvent::Add::Drop;

// The landings of the flights in the air, reused (main thread). A record whose engine or gem
// went is taken back when a new flight finds none free: its flight was killed with its gem, and
// a late call finds another serial and does nothing.
struct Landing {
  Engine::Ref<PaintEngine> engine;
  BoardViewPair pair;
  ShopItemRef source;
  // Chooses the event sent at the landing: AddDrop when set, AddPaint otherwise.
  bool drop = false;
  // Set while a callback may still claim the record; cleared when the record is given back.
  bool waiting = false;
  // Tells this flight from earlier ones that used the same record.
  std::uint32_t serial = 0;
};

// A pool addressed by index, because records may move when the vector grows. An index is in the
// free list or belongs to one flight.
struct Landings {
  std::vector<Landing> records;
  std::vector<std::uint32_t> free;
  std::uint32_t nextSerial = 1;

  // The record returned is neither free nor waiting until the caller fills it in. Stale records
  // are searched for just when the free list is empty, so the usual case costs no scan.
  std::uint32_t Take() {
    if (free.empty())
      for (std::uint32_t i = 0; i < records.size(); ++i)
        if (records[i].waiting && (!records[i].engine || !records[i].pair.gem)) Give(i);
    if (free.empty()) {
      records.emplace_back();
      return static_cast<std::uint32_t>(records.size() - 1);
    }
    const std::uint32_t index = free.back();
    free.pop_back();
    return index;
  }
  void Give(std::uint32_t index) {
    // Resetting drops the references to gem and shop item and clears waiting, so a repeated
    // callback stops in Land.
    records[index] = {};
    free.push_back(index);
  }
};

// Each thread has its own pool, so a landing callback must run on the thread that created it.
Landings& TheLandings() {
  thread_local auto* landings = new Landings;  // never destroyed: flights may outlive the thread's objects
  return *landings;
}

}  // namespace

void PaintEngine::RegisterTemplate() {
  if (Engine::Templates::Has("PaintEngine")) return;
  Engine::Templates::Register("PaintEngine", [](Engine::GameObject& root) { root.AddComponent<PaintEngine>(); });
}

void PaintEngine::Init(GameManager& manager, bool enableGemShadows) {
  _manager = &manager;
  _board = manager.Board();
  _gameCamera = Engine::Camera::Main();
  _enableGemShadows = enableGemShadows;
  MakePaintEffect();
  auto& drop = VFX::VFXManager::Get<VFX::DropGemParticleSystem>();
  if (BoardView* board = _board.Get()) {
    // As a child of the board that also simulates in the board's space, the burst follows the
    // board when it moves, including particles already out.
    drop.GetTransform().SetParent(&board->GetTransform(), false);
    VFX::GemParticleSystemExtensions::SetSimulationSpace(drop, board->GetTransform());
  }
  VFX::GemParticleSystemExtensions::SetDepth(drop, SparvoGameplayConfig::InstanceOrDefault()->sortingLayers.back, 0);
  _dropGemVFX = drop;
}

// Overwrites the stored reference without touching the effect it held, so a caller replacing an
// effect must stop and release the old one first.
VFX::PaintParticleSystem& PaintEngine::MakePaintEffect() {
  auto& paint = VFX::VFXManager::Get<VFX::PaintParticleSystem>();
  paint.GetTransform().SetParent(&GetTransform(), false);
  paint.SetDepth(SparvoGameplayConfig::InstanceOrDefault()->sortingLayers.vfx, 0);
  _paintSparvoVFX = paint;
  return paint;
}

void PaintEngine::OnDestroy() {
  if (VFX::PaintParticleSystem* paint = _paintSparvoVFX.Get()) Engine::Destroy(paint->GetGameObject());
}

// Adds a zero for a new key. Callers keep the reference while event handlers may add further keys,
// so the container must not move its values on insertion.
int& PaintEngine::CountOf(const std::string& key) { return _animationInProgressCounts[key]; }

// Looks the key up without adding it, unlike CountOf.
int PaintEngine::InProgress(const std::string& gemKey) const {
  auto it = _animationInProgressCounts.find(gemKey);
  return it == _animationInProgressCounts.end() ? 0 : it->second;
}

void PaintEngine::Push(GemAnimationData data) {
  // Also true for the first push, when both are zero; growing then keeps the modulo below from
  // dividing by zero.
  if (queueCount_ == queue_.size()) {
    // Unroll the ring into a larger vector.
    std::vector<GemAnimationData> larger;
    // Sizes go 0, 64, 128 and so on, so pushes rarely allocate.
    larger.reserve(std::max<size_t>(64, queue_.size() * 2));
    // Copies from the oldest order on: with 64 entries and the head at 60, entries 60 to 63 come
    // first, then 0 to 59. The head can then restart at 0.
    for (size_t i = 0; i < queueCount_; ++i) larger.push_back(std::move(queue_[(queueHead_ + i) % queue_.size()]));
    // Fills the vector with empty orders up to its capacity, since the ring indexes all of its
    // size.
    larger.resize(larger.capacity());
    queue_ = std::move(larger);
    queueHead_ = 0;
  }
  // The first entry behind the newest: with size 64, head 62 and 5 waiting orders it is 67 % 64 =
  // 3.
  queue_[(queueHead_ + queueCount_) % queue_.size()] = std::move(data);
  ++queueCount_;
}

// The queue must not be empty; callers test queueCount_ first.
PaintEngine::GemAnimationData PaintEngine::Pop() {
  GemAnimationData data = std::move(queue_[queueHead_]);
  // Drops the references at once, rather than when the entry is next overwritten.
  queue_[queueHead_] = {};
  queueHead_ = (queueHead_ + 1) % queue_.size();
  --queueCount_;
  return data;
}

void PaintEngine::AddSlotFillingToAnimationQueue(BoardSlot& slot, const ShopItemRef& source) {
  // A slot already waiting is not marked again, but the order is still queued;
  // AnimateFromAnimationData skips it if the slot has left the InFillingQueue state by then.
  if (slot.State() != BoardSlotState::InFillingQueue) slot.SetInFillinqQueue();
  Push({source, Engine::Ref<BoardSlot>(slot)});
}

void PaintEngine::ForceEmptyAnimationQueue() {
  while (queueCount_ > 0) {
    GemAnimationData data = Pop();
    BoardSlot* slot = data.slot.Get();
    // A slot whose earlier order already started is flying a gem: it is not ours to empty.
    if (slot && slot->State() == BoardSlotState::InFillingQueue) slot->SetEmpty();
  }
}

void PaintEngine::FixedUpdate() {
  if (queueCount_ == 0) return;
  const auto config = PaintEngineConfig::InstanceOrDefault();
  const int n = drain_.Step(static_cast<int>(queueCount_), config->gemBufferMaxDuration, Engine::Time::FixedDeltaTime(),
                            _minGemCountToDequeueBySec);
  // The count is tested again at each turn because starting a flight invokes event handlers, and
  // these may empty the queue.
  for (int i = 0; i < n && queueCount_ > 0; ++i) AnimateFromAnimationData(Pop());
}

void PaintEngine::AnimateFromAnimationData(const GemAnimationData& data) {
  BoardSlot* slot = data.slot.Get();
  BoardView* board = _board.Get();
  IShopItem* source = data.source.Get();
  // The order may have waited for several steps, so everything is checked anew. A dropped order
  // sends no event and leaves the count alone.
  if (!slot || !board || !source || slot->State() != BoardSlotState::InFillingQueue) return;
  const std::string key = source->GetGemId();
  int& count = CountOf(key);
  // Sent before the count goes up, so it tells how many other gems of this id are flying: 0 for
  // the first, 1 for a second started meanwhile.
  EventsManager::Invoke(this, AddPaint(AnimationState::WillBegin, data.source, data.slot, QueueLength(), count));
  ++count;

  Gems::Gem& gem = GemExtensions::CreateGem(key, Depth::BACK, source->GetItemPosition(), &board->GetTransform(), true);
  // Off for the flight; Attach turns the shadow on again if Init asked for shadows.
  gem.SetEnableShadow(false);
  if (const Engine::Camera* camera = _gameCamera.Get()) gem.GetTransform().SetRotation(camera->GetTransform().Rotation());
  const float itemSize = ShopConfig::InstanceOrDefault()->itemSize;
  // Set in world units, so the gem starts at the shop item's size whatever the scale of the board
  // it now belongs to.
  gem.SetWorldSize({itemSize, itemSize});
  const BoardViewPair pair = board->CreatePair(*slot, gem);

  std::function<void()> attach = LandingCallback(pair, data.source, false);
  // Without a handler the gem lands at once, so the Ended event and the lowering of the count
  // still follow.
  if (_manager && _manager->Animations().PaintAnimation)
    _manager->Animations().PaintAnimation(gem, *slot, data.source, attach);
  else
    attach();
}

void PaintEngine::Land(std::uint32_t index, std::uint32_t serial) {
  Landings& landings = TheLandings();
  if (index >= landings.records.size()) return;
  Landing& record = landings.records[index];
  // A second call of the same callback, or a late one whose record serves another flight, ends
  // here.
  if (!record.waiting || record.serial != serial) return;
  // Taken out and given back before Attach, whose event handlers may start new flights: these can
  // grow the vector and leave the record reference dangling.
  const Landing landing = std::move(record);
  landings.Give(index);
  if (PaintEngine* engine = landing.engine.Get()) engine->Attach(landing.pair, landing.source, landing.drop);
}

std::function<void()> PaintEngine::LandingCallback(const BoardViewPair& pair, const ShopItemRef& source, bool drop) {
  Landings& landings = TheLandings();
  const std::uint32_t index = landings.Take();
  const std::uint32_t serial = landings.nextSerial++;
  landings.records[index] = {Engine::Ref<PaintEngine>(this), pair, source, drop, true, serial};
  // Captures two numbers and leaves the references in the record, so handlers can copy the
  // callback cheaply.
  return [index, serial] { Land(index, serial); };
}

void PaintEngine::Attach(const BoardViewPair& pair, const ShopItemRef& source, bool drop) {
  Gems::Gem* gem = pair.gem.Get();
  BoardView* board = _board.Get();
  // The same id the count was raised under; the shop item stands in when the gem is gone.
  const std::string key = gem ? gem->ID() : (source ? source->GetGemId() : std::string());
  int& count = CountOf(key);
  // Held at zero, so an unmatched landing cannot make the count negative.
  count = std::max(0, count - 1);
  if (gem) {
    GemExtensions::Shake(*gem, false, false);
    if (VFX::DropGemParticleSystem* effect = _dropGemVFX.Get()) effect->PlayOn(*gem, false);
    gem->SetEnableSparkle(true);
    gem->SetEnableShadow(_enableGemShadows);
    gem->AdaptShadowPosition();
    // A gem the board does not take is destroyed, or it would stay in view without belonging to a
    // slot. The Ended event is sent all the same.
    if (!board || !board->AddPair(pair)) Engine::Destroy(gem->GetGameObject());
  }
  if (drop)
    EventsManager::Invoke(this, AddDrop(AnimationState::Ended, source, pair.slot, QueueLength(), count));
  else
    EventsManager::Invoke(this, AddPaint(AnimationState::Ended, source, pair.slot, QueueLength(), count));
}

void PaintEngine::DropGem(const ShopItemRef& source, Gems::Gem& gem, BoardSlot& slot) {
  BoardView* board = _board.Get();
  // Without a board the gem is left as it is and nothing is announced, so it stays the caller's.
  if (!board) return;
  const std::string key = gem.ID();
  int& count = CountOf(key);
  // Handlers run before the pair is created and before this gem is counted.
  EventsManager::Invoke(this, AddDrop(AnimationState::WillBegin, source, Engine::Ref<BoardSlot>(slot), QueueLength(), count));
  const BoardViewPair pair = board->CreatePair(slot, gem);
  ++count;
  std::function<void()> attach = LandingCallback(pair, source, true);
  if (_manager && _manager->Animations().DropAnimation)
    _manager->Animations().DropAnimation(gem, slot, source, attach);
  else
    attach();
}

void PaintEngine::AnimateGemToShop(Gems::Gem& gem, const ShopItemRef& shopItem) {
  EventsManager::Invoke(this, BoardAnimationEvent::Release(AnimationState::WillBegin, shopItem));
  const auto config = PaintEngineConfig::InstanceOrDefault();
  // With no shop item the target is the gem's own position: it stays there for the duration and is
  // then destroyed.
  const Engine::Vector3 to = shopItem ? shopItem->GetItemPosition() : gem.GetTransform().Position();
  Engine::Ref<PaintEngine> self(this);
  Engine::Ref<Gems::Gem> flying(gem);
  // The id differs from the painting one, so CompleteAllPaintingSequences leaves this move
  // running. Engine, gem and item are captured as references because they may go before it ends.
  Engine::DOMove(gem.GetTransform(), to, config->gemToShopDuration)
      .SetEase(config->gemToShopEase)
      .SetId("AnimateGemToShop")
      .SetTarget(gem.GetGameObject())
      .SetLink(*this)
      .OnComplete([self, flying, shopItem] {
        EventsManager::Invoke(self.Get(), BoardAnimationEvent::Release(AnimationState::Ended, shopItem));
        if (flying) Engine::Destroy(flying->GetGameObject());
      });
}

void PaintEngine::AnimateGemRemovalFromSlotToShop(const BoardViewPair& pair, bool pan) {
  BoardView* board = _board.Get();
  // The pair leaves the board before the animation starts; if the board refuses it, nothing is
  // animated or announced.
  if (!board || !board->RemovePair(pair)) return;
  EventsManager::Invoke(this, BoardAnimationEvent::Remove(AnimationState::WillBegin, pair.slot));
  Gems::Gem* gem = pair.gem.Get();
  BoardSlot* slot = pair.slot.Get();
  Engine::Ref<PaintEngine> self(this);
  Engine::Ref<BoardView> boardRef(*board);
  // Both callbacks hold the pair by value and test its gem or the board when they run, which may
  // be well after this method has returned.
  auto detach = [pair] {
    if (Gems::Gem* g = pair.gem.Get()) {
      g->SetEnableShadow(false);
      GemExtensions::SetDepth(*g, Depth::BACK, true);
    }
  };
  auto destroy = [self, boardRef, pair] {
    EventsManager::Invoke(self.Get(), BoardAnimationEvent::Remove(AnimationState::Ended, pair.slot));
    if (boardRef) boardRef->DestroyPair(pair);
  };
  // When the flight cannot be made, both steps run at once in the order a handler would use, so
  // the gem is still destroyed and Ended is sent.
  if (gem && slot && _manager && _manager->Animations().RemovalAnimation) {
    _manager->Animations().RemovalAnimation(*gem, *slot, pan, detach, destroy);
  } else {
    detach();
    destroy();
  }
}

Engine::Tween PaintEngine::AnimateSlotFilling(std::vector<BoardSlot*> slots, const std::string& gemId,
                                              std::function<void()> callback) {
  const auto config = PaintEngineConfig::InstanceOrDefault();
  const int n = static_cast<int>(slots.size());
  if (n == 0) {
    // Nothing to fill still counts as finished; the tween returned is then an empty one.
    if (callback) callback();
    return {};
  }
  // Time grows with the number of gems up to a limit: at 0.05 s per gem and a limit of 1 s, 10
  // gems take 0.5 s and 40 take 1 s.
  const float duration = std::min(config->autoFillDurationPerGem * n, config->autoFillMaxDuration);
  std::vector<Engine::Ref<BoardSlot>> targets(slots.begin(), slots.end());
  // The last index handled, shared by all copies of the lambda. It starts at -1 so that slot 0 is
  // filled too.
  auto last = std::make_shared<int>(-1);
  Engine::Ref<PaintEngine> self(this);
  return Engine::Tweening::Int(0, n - 1, duration,
                               [self, targets, gemId, last](int i) {
                                 if (!self) return;
                                 BoardView* board = self->_board.Get();
                                 // A long frame can skip values, so all slots since the last one
                                 // are filled: after 2, a value of 5 fills 3, 4 and 5. If the
                                 // easing steps back, the loop does nothing, so no slot is filled
                                 // twice.
                                 for (int k = *last + 1; k <= i; ++k) {
                                   BoardSlot* slot = targets[static_cast<size_t>(k)].Get();
                                   if (!board || !slot) continue;
                                   const Engine::Vector3 at = slot->GetTransform().Position();
                                   Gems::Gem& gem =
                                       GemExtensions::CreateGem(gemId, Depth::FRONT, at, &board->GetTransform(), true);
                                   gem.GetTransform().SetPosition(at);
                                   gem.GetTransform().SetRotation(slot->GetTransform().Rotation());
                                   gem.SetEnableShadow(false);
                                   gem.SetSize({slot->Scale(), slot->Scale()});
                                   gem.SetEnableSparkle(true);
                                   gem.AdaptShadowPosition();
                                   GemExtensions::Shake(gem, false, false);
                                   if (auto* drop = self->_dropGemVFX.Get()) drop->PlayOn(gem, false);
                                   // Placed directly, without a flight, a landing record or an
                                   // entry in the counts.
                                   board->AddPair(board->CreatePair(*slot, gem));
                                   if (auto* paint = self->_paintSparvoVFX.Get()) paint->GetTransform().SetPosition(at);
                                 }
                                 *last = std::max(*last, i);
                               })
      .SetId(AnimationsManager::paintingSequenceName)
      .SetLink(*this)
      .SetEase(config->autoFillEase)
      .OnPlay([self, targets, gemId] {
        if (!self) return;
        auto* paint = self->_paintSparvoVFX.Get();
        if (!paint) return;
        paint->SetGemInfos(Gems::GemDB::GetGemInfos(gemId));
        // The first slot exists, as an empty list returned above; its reference may still have
        // gone.
        if (BoardSlot* first = targets.front().Get()) paint->GetTransform().SetPosition(first->GetTransform().Position());
        paint->Play();
      })
      .OnComplete([self, callback] {
        if (self)
          if (auto* paint = self->_paintSparvoVFX.Get()) paint->Stop(false);
        if (callback) callback();
      });
}

void PaintEngine::AnimateReplay(std::function<void()> callback) {
  BoardView* board = _board.Get();
  if (!board || board->Pairs.empty()) {
    if (callback) callback();
    return;
  }
  VFX::GemParticleSystemExtensions::UnParentGemParticleSystems(board->GetGameObject(), false);
  std::vector<Engine::Ref<Gems::Gem>> gems;
  gems.reserve(board->Pairs.size());
  // The order of this walk is the order in which the gems reappear.
  for (const auto& [index, pair] : board->Pairs)
    if (Gems::Gem* gem = pair.gem.Get()) {
      // All gems are hidden first; the tween below then shows them one after another.
      gem->GetGameObject().SetActive(false);
      gems.emplace_back(*gem);
    }
  const auto config = PaintEngineConfig::InstanceOrDefault();
  const int n = static_cast<int>(gems.size());
  // Pairs can be present while their gems are gone; the front() below needs at least one gem.
  if (n == 0) {
    if (callback) callback();
    return;
  }
  const float duration = std::min(config->autoFillDurationPerGem * n, config->autoFillMaxDuration);
  auto last = std::make_shared<int>(-1);
  Engine::Ref<PaintEngine> self(this);
  Engine::Tweening::Int(0, n - 1, duration,
                        [self, gems, last](int i) {
                          if (!self) return;
                          auto* paint = self->_paintSparvoVFX.Get();
                          // Catches up on skipped values just as AnimateSlotFilling does.
                          for (int k = *last + 1; k <= i; ++k) {
                            Gems::Gem* gem = gems[static_cast<size_t>(k)].Get();
                            if (!gem) continue;
                            gem->GetGameObject().SetActive(true);
                            if (paint && gem->GemInfos()) {
                              // Changed for each gem, since a replay mixes gem ids, while a slot
                              // filling has a single one.
                              paint->SetGemInfos(*gem->GemInfos());
                              paint->GetTransform().SetPosition(gem->GetTransform().Position());
                            }
                          }
                          *last = std::max(*last, i);
                        })
      .SetId(AnimationsManager::paintingSequenceName)
      .SetLink(*this)
      .SetEase(config->autoFillEase)
      .OnPlay([self, gems] {
        if (!self) return;
        auto* paint = self->_paintSparvoVFX.Get();
        if (!paint) return;
        if (Gems::Gem* first = gems.front().Get()) paint->GetTransform().SetPosition(first->GetTransform().Position());
        paint->Play();
      })
      .OnComplete([self, callback] {
        if (self)
          if (auto* paint = self->_paintSparvoVFX.Get()) paint->Stop(false);
        if (callback) callback();
      });
}

void PaintEngine::StartPaintEffectFollow(bool effectAutoAdaptation) {
  if (auto* paint = _paintSparvoVFX.Get()) paint->Play();
  AudioPlayer::PlayPaintSound();
  _isPaintEffectAdaptingAspect = effectAutoAdaptation;
  _isPaintEffectFollowingUserInput = true;
}

void PaintEngine::StopPaintEffectFollow(bool clear) {
  if (auto* paint = _paintSparvoVFX.Get()) paint->Stop(clear);
  AudioPlayer::StopPaintSound();
  // The adapting flag may keep its value: Update returns before reading it, and the next start
  // sets it.
  _isPaintEffectFollowingUserInput = false;
}

void PaintEngine::SetGemIDForVFX(const std::string& gemId) {
  if (auto* paint = _paintSparvoVFX.Get()) paint->SetGemInfos(Gems::GemDB::GetGemInfos(gemId));
  // Remembered so that Update does not rebuild the effect while the finger is over gems of this
  // id.
  _currentPaintEffectGemInfosId = gemId;
}

void PaintEngine::Update() {
  if (!_isPaintEffectFollowingUserInput || Engine::Input::TouchCount() == 0) return;
  // Just the first touch leads the effect; further fingers are ignored.
  const Engine::Vector2 screen = Engine::Input::Touches().front().position;
  Engine::Vector3 world = ScreenToWorld(screen);
  world.z = 0;
  if (auto* paint = _paintSparvoVFX.Get()) paint->GetTransform().SetPosition(world);
  // Only an adapting effect cares which gem is under the finger.
  BoardView* board = _board.Get();
  if (!_isPaintEffectAdaptingAspect || !board) return;
  const auto pairs = board->RawSlotsToPairs(board->GetRawSlotsAt(screen), screen);
  if (pairs.empty() || !pairs.front().gem) return;
  const Gems::Gem& gem = *pairs.front().gem;
  if (gem.ID() == _currentPaintEffectGemInfosId || !gem.GemInfos()) return;
  _currentPaintEffectGemInfosId = gem.ID();
  // The old effect stops emitting but keeps its particles until they fade, so those already out
  // retain the former gem's look. It has to be let go here, before MakePaintEffect replaces the
  // reference.
  if (auto* old = _paintSparvoVFX.Get()) {
    old->Stop(false);
    VFX::GemParticleSystemExtensions::ReleaseAfterDisappearance(*old);
  }
  VFX::PaintParticleSystem& paint = MakePaintEffect();
  paint.GetTransform().SetPosition(world);
  paint.SetGemInfos(*gem.GemInfos());
  paint.Play();
}

}  // namespace Velmo::Gameplay::Sparvo
