/*
 * Runs one game by joining its scene objects to the mode, the gestures, painting and progress.
 * Boot comes first, since the other calls look up the board, collider or paint engine it stored
 * and mostly do nothing when the reference is empty. Progress goes from the constructor to the
 * board in Boot, and is read back from the placed gems by GetProgress or GetProgressText. Painting
 * and viewport calls turn gesture readings into orders for the paint engine or moves of the board.
 * Leave settles running work and needs those references, so it comes before Destroy, which drops
 * them.
 */
#include "gameplay/session/game_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/texture.h"
#include "engine/tween/tweening.h"
#include "foundation/device/device_utility.h"
#include "foundation/events/events_manager.h"
#include "gameplay/board/board_templates.h"
#include "gameplay/config/settings_assets.h"
#include "gameplay/events/gameplay_events.h"
#include "gameplay/modes/i_game_mode.h"
#include "gameplay/gestures/default_game_gestures.h"
#include "gameplay/gestures/game_gesture_adapter.h"
#include "gameplay/gestures/screen_points.h"
#include "gameplay/paint/gem_extensions.h"
#include "gameplay/paint/paint_engine.h"
#include "gameplay/session/i_game_gesture_delegate.h"
#include "gameplay/shop/shop.h"
#include "gameplay/shop/shop_templates.h"
#include "gems/views/gem.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Gameplay::Sparvo {
namespace {

using Velmo::Utility::Events::EventsManager;

// The viewport mask's picture: a plain square one unit wide, centred (masks clip by its
// rectangle).
std::shared_ptr<Engine::Sprite> MaskSprite() {
  // The weak pointer lets masks alive at the same time share one sprite without keeping it alive
  // after the last of them; the next call then makes a new one.
  static std::weak_ptr<Engine::Sprite> made;
  if (auto sprite = made.lock()) return sprite;
  auto texture = Engine::Texture2D::Create(1, 1);
  texture->SetPixel(0, 0, Engine::Color::White());
  texture->Apply();
  auto sprite = Engine::Sprite::Create(texture, {0, 0, 1, 1}, {0.5f, 0.5f}, 1.0f);
  made = sprite;
  return sprite;
}

}  // namespace

// The templates are registered here because Boot and CreateDefaultShop instantiate them by name.
GameManager::GameManager(std::shared_ptr<DrawingModel> drawingModel, DrawingProgress progress)
    : drawingModel_(std::move(drawingModel)), progress_(std::move(progress)) {
  BoardTemplates::Register();
  ShopTemplates::Register();
  PaintEngine::RegisterTemplate();
}

GameManager::~GameManager() = default;

// The steps depend on each other: the board is parented to the collider, progress needs the loaded
// artwork, and gestures start only when board and paint engine can take their calls.
void GameManager::Boot(UI::UIView& viewport, const BoardView::Config& boardViewConfig, float drawingScale,
                       float slotCollisionScaleFactor, const std::string& objectName,
                       bool useScaleAdaptativeTouchToPaint) {
  viewport_ = &viewport;
  const Engine::Vector2 size = viewport.RectFrame().Size();
  const auto gameplay = SparvoGameplayConfig::InstanceOrDefault();

  Engine::GameObject& collider = Engine::Templates::Instantiate("GameGestureCollider");
  collider.GetTransform().SetPosition(viewport.GetTransform().Position());
  collider.GetTransform().SetRotation(viewport.GetTransform().Rotation());
  Engine::BoxCollider2D* box = collider.GetComponent<Engine::BoxCollider2D>();
  // The template may come without a box, so one is added before it is sized to the viewport.
  if (!box) box = &collider.AddComponent<Engine::BoxCollider2D>();
  box->SetIsTrigger(true);
  box->SetSize(size);
  collider_ = collider;

  board_ = Engine::Templates::Instantiate("BoardView", &collider.GetTransform()).GetComponent<BoardView>();
  paintEngine_ = Engine::Templates::Instantiate("PaintEngine").GetComponent<Sparvo::PaintEngine>();

  auto& maskObject = Engine::GameObject::Create("GameMask", &viewport.GetTransform());
  maskObject.GetTransform().SetLocalPosition({0, 0, 0});
  maskObject.GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
  auto& mask = maskObject.AddComponent<Engine::SpriteMask>();
  // The custom range limits the mask to sorting positions from the board layer at -10 up to the
  // effects layer at 100.
  mask.SetCustomRangeActive(true);
  mask.SetFrontSorting(Engine::SortingLayers::IdOrDefault(gameplay->sortingLayers.vfx, "[GameManager]"), 100);
  mask.SetBackSorting(Engine::SortingLayers::IdOrDefault(gameplay->sortingLayers.board, "[GameManager]"), -10);
  mask.SetSprite(MaskSprite());
  const Engine::Vector2 spriteSize = mask.GetSprite()->Size();
  // Stretches the sprite to the viewport: a 10 by 16 viewport over the 1 by 1 sprite gives a scale
  // of 10 by 16.
  maskObject.GetTransform().SetLocalScale({size.x / spriteSize.x, size.y / spriteSize.y, 0});
  spriteMask_ = mask;

  collider.SetName(objectName.empty() ? DefaultObjectName : objectName);
  board_->LoadBoard(drawingModel_, drawingScale, slotCollisionScaleFactor, std::min(size.x, size.y),
                    useScaleAdaptativeTouchToPaint, boardViewConfig);
  // Saved gems are keyed by slot index, so the artwork must be loaded before they are applied.
  board_->ApplyProgress(Progress().Content());
  paintEngine_->GetTransform().SetParent(&collider.GetTransform(), false);
  paintEngine_->Init(*this, boardViewConfig.EnableGemShadow);

  viewport.AddSubSceneObject(collider);
  viewport.AddSubSceneObject(board_->GetGameObject());
  viewport.AddSubSceneObject(paintEngine_->GetGameObject());
  viewport.AddSubSceneObject(maskObject);
  gestureManager.InitGestures();
  gestureManager.Enable();
  RegisterListeners();
}

// Ties tray items and haptics to the gems' movements. An item hidden when its gem is grabbed is
// shown again as a drop begins, or once a release has ended. All handlers share the HANDLERS key,
// by which Destroy removes them together.
void GameManager::RegisterListeners() {
  EventsManager::RegisterEvent<ShopItemGrabEvent>(HANDLERS, [](const void*, const ShopItemGrabEvent& e) {
    if (e.shopItem) e.shopItem->Hide();
  });
  EventsManager::RegisterEvent<BoardAnimationEvent::Add>(HANDLERS, [this](const void*, const BoardAnimationEvent::Add& e) {
    if (e.state == AnimationState::WillBegin && PlayHapticFeedbackOnFill())
      Utility::DeviceUtility::PlayHapticFeedback(Utility::DeviceUtility::HapticBehavior::Tick);
  });
  EventsManager::RegisterEvent<BoardAnimationEvent::Add::Drop>(HANDLERS, [](const void*, const BoardAnimationEvent::Add::Drop& e) {
    if (e.state == AnimationState::WillBegin && e.source) e.source->Show(0.3f);
  });
  EventsManager::RegisterEvent<BoardAnimationEvent::Release>(HANDLERS, [](const void*, const BoardAnimationEvent::Release& e) {
    if (e.state != AnimationState::Ended || !e.target) return;
    e.target->Show();
    // Shaking is optional for tray items, so the cast picks out those that support it.
    if (auto* shakable = dynamic_cast<IShakableShopItem*>(e.target.Get())) shakable->Shake(false, false, 0.4f);
  });
}

// Does nothing before Boot or after Destroy, when there is no collider to hang the tray on. A
// second tray for the same game makes RegisterElement throw.
void GameManager::CreateDefaultShop() {
  Engine::GameObject* collider = collider_.Get();
  if (!collider || !viewport_) return;
  Shop* shop = Engine::Templates::Instantiate("Shop", &collider->GetTransform()).GetComponent<Shop>();
  shop->Init();
  shop->SetSize(viewport_->RectFrame().Size().x, ShopConfig::InstanceOrDefault()->height);
  viewport_->AddSubSceneObject(shop->GetGameObject());
  RegisterElement<ShopRef>(ShopRef(static_cast<IShop*>(shop), *shop));
}

void GameManager::Start(std::shared_ptr<IGameMode> gameMode) {
  Start(std::move(gameMode), std::make_shared<DefaultGameGestures>());
}

void GameManager::Start(std::shared_ptr<IGameMode> gameMode, std::shared_ptr<IGameGestureDelegate> gestureDelegate) {
  SetGameMode(std::move(gameMode));
  SetGestureDelegate(std::move(gestureDelegate));
  // Set before the event, so a listener that asks for Duration measures from this start.
  timeAtStart_ = std::chrono::system_clock::now();
  EventsManager::Invoke(this, GameStartEvent(gameMode_.get()));
}

// The outgoing mode is disabled before the new one is enabled, so two are not active together.
// With A running, setting B stacks A, and ResetGameMode later drops B and enables A again. A null
// mode leaves the game without one but still stacks the old.
void GameManager::SetGameMode(std::shared_ptr<IGameMode> mode) {
  if (gameMode_) {
    gameMode_->Disable();
    gameModes_.push(gameMode_);
  }
  gameMode_ = std::move(mode);
  if (gameMode_) gameMode_->Enable(*this);
}

// The current mode is dropped, not stacked. False means none was set aside and the game now has no
// mode.
bool GameManager::ResetGameMode() {
  if (gameMode_) gameMode_->Disable();
  gameMode_.reset();
  if (gameModes_.empty()) return false;
  gameMode_ = gameModes_.top();
  gameModes_.pop();
  gameMode_->Enable(*this);
  return true;
}

// The gesture manager's adapter disables the handler it replaces and enables the new one.
void GameManager::SetGestureDelegate(std::shared_ptr<IGameGestureDelegate> handler) {
  // An empty handler is not stacked, so ResetGestureDelegate cannot pop a null one.
  if (gestureDelegate_) gestureDelegates_.push(gestureDelegate_);
  gestureDelegate_ = std::move(handler);
  gestureManager.SetGestureDelegate(gestureDelegate_ ? std::make_shared<GameGestureAdapter>(*this, gestureDelegate_)
                                                     : nullptr);
}

bool GameManager::ResetGestureDelegate() {
  gestureDelegate_.reset();
  const bool popped = !gestureDelegates_.empty();
  if (popped) {
    gestureDelegate_ = gestureDelegates_.top();
    gestureDelegates_.pop();
  }
  // Only the handler was stacked, so it needs a new adapter; with none left, null takes the old
  // adapter out.
  gestureManager.SetGestureDelegate(gestureDelegate_ ? std::make_shared<GameGestureAdapter>(*this, gestureDelegate_)
                                                     : nullptr);
  return popped;
}

// GetProgress and GetProgressText both read through this, so they leave out the same gems.
template <class Visit>
void GameManager::ForEachPlacedGem(const BoardView& board, Visit&& visit) {
  for (const auto& [index, pair] : board.Pairs) {
    const Gems::Gem* gem = pair.gem.Get();
    // A gem without its infos has no key that could be read back: it is no progress.
    if (gem && gem->GemInfos()) visit(index, gem->GemInfos()->key);
  }
}

const DrawingProgress& GameManager::GetProgress() {
  BoardView* board = board_.Get();
  if (!board) return Progress();
  DrawingProgress::ContentMap content;
  ForEachPlacedGem(*board, [&](int32_t index, const std::string& key) { content.emplace(index, key); });
  progress_ = DrawingProgress(std::move(content));
  // Marks any earlier text as outdated; otherwise Progress() would parse it over the content just
  // read.
  progressInText_ = false;
  return progress_;
}

const std::string& GameManager::GetProgressText(size_t& placed) {
  BoardView* board = board_.Get();
  if (!board) {
    // This call must come before Serialize: it parses a pending text into progress_, which could
    // otherwise be older than the last reading.
    placed = Progress().Content().size();
    progressText_ = progress_.Serialize();
    return progressText_;
  }
  progressText_.clear();
  placed = 0;
  ForEachPlacedGem(*board, [&](int32_t index, const std::string& key) {
    DrawingProgress::AppendPiece(progressText_, index, key);
    ++placed;
  });
  // From here progress_ is behind the text until Progress() parses it.
  progressInText_ = true;
  return progressText_;
}

// Const for callers, but it may parse the pending text into the mutable progress_. The flag is
// then cleared, so later calls return at once.
const DrawingProgress& GameManager::Progress() const {
  if (progressInText_) {
    progress_ = DrawingProgress::Deserialize(progressText_);
    progressInText_ = false;
  }
  return progress_;
}

// The order matters: gestures stop first so no new orders arrive, waiting orders are dropped
// before flights are completed so they don't start, and the event goes out last, when listeners
// can read a settled board.
void GameManager::Leave() {
  gestureManager.Disable();
  if (Sparvo::PaintEngine* engine = paintEngine_.Get()) engine->ForceEmptyAnimationQueue();
  // Gems in flight land, with their completion callbacks.
  AnimationsManager::CompleteAllPaintingSequences();
  if (BoardView* board = board_.Get()) board->StopFocus();
  EventsManager::Invoke(this, GameLeaveEvent());
}

// Only lets go of the scene objects, which belong to the viewport. Afterwards GetProgress answers
// with the last progress kept, so a fresh reading has to be taken before.
void GameManager::Destroy() {
  gestureManager.Destroy();
  if (gameMode_) gameMode_->Disable();
  // The haptic handler captures this manager, so it must be unregistered while the manager still
  // exists.
  EventsManager::UnregisterEvents(HANDLERS);
  collider_.Reset();
  board_.Reset();
  paintEngine_.Reset();
  spriteMask_.Reset();
  elements_.clear();
}

void GameManager::PaintSlot(BoardSlot& slot, const ShopItemRef& source) {
  if (Sparvo::PaintEngine* engine = paintEngine_.Get()) engine->AddSlotFillingToAnimationQueue(slot, source);
}

void GameManager::StartPaintSlot(BoardSlot& slot, const ShopItemRef& source) {
  PaintSlot(slot, source);
  EventsManager::Invoke(this, PaintSequenceWillStartEvent());
}

// Null entries are skipped, and no PaintSequenceWillStartEvent is raised, unlike in
// StartPaintSlot.
void GameManager::PaintSlots(std::span<BoardSlot* const> slots, const ShopItemRef& source) {
  for (BoardSlot* slot : slots)
    if (slot) PaintSlot(*slot, source);
}

void GameManager::RemovePair(const BoardViewPair& pair, bool pan) {
  if (Sparvo::PaintEngine* engine = paintEngine_.Get()) engine->AnimateGemRemovalFromSlotToShop(pair, pan);
}

void GameManager::RemovePairs(std::span<const BoardViewPair> pairs, bool pan) {
  for (const BoardViewPair& pair : pairs) RemovePair(pair, pan);
}

void GameManager::StartPaintEffect() {
  if (Sparvo::PaintEngine* engine = paintEngine_.Get()) engine->StartPaintEffectFollow(false);
}

void GameManager::StartPaintEffectAuto() {
  if (Sparvo::PaintEngine* engine = paintEngine_.Get()) engine->StartPaintEffectFollow(true);
}

void GameManager::StopPaintEffect() {
  if (Sparvo::PaintEngine* engine = paintEngine_.Get()) engine->StopPaintEffectFollow(false);
}

void GameManager::GrabShopItem(const ShopItemRef& shopItem, Engine::Vector2 screenPosition) {
  BoardView* board = board_.Get();
  if (!board || !shopItem) return;
  Gems::Gem& gem = GemExtensions::CreateGem(shopItem->GetGemId(), Depth::FRONT, ScreenToWorld(screenPosition),
                                            &board->GetTransform(), true);
  // Stored before DragShopItem runs, since that call positions whichever gem is stored here.
  currentlyDraggedGem = gem;
  gem.SetEnableShadow(false);
  // Turned like the camera, the gem stays upright on screen even when its parent board is rotated.
  if (const Engine::Camera* camera = Engine::Camera::Main()) gem.GetTransform().SetRotation(camera->GetTransform().Rotation());
  const float itemSize = ShopConfig::InstanceOrDefault()->itemSize;
  gem.SetWorldSize({itemSize, itemSize});
  DragShopItem(screenPosition);
  EventsManager::Invoke(this, ShopItemGrabEvent(shopItem, Engine::Ref<Gems::Gem>(gem)));
}

void GameManager::DragShopItem(Engine::Vector2 screenPosition) {
  Gems::Gem* gem = currentlyDraggedGem.Get();
  if (!gem) return;
  gem->GetTransform().SetPosition(ScreenToWorld(screenPosition));
  Engine::Vector3 local = gem->GetTransform().LocalPosition();
  // The depth is fixed in the board's local space at every move, replacing the one that came from
  // the screen point.
  local.z = -3;
  gem->GetTransform().SetLocalPosition(local);
}

void GameManager::DropShopItem(const ShopItemRef& source) {
  Gems::Gem* gem = currentlyDraggedGem.Get();
  // Cleared before any return, so the drag is over whatever the outcome; the local pointer carries
  // the gem on.
  currentlyDraggedGem.Reset();
  BoardView* board = board_.Get();
  Sparvo::PaintEngine* engine = paintEngine_.Get();
  if (!gem || !board || !engine) return;
  const Engine::Camera* camera = Engine::Camera::Main();
  const Engine::Vector3 world = gem->GetTransform().Position();
  const Engine::Vector2 screen = camera ? Engine::Vector2(camera->WorldToScreenPoint(world)) : Engine::Vector2(world);
  // Slots under the gem's own screen position are narrowed by the board's filter; if no empty one
  // remains, the gem goes back to the tray.
  const std::vector<BoardSlot*> candidates = board->ToFiltered(board->RawSlotsToSlots(board->GetRawSlotsAt(screen), screen));
  if (BoardSlot* target = board->GetClosestEmptySlot(candidates))
    engine->DropGem(source, *gem, *target);
  else
    engine->AnimateGemToShop(*gem, source);
}

void GameManager::MoveViewport(Engine::Vector2 focus, Engine::Vector2 movement) {
  BoardView* board = board_.Get();
  if (!board) return;
  const Engine::Vector3 a = ScreenToWorld(focus), b = ScreenToWorld(focus - movement);
  // The difference is the finger's path in world units since the last update; the board covers 0.9
  // of it, so 10 units move it by 9.
  board->Translate((a - b) * 0.9f);
}

void GameManager::StopMoveViewport(Engine::Vector2 velocity) {
  BoardView* board = board_.Get();
  if (!board) return;
  // The lower bound avoids a division by zero. At a factor of 3, 600 pixels per second become 200.
  const float scaleFactor = std::max(0.0001f, Utility::DeviceUtility::ScaleFactor());
  board->StopTransform(velocity.x / scaleFactor, velocity.y / scaleFactor);
}

void GameManager::ScaleViewport(Engine::Vector2 focus, float scaleMultiplier) {
  BoardView* board = board_.Get();
  if (!board) return;
  const auto& viewport = SparvoGameplayConfig::InstanceOrDefault()->viewport;
  const float current = board->GetTransform().LocalScale().x;
  // The resulting scale is clamped, not the multiplier, and the board gets the ratio. At scale 2,
  // a multiplier of 1.5 asks for 3; with an upper limit of 2.5 the ratio passed on is 1.25.
  const float s = std::clamp(current * scaleMultiplier, viewport.minScale * viewport.interactionMinScale,
                             board->MaxScale * viewport.interactionMaxScale);
  board->ScaleAround(ScreenToWorld(focus), s / current);
}

void GameManager::ResetViewportScale(Engine::Vector2 focus) {
  BoardView* board = board_.Get();
  if (!board) return;
  const float minScale = SparvoGameplayConfig::InstanceOrDefault()->viewport.minScale;
  // The interaction factors are left out here, so a scale that a pinch took past minScale or
  // MaxScale returns to that limit, and one within them is kept.
  board->ResetScale(focus, std::clamp(board->GetTransform().LocalScale().x, minScale, board->MaxScale));
}

void GameManager::RotateViewport(Engine::Vector2 focus, float rotationDelta) {
  if (BoardView* board = board_.Get()) board->RotateAround(focus, rotationDelta * rotateDrag);
}

// The event goes out before the board moves and carries duration and delay, so listeners can time
// themselves to it. Without a board there is no event and onComplete is not called.
void GameManager::FocusEmptyEmboss(float delay, float rotation, std::function<void()> onComplete) {
  BoardView* board = board_.Get();
  if (!board) return;
  const float duration = BoardConfig::InstanceOrDefault()->gemFocusDuration;
  EventsManager::Invoke(this, EmbossFocusEvent(duration, delay));
  board->FocusEmptyEmboss(duration, delay, rotation, std::move(onComplete));
}

}  // namespace Velmo::Gameplay::Sparvo
