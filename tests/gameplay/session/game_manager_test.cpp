/*
 * Boots a game manager over an off-centre viewport and checks what it owns: the collider, board
 * and mask, the stacks of modes and gesture handlers, the element registry, the progress and the
 * viewport's scale. Tests call Booted first, which returns once the board's index is ready, and
 * then use the manager directly. Order of calls is proved through a journal string shared by all
 * recorders of a test, other effects through registered events. Those events are global, so the
 * fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_mask.h"
#include "engine/tween/tweening.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"
#include "foundation/events/events_manager.h"
#include "gameplay/config/settings_assets.h"
#include "gameplay/events/gameplay_events.h"
#include "gameplay/modes/i_game_mode.h"
#include "gameplay/session/game_manager.h"
#include "gems/views/scene_gem_impl.h"
#include "gameplay/session/i_game_gesture_delegate.h"
#include "gems/views/gem.h"
#include "tests/gameplay/board/board_test_support.h"
#include "ui/controllers/ui_view.h"

namespace {

using namespace Velmo::Gameplay::Sparvo;
using Velmo::Utility::Events::EventsManager;

// A mode or handler that writes what happens to it into a shared journal.
struct Recorder final : IGameMode, IGameGestureDelegate {
  // The journal is held by reference, so recorders of one test write into the same string and
  // their relative order shows.
  Recorder(std::string name_, std::string& journal_) : name(std::move(name_)), journal(journal_) {}
  // One override answers for both interfaces, so the entry alone cannot tell a mode from a
  // handler; the tests name modes in capitals and handlers in small letters.
  void Enable(GameManager&) override { journal += "+" + name + " "; }
  void Disable() override { journal += "-" + name + " "; }
  std::string name;
  std::string& journal;
};

class GameManagerTest : public Testing::BoardTest {
 protected:
  GameManagerTest() {
    EventsManager::ResetForTesting();
    auto& object = Engine::UI::CreateUIObject("Viewport");
    // Centred at y -40 and 520 high, the viewport spans y -300 to 220, and x -200 to 200. Being
    // off-centre, it shows whether objects really follow it rather than the origin.
    object.GetTransform().SetPosition({0, -40, 0});
    static_cast<Engine::UI::RectTransform&>(object.GetTransform()).SetSizeDelta({400, 520});
    viewport = &object.AddComponent<Velmo::UI::UIView>();
  }
  ~GameManagerTest() override {
    // The manager is destroyed while the viewport it was booted on still exists.
    if (manager) manager->Destroy();
    EventsManager::ResetForTesting();
  }
  // Progress maps a slot index to a gem id; an empty name leaves the collider with its default
  // one.
  GameManager& Booted(std::map<int32_t, std::string> progress = {}, const std::string& name = "") {
    manager = std::make_unique<GameManager>(Grid(10), DrawingProgress(std::move(progress)));
    manager->Boot(*viewport, {}, 0.9f, 1, name, false);
    manager->Board()->WaitForIndex();
    return *manager;
  }
  std::shared_ptr<Recorder> Make(const std::string& name) { return std::make_shared<Recorder>(name, journal); }

  Velmo::UI::UIView* viewport = nullptr;
  std::unique_ptr<GameManager> manager;
  std::string journal;
};

TEST_F(GameManagerTest, BootMakesTheGameObjectsOverTheViewportAndLoadsTheProgress) {
  const auto ids = GemIds(1);
  GameManager& game = Booted({{0, ids[0]}, {7, ids[0]}});
  Engine::GameObject& collider = *game.GameGestureCollider();
  EXPECT_EQ(collider.Name(), "SparvoGameplay Instance");
  EXPECT_EQ(collider.GetTransform().Position(), Engine::Vector3(0, -40, 0));
  const auto* box = collider.GetComponent<Engine::BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsTrigger());
  EXPECT_EQ(box->Size(), Engine::Vector2(400, 520));
  // The top edge lies at -40 + 260 = 220, so y 210 is inside and 230 in the next check is outside.
  EXPECT_EQ(Engine::Physics2D::OverlapPoint({190, 210}), box) << "a touch inside the viewport finds the board";
  EXPECT_EQ(Engine::Physics2D::OverlapPoint({0, 230}), nullptr);

  BoardView& board = *game.Board();
  EXPECT_EQ(board.GetTransform().Parent(), &collider.GetTransform());
  EXPECT_EQ(board.SlotCount(), 100);
  // The 0.9 is the value Booted passes to Boot: 400 / (800 / 0.9) = 0.45, which makes 800 units
  // cover 360, or 0.9 of the 400 width. Using the height of 520 would give 0.585.
  EXPECT_FLOAT_EQ(board.DefaultScale, 400 / (800 / 0.9f)) << "the smaller side of the viewport";
  EXPECT_EQ(board.Pairs.size(), 2u);
  EXPECT_EQ(game.GetProgress().Content().size(), 2u);

  Engine::SpriteMask& mask = *game.SpriteMask();
  EXPECT_EQ(mask.GetGameObject().Name(), "GameMask");
  EXPECT_EQ(mask.GetTransform().Parent(), &viewport->GetTransform());
  EXPECT_TRUE(mask.IsCustomRangeActive());
  const int board_ = Engine::SortingLayers::NameToIndex("Sparvo Board");
  const int vfx = Engine::SortingLayers::NameToIndex("Sparvo VFX");
  EXPECT_TRUE(mask.Covers(board_, 1));
  // The mask's range leaves out its back bound but includes its front one: -10 is not covered,
  // while 100 in the VFX layer is and 101 is not.
  EXPECT_FALSE(mask.Covers(board_, -10)) << "the back bound is not covered";
  EXPECT_TRUE(mask.Covers(vfx, 100));
  EXPECT_FALSE(mask.Covers(vfx, 101));
  EXPECT_EQ(mask.GetTransform().LocalScale(), Engine::Vector3(400, 520, 0));

  // The objects follow the viewport view.
  viewport->SetEnabled(false);
  // Switching the view off deactivates the collider's object, and the board, as its child, goes
  // with it.
  EXPECT_FALSE(collider.ActiveSelf());
  viewport->SetEnabled(true);
  EXPECT_TRUE(collider.ActiveSelf());
}

TEST_F(GameManagerTest, ANamedGameNamesItsCollider) {
  EXPECT_EQ(Booted({}, "Replay").GameGestureCollider()->Name(), "Replay");
}

TEST_F(GameManagerTest, ModesAndHandlersStackAndComeBack) {
  GameManager& game = Booted();
  int starts = 0;
  EventsManager::RegisterEvent<GameStartEvent>([&](const void*, const GameStartEvent& e) {
    ++starts;
    // The event must go out after the new mode has become current, otherwise a listener asking the
    // game would get the previous one.
    EXPECT_EQ(e.gameMode, game.GameMode());
  });
  game.Start(Make("A"), Make("a"));
  game.Start(Make("B"), Make("b"));
  // On the second Start the old mode is disabled before the new one is enabled, and the mode is
  // exchanged completely before the handler.
  EXPECT_EQ(journal, "+A +a -A +B -a +b ");
  EXPECT_EQ(starts, 2);
  journal.clear();
  EXPECT_TRUE(game.ResetGameMode());
  EXPECT_EQ(journal, "-B +A ");
  // False means that no earlier mode was left to return to, yet A is still taken off, so the
  // current mode becomes null.
  EXPECT_FALSE(game.ResetGameMode());
  EXPECT_EQ(game.GameMode(), nullptr);

  journal.clear();
  EXPECT_TRUE(game.ResetGestureDelegate());
  EXPECT_FALSE(game.ResetGestureDelegate());
  // Both resets show here: the first brings a back, the second disables it although it returns
  // false.
  EXPECT_EQ(journal, "-b +a -a ");
  EXPECT_EQ(game.GestureDelegate(), nullptr) << "no handler: gestures are ignored";
}

TEST_F(GameManagerTest, TheElementRegistryKeepsTheFirstOfEachType) {
  GameManager& game = Booted();
  int first = 1, second = 2;
  game.RegisterElement<int*>(&first);
  // The key is the type alone, so a second int* is refused whatever it points to, and the first
  // stays registered.
  EXPECT_THROW(game.RegisterElement<int*>(&second), std::invalid_argument);
  EXPECT_EQ(game.GetElement<int*>(), &first);
  EXPECT_EQ(game.GetElement<float*>(), nullptr);
  // Empties the registry. The fixture's destructor calls Destroy again on the same manager, so a
  // repeated call has to be harmless.
  game.Destroy();
  EXPECT_EQ(game.GetElement<int*>(), nullptr);
}

TEST_F(GameManagerTest, ProgressFollowsThePlacedGemsAndOutlivesTheBoard) {
  const auto ids = GemIds(2);
  GameManager& game = Booted({{3, ids[0]}});
  BoardView& board = *game.Board();
  // A gem in flight is not in the progress; once landed it is.
  auto& gem = Velmo::Gems::Gem::Instantiate(ids[1], &board.GetTransform());
  // Creating a pair only ties gem and slot together; the gem enters the progress with AddPair.
  BoardViewPair pair = board.CreatePair(board.GetSlotById(4), gem);
  EXPECT_EQ(game.GetProgress().Content(), (DrawingProgress::ContentMap{{3, ids[0]}}));
  board.AddPair(pair);
  const DrawingProgress::ContentMap both{{3, ids[0]}, {4, ids[1]}};
  EXPECT_EQ(game.GetProgress().Content(), both);
  // The text form, written from the board, is the last progress too.
  size_t placed = 0;
  // Entries are index,id joined by colons, and the call also reports through its argument how many
  // gems it wrote.
  EXPECT_EQ(game.GetProgressText(placed), "3," + ids[0] + ":4," + ids[1]);
  EXPECT_EQ(placed, 2u);
  // Destroyed at once rather than at the end of the frame, so the next GetProgress has no board to
  // read. The board reference must not be used after this.
  Engine::DestroyImmediate(&board.GetGameObject());
  EXPECT_EQ(game.GetProgress().Content(), both) << "the last progress, read back from its text";
}

TEST_F(GameManagerTest, AGemWithoutItsInfosIsNoProgressInEitherForm) {
  const auto ids = GemIds(1);
  GameManager& game = Booted({{3, ids[0]}});
  BoardView& board = *game.Board();
  // A gem never loaded with its data.
  Engine::GameObject& object = Engine::GameObject::Create("Gem");
  object.GetTransform().SetParent(&board.GetTransform(), false);
  // Adding the component directly, instead of using Gem::Instantiate, is what leaves GemInfos
  // null.
  auto& unknown = object.AddComponent<Velmo::Gems::SceneGemImpl>();
  ASSERT_EQ(unknown.GemInfos(), nullptr);
  board.AddPair(board.CreatePair(board.GetSlotById(4), unknown));
  // The board does count the gem, giving 2 pairs, while both forms of the progress give 1: the
  // number of pairs and the number of saved gems may differ.
  ASSERT_EQ(board.Pairs.size(), 2u);
  const DrawingProgress::ContentMap known{{3, ids[0]}};
  EXPECT_EQ(game.GetProgress().Content(), known);
  size_t placed = 0;
  EXPECT_EQ(game.GetProgressText(placed), "3," + ids[0]);
  EXPECT_EQ(placed, 1u);
  EXPECT_EQ(DrawingProgress::Deserialize(game.GetProgressText(placed)).Content(), known);
}

TEST_F(GameManagerTest, PinchesStayWithinTheInteractionBounds) {
  GameManager& game = Booted();
  BoardView& board = *game.Board();
  // Hides the fixture's viewport member; in this test the name means the configured scale limits.
  const auto& viewport = SparvoGameplayConfig::InstanceOrDefault()->viewport;
  const Engine::Vector2 centre{kWidth / 2.0f, kHeight / 2.0f};
  // Forty halvings go far beyond the limit, so the result shows the clamp and not the factor. The
  // interaction limits are the resting limits times their own factors, which lets a pinch
  // overshoot until the reset.
  for (int i = 0; i < 40; ++i) game.ScaleViewport(centre, 0.5f);
  EXPECT_NEAR(board.Scale(), viewport.minScale * viewport.interactionMinScale, 1e-5);
  for (int i = 0; i < 40; ++i) game.ScaleViewport(centre, 2);
  EXPECT_NEAR(board.Scale(), board.MaxScale * viewport.interactionMaxScale, 1e-3);
  game.ResetViewportScale(centre);
  Frames(30);
  EXPECT_NEAR(board.Scale(), board.MaxScale, 1e-3) << "settles back within [minScale, MaxScale]";

  // A pan moves the board by 0.9 of the finger's world movement.
  const Engine::Vector3 before = board.GetTransform().LocalPosition();
  game.MoveViewport(centre, {10, 0});
  // One pixel is one world unit here, so a finger movement of 10 shifts the board by 9.
  EXPECT_NEAR(board.GetTransform().LocalPosition().x - before.x, 9, 1e-3);
}

TEST_F(GameManagerTest, LeaveLandsTheGemsInFlightStopsTheFocusAndTellsTheGame) {
  GameManager& game = Booted();
  bool landed = false, left = false;
  // Starting at -1 lets the checks tell that the focus event really arrived.
  float focusDuration = -1, focusDelay = -1;
  EventsManager::RegisterEvent<GameLeaveEvent>([&](const void*, const GameLeaveEvent&) { left = true; });
  EventsManager::RegisterEvent<EmbossFocusEvent>([&](const void*, const EmbossFocusEvent& e) {
    focusDuration = e.duration;
    focusDelay = e.delay;
  });
  // Takes the part of a gem in flight: Leave finds flights by this tween id. With five seconds to
  // run and no frame advanced, it can complete only because Leave completes it.
  Engine::Tweening::Float(0, 1, 5, [](float) {}).SetId("PaintingSequence").OnComplete([&] { landed = true; });
  game.FocusEmptyEmboss(0.25f, 0, nullptr);
  EXPECT_FLOAT_EQ(focusDuration, BoardConfig::InstanceOrDefault()->gemFocusDuration);
  EXPECT_FLOAT_EQ(focusDelay, 0.25f);
  EXPECT_TRUE(game.Board()->IsFocusing());
  game.Leave();
  EXPECT_TRUE(landed);
  EXPECT_TRUE(left);
  EXPECT_FALSE(game.Board()->IsFocusing());
  EXPECT_FALSE(game.GesturesEnabled());
}

}  // namespace
