// The gallery tab over the save database's creations, their previews on disk and the local
// content server.
#include <gtest/gtest.h>

#include <algorithm>

#include "browsing/creation_card/single_sparvo_selection_view_controller.h"
#include "browsing/gallery/my_gallery_cell.h"
#include "browsing/gallery/my_gallery_view_controller.h"
#include "browsing/popups/confirmation_popup_view_controller.h"
#include "browsing/previews/preview_utils.h"
#include "data/rows/by_numbers.h"
#include "browsing/gallery/gallery_sprites.h"
#include "engine/io/files.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "services/analytics/analytics_description_context.h"
#include "services/analytics/velmo_analytics.h"
#include "tests/browsing/launcher_test_support.h"
#include "ui/collection/collection_errors.h"
#include "ui/layout/rect_extensions.h"

namespace {

using Testing::Launcher::LauncherTest;
using Velmo::Sparvo::ConfirmationPopupViewController;
using Velmo::Sparvo::Creation;
using Velmo::Sparvo::CreationStatus;
using Velmo::Sparvo::Drawing;
using Velmo::Sparvo::GallerySection;
using Velmo::Sparvo::MyGalleryCollectionViewCell;
using Velmo::Sparvo::MyGalleryViewController;
using Velmo::Sparvo::PreviewUtils;
using Velmo::Sparvo::SingleSparvoSelectionViewController;
using Velmo::UI::IndexPath;
using Context = Velmo::Analytics::AnalyticsDescriptionContext;

// Half the size is added to the corner given by the world rect: a rect at (0, 300) of 200 by 200
// gives (100, 400).
Engine::Vector2 Centre(const Velmo::UI::RectFrame& rect) {
  const Engine::Rect r = Velmo::UI::RectExtensions::GetWorldRect(rect);
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// Stages creations in the save database, presents the gallery over them and reads back what it
// shows. Tests save their creations before calling Show and change section by tapping a toggle, as
// a player would.
class GalleryTest : public LauncherTest {
 protected:
  // The preview directory is set up before Saved can write into it. The fox's picture is served
  // because one test saves a finished fox level without a preview and waits for its texture.
  GalleryTest() {
    PreviewUtils::SetupPreviewDirectory();
    Serve("byNumbers/fox_001/fox_001_l1.jpg");  // the fox level's finished picture
  }

  // A creation of the artwork played on the given day of January 2025, with or without its
  // preview on disk.
  std::shared_ptr<Creation> Saved(const std::shared_ptr<Drawing>& drawing, CreationStatus type, int day, bool preview) {
    // A free creation is made from the drawing alone, with no level. The others are made from the
    // drawing's first level by numbers.
    auto creation =
        type == CreationStatus::STATIC ? Creation::Create(std::nullopt, drawing) : Creation::Create(drawing->GetFirstByNumbers());
    // Create is not told the status, so a finished and an unfinished creation of the same drawing
    // differ by this line.
    creation->type = type;
    creation->progress = "1";
    // The date is stored as formatted text. The hour is fixed at noon, so the order of two
    // creations rests on their day alone.
    creation->progress_date = Creation::GetFormattedTimeForProgressDate(Engine::DateTime(2025, 1, day, 12, 0, 0));
    creation->Save();
    if (preview) WritePreview(*creation);
    return creation;
  }
  // Presented without animation. The half second is for the grid to lay out and bind its cells
  // before a test looks for them.
  std::shared_ptr<MyGalleryViewController> Show() {
    auto gallery = std::make_shared<MyGalleryViewController>();
    launcher->Present(gallery, false);
    Seconds(0.5);
    return gallery;
  }
  // The section's enum value is the index into Sections(), so the enum and the toggles must keep
  // the same order: Creation, for example, is 2, the third toggle. A reordering on one side alone
  // would tap the wrong toggle.
  void TapToggle(MyGalleryViewController& gallery, GallerySection section) {
    const auto& toggle = gallery.SectionView()->Sections()[static_cast<size_t>(section)].toggle;
    Tap(Centre(*toggle->GetGameObject().GetComponent<Engine::UI::RectTransform>()));
    Seconds(0.5);
  }
  // The states come in the order of Sections(), so comparing the whole list also proves that no
  // second toggle stayed on.
  static std::vector<bool> TogglesOn(MyGalleryViewController& gallery) {
    std::vector<bool> on;
    for (const auto& section : gallery.SectionView()->Sections()) on.push_back(section.toggle->IsOn());
    return on;
  }
  // Null when no cell is visible at that place or when the cell is of another class. The 0 in the
  // path is the grid's own section and has nothing to do with GallerySection, which the toggles
  // choose.
  static MyGalleryCollectionViewCell* Cell(MyGalleryViewController& gallery, int item) {
    return dynamic_cast<MyGalleryCollectionViewCell*>(gallery.Grid()->VisibleCellAt(IndexPath(0, item)));
  }
};

TEST_F(GalleryTest, APlayerWithoutCreationsSeesAnEmptyGridInEachSection) {
  auto gallery = Show();
  // CompleteByNumbers comes last because the gallery opens on it. In this order each tap really
  // changes the section.
  for (const auto section : {GallerySection::NotCompleteByNumbers, GallerySection::Creation, GallerySection::CompleteByNumbers}) {
    TapToggle(*gallery, section);
    EXPECT_EQ(gallery->CurrentSection(), section);
    EXPECT_TRUE(gallery->Creations().empty());
    EXPECT_EQ(Cell(*gallery, 0), nullptr);
  }
  // Valid indices run from 0 to 2, so 3 is the first one past the end. It must throw instead of
  // being ignored.
  EXPECT_THROW(
      {
        gallery->SectionView()->OnSectionSelected(3);
      },
      Velmo::UI::InvalidOperationError);
}

TEST_F(GalleryTest, TheTogglesFollowTheSectionShownAlsoAfterALayoutPass) {
  Saved(fox, CreationStatus::COMPLETED, 1, true);
  // The older free creation is saved first, so the order expected below, newest first, is the
  // reverse of the order of saving.
  auto older = Saved(cat, CreationStatus::STATIC, 2, true);
  auto newer = Saved(fox, CreationStatus::STATIC, 3, true);
  auto gallery = Show();
  // With three creations saved, only the finished one is listed: the sections do not mix statuses.
  EXPECT_EQ(gallery->CurrentSection(), GallerySection::CompleteByNumbers);
  EXPECT_EQ(gallery->Creations().size(), 1u);
  EXPECT_EQ(TogglesOn(*gallery), (std::vector<bool>{true, false, false}));
  // Two a row on a phone.
  EXPECT_FLOAT_EQ(gallery->ItemSize().x, std::floor(gallery->Grid()->RectFrame().Size().x / 2));

  TapToggle(*gallery, GallerySection::Creation);
  ASSERT_EQ(gallery->Creations().size(), 2u);
  EXPECT_EQ(gallery->Creations()[0]->id, newer->id);  // newest first
  EXPECT_EQ(gallery->Creations()[1]->id, older->id);
  EXPECT_EQ(TogglesOn(*gallery), (std::vector<bool>{false, false, true}));

  // A layout pass (a turn of the device) goes back to the finished levels, toggles included,
  // so the free creations' toggle answers again.
  Velmo::UI::UIViewController::OrientationDidChange();
  // Gives the layout pass time to rebuild the view before its section and toggles are read.
  Seconds(0.5);
  EXPECT_EQ(gallery->CurrentSection(), GallerySection::CompleteByNumbers);
  EXPECT_EQ(TogglesOn(*gallery), (std::vector<bool>{true, false, false}));
  TapToggle(*gallery, GallerySection::Creation);
  EXPECT_EQ(gallery->CurrentSection(), GallerySection::Creation);
}

// One creation for each section, so that item 0 of a section is known without looking at the
// dates. The rows below expect the caption only for the unfinished level without a preview.
TEST_F(GalleryTest, ACellWithoutItsOwnPictureShowsTheBlankArtworkUnderACaption) {
  Saved(fox, CreationStatus::COMPLETED, 1, false);   // the server's finished picture
  Saved(cat, CreationStatus::PROGRESS, 2, false);    // the blank picture, captioned
  Saved(cat, CreationStatus::STATIC, 3, true);       // its own preview
  auto gallery = Show();
  const struct {
    GallerySection section;
    bool captioned;
  } cases[] = {{GallerySection::CompleteByNumbers, false}, {GallerySection::NotCompleteByNumbers, true},
               {GallerySection::Creation, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.section));
    TapToggle(*gallery, c.section);
    auto* cell = Cell(*gallery, 0);
    // An ASSERT, since the cell is dereferenced below. SCOPED_TRACE names the section whose cell
    // was missing.
    ASSERT_NE(cell, nullptr);
    // Read before the wait for the picture: the caption must not depend on the texture having
    // arrived.
    EXPECT_EQ(cell->PreviewNotAvailableShown(), c.captioned);
    // Both conditions are needed, as an image can hold its texture and still be hidden.
    ASSERT_TRUE(Until([&] { return cell->Image()->GetTexture() != nullptr && cell->Image()->Enabled(); }));
  }
}

TEST_F(GalleryTest, AFreeCreationDeletedFromItsCardLeavesTheList) {
  auto kept = Saved(fox, CreationStatus::STATIC, 1, true);
  auto deleted = Saved(cat, CreationStatus::STATIC, 2, true);
  auto gallery = Show();
  TapToggle(*gallery, GallerySection::Creation);
  ASSERT_EQ(gallery->Creations().size(), 2u);
  // The creation to delete has the later day, so it is the first cell. The id checked on the card
  // below makes sure that the right one gets deleted.
  Tap(Centre(Cell(*gallery, 0)->RectFrame()));
  Seconds(1);
  auto card = std::dynamic_pointer_cast<SingleSparvoSelectionViewController>(gallery->presentedViewController());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->View()->Shown()->id, deleted->id);

  Tap(Centre(*card->View()->_deleteRectFrame));
  Seconds(1);
  // The confirmation is presented by the card, so for a moment the gallery, the card and the popup
  // are stacked.
  auto popup = std::dynamic_pointer_cast<ConfirmationPopupViewController>(card->presentedViewController());
  ASSERT_NE(popup, nullptr);
  Tap(Centre(popup->ChoiceView()->validateButton->GetRectFrame()));
  Seconds(1.5);
  // One confirmation closes both layers, the popup and the card whose creation no longer exists.
  EXPECT_EQ(gallery->presentedViewController(), nullptr);
  ASSERT_EQ(gallery->Creations().size(), 1u);
  EXPECT_EQ(gallery->Creations()[0]->id, kept->id);
  // The list is refreshed in place. Unlike a layout pass, a deletion does not go back to the
  // finished levels.
  EXPECT_EQ(gallery->CurrentSection(), GallerySection::Creation);
}

// The names of the analytics events logged while it lives.
struct EventNames final : Velmo::Analytics::VelmoAnalytics::IAnalyticsLogger {
  // The logger registers itself by raw pointer, so the destructor must take it out again, or later
  // events would reach a dead object.
  EventNames() { Velmo::Analytics::VelmoAnalytics::SetupAnalyticsLogger({this}); }
  ~EventNames() override { Velmo::Analytics::VelmoAnalytics::RemoveAnalyticsLogger(this); }
  void LogEvent(const std::string& name, const Velmo::Analytics::VelmoAnalytics::Parameters&) override {
    names.push_back(name);
  }
  long Count(const std::string& name) const { return std::count(names.begin(), names.end(), name); }
  // Names in the order logged, repeats included, so that Count can tell one visit from two.
  std::vector<std::string> names;
};

TEST_F(GalleryTest, EveryAppearanceIsAVisitAndACardOpenedFromTheTabLaunchesAsAGalleryLevel) {
  // The context list is static and shared by all tests in the process. It is cleared here so that
  // the size checked at the end counts this test's entries alone, and cleared again at the end to
  // leave nothing behind.
  Context::GetFullContext().clear();
  // What the tab bar registers when the gallery tab is selected.
  Context::Register(std::make_shared<Context::ControllerContext>("GalleryViewController"));
  Context::Register(std::make_shared<Context::RootContext>("GalleryViewController", Context::RootContextType::Gallery));
  Saved(fox, CreationStatus::COMPLETED, 1, true);
  // Made before the gallery is shown, as the first visit is logged during Show and would otherwise
  // be missed.
  EventNames events;
  auto gallery = Show();
  EXPECT_EQ(events.Count("click_gallery"), 1);

  Tap(Centre(Cell(*gallery, 0)->RectFrame()));
  Seconds(1);
  auto card = std::dynamic_pointer_cast<SingleSparvoSelectionViewController>(gallery->presentedViewController());
  ASSERT_NE(card, nullptr);
  // A level started from the card reports the gallery as its way in and the artwork's category.
  EXPECT_EQ(Context::GetLevelAccess(), Velmo::Analytics::VelmoAnalyticsEvents::LevelAccess::Gallery);
  EXPECT_EQ(Context::GetLastCategoryName(), fox->category);
  // Still 1: covering the gallery with a card is not another visit.
  EXPECT_EQ(events.Count("click_gallery"), 1);

  card->Dismiss(true);
  Seconds(1.5);
  // The controller is the same one as before, so the visit is logged when it appears and not when
  // it is created.
  EXPECT_EQ(events.Count("click_gallery"), 2);  // the gallery appeared again
  EXPECT_EQ(Context::GetLastCategoryName(), "unknown");
  // The two left are those registered by hand above. Whatever the card added, the artwork's
  // category among it, has gone with the card.
  EXPECT_EQ(Context::GetFullContext().size(), 2u);
  Context::GetFullContext().clear();
}

TEST_F(GalleryTest, TheTabHasItsLabelAndTwoIconsPaintedOnce) {
  // The controller is never presented here: its label and icons must be available without its view
  // being shown.
  auto gallery = std::make_shared<MyGalleryViewController>();
  const auto on = gallery->TabBarItemSelectedSprite(), off = gallery->TabBarItemUnselectedSprite();
  ASSERT_TRUE(on && off);
  EXPECT_EQ(on->Name(), "gallery_icon_on@3x");
  EXPECT_EQ(off->Name(), "gallery_icon_off@3x");
  // Shared pointers compare by address, so this asks for the very same sprite object and not for
  // an equal picture.
  EXPECT_EQ(on, Velmo::Sparvo::GallerySprites::Load("gallery_icon_on@3x"));  // painted once a run
  // The filled icon covers more of its square than the outlined one; the sun is cut out of the
  // filled frame and filled inside the outline.
  const auto pixels = [](const Engine::Sprite& sprite) {
    return std::dynamic_pointer_cast<Engine::Texture2D>(sprite.GetTexture());
  };
  // Sums the alpha of all pixels, so a soft edge counts in part: two opaque pixels and one of
  // alpha 51 give 255 + 255 + 51 = 561.
  const auto coverage = [&](const Engine::Sprite& sprite) {
    const auto& texture = *pixels(sprite);
    double sum = 0;
    for (int y = 0; y < texture.Height(); ++y)
      for (int x = 0; x < texture.Width(); ++x) sum += texture.GetPixel32(x, y).a;
    return sum;
  };
  EXPECT_GT(coverage(*on), coverage(*off));
  // The point (64, 60) lies inside the sun, which is a hole in the filled icon and solid in the
  // outlined one.
  EXPECT_EQ(pixels(*on)->GetPixel32(64, 60).a, 0);
  EXPECT_EQ(pixels(*off)->GetPixel32(64, 60).a, 255);
  EXPECT_EQ(gallery->TabBarItemLabel(), Velmo::Loc::LocalisationPackageExtensions::Localized("my.gallery"));
}

}  // namespace
