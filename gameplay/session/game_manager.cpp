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
#include "gameplay/session/i_game_gesture_delegate.h"
#include "gems/views/gem.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Gameplay::Sparvo {
namespace {

using Velmo::Utility::Events::EventsManager;

// The viewport mask's picture: a plain square one unit wide, centred (masks clip by its
// rectangle).
std::shared_ptr<Engine::Sprite> MaskSprite() {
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

GameManager::GameManager(std::shared_ptr<DrawingModel> drawingModel, DrawingProgress progress)
    : drawingModel_(std::move(drawingModel)), progress_(std::move(progress)) {
  BoardTemplates::Register();
}

GameManager::~GameManager() = default;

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
  if (!box) box = &collider.AddComponent<Engine::BoxCollider2D>();
  box->SetIsTrigger(true);
  box->SetSize(size);
  collider_ = collider;

  board_ = Engine::Templates::Instantiate("BoardView", &collider.GetTransform()).GetComponent<BoardView>();
  // The paint engine comes with the paint engine's own module; a game without it still boots.
  if (Engine::Templates::Has("PaintEngine")) paintEngine_ = Engine::Templates::Instantiate("PaintEngine");

  auto& maskObject = Engine::GameObject::Create("GameMask", &viewport.GetTransform());
  maskObject.GetTransform().SetLocalPosition({0, 0, 0});
  maskObject.GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
  auto& mask = maskObject.AddComponent<Engine::SpriteMask>();
  mask.SetCustomRangeActive(true);
  mask.SetFrontSorting(Engine::SortingLayers::IdOrDefault(gameplay->sortingLayers.vfx, "[GameManager]"), 100);
  mask.SetBackSorting(Engine::SortingLayers::IdOrDefault(gameplay->sortingLayers.board, "[GameManager]"), -10);
  mask.SetSprite(MaskSprite());
  const Engine::Vector2 spriteSize = mask.GetSprite()->Size();
  maskObject.GetTransform().SetLocalScale({size.x / spriteSize.x, size.y / spriteSize.y, 0});
  spriteMask_ = mask;

  collider.SetName(objectName.empty() ? DefaultObjectName : objectName);
  board_->LoadBoard(drawingModel_, drawingScale, slotCollisionScaleFactor, std::min(size.x, size.y),
                    useScaleAdaptativeTouchToPaint, boardViewConfig);
  board_->ApplyProgress(progress_.Content());
  if (Engine::GameObject* engine = paintEngine_.Get()) engine->GetTransform().SetParent(&collider.GetTransform(), false);

  viewport.AddSubSceneObject(collider);
  viewport.AddSubSceneObject(board_->GetGameObject());
  if (Engine::GameObject* engine = paintEngine_.Get()) viewport.AddSubSceneObject(*engine);
  viewport.AddSubSceneObject(maskObject);
  gesturesEnabled_ = true;
}

void GameManager::Start(std::shared_ptr<IGameMode> gameMode, std::shared_ptr<IGameGestureDelegate> gestureDelegate) {
  SetGameMode(std::move(gameMode));
  SetGestureDelegate(std::move(gestureDelegate));
  timeAtStart_ = std::chrono::system_clock::now();
  EventsManager::Invoke(this, GameStartEvent(gameMode_.get()));
}

void GameManager::SetGameMode(std::shared_ptr<IGameMode> mode) {
  if (gameMode_) {
    gameMode_->Disable();
    gameModes_.push(gameMode_);
  }
  gameMode_ = std::move(mode);
  if (gameMode_) gameMode_->Enable(*this);
}

bool GameManager::ResetGameMode() {
  if (gameMode_) gameMode_->Disable();
  gameMode_.reset();
  if (gameModes_.empty()) return false;
  gameMode_ = gameModes_.top();
  gameModes_.pop();
  gameMode_->Enable(*this);
  return true;
}

void GameManager::SetGestureDelegate(std::shared_ptr<IGameGestureDelegate> handler) {
  if (gestureDelegate_) {
    gestureDelegate_->Disable();
    gestureDelegates_.push(gestureDelegate_);
  }
  gestureDelegate_ = std::move(handler);
  if (gestureDelegate_) gestureDelegate_->Enable(*this);
}

bool GameManager::ResetGestureDelegate() {
  if (gestureDelegate_) gestureDelegate_->Disable();
  gestureDelegate_.reset();
  if (gestureDelegates_.empty()) return false;
  gestureDelegate_ = gestureDelegates_.top();
  gestureDelegates_.pop();
  gestureDelegate_->Enable(*this);
  return true;
}

DrawingProgress GameManager::GetProgress() {
  BoardView* board = board_.Get();
  if (!board) return progress_;
  DrawingProgress::ContentMap content;
  for (const auto& [index, pair] : board->Pairs)
    if (pair.gem) content.emplace(index, pair.gem->ID());
  progress_ = DrawingProgress(std::move(content));
  return progress_;
}

void GameManager::Leave() {
  gesturesEnabled_ = false;
  // Gems in flight land, with their completion callbacks.
  Engine::Tweening::Complete("PaintingSequence", true);
  if (BoardView* board = board_.Get()) board->StopFocus();
  EventsManager::Invoke(this, GameLeaveEvent());
}

void GameManager::Destroy() {
  gesturesEnabled_ = false;
  if (gestureDelegate_) gestureDelegate_->Disable();
  if (gameMode_) gameMode_->Disable();
  EventsManager::UnregisterEvents(HANDLERS);
  collider_.Reset();
  board_.Reset();
  paintEngine_.Reset();
  spriteMask_.Reset();
  elements_.clear();
}

Engine::Vector3 GameManager::WorldPoint(Engine::Vector2 screen) const {
  const Engine::Camera* camera = Engine::Camera::Main();
  if (!camera) return {screen.x, screen.y, 0};
  return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
}

void GameManager::MoveViewport(Engine::Vector2 focus, Engine::Vector2 movement) {
  BoardView* board = board_.Get();
  if (!board) return;
  const Engine::Vector3 a = WorldPoint(focus), b = WorldPoint(focus - movement);
  board->Translate((a - b) * 0.9f);
}

void GameManager::StopMoveViewport(Engine::Vector2 velocity) {
  BoardView* board = board_.Get();
  if (!board) return;
  const float scaleFactor = std::max(0.0001f, Utility::DeviceUtility::ScaleFactor());
  board->StopTransform(velocity.x / scaleFactor, velocity.y / scaleFactor);
}

void GameManager::ScaleViewport(Engine::Vector2 focus, float scaleMultiplier) {
  BoardView* board = board_.Get();
  if (!board) return;
  const auto& viewport = SparvoGameplayConfig::InstanceOrDefault()->viewport;
  const float current = board->GetTransform().LocalScale().x;
  const float s = std::clamp(current * scaleMultiplier, viewport.minScale * viewport.interactionMinScale,
                             board->MaxScale * viewport.interactionMaxScale);
  board->ScaleAround(WorldPoint(focus), s / current);
}

void GameManager::ResetViewportScale(Engine::Vector2 focus) {
  BoardView* board = board_.Get();
  if (!board) return;
  const float minScale = SparvoGameplayConfig::InstanceOrDefault()->viewport.minScale;
  board->ResetScale(focus, std::clamp(board->GetTransform().LocalScale().x, minScale, board->MaxScale));
}

void GameManager::RotateViewport(Engine::Vector2 focus, float rotationDelta) {
  if (BoardView* board = board_.Get()) board->RotateAround(focus, rotationDelta * rotateDrag);
}

void GameManager::FocusEmptyEmboss(float delay, float rotation, std::function<void()> onComplete) {
  BoardView* board = board_.Get();
  if (!board) return;
  const float duration = BoardConfig::InstanceOrDefault()->gemFocusDuration;
  EventsManager::Invoke(this, EmbossFocusEvent(duration, delay));
  board->FocusEmptyEmboss(duration, delay, rotation, std::move(onComplete));
}

}  // namespace Velmo::Gameplay::Sparvo
