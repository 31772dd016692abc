#pragma once
// SceneObjectDetector: the full-screen touch receiver of a highlight. Every pointer event that
// reaches it (click, down, up, enter, exit) is cast again through the whole interface and
// passed on only to the target: to the first handler above a hit, when the target lies at that
// handler or below it. A click that hit the detector and reached no target goes to the
// background callback. So a touch on the target reaches it through the mask, and every other
// touch is swallowed; the hole in the mask is only visual.
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"

namespace Velmo::Components::Tutorial {

class SceneObjectDetector : public Engine::UI::Selectable, public Engine::UI::IPointerClickHandler {
 public:
  void SetSelectable(Engine::GameObject* target, std::function<void()> onClick = nullptr);
  void SetBackgroundClick(std::function<void()> onClickBackground) { _onClickBackground = std::move(onClickBackground); }
  // Clears the target and its click callback, not the background callback.
  void CleanTarget();
  Engine::GameObject* Target() const { return _target.Get(); }

  void OnPointerClick(Engine::UI::PointerEventData& eventData) override;
  void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
  void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
  void OnPointerEnter(Engine::UI::PointerEventData& eventData) override;
  void OnPointerExit(Engine::UI::PointerEventData& eventData) override;

  // The receiver of the event among the hits under the pointer, or null; backgroundHit tells
  // whether a click hit the detector itself.
  Engine::GameObject* TryGetTargetClickable(const Engine::UI::PointerEventData& eventData, Engine::UI::EventKind kind,
                                            bool& backgroundHit);
  // From the hit up: the first object that handles the kind, when the target was met at it or
  // below it; else null.
  Engine::GameObject* IsTargetInReachableInClickHierarchy(Engine::GameObject& hit, Engine::UI::EventKind kind) const;
  static void PropagateEventToTarget(Engine::GameObject& receiver, Engine::UI::PointerEventData& eventData,
                                     Engine::UI::EventKind kind);

 private:
  void Pass(Engine::UI::PointerEventData& eventData, Engine::UI::EventKind kind);

  Engine::Ref<Engine::GameObject> _target;
  std::vector<Engine::UI::RaycastResult> _results;  // reused by every event
  std::function<void()> _onClick;
  std::function<void()> _onClickBackground;
};

}  // namespace Velmo::Components::Tutorial
