#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/gyroscope.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Color32;
using Engine::Vector3;
using Engine::Vector4;

constexpr Color32 kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255};
constexpr int kWidth = 128, kHeight = 96;  // 8 px per unit

std::shared_ptr<Engine::Mesh> Square(float half) {
  auto mesh = Engine::Mesh::Create();
  mesh->SetVertices({{-half, -half, 0}, {half, -half, 0}, {-half, half, 0}, {half, half, 0}});
  mesh->SetTriangles({0, 2, 1, 2, 3, 1});
  return mesh;
}

class MeshRendererTest : public Testing::EngineTest {
 protected:
  MeshRendererTest() : renderer(Engine::Render::Renderer::Get()) {
    Engine::Device::Current().SetResolution(kWidth, kHeight);
    renderer.CreateHeadless(kWidth, kHeight);
    auto& go = Engine::GameObject::Create("Main Camera");
    go.SetTag("MainCamera");
    go.GetTransform().SetLocalPosition({0, 0, -10});
    go.AddComponent<Engine::Camera>().SetOrthographicSize(6);
  }

  Engine::MeshRenderer& AddMesh(const char* name, std::shared_ptr<Engine::Mesh> mesh, Vector3 position,
                                std::shared_ptr<Engine::Material> material) {
    auto& go = Engine::GameObject::Create(name);
    go.GetTransform().SetLocalPosition(position);
    go.AddComponent<Engine::MeshFilter>().SetSharedMesh(std::move(mesh));
    auto& r = go.AddComponent<Engine::MeshRenderer>();
    r.SetSharedMaterial(std::move(material));
    return r;
  }

  Color32 Pixel(int x, int y) { return renderer.CaptureScreen()->GetPixel32(x, y); }

  Engine::Render::Renderer& renderer;
};

TEST_F(MeshRendererTest, DrawsItsMeshAtItsObjectOnItsLayerAmongSprites) {
  auto plain = Engine::Material::Create("Sprites/Default");
  AddMesh("Square", Square(2), {-4, 0, 0}, plain).SetSortingLayerName("GAME_BOARD");
  // A red sprite over the right half of the square, on a lower layer: the mesh covers it.
  auto texture = Engine::Texture2D::Create(1, 1);
  texture->SetPixel32(0, 0, kRed);
  texture->Apply();
  auto& go = Engine::GameObject::Create("Red");
  go.GetTransform().SetLocalPosition({-2, 0, 0});
  auto& sprite = go.AddComponent<Engine::SpriteRenderer>();
  sprite.SetSprite(Engine::Sprite::Create(texture, {0, 0, 1, 1}, {0.5f, 0.5f}, 0.25f));  // 4 units
  sprite.SetSortingLayerName("GAME_BACK");
  Frame();

  // The square spans x = -6..-2 units: pixels 16..48 across, 32..64 up.
  EXPECT_EQ(Pixel(20, 48), kWhite);
  EXPECT_EQ(Pixel(44, 48), kWhite);  // over the sprite
  EXPECT_EQ(Pixel(52, 48), kRed);    // the sprite beyond the square
  EXPECT_EQ(Pixel(10, 48), kBlack);
  EXPECT_EQ(Pixel(20, 70), kBlack);
}

// The renderer draws the mesh of whatever filter its object has now: none yet, one added
// later, one that replaced a destroyed one.
TEST_F(MeshRendererTest, DrawsTheMeshOfTheFilterItsObjectHasNow) {
  auto& go = Engine::GameObject::Create("Late");
  go.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(Engine::Material::Create("Sprites/Default"));
  Frame();
  EXPECT_EQ(Pixel(64, 48), kBlack);

  go.AddComponent<Engine::MeshFilter>().SetSharedMesh(Square(1));  // x = -1..1 units: pixels 56..72
  Frame();
  EXPECT_EQ(Pixel(64, 48), kWhite);
  EXPECT_EQ(Pixel(80, 48), kBlack);

  Engine::DestroyImmediate(go.GetComponent<Engine::MeshFilter>());
  Frame();
  EXPECT_EQ(Pixel(64, 48), kBlack);
  go.AddComponent<Engine::MeshFilter>().SetSharedMesh(Square(3));  // pixels 40..88
  Frame();
  EXPECT_EQ(Pixel(80, 48), kWhite);
}

// Each renderer's list is submitted on its own: ties of layer and order still draw in the order
// the renderers were enabled, kept or not, and a renderer destroyed after the lists went in is
// drawn that frame as it was submitted and not after.
TEST_F(MeshRendererTest, KeptListsDrawInTheRenderersOrderAndOutliveARendererGoneBeforeTheFrame) {
  AddMesh("Under", Square(2), {0, 0, 0}, Engine::Material::Create("Sprites/Default"));
  auto red = Engine::Material::Create("Sprites/Default");
  red->SetColor("_Color", Engine::Color{1, 0, 0, 1});
  Engine::MeshRenderer& over = AddMesh("Over", Square(1), {0, 0, 0}, red);
  Frame();
  EXPECT_EQ(Pixel(64, 48), kRed);
  EXPECT_EQ(Pixel(52, 48), kWhite);
  Frame();  // both submit what they kept
  EXPECT_EQ(Pixel(64, 48), kRed);

  bool destroy = true;
  app.AddSystem(Engine::Application::Stage::PreRender, 500, [&] {
    if (destroy) Engine::DestroyImmediate(&over.GetGameObject());
    destroy = false;
  });
  Frame();
  EXPECT_EQ(Pixel(64, 48), kRed) << "drawn as submitted";
  Frame();
  EXPECT_EQ(Pixel(64, 48), kWhite);
}

// A renderer's room is made when it is given its mesh: one made hidden ahead (as the batched
// sprites reserve theirs) and shown later draws its first frame without allocating.
TEST_F(MeshRendererTest, ARendererShownLaterDrawsItsFirstFrameWithoutAllocating) {
  auto plain = Engine::Material::Create("Sprites/Default");
  auto grid = [] {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int q = 0; q < 64; ++q) {
      const float x = static_cast<float>(q % 8) - 4, y = static_cast<float>(q / 8) - 4;
      const int b = static_cast<int>(vertices.size());
      vertices.insert(vertices.end(), {{x, y, 0}, {x + 0.5f, y, 0}, {x, y + 0.5f, 0}, {x + 0.5f, y + 0.5f, 0}});
      triangles.insert(triangles.end(), {b, b + 2, b + 1, b + 2, b + 3, b + 1});
    }
    auto mesh = Engine::Mesh::Create();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    return mesh;
  };
  Engine::MeshRenderer& shown = AddMesh("Shown", grid(), {0, 0, 0}, plain);
  Engine::MeshRenderer& later = AddMesh("Later", grid(), {0, 0, 0}, plain);
  later.GetGameObject().SetActive(false);
  Frames(3);
  Engine::DestroyImmediate(&shown.GetGameObject());
  later.GetGameObject().SetActive(true);  // (the scene queues its components' start)
  Testing::AllocationCounter counter;
  Frame();
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(Pixel(64, 48), kWhite);
}

TEST_F(MeshRendererTest, PropertyBlockArraysCopyInPlaceAndRefuseTooLongOnes) {
  Engine::MaterialPropertyBlock block;
  std::vector<Vector4> values(250, Vector4{1, 2, 3, 4});
  block.SetVectorArray("_PRS_Gem", values);
  block.SetFloatArray("_BlurAlphaArray", std::vector<float>(9, 0.5f));
  auto& r = AddMesh("Batch", Square(1), {}, Engine::Material::Create("Sprites/Default"));
  r.SetPropertyBlock(block);
  ASSERT_EQ(r.PropertyBlock().GetVectorArray("_PRS_Gem").size(), 250u);
  EXPECT_EQ(r.PropertyBlock().GetFloatArray("_BlurAlphaArray")[8], 0.5f);

  {
    Testing::AllocationCounter allocations;
    values[3] = {9, 9, 9, 9};
    block.SetVectorArray("_PRS_Gem", values);
    r.SetPropertyBlock(block);
    EXPECT_EQ(allocations.Count(), 0u);
  }
  EXPECT_EQ(r.PropertyBlock().GetVectorArray("_PRS_Gem")[3].x, 9);

  block.SetVectorArray("_TooLong", std::vector<Vector4>(1024));
  EXPECT_TRUE(block.GetVectorArray("_TooLong").empty());
  EXPECT_TRUE(log.Contains("more than 1023"));
  block.SetVectorArray("_Longest", std::vector<Vector4>(1023));
  EXPECT_EQ(block.GetVectorArray("_Longest").size(), 1023u);

  // Names the new block lacks leave the renderer's.
  Engine::MaterialPropertyBlock other;
  other.SetFloatArray("_Only", std::vector<float>{1});
  r.SetPropertyBlock(other);
  EXPECT_TRUE(r.PropertyBlock().GetVectorArray("_PRS_Gem").empty());
  EXPECT_EQ(r.PropertyBlock().GetFloatArray("_Only").size(), 1u);
}

struct StencilCase {
  const char* name;
  int reference;
  int compare;
  bool showsInside;
  bool showsOutside;
};

class StencilTest : public MeshRendererTest, public ::testing::WithParamInterface<StencilCase> {};

// A full-screen white mesh drawn with the case's stencil state, over a mask of 4 x 4 units in
// the middle of the screen (pixels 48..80 across, 32..64 up).
TEST_P(StencilTest, DrawsWhereTheStencilComparisonPasses) {
  const StencilCase& c = GetParam();
  auto material = Engine::Material::Create("Sprites/Default");
  material->SetInt("_Stencil", c.reference);
  material->SetInt("_StencilComp", c.compare);
  AddMesh("Screen", Square(20), {}, material).SetSortingLayerName("GAME_BOARD");
  auto& maskObject = Engine::GameObject::Create("Mask");
  auto& mask = maskObject.AddComponent<Engine::SpriteMask>();
  auto texture = Engine::Texture2D::Create(4, 4);
  mask.SetSprite(Engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 1.0f));
  Frame();
  const Color32 in = c.showsInside ? kWhite : kBlack, out = c.showsOutside ? kWhite : kBlack;
  EXPECT_EQ(Pixel(64, 48), in);
  EXPECT_EQ(Pixel(49, 33), in);
  EXPECT_EQ(Pixel(79, 63), in);
  EXPECT_EQ(Pixel(47, 48), out);
  EXPECT_EQ(Pixel(81, 48), out);
  EXPECT_EQ(Pixel(64, 31), out);
  EXPECT_EQ(Pixel(64, 65), out);
  EXPECT_EQ(Pixel(5, 90), out);

  // A custom range that leaves the mesh's layer out: the mesh is all "outside".
  mask.SetCustomRangeActive(true);
  mask.SetBackSorting(Engine::SortingLayers::NameToIndex("Sparvo VFX"), 0);
  mask.SetFrontSorting(Engine::SortingLayers::NameToIndex("UI"), 0);
  Frame();
  EXPECT_EQ(Pixel(64, 48), out);
  EXPECT_EQ(Pixel(5, 90), out);
}

INSTANTIATE_TEST_SUITE_P(States, StencilTest,
                         ::testing::Values(StencilCase{"InsideTheMask", 1, 4, true, false},
                                           StencilCase{"OutsideTheMask", 1, 5, false, true},
                                           StencilCase{"Always", 0, 8, true, true},
                                           StencilCase{"NoStencil", 0, 0, true, true},
                                           StencilCase{"Never", 1, 1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Renderers of one frame with stencils and orders mixed, more of both than a pass keeps clips
// for: each shows inside or outside the mask as it would alone. The mask's custom range covers
// orders 1 to 10 of the layer; an order it leaves out is all "outside". Strips two pixels wide
// across the mask (pixels 48..80 across, 32..64 up), one renderer each.
TEST_F(MeshRendererTest, RenderersOfOnePassEachGetTheClipsOfTheirOwnStencilAndOrder) {
  struct Stencil {
    int compare;
    bool insideIfCovered, outsideIfCovered, insideElse, outsideElse;
  };
  const Stencil stencils[] = {{4, true, false, false, false}, {5, false, true, true, true}, {8, true, true, true, true}};
  const int orders[] = {5, 20, 7};
  std::vector<std::shared_ptr<Engine::Material>> materials;
  for (const Stencil& stencil : stencils) {
    materials.push_back(Engine::Material::Create("Sprites/Default"));
    materials.back()->SetInt("_Stencil", 1);
    materials.back()->SetInt("_StencilComp", stencil.compare);
  }
  auto strip = Engine::Mesh::Create();
  strip->SetVertices({{-0.125f, -20, 0}, {0.125f, -20, 0}, {-0.125f, 20, 0}, {0.125f, 20, 0}});
  strip->SetTriangles({0, 2, 1, 2, 3, 1});
  const int layer = Engine::SortingLayers::NameToIndex("GAME_BOARD");
  constexpr int kStrips = 16;
  for (int k = 0; k < kStrips; ++k) {
    const int key = (5 * k) % 9;  // every stencil and order, none twice in a row
    auto& r = AddMesh("Strip", strip, {-1.875f + 0.25f * static_cast<float>(k), 0, 0},
                      materials[static_cast<size_t>(key % 3)]);
    r.SetSortingLayerID(layer);
    r.SetSortingOrder(orders[key / 3]);
  }
  auto& mask = Engine::GameObject::Create("Mask").AddComponent<Engine::SpriteMask>();
  mask.SetSprite(Engine::Sprite::Create(Engine::Texture2D::Create(4, 4), {0, 0, 4, 4}, {0.5f, 0.5f}, 1.0f));
  mask.SetCustomRangeActive(true);
  mask.SetBackSorting(layer, 0);
  mask.SetFrontSorting(layer, 10);
  Frame();
  for (int k = 0; k < kStrips; ++k) {
    const int key = (5 * k) % 9;
    const Stencil& stencil = stencils[key % 3];
    const bool covered = orders[key / 3] <= 10;
    const int x = 48 + 2 * k;
    EXPECT_EQ(Pixel(x, 48), (covered ? stencil.insideIfCovered : stencil.insideElse) ? kWhite : kBlack) << k;
    EXPECT_EQ(Pixel(x, 20), (covered ? stencil.outsideIfCovered : stencil.outsideElse) ? kWhite : kBlack) << k;
  }
}

TEST_F(MeshRendererTest, SpriteRenderersShowInsideOrOutsideTheMaskByTheirInteraction) {
  auto texture = Engine::Texture2D::Create(1, 1);
  texture->SetPixel32(0, 0, kWhite);
  texture->Apply();
  auto& maskObject = Engine::GameObject::Create("Mask");
  maskObject.AddComponent<Engine::SpriteMask>().SetSprite(
      Engine::Sprite::Create(Engine::Texture2D::Create(4, 4), {0, 0, 4, 4}, {0.5f, 0.5f}, 1.0f));
  auto& go = Engine::GameObject::Create("Cover");
  auto& sprite = go.AddComponent<Engine::SpriteRenderer>();
  sprite.SetSprite(Engine::Sprite::Create(texture, {0, 0, 1, 1}, {0.5f, 0.5f}, 1.0f / 40));  // 40 units
  struct Case {
    Engine::SpriteMaskInteraction interaction;
    Color32 inside, outside;
  };
  for (const Case& c : {Case{Engine::SpriteMaskInteraction::None, kWhite, kWhite},
                        Case{Engine::SpriteMaskInteraction::VisibleInsideMask, kWhite, kBlack},
                        Case{Engine::SpriteMaskInteraction::VisibleOutsideMask, kBlack, kWhite}}) {
    sprite.SetMaskInteraction(c.interaction);
    Frame();
    EXPECT_EQ(Pixel(64, 48), c.inside) << static_cast<int>(c.interaction);
    EXPECT_EQ(Pixel(30, 48), c.outside) << static_cast<int>(c.interaction);
  }
}

TEST_F(MeshRendererTest, CustomRangeTakesTheDrawsAfterTheBackUpToTheFront) {
  Engine::SpriteMask mask;
  mask.SetCustomRangeActive(true);
  mask.SetBackSorting(3, -10);
  mask.SetFrontSorting(8, 100);
  EXPECT_FALSE(mask.Covers(3, -10));
  EXPECT_TRUE(mask.Covers(3, -9));
  EXPECT_TRUE(mask.Covers(5, -5000));
  EXPECT_TRUE(mask.Covers(8, 100));
  EXPECT_FALSE(mask.Covers(8, 101));
  EXPECT_FALSE(mask.Covers(2, 500));
}

TEST_F(MeshRendererTest, GyroscopeReadsZeroUntilEnabled) {
  auto& gyro = Engine::Gyroscope::Current();
  EXPECT_TRUE(gyro.IsSupported());  // the phone profile has one
  gyro.SetRotationRateUnbiased({0.3f, -0.5f, 0.2f});
  EXPECT_EQ(gyro.RotationRateUnbiased().y, 0);
  gyro.SetEnabled(true);
  EXPECT_EQ(gyro.RotationRateUnbiased().y, -0.5f);
}

}  // namespace
