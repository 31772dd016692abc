#pragma once
// RawImage: a UI graphic that draws a texture (a part of it given by the uv rect, in texture
// coordinates from the bottom-left), tinted by its colour.
#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace Engine::UI {

class RawImage : public Graphic {
 public:
  RawImage() = default;

  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
  Rect UVRect() const { return uvRect_; }
  void SetUVRect(Rect uv) { uvRect_ = uv; }
  // Makes the rect the size of the shown part of the texture.
  void SetNativeSize();

  void PopulateDraw(GraphicDraw& draw) const override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace Engine::UI
