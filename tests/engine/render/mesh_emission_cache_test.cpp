#include "engine/render/mesh_emission_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_mask.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Render::DrawList;

// Draws the mesh as the default shader does, then a marker quad whose colour is the global
// "reuseShade" and whose height is "_Lift"[0] in world units: every input shows in the output.
// Counts its calls.
class CountingShader final : public Engine::Shader {
 public:
  CountingShader(std::string name, bool reusable) : Shader(std::move(name)), reusable_(reusable) {}
  MeshInputs MeshDrawInputs() const override { return {.reusable = reusable_, .globals = {&shade_, 1}}; }
  void DrawMesh(const Engine::Material& material, const Engine::MeshDraw& draw, DrawList& out) const override {
    ++calls;
    Shader::DrawMesh(material, draw, out);
    const auto lift = draw.properties.GetFloatArray("_Lift");
    const Engine::Vector3 at = draw.worldToTarget.MultiplyPoint({0, lift.empty() ? 0.0f : lift[0], 0});
    const auto alpha = static_cast<uint8_t>(Engine::Shader::GetGlobalFloat(shade_) * 255);
    out.AddRect(draw.state, {at.x, at.y, 2, 2}, {255, 255, 255, alpha});
  }
  static inline int calls = 0;

 private:
  bool reusable_;
  int shade_ = GlobalID("reuseShade");
};

// The same in object space: the marker stands at "_Lift"[0] in the object's units, placed with
// the mesh, and nothing reads the view.
class ObjectSpaceCountingShader final : public Engine::Shader {
 public:
  ObjectSpaceCountingShader() : Shader("Test/ObjectSpace") {}
  MeshInputs MeshDrawInputs() const override {
    return {.reusable = true, .globals = {&shade_, 1}, .objectSpace = true};
  }
  void DrawMesh(const Engine::Material& material, const Engine::MeshDraw& draw, DrawList& out) const override {
    ++CountingShader::calls;
    Shader::DrawMesh(material, draw, out);
    const auto lift = draw.properties.GetFloatArray("_Lift");
    const Engine::Vector3 at = draw.objectToTarget.MultiplyPoint({0, lift.empty() ? 0.0f : lift[0], 0});
    const auto alpha = static_cast<uint8_t>(Engine::Shader::GetGlobalFloat(shade_) * 255);
    out.AddRect(draw.state, {at.x, at.y, 0.25f, 0.25f}, {255, 255, 255, alpha});
  }

 private:
  int shade_ = GlobalID("reuseShade");
};

// The object-space shader above, but that a change of its global alone has its kept marker's
// colours rewritten in place (RedrawInPlace, counted apart), the kept drawing's old alpha checked
// against the last value of the global it is handed. It declines while `declines` is set.
class InPlaceShader final : public Engine::Shader {
 public:
  InPlaceShader() : Shader("Test/InPlace") {}
  MeshInputs MeshDrawInputs() const override {
    return {.reusable = true, .globals = {&shade_, 1}, .objectSpace = true, .redrawsInPlace = true};
  }
  void DrawMesh(const Engine::Material& material, const Engine::MeshDraw& draw, DrawList& out) const override {
    ++CountingShader::calls;
    Shader::DrawMesh(material, draw, out);
    const Engine::Vector3 at = draw.objectToTarget.MultiplyPoint({0, 1, 0});
    out.AddRect(draw.state, {at.x, at.y, 0.25f, 0.25f}, {255, 255, 255, Alpha(Engine::Shader::GetGlobalFloat(shade_))});
  }
  bool RedrawInPlace(const Engine::Material&, const Engine::MeshDraw&, std::span<const float> lastGlobals,
                     std::span<Engine::Render::Vertex> kept) const override {
    ++redraws;
    if (declines || lastGlobals.size() != 1 || kept.size() < 4) return false;
    const std::span<Engine::Render::Vertex> marker = kept.last(4);
    if (marker[0].color.a != Alpha(lastGlobals[0])) return false;
    for (Engine::Render::Vertex& v : marker) v.color.a = Alpha(Engine::Shader::GetGlobalFloat(shade_));
    return true;
  }
  static inline int redraws = 0;
  static inline bool declines = false;

 private:
  static uint8_t Alpha(float shade) { return static_cast<uint8_t>(shade * 255); }
  int shade_ = GlobalID("reuseShade");
};

const bool registered = [] {
  Engine::Shader::Register(std::make_unique<CountingShader>("Test/Reused", true));
  Engine::Shader::Register(std::make_unique<CountingShader>("Test/NotReused", false));
  Engine::Shader::Register(std::make_unique<ObjectSpaceCountingShader>());
  Engine::Shader::Register(std::make_unique<InPlaceShader>());
  return true;
}();

std::shared_ptr<Engine::Mesh> Square(float half) {
  auto mesh = Engine::Mesh::Create();
  mesh->SetVertices({{-half, -half, 0}, {half, -half, 0}, {-half, half, 0}, {half, half, 0}});
  mesh->SetTriangles({0, 2, 1, 2, 3, 1});
  return mesh;
}

struct Scene {
  explicit Scene(const char* shader = "Test/Reused") {
    Engine::Device::Current().SetResolution(128, 96);
    Engine::Render::Renderer::Get().CreateHeadless(128, 96);
    auto& cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
    camera = &cameraObject.AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(6);
    auto& go = Engine::GameObject::Create("Mesh");
    go.AddComponent<Engine::MeshFilter>().SetSharedMesh(Square(1));
    renderer = &go.AddComponent<Engine::MeshRenderer>();
    material = Engine::Material::Create(shader);
    renderer->SetSharedMaterial(material);
    material->SetInt("_Stencil", 1);
    material->SetInt("_StencilComp", 4);  // inside the mask
    mask = &Engine::GameObject::Create("Mask").AddComponent<Engine::SpriteMask>();
    mask->SetSprite(Engine::Sprite::Create(Engine::Texture2D::Create(4, 4), {0, 0, 4, 4}, {0.5f, 0.5f}, 1.0f));
    const float lift = 1;
    block.SetFloatArray("_Lift", {&lift, 1});
    renderer->SetPropertyBlock(block);
    Engine::Shader::SetGlobalFloat("reuseShade", 0.5f);
  }
  Engine::MeshFilter& Filter() { return *renderer->GetGameObject().GetComponent<Engine::MeshFilter>(); }

  Engine::Camera* camera;
  Engine::MeshRenderer* renderer;
  Engine::SpriteMask* mask;
  std::shared_ptr<Engine::Material> material;
  Engine::MaterialPropertyBlock block;
};

// What a frame's mesh renderers drew (their lists, read through DrawAllThrough, which appends a
// list that holds the camera's pass), and how many times the frame ran the shader.
struct Pass {
  std::vector<Engine::Render::Vertex> vertices;
  std::vector<int> indices;
  std::vector<std::string> commands;
  int calls;
};

Pass Draw(Engine::Application& app) {
  const int before = CountingShader::calls;
  app.Frame(1.0 / 60);
  const int calls = CountingShader::calls - before;
  DrawList list;
  Engine::MeshRenderer::DrawAllThrough(*Engine::Camera::Main(), list);
  Pass pass{{list.Vertices().begin(), list.Vertices().end()}, {list.Indices().begin(), list.Indices().end()}, {}, 0};
  for (const auto& c : list.Commands())
    pass.commands.push_back(std::to_string(reinterpret_cast<uintptr_t>(c.texture.Get())) + " " +
                            std::to_string(c.sortingLayer) + "/" + std::to_string(c.sortingOrder) + "/" +
                            std::to_string(c.innerLayer) + "/" + std::to_string(c.innerOrder) + " clip " +
                            std::to_string(c.clipRect.x) + "," + std::to_string(c.clipRect.y) + "," +
                            std::to_string(c.clipRect.width) + " " + std::to_string(c.indexCount));
  pass.calls = calls;
  return pass;
}

void ExpectSame(const Pass& a, const Pass& b) {
  ASSERT_EQ(a.vertices.size(), b.vertices.size());
  EXPECT_EQ(std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(a.vertices[0])), 0);
  EXPECT_EQ(a.indices, b.indices);
  EXPECT_EQ(a.commands, b.commands);
}

struct ChangeCase {
  const char* name;
  std::function<void(Scene&)> change;
  bool drawsAgain;
  bool drawsAgainInObjectSpace;  // the placement and the clips are not inputs there
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

// A change, and the shader of the renderer.
class MeshReuseTest : public Testing::EngineTest,
                      public ::testing::WithParamInterface<std::tuple<ChangeCase, const char*>> {};

// A renderer's drawing is kept, and a frame whose inputs stand submits it again, the same to the
// bit. A change of any input runs the shader again, and its drawing is the one kept next. In
// object space the same, but that the object's placement and the clips are no inputs.
TEST_P(MeshReuseTest, ARendererDrawsAgainExactlyWhenAnInputChanged) {
  const auto& [change, shader] = GetParam();
  Scene scene(shader);
  const Pass first = Draw(app), kept = Draw(app);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(kept.calls, 0);
  ExpectSame(kept, first);

  change.change(scene);
  const Pass changed = Draw(app);
  const bool objectSpace = std::string(shader) == "Test/ObjectSpace";
  EXPECT_EQ(changed.calls, (objectSpace ? change.drawsAgainInObjectSpace : change.drawsAgain) ? 1 : 0);
  const Pass keptAgain = Draw(app);
  EXPECT_EQ(keptAgain.calls, 0);
  ExpectSame(keptAgain, changed);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, MeshReuseTest,
    ::testing::Combine(::testing::Values(
        ChangeCase{"Nothing", [](Scene&) {}, false, false},
        ChangeCase{"AnotherGlobal", [](Scene&) { Engine::Shader::SetGlobalFloat("reuseOther", 3); }, false, false},
        ChangeCase{"TheGlobalTheShaderReads", [](Scene&) { Engine::Shader::SetGlobalFloat("reuseShade", 0.25f); },
                   true, true},
        ChangeCase{"PropertyBlock",
                   [](Scene& s) {
                     const float lift = 2;
                     s.block.SetFloatArray("_Lift", {&lift, 1});
                     s.renderer->SetPropertyBlock(s.block);
                   },
                   true, true},
        ChangeCase{"PropertyBlockSetTheSame", [](Scene& s) { s.renderer->SetPropertyBlock(s.block); }, true, true},
        ChangeCase{"ObjectMoved",
                   [](Scene& s) { s.renderer->GetTransform().SetLocalPosition({1, 0, 0}); }, true, false},
        ChangeCase{"CameraMoved", [](Scene& s) { s.camera->GetTransform().SetLocalPosition({0, 1, -10}); }, true, false},
        ChangeCase{"CameraZoomed", [](Scene& s) { s.camera->SetOrthographicSize(5); }, true, false},
        ChangeCase{"SortingOrder", [](Scene& s) { s.renderer->SetSortingOrder(3); }, true, true},
        ChangeCase{"SortingLayer", [](Scene& s) { s.renderer->SetSortingLayerName("GAME_BOARD"); }, true, true},
        ChangeCase{"SortingGroupAdded",
                   [](Scene& s) {
                     auto& parent = Engine::GameObject::Create("Group");
                     parent.AddComponent<Engine::SortingGroup>().SetSortingOrder(7);
                     s.renderer->GetTransform().SetParent(&parent.GetTransform());
                   },
                   true, true},
        ChangeCase{"MaskMoved", [](Scene& s) { s.mask->GetTransform().SetLocalPosition({1, 0, 0}); }, true, false},
        ChangeCase{"MaterialValue", [](Scene& s) { s.material->SetColor("_Color", Engine::Color{1, 0, 0, 1}); }, true, true},
        ChangeCase{"MaterialTexture",
                   [](Scene& s) { s.material->SetMainTexture(Engine::Texture2D::Create(2, 2)); }, true, true},
        ChangeCase{"MaterialReplacedByALikeOne",
                   [](Scene& s) {
                     auto like = Engine::Material::Create(s.material->GetShader().Name());
                     like->CopyMatchingPropertiesFrom(*s.material);
                     s.renderer->SetSharedMaterial(like);
                     s.material = like;
                   },
                   true, true},
        ChangeCase{"MeshRebaked",
                   [](Scene& s) {
                     s.Filter().SharedMesh()->SetVertices({{-2, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}});
                   },
                   true, true},
        ChangeCase{"MeshReplaced", [](Scene& s) { s.Filter().SetSharedMesh(Square(1)); }, true, true}),
                       ::testing::Values("Test/Reused", "Test/ObjectSpace")),
    [](const auto& info) {
      const bool objectSpace = std::get<1>(info.param) == std::string("Test/ObjectSpace");
      return std::string(std::get<0>(info.param).name) + (objectSpace ? "InObjectSpace" : "");
    });

class MeshReuseShaderTest : public Testing::EngineTest {};

// A block shared with the renderer is drawn as it lies, as a copy of it would be; writes made in
// place through its storage keep the drawing until the block is touched, and setting the
// renderer's own values ends the sharing.
TEST_F(MeshReuseShaderTest, ASharedBlockIsDrawnWhereItLiesAndAgainOnceTouched) {
  Scene scene;
  const Pass own = Draw(app);
  auto shared = std::make_shared<Engine::MaterialPropertyBlock>();
  const float lift = 3;
  shared->SetFloatArray("_Lift", {&lift, 1});
  const std::span<Engine::Vector4> inPlace = shared->VectorArrayStorage("_Other", 1);
  scene.renderer->SetSharedPropertyBlock(shared);
  const Pass first = Draw(app);
  EXPECT_EQ(first.calls, 1);
  scene.renderer->SetPropertyBlock(*shared);
  ExpectSame(Draw(app), first);  // a copy draws the same
  scene.renderer->SetSharedPropertyBlock(shared);
  EXPECT_EQ(Draw(app).calls, 1);

  inPlace[0].x = 5;
  EXPECT_EQ(Draw(app).calls, 0);
  shared->Touch();
  EXPECT_EQ(Draw(app).calls, 1);
  EXPECT_EQ(Draw(app).calls, 0);

  scene.renderer->SetPropertyBlock(scene.block);
  const Pass back = Draw(app);
  EXPECT_EQ(back.calls, 1);
  ExpectSame(back, own);
}

// In object space, a frame whose object, view and mask moved submits the kept drawing with its
// clips moved in place: what drawing it anew gives, inside the mask (one clip) and outside it
// (several).
TEST_F(MeshReuseShaderTest, AnObjectSpaceDrawingFollowsItsObjectTheViewAndTheMaskWithoutDrawingAgain) {
  Scene scene("Test/ObjectSpace");
  for (int compare : {4, 5}) {
    SCOPED_TRACE(compare);
    scene.material->SetInt("_StencilComp", compare);
    const Pass before = Draw(app);
    EXPECT_GE(before.calls, 1);  // once a clip
    scene.camera->GetTransform().SetLocalPosition({0.5f, 1.0f * static_cast<float>(compare), -10});
    scene.camera->SetOrthographicSize(4.5f);
    scene.renderer->GetTransform().SetLocalScale({1.25f, 1.25f, 1});
    scene.mask->GetTransform().SetLocalPosition({0.75f, 0.25f * static_cast<float>(compare), 0});
    const Pass moved = Draw(app);
    EXPECT_EQ(moved.calls, 0);
    EXPECT_NE(moved.commands, before.commands) << "the clips moved";
    scene.renderer->SetPropertyBlock(scene.block);  // drawn anew
    const Pass fresh = Draw(app);
    EXPECT_EQ(fresh.calls, before.calls);
    ASSERT_EQ(moved.vertices.size(), fresh.vertices.size());
    for (size_t i = 0; i < fresh.vertices.size(); ++i) {
      EXPECT_NEAR(moved.vertices[i].position.x, fresh.vertices[i].position.x, 1e-3f) << i;
      EXPECT_NEAR(moved.vertices[i].position.y, fresh.vertices[i].position.y, 1e-3f) << i;
    }
    EXPECT_EQ(moved.indices, fresh.indices);
    EXPECT_EQ(moved.commands, fresh.commands);
  }
}

// A capture through another camera draws that camera's pass into its own list and leaves the
// renderer's kept drawing as it was.
TEST_F(MeshReuseShaderTest, ACaptureThroughAnotherCameraLeavesTheKeptDrawing) {
  Scene scene;
  const Pass first = Draw(app);
  auto& other = Engine::GameObject::Create("Other Camera").AddComponent<Engine::Camera>();
  other.GetTransform().SetLocalPosition({2, 0, -10});
  other.SetOrthographicSize(3);
  const int before = CountingShader::calls;
  DrawList captured;
  Engine::MeshRenderer::DrawAllThrough(other, captured);
  EXPECT_EQ(CountingShader::calls - before, 1);
  ASSERT_EQ(captured.Vertices().size(), first.vertices.size());
  EXPECT_NE(captured.Vertices()[0].position.x, first.vertices[0].position.x);

  const Pass next = Draw(app);
  EXPECT_EQ(next.calls, 0);
  ExpectSame(next, first);
}

TEST_F(MeshReuseShaderTest, AShaderThatIsNotReusableDrawsEveryPass) {
  Scene scene;
  scene.renderer->SetSharedMaterial(Engine::Material::Create("Test/NotReused"));
  for (int pass = 0; pass < 3; ++pass) EXPECT_EQ(Draw(app).calls, 1) << pass;
}

struct InPlaceCase {
  const char* name;
  std::function<void(Scene&)> change;  // made with the global's change
  bool inPlace;                        // the kept drawing is rewritten, not drawn anew
  int stencilCompare = 4;              // inside the mask (one clip); 5: outside it (several)
};

void PrintTo(const InPlaceCase& c, std::ostream* os) { *os << c.name; }

class MeshRedrawInPlaceTest : public Testing::EngineTest, public ::testing::WithParamInterface<InPlaceCase> {
 protected:
  ~MeshRedrawInPlaceTest() override { InPlaceShader::declines = false; }
};

// A frame whose only change is a global the shader reads has the shader rewrite the kept drawing in
// place, once for each clip's drawing; with its clips moved too, both. Any other change, or a
// shader that declines, draws anew. Either way the frame shows what drawing it anew shows.
TEST_P(MeshRedrawInPlaceTest, AChangeOfTheGlobalsAloneRewritesTheKeptDrawingAsDrawingItAnewWould) {
  const InPlaceCase& c = GetParam();
  Scene scene("Test/InPlace");
  scene.material->SetInt("_StencilComp", c.stencilCompare);
  const Pass before = Draw(app);
  ASSERT_GE(before.calls, 1);
  const int redraws = InPlaceShader::redraws;
  Engine::Shader::SetGlobalFloat("reuseShade", 0.75f);
  c.change(scene);
  const Pass changed = Draw(app);
  EXPECT_EQ(changed.calls, c.inPlace ? 0 : before.calls);
  if (c.inPlace) {
    EXPECT_EQ(InPlaceShader::redraws - redraws, before.calls) << "once a clip";
  }
  EXPECT_NE(changed.vertices.back().color.a, before.vertices.back().color.a);

  scene.renderer->SetPropertyBlock(scene.block);  // drawn anew
  const Pass fresh = Draw(app);
  EXPECT_EQ(fresh.calls, before.calls);
  ExpectSame(changed, fresh);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MeshRedrawInPlaceTest,
    ::testing::Values(
        InPlaceCase{"TheGlobalAlone", [](Scene&) {}, true},
        InPlaceCase{"TheGlobalOutsideTheMask", [](Scene&) {}, true, 5},
        InPlaceCase{"AndTheMaskMoved", [](Scene& s) { s.mask->GetTransform().SetLocalPosition({0.5f, 0.25f, 0}); },
                    true, 5},
        InPlaceCase{"AndTheObjectMoved", [](Scene& s) { s.renderer->GetTransform().SetLocalPosition({1, 0, 0}); }, true},
        InPlaceCase{"AndThePropertyBlock", [](Scene& s) { s.renderer->SetPropertyBlock(s.block); }, false},
        InPlaceCase{"AndTheMesh", [](Scene& s) { s.Filter().SetSharedMesh(Square(1)); }, false},
        InPlaceCase{"AndTheSortingOrder", [](Scene& s) { s.renderer->SetSortingOrder(3); }, false},
        InPlaceCase{"ButTheShaderDeclines", [](Scene&) { InPlaceShader::declines = true; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A renderer given its mesh (its list reserved) but not drawn before the global changed draws its
// first frame anew.
TEST_F(MeshReuseShaderTest, ARendererReservedButNeverDrawnDrawsAnewWhenTheGlobalChanged) {
  Scene scene("Test/InPlace");
  scene.renderer->GetGameObject().SetActive(false);
  Draw(app);
  Engine::Shader::SetGlobalFloat("reuseShade", 0.75f);
  scene.renderer->GetGameObject().SetActive(true);
  const int redraws = InPlaceShader::redraws;
  const Pass first = Draw(app);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(InPlaceShader::redraws, redraws);
  ASSERT_EQ(first.vertices.size(), 8u);
  EXPECT_EQ(first.vertices[7].color.a, 191);
}

}  // namespace
