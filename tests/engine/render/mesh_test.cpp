/*
 * Checks a mesh built through its setters and one read from JSON. Quad supplies the valid
 * four-vertex mesh that the first three tests start from: one follows its bounds, one offers it
 * bad parts, one writes it out and reads it back. The last test feeds broken texts to the reader.
 * Setters refuse bad input with std::invalid_argument, the reader with Engine::JsonError.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/io/json.h"

namespace {

using Engine::Bounds;
using Engine::Mesh;
using Engine::Vector3;

// The vertices go in first because uv, colours and triangles are checked against their number. One
// corner is raised to z = 0.25 so that the bounds have a depth too.
std::shared_ptr<Mesh> Quad() {
  auto mesh = Mesh::Create();
  mesh->SetName("quad");
  mesh->SetVertices({{-1.5f, -0.5f, 0}, {1.5f, -0.5f, 0}, {1.5f, 0.75f, 0.25f}, {-1.5f, 0.75f, 0}});
  mesh->SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  mesh->SetColors({{1, 0, 0, 1}, {0, 1, 0, 0.5f}, {0, 0, 1, 1}, {0.1f, 0.2f, 0.3f, 0.4f}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  return mesh;
}

TEST(Mesh, BoundsFollowTheVerticesUnlessGiven) {
  auto mesh = Quad();
  EXPECT_EQ(mesh->GetBounds().Min(), (Vector3{-1.5f, -0.5f, 0}));
  EXPECT_EQ(mesh->GetBounds().Max(), (Vector3{1.5f, 0.75f, 0.25f}));
  // The two vectors are centre and half-size, so an extent of 10 gives a size of 20. The given box
  // stands until RecalculateBounds goes back to the vertices: 1.5 + 1.5 = 3 wide, 0.75 + 0.5 =
  // 1.25 high.
  mesh->SetBounds({{0, 0, 0}, {10, 10, 10}});
  EXPECT_EQ(mesh->GetBounds().Size(), (Vector3{20, 20, 20}));
  mesh->RecalculateBounds();
  EXPECT_EQ(mesh->GetBounds().Size(), (Vector3{3, 1.25f, 0.25f}));
  EXPECT_EQ(Mesh().GetBounds(), Bounds{});
}

TEST(Mesh, ChecksItsPartsAgainstTheVertices) {
  auto mesh = Quad();
  // Two indices make no whole triangle, and in the next call index 4 is one past the last of the
  // four vertices.
  EXPECT_THROW(mesh->SetTriangles({0, 1}), std::invalid_argument);
  EXPECT_THROW(mesh->SetTriangles({0, 1, 4}), std::invalid_argument);
  EXPECT_THROW(mesh->SetTriangles({0, -1, 2}), std::invalid_argument);
  EXPECT_THROW(mesh->SetUV({{0, 0}}), std::invalid_argument);
  EXPECT_THROW(mesh->SetColors({{1, 1, 1, 1}}), std::invalid_argument);
  EXPECT_THROW(mesh->SetVertices(std::vector<Vector3>(Mesh::kMaxVertices + 1)), std::invalid_argument);
  EXPECT_EQ(mesh->Triangles().size(), 6u);  // unchanged by the refused calls
  mesh->SetUV({});
  mesh->SetColors({});
  EXPECT_TRUE(mesh->UV().empty());
}

TEST(Mesh, JsonRoundTripKeepsEveryValue) {
  auto mesh = Quad();
  // A box the vertices would not give, so a reader that recalculated the bounds instead of reading
  // them would fail below.
  mesh->SetBounds({{0.5f, 0.25f, 0}, {4, 2, 1}});
  auto read = Mesh::FromJson(mesh->ToJson(), "quad");
  EXPECT_EQ(read->Name(), "quad");
  EXPECT_EQ(read->Vertices(), mesh->Vertices());
  EXPECT_EQ(read->UV(), mesh->UV());
  EXPECT_EQ(read->Colors(), mesh->Colors());
  EXPECT_EQ(read->Triangles(), mesh->Triangles());
  EXPECT_EQ(read->GetBounds(), mesh->GetBounds());

  // Without bounds, uv or colours: bounds recalculated, the others empty.
  auto bare = Mesh::FromJson(R"({"vertices": [0, 0, 0, 2, 0, 0, 0, 4, 1], "triangles": [0, 1, 2]})", "bare");
  EXPECT_EQ(bare->Name(), "bare");
  EXPECT_TRUE(bare->UV().empty());
  EXPECT_TRUE(bare->Colors().empty());
  EXPECT_EQ(bare->GetBounds(), Bounds::FromMinMax({0, 0, 0}, {2, 4, 1}));
}

TEST(Mesh, BrokenDocumentsAreRefusedNamingTheResourceAndMember) {
  // The loop runs up to and including kMaxVertices, which writes one vertex more than a mesh may
  // hold.
  std::string tooMany = R"({"vertices": [)";
  for (size_t i = 0; i <= Mesh::kMaxVertices; ++i) tooMany += i ? ",0,0,0" : "0,0,0";
  tooMany += R"(], "triangles": []})";
  const std::string triangle = R"("vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0])";
  // Each message is a fragment to look for. 1e39 is a valid double but beyond the largest float,
  // about 3.4e38, so it counts as not finite.
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"{", "parse"},
      {"[1, 2]", "not an object"},
      {R"({"triangles": []})", "missing 'vertices'"},
      {R"({"vertices": [0, 0], "triangles": []})", "'vertices' holds 2 numbers"},
      {R"({"vertices": [0, "1", 0], "triangles": []})", "'vertices' item 1 is not a number"},
      {R"({"vertices": [0, 1e39, 0], "triangles": []})", "'vertices' item 1 is not a finite number"},
      {tooMany, "'vertices' holds more than 65535"},
      {"{" + triangle + R"(, "uv": [0, 0, 1, 0], "triangles": [0, 1, 2]})", "'uv' holds 2 pairs for 3 vertices"},
      {"{" + triangle + R"(, "uv": [0, 0, 1, 0, 1, -1e300], "triangles": [0, 1, 2]})", "'uv' item 5 is not a finite"},
      {"{" + triangle + R"(, "colors": [1, 1, 1, 1], "triangles": [0, 1, 2]})", "'colors' holds 1 colours for 3"},
      {"{" + triangle + "}", "'triangles' is missing"},
      {"{" + triangle + R"(, "triangles": [0, 1]})", "'triangles' holds 2 indices"},
      {"{" + triangle + R"(, "triangles": [0, 1, 3]})", "'triangles' item 2 (3) is outside the 3 vertices"},
      {"{" + triangle + R"(, "triangles": [0, -1, 2]})", "'triangles' item 1 (-1) is outside"},
      {"{" + triangle + R"(, "triangles": [0, 1.5, 2]})", "'triangles' item 1 is not an integer"},
      {"{" + triangle + R"(, "triangles": [0, 1, 2], "bounds": [1]})", "'bounds' is not an object"},
      {"{" + triangle + R"(, "triangles": [0, 1, 2], "bounds": {"center": [0, 0], "extents": [1, 1, 1]}})",
       "'bounds.center' is not three numbers"},
      {"{" + triangle + R"(, "triangles": [0, 1, 2], "bounds": {"center": [0, 0, 0], "extents": [1, -1, 1]}})",
       "'bounds.extents' is negative"},
  };
  for (const auto& c : cases) {
    try {
      Mesh::FromJson(c.text, "shape");
      // Reached only if nothing was thrown; the cut to 120 characters keeps the huge vertex text
      // out of the log.
      ADD_FAILURE() << "accepted: " << c.text.substr(0, 120);
    } catch (const Engine::JsonError& e) {
      const std::string message = e.what();
      // rfind from position 0 can match only at the very start, so this demands the prefix with
      // the resource's name.
      EXPECT_EQ(message.rfind("Mesh 'shape': ", 0), 0u) << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
  }
}

}  // namespace
