#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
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
  // The quads of a list, each as its four vertices, in an order of their own (a batch draws
  // its texts in the order of their places).
  static std::vector<std::array<Engine::Render::Vertex, 4>> SortedQuads(const Engine::Render::DrawList& list) {
    std::vector<std::array<Engine::Render::Vertex, 4>> quads(list.Vertices().size() / 4);
    for (size_t i = 0; i < quads.size(); ++i)
      for (size_t k = 0; k < 4; ++k) quads[i][k] = list.Vertices()[i * 4 + k];
    std::sort(quads.begin(), quads.end(), [](const auto& l, const auto& r) {
      return std::pair(l[0].position.x, l[0].position.y) < std::pair(r[0].position.x, r[0].position.y);
    });
    return quads;
  }
  static void ExpectSameQuads(const Engine::Render::DrawList& batched, const Engine::Render::DrawList& alone) {
    const auto b = SortedQuads(batched), a = SortedQuads(alone);
    ASSERT_EQ(b.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i)
      for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(b[i][k].position.x, a[i][k].position.x, 1e-3) << i;
        EXPECT_NEAR(b[i][k].position.y, a[i][k].position.y, 1e-3) << i;
        EXPECT_EQ(b[i][k].uv, a[i][k].uv) << i;
        EXPECT_EQ(b[i][k].color, a[i][k].color) << i;
      }
    ASSERT_EQ(batched.Commands().size(), alone.Commands().size());
    for (size_t i = 0; i < alone.Commands().size(); ++i)
      EXPECT_EQ(batched.Commands()[i].texture.Get(), alone.Commands()[i].texture.Get());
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
