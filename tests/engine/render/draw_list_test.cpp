#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace {

using Engine::Render::DrawList;
using Engine::Render::DrawState;
using Engine::Render::Vertex;

// One step of a frame: `quads` quads, or (quads 0) a triangle of three vertices.
struct Op {
  int quads;
  int order = 0;  // the sorting order of its state
};

void Fill(Vertex* v, int count, int seed) {
  for (int i = 0; i < count; ++i) v[i] = {{static_cast<float>(seed), static_cast<float>(i)}, {1, 2, 3, 4}, {0, 1}};
}

void Add(DrawList& list, const Op& op, int seed) {
  DrawState state;
  state.sortingOrder = op.order;
  if (op.quads > 0) {
    Fill(list.AllocateQuads(state, op.quads), op.quads * 4, seed);
    return;
  }
  const Vertex triangle[3] = {{{0, 0}, {}, {}}, {{1, 0}, {}, {}}, {{0, 1}, {}, {}}};
  const int indices[3] = {2, 0, 1};
  list.AddTriangles(state, triangle, indices);
}

// The indices a frame must hold, each quad's six written out from its first vertex.
std::vector<int> ExpectedIndices(const std::vector<Op>& frame) {
  std::vector<int> indices;
  int base = 0;
  for (const Op& op : frame) {
    if (op.quads == 0) {
      for (int i : {2, 0, 1}) indices.push_back(base + i);
      base += 3;
      continue;
    }
    for (int q = 0; q < op.quads; ++q, base += 4)
      for (int i : {1, 2, 3, 1, 3, 0}) indices.push_back(base + i);
  }
  return indices;
}

void ExpectSameLists(const DrawList& a, const DrawList& b) {
  ASSERT_EQ(a.Vertices().size(), b.Vertices().size());
  EXPECT_EQ(std::memcmp(a.Vertices().data(), b.Vertices().data(), a.Vertices().size_bytes()), 0);
  EXPECT_EQ(std::vector<int>(a.Indices().begin(), a.Indices().end()),
            std::vector<int>(b.Indices().begin(), b.Indices().end()));
  ASSERT_EQ(a.Commands().size(), b.Commands().size());
  for (size_t i = 0; i < a.Commands().size(); ++i) {
    const auto &x = a.Commands()[i], &y = b.Commands()[i];
    EXPECT_EQ(x.texture.Get(), y.texture.Get()) << i;
    EXPECT_EQ(x.textured, y.textured) << i;
    EXPECT_EQ(x.sortingOrder, y.sortingOrder) << i;
    EXPECT_EQ(x.firstIndex, y.firstIndex) << i;
    EXPECT_EQ(x.indexCount, y.indexCount) << i;
  }
}

// A list rebuilt frame after frame keeps the quad indices it wrote: each frame's indices must
// still be those of its own primitives, whether the frame grows, shrinks or has triangles that
// move the quads after them.
TEST(DrawListTest, EveryFrameHoldsTheIndicesOfItsOwnPrimitives) {
  const std::vector<std::vector<std::vector<Op>>> runs = {
      {{{5}}, {{3}}, {{8}}, {{8}}},
      {{{4}}, {{0}, {4}}, {{4}}, {{6}}},
      {{{2}, {0}, {3}}, {{6}}, {{1}, {1, 1}, {0}, {2, 1}}, {{7}}},
      {{{3}, {0}}, {{3}, {2}}, {{0}, {0}, {5}}, {{9}}},
  };
  for (size_t r = 0; r < runs.size(); ++r) {
    DrawList list;
    for (size_t f = 0; f < runs[r].size(); ++f) {
      list.Clear();
      for (const Op& op : runs[r][f]) Add(list, op, static_cast<int>(f));
      EXPECT_EQ(std::vector<int>(list.Indices().begin(), list.Indices().end()), ExpectedIndices(runs[r][f]))
          << "run " << r << ", frame " << f;
    }
  }
}

// Appending a list gives what drawing its primitives there would have: indices moved to the new
// vertices, commands joined where the state goes on.
TEST(DrawListTest, AnAppendedListDrawsAsItsPrimitivesAddedThere) {
  const std::vector<std::vector<Op>> parts = {
      {{3}, {2, 1}},        // quads alone, the first one in the state the list ends with
      {{2, 5}, {0, 5}, {1}}, // quads and a triangle
      {{0, 2}, {4, 2}},     // a triangle first
  };
  for (size_t p = 0; p < parts.size(); ++p)
    for (const std::vector<Op>& before : std::vector<std::vector<Op>>{{{2}}, {{0}}, {}}) {
      DrawList direct, appended, part;
      for (const Op& op : before) Add(direct, op, 1), Add(appended, op, 1);
      for (const Op& op : parts[p]) Add(direct, op, 2), Add(part, op, 2);
      appended.Append(part);
      SCOPED_TRACE("part " + std::to_string(p) + ", after " + std::to_string(before.size()));
      ExpectSameLists(appended, direct);
      // Once more onto a list that keeps last frame's indices.
      appended.Clear();
      direct.Clear();
      for (const Op& op : before) Add(direct, op, 1), Add(appended, op, 1);
      for (const Op& op : parts[p]) Add(direct, op, 2);
      appended.Append(part);
      ExpectSameLists(appended, direct);
    }
}

TEST(DrawListTest, AnAppendedCommandWhoseTextureIsGoneIsLeftOut) {
  auto texture = Engine::Texture2D::Create(1, 1);
  DrawList part, out;
  DrawState textured, plain;
  textured.texture = texture.get();
  plain.sortingOrder = 1;
  Fill(part.AllocateQuads(textured, 2), 8, 0);
  Fill(part.AllocateQuads(plain, 1), 4, 1);
  texture.reset();
  out.Append(part);
  ASSERT_EQ(out.Commands().size(), 1u);
  EXPECT_EQ(out.Commands()[0].sortingOrder, 1);
  EXPECT_EQ(std::vector<int>(out.Indices().begin(), out.Indices().end()), (std::vector<int>{9, 10, 11, 9, 11, 8}));
}

// Clear() keeps the commands with their texture references: each frame must still hold its own
// commands, with the textures it drew (none where it drew plainly), and a kept command whose
// texture died must not read as a texture made since, at the same address or not.
TEST(DrawListTest, EveryFrameHoldsItsOwnCommandsAndTextures) {
  std::shared_ptr<Engine::Texture2D> a = Engine::Texture2D::Create(1, 1), b = Engine::Texture2D::Create(1, 1);
  DrawList list;
  auto frame = [&](std::vector<const Engine::Texture*> textures) {
    list.Clear();
    EXPECT_TRUE(list.Empty());
    for (size_t i = 0; i < textures.size(); ++i) {
      DrawState state;
      state.texture = textures[i];
      state.sortingOrder = static_cast<int>(i);
      Fill(list.AllocateQuads(state, 1), 4, 0);
    }
    ASSERT_EQ(list.Commands().size(), textures.size());
    for (size_t i = 0; i < textures.size(); ++i) {
      EXPECT_EQ(list.Commands()[i].texture.Get(), textures[i]) << i;
      EXPECT_EQ(list.Commands()[i].textured, textures[i] != nullptr) << i;
      EXPECT_EQ(list.Commands()[i].sortingOrder, static_cast<int>(i)) << i;
      EXPECT_EQ(list.Commands()[i].firstIndex, 6 * i) << i;
    }
  };
  frame({a.get(), b.get(), nullptr});
  frame({a.get(), b.get(), nullptr});
  frame({b.get()});
  frame({nullptr, a.get(), b.get(), a.get()});
  DrawList copied = list;  // a copy holds what the list holds, and its room is its own
  ExpectSameLists(copied, list);
  const DrawList moved = std::move(copied);
  ExpectSameLists(moved, list);
  copied = moved;
  Fill(copied.EditVertices().data(), 4, 9);
  EXPECT_NE(copied.Vertices()[0].position, list.Vertices()[0].position);
  frame({});
  a.reset();
  ASSERT_EQ(list.Commands().size(), 0u);
  for (int i = 0; i < 4; ++i) {
    std::shared_ptr<Engine::Texture2D> made = Engine::Texture2D::Create(1, 1);
    frame({made.get(), made.get(), b.get(), made.get()});
    made.reset();
    DrawState plain;
    list.Clear();
    list.AllocateQuads(plain, 1);
    EXPECT_EQ(list.Commands()[0].texture.Get(), nullptr) << "a kept command's dead texture reads as none";
  }
  DrawList copy;
  EXPECT_THROW(copy.SetClipRect(0, {}), std::out_of_range);
}

}  // namespace
