#include "engine/text/font_library.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Engine {
namespace {

std::shared_ptr<FontAsset> OpenOrStandIn(const std::string& name, const std::string& path, int index,
                                         const std::string& boldPath, int boldIndex) {
  try {
    return FontAsset::FromFile(name, path, index, boldPath, boldIndex);
  } catch (const FontError& e) {
    Debug::LogError(std::string("[FontLibrary] ") + e.what() + "; using fixed metrics for \"" + name + "\"");
    return FontAsset::Fixed(name);
  }
}

}  // namespace

FontLibrary& FontLibrary::Get() { return Application::Current().GetService<FontLibrary>(); }

void FontLibrary::Configure(FontSettings settings) {
  settings_ = std::move(settings);
  defaultsMade_ = false;
  default_.reset();
  fallbacks_.clear();
}

void FontLibrary::EnsureDefaults() {
  if (defaultsMade_) return;
  defaultsMade_ = true;
  if (!default_) default_ = OpenOrStandIn("Latin", settings_.latinPath, 0, settings_.latinBoldPath, 0);
  if (!settings_.cjkPath.empty())
    fallbacks_.push_back(
        OpenOrStandIn("CJK", settings_.cjkPath, settings_.cjkFaceIndex, settings_.cjkBoldPath, settings_.cjkFaceIndex));
}

const std::shared_ptr<FontAsset>& FontLibrary::DefaultFont() {
  EnsureDefaults();
  return default_;
}

void FontLibrary::SetDefaultFont(std::shared_ptr<FontAsset> font) {
  EnsureDefaults();
  if (font) default_ = std::move(font);
}

std::vector<std::shared_ptr<FontAsset>>& FontLibrary::GlobalFallbacks() {
  EnsureDefaults();
  return fallbacks_;
}

const FontAsset* FontLibrary::Search(const FontAsset& font, char32_t c, std::vector<const FontAsset*>& seen) {
  if (std::find(seen.begin(), seen.end(), &font) != seen.end()) return nullptr;
  seen.push_back(&font);
  if (font.HasCharacter(c)) return &font;
  for (const auto& fallback : font.fallbacks)
    if (fallback)
      if (const FontAsset* found = Search(*fallback, c, seen)) return found;
  return nullptr;
}

const FontAsset& FontLibrary::Resolve(const FontAsset& font, char32_t c) {
  if (font.HasCharacter(c)) return font;
  EnsureDefaults();
  seen_.clear();
  if (const FontAsset* found = Search(font, c, seen_)) return *found;
  for (const auto& fallback : fallbacks_)
    if (fallback)
      if (const FontAsset* found = Search(*fallback, c, seen_)) return *found;
  if (default_)
    if (const FontAsset* found = Search(*default_, c, seen_)) return *found;
  return font;
}

}  // namespace Engine
