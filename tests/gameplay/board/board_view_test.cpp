// The board's loading, pairs, numbers, filters and layers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/text/world_text.h"
#include "engine/text/world_texts.h"
#include "foundation/events/events_manager.h"
#include "gameplay/board/slot_index_build.h"
#include "gameplay/events/gameplay_events.h"
#include "gameplay/paint/gem_extensions.h"
#include "gems/views/gem.h"
#include "tests/gameplay/board/board_test_support.h"

namespace {

using namespace Velmo::Gameplay::Sparvo;
using Velmo::Gems::ShapeType;
using Velmo::Utility::Events::EventsManager;

// Loads boards from small generated drawings and checks what they do to slots, gems, numbers and
// embosses. The usual path is LoadedBoard, then numbers or gems added through the board, then
// frames wherever a fade or a removal needs time. Pair changes are also followed through the
// global EventsManager, whose handlers write into this fixture: `events` keeps the order of the
// four pair events as text, and `boardEvents` counts BoardGemEvent. The last test skips
// LoadedBoard, because that helper waits for the slot index and the test must destroy the board
// during its build.
class BoardViewTest : public Testing::BoardTest {
 protected:
  BoardViewTest() {
    // Clears handlers left in the global manager before adding this fixture's own, so the counts
    // below start from a known state.
    EventsManager::ResetForTesting();
    EventsManager::RegisterEvent<BoardGemEvent>([this](const void*, const BoardGemEvent&) { ++boardEvents; });
    EventsManager::RegisterEvent<BoardGemAddingEvent>([this](const void*, const BoardGemAddingEvent&) { events += "adding "; });
    EventsManager::RegisterEvent<BoardGemAddedEvent>([this](const void*, const BoardGemAddedEvent&) { events += "added "; });
    EventsManager::RegisterEvent<BoardGemRemovingEvent>(
        [this](const void*, const BoardGemRemovingEvent&) { events += "removing "; });
    EventsManager::RegisterEvent<BoardGemRemovedEvent>(
        [this](const void*, const BoardGemRemovedEvent&) { events += "removed "; });
  }
  // The handlers capture `this`. This body runs before the base destructor destroys the scene, so
  // no event raised during that teardown can reach a fixture that is already gone.
  ~BoardViewTest() override { EventsManager::ResetForTesting(); }

  // The gem hangs under the board but belongs to no slot until it is put in a pair.
  Velmo::Gems::Gem& NewGem(BoardView& board, const std::string& id) {
    return GemExtensions::CreateGem(id, Depth::BACK, {}, &board.GetTransform(), true);
  }
  // Places the slots 100 units apart from x = -200, so three scales give x = -200, -100 and 0. A
  // slot's position in the list becomes its index on the board.
  static std::vector<Slot> Row(std::vector<float> scales) {
    std::vector<Slot> slots;
    for (size_t i = 0; i < scales.size(); ++i)
      slots.emplace_back(ShapeType::carre, 0.0f, scales[i], Engine::Vector2{static_cast<float>(i) * 100 - 200, 0});
    return slots;
  }

  // Counts log entries that contain the text; an entry that repeats it still adds one.
  int LogsContaining(std::string_view text) const {
    int n = 0;
    for (const auto& entry : log.Entries()) n += entry.message.find(text) != std::string::npos;
    return n;
  }

  int boardEvents = 0;
  std::string events;
};

TEST_F(BoardViewTest, LoadingSizesTheBoardToTheViewport) {
  BoardView& board = LoadedBoard(Model(Row({0.5f, 0.25f})), 1000);
  EXPECT_FLOAT_EQ(board.DrawingUnscaledSize, 800);
  EXPECT_FLOAT_EQ(board.UnscaledSize, 800);
  // The 800-unit drawing fills the 1000-unit viewport: 1000 / 800 = 1.25.
  EXPECT_FLOAT_EQ(board.DefaultScale, 1.25f);
  EXPECT_EQ(board.GetTransform().LocalScale(), Engine::Vector3(1.25f, 1.25f, 1.25f));
  EXPECT_FLOAT_EQ(board.MaxScale, 4) << "1 / the smallest slot scale";
  EXPECT_EQ(board.SlotCount(), 2);
  EXPECT_EQ(board.GetSlotById(1).Index(), 1);

  BoardView& small = LoadedBoard(Model(Row({1, 0.8f})), 1000);
  // The inverse of the smallest scale would be 1 / 0.8 = 1.25, but the zoom limit is held at 2.
  EXPECT_FLOAT_EQ(small.MaxScale, 2);

  BoardView& empty = LoadedBoard(Model({}), 1000);
  EXPECT_EQ(empty.SlotCount(), 0);
  EXPECT_TRUE(empty.IsCompleted());
  EXPECT_THROW(empty.GetSlotById(0), std::out_of_range);
  EXPECT_THROW(board.GetSlotById(-1), std::out_of_range);
}

TEST_F(BoardViewTest, SlotsTakeTheirEmbossAndMirroredCutsKeepUprightNumbers) {
  // Cut 9 a quarter turn counter-clockwise, and the first rotation whose emboss is mirrored.
  std::vector<Slot> slots{Slot(ShapeType::poire, 1.5707964f, 0.5f, {0, 0})};
  float mirroredTurn = -1;
  // Steps of pi / 6 try twelve rotations over one full turn and stop at the first match;
  // mirroredTurn stays -1 if none is found, which the assertion below catches.
  for (int step = 0; step < 12 && mirroredTurn < 0; ++step) {
    const Slot probe(ShapeType::poire, step * 0.5235988f, 0.5f, {});
    // One negative factor mirrors the emboss. Two would amount to a half turn, which leaves
    // writing the right way round, so the y factor must be positive.
    if (probe.GetEmbosseType("").xFactor < 0 && probe.GetEmbosseType("").yFactor > 0) mirroredTurn = step * 0.5235988f;
  }
  ASSERT_GE(mirroredTurn, 0);
  slots.emplace_back(ShapeType::poire, mirroredTurn, 0.5f, Engine::Vector2{100, 0});
  EXPECT_EQ(slots[0].GetEmbosseType("").name, "9_9");

  BoardView& board = LoadedBoard(Model(slots));
  BoardSlot& upright = board.GetSlotById(0);
  BoardSlot& mirrored = board.GetSlotById(1);
  EXPECT_EQ(upright.GetTransform().LocalScale(), Engine::Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_NEAR(upright.GetTransform().LocalEulerAngles().z, 90, 1e-3);
  EXPECT_EQ(mirrored.GetTransform().LocalScale(), Engine::Vector3(-0.5f, 0.5f, 0.5f));
  EXPECT_TRUE(upright.EmbossGPUSprite().IsInitialized());
  EXPECT_EQ(upright.EmbossGPUSprite().Renderer->GetAlphas(upright.EmbossGPUSprite()), (Engine::Vector4{1, 1, 0, 0}));
  EXPECT_FLOAT_EQ(upright.Scale(), 0.5f * 73);

  std::vector<BoardSlot*> both{&upright, &mirrored};
  board.AddNumbers(both, 3, Engine::Color::Black(), false);
  // The number's negative x scale cancels its slot's: -0.5 x -0.75 = 0.375, the same as 0.5 x 0.75
  // in the upright slot, so the digit is not mirrored.
  EXPECT_EQ(mirrored.Text()->GetTransform().LocalScale(), Engine::Vector3(-0.75f, 0.75f, 0));
  EXPECT_EQ(upright.Text()->GetTransform().LocalScale(), Engine::Vector3(0.75f, 0.75f, 0));
  EXPECT_NEAR(upright.Text()->GetTransform().EulerAngles().z, 0, 1e-3) << "the number stands upright";
  EXPECT_TRUE(upright.Text()->GetGameObject().ActiveSelf());
}

TEST_F(BoardViewTest, NumbersAreClonesOfOneTemplatePerText) {
  BoardView& board = LoadedBoard(Grid(10), 380);  // the whole board on screen
  // The templates are shared by all slots through a static function and may hold entries from
  // before, so the test measures the growth and not the total.
  const size_t templatesBefore = BoardSlot::TextTemplates().size();
  std::vector<int> ids;
  for (int i = 0; i < 50; ++i) ids.push_back(i);
  const std::vector<BoardSlot*> slots = board.GetSlotsById(ids);
  board.AddNumbers(slots, 7, Engine::Color::Black(), false);
  ASSERT_EQ(BoardSlot::TextTemplates().size(), templatesBefore + 1);
  Engine::WorldText* templateText = BoardSlot::TextTemplates().at("7").Get();
  ASSERT_NE(templateText, nullptr);
  EXPECT_FALSE(templateText->GetGameObject().ActiveSelf()) << "the template stays hidden";
  EXPECT_EQ(board.GetTextsToDestroyOnLeave().size(), 50u);
  for (BoardSlot* slot : slots) {
    ASSERT_NE(slot->Text(), nullptr);
    EXPECT_EQ(slot->Text()->GetTransform().Parent(), &slot->GetTransform());
    EXPECT_EQ(slot->Text()->Text(), "7");
  }
  EXPECT_EQ(&slots[0]->Text()->Layout(), &slots[49]->Text()->Layout()) << "clones share the layout";

  Engine::WorldText* first = slots[0]->Text();
  // The same number again, now in red and with a fade: the slot keeps its text object and takes
  // the new colour at once, while the alpha needs the frames below.
  board.AddNumbers(slots, 7, Engine::Color(1, 0, 0, 1), true);
  EXPECT_EQ(BoardSlot::TextTemplates().size(), templatesBefore + 1);
  EXPECT_EQ(slots[0]->Text(), first) << "the clone is reused";
  EXPECT_EQ(slots[0]->Text()->Color().r, 1);
  Frames(40);  // the fade in runs to its end
  EXPECT_FLOAT_EQ(slots[0]->Text()->Alpha(), 1);

  // Numbers destroyed on leaving are skipped by the zoom pass.
  Engine::GameObject* leaving = &slots[0]->Text()->GetGameObject();
  // Destroys one number behind the slot's back, as leaving the board would. The pass below has to
  // cope with the dead text, after which the slot reports none.
  for (Engine::GameObject* text : board.GetTextsToDestroyOnLeave())
    if (text == leaving) Engine::DestroyImmediate(text);
  board.UpdateNumbersScaleVisibility(0);
  EXPECT_EQ(slots[0]->Text(), nullptr);

  // The numbers draw in a handful of commands.
  Engine::Render::DrawList list;
  auto* camera = Engine::Camera::Main();
  // A minimum of 0 leaves the numbers visible at this scale, so they reach the draw list.
  board.UpdateNumbersScaleVisibility(0);
  app.GetService<Engine::WorldTexts>().DrawAll(camera->WorldToScreenMatrix(), kWidth, kHeight, list);
  // Of the 50 numbers, 49 are left, each one digit drawn as two triangles with six indices. The
  // limit of two commands shows that they are batched, not drawn one by one.
  EXPECT_GE(list.Indices().size(), 49u * 6);
  EXPECT_LE(list.Commands().size(), 2u);
}

TEST_F(BoardViewTest, NumberAlphaFollowsTheZoom) {
  // A slot of scale 0.2 on an 800-unit drawing: v = 0.2 x 73 x board scale / 800.
  BoardView& board = LoadedBoard(Model({Slot(ShapeType::carre, 0, 0.2f, {0, 0})}));
  std::vector<BoardSlot*> slots{&board.GetSlotById(0)};
  board.AddNumbers(slots, 1, Engine::Color::Black(), false);
  struct Case {
    float v, alpha;
  } cases[] = {{0.015f, 0}, {0.016f, 0}, {0.017f, 0.5f}, {0.018f, 1}, {0.05f, 1}};
  for (const Case& c : cases) {
    // Solves the formula above for the board scale: v = 0.017 gives 13.6 / 14.6, about 0.93, which
    // lies halfway between hidden at 0.016 and opaque at 0.018.
    const float scale = c.v * 800 / (0.2f * 73);
    board.GetTransform().SetLocalScale({scale, scale, scale});
    board.UpdateNumbersScaleVisibility(0.016f);
    EXPECT_NEAR(slots[0]->Text()->Alpha(), c.alpha, 2e-3) << c.v;
    // The overload that takes a list of slots must agree with the one for the whole board.
    board.UpdateNumbersScaleVisibility(slots, 0.016f);
    EXPECT_NEAR(slots[0]->Text()->Alpha(), c.alpha, 2e-3) << c.v;
  }
  // A minimum so large that the band vanishes in 32-bit floats hides every number.
  board.UpdateNumbersScaleVisibility(1e9f);
  EXPECT_EQ(slots[0]->Text()->Alpha(), 0);
}

TEST_F(BoardViewTest, ApplyProgressPlacesGemsAtOnceAndSkipsBadEntries) {
  BoardView& board = LoadedBoard(Grid(4));
  const auto ids = GemIds(2);
  // The 4 x 4 grid has indices 0 to 15, so 16 and -1 are out of range, and slot 3 asks for an
  // unknown gem. That leaves three gems placed and three errors.
  board.ApplyProgress({{0, ids[0]}, {5, ids[1]}, {15, ids[0]}, {16, ids[0]}, {-1, ids[0]}, {3, "no-such-gem"}});
  EXPECT_EQ(board.Pairs.size(), 3u);
  EXPECT_EQ(boardEvents, 0) << "a restored progress raises no event";
  for (int index : {0, 5, 15}) {
    BoardSlot& slot = board.GetSlotById(index);
    EXPECT_EQ(slot.State(), BoardSlotState::Filled);
    // The placed gem stands in for its slot: the slot's object is switched off, and the gem takes
    // its position and its scaled width.
    EXPECT_FALSE(slot.GetGameObject().ActiveSelf());
    const Velmo::Gems::Gem& gem = *board.Pairs.at(index).gem;
    EXPECT_EQ(gem.GetTransform().Position(), slot.GetTransform().Position());
    EXPECT_FLOAT_EQ(gem.Size().x, slot.Scale());
  }
  EXPECT_EQ(board.GetSlotById(3).State(), BoardSlotState::Empty);
  int gems = 0;
  // Looks at the board's children and not at Pairs, since a gem whose creation failed halfway
  // could stay in the scene without being in a pair.
  for (Engine::Transform* child : board.GetTransform().Children())
    gems += child->GetGameObject().GetComponent<Velmo::Gems::Gem>() != nullptr;
  EXPECT_EQ(gems, 3) << "the unknown gem left no object behind";
  Frames(2);  // the gem manager walks only whole gems
  EXPECT_EQ(log.Messages(Engine::LogType::Error).size(), 3u) << "each bad entry is logged";
  board.ApplyProgress({{0, ids[1]}});
  EXPECT_EQ(board.Pairs.at(0).gem->ID(), ids[0]) << "a slot that holds a gem keeps it";
}

TEST_F(BoardViewTest, PairRules) {
  BoardView& board = LoadedBoard(Grid(4));
  const auto ids = GemIds(2);
  BoardSlot& slot = board.GetSlotById(2);

  // CreatePair reserves the slot and raises the adding event; the pair is entered in Pairs, with
  // the added event, only by AddPair. A flight can run between the two calls.
  BoardViewPair first = board.CreatePair(slot, NewGem(board, ids[0]));
  EXPECT_EQ(slot.State(), BoardSlotState::Filling);
  EXPECT_FALSE(board.Pairs.contains(2)) << "a flying gem is not placed";
  EXPECT_TRUE(board.AddPair(first));
  EXPECT_EQ(slot.State(), BoardSlotState::Filled);
  // Built directly, without CreatePair, so it raises no adding event, either here or when it is
  // added successfully further down.
  BoardViewPair second{slot, NewGem(board, ids[1])};
  EXPECT_FALSE(board.AddPair(second));
  EXPECT_EQ(board.Pairs.at(2), first);
  // The refused second pair has raised nothing.
  EXPECT_EQ(events, "adding added ");

  // The first gem flies off; the slot is painted again before that flight ends.
  events.clear();
  EXPECT_TRUE(board.RemovePair(first));
  EXPECT_EQ(slot.State(), BoardSlotState::Empty);
  EXPECT_TRUE(board.AddPair(second));
  // The slot now holds the second gem, so DestroyPair must compare the pair itself. Going by slot
  // index alone, it would take the new gem out and empty the slot.
  board.DestroyPair(first);
  EXPECT_EQ(board.Pairs.at(2), second) << "the end of the old flight leaves the new gem placed";
  EXPECT_EQ(slot.State(), BoardSlotState::Filled);
  // One event from each call: RemovePair raises removing, AddPair added, and DestroyPair removed.
  EXPECT_EQ(events, "removing added removed ");

  // A pair created but never added: the gem goes and only the removed event is raised.
  events.clear();
  BoardSlot& other = board.GetSlotById(3);
  BoardViewPair unplaced = board.CreatePair(other, NewGem(board, ids[0]));
  // Drops the adding event that CreatePair has just raised, so that what follows comes from
  // DestroyPair alone.
  events.clear();
  board.DestroyPair(unplaced);
  Frame();
  // Destroying a pair that was never placed does not touch the slot's state, so a caller that
  // gives up a flight still finds the slot Filling.
  EXPECT_EQ(other.State(), BoardSlotState::Filling);
  EXPECT_FALSE(unplaced.gem);
  EXPECT_EQ(events, "removed ");

  board.DestroyAllPairs();
  EXPECT_TRUE(board.Pairs.empty());
  EXPECT_EQ(slot.State(), BoardSlotState::Empty);
}

TEST_F(BoardViewTest, FiltersAndTheMostUsedGem) {
  BoardView& board = LoadedBoard(Grid(4));
  const auto ids = GemIds(2);
  EXPECT_EQ(board.GetMostUsedGemId(), std::nullopt);
  board.ApplyProgress({{1, ids[0]}, {4, ids[1]}, {6, ids[1]}, {9, ids[0]}});
  // Both gems are used twice; ids[0] wins because it is met first, at slot 1, before ids[1] at
  // slot 4.
  EXPECT_EQ(board.GetMostUsedGemId(), ids[0]) << "ties go to the group met first";

  board.SetFiltersFromType(ShapeType::ovale);
  // No slot of the grid has this shape, which gives an empty filter and not an error.
  EXPECT_TRUE(board.Filters().empty());
  EXPECT_TRUE(board.GetFilteredEmbosses().empty());

  board.SetFiltersFromGemId(ids[1]);
  EXPECT_EQ(board.Filters(), (std::vector<int>{4, 6}));
  const int picked[] = {9, 0, 1, 2};
  board.SetFilters(picked);
  const auto embosses = board.GetFilteredEmbosses();
  // Slots 1 and 9 hold gems, so of the four picked slots only 0 and 2 still have an emboss to
  // return.
  ASSERT_EQ(embosses.size(), 2u);
  EXPECT_EQ(embosses[0]->Index(), 0);
  EXPECT_EQ(embosses[1]->Index(), 2);
  EXPECT_EQ(board.GetFilteredEmbosses(1, 2).size(), 1u);
  EXPECT_THROW(board.GetFilteredEmbosses(3, 2), std::out_of_range);
  const auto filtered = board.ToFiltered(board.Slots());
  // Unlike the emboss query, ToFiltered keeps filled slots, so 1 and 9 are included. The order is
  // that of the slots passed in, which puts 0 first although 9 was picked first.
  ASSERT_EQ(filtered.size(), 4u);
  EXPECT_EQ(filtered[0]->Index(), 0) << "in input order";
  board.ClearFilters();
  // An empty filter lets nothing through; it does not mean that filtering is off.
  EXPECT_TRUE(board.ToFiltered(board.Slots()).empty());
}

TEST_F(BoardViewTest, FadesAndSlotStates) {
  BoardView& board = LoadedBoard(Grid(2));
  std::vector<BoardSlot*> slots = board.Slots();
  board.AddNumbers(slots, 4, Engine::Color::Black(), false);
  board.FadeOutEmbosses(slots);
  board.FadeOutNumbers(slots);
  Frames(40);
  // This copy is a handle: the alphas are read from the renderer on each call, so it also shows
  // the later changes.
  const EmbossSprite emboss = slots[0]->EmbossGPUSprite();
  EXPECT_EQ(emboss.Renderer->GetAlphas(emboss).x, 0) << "faded out embosses are hidden";
  EXPECT_FALSE(slots[0]->Text()->GetGameObject().ActiveSelf());
  board.FadeInEmbosses(slots);
  Frames(40);
  EXPECT_EQ(emboss.Renderer->GetAlphas(emboss), (Engine::Vector4{1, 1, 0, 0}));

  // SetFilled and SetEmptying take effect at once, unlike the fades above, so no frames are run
  // between them and the checks.
  slots[0]->SetFilled();
  EXPECT_EQ(emboss.Renderer->GetAlphas(emboss).x, 0);
  EXPECT_FALSE(slots[0]->GetGameObject().ActiveSelf());
  slots[0]->SetEmptying();
  EXPECT_TRUE(slots[0]->IsEmpty());
  EXPECT_TRUE(slots[0]->GetGameObject().ActiveSelf());
  EXPECT_EQ(emboss.Renderer->GetAlphas(emboss).x, 1);

  slots[1]->SetSelectionOverlay(Velmo::Gameplay::Sparvo::BoardTemplates::PaperSprite(), {20, 20});
  slots[1]->SetSelectionOverlayAlpha(0.5f);
  EXPECT_FLOAT_EQ(slots[1]->SelectionOverlay()->GetColor().a, 0.25f) << "half the configured alpha of 0.5";
  // Setting an overlay and its alpha does not show it; its object stays inactive.
  EXPECT_FALSE(slots[1]->SelectionOverlay()->GetGameObject().ActiveSelf());
  slots[1]->SetSelected(true);  // no selected style configured: the unknown style is logged once
}

TEST_F(BoardViewTest, MissingAssetsAreLoggedOnceAndDrawNothing) {
  BoardView::Config config;
  config.BoardSlotConfig.FontStyle = "Missing";
  config.EmbossVariant = "nosuchvariant";
  // LoadedBoard replaces the font style only when it is empty, so "Missing" gets through to the
  // fixture's resolver, which finds no style for it.
  BoardView& board = LoadedBoard(Grid(3), 1000, false, config);
  EXPECT_FALSE(board.GetSlotById(0).EmbossGPUSprite().IsInitialized());
  // All nine slots ask for the same missing font, and all nine lacked the same emboss on loading,
  // yet each problem may be logged just once.
  board.AddNumbers(board.Slots(), 2, Engine::Color::Black(), false);
  EXPECT_EQ(LogsContaining("Missing emboss sprite"), 1);
  EXPECT_EQ(LogsContaining("Unknown font style \"Missing\""), 1);
}

TEST_F(BoardViewTest, DestroyingTheBoardWhileItsIndexIsBuiltIsSafe) {
  std::weak_ptr<DrawingModel> model;
  // Whether the worker has finished by the time the board is destroyed depends on thread timing,
  // so several rounds give both outcomes a chance.
  for (int round = 0; round < 6; ++round) {
    auto grid = Grid(200);
    model = grid;
    BoardView& board = NewBoard();
    // Moving the grid in leaves the test with a weak reference only, so it can tell later whether
    // anything still owns the model.
    board.LoadBoard(std::move(grid), 1, 1, 1000, false, {});
    // Shares ownership of the build, so it can still be examined after the board has been
    // destroyed.
    std::shared_ptr<SlotIndexBuild> build = board.IndexBuild();
    Engine::DestroyImmediate(&board.GetGameObject());
    Frame();
    // Destroying the board marks the build as cancelled even if the worker had already finished.
    EXPECT_TRUE(build->Cancelled());
    // The worker must be done before Index() is read; it may have published an index or given up
    // without one.
    build->Wait();
    // Whether the worker finished first or saw the cancel, what it holds is its own and alive.
    if (const SlotIndex* index = build->Index()) {
      int found = 0;
      // The envelope covers the whole drawing, so the search has to visit all 200 x 200 = 40,000
      // slots, which also reads the memory the index relies on.
      index->tree.Search(Envelope(-1e9, -1e9, 1e9, 1e9), [&](const Slot&) { ++found; });
      EXPECT_EQ(found, 40000);
      EXPECT_FALSE(model.expired()) << "the published index keeps the model";
    }
    // Releases the test's own hold on the build. If the model still lived after this, the
    // destroyed board or its worker would be keeping it.
    build.reset();
    EXPECT_TRUE(model.expired()) << "the model goes with the last owner";
  }
}

}  // namespace
