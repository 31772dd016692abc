/*
 * Checks the mesh that the gem database hands out for each cut. The fixture parses the two JSON
 * texts into a GemDB of its own, and one test walks the cuts, comparing each mesh's signed areas,
 * bounds and texture coordinates with values it works out itself. After the loop it tries a value
 * that is no cut, repeats the caching check through GemDB's static accessor and requires an error
 * log that stayed empty throughout.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/io/resources.h"
#include "gems/catalogue/gem_db.h"
#include "tests/support/engine_test.h"

namespace {

using namespace Velmo::Gems;

class GemMeshesTest : public Testing::EngineTest {
 protected:
  GemMeshesTest()
      : db(GemDBData::FromJson(*Engine::Resources::LoadText("gems_database")),
           GemDBCommonProperties::FromJson(*Engine::Resources::LoadText("common_properties"))) {}

  // Takes the size of the first gem of this cut in catalogue order. A cut without gems gives a
  // zero size, which the bounds checks then reject.
  Engine::Vector2 SizeOfCut(ShapeType cut) const {
    for (const std::string& id : db.data().order)
      if (db.Infos(id).shape == cut) return db.Infos(id).size;
    return {};
  }

  GemDB db;
};

// Signed area in the xy plane, positive when a, b, c run counter-clockwise: (0,0), (1,0), (0,1)
// gives 0.5.
double Area(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c) {
  return 0.5 * ((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x));
}

// Every cut's packaged mesh covers its outline (the vertices in order) exactly once, counter-
// clockwise, at the catalogue size of its gems, with texture coordinates over its envelope.
TEST_F(GemMeshesTest, EveryCutHasItsOutlineTriangulatedAtCatalogueSize) {
  for (int value = 0; value < ShapeTypeCount; ++value) {
    const auto cut = static_cast<ShapeType>(value);
    const std::string name(ShapeTypeName(cut));
    SCOPED_TRACE(name);
    auto mesh = db.ShapeMesh(cut);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(db.ShapeMesh(cut), mesh);  // loaded once
    EXPECT_EQ(mesh->Name(), name);
    const auto& v = mesh->Vertices();
    const auto& t = mesh->Triangles();
    ASSERT_GE(v.size(), 4u);
    ASSERT_EQ(mesh->UV().size(), v.size());
    // A simple polygon of n vertices splits into n - 2 triangles, so 4 vertices need 6 indices.
    EXPECT_EQ(t.size(), 3 * (v.size() - 2));

    double outline = 0, covered = 0;
    // j trails i and starts at the last vertex, so the edge closing the outline is counted too.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) outline += Area({0, 0, 0}, v[j], v[i]);
    for (size_t k = 0; k < t.size(); k += 3) {
      const double area = Area(v[static_cast<size_t>(t[k])], v[static_cast<size_t>(t[k + 1])], v[static_cast<size_t>(t[k + 2])]);
      EXPECT_GT(area, 0) << "triangle " << k / 3;
      covered += area;
    }
    EXPECT_NEAR(covered, std::fabs(outline), 1e-3 * std::fabs(outline));

    const Engine::Vector2 size = SizeOfCut(cut);
    const Engine::Bounds& bounds = mesh->GetBounds();
    EXPECT_NEAR(bounds.Size().x, size.x, 0.01f);
    EXPECT_NEAR(bounds.Size().y, size.y, 0.01f);
    EXPECT_NEAR(bounds.center.x, 0, 1e-3f);
    EXPECT_NEAR(bounds.center.y, 0, 1e-3f);
    for (size_t i = 0; i < v.size(); ++i) {
      EXPECT_NEAR(mesh->UV()[i].x, (v[i].x - bounds.Min().x) / bounds.Size().x, 1e-4f);
      EXPECT_NEAR(mesh->UV()[i].y, (v[i].y - bounds.Min().y) / bounds.Size().y, 1e-4f);
    }
  }
  EXPECT_EQ(db.ShapeMesh(static_cast<ShapeType>(ShapeTypeCount)), nullptr);
  // The catalogue's own cache.
  auto coeur = GemDB::GetShapeMesh(ShapeType::coeur);
  ASSERT_NE(coeur, nullptr);
  EXPECT_EQ(coeur->Name(), "coeur");
  EXPECT_EQ(GemDB::GetShapeMesh(ShapeType::coeur), coeur);
  EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

}  // namespace
