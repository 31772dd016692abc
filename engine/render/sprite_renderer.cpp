/*
 * Turns enabled sprite renderers into quads. The system in detail maps each renderer's local units
 * to screen pixels, asks StencilMasks for clip states where masking applies, and draws the
 * renderer once per clip. Simple sprites are one quad; sliced and tiled ones are cut into a grid
 * of three by three cells. Quads go straight to the draw list or through the material's shader,
 * using the list, material and picture that were stored in members beforehand. The SpriteRenderer
 * methods at the end register with that system and keep size and sorting layer valid.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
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

// Keeps the enabled sprite renderers and draws them into one list every frame, in PreRender.
class SpriteRendererSystem final : public SceneDrawer<SpriteRenderer> {
 public:
  static constexpr int kDrawOrder = 250;
  // A tiled sprite grows its tiles beyond this many, so a huge size cannot stall the frame.
  static constexpr double kMaxTiles = 10000;

  SpriteRendererSystem() : SceneDrawer(kDrawOrder) {}

 private:
  // Local units of one renderer to screen pixels through the camera.
  struct Mapping {
    Matrix4x4 localToCamera;
    float pixelsPerUnit;
    Vector2 half;
    Vector2 flip;
    // The flip comes before the transform, so it mirrors about the local origin, which is the
    // pivot. Camera space has its origin at the screen's centre, hence the added half: x = 2 at
    // 100 pixels per unit on an 800 pixel wide screen lands on 2 * 100 + 400 = 600.
    Vector2 operator()(float x, float y) const {
      const Vector3 p = localToCamera.MultiplyPoint({x * flip.x, y * flip.y, 0});
      return {p.x * pixelsPerUnit + half.x, p.y * pixelsPerUnit + half.y};
    }
  };

  void Draw() override {
    // Cleared before the early returns, so that quads of the last frame do not stay in the list.
    list_.Clear();
    if (renderers_.empty()) return;
    Camera* camera = MainCamera();
    if (!camera) return;
    DrawThrough(*camera, list_);
    Render::Renderer::Get().Submit(list_);
  }

  // Serves both the frame's own list and a list handed in for another camera, so out_ is set anew
  // on each call before any quad is made.
  void DrawThrough(const Camera& cam, Render::DrawList& out) override {
    const Camera* camera = &cam;
    const float unit = camera->WorldUnitsPerPixel();
    // Guards the division 1 / unit below.
    if (unit <= 0) return;
    out_ = &out;
    const Matrix4x4 worldToCamera = camera->GetTransform().WorldToLocalMatrix();
    const Vector2 half{camera->PixelWidth() * 0.5f, camera->PixelHeight() * 0.5f};
    for (SpriteRenderer* r : renderers_) {
      const Sprite* sprite = r->sprite_.get();
      if (!sprite || !sprite->GetTexture() || !r->GetGameObject().ActiveInHierarchy()) continue;
      const Mapping map{worldToCamera * r->GetTransform().LocalToWorldMatrix(), 1.0f / unit, half,
                        {r->flipX_ ? -1.0f : 1.0f, r->flipY_ ? -1.0f : 1.0f}};
      Render::DrawState sorting;
      r->sortingGroup_.Apply(r->GetGameObject(), r->sortingLayer_, r->sortingOrder_, sorting);
      if (r->maskInteraction_ == SpriteMaskInteraction::None) {
        const Material* material = r->sharedMaterial_.get();
        // Without a stencil property the sprite is drawn once with its sorting state alone and no
        // clip is worked out.
        if (!material || !material->HasProperty("_StencilComp")) {
          DrawRenderer(*r, *sprite, map, sorting, nullptr);
          continue;
        }
        // The material's own stencil test, as a mesh renderer's.
        StencilMasks::ClipsFor(*material, sorting, camera->PixelWidth(), camera->PixelHeight(), clips_);
        // Each clip repeats the whole sprite. Up to four clips come back when it shows outside a
        // mask, and none when it is hidden.
        for (const Render::DrawState& clip : clips_) DrawRenderer(*r, *sprite, map, sorting, &clip);
        continue;
      }
      // An explicit mask interaction takes precedence: the material's stencil properties do not
      // choose the clips here.
      const bool inside = r->maskInteraction_ == SpriteMaskInteraction::VisibleInsideMask;
      // With reference 1, LessEqual passes inside alone (1 <= 1, but not 1 <= 0) and Greater
      // outside alone (1 > 0, but not 1 > 1).
      StencilMasks::ClipsFor(inside ? StencilMasks::Compare::LessEqual : StencilMasks::Compare::Greater, 1, sorting,
                             camera->PixelWidth(), camera->PixelHeight(), clips_);
      for (const Render::DrawState& clip : clips_) DrawRenderer(*r, *sprite, map, sorting, &clip);
    }
  }

  void Quad(const Render::DrawState& state, const Mapping& map, const Rect& local, const Rect& uv, Color32 color) {
    // The corners run bottom left, top left, top right, bottom right; the uvs and the indices
    // below rely on that order.
    const Vector2 corners[4] = {map(local.XMin(), local.YMin()), map(local.XMin(), local.YMax()),
                                map(local.XMax(), local.YMax()), map(local.XMax(), local.YMin())};
    const Vector2 uvs[4] = {{uv.XMin(), uv.YMin()}, {uv.XMin(), uv.YMax()}, {uv.XMax(), uv.YMax()}, {uv.XMax(), uv.YMin()}};
    if (!material_) {
      out_->AddQuad(state, corners, uvs, color);
      return;
    }
    const Render::Vertex vertices[4] = {
        {corners[0], color, uvs[0]}, {corners[1], color, uvs[1]}, {corners[2], color, uvs[2]}, {corners[3], color, uvs[3]}};
    // The diagonal of DrawList::AddQuad.
    static constexpr int kIndices[6] = {1, 2, 3, 1, 3, 0};
    // sourceUV_ is the whole sprite's rectangle, even when this quad shows just one slice or tile
    // of it.
    material_->GetShader().Draw(*material_, ShadedMesh{vertices, kIndices, state, sourceUV_}, *out_);
  }

  // Shrinks two opposite borders by one factor so that together they fill the length: borders 4
  // and 8 in a length of 6 become 2 and 4. The test for a positive sum also keeps the division
  // from zero.
  static void FitBorders(float length, float& a, float& b) {
    const float combined = a + b;
    if (combined > 0 && length < combined) {
      const float s = length / combined;
      a *= s;
      b *= s;
    }
  }

  // Calls piece(from, to, fractionFrom, fractionTo) for tiles of `step` laid over [a, b],
  // one tile centred on the middle, the outer ones cut at the ends.
  template <class F>
  static void TileSpan(float a, float b, float step, F&& piece) {
    const float length = b - a;
    if (length <= 0) return;
    const float middle = (a + b) * 0.5f;
    // Steps left from the middle tile by as many whole tiles as are needed to reach a. For a = 0,
    // b = 10, step = 4, the middle tile starts at 3, 3 units lie before it, one more tile is
    // needed, and start is -1. The small subtraction stops a rounding error from adding a tile
    // when the fit is exact.
    const float beforeMiddleTile = std::max(0.0f, (length - step) * 0.5f);
    float start = middle - step * 0.5f - std::ceil(beforeMiddleTile / step - 1e-4f) * step;
    for (; start < b - 1e-4f; start += step) {
      const float from = std::max(start, a), to = std::min(start + step, b);
      if (to - from <= 1e-6f) continue;
      // Fractions are measured on the uncut tile, so a cut tile shows part of the picture
      // unsqueezed. In the example above the first piece is 0 to 3 with fractions 0.25 to 1.
      piece(from, to, (from - start) / step, (to - start) / step);
    }
  }

  // `clip`: the mask's clip rectangle to draw within, if any.
  // `sorting`: the renderer's sorting (its group's when it has one).
  void DrawRenderer(const SpriteRenderer& r, const Sprite& sprite, const Mapping& map, const Render::DrawState& sorting,
                    const Render::DrawState* clip) {
    // Starts from the sorting state and takes just the clip fields from clip. The caller has
    // checked that the sprite has a texture.
    Render::DrawState state = sorting;
    state.texture = sprite.GetTexture().get();
    if (clip) {
      state.clipped = clip->clipped;
      state.clipRect = clip->clipRect;
    }
    const Color32 color = ToColor32(r.color_);
    const Vector2 size = r.Size();
    const Vector2 pivot = sprite.NormalizedPivot();
    const Rect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    const Rect uv = sprite.UVRect();
    material_ = r.sharedMaterial_.get();
    sourceUV_ = uv;
    if (r.drawMode_ == SpriteDrawMode::Simple) {
      Quad(state, map, local, uv, color);
      return;
    }

    const float ppu = sprite.PixelsPerUnit();
    const Vector4 border = sprite.Border();
    // Borders come in texels as left, bottom, right, top and become local units here: 12 texels at
    // 100 per unit are 0.12.
    float left = border.x / ppu, bottom = border.y / ppu, right = border.z / ppu, top = border.w / ppu;
    FitBorders(local.width, left, right);
    FitBorders(local.height, bottom, top);
    const Vector2 texel = sprite.TextureSize();
    // Four cut positions on each axis bound three bands: border, middle, border.
    const float xs[4] = {local.XMin(), local.XMin() + left, local.XMax() - right, local.XMax()};
    const float ys[4] = {local.YMin(), local.YMin() + bottom, local.YMax() - top, local.YMax()};
    // From texel positions, so that a slice edge lands on its texel exactly (the back-end
    // truncates, and 1 - 4/12 in floats falls just short of 8/12).
    const Rect px = sprite.GetRect();
    // These use the full borders, not the fitted ones, so a border shrunk by FitBorders still
    // shows its whole picture.
    const float us[4] = {uv.XMin(), (px.XMin() + border.x) / texel.x, (px.XMax() - border.z) / texel.x, uv.XMax()};
    const float vs[4] = {uv.YMin(), (px.YMin() + border.y) / texel.y, (px.YMax() - border.w) / texel.y, uv.YMax()};

    // One tile is the picture without its borders. When the borders leave no middle, tiled is
    // false and the cells stretch as in Sliced.
    float tileW = (sprite.GetRect().width - border.x - border.z) / ppu;
    float tileH = (sprite.GetRect().height - border.y - border.w) / ppu;
    const bool tiled = r.drawMode_ == SpriteDrawMode::Tiled && tileW > 0 && tileH > 0;
    if (tiled) {
      // Counts the tiles of the centre cell. For 40000 the factor is sqrt(4) = 2, and doubling
      // both sides brings the count down to about 10000.
      const double count = std::ceil((xs[2] - xs[1]) / tileW) * std::ceil((ys[2] - ys[1]) / tileH);
      if (count > kMaxTiles) {
        const float grow = static_cast<float>(std::sqrt(count / kMaxTiles));
        tileW *= grow;
        tileH *= grow;
      }
    }
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        // A missing border makes a band of no width, so a sprite without borders is left with its
        // centre cell.
        if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
        // Corners do not repeat. The bottom and top edges repeat along x, the left and right ones
        // along y, and the centre along both.
        const bool tileX = tiled && i == 1, tileY = tiled && j == 1;
        const float du = us[i + 1] - us[i], dv = vs[j + 1] - vs[j];
        // row handles one vertical span and piece one horizontal span within it; the fractions
        // pick the matching part of the cell's uv range.
        auto row = [&](float y0, float y1, float fy0, float fy1) {
          auto piece = [&](float x0, float x1, float fx0, float fx1) {
            Quad(state, map, Rect::MinMax(x0, y0, x1, y1),
                 Rect::MinMax(us[i] + du * fx0, vs[j] + dv * fy0, us[i] + du * fx1, vs[j] + dv * fy1), color);
          };
          if (tileX)
            TileSpan(xs[i], xs[i + 1], tileW, piece);
          else
            piece(xs[i], xs[i + 1], 0, 1);
        };
        if (tileY)
          TileSpan(ys[j], ys[j + 1], tileH, row);
        else
          row(ys[j], ys[j + 1], 0, 1);
      }
  }

  // The material and picture of the renderer being drawn.
  const Material* material_ = nullptr;
  Rect sourceUV_;
  std::vector<Render::DrawState> clips_;
  Render::DrawList list_;
  Render::DrawList* out_ = &list_;  // the list being filled
};

}  // namespace detail

// A renderer that is not registered has nothing to remove, and the application may already be
// gone.
SpriteRenderer::~SpriteRenderer() {
  if (registered_ && Application::HasCurrent())
    if (auto* system = Application::Current().FindService<detail::SpriteRendererSystem>()) system->Remove(*this);
}

// A set size is ignored in Simple mode but kept, so it applies again once the mode changes back.
Vector2 SpriteRenderer::Size() const {
  if (drawMode_ != SpriteDrawMode::Simple && hasSize_) return size_;
  return sprite_ ? sprite_->Size() : Vector2{};
}

void SpriteRenderer::SetSize(Vector2 size) {
  size_ = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
  // Tells a size set to zero apart from one that was not set.
  hasSize_ = true;
}

void SpriteRenderer::SetSortingLayerID(int id) { sortingLayer_ = SortingLayers::IdOrDefault(id, "SpriteRenderer"); }

std::string SpriteRenderer::SortingLayerName() const {
  return SortingLayers::IsValid(sortingLayer_) ? SortingLayers::IndexToName(sortingLayer_) : SortingLayers::IndexToName(0);
}

void SpriteRenderer::SetSortingLayerName(std::string_view name) {
  sortingLayer_ = SortingLayers::IdOrDefault(name, "SpriteRenderer");
}

void SpriteRenderer::DrawAllThrough(const Camera& camera, Render::DrawList& list) {
  using Drawer = detail::SceneDrawer<SpriteRenderer>;
  // Called through the base type because the system's own override is private. Without a system
  // there are no renderers to draw.
  if (Drawer* drawer = Application::Current().FindService<detail::SpriteRendererSystem>()) drawer->DrawThrough(camera, list);
}

void SpriteRenderer::OnEnable() { Application::Current().GetService<detail::SpriteRendererSystem>().Add(*this); }

void SpriteRenderer::OnDisable() {
  if (auto* system = Application::Current().FindService<detail::SpriteRendererSystem>()) system->Remove(*this);
}

}  // namespace Engine
