/*
 * Runs WorldText components against a live engine fixture. Three tests place texts in the scene,
 * let the WorldTexts service draw them into a DrawList and count the quads that come out; the last
 * follows a text's destroy listener instead. World units equal target pixels here, so a text's
 * position alone decides whether it is on the 400 by 300 screen. A list is passed to DrawAll again
 * without being cleared, and the counts rely on each draw replacing what the list held.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/text/world_text.h"
#include "engine/text/world_texts.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::GameObject;
using Engine::WorldText;

class WorldTextTest : public Testing::EngineTest {
 protected:
  static constexpr int kWidth = 400, kHeight = 300;
  // Screen pixels straight from world units, origin at the bottom-left.
  const Engine::Matrix4x4 worldToTarget = Engine::Matrix4x4::Identity();

  WorldText& Text(const std::string& content, Engine::Vector3 position, float alpha = 1) {
    auto& text = GameObject::Create("Number").AddComponent<WorldText>();
    text.GetTransform().SetPosition(position);
    text.SetFontSize(12);
    text.SetText(content);
    text.SetAlpha(alpha);
    return text;
  }
  Engine::WorldTexts& Texts() { return app.GetService<Engine::WorldTexts>(); }
  // A quad is two triangles, so six indices stand for one visible glyph.
  int Quads(const Engine::Render::DrawList& list) { return static_cast<int>(list.Indices().size() / 6); }
};

TEST_F(WorldTextTest, TextsOfOneContentShareOneLayoutAndManyDrawInOneCommand) {
  std::vector<WorldText*> texts;
  // The grid keeps all the texts on screen: x runs from 20 to 20 + 35 * 10 = 370 and y from 20 to
  // 20 + 27 * 9 = 263. A text outside would be culled and lower the quad count.
  for (int i = 0; i < 1000; ++i)
    texts.push_back(&Text(i % 2 ? "7" : "12", {static_cast<float>(20 + i % 36 * 10), static_cast<float>(20 + i / 36 * 9)}));
  Engine::Render::DrawList list;
  Texts().DrawAll(worldToTarget, kWidth, kHeight, list);
  EXPECT_EQ(Texts().LayoutCount(), 2u);
  // Odd indices hold "7", so these are two separate components that must return the very same
  // layout object, not equal copies.
  EXPECT_EQ(&texts[1]->Layout(), &texts[3]->Layout());
  EXPECT_EQ(Quads(list), 500 * 1 + 500 * 2);
  EXPECT_EQ(list.Commands().size(), 1u) << "every glyph comes from one atlas page on one layer and order";

  // A clone takes the template's look and shares its layout.
  auto& clone = GameObject::Create("Clone").AddComponent<WorldText>();
  clone.CopyFrom(*texts[1]);
  EXPECT_EQ(&clone.Layout(), &texts[1]->Layout());
  EXPECT_EQ(clone.FontSize(), 12);
}

TEST_F(WorldTextTest, HiddenOffScreenAndDisabledTextsEmitNothing) {
  Text("1", {50, 50});
  Text("2", {60, 50}, 0);             // transparent
  Text("3", {-200, 50});              // left of the screen
  Text("4", {50, kHeight + 200.0f});  // above it
  WorldText& disabled = Text("5", {70, 50});
  WorldText& inactive = Text("6", {80, 50});
  disabled.SetEnabled(false);
  inactive.GetGameObject().SetActive(false);
  Engine::Render::DrawList list;
  Texts().DrawAll(worldToTarget, kWidth, kHeight, list);
  EXPECT_EQ(Quads(list), 1);
  // Being enabled is separate from being visible: the transparent text and the two off-screen ones
  // still count, while the disabled and the inactive one do not.
  EXPECT_EQ(Texts().EnabledCount(), 4);

  // Removal from the middle of the list keeps the others drawn.
  disabled.SetEnabled(true);
  inactive.GetGameObject().SetActive(true);
  Engine::DestroyImmediate(&GameObject::Create("Gone").AddComponent<WorldText>().GetGameObject());
  Texts().DrawAll(worldToTarget, kWidth, kHeight, list);
  // Texts 1, 5 and 6 are visible now. The list already held one quad, so a draw that appended
  // would give 4.
  EXPECT_EQ(Quads(list), 3);
}

TEST_F(WorldTextTest, ASteadyFrameAllocatesNothing) {
  for (int i = 0; i < 200; ++i) Text(std::to_string(i % 10), {static_cast<float>(10 + i), 100});
  Engine::Render::DrawList list;
  Texts().DrawAll(worldToTarget, kWidth, kHeight, list);  // glyphs rasterised, buffers grown
  // Counting starts after the warm-up draw, because the first draw may allocate for glyphs and
  // buffers.
  Testing::AllocationCounter counter;
  for (int frame = 0; frame < 3; ++frame) {
    for (int i = 0; i < 10; ++i) Texts().DrawAll(worldToTarget, kWidth, kHeight, list);
  }
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace

namespace {

TEST_F(WorldTextTest, ItsOwnerHearsItGoEvenWhenItNeverWoke) {
  int gone = 0;
  // The lambda captures nothing, so its state comes in through the context pointer. The tags 1 and
  // 10 keep the calls apart in the sum: a missed or repeated call gives something other than 11.
  const auto listener = [](void* context, int tag) { *static_cast<int*>(context) += tag; };
  auto& awake = Engine::GameObject::Create("Awake");
  awake.AddComponent<Engine::WorldText>().SetDestroyListener(listener, &gone, 1);
  auto& parent = Engine::GameObject::Create("Hidden");
  parent.SetActive(false);
  auto& asleep = Engine::GameObject::Create("Asleep", &parent.GetTransform());
  asleep.AddComponent<Engine::WorldText>().SetDestroyListener(listener, &gone, 10);
  Engine::Destroy(awake);
  Engine::Destroy(parent);
  // Destroy only marks the objects, and the frame carries it out. It has to happen inside the test
  // body, since the listeners write to a local.
  Frame();
  EXPECT_EQ(gone, 11) << "each owner told once";
}

}  // namespace
