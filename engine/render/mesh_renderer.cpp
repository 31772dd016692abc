#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_drawer.h"
#include "engine/render/shader.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_mask.h"

namespace Engine {
namespace detail {

// Keeps the enabled mesh renderers and draws them into one list every frame, in PreRender.
class MeshRendererSystem final : public SceneDrawer<MeshRenderer> {
 public:
  static constexpr int kDrawOrder = 260;

  MeshRendererSystem() : SceneDrawer(kDrawOrder) { clips_.reserve(4); }

 private:
  void Draw() override {
    list_.Clear();
    if (renderers_.empty()) return;
    Camera* camera = MainCamera();
    if (!camera) return;
    DrawThrough(*camera, list_);
    Render::Renderer::Get().Submit(list_);
  }

  void DrawThrough(const Camera& camera, Render::DrawList& out) override {
    if (camera.WorldUnitsPerPixel() <= 0) return;
    const Matrix4x4 worldToScreen = camera.WorldToScreenMatrix();
    const int width = camera.PixelWidth(), height = camera.PixelHeight();
    for (MeshRenderer* r : renderers_) {
      const Material* material = r->material_.get();
      if (!material || !r->GetGameObject().ActiveInHierarchy()) continue;
      const MeshFilter* filter = r->Filter();
      if (!filter || !filter->SharedMesh() || filter->SharedMesh()->Triangles().empty()) continue;
      const std::shared_ptr<Mesh>& mesh = filter->SharedMesh();
      Render::DrawState state;
      r->sortingGroup_.Apply(r->GetGameObject(), r->sortingLayer_, r->sortingOrder_, state);
      StencilMasks::ClipsFor(*material, state, width, height, clips_);
      const Matrix4x4 objectToScreen = worldToScreen * r->GetTransform().LocalToWorldMatrix();
      const Shader& shader = material->GetShader();
      Render::DrawList* target = r->emission_.Begin(
          {shader, r->material_, mesh, r->properties_, objectToScreen, worldToScreen, clips_}, out);
      if (!target) continue;  // drawn as in its last pass
      for (const Render::DrawState& clipped : clips_)
        shader.DrawMesh(*material, MeshDraw{*mesh, r->properties_, objectToScreen, worldToScreen, clipped, &r->memo_},
                        *target);
      r->emission_.End(out);
    }
  }

  std::vector<Render::DrawState> clips_;
  Render::DrawList list_;
};

}  // namespace detail

MeshRenderer::~MeshRenderer() {
  if (registered_ && Application::HasCurrent())
    if (auto* system = Application::Current().FindService<detail::MeshRendererSystem>()) system->Remove(*this);
}

const MeshFilter* MeshRenderer::Filter() const {
  if (const MeshFilter* filter = filter_.Get()) return filter;
  filter_ = GetGameObject().GetComponent<MeshFilter>();
  return filter_.Get();
}

void MeshRenderer::SetSortingLayerID(int id) { sortingLayer_ = SortingLayers::IdOrDefault(id, "MeshRenderer"); }

const std::string& MeshRenderer::SortingLayerName() const { return SortingLayers::IndexToName(sortingLayer_); }

void MeshRenderer::SetSortingLayerName(std::string_view name) {
  sortingLayer_ = SortingLayers::IdOrDefault(name, "MeshRenderer");
}

void MeshRenderer::DrawAllThrough(const Camera& camera, Render::DrawList& list) {
  using Drawer = detail::SceneDrawer<MeshRenderer>;
  if (Drawer* drawer = Application::Current().FindService<detail::MeshRendererSystem>()) drawer->DrawThrough(camera, list);
}

void MeshRenderer::OnEnable() { Application::Current().GetService<detail::MeshRendererSystem>().Add(*this); }

void MeshRenderer::OnDisable() {
  if (auto* system = Application::Current().FindService<detail::MeshRendererSystem>()) system->Remove(*this);
}

}  // namespace Engine
