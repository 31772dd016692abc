/*
 * Draws a texture region over the rect and can size the rect to that region.
 */
#include "engine/ui/raw_image.h"

#include <cmath>

#include "engine/ui/graphic_draw.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

void RawImage::SetNativeSize() {
  if (!texture_) return;
  RectTransform& rect = GetRectTransform();
  // Joined anchors make the size delta the whole size: a 256x128 texture with uv size 0.5x1 gives
  // 128x128.
  rect.SetAnchorMax(rect.AnchorMin());
  rect.SetSizeDelta({std::round(static_cast<float>(texture_->Width()) * uvRect_.width),
                     std::round(static_cast<float>(texture_->Height()) * uvRect_.height)});
}

void RawImage::PopulateDraw(GraphicDraw& draw) const {
  const Rect rect = GetRectTransform().GetRect();
  if (rect.width <= 0 || rect.height <= 0) return;
  draw.UseMaterial(GetMaterial().get(), uvRect_);
  draw.Quad(texture_.get(), rect, uvRect_, Color());
}

}  // namespace Engine::UI
