/*
 * Checks the shape of an RTree, the order of its search hits and the entries it refuses, after
 * bulk loads, single insertions and mixes of both. Expected results come from plain versions
 * written here: a queue walk for the search order, a fully sorted packing for the leaves and
 * linear scans for the set of hits. CheckTree walks down from the root and ties heights, envelopes
 * and the entry count together. The random data has fixed seeds, so a failing case can be run
 * again.
 */
#include "gameplay/spatial/rtree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "tests/support/allocation_counter.h"

namespace Velmo::Gameplay::Sparvo {
namespace {

struct Box final : ISpatialData {
  Box(double minX, double minY, double maxX, double maxY, int id_ = 0) : box(minX, minY, maxX, maxY), id(id_) {}
  // This method hides the type of the same name inside Box, so the type has to be written as
  // Sparvo::Envelope here.
  const Sparvo::Envelope& Envelope() const override { return box; }
  Sparvo::Envelope box;
  int id;
};

using Tree = RTree<Box>;

// Boxes of half a unit at (i, i): the MinX and the MinY orders agree.
std::vector<Box> Diagonal(int count) {
  std::vector<Box> boxes;
  for (int i = 0; i < count; ++i) boxes.emplace_back(i, i, i + 0.5, i + 0.5, i);
  return boxes;
}

// firstId keeps the ids of several batches apart, so that a hit can be traced to one box. Sizes
// start at 0, which lets boxes be as thin as a line.
std::vector<Box> RandomBoxes(std::mt19937& random, int count, int firstId = 0) {
  std::uniform_real_distribution<double> position(-1000, 1000);
  std::uniform_real_distribution<double> size(0, 60);
  std::vector<Box> boxes;
  boxes.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double x = position(random);
    const double y = position(random);
    boxes.emplace_back(x, y, x + size(random), y + size(random), firstId + i);
  }
  return boxes;
}

std::vector<int> Ids(const std::vector<Box*>& hits) {
  std::vector<int> ids;
  for (const Box* hit : hits) ids.push_back(hit->id);
  return ids;
}

std::vector<int> LeafIds(const Tree::Node& leaf) {
  std::vector<int> ids;
  for (size_t i = 0; i < leaf.ChildCount(); ++i) ids.push_back(leaf.ChildEntry(i).id);
  return ids;
}

// The search as a first-in first-out walk over the nodes, reading every child's own box.
std::vector<Box*> BreadthFirstSearch(const Tree& tree, const Envelope& box) {
  std::vector<Box*> hits;
  // The root has no parent to test its box, so that happens here before the walk.
  if (!tree.Root().Envelope().Intersects(box)) return hits;
  std::deque<const Tree::Node*> queue{&tree.Root()};
  while (!queue.empty()) {
    const Tree::Node* node = queue.front();
    queue.pop_front();
    for (size_t i = 0; i < node->ChildCount(); ++i) {
      if (node->IsLeaf()) {
        // Entries are tested when their leaf is taken from the queue, so hits come leaf by leaf in
        // the order the leaves were queued. The tree's own search must give this same order.
        if (node->ChildEntry(i).Envelope().Intersects(box)) hits.push_back(&node->ChildEntry(i));
      } else if (node->ChildNode(i).Envelope().Intersects(box)) {
        queue.push_back(&node->ChildNode(i));
      }
    }
  }
  return hits;
}

bool Covers(const Envelope& outer, const Envelope& inner) {
  return outer.MinX <= inner.MinX && outer.MinY <= inner.MinY && outer.MaxX >= inner.MaxX && outer.MaxY >= inner.MaxY;
}

// Checks the shape of a subtree and returns the number of entries under it.
int CheckNode(const Tree::Node& node, int maxEntries) {
  EXPECT_GE(node.Height(), 1);
  EXPECT_LE(node.ChildCount(), static_cast<size_t>(maxEntries));
  int entries = 0;
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    const Envelope& own = node.IsLeaf() ? node.ChildEntry(i).Envelope() : node.ChildNode(i).Envelope();
    EXPECT_EQ(node.ChildEnvelope(i), own) << "the copy of a child's box went stale";
    // Covering is enough, as a split leaves a node with an envelope larger than its entries need.
    EXPECT_TRUE(Covers(node.Envelope(), own));
    if (node.IsLeaf()) {
      ++entries;
    } else {
      EXPECT_EQ(node.ChildNode(i).Height(), node.Height() - 1);
      EXPECT_GT(node.ChildNode(i).ChildCount(), 0u);
      entries += CheckNode(node.ChildNode(i), maxEntries);
    }
  }
  return entries;
}

void CheckTree(const Tree& tree) {
  EXPECT_EQ(CheckNode(tree.Root(), tree.MaxEntries()), tree.Count());
}

TEST(RTreeTest, NodeSizesFollowTheRequestedMaximum) {
  struct Case {
    int requested;
    int maxEntries;
    int minEntries;
  };
  // A request below 4 is raised to 4. The minima match 40 percent of the maximum, rounded up: 3.6
  // becomes 4 for 9, and 1.6 becomes 2 for 4.
  for (const Case c : {Case{2, 4, 2}, Case{4, 4, 2}, Case{9, 9, 4}, Case{20, 20, 8}}) {
    const Tree tree(c.requested);
    EXPECT_EQ(tree.MaxEntries(), c.maxEntries) << c.requested;
    EXPECT_EQ(tree.MinEntries(), c.minEntries) << c.requested;
  }
  const Tree byDefault;
  EXPECT_EQ(byDefault.MaxEntries(), 9);
  EXPECT_EQ(byDefault.MinEntries(), 4);
}

TEST(RTreeTest, EmptyTreeFindsNothingAndClearEmpties) {
  Tree tree;
  const Envelope everything(-1e300, -1e300, 1e300, 1e300);
  EXPECT_TRUE(tree.Search(everything).empty());
  // An empty tree still has a root, a leaf of height 1, so a search needs no special case for a
  // missing one.
  EXPECT_EQ(tree.Root().Height(), 1);

  std::vector<Box> boxes = Diagonal(50);
  tree.BulkLoad(boxes);
  EXPECT_EQ(tree.Search(everything).size(), 50u);
  tree.Clear();
  EXPECT_EQ(tree.Count(), 0);
  EXPECT_TRUE(tree.Search(everything).empty());
  EXPECT_TRUE(tree.Root().IsLeaf());
}

TEST(RTreeTest, BoxesThatTouchMeet) {
  std::vector<Box> boxes = {Box(0, 0, 1, 1, 7)};
  Tree tree;
  tree.BulkLoad(boxes);
  EXPECT_EQ(Ids(tree.Search(Envelope(1, 0, 2, 1))), std::vector<int>{7});        // shared edge
  EXPECT_EQ(Ids(tree.Search(Envelope(1, 1, 2, 2))), std::vector<int>{7});        // shared corner
  EXPECT_EQ(Ids(tree.Search(Envelope(0.5, 0.5, 0.5, 0.5))), std::vector<int>{7}); // a point inside
  EXPECT_TRUE(tree.Search(Envelope(1.0001, 0, 2, 1)).empty());
}

TEST(RTreeTest, SmallBulkLoadsFillTheRootLeafInListOrder) {
  // One below the maximum of 9 and exactly at it: both still fit into a single leaf.
  for (const int count : {8, 9}) {
    std::vector<Box> boxes = Diagonal(count);
    // The reversed list would show a sort by either coordinate, since both would bring the ids
    // back to ascending order.
    std::reverse(boxes.begin(), boxes.end());
    Tree tree;
    tree.BulkLoad(boxes);
    ASSERT_TRUE(tree.Root().IsLeaf()) << count;
    EXPECT_EQ(tree.Count(), count);
    std::vector<int> expected;
    for (const Box& box : boxes) expected.push_back(box.id);
    EXPECT_EQ(LeafIds(tree.Root()), expected) << count;
  }
}

TEST(RTreeTest, TenEntriesGiveTwoLeavesOfFiveInMinYOrder) {
  // MinX order is the reverse of MinY order, so the leaves show which sort came last.
  std::vector<Box> boxes;
  const std::vector<int> order = {3, 7, 0, 9, 5, 1, 8, 2, 6, 4};
  for (const int i : order) boxes.emplace_back(10 - i, i, 10.5 - i, i + 0.5, i);
  Tree tree;
  tree.BulkLoad(boxes);
  const Tree::Node& root = tree.Root();
  ASSERT_EQ(root.Height(), 2);
  ASSERT_EQ(root.ChildCount(), 2u);
  // Ten entries need two levels and a root share of ceil(10 / 9) = 2, so each child takes 5. A
  // slice holds 5 * ceil(sqrt(2)) = 10 entries, the whole list, which is therefore cut only after
  // the sort by MinY.
  EXPECT_EQ(LeafIds(root.ChildNode(0)), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(LeafIds(root.ChildNode(1)), (std::vector<int>{5, 6, 7, 8, 9}));
  CheckTree(tree);
}

TEST(RTreeTest, BulkLoadHeightsAndRootShares) {
  struct Case {
    int count;
    int height;
    size_t rootShare;
  };
  std::mt19937 random(11);
  // The height is the logarithm of the count to base 9, rounded up, and the root's share is the
  // count over 9^(height - 1), rounded up: 40000 / 6561 = 6.1 gives 7, and 10000 / 6561 = 1.5
  // gives 2.
  for (const Case c : {Case{10, 2, 2}, Case{100, 3, 2}, Case{10000, 5, 2}, Case{40000, 5, 7}}) {
    std::vector<Box> boxes = RandomBoxes(random, c.count);
    Tree tree;
    tree.BulkLoad(boxes);
    EXPECT_EQ(tree.Root().Height(), c.height) << c.count;
    EXPECT_EQ(tree.Root().ChildCount(), c.rootShare) << c.count;
    CheckTree(tree);
  }
}

// The packing written plainly, with a full sort of every range: the ids of each leaf, left to
// right.
void SortedPacking(std::vector<const Box*>& items, size_t left, size_t right, int height, int share, int maxEntries,
                   std::vector<std::vector<int>>& leaves) {
  const size_t count = right - left + 1;
  const auto m = static_cast<size_t>(share);
  if (count <= m && height == 1) {
    leaves.emplace_back();
    for (size_t i = left; i <= right; ++i) leaves.back().push_back(items[i]->id);
    return;
  }
  // The range would fit one node but is still above leaf level, so it goes down unsplit until
  // height 1, which keeps the leaves at one depth.
  if (count <= m) return SortedPacking(items, left, right, height - 1, maxEntries, maxEntries, leaves);
  const auto at = [&items](size_t i) { return items.begin() + static_cast<std::ptrdiff_t>(i); };
  std::sort(at(left), at(right + 1), [](const Box* a, const Box* b) { return a->box.MinX < b->box.MinX; });
  // The division rounds up. With 81 items and a share of 9 a child holds 9 and a slice 27, which
  // gives three slices of three children.
  const size_t nodeSize = (count + m - 1) / m;
  const size_t sliceSize = nodeSize * static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(m))));
  for (size_t slice = left; slice <= right; slice += sliceSize) {
    const size_t sliceEnd = std::min(slice + sliceSize - 1, right);
    // Sorting by MinY inside a slice only reorders items that the MinX sort already put together;
    // the next slice is not touched.
    std::sort(at(slice), at(sliceEnd + 1), [](const Box* a, const Box* b) { return a->box.MinY < b->box.MinY; });
    for (size_t child = slice; child <= sliceEnd; child += nodeSize) {
      // The last slice may be short, so its last child ends with the slice instead of reaching
      // into the next one.
      SortedPacking(items, child, std::min(child + nodeSize - 1, sliceEnd), height - 1, maxEntries, maxEntries, leaves);
    }
  }
}

void CollectLeaves(const Tree::Node& node, std::vector<std::vector<int>>& leaves) {
  if (node.IsLeaf()) {
    leaves.push_back(LeafIds(node));
    return;
  }
  for (size_t i = 0; i < node.ChildCount(); ++i) CollectLeaves(node.ChildNode(i), leaves);
}

TEST(RTreeTest, PackingPutsEveryEntryWhereAFullSortWould) {
  // Random doubles hardly ever tie. That matters here, because std::sort leaves the order of equal
  // keys open and the leaves are compared id by id.
  std::mt19937 random(99);
  for (const int maxEntries : {4, 9}) {
    // For 9 per node, 81 fills two levels exactly and 82 needs a third.
    for (const int count : {10, 81, 82, 1000, 6000}) {
      std::vector<Box> boxes = RandomBoxes(random, count);
      Tree tree(maxEntries);
      tree.BulkLoad(boxes);

      std::vector<const Box*> items;
      for (const Box& box : boxes) items.push_back(&box);
      const double m = maxEntries;
      // The height comes first, as the share depends on it: 82 entries at 9 per node give height 3
      // and a share of ceil(82 / 81) = 2.
      const int height = static_cast<int>(std::ceil(std::log(static_cast<double>(count)) / std::log(m)));
      const int share = static_cast<int>(std::ceil(count / std::pow(m, height - 1)));
      std::vector<std::vector<int>> expected;
      SortedPacking(items, 0, items.size() - 1, height, share, maxEntries, expected);

      std::vector<std::vector<int>> leaves;
      CollectLeaves(tree.Root(), leaves);
      EXPECT_EQ(tree.Root().Height(), height);
      EXPECT_EQ(leaves, expected) << maxEntries << " per node, " << count << " entries";
    }
  }
}

TEST(RTreeTest, APackedGridWhoseRowsAndColumnsShareTheirKeysFindsWhatAScanFinds) {
  // A grid artwork of 100 by 100 cells: every column shares its MinX, every row its MinY.
  std::vector<Box> cells;
  // With so many equal keys the leaf contents depend on how ties fall, so this test compares
  // search results and not leaves.
  for (int row = 0; row < 100; ++row)
    for (int column = 0; column < 100; ++column) cells.emplace_back(column, row, column + 1, row + 1, row * 100 + column);
  Tree tree;
  tree.BulkLoad(cells);
  EXPECT_EQ(tree.Root().Height(), 5);
  CheckTree(tree);
  std::mt19937 random(4);
  std::uniform_real_distribution<double> position(-2, 102);
  for (int query = 0; query < 200; ++query) {
    const double x = position(random), y = position(random);
    // The remainders give widths of 0 to 3 and heights of 0 to 2, so points and lines are among
    // the queries.
    const Envelope box(x, y, x + query % 4, y + query % 3);
    std::vector<int> found = Ids(tree.Search(box));
    std::sort(found.begin(), found.end());
    std::vector<int> scanned;
    // The cells were made in ascending id order, so the scan is already sorted and only the tree's
    // hits need sorting.
    for (const Box& cell : cells)
      if (cell.box.Intersects(box)) scanned.push_back(cell.id);
    EXPECT_EQ(found, scanned) << x << ", " << y;
  }
}

TEST(RTreeTest, TenthInsertionSplitsTheRootLeaf) {
  std::vector<Box> boxes = Diagonal(10);
  Tree tree;
  // Ids 8 down to 0 go in first, so ascending leaves after the split show that it sorted the
  // entries.
  for (int i = 0; i < 9; ++i) tree.Insert(boxes[static_cast<size_t>(8 - i)]);
  ASSERT_TRUE(tree.Root().IsLeaf());
  tree.Insert(boxes[9]);

  const Tree::Node& root = tree.Root();
  ASSERT_EQ(root.Height(), 2);
  ASSERT_EQ(root.ChildCount(), 2u);
  // Every split position leaves the halves apart; five and five give the least total area.
  EXPECT_EQ(LeafIds(root.ChildNode(0)), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(LeafIds(root.ChildNode(1)), (std::vector<int>{5, 6, 7, 8, 9}));
  // The split leaf keeps the envelope it had, which still covers the entries that moved.
  EXPECT_EQ(root.ChildNode(0).Envelope(), Envelope(0, 0, 9.5, 9.5));
  EXPECT_EQ(root.ChildNode(1).Envelope(), Envelope(5, 5, 9.5, 9.5));
  // The first leaf's wide envelope meets this query too, but its entries are tested one by one and
  // none of them is a hit.
  EXPECT_EQ(Ids(tree.Search(boxes[9].box)), std::vector<int>{9});
  EXPECT_EQ(tree.Count(), 10);
  CheckTree(tree);
}

TEST(RTreeTest, InsertionGoesToTheChildWithTheSmallestUnionNotTheSmallestGrowth) {
  // Two leaves of three: A covers (0, 0)-(10, 10), B the strip (0, 11)-(10, 12) above it.
  std::vector<Box> boxes;
  for (int i = 0; i < 3; ++i) boxes.emplace_back(0, i, 10, 10, i);
  for (int i = 3; i < 6; ++i) boxes.emplace_back(0, 11 + 0.25 * (i - 3), 10, 12, i);
  // Four per node leave room for one more entry in a leaf of three, so the insertion ends without
  // a split and the leaves show the choice alone.
  Tree tree(4);
  tree.BulkLoad(boxes);
  ASSERT_EQ(tree.Root().ChildCount(), 2u);
  ASSERT_EQ(LeafIds(tree.Root().ChildNode(1)), (std::vector<int>{3, 4, 5}));
  // Between them: A would grow least (by 5, to 105), B's union is smaller (20, grown by 10).
  Box between(0, 10, 10, 10.5, 6);
  tree.Insert(between);
  EXPECT_EQ(LeafIds(tree.Root().ChildNode(0)), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(LeafIds(tree.Root().ChildNode(1)), (std::vector<int>{3, 4, 5, 6}));
  CheckTree(tree);
}

TEST(RTreeTest, ASplitWithEqualMarginsInBothOrdersKeepsTheMinYOrder) {
  // Five boxes down the anti-diagonal: the MinX order is the MinY order reversed, so both give
  // the same margins; the split takes the MinY order (the two lowest boxes stay).
  std::vector<Box> boxes;
  for (int i = 0; i < 5; ++i) boxes.emplace_back(i, 4 - i, i + 0.5, 4 - i + 0.5, i);
  Tree tree(4);
  for (Box& box : boxes) tree.Insert(box);
  ASSERT_EQ(tree.Root().Height(), 2);
  ASSERT_EQ(tree.Root().ChildCount(), 2u);
  // Two and three or three and two give the same total area, 2.25 + 6.25 = 8.5, with no overlap
  // either way. The earlier position wins, so two entries stay.
  EXPECT_EQ(LeafIds(tree.Root().ChildNode(0)), (std::vector<int>{4, 3}));
  EXPECT_EQ(LeafIds(tree.Root().ChildNode(1)), (std::vector<int>{2, 1, 0}));
  CheckTree(tree);
}

TEST(RTreeTest, InsertionIntoADeepTreeIsFound) {
  std::mt19937 random(5);
  std::vector<Box> boxes = RandomBoxes(random, 100);
  Tree tree;
  tree.BulkLoad(boxes);
  ASSERT_EQ(tree.Root().Height(), 3);
  // The box lies far outside the loaded area, so it can be found only if the envelopes from its
  // leaf up to the root have grown to cover it.
  Box extra(5000, 5000, 5001, 5001, 1000);
  tree.Insert(extra);
  EXPECT_EQ(Ids(tree.Search(Envelope(5000.5, 5000.5, 5000.5, 5000.5))), std::vector<int>{1000});
  EXPECT_EQ(tree.Count(), 101);
  CheckTree(tree);
}

TEST(RTreeTest, BulkLoadIntoATreeOfTheSameHeight) {
  // 20 entries make a root of 3 children, 28 one of 4, 40 one of 5: two roots of 9 children or
  // fewer together become one root; more make the tree grow.
  const struct {
    int first, second;
    size_t firstChildren;
    int height;
    // The children of both roots add up: 3 + 3 = 6 and 5 + 4 = 9 still fit into one node, while 5
    // + 5 = 10 is one too many, and the two roots become children of a new one.
    size_t children;
  } cases[] = {{20, 20, 3, 2, 6}, {40, 28, 5, 2, 9}, {40, 40, 5, 3, 2}};
  std::mt19937 random(3);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
    std::vector<Box> first = RandomBoxes(random, c.first);
    std::vector<Box> second = RandomBoxes(random, c.second, 100);
    Tree tree;
    tree.BulkLoad(first);
    ASSERT_EQ(tree.Root().ChildCount(), c.firstChildren);
    tree.BulkLoad(second);
    EXPECT_EQ(tree.Root().Height(), c.height);
    EXPECT_EQ(tree.Root().ChildCount(), c.children);
    EXPECT_EQ(tree.Count(), c.first + c.second);
    CheckTree(tree);
  }
}

TEST(RTreeTest, BulkLoadOfAnotherHeightHangsTheLowerTreeInside) {
  std::mt19937 random(8);
  const Envelope everything(-1e9, -1e9, 1e9, 1e9);
  // 1000 entries make a tree of height 4 and 20 one of height 2. In either order the higher tree
  // must stay on top, so the result has height 4.
  for (const bool biggerFirst : {true, false}) {
    std::vector<Box> big = RandomBoxes(random, 1000);
    std::vector<Box> small = RandomBoxes(random, 20, 5000);
    Tree tree;
    tree.BulkLoad(biggerFirst ? big : small);
    tree.BulkLoad(biggerFirst ? small : big);
    EXPECT_EQ(tree.Root().Height(), 4) << biggerFirst;
    EXPECT_EQ(tree.Count(), 1020);
    EXPECT_EQ(tree.Search(everything).size(), 1020u);
    CheckTree(tree);
  }
}

TEST(RTreeTest, SearchOrderIsBreadthFirstAfterAnyMixOfLoads) {
  std::mt19937 random(2024);
  std::uniform_real_distribution<double> position(-1100, 1100);
  std::uniform_real_distribution<double> extent(0, 400);
  for (const int maxEntries : {4, 9, 16}) {
    std::vector<std::unique_ptr<std::vector<Box>>> batches;
    Tree tree(maxEntries);
    int nextId = 0;
    for (const int size : {3, 700, 1, 25, 5, 2000, 60}) {
      batches.push_back(std::make_unique<std::vector<Box>>(RandomBoxes(random, size, nextId)));
      nextId += size;
      // The two smallest of these sizes go in one by one, so insertions meet trees that earlier
      // bulk loads have already merged.
      if (size == 1 || size == 5) {
        for (Box& box : *batches.back()) tree.Insert(box);
      } else {
        tree.BulkLoad(std::span<Box>(*batches.back()));
      }
      CheckTree(tree);
    }
    // nextId has grown by the size of each batch, so it is also the number of entries.
    ASSERT_EQ(tree.Count(), nextId);

    std::vector<Box*> buffer;
    for (int query = 0; query < 200; ++query) {
      const double x = position(random);
      const double y = position(random);
      const Envelope box(x, y, x + extent(random), y + extent(random));
      const std::vector<Box*> expected = BreadthFirstSearch(tree, box);
      EXPECT_EQ(tree.Search(box), expected);
      // The buffer still holds the hits of the previous query here; the equality below requires
      // the search to replace them, not to append.
      tree.Search(box, buffer);
      EXPECT_EQ(buffer, expected);

      std::vector<int> brute;
      for (const auto& batch : batches) {
        for (const Box& entry : *batch) {
          if (entry.box.Intersects(box)) brute.push_back(entry.id);
        }
      }
      // The queue walk trusts the tree's envelopes, so a wrong one could hide an entry from both
      // searches. The scan over the batches does not use the tree and would show it; it has no
      // matching order, hence the sorts.
      std::vector<int> found = Ids(expected);
      std::sort(found.begin(), found.end());
      std::sort(brute.begin(), brute.end());
      EXPECT_EQ(found, brute);
    }
  }
}

TEST(RTreeTest, SearchWithAVisitorOrAWarmBufferAllocatesNothing) {
  std::mt19937 random(77);
  std::vector<Box> boxes = RandomBoxes(random, 40000);
  Tree tree;
  tree.BulkLoad(boxes);
  const Envelope wide(-300, -300, 300, 300);
  std::vector<Box*> buffer;
  // This search grows the buffer to the size that the same query needs again below.
  tree.Search(wide, buffer);
  ASSERT_GT(buffer.size(), 100u);

  int visited = 0;
  // Expectations stay outside the two readings, since an allocation by the test framework would be
  // counted as well.
  const long before = Testing::AllocationCount();
  tree.Search(wide, buffer);
  tree.Search(Envelope(10, 10, 10, 10), buffer);
  tree.Search(wide, [&visited](Box&) { ++visited; });
  const long after = Testing::AllocationCount();
  EXPECT_EQ(after, before);
  // Without many visits, a count of zero allocations would prove little.
  EXPECT_GT(visited, 100);
  EXPECT_FALSE(tree.Search(wide).empty());
  EXPECT_GT(Testing::AllocationCount(), after) << "the counter sees allocations";
}

TEST(RTreeTest, EntriesThatCanNotBeSortedAreRefused) {
  // Comparisons with NaN are false, so it has no place in a sorted order and could not be packed.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<Box> boxes = Diagonal(20);
  boxes[7].box.MinY = nan;
  Tree tree;
  EXPECT_THROW(tree.BulkLoad(boxes), std::invalid_argument);
  EXPECT_THROW(tree.Insert(boxes[7]), std::invalid_argument);
  // The null comes after a usable pointer, so a load that took entries before checking the rest
  // would leave one behind.
  std::vector<Box*> pointers = {&boxes[0], nullptr};
  EXPECT_THROW(tree.BulkLoad(std::span<Box* const>(pointers)), std::invalid_argument);
  // A refused call leaves the tree as it was, even though most boxes of the first load could be
  // sorted.
  EXPECT_EQ(tree.Count(), 0);
}

}  // namespace
}  // namespace Velmo::Gameplay::Sparvo
