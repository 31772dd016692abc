/*
 * Keeps one font manager per application and answers style, font and material lookups from it.
 * Init builds the manager, whose constructor copies the language's styles and installs their fonts
 * and materials in the text library. Style lookups demand a manager and throw without one, while
 * font and material lookups just return null. Names that have no style fall back to the first
 * style with a font.
 */
#include "foundation/localisation/font_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/text/font_library.h"

namespace Velmo::Loc {
namespace {

// Held as an application service, so the manager belongs to the current Application and not to a
// global.
struct FontManagerState final : Engine::Service {
  std::unique_ptr<FontManager> instance;
};

FontManagerState& State() { return Engine::Application::Current().GetService<FontManagerState>(); }

FontManager& Required() {
  FontManager* manager = FontManager::Instance();
  if (manager == nullptr) throw std::logic_error("[FontManager] The font styles are asked for before FontManager.Init.");
  return *manager;
}

}  // namespace

FontManager* FontManager::Instance() { return State().instance.get(); }

void FontManager::Init(const LanguageStyleFont& languageStyleFont) {
  FontManagerState& state = State();
  // A second call returns here, so the styles of the first one stay in force.
  if (state.instance) return;
  // Instance() is still null while the constructor runs; the manager is stored before
  // InstallLabelStyles, so style lookups from then on find it.
  state.instance = std::make_unique<FontManager>(languageStyleFont);
  InstallLabelStyles();
}

FontManager::FontManager(const LanguageStyleFont& languageStyleFont) : styles_(languageStyleFont.StyleFontAssets()) {
  fontStyleDictionnary = languageStyleFont.ToDictionnary();

  // The distinct fonts in style order, compared by pointer. Styles with fonts A, B, A give A, B: A
  // becomes the default and B a fallback.
  std::vector<std::shared_ptr<Engine::FontAsset>> fonts;
  for (const StyleFontAsset& style : styles_)
    if (style.languagefontAsset && std::find(fonts.begin(), fonts.end(), style.languagefontAsset) == fonts.end())
      fonts.push_back(style.languagefontAsset);

  Engine::FontLibrary& library = Engine::FontLibrary::Get();
  // Without fonts the library's default and fallbacks stay as they are.
  if (!fonts.empty()) {
    library.SetDefaultFont(fonts.front());
    // A reference to the library's own list, so its present entries count in the check for
    // repeats.
    auto& fallbacks = library.GlobalFallbacks();
    for (size_t i = 1; i < fonts.size(); ++i)
      if (std::find(fallbacks.begin(), fallbacks.end(), fonts[i]) == fallbacks.end()) fallbacks.push_back(fonts[i]);
  }
  // Font tags made from font-style tags name the styles' fonts and materials: the fonts come
  // through the request callback, the materials from the library's table.
  library.SetFontAssetRequestCallback(&FontManager::HandleFontAssetRequest);
  for (const StyleFontAsset& style : styles_)
    if (style.languageMaterial) {
      // emplace keeps the first material of a name, so MaterialNamed returns that one when styles
      // share a name.
      materials_.emplace(style.languageMaterial->name, style.languageMaterial);
      library.RegisterMaterial(style.languageMaterial);
    }
}

const StyleFontAsset& FontManager::StyleAssetFor(std::string_view fontStyleKey) {
  FontManager& manager = Required();
  auto it = manager.fontStyleDictionnary.find(fontStyleKey);
  if (it != manager.fontStyleDictionnary.end()) return it->second;

  // Searches the ordered list, not the map, because the map is sorted by name and has lost the
  // asset's order.
  auto fallback = std::find_if(manager.styles_.begin(), manager.styles_.end(),
                               [](const StyleFontAsset& s) { return s.languagefontAsset != nullptr; });
  if (fallback == manager.styles_.end())
    throw std::out_of_range("[FontManager] No font style " + std::string(fontStyleKey) + " and no default style.");
  // Remembers the names already reported, so a text that asks again and again logs one warning.
  if (std::find(manager.warned_.begin(), manager.warned_.end(), fontStyleKey) == manager.warned_.end()) {
    manager.warned_.emplace_back(fontStyleKey);
    Engine::Debug::LogWarning("[FontManager] The font style " + std::string(fontStyleKey) +
                              " is missing; the style " + fallback->styleName + " is used instead.");
  }
  // Returns the map's entry, as the normal path does, so changes to fontStyleDictionnary apply to
  // the fallback too; at() throws if that entry is absent.
  return manager.fontStyleDictionnary.at(fallback->styleName);
}

const StyleFontAsset& FontManager::StyleAssetFor(Velmo::Sparvo::FontStyle style) {
  return StyleAssetFor(Velmo::Sparvo::FontStyleName(style));
}

// The hash is ignored and the name decides. Null covers the time before Init, an empty name and a
// name that no style's font has.
std::shared_ptr<Engine::FontAsset> FontManager::HandleFontAssetRequest(int, std::string_view name) {
  FontManager* manager = Instance();
  if (manager == nullptr || name.empty()) return nullptr;
  for (const StyleFontAsset& style : manager->styles_)
    if (style.languagefontAsset && style.languagefontAsset->Name() == name) return style.languagefontAsset;
  return nullptr;
}

std::shared_ptr<const FontMaterial> FontManager::MaterialNamed(std::string_view name) {
  FontManager* manager = Instance();
  if (manager == nullptr) return nullptr;
  auto it = manager->materials_.find(name);
  return it == manager->materials_.end() ? nullptr : it->second;
}

}  // namespace Velmo::Loc
