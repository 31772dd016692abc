#pragma once
// LayoutRebuilder: queues and runs layout rebuilds. Marking a rect for rebuild finds its layout
// root (the topmost ancestor reached through enabled layout groups) and queues that root for
// the end-of-frame canvas update; a rect with no layout controller on it and no group above it
// is ignored. ForceRebuildLayoutImmediate lays one root out at once.
#include "engine/core/object.h"
#include "engine/ui/canvas_update_registry.h"

namespace Engine::UI {

class RectTransform;

class LayoutRebuilder final : public ICanvasElement {
 public:
  static void MarkLayoutForRebuild(RectTransform& rect);
  static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);

  void Rebuild(CanvasUpdate executing) override;
  Transform& ElementTransform() override;
  void LayoutComplete() override;

  // Engine side (the pool in UISystem).
  LayoutRebuilder() = default;
  void Initialize(RectTransform& root);
  RectTransform* Root() const { return root_.Get(); }
  const RectTransform* Key() const { return key_; }

 private:
  Ref<RectTransform> root_;
  const RectTransform* key_ = nullptr;
};

}  // namespace Engine::UI
