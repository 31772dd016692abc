// BoardView: spatial queries and viewport moves.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "foundation/util/vector_extensions.h"
#include "gameplay/board/board_view.h"
#include "gameplay/board/slot_index_build.h"
#include "gameplay/config/settings_assets.h"
#include "ui/layout/extensions.h"

namespace Velmo::Gameplay::Sparvo {
namespace {
// Shared id of the focus sequence and the zoom tween in ResetScale; StopFocus passes it with the
// board as target to pick what it kills.
constexpr const char* kViewportAnimation = "ViewportAnimation";
}

// Null until a build exists and has published its index. Each query fetches the pointer once and
// returns an empty list when it is null, so touches before that find nothing.
const SlotIndex* BoardView::Index() const { return _indexBuild ? _indexBuild->Index() : nullptr; }
bool BoardView::IsIndexReady() const { return Index() != nullptr; }
void BoardView::WaitForIndex() const {
  if (_indexBuild) _indexBuild->Wait();
}

Engine::Vector3 BoardView::ScreenToWorld(Engine::Vector2 screenPoint) const {
  const Engine::Camera* camera = _mainCamera.Get();
  if (!camera) return {screenPoint.x, screenPoint.y, 0};
  // The depth passed is the distance from the camera to the plane z = 0, where the board lies: a
  // camera at z = -10 gives 10.
  return camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, -camera->GetTransform().Position().z});
}

// Turns a world square of half-side `extent` into a box in drawing units. All four corners are
// needed because the board may be turned: at 45 degrees and scale 1, an extent of 1 gives a box
// reaching about 1.41 each way, so the box can cover more than the square.
Envelope BoardView::EnvelopeAt(float x, float y, float extent) const {
  const Engine::Matrix4x4 toBoard = GetTransform().WorldToLocalMatrix();
  const Engine::Vector3 corners[4] = {
      {x - extent, y - extent, 0}, {x + extent, y - extent, 0}, {x + extent, y + extent, 0}, {x - extent, y + extent, 0}};
  Envelope box = Envelope::EmptyBounds();
  for (const Engine::Vector3& corner : corners) {
    const Engine::Vector3 p = toBoard.MultiplyPoint(corner);
    box.MinX = std::min(box.MinX, static_cast<double>(p.x));
    box.MinY = std::min(box.MinY, static_cast<double>(p.y));
    box.MaxX = std::max(box.MaxX, static_cast<double>(p.x));
    box.MaxY = std::max(box.MaxY, static_cast<double>(p.y));
  }
  return box;
}

float BoardView::TouchExtent() const {
  const float radius = BoardConfig::InstanceOrDefault()->defaultTouchRadius;
  // In adaptive mode the radius follows the zoom: zero at scale 1 or below, half at 1.5, full from
  // 2 up. A zero extent shrinks the search box to the touched point.
  return _useScaleAdaptativeTouchToPaint ? radius * std::clamp(Scale() - 1, 0.0f, 1.0f) : radius;
}

std::vector<const Slot*> BoardView::GetRawSlotsAt(Engine::Vector2 screenPoint) const {
  std::vector<const Slot*> result;
  const SlotIndex* index = Index();
  if (!index) return result;
  const Engine::Vector3 world = ScreenToWorld(screenPoint);
  // The result holds pointers to the slots the tree hands out, not copies, so it must not outlive
  // the index.
  index->tree.Search(EnvelopeAt(world.x, world.y, TouchExtent()), [&](const Slot& slot) { result.push_back(&slot); });
  return result;
}

std::vector<const Slot*> BoardView::GetRawSlotsAroundAt(Engine::Vector3 worldPoint, float extentRatio) const {
  std::vector<const Slot*> result;
  const SlotIndex* index = Index();
  if (!index) return result;
  // Multiplying by the scale cancels the division EnvelopeAt makes through the inverse matrix, so
  // the ratio is in drawing units at any zoom: ratio 3 at scale 2 is 6 in the world and 3 on the
  // board again.
  index->tree.Search(EnvelopeAt(worldPoint.x, worldPoint.y, Scale() * extentRatio),
                     [&](const Slot& slot) { result.push_back(&slot); });
  return result;
}

std::vector<BoardSlot*> BoardView::RawSlotsToSlots(std::span<const Slot* const> raw, Engine::Vector2 screenPoint) const {
  std::vector<BoardSlot*> result;
  for (const Slot* slot : raw) {
    // The model's slot index is used directly as a place in `_slots`, without a bounds check, so
    // raw slots must come from this board's own model.
    BoardSlot* view = _slots[static_cast<size_t>(slot->Index)];
    if (view->Enabled()) result.push_back(view);  // a filled slot's object is inactive, its view enabled
  }
  Sort(result, ScreenToWorld(screenPoint));
  return result;
}

std::vector<BoardViewPair> BoardView::RawSlotsToPairs(std::span<const Slot* const> raw,
                                                      Engine::Vector2 screenPoint) const {
  std::vector<BoardViewPair> result;
  for (const Slot* slot : raw) {
    auto it = Pairs.find(slot->Index);
    // A slot without a pair is skipped. The reference is tested here because Sort below
    // dereferences every pair's slot.
    if (it != Pairs.end() && it->second.slot && it->second.slot->Enabled()) result.push_back(it->second);
  }
  Sort(result, ScreenToWorld(screenPoint));
  return result;
}

// Nearest first. Squared distances give the same order as real ones without a square root; slots
// at equal distance come in no fixed order.
void BoardView::Sort(std::vector<BoardSlot*>& slots, Engine::Vector3 worldPoint) {
  std::sort(slots.begin(), slots.end(), [&](const BoardSlot* a, const BoardSlot* b) {
    return a->SqrMagnitudeTo(worldPoint) < b->SqrMagnitudeTo(worldPoint);
  });
}

void BoardView::Sort(std::vector<BoardViewPair>& pairs, Engine::Vector3 worldPoint) {
  std::sort(pairs.begin(), pairs.end(), [&](const BoardViewPair& a, const BoardViewPair& b) {
    return a.slot->SqrMagnitudeTo(worldPoint) < b.slot->SqrMagnitudeTo(worldPoint);
  });
}

// Returns null when the span is empty or holds no empty slot. Distance is measured from the
// camera, or from the origin without one, and the strict comparison lets the earlier slot win a
// tie.
BoardSlot* BoardView::GetClosestEmptySlot(std::span<BoardSlot* const> slots) const {
  const Engine::Vector3 camera = _mainCamera ? _mainCamera->GetTransform().Position() : Engine::Vector3();
  BoardSlot* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (BoardSlot* slot : slots) {
    if (!slot->IsEmpty()) continue;
    const float d = slot->SqrMagnitudeTo(camera);
    if (!best || d < bestDistance) {
      best = slot;
      bestDistance = d;
    }
  }
  return best;
}

void BoardView::FocusEmptyEmboss(float duration, float delay, float rotation, std::function<void()> callback) {
  if (_focusing) return;
  ResetVelocity();
  // With a filter set only its slots are candidates, with no fallback to the rest of the board.
  // The temporary list lives until the end of this statement, which is enough since the result
  // points at a slot, not into the list.
  BoardSlot* target = _slotFilters.empty() ? GetClosestEmptySlot() : GetClosestEmptySlot(GetSlotsById(_slotFilters));
  // The callback is not called when there is nothing to focus, nor when a focus is already
  // running.
  if (!target) return;
  FitRectOnScreen(target->BoudingRect(), duration, delay, rotation, std::move(callback));
}

void BoardView::FocusRectOnScreen(Engine::Rect rect, float duration, float delay, float rotation,
                                  std::function<void()> callback) {
  if (_focusing) return;
  ResetVelocity();
  FitRectOnScreen(rect, duration, delay, rotation, std::move(callback));
}

void BoardView::FitRectOnScreen(Engine::Rect rect, float duration, float delay, float rotation,
                                std::function<void()> callback) {
  // Set before the delay starts, so the two Focus methods ignore requests during the wait too.
  // This method does not test the flag itself.
  _focusing = true;
  const auto config = BoardConfig::InstanceOrDefault();
  // The zoom that makes the rect's longer side as large as the drawing: a 10 by 5 rect in a
  // drawing of 100 gives 10, which the next line caps at MaxScale. A rect of zero size gives
  // infinity and is capped the same way.
  const float k = _drawingModel->MaxViewBoxSize() / std::max(rect.width, rect.height);
  const float scale = DefaultScale * std::min(k, MaxScale) * config->gemFocusScaleRatio;
  // The rotation is added to the present angle, not taken as the final one.
  const float angle = GetTransform().LocalEulerAngles().z + rotation;
  const Engine::Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
  // A local point c lands at its scaled and rotated position plus the board's position, so the
  // negated value brings the centre to the parent's origin. With centre (3, 0), scale 2 and 90
  // degrees, the centre sits at (0, 6) from the board, and the position becomes (0, -6).
  const Engine::Vector2 position = Utility::VectorExtensions::Rotate(-centre * scale, angle * Engine::Mathf::Deg2Rad);

  Engine::Transform& t = GetTransform();
  Engine::Ref<BoardView> self(this);
  auto sequence = Engine::Tweening::NewSequence();
  sequence.Join(Engine::DOScale(t, scale, duration).SetEase(config->gemFocusEase));
  sequence.Join(Engine::DOLocalMove(t, {position.x, position.y, 0}, duration).SetEase(config->gemFocusEase));
  sequence.Join(Engine::DOLocalRotate(t, {0, 0, angle}, duration).SetEase(config->gemFocusEase));
  sequence.SetTarget(this).SetId(kViewportAnimation).SetLink(GetGameObject()).SetDelay(delay);
  // The tweens write the transform directly, so the layers that depend on zoom must be told at
  // each step.
  sequence.OnUpdate([self] {
    if (!self) return;
    self->OnScaleChanging(self->Scale());
    self->OnRotationChanging(0);
  });
  sequence.OnComplete([self, callback] {
    if (callback) callback();
  });
  // The flag is cleared on kill rather than on completion, so a focus cut short also lets the next
  // one start.
  sequence.OnKill([self] {
    if (self) self->_focusing = false;
  });
}

void BoardView::StopFocus() {
  Engine::Tweening::KillTarget(this, kViewportAnimation);
  _focusing = false;
  ResetVelocity();
}

// Also removes the drag, so a velocity set afterwards would not decay until StopTransform restores
// it.
void BoardView::ResetVelocity() {
  if (!_ribidBody2D) return;
  _ribidBody2D->SetVelocity({0, 0});
  _ribidBody2D->SetDrag(panLinenarDrag);
}

// Lets the board drift on with the given velocity while the default drag slows it down.
void BoardView::StopTransform(float velocityX, float velocityY) {
  if (!_ribidBody2D) return;
  _ribidBody2D->SetVelocity({velocityX, velocityY});
  _ribidBody2D->SetDrag(defaultLinearDrag);
}

// The offset is in the parent's space, so the board's own turn does not change its direction; z is
// ignored.
void BoardView::Translate(Engine::Vector3 offset) {
  Engine::Transform& t = GetTransform();
  const Engine::Vector3 p = t.LocalPosition();
  t.SetLocalPosition({p.x + offset.x, p.y + offset.y, p.z});
}

// The pivot is in the parent's space, and its point of the board stays in place: with pivot 2,
// position 5 and factor 2, the position becomes 8, and the point that was 3 to the left is now 6
// to the left, still at 2. No scale limit is applied here.
void BoardView::ScaleAround(Engine::Vector3 pivot, float factor) {
  Engine::Transform& t = GetTransform();
  const Engine::Vector3 p = t.LocalPosition();
  t.SetLocalPosition({pivot.x + (p.x - pivot.x) * factor, pivot.y + (p.y - pivot.y) * factor, p.z});
  const Engine::Vector3 s = t.LocalScale();
  t.SetLocalScale({s.x * factor, s.y * factor, s.z});
}

void BoardView::Turn(Engine::Vector3 worldPivot, float angle, float factor) {
  UI::Extensions::TRS(GetTransform(), worldPivot, {0, 0, 0}, angle, factor);
}

void BoardView::RotateAround(Engine::Vector2 screenPoint, float angle) { Turn(ScreenToWorld(screenPoint), angle, 1); }

void BoardView::SetScaleAround(Engine::Vector2 screenPoint, float scale) {
  // Converts the wanted absolute scale to a factor: going from 2 to 3 gives 1.5. The current scale
  // must not be zero.
  Turn(ScreenToWorld(screenPoint), 0, scale / Scale());
}

void BoardView::ResetScale(Engine::Vector2 screenPoint, float targetScale) {
  const auto config = SparvoGameplayConfig::InstanceOrDefault();
  // The pivot is kept in board space and turned back to world space at each step, so the zoom
  // stays around the same spot of the drawing even if the board moves meanwhile.
  const Engine::Vector3 localPivot = GetTransform().InverseTransformPoint(ScreenToWorld(screenPoint));
  Engine::Ref<BoardView> self(this);
  Engine::Tweening::Float(Scale(), targetScale, config->viewport.decelerationDuration,
                          [self, localPivot](float value) {
                            if (!self) return;
                            Engine::Vector3 pivot = self->GetTransform().TransformPoint(localPivot);
                            pivot.z = 0;
                            // The factor is taken against the scale of the moment, so each step
                            // lands on the tweened value and rounding errors do not add up.
                            self->Turn(pivot, 0, value / self->Scale());
                            self->OnScaleChanging(self->Scale());
                          })
      .SetEase(config->viewport.decelerationEase)
      .SetId(kViewportAnimation)
      .SetLink(GetGameObject());
}

void BoardView::ResetTransformation(std::function<void()> callback) {
  ResetVelocity();
  const auto config = SparvoGameplayConfig::InstanceOrDefault();
  Engine::Transform& t = GetTransform();
  const float duration = config->viewport.resetDuration;
  const Engine::Ease ease = config->viewport.resetEase;
  Engine::Ref<BoardView> self(this);
  auto sequence = Engine::Tweening::NewSequence();
  sequence.Join(Engine::DOScale(t, DefaultScale, duration).SetEase(ease));
  sequence.Join(Engine::DOLocalMove(t, {0, 0, 0}, duration).SetEase(ease));
  sequence.Join(Engine::DOLocalRotate(t, {0, 0, 0}, duration).SetEase(ease));
  sequence.SetTarget(this).SetLink(GetGameObject());
  sequence.OnUpdate([self] {
    if (!self) return;
    self->OnScaleChanging(self->Scale());
    self->OnRotationChanging(0);
  });
  if (callback) sequence.OnComplete(std::move(callback));
}

// Keeps the position within the scaled drawing size on each axis: scale 2 and size 100 allow -200
// to 200. Does nothing before a board is loaded.
void BoardView::ClampPosition() {
  if (!_drawingModel) return;
  const float m = std::abs(Scale() * _drawingModel->MaxViewBoxSize());
  Engine::Transform& t = GetTransform();
  const Engine::Vector3 p = t.LocalPosition();
  const Engine::Vector3 clamped{std::clamp(p.x, -m, m), std::clamp(p.y, -m, m), p.z};
  const float dx = clamped.x - p.x, dy = clamped.y - p.y;
  // Within the limits the board is left alone, so its drift goes on. The threshold is a squared
  // distance, about 0.00001 units.
  if (dx * dx + dy * dy < 1e-10f) return;
  // Without this the body would keep pushing the board against the limit in later frames.
  ResetVelocity();
  t.SetLocalPosition(clamped);
}

}  // namespace Velmo::Gameplay::Sparvo
