#pragma once
// ScreenshotController: pictures laid over a captured one (a code, a logo) before it is shared.
// Main thread.
#include "engine/render/texture.h"

namespace Velmo::Sparvo {

// One overlay of a shared picture: its centre as fractions of the picture's width and height
// (from the bottom) and its size relative to its own pixels (0 is taken as 1).
struct OverlaysData {
  const Engine::Texture2D* texture = nullptr;
  float centerPosX = 0.5f;
  float centerPosY = 0.5f;
  float scaleFactor = 1;
};

class ScreenshotController {
 public:
  // Draws the overlay (RGBA32) over base (RGB24 or RGBA32), nearest neighbour at scaleFactor,
  // blended by its alpha. An overlay starting left of or below the picture is skipped with an
  // error; the part of one past the right or top edge is not drawn. Returns base.
  static Engine::Texture2D& LayerOneTextureOverAnother(Engine::Texture2D& base, const Engine::Texture2D& overlay,
                                                        float xPos, float yPos, float scaleFactor);
};

}  // namespace Velmo::Sparvo
