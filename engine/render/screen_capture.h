#pragma once
// ScreenCapture: a copy of what the screen shows, for effects drawn over it (the blurred
// backdrop of popups). The screen is the renderer's frame as last drawn: every producer's
// draw lists (scene cameras and the UI canvases alike), so a capture taken while the frame is
// being built shows the screen the player is looking at, before anything added this frame.
#include <memory>

#include "engine/render/texture.h"

namespace Engine::Render {

class ScreenCapture {
 public:
  // A readable RGBA32 texture of the screen's size in pixels, bilinear and clamped, named
  // "ScreenCapture"; null without a rendering device.
  static std::shared_ptr<Texture2D> Capture();
};

}  // namespace Engine::Render
