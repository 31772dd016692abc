// The label side of the localisation helpers.
#include "engine/ui/label.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/localisation/text_extensions_for_localisation.h"

namespace Velmo::Loc {

// Uses the plain lookup, so application tags in the term are passed to the label unexpanded.
void LocalisationPackageExtensions::SetLocalizedContent(Engine::UI::Label& component, std::string_view key) {
  component.SetText(Localized(key));
}

void LocalisationPackageExtensions::SetFontStyle(Engine::UI::Label& component, std::string_view fontStyleKey) {
  const StyleFontAsset& style = FontManager::StyleAssetFor(fontStyleKey);
  component.SetFont(style.languagefontAsset);
  if (style.languageMaterial) component.SetMaterialName(style.languageMaterial->name);
}

// The resolver checks for the manager each time a style is asked for, not when it is installed, so
// it can be registered before the manager exists. Until then it answers nullopt.
void FontManager::InstallLabelStyles() {
  Engine::UI::Label::SetStyleResolver([](std::string_view name) -> std::optional<Engine::UI::Label::Style> {
    if (FontManager::Instance() == nullptr) return std::nullopt;
    const StyleFontAsset& style = FontManager::StyleAssetFor(name);
    // A style without a material gives an empty material name here, whereas SetFontStyle leaves
    // the label's material untouched.
    return Engine::UI::Label::Style{style.languagefontAsset,
                                    style.languageMaterial ? style.languageMaterial->name : std::string(), false};
  });
}

}  // namespace Velmo::Loc

namespace Velmo::Sparvo {

// A value outside the enumeration reaches SetFontStyle as an empty style name.
void TextExtensionsForLocalisation::SetLocalizedContent(Engine::UI::Label& component, FontStyle style) {
  Velmo::Loc::LocalisationPackageExtensions::SetFontStyle(component, FontStyleName(style));
}

// Sets the text first and then the font, through the overload above.
void TextExtensionsForLocalisation::SetLocalizedContent(Engine::UI::Label& component, std::string_view key,
                                                        FontStyle style) {
  Velmo::Loc::LocalisationPackageExtensions::SetLocalizedContent(component, key);
  SetLocalizedContent(component, style);
}

}  // namespace Velmo::Sparvo
