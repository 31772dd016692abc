/*
 * Each overload works on the button's text label when there is one, leaves the text and font work
 * to the localisation package, and then asks the button for a layout pass.
 */
#include "ui/app_kit/velmo_button_extensions.h"

#include "foundation/localisation/localisation_package_extensions.h"

namespace Velmo::UI {

void VelmoButtonExtensions::SetLocalizedContent(VelmoButton& button, Velmo::Sparvo::FontStyle style) {
  if (Engine::UI::Label* label = button.TextComponent())
    Loc::LocalisationPackageExtensions::SetFontStyle(*label, Velmo::Sparvo::FontStyleName(style));
  // The request follows the label's changes, so that the pass can take them into account; it is
  // made even when the button has no label.
  button.ForceLayoutRebuild(false);
}

void VelmoButtonExtensions::SetLocalizedContent(VelmoButton& button, std::string_view key,
                                                Velmo::Sparvo::FontStyle style) {
  if (Engine::UI::Label* label = button.TextComponent()) {
    Loc::LocalisationPackageExtensions::SetLocalizedContent(*label, key);
    Loc::LocalisationPackageExtensions::SetFontStyle(*label, Velmo::Sparvo::FontStyleName(style));
  }
  button.ForceLayoutRebuild(false);
}

void VelmoButtonExtensions::SetLocalizedContent(VelmoButton& button, std::string_view key) {
  if (Engine::UI::Label* label = button.TextComponent()) Loc::LocalisationPackageExtensions::SetLocalizedContent(*label, key);
  button.ForceLayoutRebuild(false);
}

}  // namespace Velmo::UI
