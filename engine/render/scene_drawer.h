#pragma once
// SceneDrawer<R>: the service behind a kind of scene renderer (sprite renderers, mesh
// renderers). It keeps the enabled renderers in the order they were enabled and draws them
// every frame from a PreRender system through the main camera, and through any camera rendered
// off-screen (Camera::Render). R marks itself registered in a member `registered_` and
// befriends SceneDrawer<R>.
#include <algorithm>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace Engine::detail {

template <class R>
class SceneDrawer : public Service {
 public:
  explicit SceneDrawer(int drawOrder) {
    system_ = Application::Current().AddSystem(Application::Stage::PreRender, drawOrder, [this] { Draw(); });
  }
  ~SceneDrawer() override {
    for (R* r : renderers_) r->registered_ = false;
    Application::Current().RemoveSystem(system_);
  }

  // Draws every enabled renderer as seen through a camera into a list.
  virtual void DrawThrough(const Camera& camera, Render::DrawList& list) = 0;

  void Add(R& r) {
    if (r.registered_) return;
    r.registered_ = true;
    renderers_.push_back(&r);
  }
  void Remove(R& r) {
    if (!r.registered_) return;
    r.registered_ = false;
    std::erase(renderers_, &r);
  }

 protected:
  virtual void Draw() = 0;

  // The main camera; the search walks the scene, so the camera found is kept while it
  // qualifies.
  Camera* MainCamera() {
    Camera* cached = camera_.Get();
    if (cached && cached->IsActiveAndEnabled() && cached->GetGameObject().CompareTag("MainCamera")) return cached;
    Camera* found = Camera::Main();
    camera_ = Ref<Camera>(found);
    return found;
  }

  std::vector<R*> renderers_;

 private:
  Application::SystemId system_ = 0;
  Ref<Camera> camera_;
};

}  // namespace Engine::detail
