#pragma once
// The canvas update at the end of every frame (before drawing) and on
// Canvas::ForceUpdateCanvases: elements registered for a layout rebuild are rebuilt, parents
// before children, in the phases PreLayout, Layout and PostLayout; then elements registered
// for a graphic rebuild get PreRender and LatePreRender. Each element is rebuilt once per
// update however often it was registered; an element (or its object) destroyed meanwhile is
// skipped.
#include <unordered_set>
#include <vector>

#include "engine/core/object.h"

namespace Engine {
class Transform;
}

namespace Engine::UI {

enum class CanvasUpdate { PreLayout = 0, Layout = 1, PostLayout = 2, PreRender = 3, LatePreRender = 4 };

class ICanvasElement {
 public:
  virtual ~ICanvasElement() = default;
  virtual void Rebuild(CanvasUpdate executing) = 0;
  // The element's transform: its depth orders the layout queue.
  virtual Transform& ElementTransform() = 0;
  virtual void LayoutComplete() {}
  virtual void GraphicUpdateComplete() {}
};

class CanvasUpdateRegistry {
 public:
  // False (and nothing queued) when asked during the layout phases of an update.
  static bool TryRegisterCanvasElementForLayoutRebuild(ICanvasElement& element);
  static void RegisterCanvasElementForLayoutRebuild(ICanvasElement& element);
  static bool TryRegisterCanvasElementForGraphicRebuild(ICanvasElement& element);
  static void RegisterCanvasElementForGraphicRebuild(ICanvasElement& element);
  // Elements that go away must unregister (components do it when disabled).
  static void UnRegisterCanvasElementForRebuild(ICanvasElement& element);
  static bool IsRebuildingLayout();
  static bool IsRebuildingGraphics();
  // Engine side: runs the update.
  static void PerformUpdate();
};

namespace detail {
// The queues, kept by the UI system of the running application.
class CanvasUpdateQueues {
 public:
  bool Register(ICanvasElement& element, bool layout);
  void Unregister(ICanvasElement& element);
  void Perform();
  bool rebuildingLayout = false;
  bool rebuildingGraphics = false;

 private:
  struct Entry {
    ICanvasElement* element;
    Ref<Object> guard;  // the element itself when it is an engine object, else its transform
    bool ownLife;       // the element lives independently of the guard (and hears LayoutComplete)
    int depth;
  };
  std::vector<Entry> layout_, graphic_, running_;
  std::unordered_set<const ICanvasElement*> inLayout_, inGraphic_;
};
}  // namespace detail

}  // namespace Engine::UI
