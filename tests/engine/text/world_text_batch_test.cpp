#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/text/world_text.h"
#include "engine/text/world_text_batch.h"
#include "engine/text/world_texts.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::GameObject;
using Engine::WorldText;
using Engine::WorldTextBatch;

class WorldTextBatchTest : public Testing::EngineTest {
 protected:
  static constexpr int kWidth = 400, kHeight = 300;
  const Engine::Matrix4x4 worldToTarget = Engine::Matrix4x4::Identity();

  // A turned, scaled board whose texts sit under slots of their own, one of them mirrored.
  void MakeBoard() {
    board = &GameObject::Create("Board");
    board->GetTransform().SetPosition({200, 150, 0});
    board->GetTransform().SetLocalScale({2, 2, 2});
    board->GetTransform().SetRotation(Engine::Quaternion::Euler(0, 0, 30));
    batch = &board->AddComponent<WorldTextBatch>();
    for (int i = 0; i < 6; ++i) {
      auto& slot = GameObject::Create("Slot", &board->GetTransform());
      slot.GetTransform().SetLocalPosition({static_cast<float>(i * 14 - 40), static_cast<float>(i % 3 * 9 - 10), 0});
      slot.GetTransform().SetLocalScale({i == 2 ? -1.5f : 1.0f + i * 0.2f, 1.0f + i * 0.2f, 1});
      auto& text = GameObject::Create("Number", &slot.GetTransform()).AddComponent<WorldText>();
      text.SetFontSize(10);
      text.SetText(i % 2 ? "7" : "12");
      text.SetColor({0.2f, 0.4f, 0.6f, 0.5f + i * 0.1f});
      texts.push_back(&text);
    }
  }
  void JoinAll(WorldTextBatch* to) {
    for (WorldText* text : texts) text->SetBatch(to);
  }
  Engine::WorldTexts& Texts() { return app.GetService<Engine::WorldTexts>(); }
  Engine::Render::DrawList Draw() {
    Engine::Render::DrawList list;
    Texts().DrawAll(worldToTarget, kWidth, kHeight, list);
    return list;
  }
  static int Quads(const Engine::Render::DrawList& list) { return static_cast<int>(list.Indices().size() / 6); }
  // A quad that may draw a pixel on the target (not transparent, its box meeting the target),
  // with what it is drawn with.
  struct ShownQuad {
    std::array<Engine::Render::Vertex, 4> v;
    const Engine::Texture* texture;
    int sortingLayer, sortingOrder;
    bool operator==(const ShownQuad& o) const {
      for (size_t k = 0; k < 4; ++k)
        if (!(v[k].position == o.v[k].position && v[k].uv == o.v[k].uv && v[k].color == o.v[k].color)) return false;
      return texture == o.texture && sortingLayer == o.sortingLayer && sortingOrder == o.sortingOrder;
    }
  };
  // A list's shown quads in the order they are drawn (the renderer keeps the list's order
  // within a layer and order).
  static std::vector<ShownQuad> ShownQuads(const Engine::Render::DrawList& list) {
    std::vector<ShownQuad> quads;
    for (const Engine::Render::DrawCommand& command : list.Commands())
      for (uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; i += 6) {
        const int first = list.Indices()[i + 5];  // a quad's indices end with its first vertex
        ShownQuad q{{}, command.texture.Get(), command.sortingLayer, command.sortingOrder};
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (size_t k = 0; k < 4; ++k) {
          q.v[k] = list.Vertices()[static_cast<size_t>(first) + k];
          x0 = std::min(x0, q.v[k].position.x), x1 = std::max(x1, q.v[k].position.x);
          y0 = std::min(y0, q.v[k].position.y), y1 = std::max(y1, q.v[k].position.y);
        }
        if (q.v[0].color.a == 0 || x1 < 0 || y1 < 0 || x0 > kWidth || y0 > kHeight) continue;
        quads.push_back(q);
      }
    std::stable_sort(quads.begin(), quads.end(), [](const ShownQuad& l, const ShownQuad& r) {
      return std::pair(l.sortingLayer, l.sortingOrder) < std::pair(r.sortingLayer, r.sortingOrder);
    });
    return quads;
  }
  // The shown quads of a batch's list and of its texts drawn on their own, alike within
  // rounding (a batch draws its texts in the order of their places: compared in an order of
  // their own).
  static void ExpectSameQuads(const Engine::Render::DrawList& batched, const Engine::Render::DrawList& alone) {
    auto b = ShownQuads(batched), a = ShownQuads(alone);
    for (auto* quads : {&b, &a})
      std::sort(quads->begin(), quads->end(), [](const ShownQuad& l, const ShownQuad& r) {
        return std::pair(l.v[0].position.x, l.v[0].position.y) < std::pair(r.v[0].position.x, r.v[0].position.y);
      });
    ASSERT_EQ(b.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i) {
      for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(b[i].v[k].position.x, a[i].v[k].position.x, 1e-3) << i;
        EXPECT_NEAR(b[i].v[k].position.y, a[i].v[k].position.y, 1e-3) << i;
        EXPECT_EQ(b[i].v[k].uv, a[i].v[k].uv) << i;
        EXPECT_EQ(b[i].v[k].color, a[i].v[k].color) << i;
      }
      EXPECT_EQ(b[i].texture, a[i].texture) << i;
    }
  }

  GameObject* board = nullptr;
  WorldTextBatch* batch = nullptr;
  std::vector<WorldText*> texts;
};

TEST_F(WorldTextBatchTest, DrawsWhatItsTextsDrawOnTheirOwnAndFollowsTheBatchsMatrix) {
  MakeBoard();
  JoinAll(nullptr);
  const Engine::Render::DrawList alone = Draw();
  ASSERT_EQ(Quads(alone), 9);
  JoinAll(batch);
  EXPECT_EQ(Texts().EnabledCount(), 0) << "no text is drawn on its own";
  {
    SCOPED_TRACE("joined");
    ExpectSameQuads(Draw(), alone);
  }

  // The board moves, grows and turns: the batch follows without being told.
  board->GetTransform().SetPosition({180, 120, 0});
  board->GetTransform().SetLocalScale({3, 3, 3});
  board->GetTransform().SetRotation(Engine::Quaternion::Euler(0, 0, -50));
  const Engine::Render::DrawList moved = Draw();
  JoinAll(nullptr);
  {
    SCOPED_TRACE("moved");
    ExpectSameQuads(moved, Draw());
  }

  // A text changed or moved within the batch is read again.
  JoinAll(batch);
  texts[0]->SetText("345");
  texts[1]->GetTransform().SetLocalScale({2, 2, 1});
  texts[1]->NotePoseChanged();
  texts[3]->SetColor({1, 0, 0, 1});
  const Engine::Render::DrawList changed = Draw();
  JoinAll(nullptr);
  SCOPED_TRACE("changed");
  ExpectSameQuads(changed, Draw());
}

TEST_F(WorldTextBatchTest, HiddenOffTargetAndInactiveTextsEmitNothing) {
  MakeBoard();
  JoinAll(batch);
  texts[0]->SetAlpha(0);
  batch->SetAlpha(texts[1]->BatchPlace(), 0);  // an owner fading through the batch
  EXPECT_EQ(texts[1]->Alpha(), 0);
  EXPECT_EQ(texts[1]->Color().a, 0);
  texts[2]->GetGameObject().SetActive(false);
  texts[3]->GetTransform().Parent()->GetGameObject().SetActive(false);  // its slot
  EXPECT_EQ(Quads(Draw()), 2 + 1);  // "12" and "7" left

  board->GetTransform().SetPosition({-1000, 150, 0});
  EXPECT_EQ(Quads(Draw()), 0) << "off the target";
  board->GetTransform().SetPosition({200, 150, 0});
  texts[2]->GetGameObject().SetActive(true);
  EXPECT_EQ(Quads(Draw()), 3 + 2);
}

TEST_F(WorldTextBatchTest, PlacesAreStableAndTextsOutliveTheirBatch) {
  MakeBoard();
  JoinAll(batch);
  EXPECT_EQ(batch->Count(), 6);
  const int fifth = texts[5]->BatchPlace();
  Engine::DestroyImmediate(&texts[0]->GetGameObject());
  texts.erase(texts.begin());
  EXPECT_EQ(batch->Count(), 5);
  EXPECT_EQ(texts[4]->BatchPlace(), fifth) << "the others keep their places";
  auto& late = GameObject::Create("Late", &board->GetTransform()).AddComponent<WorldText>();
  late.SetText("9");
  late.SetBatch(batch);
  EXPECT_EQ(batch->Count(), 6) << "a freed place is taken again";

  batch->SetAlpha(texts[1]->BatchPlace(), 0.25f);
  const int quads = Quads(Draw());
  Engine::DestroyImmediate(batch);
  EXPECT_EQ(texts[1]->Batch(), nullptr);
  EXPECT_FLOAT_EQ(texts[1]->Alpha(), 0.25f) << "the alpha goes back with the text";
  EXPECT_EQ(Quads(Draw()), quads) << "drawn on their own again";
}

TEST_F(WorldTextBatchTest, ASteadyFrameAllocatesNothing) {
  MakeBoard();
  JoinAll(batch);
  Draw();  // glyph quads made
  Engine::Render::DrawList list;
  Texts().DrawAll(worldToTarget, kWidth, kHeight, list);
  Testing::AllocationCounter counter;
  for (int frame = 0; frame < 10; ++frame) {
    batch->SetAlpha(texts[0]->BatchPlace(), frame % 2 ? 1.0f : 0.5f);
    board->GetTransform().SetPosition({200.0f + static_cast<float>(frame), 150, 0});
    Texts().DrawAll(worldToTarget, kWidth, kHeight, list);
  }
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace

namespace {

class WorldTextBatchKeptTest : public WorldTextBatchTest {
 protected:
  std::shared_ptr<const Engine::Render::DrawList> Screen() { return batch->DrawForScreen(worldToTarget, kWidth, kHeight).list; }
  // The screen's list as the renderer places it on the target.
  Engine::Render::DrawList ScreenOnTarget() {
    const WorldTextBatch::ScreenDrawing drawing = batch->DrawForScreen(worldToTarget, kWidth, kHeight);
    Engine::Render::DrawList list;
    list.Append(*drawing.list, drawing.listToTarget);
    return list;
  }
  // What the texts draw on their own, the batch left and joined again.
  Engine::Render::DrawList Alone() {
    JoinAll(nullptr);
    Engine::Render::DrawList list = Draw();
    JoinAll(batch);
    return list;
  }
};

TEST_F(WorldTextBatchKeptTest, AStillViewHandsTheSameListAndADrawIntoAnotherCopiesIt) {
  MakeBoard();
  JoinAll(batch);
  const auto first = Screen();
  ASSERT_EQ(Quads(*first), 9);
  EXPECT_EQ(Screen(), first) << "nothing changed";
  batch->SetAlpha(texts[0]->BatchPlace(), batch->Alpha(texts[0]->BatchPlace()));  // the same alpha again
  EXPECT_EQ(Screen(), first);

  // Another list of the same view gets the kept list where the renderer puts it.
  Engine::Render::DrawList copy;
  Texts().DrawAll(worldToTarget, kWidth, kHeight, copy);
  const Engine::Render::DrawList onTarget = ScreenOnTarget();
  const auto vertices = onTarget.Vertices();
  ASSERT_EQ(copy.Vertices().size(), vertices.size());
  EXPECT_TRUE(std::equal(vertices.begin(), vertices.end(), copy.Vertices().begin(), [](const auto& l, const auto& r) {
    return l.position == r.position && l.uv == r.uv && l.color == r.color;
  }));
  EXPECT_TRUE(std::ranges::equal(copy.Indices(), first->Indices()));
  ASSERT_EQ(copy.Commands().size(), first->Commands().size());
  for (size_t i = 0; i < copy.Commands().size(); ++i) {
    EXPECT_EQ(copy.Commands()[i].texture.Get(), first->Commands()[i].texture.Get());
    EXPECT_EQ(copy.Commands()[i].indexCount, first->Commands()[i].indexCount);
  }
  Testing::AllocationCounter counter;
  Texts().DrawAll(worldToTarget, kWidth, kHeight, copy);
  EXPECT_EQ(counter.Count(), 0u) << "a copy into a grown list";
}

// Each change after the screen's list was kept shows in the next screen list and in a draw
// into another list, as the texts draw it on their own.
TEST_F(WorldTextBatchKeptTest, EveryChangeIsDrawnAgain) {
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"an alpha through the batch", [this] { batch->SetAlpha(texts[1]->BatchPlace(), 0.2f); }},
      {"an alpha through the text", [this] { texts[2]->SetAlpha(0); }},
      {"a content", [this] { texts[0]->SetText("48"); }},
      {"a colour", [this] { texts[3]->SetColor({1, 0, 0, 1}); }},
      {"a sorting order", [this] { texts[4]->SetSortingOrder(3); }},
      {"a text's pose", [this] {
         texts[5]->GetTransform().SetLocalScale({2, 2, 1});
         texts[5]->NotePoseChanged();
       }},
      {"a text hidden", [this] { texts[1]->GetGameObject().SetActive(false); }},
      {"the board moved", [this] { board->GetTransform().SetPosition({150, 100, 0}); }},
      {"the board turned", [this] { board->GetTransform().SetRotation(Engine::Quaternion::Euler(0, 0, 10)); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    const bool moves = std::string_view(name).starts_with("the board");
    texts.clear();
    app.GetScene().DestroyEverything();
    MakeBoard();
    JoinAll(batch);
    const auto before = Screen();
    change();
    const auto after = Screen();
    const Engine::Render::DrawList onTarget = ScreenOnTarget();
    const Engine::Render::DrawList copy = Draw();
    if (moves)
      EXPECT_EQ(after, before) << "a move that shows the same texts at the same sizes rewrites nothing";
    else
      EXPECT_NE(after, before) << "the held list is left as it was submitted";
    const Engine::Render::DrawList alone = Alone();
    ExpectSameQuads(onTarget, alone);
    ExpectSameQuads(copy, alone);
  }
}

// The kept list is drawn in the batch's space and placed by the renderer: on the target it
// lands within float rounding of the texts drawn on their own, its colours, texture
// coordinates and commands equal; a view that shows the same texts at the same sizes rewrites
// nothing, and a draw into another list of the view is the kept list placed there, bit for bit.
TEST_F(WorldTextBatchKeptTest, DrawnInItsOwnSpaceItLandsOnTheTargetWithinRounding) {
  struct View {
    const char* name;
    float scale;
    Engine::Vector3 position;
    float turn;
    bool rewrites;  // against the view before
  };
  const std::vector<View> views = {
      {"as made", 2, {200, 150, 0}, 30, true},
      {"panned", 2, {230, 170, 0}, 30, false},
      {"pinched a little", 2.01f, {231, 169, 0}, 30, false},
      {"turned", 2.01f, {231, 169, 0}, -65, false},
      {"pinched to another pixel size", 3.3f, {200, 150, 0}, -65, true},
      {"some texts off the target", 3.3f, {380, 150, 0}, -65, true},
      {"turned and pinched across the edge", 3.35f, {380, 152, 0}, -60, true},
  };
  MakeBoard();
  JoinAll(batch);
  std::shared_ptr<const Engine::Render::DrawList> last;
  std::vector<Engine::Render::Vertex> lastVertices;
  for (const View& view : views) {
    SCOPED_TRACE(view.name);
    board->GetTransform().SetLocalScale({view.scale, view.scale, view.scale});
    board->GetTransform().SetPosition(view.position);
    board->GetTransform().SetRotation(Engine::Quaternion::Euler(0, 0, view.turn));
    const auto kept = Screen();
    if (!view.rewrites) {
      EXPECT_EQ(kept, last);
      EXPECT_TRUE(std::ranges::equal(kept->Vertices(), lastVertices, [](const auto& l, const auto& r) {
        return l.position == r.position && l.uv == r.uv && l.color == r.color;
      })) << "the kept list is left as it was";
    }
    const Engine::Render::DrawList onTarget = ScreenOnTarget();
    const Engine::Render::DrawList copy = Draw();
    ASSERT_EQ(copy.Vertices().size(), onTarget.Vertices().size());
    EXPECT_TRUE(std::ranges::equal(copy.Vertices(), onTarget.Vertices(), [](const auto& l, const auto& r) {
      return l.position == r.position && l.uv == r.uv && l.color == r.color;
    }));
    EXPECT_TRUE(std::ranges::equal(copy.Indices(), onTarget.Indices()));
    ExpectSameQuads(onTarget, Alone());
    last = Screen();  // kept again, the texts having left the batch and joined it once more
    lastVertices.assign(last->Vertices().begin(), last->Vertices().end());
  }
}

TEST_F(WorldTextBatchKeptTest, AnotherTargetIsDrawnForItselfAndLeavesTheKeptList) {
  MakeBoard();
  JoinAll(batch);
  const auto kept = Screen();
  const int quads = Quads(*kept);
  // The texts at twice the size, the right-hand ones off this target.
  Engine::Render::DrawList small;
  Texts().DrawAll(Engine::Matrix4x4::Scale({2, 2, 1}), 150, 300, small);
  EXPECT_LT(Quads(small), quads);
  EXPECT_EQ(Screen(), kept);
  EXPECT_EQ(Quads(*kept), quads);
}

}  // namespace

namespace {

// Two boards alike: the screen's list of the first, kept from frame to frame while the boards
// move together and their texts fade, hide and show alike, draws what the second batch draws
// afresh: the same shown quads in the same order, bit for bit, and the same pixels.
class WorldTextBatchPinchTest : public WorldTextBatchKeptTest {
 protected:
  WorldTextBatchPinchTest() : renderer(Engine::Render::Renderer::Get()) { renderer.CreateHeadless(kWidth, kHeight); }
  struct Step {
    const char* name;
    float scale;
    Engine::Vector3 position;
    bool rewrites;  // the kept list made again (else: the same list, its glyphs where they were)
    // Made on both boards: the texts and the batch of one.
    std::function<void(std::vector<WorldText*>&, WorldTextBatch&)> change = nullptr;
    bool otherTargetFirst = false;  // a capture 1.5 times larger draws the batch before the step
    // The step whose list is handed again, its glyphs where they were then (a pixel size's
    // drawing kept while the pinch was elsewhere).
    const char* handsAgain = nullptr;
  };
  std::vector<uint8_t> Pixels(const Engine::Render::DrawList& list, const Engine::Render::Affine2D& listToTarget) {
    auto target = Engine::RenderTexture::Create(kWidth, kHeight);
    renderer.Render(list, *target, Engine::Color{0.1f, 0.2f, 0.3f, 1}, std::nullopt, listToTarget);
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth * kHeight * 4));
    EXPECT_TRUE(renderer.ReadPixels(target.get(), {0, 0, kWidth, kHeight}, rgba.data(), kWidth * 4));
    return rgba;
  }
  void Pinch(const std::vector<Step>& steps) {
    MakeBoard();
    JoinAll(batch);
    WorldTextBatch* fresh = batch;
    GameObject* freshBoard = board;
    std::vector<WorldText*> freshTexts = std::move(this->texts);
    this->texts.clear();
    MakeBoard();
    JoinAll(batch);
    const Engine::Render::DrawList* lastList = nullptr;
    std::vector<Engine::Render::Vertex> lastVertices;
    std::map<std::string, std::pair<const Engine::Render::DrawList*, std::vector<Engine::Render::Vertex>>> handed;
    auto sameGlyphs = [](auto& l, auto& r) { return l.position == r.position && l.uv == r.uv; };
    for (const Step& step : steps) {
      SCOPED_TRACE(step.name);
      if (step.otherTargetFirst) {
        Engine::Render::DrawList capture;
        batch->DrawInto(Engine::Matrix4x4::Scale({1.5f, 1.5f, 1}), kWidth, kHeight, capture);
      }
      for (GameObject* b : {board, freshBoard}) {
        b->GetTransform().SetLocalScale({step.scale, step.scale, step.scale});
        b->GetTransform().SetPosition(step.position);
      }
      if (step.change) {
        step.change(this->texts, *batch);
        step.change(freshTexts, *fresh);
      }
      const WorldTextBatch::ScreenDrawing drawing = batch->DrawForScreen(worldToTarget, kWidth, kHeight);
      const auto vertices = drawing.list->Vertices();
      if (step.handsAgain) {
        const auto& [list, glyphs] = handed.at(step.handsAgain);
        EXPECT_EQ(drawing.list.get(), list);
        EXPECT_TRUE(std::ranges::equal(vertices, glyphs, sameGlyphs)) << "the glyphs are where they were then";
      } else if (!step.rewrites) {
        EXPECT_EQ(drawing.list.get(), lastList);
        EXPECT_TRUE(std::ranges::equal(vertices, lastVertices, sameGlyphs)) << "the kept glyphs are where they were";
      }
      lastList = drawing.list.get();
      lastVertices.assign(vertices.begin(), vertices.end());
      handed[step.name] = {lastList, lastVertices};
      Engine::Render::DrawList onTarget;
      onTarget.Append(*drawing.list, drawing.listToTarget);
      Engine::Render::DrawList expected;
      fresh->DrawInto(worldToTarget, kWidth, kHeight, expected);
      ASSERT_FALSE(ShownQuads(expected).empty());
      EXPECT_TRUE(ShownQuads(onTarget) == ShownQuads(expected));
      EXPECT_TRUE(Pixels(*drawing.list, drawing.listToTarget) == Pixels(expected, {}));
    }
  }
  static auto Hide(int i) {
    return [i](std::vector<WorldText*>& texts, WorldTextBatch&) { texts[i]->GetGameObject().SetActive(false); };
  }
  static auto Show(int i) {
    return [i](std::vector<WorldText*>& texts, WorldTextBatch&) { texts[i]->GetGameObject().SetActive(true); };
  }
  static auto MoveSlot(int i, Engine::Vector3 to) {
    return [i, to](std::vector<WorldText*>& texts, WorldTextBatch&) {
      texts[i]->GetTransform().Parent()->SetLocalPosition(to);
      texts[i]->NotePoseChanged();
    };
  }
  static auto Alpha(int i, float alpha) {
    return [i, alpha](std::vector<WorldText*>& texts, WorldTextBatch& b) { b.SetAlpha(texts[i]->BatchPlace(), alpha); };
  }
  Engine::Render::Renderer& renderer;
};

TEST_F(WorldTextBatchPinchTest, APinchMovesTheKeptGlyphsWhereAFreshDrawPutsThem) {
  Pinch({
      {"as made", 2, {200, 150, 0}, true},
      {"pinched a little", 2.004f, {200, 150, 0}, false},  // the same pixel sizes
      {"and a little more", 2.008f, {201, 149, 0}, false},
      {"panned", 2.008f, {215, 140, 0}, false},
      {"a text hidden while pinching", 2.012f, {215, 140, 0}, false, Hide(1)},
      {"one faded and one made transparent", 2.016f, {214, 140, 0}, false,
       [](auto& texts, auto& b) {
         Alpha(3, 0.3f)(texts, b);
         Alpha(0, 0)(texts, b);
       }},
      {"a text hidden, the view still", 2.016f, {214, 140, 0}, false, Hide(5)},
      {"the faded one faded again", 2.016f, {214, 140, 0}, false, Alpha(3, 0.6f)},
      {"a hidden text shown again", 2.02f, {214, 140, 0}, true, Show(1)},
      {"a text transparent when drawn visible again", 2.02f, {214, 141, 0}, true, Alpha(0, 0.8f)},
      {"near the right-hand edge", 2.02f, {330, 141, 0}, true},
      {"texts across the edge, inside the margin", 2.02f, {395, 141, 0}, false},
      {"and one hidden there", 2.024f, {396, 141, 0}, false, Hide(4)},
      {"back over the edge", 2.024f, {340, 141, 0}, false},
      {"a text moved beyond the margin", 2.024f, {200, 150, 0}, true, MoveSlot(3, {240, 8, 0})},
      {"panned to it, out of the margin", 2.024f, {-40, -100, 0}, true},
      {"out of the margin", 2.024f, {200, 150, 0}, true},
      {"to another pixel size", 3.5f, {200, 150, 0}, true},
      {"some texts off the target", 3.5f, {40, 150, 0}, true},
      {"back on it", 3.44f, {200, 150, 0}, true},
      {"after a capture at the next size", 5.16f, {200, 150, 0}, true, nullptr, true},
      {"a text hidden after a capture", 5.16f, {201, 150, 0}, false, Hide(2), true},
  });
}

// A pinch back to a pixel size it left finds that size's drawing as it was, recoloured for what
// faded or hid meanwhile; a few sizes are kept, the least recently handed making room, and a
// change they cannot take in place draws anew.
TEST_F(WorldTextBatchPinchTest, APinchBackToAnEarlierPixelSizeHandsItsDrawingAgain) {
  Pinch({
      {"as made", 2, {200, 150, 0}, true},
      {"to the next pixel size", 3.62f, {200, 150, 0}, true},
      {"a text hidden there", 3.62f, {200, 150, 0}, false, Hide(1)},
      {"back to the first size, a text faded on the way", 2.004f, {201, 150, 0}, false, Alpha(3, 0.3f), false, "as made"},
      {"to the next size again", 3.62f, {200, 151, 0}, false, nullptr, false, "to the next pixel size"},
      {"a third size", 5.16f, {200, 150, 0}, true},
      {"a fourth, in place of the first", 7, {200, 150, 0}, true},
      {"back to the second", 3.62f, {200, 150, 0}, false, Alpha(0, 0), false, "to the next pixel size"},
      {"back to the first, drawn anew", 2, {200, 150, 0}, true},
      {"a hidden text shown again", 2, {200, 150, 0}, true, Show(1)},
      {"the second again, drawn anew", 3.62f, {200, 150, 0}, true},
  });
}

}  // namespace
