#pragma once
// BoardView: the artwork on screen during one game, a component of the board object that the
// game session makes from the template "BoardView" under the board's collider. It turns a
// DrawingModel into one BoardSlot per slot, keeps the placed gems (Pairs), the slot filter, the
// slot index and the drawn layers: the paper, the baked embosses of the empty slots, the
// numbers, the selection overlays and the gems' shadows. board_view_viewport.cpp adds the
// spatial queries and the viewport moves: pan, pinch and turn, drift on the board's rigid body,
// focus and reset animations, and the per-frame clamp.
//
// The board's local units are drawing units: a slot's centre is its local position.
//
// Numbers: the board's WorldTextBatch draws them as one mesh in its space, culled to the view.
// `UpdateNumbersScaleVisibility` reads the slots that have a number from one contiguous list
// (slot scale and place in the batch) and writes the batch's alphas, so a pass over 40,000
// slots touches no slot or text object.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/pooled_memory.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "gameplay/board/board_slot.h"
#include "gameplay/board/board_view_pair.h"
#include "gameplay/model/drawing_model.h"

namespace Engine {
class Camera;
class Rigidbody2D;
class SpriteRenderer;
class WorldText;
class WorldTextBatch;
}  // namespace Engine

namespace Velmo::Gameplay::Sparvo {

class SlotIndexBuild;
struct SlotIndex;

class BoardView : public Engine::Component {
 public:
  struct Config {
    BoardSlot::Config BoardSlotConfig;
    std::string EmbossVariant;
    bool EnableGemShadow = true;
  };

  // Half of the zoom band over which a number fades in.
  static constexpr float NumberFadeBand = 0.002f;

  const float panLinenarDrag = 0;
  const float defaultLinearDrag = 12;
  static inline std::shared_ptr<Engine::Material> sharedGPUEmbossMaterial;

  // Slot index to its pair; the nodes live in pooled memory, so placing gems allocates nothing.
  using PairMap = std::map<int, BoardViewPair, std::less<int>, Engine::PooledAllocator<std::pair<const int, BoardViewPair>>>;
  PairMap Pairs;
  float NumbersScaleVisibilityZoomMin = 0;
  float DrawingUnscaledSize = 1;
  float UnscaledSize = 1;
  float DefaultScale = 1;
  float MaxScale = 2;

  // Derived values.
  float Scale() const;
  float Size() const { return UnscaledSize * Scale(); }
  float DrawingSize() const { return DrawingUnscaledSize * Scale(); }
  bool IsCompleted() const { return Pairs.size() == _slots.size(); }
  int SlotCount() const { return static_cast<int>(_slots.size()); }
  const std::vector<BoardSlot*>& Slots() const { return _slots; }
  const std::shared_ptr<DrawingModel>& Model() const { return _drawingModel; }
  bool IsFocusing() const { return _focusing; }
  Engine::SpriteRenderer* Background() const;
  Engine::Rigidbody2D* Body() const;

  // Loading and pairs.
  void LoadBoard(std::shared_ptr<DrawingModel> model, float drawingScale, float slotCollisionScaleFactor,
                 float viewportSize, bool useScaleAdaptativeTouchToPaint, const Config& config);
  // Throws std::out_of_range for a slot index outside the board (nothing placed then) and
  // std::logic_error for a slot that already holds a pair.
  void ApplyProgress(const std::map<int, std::string>& content);
  BoardViewPair CreatePair(BoardSlot& slot, Gems::Gem& gem);
  bool AddPair(const BoardViewPair& pair);
  // Removes the slot's entry only when it holds this same pair.
  bool RemovePair(const BoardViewPair& pair);
  void DestroyPair(const BoardViewPair& pair);
  void DestroyPairs(std::span<const int> slotIndices);
  void DestroyAllPairs();
  std::optional<BoardViewPair> TryGetPairFromSlot(const BoardSlot& slot) const;
  std::optional<BoardViewPair> GetPairFromSlot(const BoardSlot& slot) const { return TryGetPairFromSlot(slot); }
  // Throws std::out_of_range outside [0, slot count).
  BoardSlot& GetSlotById(int index) const;
  std::vector<BoardSlot*> GetSlotsById(std::span<const int> indices) const;
  std::vector<BoardSlot*> GetSlotsById(std::span<const int> indices, BoardSlotState state) const;
  void SetMaxScaleOverride(float maxScale) { MaxScale = maxScale; }
  std::vector<Engine::GameObject*> GetTextsToDestroyOnLeave() const;

  // Filters.
  void SetFilters(std::span<const int> ids) { _slotFilters.assign(ids.begin(), ids.end()); }
  void SetFiltersFromType(Gems::ShapeType shape);
  void SetFiltersFromGemId(const std::string& gemId);
  void ClearFilters() { _slotFilters.clear(); }
  const std::vector<int>& Filters() const { return _slotFilters; }
  std::vector<BoardSlot*> ToFiltered(std::span<BoardSlot* const> slots) const;
  std::vector<const Slot*> ToFiltered(std::span<const Slot* const> rawSlots) const;
  static std::vector<BoardSlot*> SlotsToEmbosses(std::span<BoardSlot* const> slots);
  std::vector<BoardSlot*> GetFilteredEmbosses() const;
  // Throws std::out_of_range when the sub-range leaves the filter.
  std::vector<BoardSlot*> GetFilteredEmbosses(int index, int count) const;
  std::optional<std::string> GetMostUsedGemId() const;

  // Layers; a form without slots acts on every slot.
  void SetBackgroundPaper(std::shared_ptr<Engine::Sprite> sprite, Engine::Color color = Engine::Color::White());
  Engine::Tween SetColor(Engine::Color color, float duration, std::function<void()> callback = nullptr);
  void AddNumbers(std::span<BoardSlot* const> slots, int number, Engine::Color color, bool animate);
  Engine::Tween FadeInNumbers(std::span<BoardSlot* const> slots);
  Engine::Tween FadeOutNumbers(std::span<BoardSlot* const> slots);
  void EnableNumbers(std::span<BoardSlot* const> slots);
  void DisableNumbers(std::span<BoardSlot* const> slots);
  void SetNumbersAlpha(std::span<BoardSlot* const> slots, float alpha);
  void UpdateNumbersScaleVisibility(std::span<BoardSlot* const> slots, float minScale);
  void UpdateNumbersScaleVisibility(float minScale);
  void UpdateNumbersScaleVisibility() { UpdateNumbersScaleVisibility(NumbersScaleVisibilityZoomMin); }
  Engine::Tween FadeInEmbosses(std::span<BoardSlot* const> slots);
  Engine::Tween FadeOutEmbosses(std::span<BoardSlot* const> slots);
  void EnableEmbosses(std::span<BoardSlot* const> slots);
  void DisableEmbosses(std::span<BoardSlot* const> slots);
  void SetEmbossesAlpha(std::span<BoardSlot* const> slots, float alpha);
  Engine::Tween FadeInSlots(std::span<BoardSlot* const> slots);
  Engine::Tween FadeOutSlots(std::span<BoardSlot* const> slots);
  void SetSlotsAlpha(std::span<BoardSlot* const> slots, float alpha);
  void SetSelectionOverlayAlpha(std::span<BoardSlot* const> slots, float alpha);
  void SetSelectionOverlayAlpha(float alpha) { SetSelectionOverlayAlpha(_slots, alpha); }
  void SetShadowVisibility(bool visible);
  void OnScaleChanging(float scale);
  void OnRotationChanging(float angle);

  // Spatial queries (board_view_viewport.cpp).
  Envelope EnvelopeAt(float x, float y, float extent) const;
  float TouchExtent() const;
  std::vector<const Slot*> GetRawSlotsAt(Engine::Vector2 screenPoint) const;
  std::vector<const Slot*> GetRawSlotsAroundAt(Engine::Vector3 worldPoint, float extentRatio) const;
  std::vector<BoardSlot*> RawSlotsToSlots(std::span<const Slot* const> raw, Engine::Vector2 screenPoint) const;
  std::vector<BoardViewPair> RawSlotsToPairs(std::span<const Slot* const> raw, Engine::Vector2 screenPoint) const;
  static void Sort(std::vector<BoardSlot*>& slots, Engine::Vector3 worldPoint);
  static void Sort(std::vector<BoardViewPair>& pairs, Engine::Vector3 worldPoint);
  BoardSlot* GetClosestEmptySlot() const { return GetClosestEmptySlot(_slots); }
  BoardSlot* GetClosestEmptySlot(std::span<BoardSlot* const> slots) const;
  // Whether the slot index is published (queries find nothing before).
  bool IsIndexReady() const;
  // Blocks until the index build is over (tests and benchmarks only).
  void WaitForIndex() const;
  const std::shared_ptr<SlotIndexBuild>& IndexBuild() const { return _indexBuild; }

  // Viewport moves (board_view_viewport.cpp).
  void FocusEmptyEmboss(float duration, float delay, float rotation, std::function<void()> callback);
  void FocusRectOnScreen(Engine::Rect rect, float duration, float delay, float rotation, std::function<void()> callback);
  void FitRectOnScreen(Engine::Rect rect, float duration, float delay, float rotation, std::function<void()> callback);
  void StopFocus();
  void ResetVelocity();
  void StopTransform(float velocityX, float velocityY);
  void Translate(Engine::Vector3 offset);
  void ScaleAround(Engine::Vector3 pivot, float factor);
  void SetScaleAround(Engine::Vector2 screenPoint, float scale);
  void RotateAround(Engine::Vector2 screenPoint, float angle);
  void ResetScale(Engine::Vector2 screenPoint, float targetScale);
  void ResetTransformation(std::function<void()> callback = nullptr);
  // The per-frame clamp of the board's position.
  void ClampPosition();

  void Awake() override;
  void LateUpdate() override { ClampPosition(); }
  void OnDestroy() override;

 private:
  template <class Apply>
  Engine::Tween Fade(std::span<BoardSlot* const> slots, float from, float to, Apply apply,
                     std::function<void(std::span<BoardSlot* const>)> onStart,
                     std::function<void(std::span<BoardSlot* const>)> onComplete);
  Engine::Vector3 ScreenToWorld(Engine::Vector2 screenPoint) const;
  void Turn(Engine::Vector3 worldPivot, float angle, float factor);
  const SlotIndex* Index() const;

  struct NumberEntry {
    float slotScale;  // BoardSlot::Scale()
    Engine::WorldText* text;  // null once destroyed (the game screen destroys them on leaving)
    int place;  // the text's place in the board's number batch, -1 outside it
  };
  static void ForgetNumber(void* board, int entry);

  Config _config;
  std::vector<BoardSlot*> _slots;
  std::vector<int> _slotFilters;
  std::vector<NumberEntry> _numbers;  // slots that have a number, in the order they got it
  Engine::Ref<Engine::WorldTextBatch> _numberBatch;  // draws the numbers through the board's matrix
  Engine::Ref<Engine::Camera> _mainCamera;
  bool _focusing = false;
  bool _useScaleAdaptativeTouchToPaint = false;
  std::shared_ptr<DrawingModel> _drawingModel;
  Engine::Ref<Engine::Rigidbody2D> _ribidBody2D;
  std::shared_ptr<SlotIndexBuild> _indexBuild;
};

}  // namespace Velmo::Gameplay::Sparvo
