/*
 * Maps between screen pixels and world units for an orthographic view, and gathers the scene's
 * sprites and meshes into a draw list for the renderer. One scale, world units per pixel, feeds
 * both point conversions and the matrix. Each camera enters a per-application registry when
 * constructed and leaves it when destroyed. The main-camera lookup scans that registry and walks
 * the scene hierarchy only to settle a tie.
 */
#include "engine/render/camera.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

namespace Engine {

namespace {

// Every camera of the running application, enabled or not, in the order they were made.
struct Cameras final : Service {
  // Non-owning: the constructor adds the pointer and the destructor must erase it, or lookups
  // would follow a dangling one.
  std::vector<Camera*> all;
};

}  // namespace

Camera::Camera() {
  if (Application::HasCurrent()) Application::Current().GetService<Cameras>().all.push_back(this);
}

Camera::~Camera() {
  if (Application::HasCurrent())
    if (auto* cameras = Application::Current().FindService<Cameras>()) std::erase(cameras->all, this);
}

int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }

float Camera::Aspect() const {
  const int h = PixelHeight();
  return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

float Camera::WorldUnitsPerPixel() const {
  const int h = PixelHeight();
  // With size 5 on a screen 1000 pixels high, 2 * 5 / 1000 gives 0.01 units per pixel. A zero
  // height yields 0, which callers must test before dividing.
  return h > 0 ? 2.0f * orthographicSize_ / static_cast<float>(h) : 0.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const float unit = WorldUnitsPerPixel();
  // Offsets are taken from the screen's centre: at 1920x1080 and 0.01 units per pixel, pixel
  // (1060, 540) becomes local (1, 0).
  const Vector3 local{(screen.x - PixelWidth() * 0.5f) * unit, (screen.y - PixelHeight() * 0.5f) * unit, screen.z};
  return GetTransform().TransformPoint(local);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const float unit = WorldUnitsPerPixel();
  const Vector3 local = GetTransform().InverseTransformPoint(world);
  if (unit == 0) return {0, 0, local.z};
  return {local.x / unit + PixelWidth() * 0.5f, local.y / unit + PixelHeight() * 0.5f, local.z};
}

Matrix4x4 Camera::WorldToScreenMatrix() const {
  const float unit = WorldUnitsPerPixel();
  const float perUnit = unit > 0 ? 1.0f / unit : 0.0f;
  // Applied right to left: world to camera space, units to pixels, then the origin moves from the
  // centre to the bottom-left corner.
  return Matrix4x4::Translate({PixelWidth() * 0.5f, PixelHeight() * 0.5f, 0}) *
         Matrix4x4::Scale({perUnit, perUnit, 1}) * GetTransform().WorldToLocalMatrix();
}

void Camera::Render(RenderTexture& target) const { Draw(target, std::nullopt); }

void Camera::Render(RenderTexture& target, const Render::PixelRect& area) const { Draw(target, area); }

void Camera::Draw(RenderTexture& target, std::optional<Render::PixelRect> area) const {
  auto& renderer = Render::Renderer::Get();
  // Returns before gathering, so the target keeps its contents.
  if (!renderer.HasDevice()) return;
  Render::DrawList list;
  Gather(list);
  renderer.Render(list, target, background_, area);
}

namespace {

// The first enabled camera on an active object tagged "MainCamera", in hierarchy order; walks
// the scene without allocating (the drawers ask every frame while no main camera exists).
Camera* FindMainCamera(const Transform& t) {
  const GameObject& go = t.GetGameObject();
  // An inactive object hides its whole subtree, so the recursion never has to look back at
  // ancestors.
  if (!go.ActiveSelf()) return nullptr;
  if (go.CompareTag("MainCamera"))
    for (const auto& component : go.Components())
      if (auto* camera = dynamic_cast<Camera*>(component.get()); camera && camera->Enabled()) return camera;
  for (const Transform* child : t.Children())
    if (Camera* found = FindMainCamera(*child)) return found;
  return nullptr;
}

// Whether the walk of the scene would stop at this camera if it were the only one to qualify.
bool QualifiesAsMain(const Camera& camera) {
  if (!camera.Enabled() || !camera.GetGameObject().CompareTag("MainCamera")) return false;
  // Climbs to the root because one inactive ancestor disqualifies the camera, matching the pruning
  // in FindMainCamera.
  for (const Transform* at = &camera.GetTransform(); at; at = at->Parent())
    if (!at->GetGameObject().ActiveSelf()) return false;
  return true;
}

}  // namespace

Camera* Camera::Main() {
  Camera* only = nullptr;
  for (Camera* camera : Application::Current().GetService<Cameras>().all) {
    if (!QualifiesAsMain(*camera)) continue;
    // The registry is in construction order, which says nothing about hierarchy order, so a second
    // match needs the scene walk.
    if (only) {
      // Several qualify: the first in hierarchy order counts.
      for (const GameObject* root : Application::Current().GetScene().Roots())
        if (Camera* found = FindMainCamera(root->GetTransform())) return found;
      return nullptr;
    }
    only = camera;
  }
  return only;
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> out;
  for (Camera* camera : Application::Current().GetScene().FindObjectsOfType<Camera>())
    if (camera->Enabled()) out.push_back(camera);
  return out;
}

void Camera::Gather(Render::DrawList& list) const {
  SpriteRenderer::DrawAllThrough(*this, list);
  MeshRenderer::DrawAllThrough(*this, list);
}

}  // namespace Engine
