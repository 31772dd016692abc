// The card of one creation over the launcher, with the save database's creations and their
// previews on disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "browsing/creation_card/single_sparvo_selection_view_controller.h"
#include "browsing/popups/confirmation_popup_view_controller.h"
#include "browsing/previews/preview_utils.h"
#include "data/databases/sparvo_db.h"
#include "data/rows/by_numbers.h"
#include "engine/io/files.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "tests/browsing/launcher_test_support.h"
#include "ui/layout/rect_extensions.h"
#include "ui/messaging/message_bus.h"

namespace {

using Testing::Launcher::LauncherTest;
using Velmo::Loc::LocalisationPackageExtensions;
using Velmo::Sparvo::ConfirmationPopupViewController;
using Velmo::Sparvo::Creation;
using Velmo::Sparvo::CreationDidChangeMessage;
using Velmo::Sparvo::CreationStatus;
using Velmo::Sparvo::GallerySection;
using Velmo::Sparvo::PreviewUtils;
using Velmo::Sparvo::SingleSparvoSelectionViewController;
using Velmo::Utility::DeviceUtility;

// Gives the middle of the rect in world coordinates, the point the tests hand to Tap: a rect at
// (10, 10) of 40 x 40 gives (30, 30).
Engine::Vector2 Centre(const Velmo::UI::RectFrame& rect) {
  const Engine::Rect r = Velmo::UI::RectExtensions::GetWorldRect(rect);
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// The usual path is Saved, which leaves a row and a preview, then Open, which presents the card
// over the launcher, then a tap on the card and Answer, which taps a button of the popup it
// raised. Meanwhile the listener gathers the messages about changed creations.
class CreationCardTest : public LauncherTest {
 protected:
  CreationCardTest() {
    PreviewUtils::SetupPreviewDirectory();
    // Keeps one entry per message, so a test can check both how many were sent and which creations
    // each one named.
    listener = [this](const CreationDidChangeMessage& message) { messages.push_back(message.Creations); };
    Velmo::UI::MessageBus::Subscribe(listener);
  }
  // The listener captures this fixture, so it has to leave the bus before the fixture's members
  // are gone.
  ~CreationCardTest() override { Velmo::UI::MessageBus::UnSubscribe(listener); }

  // A creation of the fox saved with a preview on disk.
  std::shared_ptr<Creation> Saved(CreationStatus type) {
    // A static creation belongs to the drawing alone and has no level; the other kinds are made
    // from the fox's first level.
    auto creation = type == CreationStatus::STATIC ? Creation::Create(std::nullopt, fox) : Creation::Create(fox->GetFirstByNumbers());
    creation->type = type;
    // Not empty, so that the restart test can see the progress being cleared.
    creation->progress = "1";
    creation->Save();
    WritePreview(*creation);
    return creation;
  }
  // Waits a second after presenting, as the card comes in animated and its buttons are tapped by
  // their place on the screen.
  std::shared_ptr<SingleSparvoSelectionViewController> Open(const std::shared_ptr<Creation>& creation) {
    auto card = std::make_shared<SingleSparvoSelectionViewController>(
        creation, Velmo::Sparvo::CellTransitionData({10, 10, 40, 40}, nullptr, fox, false));
    launcher->Present(card, true);
    Seconds(1);
    return card;
  }
  // Null when the card presents nothing, or something other than the confirmation.
  std::shared_ptr<ConfirmationPopupViewController> Confirmation(SingleSparvoSelectionViewController& card) {
    return std::dynamic_pointer_cast<ConfirmationPopupViewController>(card.presentedViewController());
  }
  // Taps the button where it is drawn instead of invoking its handler, so the popup must really be
  // reachable. A failed ASSERT leaves only this helper, and the calling test goes on.
  void Answer(SingleSparvoSelectionViewController& card, bool validate) {
    auto popup = Confirmation(card);
    ASSERT_NE(popup, nullptr);
    Tap(Centre((validate ? popup->ChoiceView()->validateButton : popup->ChoiceView()->cancelButton)->GetRectFrame()));
    Seconds(1);
  }
  Velmo::UI::MessageCallback<CreationDidChangeMessage> listener;
  std::vector<std::vector<std::shared_ptr<Creation>>> messages;
};

// Opens a card for each status in turn. The level's colour goes to the creations made from a
// level, the pink of the config to the static one.
TEST_F(CreationCardTest, EachKindOfCreationHasItsButtonsAndColours) {
  const auto& level = fox->GetFirstByNumbers()->LevelColors();
  const Engine::Color pink = Velmo::Sparvo::Facade::mainConfig().sparvoPinkColor;
  const struct {
    CreationStatus type;
    GallerySection section;
    const char* mainKey;
    bool restart;
    Engine::Color top;
  } cases[] = {{CreationStatus::COMPLETED, GallerySection::CompleteByNumbers, "share", true, level.TopOblong},
               {CreationStatus::PROGRESS, GallerySection::NotCompleteByNumbers, "continue", true, level.TopOblong},
               {CreationStatus::STATIC, GallerySection::Creation, "continue", false, pink}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    auto card = Open(Saved(c.type));
    auto& view = *card->View();
    EXPECT_EQ(view.Section(), c.section);
    EXPECT_EQ(view._mainButton->Text(), LocalisationPackageExtensions::Localized(c.mainKey));
    EXPECT_EQ(view._restartRectFrame->GetGameObject().ActiveSelf(), c.restart);
    // Restart and delete exclude each other: a creation with a level can be restarted, a static
    // one deleted.
    EXPECT_EQ(view._deleteRectFrame->GetGameObject().ActiveSelf(), !c.restart);
    EXPECT_EQ(view._mainButton->TopColor().r, c.top.r);
    EXPECT_FLOAT_EQ(card->ItemSize().x, 90);
    EXPECT_FLOAT_EQ(card->ItemSize().y, 178);
    // The bottom button under the card, as wide as the card, reads its term.
    auto& bottom = *card->BottomView()->CreationButton();
    EXPECT_EQ(bottom.Text(), LocalisationPackageExtensions::Localized("create.your.sparvo"));
    EXPECT_FLOAT_EQ(bottom.GetRectFrame().Size().x, 90);
    // The card presents nothing here, so this dismisses the card itself and the next case starts
    // from a bare launcher.
    card->Dismiss(false);
    Seconds(0.5);
  }
}

TEST_F(CreationCardTest, DeletingAFreeCreationRemovesItsRowAndPreviewAndClosesTheCard) {
  auto creation = Saved(CreationStatus::STATIC);
  // Taken while the creation still exists, because the path is needed after the deletion to check
  // that the file is gone.
  const auto preview = *PreviewUtils::GetLocalPreviewPathForCreation(creation->id);
  ASSERT_TRUE(std::filesystem::exists(preview));
  auto card = Open(creation);

  // Cancelled: nothing changes.
  Tap(Centre(*card->View()->_deleteRectFrame));
  Seconds(1);
  // After the cancel the card, the file and the row must all still be there, and no message may
  // have been sent.
  Answer(*card, false);
  EXPECT_EQ(launcher->presentedViewController(), card);
  EXPECT_TRUE(std::filesystem::exists(preview));
  EXPECT_EQ(Velmo::Sparvo::SparvoDB::GetCreationsWithType(CreationStatus::STATIC).size(), 1u);
  EXPECT_TRUE(messages.empty());

  // Read after the cancelled round, so that only the second tap on delete can raise it.
  const long long before = DeviceUtility::LastAndroidHapticFrame();
  Tap(Centre(*card->View()->_deleteRectFrame));
  Seconds(1);
  EXPECT_GT(DeviceUtility::LastAndroidHapticFrame(), before);
  Answer(*card, true);
  EXPECT_FALSE(std::filesystem::exists(preview));
  EXPECT_TRUE(Velmo::Sparvo::SparvoDB::GetCreationsWithType(CreationStatus::STATIC).empty());
  // Exactly one message, from the confirmed round; it still carries the creation whose row is
  // gone, so that listeners can find it by its id.
  ASSERT_EQ(messages.size(), 1u);
  ASSERT_EQ(messages[0].size(), 1u);
  EXPECT_EQ(messages[0][0]->id, creation->id);
  EXPECT_EQ(launcher->presentedViewController(), nullptr);
}

TEST_F(CreationCardTest, ARestartConfirmedOpensTheLevelAgainAndShareGivesNoHapticFeedback) {
  auto creation = Saved(CreationStatus::COMPLETED);
  auto card = Open(creation);
  // The action itself (the button's own click plays its feedback).
  const long long before = DeviceUtility::LastAndroidHapticFrame();
  // Called directly because a tap would go through the button's click, whose feedback would hide
  // what the action itself does. The frame number is compared at once, before any other frame
  // runs.
  card->ShareByNumbers(creation, *card->View()->_mainButton);
  EXPECT_EQ(DeviceUtility::LastAndroidHapticFrame(), before);
  // The shared picture's screen does not open within the call, so frames run until the card
  // presents something.
  ASSERT_TRUE(Until([&] { return card->presentedViewController() != nullptr; }));
  auto game = std::dynamic_pointer_cast<Testing::Launcher::GameScreen>(card->presentedViewController());
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->mode, Velmo::Sparvo::GameMode::Visualize);
  // The card presents the game here, so this closes the game and leaves the card open for the tap
  // on restart.
  card->Dismiss(false);
  Seconds(0.5);

  Tap(Centre(*card->View()->_restartRectFrame));
  Seconds(1);
  Answer(*card, true);
  // The first game came from sharing, the second comes from the restart, so the last one in the
  // list is the restarted level.
  ASSERT_TRUE(Until([&] { return games.size() == 2; }));
  // Saved as completed with progress "1", the level comes back in progress and with nothing filled
  // in.
  EXPECT_EQ(games.back()->creation->type, CreationStatus::PROGRESS);
  EXPECT_TRUE(games.back()->creation->progress.empty());
  EXPECT_TRUE(messages.empty());  // a restart deletes nothing
}

}  // namespace
