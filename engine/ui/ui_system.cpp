/*
 * Runs the canvases' two pre-render steps, layout and graphic updates and then drawing, and pools
 * the layout rebuilders. The canvas list holds plain pointers, so a canvas must unregister before
 * it goes away. Rebuilders are handed out by RebuilderFor, at most one queued per root, and come
 * back through ReleaseRebuilder for reuse.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_drawer.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

UISystem::UISystem() : drawer_(std::make_unique<CanvasDrawer>()) {
  Application& app = Application::Current();
  updateSystem_ = app.AddSystem(Application::Stage::PreRender, kUpdateOrder, [this] { UpdateCanvases(); });
  drawSystem_ = app.AddSystem(Application::Stage::PreRender, kDrawOrder, [this] { DrawCanvases(); });
}

UISystem::~UISystem() {
  // Both callbacks capture this, so they must be removed before the object is gone.
  Application& app = Application::Current();
  app.RemoveSystem(updateSystem_);
  app.RemoveSystem(drawSystem_);
}

UISystem& UISystem::Current() { return Application::Current().GetService<UISystem>(); }

UISystem* UISystem::Find() {
  return Application::HasCurrent() ? Application::Current().FindService<UISystem>() : nullptr;
}

void UISystem::Register(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UISystem::Unregister(Canvas& canvas) { std::erase(canvases_, &canvas); }

LayoutRebuilder& UISystem::RebuilderFor(RectTransform& root, bool& queued) {
  if (auto it = queuedRebuilders_.find(&root); it != queuedRebuilders_.end()) {
    if (it->second->Root() == &root) {
      queued = true;
      return *it->second;
    }
    queuedRebuilders_.erase(it);  // a dead root's address was reused
  }
  queued = false;
  LayoutRebuilder* rebuilder;
  if (!freeRebuilders_.empty()) {
    rebuilder = freeRebuilders_.back();
    freeRebuilders_.pop_back();
  } else {
    // rebuilders_ owns them for good; the free list and the queue map hold plain pointers, which
    // stay valid as the vector grows.
    rebuilders_.push_back(std::make_unique<LayoutRebuilder>());
    rebuilder = rebuilders_.back().get();
  }
  rebuilder->Initialize(root);
  queuedRebuilders_[&root] = rebuilder;
  return *rebuilder;
}

void UISystem::ReleaseRebuilder(LayoutRebuilder& rebuilder) {
  // The entry is erased only if it is still this rebuilder's: when a root's address was reused,
  // the same key may now lead to a newer one.
  if (auto it = queuedRebuilders_.find(rebuilder.Key()); it != queuedRebuilders_.end() && it->second == &rebuilder)
    queuedRebuilders_.erase(it);
  freeRebuilders_.push_back(&rebuilder);
}

void UISystem::DeferLayoutRebuild(RectTransform& root) { deferredRebuilds_.emplace_back(&root); }

void UISystem::UpdateCanvases() {
  // Keeps a callback from starting a second update inside a running rebuild.
  if (queues_.rebuildingLayout || queues_.rebuildingGraphics) return;
  // Root rects come first, so that the layout below works from current canvas sizes. Indexing
  // stays valid if a canvas registers during the loop.
  for (size_t i = 0; i < canvases_.size(); ++i)
    if (canvases_[i]->IsRootCanvas()) canvases_[i]->UpdateRootRect();
  if (!deferredRebuilds_.empty()) {
    std::vector<Ref<RectTransform>> deferred;
    // Swapped out first, so a rebuild deferred while marking waits for the next update instead of
    // changing the list being walked.
    deferred.swap(deferredRebuilds_);
    for (const auto& rect : deferred)
      if (RectTransform* r = rect.Get()) LayoutRebuilder::MarkLayoutForRebuild(*r);
  }
  // Raised before the queues run, so what listeners mark dirty here can still be handled in this
  // update.
  willRender_.Invoke();
  queues_.Perform();
}

void UISystem::DrawCanvases() {
  auto* renderer = Application::Current().FindService<Render::Renderer>();
  // Without a renderer or device the update step still runs and only drawing is skipped.
  if (!renderer || !renderer->HasDevice()) return;
  drawer_->Draw(canvases_);
}

}  // namespace Engine::UI
