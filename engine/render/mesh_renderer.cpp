#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <array>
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

namespace {

// Whether a placement maps a point's x and y to the target's without its z (an object square to
// an orthographic camera looking along z): then a drawing in object space, placed by it, lands
// where drawing through it would.
bool FlatPlacement(const Matrix4x4& objectToTarget) {
  const auto& m = objectToTarget.m;
  return m[2][0] == 0 && m[2][1] == 0 && m[0][3] == 0 && m[1][3] == 0 && m[2][3] == 0 && m[3][3] == 1;
}

// The clips of a pass's draws by stencil test and draw state. Nothing moves a mask or the view
// during a pass, so the renderers that share both share their clips: a board's hundreds of
// renderers are a few families at a few orders, with a few materials' stencils.
class PassClips {
 public:
  PassClips() {
    for (Kept& k : kept_) k.clips.reserve(4);
  }
  void Clear() { count_ = 0; }
  const std::vector<Render::DrawState>& For(StencilMasks::Stencil stencil, const Render::DrawState& state, int width,
                                            int height) {
    for (size_t i = 0; i < count_; ++i)
      if (kept_[i].stencil == stencil && kept_[i].state.SameAs(state) && kept_[i].state.clipRect == state.clipRect)
        return kept_[i].clips;
    Kept& k = kept_[count_ < kept_.size() ? count_++ : replaced_++ % kept_.size()];
    k.stencil = stencil;
    k.state = state;
    StencilMasks::ClipsFor(stencil.compare, stencil.reference, state, width, height, k.clips);
    return k.clips;
  }

 private:
  struct Kept {
    StencilMasks::Stencil stencil;
    Render::DrawState state;
    std::vector<Render::DrawState> clips;
  };
  std::array<Kept, 8> kept_;
  size_t count_ = 0, replaced_ = 0;
};

}  // namespace

// Keeps the enabled mesh renderers and draws them every frame, in PreRender. Each renderer draws
// into a list of its own, which the frame submits as it stands: a renderer whose inputs stand
// submits its last drawing again without running its shader. The lists go in the renderers'
// order, so ties of layer and order draw as they would in one list. A shader that draws in object
// space has its list submitted with object-to-target, so its drawing stands while the object
// or the view moves.
class MeshRendererSystem final : public SceneDrawer<MeshRenderer> {
 public:
  static constexpr int kDrawOrder = 260;

  MeshRendererSystem() : SceneDrawer(kDrawOrder) {
    submitted_.reserve(256);
  }

 private:
  using Inputs = MeshEmissionCache::Inputs;

  void Draw() override {
    submitted_.clear();  // last frame's, drawn by now
    if (renderers_.empty()) return;
    Camera* camera = MainCamera();
    if (!camera) return;
    Render::Renderer& renderer = Render::Renderer::Get();
    ForEachDrawn(*camera, [&](MeshRenderer& r, const Inputs& inputs) {
      r.emission_.Update(inputs);
      std::shared_ptr<const Render::DrawList> list = r.emission_.List();
      if (list->Empty()) return;
      renderer.Submit(*list, ListToTarget(inputs));
      // Held until the frame is drawn, so that a renderer may go in between.
      submitted_.push_back(std::move(list));
    });
  }

  // Into another list: a renderer whose list holds this pass appends it; the others draw there
  // in target pixels, leaving their own lists as they were.
  void DrawThrough(const Camera& camera, Render::DrawList& out) override {
    ForEachDrawn(camera, [&](MeshRenderer& r, const Inputs& inputs) {
      if (r.emission_.Holds(inputs, false))
        out.Append(*r.emission_.List(), ListToTarget(inputs));
      else
        MeshEmissionCache::DrawPass(inputs, false, out);
    });
  }

  static Render::Affine2D ListToTarget(const Inputs& inputs) {
    return inputs.objectSpace ? Render::Affine2D::FromMatrix(inputs.objectToTarget) : Render::Affine2D{};
  }

  // Calls draw(renderer, inputs) for each renderer that draws through the camera, in
  // order, with the states of its pass.
  template <class Draw>
  void ForEachDrawn(const Camera& camera, Draw draw) {
    if (camera.WorldUnitsPerPixel() <= 0) return;
    const Matrix4x4 worldToScreen = camera.WorldToScreenMatrix();
    const int width = camera.PixelWidth(), height = camera.PixelHeight();
    clips_.Clear();
    for (size_t i = 0; i < renderers_.size(); ++i) {
      PrefetchAhead(i);
      MeshRenderer* r = renderers_[i];
      const Material* material = r->material_.get();
      if (!material || !r->GetGameObject().ActiveInHierarchy()) continue;
      const MeshFilter* filter = r->Filter();
      if (!filter || !filter->SharedMesh() || filter->SharedMesh()->Triangles().empty()) continue;
      Render::DrawState state;
      r->sortingGroup_.Apply(r->GetGameObject(), r->sortingLayer_, r->sortingOrder_, state);
      const auto& clips = clips_.For(StencilMasks::StencilOf(*material), state, width, height);
      const Shader& shader = material->GetShader();
      const Matrix4x4 objectToScreen = worldToScreen * r->GetTransform().LocalToWorldMatrix();
      draw(*r, Inputs{shader, r->material_, filter->SharedMesh(), r->PropertyBlock(), objectToScreen, worldToScreen,
                      shader.MeshDrawInputs().objectSpace && FlatPlacement(objectToScreen), clips, &r->memo_});
    }
  }

  // A renderer's pass reads a chain of objects (the renderer, its scene object and material, its
  // transform, its kept key), each likely out of the cache among hundreds of renderers: each
  // step is asked for a few renderers ahead, from the step before it, asked for earlier still.
  void PrefetchAhead(size_t i) const {
    constexpr size_t kStep = 2;
    const size_t count = renderers_.size();
    if (i + 3 * kStep < count) {
      const MeshRenderer& r = *renderers_[i + 3 * kStep];
      __builtin_prefetch(&r);
      __builtin_prefetch(&r.material_);
      __builtin_prefetch(&r.sortingGroup_);
      r.emission_.Prefetch();
    }
    if (i + 2 * kStep < count) {
      const MeshRenderer& r = *renderers_[i + 2 * kStep];
      r.GetGameObject().Prefetch();
      __builtin_prefetch(r.material_.get());
      r.emission_.PrefetchStates();
    }
    if (i + kStep < count) renderers_[i + kStep]->GetTransform().PrefetchPose();
  }

  PassClips clips_;
  std::vector<std::shared_ptr<const Render::DrawList>> submitted_;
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

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  if (!mesh_) return;
  if (MeshRenderer* renderer = GetGameObject().GetComponent<MeshRenderer>()) renderer->ReserveFor(*mesh_);
}

void MeshRenderer::ReserveFor(const Mesh& mesh) {
  emission_.Reserve(mesh);
  memo_.values.reserve(mesh.Vertices().size() / 4);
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

void MeshRenderer::OnEnable() {
  if (const MeshFilter* filter = Filter(); filter && filter->SharedMesh()) ReserveFor(*filter->SharedMesh());
  Application::Current().GetService<detail::MeshRendererSystem>().Add(*this);
}

void MeshRenderer::OnDisable() {
  if (auto* system = Application::Current().FindService<detail::MeshRendererSystem>()) system->Remove(*this);
}

}  // namespace Engine
