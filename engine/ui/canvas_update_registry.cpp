/*
 * Queues elements for layout and graphic rebuilds and works the queues off in Perform. The static
 * registry functions forward to the queues held by the UI system. Perform moves one queue at a
 * time into `running_`, layout before graphics, so a graphic registered during the layout phases
 * is still rebuilt in the same update, while a layout registered during the graphic phases waits
 * for the next one.
 */
#include "engine/ui/canvas_update_registry.h"

#include <algorithm>
#include <exception>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_system.h"

namespace Engine::UI {

namespace {
detail::CanvasUpdateQueues& Queues() { return UISystem::Current().Queues(); }

// Counts the ancestors: a root has depth 0, its grandchild 2.
int Depth(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
  return depth;
}
}  // namespace

bool CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(ICanvasElement& element) {
  return Queues().Register(element, true);
}

void CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(ICanvasElement& element) {
  if (!Queues().Register(element, true))
    Debug::LogError("Trying to add an element for layout rebuild while we are already inside a layout rebuild loop. "
                    "This is not supported.");
}

bool CanvasUpdateRegistry::TryRegisterCanvasElementForGraphicRebuild(ICanvasElement& element) {
  return Queues().Register(element, false);
}

void CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(ICanvasElement& element) {
  if (!Queues().Register(element, false))
    Debug::LogError("Trying to add an element for graphic rebuild while we are already inside a graphic rebuild loop. "
                    "This is not supported.");
}

void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(ICanvasElement& element) {
  // Looks the system up without Queues(), so unregistering does nothing when the application or
  // its UI system is absent.
  if (!Application::HasCurrent()) return;
  if (auto* system = Application::Current().FindService<UISystem>()) system->Queues().Unregister(element);
}

bool CanvasUpdateRegistry::IsRebuildingLayout() { return Queues().rebuildingLayout; }
bool CanvasUpdateRegistry::IsRebuildingGraphics() { return Queues().rebuildingGraphics; }
void CanvasUpdateRegistry::PerformUpdate() { Queues().Perform(); }

namespace detail {

bool CanvasUpdateQueues::Register(ICanvasElement& element, bool layout) {
  // Each queue is closed only during its own phases; the other still accepts elements.
  if (layout ? rebuildingLayout : rebuildingGraphics) return false;
  auto& set = layout ? inLayout_ : inGraphic_;
  // Already queued counts as success: the caller's rebuild is going to happen.
  if (!set.insert(&element).second) return true;
  Ref<Object> guard;
  // An element that is no engine object can't be watched through a Ref, so its transform stands in
  // as the guard.
  auto* object = dynamic_cast<Object*>(&element);
  if (object)
    guard = Ref<Object>(object);
  else
    guard = Ref<Object>(&element.ElementTransform());
  (layout ? layout_ : graphic_).push_back({&element, guard, object == nullptr, 0});
  return true;
}

void CanvasUpdateQueues::Unregister(ICanvasElement& element) {
  // Queued entries are dropped here; an update in progress skips them through `running_`.
  auto drop = [&](std::vector<Entry>& queue) {
    std::erase_if(queue, [&](const Entry& e) { return e.element == &element; });
  };
  if (inLayout_.erase(&element)) drop(layout_);
  if (inGraphic_.erase(&element)) drop(graphic_);
  // The entries are disarmed rather than erased, because Perform may be looping over `running_` by
  // index and erasing would shift the ones not yet run.
  for (Entry& e : running_)
    if (e.element == &element) e.guard.Reset();
}

void CanvasUpdateQueues::Perform() {
  // A Rebuild that asks for another update gets nothing; a nested run would swap `running_` under
  // the loop that called it.
  if (rebuildingLayout || rebuildingGraphics) return;
  auto run = [](Entry& e, CanvasUpdate stage) {
    if (!e.guard) return;
    // An exception from one element is logged, so the others still get their rebuild and the phase
    // flag is cleared at the end.
    try {
      e.element->Rebuild(stage);
    } catch (const std::exception& ex) {
      Debug::LogException(ex);
    }
  };

  rebuildingLayout = true;
  running_.swap(layout_);
  inLayout_.clear();
  // The element pointer may dangle once its guard is gone, so it is followed only behind the guard
  // test.
  for (Entry& e : running_) e.depth = e.guard ? Depth(e.element->ElementTransform()) : 0;
  // Stable, so elements of equal depth keep the order in which they were registered.
  std::stable_sort(running_.begin(), running_.end(), [](const Entry& a, const Entry& b) { return a.depth < b.depth; });
  // Every element finishes a stage before any starts the next: with A and B queued, both get
  // PreLayout before A gets Layout.
  for (int stage = 0; stage <= static_cast<int>(CanvasUpdate::PostLayout); ++stage)
    for (size_t i = 0; i < running_.size(); ++i) run(running_[i], static_cast<CanvasUpdate>(stage));
  for (size_t i = 0; i < running_.size(); ++i)
    if (running_[i].guard || running_[i].ownLife) running_[i].element->LayoutComplete();
  running_.clear();
  rebuildingLayout = false;

  rebuildingGraphics = true;
  running_.swap(graphic_);
  inGraphic_.clear();
  for (int stage = static_cast<int>(CanvasUpdate::PreRender); stage <= static_cast<int>(CanvasUpdate::LatePreRender);
       ++stage)
    for (size_t i = 0; i < running_.size(); ++i) run(running_[i], static_cast<CanvasUpdate>(stage));
  for (size_t i = 0; i < running_.size(); ++i)
    if (running_[i].guard || running_[i].ownLife) running_[i].element->GraphicUpdateComplete();
  running_.clear();
  rebuildingGraphics = false;
}

}  // namespace detail
}  // namespace Engine::UI
