/*
 * Sets up the title bar's localised text, passes the settings button's click on as
 * OnSettingsClick, and sizes the bar and its background from the layout configuration and the
 * device's safe area.
 */
#include "browsing/library/library_header_view.h"

#include <algorithm>

#include "browsing/library/library_collection_scrolling_follower.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/layout/extensions.h"

namespace Velmo::Sparvo {
namespace {

const Engine::TemplateRegistration kTemplate("LibraryHeaderView", BuildLibraryHeaderView);

}  // namespace

void LibraryHeaderView::Init() {
  UIView::Init();
  if (title) {
    Loc::LocalisationPackageExtensions::SetFontStyle(*title, FontStyleName(FontStyle::ScriptLarge));
    Loc::LocalisationPackageExtensions::SetLocalizedContent(*title, "library");
  }
  // The handler holds a Ref and tests it before use instead of capturing a bare this. Init adds a
  // handler on each call, so it should run once per view.
  Engine::Ref<LibraryHeaderView> self(this);
  if (settingsButton)
    settingsButton->OnClick += [self] {
      if (self) self->OnSettingsClick.Invoke();
    };
}

LibraryCollectionScrollingFollower* LibraryHeaderView::ScrollingFollower() {
  return GetGameObject().GetComponent<LibraryCollectionScrollingFollower>();
}

void LibraryHeaderView::SetLayout() {
  const LibrairyConfig& config = Facade::librairyConfig();
  UI::Extensions::SetHeight(RectFrame(), config.titleContainerHeight());
  // The background is taller than the bar by the larger of the minimum margin and the top inset: a
  // bar of 60 with a margin of 20 and an inset of 44 gives 104. LibraryGridPadding takes the same
  // maximum for the grid's top, so the two have to change together.
  if (background)
    UI::Extensions::SetHeight(background->GetRectTransform(),
                              config.titleContainerHeight() +
                                  std::max(config.titleContainerMinMargin(), Utility::DeviceUtility::SafeAreaInset().top));
  UIView::SetLayout();
}

}  // namespace Velmo::Sparvo
