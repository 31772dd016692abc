#pragma once
// UISystem: the UI toolkit's service in the running application. It keeps the enabled
// canvases and the canvas update queues, and runs the end-of-frame canvas update (layout
// rebuilds, then drawing into the renderer's frame) in the PreRender stage.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_update_registry.h"

namespace Engine::UI {

class Canvas;
class CanvasDrawer;
class LayoutRebuilder;
class RectTransform;

class UISystem final : public Service {
 public:
  // PreRender orders: the canvas update, then drawing.
  static constexpr int kUpdateOrder = 100;
  static constexpr int kDrawOrder = 200;

  UISystem();
  ~UISystem() override;
  static UISystem& Current();
  // The running application's UI system when it exists (null during no application, too).
  static UISystem* Find();

  // Enabled canvases, in the order they were enabled.
  const std::vector<Canvas*>& Canvases() const { return canvases_; }
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);

  detail::CanvasUpdateQueues& Queues() { return queues_; }
  Event<>& WillRenderCanvases() { return willRender_; }

  // The queued rebuilder of a layout root, made (or taken from the pool) when there is none;
  // `queued` tells whether it was queued already.
  LayoutRebuilder& RebuilderFor(RectTransform& root, bool& queued);
  void ReleaseRebuilder(LayoutRebuilder& rebuilder);
  // A layout root marked during a layout rebuild, queued at the start of the next update.
  void DeferLayoutRebuild(RectTransform& root);

  // Root rectangles, then the queued rebuilds.
  void UpdateCanvases();
  // Draws every canvas into the renderer's frame (nothing without a rendering device).
  void DrawCanvases();

 private:
  std::vector<Canvas*> canvases_;
  detail::CanvasUpdateQueues queues_;
  Event<> willRender_;
  Application::SystemId updateSystem_ = 0;
  Application::SystemId drawSystem_ = 0;
  std::unique_ptr<CanvasDrawer> drawer_;
  std::vector<std::unique_ptr<LayoutRebuilder>> rebuilders_;
  std::vector<LayoutRebuilder*> freeRebuilders_;
  std::unordered_map<const RectTransform*, LayoutRebuilder*> queuedRebuilders_;
  std::vector<Ref<RectTransform>> deferredRebuilds_;
};

}  // namespace Engine::UI
