#pragma once
// ScreenshotController: a camera's rendering captured into a picture, pictures laid over it (a
// code, a logo) and the JPEG of it, in memory or saved for sharing. Areas are pixels of the
// camera's target from the bottom-left, truncated to whole pixels; the part of an area outside
// the target reads as black. Captures render synchronously. Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/image_codec.h"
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
  // What a capture renders: the camera's whole target, or only the area (for the work of the
  // area alone, with the whole's pixels but where the software rasteriser rounds anew what the
  // area's edges cut: a texel edge or a gem across them a pixel off; a texture magnified far
  // beyond a narrow area may be lost, so only for large areas such as the preview's square).
  enum class Rendered { Whole, AreaOnly };
  // The camera rendered off-screen at its pixel size, the area read into a new RGB24 picture.
  // The camera's enabled state is given back.
  static std::shared_ptr<Engine::Texture2D> CaptureTexture2D(Engine::Camera& camera, Engine::Rect area,
                                                             Rendered rendered = Rendered::Whole);
  // The capture as RGBA32 pixels alone (rows from the top), to be encoded on another thread:
  // the area drawn by the engine's capture rasteriser in bands on several threads, the whole
  // drawing's pixels whatever `rendered` says (through the device, as CaptureTexture2D, when the
  // drawing reads a render texture).
  static Engine::Render::DecodedImage CapturePixels(Engine::Camera& camera, Engine::Rect area,
                                                    Rendered rendered = Rendered::Whole);
  // The JPEG bytes of the capture.
  static std::vector<uint8_t> CaptureJPG(Engine::Camera& camera, Engine::Rect area, int quality,
                                         Rendered rendered = Rendered::Whole);
  // Captures, lays the overlays over it in order, and writes the JPEG to the temporary cache
  // folder under filename (replacing an older file); returns the file's URI. The file name
  // must be one name (no folder): anything else is std::invalid_argument; a write failure is
  // Engine::IOError.
  static std::string CaptureJPGAndSaveToDisk(const std::string& filename, Engine::Camera& camera, Engine::Rect area,
                                             int quality, const std::vector<OverlaysData>& overlays);

  // Draws the overlay (RGBA32) over base (RGB24 or RGBA32), nearest neighbour at scaleFactor,
  // blended by its alpha. An overlay starting left of or below the picture is skipped with an
  // error; the part of one past the right or top edge is not drawn. Returns base.
  static Engine::Texture2D& LayerOneTextureOverAnother(Engine::Texture2D& base, const Engine::Texture2D& overlay,
                                                        float xPos, float yPos, float scaleFactor);
};

}  // namespace Velmo::Sparvo
