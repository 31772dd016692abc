/*
 * Checks the pool that serves small pieces by size class, and the scene objects made from it. The
 * first test asks the pool directly: a freed piece must come back for its own class and not for a
 * neighbouring one, and sizes above 1024 go to the heap. The scene tests then create and destroy
 * objects to show that steady play stops allocating, that a Ref stays null when its target's
 * address is reused, and that the life records Refs rely on are packed together yet end
 * separately.
 */
#include "engine/core/pooled_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>

#include "engine/core/game_object.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/engine_test.h"

namespace {

bool Aligned(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 16 == 0; }

TEST(PooledMemoryTest, AFreedPieceServesTheNextRequestOfItsSizeClassOnly) {
  struct Case {
    std::size_t size, sameClass, otherClass;
  };
  // Each case straddles a 16-byte class edge: 1 and 16 share a class and 17 starts the next; 1000
  // and 1008 share one, which 1009 to 1024 do not. 1024 is the last pooled size.
  for (const Case& c : {Case{1, 16, 17}, Case{17, 32, 33}, Case{1000, 1008, 1024}, Case{1024, 1009, 1000}}) {
    void* piece = Engine::PooledMemory::Allocate(c.size);
    ASSERT_TRUE(Aligned(piece)) << c.size;
    std::memset(piece, 0xAB, c.size);
    Engine::PooledMemory::Free(piece, c.size);
    // Asked for first, while the freed piece is still available: if the two sizes shared a class,
    // this request would take it.
    void* other = Engine::PooledMemory::Allocate(c.otherClass);
    EXPECT_NE(other, piece) << c.size << " then " << c.otherClass;
    void* same = Engine::PooledMemory::Allocate(c.sameClass);
    EXPECT_EQ(same, piece) << c.size << " then " << c.sameClass;
    // Free is told the size as well, so a piece goes back with the size it was last asked for.
    Engine::PooledMemory::Free(same, c.sameClass);
    Engine::PooledMemory::Free(other, c.otherClass);
  }
  // Larger pieces are the heap's.
  Testing::AllocationCounter counter;
  void* large = Engine::PooledMemory::Allocate(1025);
  EXPECT_EQ(counter.Count(), 1u);
  Engine::PooledMemory::Free(large, 1025);
}

struct Ticker final : Engine::Component {
  void Update() override { ++ticks; }
  int ticks = 0;
};

class PooledSceneTest : public Testing::EngineTest {};

TEST_F(PooledSceneTest, MakingAndDestroyingObjectsInSteadyPlayAllocatesNothing) {
  auto cycle = [this] {
    auto& object = Engine::GameObject::Create("Gem");
    object.AddComponent<Ticker>();
    // Destroy waits for the end of a frame, so the second Frame below is what gives the memory
    // back before the next cycle.
    Frame();
    Engine::Destroy(&object);
    Frame();
  };
  for (int i = 0; i < 50; ++i) cycle();  // the scene's lists find their room
  Testing::AllocationCounter counter;
  for (int i = 0; i < 100; ++i) cycle();
  EXPECT_EQ(counter.Count(), 0u);
}

TEST_F(PooledSceneTest, ARefToADestroyedObjectStaysNullWhenAnotherTakesItsMemory) {
  auto& first = Engine::GameObject::Create("First");
  Ticker& old = first.AddComponent<Ticker>();
  // Taken while the component still lives; after the destruction the address is only compared, not
  // followed.
  const void* oldAddress = &old;
  Engine::Ref<Ticker> stale(old);
  Engine::DestroyImmediate(&first);
  auto& second = Engine::GameObject::Create("Second");
  Ticker& fresh = second.AddComponent<Ticker>();
  Engine::Ref<Ticker> live(fresh);
  EXPECT_EQ(static_cast<const void*>(&fresh), oldAddress);  // the memory was reused at once
  EXPECT_EQ(stale.Get(), nullptr);
  EXPECT_EQ(live.Get(), &fresh);
}

TEST_F(PooledSceneTest, LivesOfObjectsMadeTogetherShareCacheLinesAndEachStillEndsAlone) {
  // Four objects with their transforms and two components each: sixteen lives.
  std::vector<Engine::GameObject*> objects;
  std::vector<Engine::Ref<Ticker>> tickers;
  // Line numbers, a life's address divided by kLineBytes; the set keeps a shared line once.
  std::set<std::uintptr_t> lines;
  for (int i = 0; i < 4; ++i) {
    auto& object = Engine::GameObject::Create("Gem");
    tickers.emplace_back(object.AddComponent<Ticker>());
    tickers.emplace_back(object.AddComponent<Ticker>());
    objects.push_back(&object);
    for (const Engine::Object* o : {static_cast<const Engine::Object*>(&object),
                                    static_cast<const Engine::Object*>(&object.GetTransform()),
                                    static_cast<const Engine::Object*>(tickers[tickers.size() - 2].Get()),
                                    static_cast<const Engine::Object*>(tickers.back().Get())})
      lines.insert(reinterpret_cast<std::uintptr_t>(o->Life().get()) / Engine::PooledMemory::kLineBytes);
  }
  EXPECT_LE(lines.size(), 4u) << "sixteen lives in a few lines, not one line each";
  // A life that ends leaves its neighbours on the line as they were, and the reverse.
  Engine::Ref<Engine::Transform> transform(objects[1]->GetTransform());
  // Entries 2i and 2i + 1 of tickers belong to objects[i], so this ends the second ticker of
  // objects[1] while its first and its transform go on.
  Engine::DestroyImmediate(tickers[3].Get());
  EXPECT_EQ(tickers[3].Get(), nullptr);
  EXPECT_NE(tickers[2].Get(), nullptr);
  EXPECT_EQ(transform.Get(), &objects[1]->GetTransform());
  // Takes both of its own tickers, 0 and 1, and must leave those of objects[1] alone.
  Engine::DestroyImmediate(objects[0]);
  EXPECT_EQ(tickers[0].Get(), nullptr);
  EXPECT_EQ(tickers[1].Get(), nullptr);
  EXPECT_NE(tickers[2].Get(), nullptr);
  EXPECT_EQ(transform.Get(), &objects[1]->GetTransform());
}

}  // namespace
