#pragma once
// Camera: the view of the scene that sprites and meshes are drawn through. Orthographic
// cameras see 2 x OrthographicSize world units of height, centred on their position, with
// the screen's aspect. Screen points are pixels from the bottom-left.
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace Engine {

class RenderTexture;

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  Color BackgroundColor() const { return background_; }
  void SetBackgroundColor(Color color) { background_ = color; }
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }

  // The target's size in pixels: the screen's.
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  // Screen pixels (z: distance along the view, ignored by orthographic cameras) to world.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // World units per screen pixel.
  float WorldUnitsPerPixel() const;
  // World to screen pixels as one matrix (z: distance along the view).
  Matrix4x4 WorldToScreenMatrix() const;

  // Renders the scene's sprite and mesh renderers as this camera sees them into a render
  // texture at once, cleared to the background colour first (UI canvases and particles are
  // not drawn). The screen's frame is not affected; nothing happens without a rendering device.
  void Render(RenderTexture& target) const;
  // Renders only the part `area` (pixels from the bottom-left) of what Render draws: the same
  // pixels there, for the work of that part; the rest of the target is left as it was.
  void Render(RenderTexture& target, const Render::PixelRect& area) const;

  // The enabled camera on an active object tagged "MainCamera", first in hierarchy order; null
  // when none. Asked once per draw: it looks among the application's cameras, not the scene.
  static Camera* Main();
  // Every enabled camera of the scene, in scene order.
  static std::vector<Camera*> AllCameras();

 private:
  void Draw(RenderTexture& target, std::optional<Render::PixelRect> area) const;

  bool orthographic_ = true;
  float orthographicSize_ = 5;
  float depth_ = 0;
  Color background_ = Color::Black();

 public:
  // Adds what Render draws (before its clear) to `list`, for a rasteriser of the caller's.
  void Gather(Render::DrawList& list) const;
};

}  // namespace Engine
