/*
 * Turns JSON text into a DrawingModel and checks what each Slot then derives from its cut,
 * rotation, scale and centre. Deserialize takes the slots from the explicit list, and generates
 * them from the grid when that list is absent, null or empty. The emboss sprite is chosen from the
 * rotation step, so the sprite tables and the RotationStep tests cover two halves of one path. A
 * slot keeps the envelope of its first request, so CollisionScaleFactor has to be set before
 * Envelope is called.
 */
#include "gameplay/model/drawing_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Velmo::Gameplay::Sparvo {
namespace {

using Gems::ShapeType;

constexpr float kPi = 3.14159265f;

TEST(ShapeTypeTest, NamesAreTheCatalogueSpelling) {
  EXPECT_EQ(Gems::ShapeTypeName(ShapeType::assher), "assher");
  EXPECT_EQ(Gems::ShapeTypeName(ShapeType::navette), "navette");
  EXPECT_EQ(Gems::ShapeTypeName(ShapeType::trillion), "trillion");
  // A value outside the enumeration has an empty name; asking for it isn't an error.
  EXPECT_EQ(Gems::ShapeTypeName(static_cast<ShapeType>(12)), "");
  // The round trip fails if two shapes share a name or one has none. It casts plain integers, so
  // the enumeration must run from 0 without gaps.
  for (int i = 0; i < Gems::ShapeTypeCount; ++i) {
    const auto shape = static_cast<ShapeType>(i);
    EXPECT_EQ(Gems::ParseShapeType(Gems::ShapeTypeName(shape)), shape);
  }
  // Parsing is case-sensitive, and an unknown spelling gives nullopt instead of a default shape.
  EXPECT_EQ(Gems::ParseShapeType("Coeur"), std::nullopt);
  EXPECT_EQ(Gems::ParseShapeType("coeur"), ShapeType::coeur);
}

TEST(DrawingModelTest, ViewBoxAloneGivesAModelWithoutSlots) {
  const DrawingModel model = DrawingModel::Deserialize(R"({"viewBox": [800, 600]})");
  EXPECT_EQ(model.GetViewBox(), std::make_pair(800.0f, 600.0f));
  EXPECT_EQ(model.MaxViewBoxSize(), 800);
  EXPECT_TRUE(model.slots.empty());
  EXPECT_FALSE(model.grid.has_value());
  // A third viewBox number is ignored, and the larger of the first two is the size, here the
  // height.
  EXPECT_EQ(DrawingModel::Deserialize(R"({"viewBox": [600, 900, 1]})").MaxViewBoxSize(), 900);
}

// The second slot leaves out the cut and rotation, gives its scale as a string and its position
// with a third number. The defaults fill the gaps, the string is read as a number and the extra
// coordinate is dropped.
TEST(DrawingModelTest, SlotObjectsAreReadInOrderWithDefaultsForMissingKeys) {
  const DrawingModel model = DrawingModel::Deserialize(R"({
    "viewBox": [800, 800],
    "slots": [
      {"e": 7, "t": 1.5, "s": 0.5, "p": [10, -20], "other": "ignored"},
      {"p": [1, 2, 3], "s": "0.25"}
    ]})");
  ASSERT_EQ(model.slots.size(), 2u);
  const Slot& first = model.slots[0];
  EXPECT_EQ(first.e, ShapeType::navette);
  EXPECT_FLOAT_EQ(first.t, 1.5f);
  EXPECT_FLOAT_EQ(first.s, 0.5f);
  EXPECT_EQ(first.p, Engine::Vector2(10, -20));
  const Slot& second = model.slots[1];
  EXPECT_EQ(second.e, ShapeType::brillant);
  EXPECT_EQ(second.t, 0);
  EXPECT_FLOAT_EQ(second.s, 0.25f);
  EXPECT_EQ(second.p, Engine::Vector2(1, 2));
  // Reading doesn't number the slots: the second one still has Index 0.
  EXPECT_EQ(second.Index, 0);
  EXPECT_EQ(second.CollisionScaleFactor, 1);

  EXPECT_TRUE(model.HasShape(ShapeType::navette));
  EXPECT_TRUE(model.HasShape(ShapeType::brillant));
  EXPECT_FALSE(model.HasShape(ShapeType::coeur));

  // A default-built slot has scale 0, a value Deserialize refuses in slot data.
  const Slot unset;
  EXPECT_EQ(unset.e, ShapeType::brillant);
  EXPECT_EQ(unset.t, 0);
  EXPECT_EQ(unset.s, 0);
}

TEST(DrawingModelTest, AnEmptySlotListFallsBackToTheGrid) {
  // A grid without a size means 100 cells a side, so all three texts give the same 100 x 100
  // slots.
  for (const char* json : {R"({"viewBox": [800, 800], "slots": [], "grid": {}})",
                           R"({"viewBox": [800, 800], "slots": null, "grid": {"shape": "carre"}})",
                           R"({"viewBox": [800, 800], "grid": {"size": 100}})"}) {
    const DrawingModel model = DrawingModel::Deserialize(json);
    ASSERT_EQ(model.slots.size(), 10000u) << json;
    // Each cell is 800 / 100 = 8 wide, so the first centre is half a cell in from the corner: -400
    // + 4 and 400 - 4. Slots run along x first, then y drops by 8, which puts slot 100 at the
    // start of the second row.
    EXPECT_EQ(model.slots[0].p, Engine::Vector2(-396, 396));
    EXPECT_EQ(model.slots[1].p, Engine::Vector2(-388, 396));
    EXPECT_EQ(model.slots[100].p, Engine::Vector2(-396, 388));
    EXPECT_EQ(model.slots[9999].p, Engine::Vector2(396, -396));
    for (const Slot& slot : {model.slots[0], model.slots[5555]}) {
      EXPECT_EQ(slot.e, ShapeType::carre);
      EXPECT_EQ(slot.t, 0);
      EXPECT_EQ(slot.s, 8.0f / 72.42f);
    }
    EXPECT_TRUE(model.grid.has_value());
  }
}

TEST(DrawingModelTest, GridSizesGiveCeilingRowsOfCeilingCells) {
  struct Case {
    const char* size;
    size_t slots;
  };
  // An explicit null size gives no slots, unlike a missing size, which means 100. Zero and
  // negative sizes give none either.
  for (const Case c : {Case{"2.5", 9}, Case{"\"3\"", 9}, Case{"1", 1}, Case{"0", 0}, Case{"-4", 0}, Case{"null", 0}}) {
    const std::string json = std::string(R"({"viewBox": [800, 800], "grid": {"size": )") + c.size + "}}";
    EXPECT_EQ(DrawingModel::Deserialize(json).slots.size(), c.slots) << c.size;
  }
  // The count is rounded up but the cell side isn't: 800 / 2.5 = 320, with 3 cells a row. The
  // third centre is -400 + 160 + 640 = 400, right on the edge of the box. No view box is passed
  // here, and the result is that of an 800 box.
  const std::vector<Slot> cells = DrawingModel::GenerateSlotsFromGrid(Engine::Json::Parse(R"({"size": 2.5})"));
  ASSERT_EQ(cells.size(), 9u);
  EXPECT_EQ(cells[0].p, Engine::Vector2(-240, 240));  // cell side 320
  EXPECT_EQ(cells[2].p, Engine::Vector2(400, 240));
  EXPECT_EQ(cells[8].p, Engine::Vector2(400, -400));
  EXPECT_FLOAT_EQ(cells[0].s, 320 / 72.42f);
}

TEST(DrawingModelTest, ExplicitSlotsWinOverTheGrid) {
  const DrawingModel model =
      DrawingModel::Deserialize(R"({"viewBox": [800, 800], "slots": [{"p": [0, 0], "s": 1}], "grid": {"size": 7}})");
  EXPECT_EQ(model.slots.size(), 1u);
  // The grid is kept for readers of the model even though it produced no slots; a size of 7 would
  // have given 49.
  ASSERT_TRUE(model.grid.has_value());
  EXPECT_EQ((*model.grid)["size"], 7);
}

TEST(SlotTest, EnvelopeOfANavetteLiesFlatAndTurnsWithTheSlot) {
  Slot flat(ShapeType::navette, 0, 1, {0, 0});
  const Envelope& box = flat.Envelope();
  EXPECT_DOUBLE_EQ(box.MinX, -36.5);
  EXPECT_DOUBLE_EQ(box.MaxX, 36.5);
  EXPECT_NEAR(box.MinY, -18.087, 1e-3);
  EXPECT_NEAR(box.MaxY, 18.087, 1e-3);

  // A quarter turn swaps the two extents, so the X range becomes about -18.087 to 18.087 and the Y
  // range -36.5 to 36.5.
  Slot turned(ShapeType::navette, kPi / 2, 1, {0, 0});
  EXPECT_NEAR(turned.Envelope().MinX, box.MinY, 1e-4);
  EXPECT_NEAR(turned.Envelope().MaxX, box.MaxY, 1e-4);
  EXPECT_NEAR(turned.Envelope().MinY, box.MinX, 1e-4);
  EXPECT_NEAR(turned.Envelope().MaxY, box.MaxX, 1e-4);
}

TEST(SlotTest, EnvelopeFollowsCentreScaleAndCollisionFactorOfItsFirstRequest) {
  // An emerald stands upright: 73 x 0.736 wide, 73 high.
  Slot slot(ShapeType::emeraude, 0, 2, {100, -50});
  // Scale 2 times factor 0.5 is 1, so the emerald has its base size: X runs from 73.136 to 126.864
  // and Y from -86.5 to -13.5.
  slot.CollisionScaleFactor = 0.5f;
  const Envelope& box = slot.Envelope();
  EXPECT_NEAR(box.MinX, 100 - 73 * 0.736 / 2, 1e-4);
  EXPECT_NEAR(box.MaxX, 100 + 73 * 0.736 / 2, 1e-4);
  EXPECT_NEAR(box.MinY, -50 - 36.5, 1e-4);
  EXPECT_NEAR(box.MaxY, -50 + 36.5, 1e-4);

  // Once an envelope has been requested, a new factor no longer reaches Envelope, which returns
  // the same stored object. ComputeEnvelope works from the current values: 36.5 x 2 x 1.3 = 94.9,
  // so MaxY is 44.9.
  slot.CollisionScaleFactor = 1.3f;
  EXPECT_EQ(&slot.Envelope(), &box);
  EXPECT_EQ(slot.Envelope().MaxY, box.MaxY) << "the first envelope is kept";
  EXPECT_NEAR(slot.ComputeEnvelope().MaxY, -50 + 73 * 1.3, 1e-4);
}

TEST(SlotTest, MatrixTranslatesRotatesAndScales) {
  const Slot slot(ShapeType::carre, kPi / 2, 2, {10, 20});
  // The point is scaled to (2, 0), turned to (0, 2), then moved to (10, 22); another order would
  // land elsewhere. Depth is flattened, so the 5 comes out as 0.
  const Engine::Vector3 point = slot.GetMatrix().MultiplyPoint({1, 0, 5});
  EXPECT_NEAR(point.x, 10, 1e-5);
  EXPECT_NEAR(point.y, 22, 1e-5);
  EXPECT_EQ(point.z, 0);
}

TEST(SlotTest, EmbossSpriteByCutRotationAndVariant) {
  struct Case {
    ShapeType cut;
    float t;
    const char* variant;
    EmbosseType expected;
  };
  // Each expected value is a sprite name followed by its two mirror signs. Brillant ignores
  // rotation. With a variant the sprite stays at 0 and unmirrored: a poire at 1.0 rad is at step
  // 10, which would be "9_10" without one, but gives "9_0_V".
  const Case cases[] = {
      {ShapeType::brillant, 0, "", {"1_0", 1, 1}},
      {ShapeType::brillant, 2.0f, "", {"1_0", 1, 1}},
      {ShapeType::ovale, 0, "", {"8_0", 1, 1}},
      {ShapeType::ovale, kPi / 2, "", {"8_1", 1, -1}},       // step 9
      {ShapeType::poire, kPi / 2, "", {"9_9", 1, 1}},
      {ShapeType::coeur, kPi, "", {"3_10", -1, 1}},          // step 6
      {ShapeType::carre, kPi, "", {"2_0", -1, -1}},
      {ShapeType::emeraude, -kPi / 2, "", {"5_1", -1, 1}},   // step 3
      {ShapeType::goutte, 2 * kPi, "", {"6_0", 1, 1}},
      {ShapeType::trillion, kPi / 6, "", {"11_11", 1, 1}},   // step 11
      {ShapeType::navette, 2 * kPi / 3, "", {"7_8", 1, 1}},  // step 8
      {ShapeType::brillant, 1.0f, "gold", {"1_0_gold", 1, 1}},
      {ShapeType::poire, 1.0f, "V", {"9_0_V", 1, 1}},
  };
  for (const Case& c : cases) {
    const Slot slot(c.cut, c.t, 1, {0, 0});
    EXPECT_EQ(slot.GetEmbosseType(c.variant), c.expected) << static_cast<int>(c.cut) << " at " << c.t;
  }
}

TEST(SlotTest, EmbossTableOfEveryRotationStep) {
  // By step k: the symmetric cuts' row (here ovale, 8), then the other cuts' row (poire, 9).
  const struct {
    EmbosseType symmetric;
    EmbosseType other;
  } rows[12] = {
      {{"8_0", 1, 1}, {"9_0", 1, 1}},     {{"8_1", 1, 1}, {"9_1", 1, 1}},     {{"8_2", 1, 1}, {"9_2", 1, 1}},
      {{"8_1", -1, 1}, {"9_1", -1, 1}},   {{"8_0", -1, 1}, {"9_0", -1, 1}},   {{"8_11", -1, 1}, {"9_11", -1, 1}},
      {{"8_0", -1, -1}, {"9_10", -1, 1}}, {{"8_1", -1, -1}, {"9_9", -1, 1}},  {{"8_2", 1, -1}, {"9_8", 1, 1}},
      {{"8_1", 1, -1}, {"9_9", 1, 1}},    {{"8_0", 1, -1}, {"9_10", 1, 1}},   {{"8_11", 1, 1}, {"9_11", 1, 1}},
  };
  for (int k = 0; k < 12; ++k) {
    const float t = -static_cast<float>(k) * kPi / 6;  // k twelfths clockwise
    EXPECT_EQ(Slot(ShapeType::ovale, t, 1, {0, 0}).GetEmbosseType(""), rows[k].symmetric) << "step " << k;
    EXPECT_EQ(Slot(ShapeType::poire, t, 1, {0, 0}).GetEmbosseType(""), rows[k].other) << "step " << k;
  }
}

TEST(SlotTest, RotationStepsRoundHalfwayRotationsToEven) {
  // Rotations whose step computes to exactly 3.5, 10.5 and 11.5 twelfths.
  const struct {
    float t;
    int step;
  } cases[] = {{0x1.1cd676p+2f, 4}, {0x1.921fbp-1f, 10}, {0x1.0c152p-2f, 0}};
  for (const auto& c : cases) EXPECT_EQ(Slot::RotationStep(c.t), c.step) << c.t;
}

TEST(SlotTest, RotationStepCountsTwelfthsClockwise) {
  EXPECT_EQ(Slot::RotationStep(0), 0);
  EXPECT_EQ(Slot::RotationStep(6.2831855f), 0);
  EXPECT_EQ(Slot::RotationStep(-kPi / 6), 1);
  // Positive rotations turn counter-clockwise, so one twelfth that way is eleven clockwise.
  EXPECT_EQ(Slot::RotationStep(kPi / 6), 11);
  EXPECT_EQ(Slot::RotationStep(10 * kPi), 0);
  // Absurd rotations stay on the table.
  for (const float t : {1e30f, -1e30f, 3.4e38f, -3.4e38f}) {
    const int step = Slot::RotationStep(t);
    EXPECT_GE(step, 0) << t;
    EXPECT_LT(step, 12) << t;
  }
}

}  // namespace
}  // namespace Velmo::Gameplay::Sparvo
