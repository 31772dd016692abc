#pragma once
// RTree: an R-tree of entries that report their bounding box (ISpatialData), with nine entries
// per node by default. It is filled by bulk loading (an overlap-minimising top-down packing) or
// by single insertions; there is no removal. Entries are not owned: they must outlive the tree
// (or its next Clear) and keep their boxes unchanged while they are in it.
//
// A node keeps a copy of each child's box next to the child, so a search reads contiguous boxes
// and never calls back into the entries. Each node is one allocation: its header, then room for
// MaxEntries + 1 boxes, then as many child pointers, so a search step touches one block. Not
// safe for concurrent use: build it on one thread and publish it whole.
#include <algorithm>
#include <bit>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numeric>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "gameplay/spatial/envelope.h"
#include "gameplay/spatial/key_order.h"
#include "gameplay/spatial/spatial_data.h"

namespace Velmo::Gameplay::Sparvo {

template <class T>
  requires std::derived_from<T, ISpatialData>
class RTree {
 public:
  static constexpr int DefaultMaxEntries = 9;
  static constexpr int MinimumMaxEntries = 4;
  static constexpr int MinimumMinEntries = 2;
  static constexpr double DefaultFillFactor = 0.4;

  // A leaf (height 1) holds entries, any other node holds nodes one level lower; all leaves
  // stand at the same height. Read-only outside the tree.
  class Node final : public ISpatialData {
   public:
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() override {
      if (!IsLeaf())
        for (size_t i = 0; i < count_; ++i) Destroy(Children()[i].node);
    }

    int Height() const { return height_; }
    bool IsLeaf() const { return height_ == 1; }
    // Covers every child.
    const Sparvo::Envelope& Envelope() const override { return envelope_; }
    size_t ChildCount() const { return count_; }
    const Sparvo::Envelope& ChildEnvelope(size_t i) const { return Boxes()[i]; }
    // Of a node that is not a leaf.
    const Node& ChildNode(size_t i) const { return *Children()[i].node; }
    // Of a leaf.
    T& ChildEntry(size_t i) const { return *Children()[i].entry; }

   private:
    friend class RTree;
    union Child {
      T* entry;    // in a leaf
      Node* node;  // in any other node, owned
    };
    struct Deleter {
      void operator()(Node* node) const { Destroy(node); }
    };
    using Owned = std::unique_ptr<Node, Deleter>;

    Node(int height, size_t capacity) : height_(height), capacity_(static_cast<uint32_t>(capacity)) {}

    static Owned Make(int height, size_t capacity) {
      void* block = ::operator new(sizeof(Node) + capacity * (sizeof(Sparvo::Envelope) + sizeof(Child)));
      return Owned(new (block) Node(height, capacity));
    }
    static void Destroy(Node* node) {
      node->~Node();
      ::operator delete(node);
    }

    Sparvo::Envelope* Boxes() { return reinterpret_cast<Sparvo::Envelope*>(this + 1); }
    const Sparvo::Envelope* Boxes() const { return reinterpret_cast<const Sparvo::Envelope*>(this + 1); }
    Child* Children() { return reinterpret_cast<Child*>(Boxes() + capacity_); }
    const Child* Children() const { return reinterpret_cast<const Child*>(Boxes() + capacity_); }
    Node& MutableChild(size_t i) { return *Children()[i].node; }

    void Add(T* entry, const Sparvo::Envelope& box) { Append(Child{.entry = entry}, box); }
    void Add(Owned node) {
      const Sparvo::Envelope box = node->envelope_;
      Append(Child{.node = node.release()}, box);
    }
    void Append(Child child, const Sparvo::Envelope& box) {
      if (count_ == capacity_) throw std::logic_error("A node of the spatial index is over-full.");
      Boxes()[count_] = box;
      Children()[count_] = child;
      ++count_;
      envelope_.Extend(box);
    }

    int height_;
    uint32_t count_ = 0;
    uint32_t capacity_;
    Sparvo::Envelope envelope_ = Sparvo::Envelope::EmptyBounds();
  };
  static_assert(sizeof(Node) % alignof(Sparvo::Envelope) == 0);

  RTree() : RTree(DefaultMaxEntries) {}
  explicit RTree(int maxEntries)
      : maxEntries_(std::max(MinimumMaxEntries, maxEntries)),
        minEntries_(std::max(MinimumMinEntries, static_cast<int>(std::ceil(maxEntries_ * DefaultFillFactor)))) {
    Clear();
  }

  // Most children a node keeps after an insertion.
  int MaxEntries() const { return maxEntries_; }
  // Least children a split leaves in the split node.
  int MinEntries() const { return minEntries_; }
  int Count() const { return count_; }
  const Node& Root() const { return *root_; }

  void Clear() {
    root_ = NewNode(1);
    count_ = 0;
  }

  // The entries whose box meets the given box (touching counts), in breadth-first order: the
  // hits of one node's children in child order before those of the nodes queued after it.
  // Leaves all stand at one height, so a depth-first walk yields exactly that order (leaf by
  // leaf, left to right) without a queue.
  template <class Visitor>
    requires std::invocable<Visitor&, T&>
  void Search(const Sparvo::Envelope& box, Visitor&& visit) const {
    if (!root_->envelope_.Intersects(box)) return;
    SearchNode(*root_, box, visit);
  }
  // The same into a buffer the caller keeps: it is cleared first, and once it has grown to the
  // largest result a search allocates nothing.
  void Search(const Sparvo::Envelope& box, std::vector<T*>& results) const {
    results.clear();
    Search(box, [&results](T& entry) { results.push_back(&entry); });
  }
  std::vector<T*> Search(const Sparvo::Envelope& box) const {
    std::vector<T*> results;
    Search(box, results);
    return results;
  }

  void Insert(T& entry) {
    InsertAt(BoxOf(entry), &entry, nullptr, root_->height_);
    ++count_;
  }

  void BulkLoad(std::span<T> entries) {
    Batch batch;
    batch.Reserve(entries.size());
    for (T& entry : entries) batch.Add(entry);
    Load(batch);
  }
  void BulkLoad(std::span<T* const> entries) {
    Batch batch;
    batch.Reserve(entries.size());
    for (T* entry : entries) {
      if (entry == nullptr) throw std::invalid_argument("A null entry can not enter the spatial index.");
      batch.Add(*entry);
    }
    Load(batch);
  }

 private:
  // The entries of one bulk load with their boxes, read once.
  struct Batch {
    std::vector<Sparvo::Envelope> boxes;
    std::vector<T*> entries;
    void Reserve(size_t count) {
      boxes.reserve(count);
      entries.reserve(count);
    }
    void Add(T& entry) {
      boxes.push_back(BoxOf(entry));
      entries.push_back(&entry);
    }
  };
  // Positions first to last (inclusive) of the bulk load's list, belonging to one node of a
  // level of the packing plan (or to one slice of such a node).
  struct Range {
    size_t first;
    size_t last;
    size_t childBegin = 0;  // the node's children in the next level: [childBegin, childEnd)
    size_t childEnd = 0;
    size_t nodeSize = 0;  // of a slice: the positions of each child cut from it
    size_t owner = 0;     // of a slice: its node in the level
  };

  // A box with a NaN would break the orderings the tree sorts by.
  static Sparvo::Envelope BoxOf(const T& entry) {
    const Sparvo::Envelope& box = entry.Envelope();
    if (std::isnan(box.MinX) || std::isnan(box.MinY) || std::isnan(box.MaxX) || std::isnan(box.MaxY)) {
      throw std::invalid_argument("An entry of the spatial index has a box that is not a number.");
    }
    return box;
  }

  // Children are tested in runs of up to 64 without a branch per test, then the hits of the
  // run are visited in order: the tests are unpredictable, the hits few.
  template <class Visitor>
  static void SearchNode(const Node& node, const Sparvo::Envelope& box, Visitor& visit) {
    const size_t count = node.count_;
    const Sparvo::Envelope* boxes = node.Boxes();
    const typename Node::Child* children = node.Children();
    for (size_t run = 0; run < count; run += 64) {
      const size_t end = std::min(count, run + 64);
      uint64_t hits = 0;
      for (size_t i = run; i < end; ++i) {
        const Sparvo::Envelope& child = boxes[i];
        const bool meets = (child.MinX <= box.MaxX) & (child.MinY <= box.MaxY) & (child.MaxX >= box.MinX) &
                           (child.MaxY >= box.MinY);
        hits |= static_cast<uint64_t>(meets) << (i - run);
      }
      if (!node.IsLeaf()) {
        for (uint64_t ahead = hits; ahead != 0; ahead &= ahead - 1)
          Prefetch(*children[run + static_cast<size_t>(std::countr_zero(ahead))].node);
      }
      while (hits != 0) {
        const size_t i = run + static_cast<size_t>(std::countr_zero(hits));
        hits &= hits - 1;
        if (node.IsLeaf()) {
          visit(*children[i].entry);
        } else {
          SearchNode(*children[i].node, box, visit);
        }
      }
    }
  }

  // Asks for the node's header and boxes (at most eight cache lines) ahead of their reads, so
  // that the blocks of all the children a search enters arrive together, not one by one.
  static void Prefetch(const Node& node) {
    const char* block = reinterpret_cast<const char*>(&node);
    const size_t bytes = std::min<size_t>(sizeof(Node) + node.capacity_ * sizeof(Sparvo::Envelope), 512);
    for (size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(block + offset);
  }

  // ---- insertion ----

  // The child whose union with the box has the least area, then the least own area, then the
  // first one. (The area of the union itself, not its growth.)
  static size_t ChooseChild(const Node& node, const Sparvo::Envelope& box) {
    size_t best = 0;
    double bestUnion = 0;
    double bestArea = 0;
    const Sparvo::Envelope* boxes = node.Boxes();
    for (size_t i = 0; i < node.count_; ++i) {
      const double unionArea = boxes[i].Enlargement(box).Area();
      const double area = boxes[i].Area();
      if (i == 0 || unionArea < bestUnion || (unionArea == bestUnion && area < bestArea)) {
        best = i;
        bestUnion = unionArea;
        bestArea = area;
      }
    }
    return best;
  }

  // Puts an entry (or, with node set, a whole subtree) into the node at the given depth of the
  // path chosen for its box (a leaf for an entry), then splits over-full nodes upwards.
  void InsertAt(const Sparvo::Envelope& box, T* entry, typename Node::Owned node, int depth) {
    std::vector<Node*> path;
    std::vector<size_t> chosen;  // chosen[k]: the position of path[k + 1] among path[k]'s children
    Node* current = root_.get();
    for (;;) {
      path.push_back(current);
      if (current->IsLeaf() || static_cast<int>(path.size()) >= depth) break;
      const size_t next = ChooseChild(*current, box);
      chosen.push_back(next);
      current = &current->MutableChild(next);
    }

    if (node) {
      path.back()->Add(std::move(node));
    } else {
      path.back()->Add(entry, box);
    }
    for (size_t k = 0; k + 1 < path.size(); ++k) {
      path[k]->envelope_.Extend(box);
      path[k]->Boxes()[chosen[k]].Extend(box);
    }

    for (size_t k = path.size(); k-- > 0;) {
      Node& full = *path[k];
      if (static_cast<int>(full.count_) <= maxEntries_) break;
      typename Node::Owned sibling = SplitNode(full);
      if (k == 0) {
        SplitRoot(std::move(sibling));
        break;
      }
      path[k - 1]->Add(std::move(sibling));
      if (k >= 2) path[k - 2]->Boxes()[chosen[k - 2]] = path[k - 1]->envelope_;
    }
  }

  // Moves the children from the best split position on into a new node of the same height.
  // The split node keeps its envelope, which still covers the children that moved.
  typename Node::Owned SplitNode(Node& node) const {
    SortChildren(node);
    const size_t at = BestSplitIndex(BoxesOf(node));
    typename Node::Owned sibling = NewNode(node.height_);
    for (size_t i = at; i < node.count_; ++i) sibling->Append(node.Children()[i], node.Boxes()[i]);
    node.count_ = static_cast<uint32_t>(at);
    return sibling;
  }

  void SplitRoot(typename Node::Owned sibling) {
    typename Node::Owned root = NewNode(root_->height_ + 1);
    root->Add(std::move(root_));
    root->Add(std::move(sibling));
    root_ = std::move(root);
  }

  // Sorted by MinX when that order has the smaller split margins, else by MinY.
  void SortChildren(Node& node) const {
    SortChildrenBy(node, &Sparvo::Envelope::MinX);
    const double marginsX = SplitMargins(BoxesOf(node));
    SortChildrenBy(node, &Sparvo::Envelope::MinY);
    const double marginsY = SplitMargins(BoxesOf(node));
    if (marginsX < marginsY) SortChildrenBy(node, &Sparvo::Envelope::MinX);
  }

  static void SortChildrenBy(Node& node, double Sparvo::Envelope::*key) {
    Sparvo::Envelope* boxes = node.Boxes();
    typename Node::Child* children = node.Children();
    std::vector<size_t> order(node.count_);
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return boxes[a].*key < boxes[b].*key; });
    const std::vector<Sparvo::Envelope> oldBoxes(boxes, boxes + node.count_);
    const std::vector<typename Node::Child> oldChildren(children, children + node.count_);
    for (size_t i = 0; i < order.size(); ++i) {
      boxes[i] = oldBoxes[order[i]];
      children[i] = oldChildren[order[i]];
    }
  }

  static std::span<const Sparvo::Envelope> BoxesOf(const Node& node) { return {node.Boxes(), node.count_}; }

  double SplitMargins(std::span<const Sparvo::Envelope> boxes) const {
    return EnclosingMargins(boxes, false) + EnclosingMargins(boxes, true);
  }

  // The margin of the first minEntries boxes, plus the margin after each further box up to
  // position n - minEntries - 1.
  double EnclosingMargins(std::span<const Sparvo::Envelope> boxes, bool reversed) const {
    const size_t count = boxes.size();
    const auto m = static_cast<size_t>(minEntries_);
    const auto at = [&](size_t i) -> const Sparvo::Envelope& { return reversed ? boxes[count - 1 - i] : boxes[i]; };
    Sparvo::Envelope enclosing = Sparvo::Envelope::EmptyBounds();
    for (size_t i = 0; i < m && i < count; ++i) enclosing.Extend(at(i));
    double sum = enclosing.Margin();
    for (size_t i = m; i + m < count; ++i) {
      enclosing.Extend(at(i));
      sum += enclosing.Margin();
    }
    return sum;
  }

  // The split position with the least overlap of the two halves, then the least total area,
  // then the smallest position; candidates run from minEntries to n - 1.
  size_t BestSplitIndex(std::span<const Sparvo::Envelope> boxes) const {
    const size_t count = boxes.size();
    const auto first = static_cast<size_t>(minEntries_);
    size_t best = first;
    double bestOverlap = 0;
    double bestTotal = 0;
    for (size_t i = first; i < count; ++i) {
      Sparvo::Envelope left = Sparvo::Envelope::EmptyBounds();
      Sparvo::Envelope right = Sparvo::Envelope::EmptyBounds();
      for (size_t j = 0; j < i; ++j) left.Extend(boxes[j]);
      for (size_t j = i; j < count; ++j) right.Extend(boxes[j]);
      const double overlap = left.Intersection(right).Area();
      const double total = left.Area() + right.Area();
      if (i == first || overlap < bestOverlap || (overlap == bestOverlap && total < bestTotal)) {
        best = i;
        bestOverlap = overlap;
        bestTotal = total;
      }
    }
    return best;
  }

  // ---- bulk loading ----

  void Load(const Batch& batch) {
    const size_t count = batch.entries.size();
    if (count == 0) return;
    const bool fitsInRootLeaf = root_->IsLeaf() && root_->count_ + count < static_cast<size_t>(maxEntries_);
    if (fitsInRootLeaf || count < static_cast<size_t>(minEntries_)) {
      for (size_t i = 0; i < count; ++i) {
        InsertAt(batch.boxes[i], batch.entries[i], nullptr, root_->height_);
        ++count_;
      }
      return;
    }

    typename Node::Owned built = BuildTree(batch);
    count_ += static_cast<int>(count);

    if (root_->count_ == 0) {
      root_ = std::move(built);
    } else if (root_->height_ == built->height_) {
      if (root_->count_ + built->count_ > static_cast<size_t>(maxEntries_)) {
        SplitRoot(std::move(built));
      } else {
        MoveChildren(*built, *root_);
      }
    } else {
      if (root_->height_ < built->height_) std::swap(root_, built);
      const int depth = root_->height_ - built->height_;
      const Sparvo::Envelope box = built->envelope_;
      InsertAt(box, nullptr, std::move(built), depth);
    }
  }

  static void MoveChildren(Node& from, Node& to) {
    for (size_t i = 0; i < from.count_; ++i) to.Append(from.Children()[i], from.Boxes()[i]);
    from.count_ = 0;
  }

  // The overlap-minimising top-down packing, built one level at a time. A node of the level
  // above the leaves whose positions number more than its share sorts them by MinX, cuts them
  // into slices, sorts each slice by MinY and cuts it into children; a node within its share
  // gets the same positions as its one child; a leaf holds its positions in the order the last
  // cut left them.
  //
  // Every level's sorts come from two orders of the whole batch made once, by MinX and by MinY:
  // walking one of them and dropping each entry into the range of its node (or slice) gives
  // every range of the level sorted at once, in time linear in the batch.
  typename Node::Owned BuildTree(const Batch& batch) const {
    const size_t count = batch.entries.size();
    const auto maxEntries = static_cast<double>(maxEntries_);
    const int height = static_cast<int>(std::ceil(std::log(static_cast<double>(count)) / std::log(maxEntries)));
    const int share = static_cast<int>(std::ceil(static_cast<double>(count) / std::pow(maxEntries, height - 1)));

    std::vector<double> keys(count);
    std::vector<uint32_t> byMinX, byMinY;
    for (size_t i = 0; i < count; ++i) keys[i] = batch.boxes[i].MinX;
    KeyOrder::Sort(keys, byMinX);
    for (size_t i = 0; i < count; ++i) keys[i] = batch.boxes[i].MinY;
    KeyOrder::Sort(keys, byMinY);

    // The list as the cuts so far left it; ranges of it belong to the nodes of one level.
    std::vector<uint32_t> list(count), sortedByX(count), rangeOf(count);
    std::iota(list.begin(), list.end(), uint32_t{0});
    std::vector<std::vector<Range>> levels(1, std::vector<Range>{{0, count - 1}});
    std::vector<size_t> cutting;
    std::vector<Range> cuts, slices;
    std::vector<size_t> fill;

    for (int h = std::max(height, 1); h > 1; --h) {
      const size_t limit = static_cast<size_t>(h == height ? share : maxEntries_);
      std::vector<Range>& level = levels.back();
      std::vector<Range> next;
      // The nodes that cut their positions, numbered from 1 in rangeOf (0: not cut here); the
      // others pass their positions on to their one child.
      std::fill(rangeOf.begin(), rangeOf.end(), 0);
      cutting.clear();
      cuts.clear();
      for (size_t r = 0; r < level.size(); ++r) {
        Range& range = level[r];
        if (range.last - range.first + 1 <= limit) {
          range.childBegin = next.size();
          next.push_back({range.first, range.last});
          range.childEnd = next.size();
          continue;
        }
        cutting.push_back(r);
        cuts.push_back(range);
        for (size_t i = range.first; i <= range.last; ++i) rangeOf[list[i]] = static_cast<uint32_t>(cuts.size());
      }
      if (!cutting.empty()) {
        SortRanges(byMinX, rangeOf, cuts, fill, sortedByX);
        // Slices by MinX, each then sorted by MinY back into the list.
        slices.clear();
        for (const size_t r : cutting) {
          const Range& range = level[r];
          const size_t nodeSize = (range.last - range.first + 1 + limit - 1) / limit;
          const size_t sliceSize = nodeSize * static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(limit))));
          for (size_t slice = range.first; slice <= range.last; slice += sliceSize) {
            const size_t sliceEnd = std::min(slice + sliceSize - 1, range.last);
            slices.push_back({slice, sliceEnd, 0, 0, nodeSize, r});
            for (size_t i = slice; i <= sliceEnd; ++i) rangeOf[sortedByX[i]] = static_cast<uint32_t>(slices.size());
          }
        }
        SortRanges(byMinY, rangeOf, slices, fill, list);
        // The children of each slice, in slice order: the children of one node follow each other.
        for (const Range& slice : slices) {
          Range& owner = level[slice.owner];
          if (owner.childEnd == 0) owner.childBegin = next.size();
          for (size_t child = slice.first; child <= slice.last; child += slice.nodeSize)
            next.push_back({child, std::min(child + slice.nodeSize - 1, slice.last)});
          owner.childEnd = next.size();
        }
      }
      levels.push_back(std::move(next));
    }
    return MakeNode(batch, list, levels, 0, 0, std::max(height, 1));
  }

  // The node of a range of the plan, made depth first so that a subtree lies together in
  // memory, as the search walks it.
  typename Node::Owned MakeNode(const Batch& batch, const std::vector<uint32_t>& list,
                                        const std::vector<std::vector<Range>>& levels, size_t depth, size_t index,
                                        int height) const {
    const Range& range = levels[depth][index];
    typename Node::Owned node = NewNode(height);
    if (height == 1) {
      for (size_t i = range.first; i <= range.last; ++i) node->Add(batch.entries[list[i]], batch.boxes[list[i]]);
      return node;
    }
    for (size_t child = range.childBegin; child < range.childEnd; ++child)
      node->Add(MakeNode(batch, list, levels, depth + 1, child, height - 1));
    return node;
  }

  // Writes into `out` the positions of every range (numbered from 1 in rangeOf) in the order
  // of `order`, each range over its own span; positions of no range are left alone.
  static void SortRanges(const std::vector<uint32_t>& order, const std::vector<uint32_t>& rangeOf,
                         const std::vector<Range>& ranges, std::vector<size_t>& fill, std::vector<uint32_t>& out) {
    fill.resize(ranges.size());
    for (size_t r = 0; r < ranges.size(); ++r) fill[r] = ranges[r].first;
    for (const uint32_t i : order)
      if (const uint32_t r = rangeOf[i]) out[fill[r - 1]++] = i;
  }

  // Room for one child over the maximum, which an insertion adds before it splits.
  typename Node::Owned NewNode(int height) const {
    return Node::Make(height, static_cast<size_t>(maxEntries_) + 1);
  }

  int maxEntries_;
  int minEntries_;
  typename Node::Owned root_;
  int count_ = 0;
};

}  // namespace Velmo::Gameplay::Sparvo
