#pragma once
// MeshFilter and MeshRenderer: a mesh drawn in the scene through the main camera.
//
//   auto& object = scene.CreateObject("Batch");
//   object.AddComponent<Engine::MeshFilter>().SetSharedMesh(mesh);
//   auto& renderer = object.AddComponent<Engine::MeshRenderer>();
//   renderer.SetSharedMaterial(material);
//   renderer.SetSortingLayerID(layer);
//   renderer.SetSortingOrder(50);
//   renderer.SetPropertyBlock(block);   // per-renderer arrays the material's shader reads
//                                       // (or SetSharedPropertyBlock: drawn without a copy)
//
// Every frame (PreRender, after the sprite renderers) each enabled renderer on an active
// object that has a mesh and a material hands its mesh to the material's shader
// (Shader::DrawMesh), on its sorting layer and order (or its SortingGroup's), with the object's placement on screen
// and its property block. The material's stencil properties decide where it shows (see
// SpriteMask). Each renderer draws into a list of its own, kept while its inputs stand and
// submitted as it is; ties of layer and order keep the order in which the renderers were
// enabled. Nothing is drawn without a main camera, and a frame of drawing allocates nothing once
// the lists have grown to their largest frame.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_emission_cache.h"
#include "engine/render/shader.h"
#include "engine/render/sorting_group.h"

namespace Engine {

class Camera;
namespace Render {
class DrawList;
}

namespace detail {
class MeshRendererSystem;
template <class R>
class SceneDrawer;
}

class MeshFilter : public Component {
 public:
  const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
  // The renderer on the object, if any, makes room for drawing the mesh at once.
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);

 private:
  std::shared_ptr<Mesh> mesh_;
};

class MeshRenderer : public Component {
 public:
  ~MeshRenderer() override;

  const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  // Sorting: an id outside SortingLayers, or an unknown name, selects "Default" (logged).
  int SortingLayerID() const { return sortingLayer_; }
  void SetSortingLayerID(int id);
  const std::string& SortingLayerName() const;
  void SetSortingLayerName(std::string_view name);
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The renderer's own values, copied in and out (no allocation when the arrays keep their
  // names and lengths). Setting them ends a shared block's use.
  void SetPropertyBlock(const MaterialPropertyBlock& block) {
    shared_.reset();
    properties_.CopyFrom(block);
  }
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block.CopyFrom(PropertyBlock()); }
  // Draws from a block its writer keeps, without a copy: what the writer wrote through the
  // block's storage spans is drawn once it calls MaterialPropertyBlock::Touch (a kept drawing
  // stands until then, as after a SetPropertyBlock not yet made). Null goes back to the
  // renderer's own values.
  void SetSharedPropertyBlock(std::shared_ptr<const MaterialPropertyBlock> block) { shared_ = std::move(block); }
  const MaterialPropertyBlock& PropertyBlock() const { return shared_ ? *shared_ : properties_; }

  // Draws every enabled mesh renderer as seen through a camera into a list (a camera rendered
  // off-screen, Camera::Render).
  static void DrawAllThrough(const Camera& camera, Render::DrawList& list);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::MeshRendererSystem;
  friend class detail::SceneDrawer<MeshRenderer>;
  friend class MeshFilter;
  // Room for drawing the mesh (the renderer's list and shader memo), made when the mesh is known
  // rather than in the frame of the first draw.
  void ReserveFor(const Mesh& mesh);
  // The object's mesh filter, looked up again only while there is none (or it went).
  const MeshFilter* Filter() const;
  mutable Ref<MeshFilter> filter_;
  std::shared_ptr<Material> material_;
  MaterialPropertyBlock properties_;
  std::shared_ptr<const MaterialPropertyBlock> shared_;
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
  SortingGroupCache sortingGroup_;
  detail::MeshEmissionCache emission_;
  ShaderMemo memo_;
  bool registered_ = false;
};

}  // namespace Engine
