/*
 * Bakes one quad per emboss into static meshes, so that afterwards just visibility and alpha are
 * sent to the shader. Creation checks the input, groups the sprites by texture, fills renderers
 * slot by slot and bakes each mesh once its slots are taken. The bake relies on slot k of a
 * renderer belonging to the k-th sprite after that renderer's start index. Positions, rotations
 * and scales are read at bake time, so a transform that moves later does not move its quad.
 */
#include "gems/gpu/gpu_renderer_emboss.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "gems/gpu/gpu_sprite_shaders.h"

namespace Velmo::Gems {

namespace {

// A sprite's texture coordinates in the order top-left, top-right, bottom-left, bottom-right.
std::array<Engine::Vector2, 4> QuadUV(const Engine::Sprite& sprite) {
  const auto uv = sprite.UV();  // bottom-left, top-left, top-right, bottom-right
  return {uv[1], uv[2], uv[0], uv[3]};
}

}  // namespace

GPURendererEmboss::GPURendererEmboss(uint64_t hash, std::shared_ptr<RendererMaterialInstance> rmi, int layer, int order)
    : GPUSpriteRendererBase(hash, std::move(rmi), layer, order, DefaultEmbossCapacity) {
  // The span points into the property block's own storage, so writing an element changes the data
  // to upload without another copy; each write is paired with MarkChanged.
  alphas = mpb->VectorArrayStorage(AlphasProperty, static_cast<size_t>(Capacity));
}

std::shared_ptr<Engine::Material> GPURendererEmboss::GetNewMaterialWithVisibleInsideMask() {
  // Registration comes first because the material is created from one of these shaders.
  RegisterGPUSpriteShaders();
  auto material = Engine::Material::Create(GPUSpriteShaders::Emboss);
  material->SetInt("_Stencil", 1);
  material->SetInt("_StencilComp", 4);
  material->SetInt("_StencilOp", 0);
  return material;
}

GPURendererEmboss* GPURendererEmboss::GetOrCreateGPUEmbossRenderer(const std::shared_ptr<Engine::Material>& material,
                                                                   const std::shared_ptr<Engine::Texture>& texture,
                                                                   int sortingLayerIndex, int sortingOrder) {
  auto rmi = GPUSpriteManager::GetOrCreateGPUSpriteRendererMaterial(material, texture);
  // The counter is raised before use, so the first hash is 1 and two renderers with equal
  // material, texture, layer and order still differ. They have to, as each one holds a different
  // baked mesh.
  auto created = std::make_unique<GPURendererEmboss>(++currentFakeRendererHash, rmi, sortingLayerIndex, sortingOrder);
  GPURendererEmboss* r = created.get();
  AddRenderer(std::move(created));
  return r;
}

std::vector<GPURendererEmboss::GPUSprite> GPURendererEmboss::CreateEmbossFromSparvoSlotViewData(
    Engine::Transform& parent, std::span<const Engine::Transform* const> transforms,
    std::span<const std::shared_ptr<Engine::Sprite>> sprites, const std::shared_ptr<Engine::Material>& material,
    int sortingLayerIndex, int sortingOrder) {
  // Both checks run before any renderer is made, so a throw leaves nothing half built.
  if (transforms.size() != sprites.size())
    throw std::invalid_argument("[GPURendererEmboss] " + std::to_string(transforms.size()) + " transforms for " +
                                std::to_string(sprites.size()) + " sprites.");
  for (const auto& sprite : sprites)
    if (!sprite) throw std::invalid_argument("[GPURendererEmboss] An emboss sprite is missing.");
  std::vector<GPUSprite> handles(sprites.size());
  if (sprites.empty()) return handles;
  // The slots of each texture, in slot order (one run when every sprite shares the first one's
  // texture, as sprites of one atlas do).
  std::vector<const Engine::Texture*> textures;  // a few: one per picture the sprites lie on
  // A texture's rank is its place in order of first appearance: textures A, B, A give ranks 0, 1,
  // 0.
  std::vector<size_t> rank(sprites.size());
  for (size_t i = 0; i < sprites.size(); ++i) {
    const Engine::Texture* texture = sprites[i]->GetTexture().get();
    auto found = std::find(textures.begin(), textures.end(), texture);
    if (found == textures.end()) found = textures.insert(textures.end(), texture);
    rank[i] = static_cast<size_t>(found - textures.begin());
  }
  std::vector<size_t> order(sprites.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Stability keeps slot order inside each texture. Ranks 0, 1, 0 give the order 0, 2, 1, which
  // the loop below splits into the runs [0, 2) and [2, 3).
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rank[a] < rank[b]; });

  std::vector<std::shared_ptr<Engine::Sprite>> runSprites;
  std::vector<const Engine::Transform*> runTransforms;
  for (size_t first = 0; first < order.size();) {
    size_t end = first;
    while (end < order.size() && rank[order[end]] == rank[order[first]]) ++end;
    runSprites.clear();
    runTransforms.clear();
    for (size_t k = first; k < end; ++k) {
      runSprites.push_back(sprites[order[k]]);
      runTransforms.push_back(transforms[order[k]]);
    }
    const std::shared_ptr<Engine::Texture> texture = runSprites.front()->GetTexture();
    GPURendererEmboss* r = GetOrCreateGPUEmbossRenderer(material, texture, sortingLayerIndex, sortingOrder);
    r->SceneObject()->GetTransform().SetParent(&parent, true);
    int start = 0;
    // A renderer is baked when it fills up or the run ends. With 2500 sprites of one texture and
    // 1000 slots each, that happens at i = 999, 1999 and 2499, with start at 0, 1000 and 2000.
    for (size_t i = 0; i < runSprites.size(); ++i) {
      const GPUSprite s = r->AddNewGPUSprite();
      r->SetActive(s, true);
      r->SetAlpha(s, 1);
      // Position first + i in the sorted order maps back to the caller's index, which keeps the
      // handles in input order.
      handles[order[first + i]] = s;
      const bool last = i + 1 == runSprites.size();
      if (r->IsFull() || last) {
        // Baking has to wait until the slots are taken, since the mesh gives real quads just to
        // slots below usedSlotsCount.
        r->InitBakedMesh(runSprites, runTransforms, start);
        start = static_cast<int>(i) + 1;
        // No further renderer is opened after the last sprite, so a run of exactly 2000 ends with
        // two full ones and no empty third.
        if (!last) {
          r = GetOrCreateGPUEmbossRenderer(material, texture, sortingLayerIndex, sortingOrder);
          r->SceneObject()->GetTransform().SetParent(&parent, true);
        }
      }
    }
    first = end;
  }
  return handles;
}

// Handles hold a plain pointer to their renderer, so none may be used after this call.
void GPURendererEmboss::DestroyAllGPUEmbossRenderers() {
  for (const auto& r : Renderers()) {
    r->usedSlotsCount = 0;
    r->SetInactive();
  }
  DoCleanup();
}

// Taking a slot does not touch the mesh: a slot taken after the bake keeps its collapsed quad
// until InitBakedMesh runs again.
GPURendererEmboss::GPUSprite GPURendererEmboss::AddNewGPUSprite() {
  const int slot = GetNewSpriteSlotIndex();
  alphas[static_cast<size_t>(slot)] = {1, 1, 0, 0};
  MarkChanged();
  return {slot, this};
}

void GPURendererEmboss::InitBakedMesh(std::span<const std::shared_ptr<Engine::Sprite>> sprites,
                                      std::span<const Engine::Transform* const> transforms, int startMeshIndex) {
  meshFilter->SetSharedMesh(CreateBakedMesh(sprites, transforms, startMeshIndex));
}

std::shared_ptr<Engine::Mesh> GPURendererEmboss::CreateBakedMesh(std::span<const std::shared_ptr<Engine::Sprite>> sprites,
                                                                 std::span<const Engine::Transform* const> transforms,
                                                                 int startMeshIndex) const {
  // The mesh is sized for the full capacity, four vertices and six indices per slot, however many
  // slots are in use.
  std::vector<Engine::Vector3> vertices(static_cast<size_t>(Capacity) * 4);
  std::vector<Engine::Vector2> uv(vertices.size());
  std::vector<int> triangles;
  triangles.reserve(static_cast<size_t>(Capacity) * 6);
  for (int k = 0; k < Capacity; ++k) {
    const float z = static_cast<float>(k);
    const size_t v = static_cast<size_t>(k) * 4;
    const int vi = k * 4;
    // Corners run bottom-left, bottom-right, top-left, top-right. Slot 1 gets the triangles 4, 6,
    // 5 and 6, 7, 5, both clockwise with y up.
    triangles.insert(triangles.end(), {vi, vi + 2, vi + 1, vi + 2, vi + 3, vi + 1});
    if (k >= usedSlotsCount) {
      // Four equal corners enclose no area, so an unused slot draws nothing.
      for (size_t c = 0; c < 4; ++c) vertices[v + c] = {0, 0, z};
      continue;
    }
    // Both spans must reach at least startMeshIndex + usedSlotsCount elements.
    const Engine::Sprite& s = *sprites[static_cast<size_t>(startMeshIndex + k)];
    const Engine::Transform& t = *transforms[static_cast<size_t>(startMeshIndex + k)];
    const Engine::Vector3 scale = t.LossyScale();
    // Half the world width: 200 pixels at 100 pixels per unit and scale 0.5 give 0.5. The sign is
    // dropped here because mirroring is done in the texture coordinates, which leaves the winding
    // unchanged.
    const float hx = std::fabs(scale.x) * s.GetRect().width / s.PixelsPerUnit() / 2;
    const float hy = std::fabs(scale.y) * s.GetRect().height / s.PixelsPerUnit() / 2;
    const float angle = t.Rotation().EulerAngles().z * Engine::Mathf::Deg2Rad;
    const float c = std::cos(angle), sn = std::sin(angle);
    const Engine::Vector3 p = t.Position();
    const Engine::Vector2 corners[4] = {{-hx, -hy}, {hx, -hy}, {-hx, hy}, {hx, hy}};
    for (size_t i = 0; i < 4; ++i) {
      const Engine::Vector2 q = corners[i];
      // Turns the corner about the sprite's centre, then moves it into place. At 90 degrees the
      // corner (hx, -hy) becomes (hy, hx). The transform's own z is not used, as z holds the slot
      // number.
      vertices[v + i] = {p.x + q.x * c - q.y * sn, p.y + q.x * sn + q.y * c, z};
    }
    // u0..u3 are top-left, top-right, bottom-left, bottom-right; the scale's signs mirror.
    const auto u = QuadUV(s);
    // A zero x scale counts as flipped, which has no visible effect because the quad then has no
    // width.
    const bool flipX = !(scale.x > 0), flipY = scale.y < 0;
    // Unflipped, the corners take u2, u3, u0, u1. Flipping x swaps left and right to 3, 2, 1, 0,
    // flipping y swaps top and bottom to 0, 1, 2, 3, and both together give 1, 0, 3, 2.
    const int bl = flipX ? (flipY ? 1 : 3) : (flipY ? 0 : 2);
    const int br = flipX ? (flipY ? 0 : 2) : (flipY ? 1 : 3);
    const int tl = flipX ? (flipY ? 3 : 1) : (flipY ? 2 : 0);
    const int tr = flipX ? (flipY ? 2 : 0) : (flipY ? 3 : 1);
    uv[v + 0] = u[static_cast<size_t>(bl)];
    uv[v + 1] = u[static_cast<size_t>(br)];
    uv[v + 2] = u[static_cast<size_t>(tl)];
    uv[v + 3] = u[static_cast<size_t>(tr)];
  }
  auto mesh = Engine::Mesh::Create();
  mesh->SetName("GPUEmbossBaked");
  mesh->SetVertices(std::move(vertices));  // bounds from the vertices
  mesh->SetUV(std::move(uv));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

void GPURendererEmboss::RendererLateUpdate() {
  UploadPropertyBlock();
}

}  // namespace Velmo::Gems
