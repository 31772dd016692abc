/*
 * Checks what an artwork cell shows in each of its states, and the flying copy that carries its
 * picture to another screen. The first fixture holds one cell, which the tests fill again and
 * again as a scrolling grid would, so many checks are about what must not survive from the
 * previous artwork. The second fixture builds on it with a target view and looks in the scene for
 * flying copies. Timed checks count frames of a sixtieth of a second: 30 frames make 0.5 s.
 */
#include <gtest/gtest.h>

#include "browsing/cells/sparvo_cell_transition.h"
#include "browsing/cells/sparvo_view_cell.h"
#include "engine/tween/tweening.h"
#include "data/databases/sparvo_db.h"
#include "foundation/config/layout_facade.h"
#include "foundation/util/color_extensions.h"
#include "gems/vfx/effects/effects.h"
#include "tests/browsing/cells_test_support.h"
#include "ui/controllers/ui_factory.h"

namespace {

using Velmo::Sparvo::CreationStatus;
using Velmo::Sparvo::Drawing;
using Velmo::Sparvo::SparvoDB;
using Velmo::Sparvo::SparvoViewCell;

const Engine::Color kPink{0.9f, 0.3f, 0.5f, 1};

// A part that was never created counts as hidden, so the checks need no null test of their own.
bool Shown(const auto& part) { return part && part->GetGameObject().ActiveSelf(); }

class SparvoViewCellTest : public Testing::Cells::CellsTest {
 protected:
  SparvoViewCellTest() {
    cell = &Velmo::UI::UIFactory::Create<SparvoViewCell>(canvas);
    cell->SetSizeAndLayout({180, 180});
  }
  float PreviewAlpha() const { return cell->preview->Color().a; }

  SparvoViewCell* cell = nullptr;
};

// Levels 1 and 3 of the fox are completed, which gives the "2 / 3" of the last row. The fox is
// also marked new, so that row has both reasons for a badge and shows that only the counter
// appears. Without a colour the texts take the main text colour while the padlock turns white;
// with one, both take it.
TEST_F(SparvoViewCellTest, TheTopRightBadgeShowsTheCounterOrTheNewTagOrNothing) {
  const Engine::Color main = Velmo::Sparvo::Facade::mainConfig().mainTextColor;
  Played("fox_001_l1", CreationStatus::COMPLETED);
  Played("fox_001_l3", CreationStatus::COMPLETED);
  Drawing::UpdateNewDrawings({SparvoDB::GetDrawing("cat_001"), SparvoDB::GetDrawing("fox_001")});
  const struct {
    const char* drawing;
    std::optional<Engine::Color> color;
    bool badge, tag, counter;
    const char* counterText;
    Engine::Color textColor, padLock;
  } cases[] = {
      {"dog_001", std::nullopt, false, false, false, "", main, Engine::Color::White()},
      {"cat_001", std::nullopt, true, true, false, "", main, Engine::Color::White()},
      {"cat_001", kPink, true, true, false, "", kPink, kPink},
      // Progress wins over newness.
      {"fox_001", kPink, true, false, true, "2 / 3", kPink, kPink},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drawing);
    // One cell serves every row, so the flag is cleared by hand: the value checked below then
    // comes from this call and not from an earlier row.
    cell->isFirstDrawingDone = false;
    cell->DisplaySparvo(SparvoDB::GetDrawing(c.drawing), c.color, false);
    EXPECT_EQ(Shown(cell->infosBackgroundTopRight), c.badge);
    EXPECT_EQ(Shown(cell->diagonalTextRight), c.tag);
    EXPECT_EQ(Shown(cell->horizontalTextRight), c.counter);
    EXPECT_EQ(cell->isFirstDrawingDone, c.counter);
    if (c.counter) {
      EXPECT_EQ(cell->horizontalTextRight->Text(), c.counterText);
    }
    const auto& text = c.counter ? cell->horizontalTextRight : cell->diagonalTextRight;
    if (c.badge) {
      EXPECT_EQ(text->Color(), c.textColor);
    }
    EXPECT_EQ(cell->padLockIcon->Color(), c.padLock);
    EXPECT_EQ(cell->Drawing()->id, c.drawing);
  }
  // The last row hid the tag, but its text is still there to be read.
  EXPECT_EQ(cell->diagonalTextRight->Text(), "New");
}

TEST_F(SparvoViewCellTest, APlayedLevelWithoutPreviewShowsTheBlankPictureUnderTheOverlay) {
  cell->DisplaySparvo(SparvoDB::GetDrawing("dog_001"), std::nullopt, false);
  EXPECT_FALSE(Shown(cell->previewNotAvailable));
  // Kept to prove two things after the cell is filled again: the new load has another id, and this
  // one is no longer pending.
  const int64_t first = cell->PreviewLoadingId();
  EXPECT_GT(first, 0);
  EXPECT_FALSE(Shown(cell->preview));  // until the picture comes

  Played("fox_001_l2", CreationStatus::PROGRESS);
  cell->DisplaySparvo(SparvoDB::GetDrawing("fox_001"), std::nullopt, false);
  EXPECT_TRUE(Shown(cell->previewNotAvailable));
  EXPECT_EQ(cell->previewNotAvailableText->Text(), "Connect to the internet to get this sparvo");
  EXPECT_NE(cell->PreviewLoadingId(), first);
  EXPECT_FALSE(Velmo::Sparvo::ImageProvider::IsLoadPending(first));  // the recycled cell's load was cancelled
  EXPECT_TRUE(Velmo::Sparvo::ImageProvider::IsLoadPending(cell->PreviewLoadingId()));
}

TEST_F(SparvoViewCellTest, ANumberedSlotShowsItsNumberPadlockAndFocus) {
  const struct {
    bool alphaTo1, lock, focus;
    float alpha;
  } cases[] = {{false, false, false, 0.5f}, {true, true, false, 1}, {false, true, true, 0.5f}};
  for (const auto& c : cases) {
    // SetIndex takes the focus first, then the alpha, then the lock, which is not the order of the
    // table's columns.
    cell->SetIndex(7, {0.2f, 0.4f, 0.8f, 0.3f}, SparvoDB::GetDrawing("b2"), c.focus, c.alphaTo1, c.lock);
    EXPECT_TRUE(Shown(cell->indexText));
    EXPECT_EQ(cell->GetIndexText()->Text(), "7");
    EXPECT_FLOAT_EQ(cell->indexText->Color().a, c.alpha);
    EXPECT_EQ(cell->indexText->Color().b, 0.8f);
    EXPECT_EQ(Shown(cell->padLockIcon), c.lock);
    EXPECT_EQ(Shown(cell->infosBackgroundTopRight), c.lock);
    EXPECT_EQ(cell->padLockIcon->Color().a, 1);
    EXPECT_FALSE(Shown(cell->preview));
    EXPECT_EQ(Shown(cell->squareVFX), c.focus);
  }
  // The focus effect lies on the cell and sparkles.
  ASSERT_TRUE(cell->squareVFX);
  EXPECT_EQ(cell->squareVFX->GetTransform().Parent(), &cell->RectFrame());
  Frames(10);
  ASSERT_NE(cell->squareVFX->sparklesSystem, nullptr);
  EXPECT_GT(cell->squareVFX->sparklesSystem->ParticleCount(), 0);
  // Stopping ends the emission at once; the check is on the emitter, not on the particles already
  // in flight.
  cell->StopSquareVFX();
  EXPECT_FALSE(cell->squareVFX->sparklesSystem->IsEmitting());
}

// With a duration of 0.5 s the number fades out in the first half second and the picture comes in
// during the second. The checks fall at 33, 57 and 63 frames, that is 0.55, 0.95 and 1.05 s, so
// the callback is caught between the last two.
TEST_F(SparvoViewCellTest, ARevealLastsTwiceItsDurationAndHidesTheNumberAtTheEnd) {
  cell->SetIndex(3, kPink, SparvoDB::GetDrawing("b3"), true, true, false);
  int called = 0;
  cell->RevealSparvo(SparvoDB::GetDrawing("b3"), 0.5f, kPink, [&] { ++called; });
  EXPECT_TRUE(Shown(cell->diagonalTextRight));
  // No frame has passed yet: the reveal must make picture and tag transparent at once, or they
  // would flash before the fade.
  EXPECT_EQ(PreviewAlpha(), 0);
  EXPECT_EQ(cell->diagonalTextRight->Color().a, 0);
  Frames(33);  // 0.55 s: the number is out, the picture just starting
  EXPECT_EQ(cell->indexText->Color().a, 0);
  EXPECT_TRUE(Shown(cell->indexText));
  EXPECT_LT(PreviewAlpha(), 0.3f);
  Frames(24);  // 0.95 s
  EXPECT_EQ(called, 0);
  Frames(6);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(Shown(cell->indexText));
  EXPECT_EQ(PreviewAlpha(), 1);
  EXPECT_EQ(cell->infosBackgroundTopRight->Color().a, 1);
  EXPECT_EQ(cell->diagonalTextRight->Color().a, 1);
  EXPECT_EQ(cell->diagonalTextRight->Color().r, kPink.r);
}

TEST_F(SparvoViewCellTest, TheRingTurnsUntilStoppedThenThePictureComesBack) {
  cell->DisplaySparvo(SparvoDB::GetDrawing("fox_001"), kPink, false);
  cell->StartLoading();
  EXPECT_TRUE(Shown(cell->loadingRing));
  EXPECT_TRUE(cell->loadingRing->IsAnimating());
  EXPECT_EQ(cell->LoadingIndicatorTargetId(), "fox_001");
  Frames(15);
  EXPECT_EQ(PreviewAlpha(), 0);
  int finished = 0;
  cell->StopLoading([&] { ++finished; });
  // The target is forgotten as soon as the stop is asked for, while the ring goes and the
  // completion runs by the next frame.
  EXPECT_FALSE(cell->LoadingIndicatorTargetId());
  Frame();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(Shown(cell->loadingRing));
  Frames(15);
  EXPECT_EQ(PreviewAlpha(), 1);
  // The ring lets go of its callback once it has run, so a later turn cannot complete the same
  // stop twice.
  EXPECT_FALSE(cell->loadingRing->endAnimationCallback);
}

// The cell remembers which artwork is being opened apart from the one it displays. Each
// DisplaySparvo compares the two, so the ring leaves with the fox, returns with it, and stays away
// once the load has been stopped.
TEST_F(SparvoViewCellTest, ARecycledCellShowsTheRingOnlyOnTheArtworkBeingOpened) {
  cell->DisplaySparvo(SparvoDB::GetDrawing("fox_001"), std::nullopt, false);
  cell->StartLoading();
  Frames(30);
  // Scrolled away: the cell shows another artwork, at full opacity, without the ring.
  cell->DisplaySparvo(SparvoDB::GetDrawing("dog_001"), std::nullopt, false);
  EXPECT_FALSE(Shown(cell->loadingRing));
  EXPECT_EQ(PreviewAlpha(), 1);
  // Half a second more would reveal a fade of the previous artwork still running on the recycled
  // cell.
  Frames(30);
  EXPECT_EQ(PreviewAlpha(), 1);
  // Back: the ring over the faded picture again.
  cell->DisplaySparvo(SparvoDB::GetDrawing("fox_001"), std::nullopt, false);
  EXPECT_TRUE(Shown(cell->loadingRing));
  EXPECT_TRUE(cell->loadingRing->IsAnimating());
  EXPECT_EQ(PreviewAlpha(), 0);
  // The load ends while the cell shows another artwork: the completion still runs.
  cell->DisplaySparvo(SparvoDB::GetDrawing("dog_001"), std::nullopt, false);
  int finished = 0;
  cell->StopLoading([&] { ++finished; });
  Frame();
  EXPECT_EQ(finished, 1);
  cell->DisplaySparvo(SparvoDB::GetDrawing("fox_001"), std::nullopt, false);
  EXPECT_FALSE(Shown(cell->loadingRing));
}

// Whoever stops the loading waits for the completion, so none may be lost or run twice. Without a
// turning ring it runs inside StopLoading; with one it waits for the ring, unless a new
// StartLoading comes first and completes it on the spot. That takes the first counter from 1 to 2
// without a frame in between.
TEST_F(SparvoViewCellTest, EveryStopCompletesOnceEvenWithoutATurningRing) {
  cell->DisplaySparvo(SparvoDB::GetDrawing("fox_001"), std::nullopt, false);
  int first = 0, second = 0;
  cell->StopLoading([&] { ++first; });  // never started
  EXPECT_EQ(first, 1);
  cell->StartLoading();
  cell->StopLoading([&] { ++first; });
  cell->StartLoading();  // before the ring's turn ended: the first stop completes now
  EXPECT_EQ(first, 2);
  EXPECT_TRUE(Shown(cell->loadingRing));
  EXPECT_TRUE(cell->loadingRing->IsAnimating());
  EXPECT_EQ(cell->LoadingIndicatorTargetId(), "fox_001");
  cell->StopLoading([&] { ++second; });
  // Gives the second stop time to finish and shows that the first, already completed by the
  // restart, is not called a third time.
  Frames(3);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
}

TEST_F(SparvoViewCellTest, CornersAndChinaBadges) {
  cell->DisplaySparvo(SparvoDB::GetDrawing("dog_001"), std::nullopt, false);
  cell->ShowTopLeftCornerHorizontal("Day 3", kPink);
  EXPECT_TRUE(Shown(cell->infosBackgroundTopLeft));
  EXPECT_TRUE(Shown(cell->horizontalTextLeft));
  EXPECT_FALSE(Shown(cell->diagonalTextLeft));
  EXPECT_EQ(cell->horizontalTextLeft->Color(), kPink);
  // The two texts of a corner exclude each other: showing the diagonal one must hide the
  // horizontal one left by the call before.
  cell->ShowTopLeftCornerDiagonal("Day 4", std::nullopt);
  EXPECT_EQ(cell->diagonalTextLeft->Text(), "Day 4");
  EXPECT_FALSE(Shown(cell->horizontalTextLeft));
  EXPECT_TRUE(Shown(cell->diagonalTextLeft));
  cell->HideTopLeftCorner("");
  EXPECT_FALSE(Shown(cell->infosBackgroundTopLeft) || Shown(cell->diagonalTextLeft));

  cell->SetInfosBackgroundPermanentChina(Velmo::Sparvo::DrawingStatus::FREE_WITHOUT_AD, false);
  EXPECT_TRUE(Shown(cell->diagonalTextRight));
  EXPECT_EQ(cell->diagonalTextRight->Text(), "Free");
  EXPECT_EQ(cell->diagonalTextRight->Color(), Velmo::Utility::ColorExtensions::ToColor("#46AC6B"));
  cell->SetInfosBackgroundPermanentChina(Velmo::Sparvo::DrawingStatus::LOCKED_FOR_CHINA, false);
  EXPECT_TRUE(Shown(cell->padLockIcon));
  EXPECT_FALSE(Shown(cell->diagonalTextRight) || Shown(cell->horizontalTextRight));
  cell->HideTopRightCorner();
  EXPECT_FALSE(Shown(cell->infosBackgroundTopRight));
  cell->SetInfoBackgroundCalendarChina(true, true);
  // Compared with the cell's own flag instead of a fixed value: the calendar badge is shown
  // exactly when a first drawing is done.
  EXPECT_EQ(Shown(cell->infosBackgroundTopRight), cell->isFirstDrawingDone);
}

TEST_F(SparvoViewCellTest, ALevelOrAFreeCreationShowsItsArtworkAndAnUnknownIdOnlyItsBlankPicture) {
  cell->DisplayByNumbers(SparvoDB::GetByNumbers("fox_001_l2"));
  EXPECT_EQ(cell->Drawing()->id, "fox_001");
  EXPECT_GT(cell->PreviewLoadingId(), 0);
  cell->DisplayCreation("cat_001");
  EXPECT_EQ(cell->Drawing()->id, "cat_001");
  EXPECT_TRUE(Velmo::Sparvo::ImageProvider::IsLoadPending(cell->PreviewLoadingId()));
  // An unknown id leaves the cell without a drawing, so code that reads Drawing() must expect
  // null, yet a picture load is still pending under a valid id.
  cell->DisplayCreation("no_such_artwork");
  EXPECT_EQ(cell->Drawing(), nullptr);
  EXPECT_TRUE(Velmo::Sparvo::ImageProvider::IsLoadPending(cell->PreviewLoadingId()));
  EXPECT_FALSE(Shown(cell->indexText) || Shown(cell->infosBackgroundTopRight));
}

TEST_F(SparvoViewCellTest, TheNumberTakesItsShareOfTheCellAndTheTransitionDataItsPlace) {
  cell->SetSizeAndLayout({120, 120});
  EXPECT_FLOAT_EQ(cell->indexText->GetRectTransform().Size().y, 120 * Velmo::Sparvo::Facade::mainConfig().indexRatioInCell());
  cell->DisplaySparvo(SparvoDB::GetDrawing("dog_001"), std::nullopt, false);
  // A texture set by hand makes the transition data independent of the preview's load, which has
  // not finished here.
  auto texture = Engine::Texture2D::Create(4, 4);
  cell->preview->SetTexture(texture);
  const auto data = cell->TransitionData();
  EXPECT_EQ(data.Rect.width, 120);
  EXPECT_EQ(data.Texture, texture);
  EXPECT_EQ(data.Drawing->id, "dog_001");
  EXPECT_TRUE(data.ComponentsVisibles);
}

}  // namespace

namespace {

using Velmo::Sparvo::CellTransitionData;
using Velmo::Sparvo::SparvoCellTransition;
using Velmo::Sparvo::SparvoViewCellAnimated;

class CellTransitionTest : public SparvoViewCellTest {
 protected:
  CellTransitionTest() {
    mainView = &Engine::UI::CreateUIObject("Main", canvas).AddComponent<Velmo::UI::UIView>();
    mainView->Init();
  }
  // Counted in the scene and not through a kept pointer, so a copy that has been destroyed is
  // simply no longer found.
  size_t Flying() { return app.GetScene().FindObjectsOfType<SparvoViewCellAnimated>().size(); }
  SparvoViewCellAnimated* FlyingCell() {
    auto all = app.GetScene().FindObjectsOfType<SparvoViewCellAnimated>();
    return all.empty() ? nullptr : all.front();
  }
  Velmo::UI::UIView* mainView = nullptr;
  int landed = 0;
};

// The target starts at x 100 and is 300 wide, so its centre is 250, where the copy must be after
// 29 of its 30 frames. The counter starts opaque because the source's components are visible, and
// fades because the target's are not. The "1 / 3" comes from the one completed level.
TEST_F(CellTransitionTest, ThePictureFliesToItsTargetAndOutlivesItsRecycledCell) {
  Played("fox_001_l1", CreationStatus::COMPLETED);
  cell->DisplaySparvo(SparvoDB::GetDrawing("fox_001"), std::nullopt, false);
  auto texture = Engine::Texture2D::Create(8, 8);
  cell->preview->SetTexture(texture);
  const CellTransitionData from = cell->TransitionData();
  const CellTransitionData to({100, 200, 300, 300}, nullptr, from.Drawing, false);
  SparvoCellTransition::AnimatePresentation(this, *mainView, 0.5f, from, to, [&] { ++landed; });
  // The grid recycles the tapped cell meanwhile: its picture goes, the flying copy keeps it.
  cell->DisplaySparvo(SparvoDB::GetDrawing("dog_001"), std::nullopt, false);
  EXPECT_NE(cell->preview->GetTexture(), texture);
  ASSERT_EQ(Flying(), 1u);
  SparvoViewCellAnimated& flying = *FlyingCell();
  EXPECT_EQ(flying.rawImage->GetTexture(), texture);
  EXPECT_EQ(flying.GetTransform().Parent(), &mainView->RectFrame());
  EXPECT_EQ(flying.canvas->SortingOrder(), 0);
  EXPECT_TRUE(flying.counterContainer->ActiveSelf());
  EXPECT_EQ(flying.counterText->Text(), "1 / 3");
  EXPECT_EQ(flying.categoryColor, SparvoDB::GetCategory("animals")->Color());
  EXPECT_EQ(flying.counterText->Color().a, 1);  // the cell's components were visible
  Frames(29);
  EXPECT_EQ(landed, 0);
  EXPECT_NEAR(flying.RectFrame().Position().x, 250, 2);
  EXPECT_NEAR(flying.RectFrame().Size().x, 300, 2);
  EXPECT_LT(flying.counterText->Color().a, 0.05f);
  Frames(3);
  EXPECT_EQ(landed, 1);
  // The callback runs on landing, but the copy leaves the scene only by the next frame.
  Frame();
  EXPECT_EQ(Flying(), 0u);
}

// Killing the tween a third of the way through must still remove the copy, or it would hang over
// the view. The landing callback is not run, so callers cannot count on it after a kill.
TEST_F(CellTransitionTest, AKilledFlightLeavesNoCopyBehind) {
  const CellTransitionData from({0, 0, 100, 100}, nullptr, SparvoDB::GetDrawing("dog_001"), true);
  const CellTransitionData to({50, 50, 200, 200}, nullptr, from.Drawing, true);
  SparvoCellTransition::AnimatePresentation(this, *mainView, 0.5f, from, to, [&] { ++landed; });
  Frames(10);
  ASSERT_EQ(Flying(), 1u);
  Engine::Tweening::Kill(SparvoCellTransition::TweenId);
  Frame();
  EXPECT_EQ(Flying(), 0u);
  EXPECT_EQ(landed, 0);
}

TEST_F(CellTransitionTest, WithoutEitherEndNothingFliesAndTheCallbackStillRuns) {
  const CellTransitionData end({0, 0, 10, 10}, nullptr, SparvoDB::GetDrawing("dog_001"), true);
  // Covers a missing target, a missing source and both missing. Each round adds one call, which
  // makes the three expected at the end; a caller waiting for the callback would otherwise hang.
  for (const auto& [from, to] : {std::pair<std::optional<CellTransitionData>, std::optional<CellTransitionData>>{end, std::nullopt},
                                 {std::nullopt, end}, {std::nullopt, std::nullopt}}) {
    SparvoCellTransition::AnimatePresentation(this, *mainView, 0.5f, from, to, [&] { ++landed; });
    EXPECT_EQ(Flying(), 0u);
    Frame();
  }
  EXPECT_EQ(landed, 3);
}

TEST_F(CellTransitionTest, ACopyWithoutCategoryRowTakesTheMainTextColourAndANewArtworkItsBadge) {
  Drawing::UpdateNewDrawings({SparvoDB::GetDrawing("dog_001")});
  // Changed on a copy of the row, since the database's own drawing is shared and other lookups
  // would see the false category. The id stays the same, so the copy still counts as new.
  auto orphan = std::make_shared<Drawing>(*SparvoDB::GetDrawing("dog_001"));
  orphan->category = "no-such-category";
  auto& copy = SparvoCellTransition::CreateAnimatedCellForTransition(*mainView, orphan, {0, 0, 50, 50}, nullptr);
  EXPECT_EQ(copy.categoryColor, Velmo::Sparvo::Facade::mainConfig().mainTextColor);
  // No texture was passed, so the picture is hidden instead of being drawn as an empty rectangle.
  EXPECT_FALSE(copy.rawImage->GetGameObject().ActiveSelf());
  EXPECT_TRUE(copy.iconNew->ActiveSelf());
  EXPECT_FALSE(copy.counterContainer->ActiveSelf());
  EXPECT_EQ(copy.iconNewText->Text(), "New");
}

}  // namespace
