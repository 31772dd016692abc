/*
 * Checks Envelope's arithmetic on small boxes whose results can be worked out by hand, including
 * the empty and the inverted box.
 */
#include "gameplay/spatial/envelope.h"

#include <gtest/gtest.h>

namespace Velmo::Gameplay::Sparvo {
namespace {

TEST(EnvelopeTest, EmptyBoundsExtendsToTheOtherBoxAndMeetsNothing) {
  Envelope box = Envelope::EmptyBounds();
  EXPECT_FALSE(box.Intersects(Envelope(-1e300, -1e300, 1e300, 1e300)));
  EXPECT_EQ(box.Area(), 0);
  EXPECT_EQ(box.Margin(), 0);
  box.Extend(Envelope(1, 2, 3, 5));
  EXPECT_EQ(box, Envelope(1, 2, 3, 5));
  EXPECT_EQ(box.Area(), 6);
  // The margin is width plus height, 2 + 3, half the perimeter.
  EXPECT_EQ(box.Margin(), 5);
}

TEST(EnvelopeTest, IntersectionEnlargementAndRect) {
  const Envelope a(0, 0, 4, 2);
  const Envelope b(3, 1, 6, 5);
  EXPECT_EQ(a.Intersection(b), Envelope(3, 1, 4, 2));
  EXPECT_EQ(a.Enlargement(b), Envelope(0, 0, 6, 5));
  EXPECT_EQ(a, Envelope(0, 0, 4, 2)) << "Enlargement must not change the box";

  // Apart: the intersection is inverted and has no area.
  const Envelope far(10, 10, 11, 11);
  EXPECT_FALSE(a.Intersects(far));
  // The result runs from (10, 10) to (4, 2). Its sides are -6 and -8, which unclamped would
  // multiply to an area of 48.
  EXPECT_EQ(a.Intersection(far).Area(), 0);
  EXPECT_EQ(a.Intersection(far).Margin(), 0);

  EXPECT_EQ(Envelope(-1.5, 2, 2.5, 3).Rect(), (Engine::Rect{-1.5f, 2, 4, 1}));
}

}  // namespace
}  // namespace Velmo::Gameplay::Sparvo
