/*
 * Finds the font or material for a piece of text, by name or by character. Default fonts are
 * opened lazily from the settings on first need, and a character is then searched through a font's
 * own fallbacks, the global ones and the default. Named fonts come from the registry first and
 * from the request callback second, with misses remembered. Changes to the setup raise a shared
 * counter that tells cached layouts to rebuild.
 */
#include "engine/text/font_library.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Engine {
namespace {

// One counter for the whole process, outside the class, so a layout cached under one library also
// notices a change made in another.
uint64_t generation = 0;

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
  ++generation;
  settings_ = std::move(settings);
  // Only clears the old fonts; the new files are opened by the next call that needs them.
  defaultsMade_ = false;
  default_.reset();
  fallbacks_.clear();
}

void FontLibrary::EnsureDefaults() {
  if (defaultsMade_) return;
  // Set before opening, so files that fail are not tried again until Configure clears the flag.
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
  // The defaults must exist first, so that the comparison below sees the real default font.
  EnsureDefaults();
  if (!font || font == default_) return;
  ++generation;
  default_ = std::move(font);
}

std::vector<std::shared_ptr<FontAsset>>& FontLibrary::GlobalFallbacks() {
  EnsureDefaults();
  return fallbacks_;
}

// Depth-first search in which seen ends cycles: if A falls back to B and B to A, the second visit
// to A returns null.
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
  // The common case ends here, before default font files are opened.
  if (font.HasCharacter(c)) return font;
  EnsureDefaults();
  // One list serves the whole call, so a font already tried through one fallback chain is skipped
  // in the next. The pointers in it are not used after the call.
  seen_.clear();
  if (const FontAsset* found = Search(font, c, seen_)) return *found;
  for (const auto& fallback : fallbacks_)
    if (fallback)
      if (const FontAsset* found = Search(*fallback, c, seen_)) return *found;
  if (default_)
    if (const FontAsset* found = Search(*default_, c, seen_)) return *found;
  return font;
}

uint64_t FontLibrary::Generation() { return generation; }

void FontLibrary::RegisterFont(std::shared_ptr<FontAsset> font) {
  if (!font) return;
  ++generation;
  // The reference points into the font itself, which stays alive when the map takes over the
  // pointer.
  const std::string& name = font->Name();
  if (auto it = fonts_.find(name); it != fonts_.end())
    it->second = std::move(font);
  else
    fonts_.emplace(name, std::move(font));
}

void FontLibrary::SetFontAssetRequestCallback(FontAssetRequest callback) {
  ++generation;
  request_ = std::move(callback);
  // A new callback may know names the old one did not, so the remembered misses are dropped.
  missing_.clear();
}

std::shared_ptr<FontAsset> FontLibrary::FindFont(std::string_view name) {
  if (name.empty()) return nullptr;
  if (auto it = fonts_.find(name); it != fonts_.end()) return it->second;
  // A remembered miss blocks only the callback: a font registered later under that name is found
  // by the lookup above.
  if (!request_ || missing_.find(name) != missing_.end()) return nullptr;
  std::shared_ptr<FontAsset> font;
  try {
    font = request_(TextHash(name), name);
  } catch (const std::exception& e) {
    Debug::LogError("[FontLibrary] The font asset request for \"" + std::string(name) + "\" failed: " + e.what());
  }
  if (!font) {
    missing_.emplace(name);
    return nullptr;
  }
  // Stored under the name asked for, even if the font's own Name() differs.
  fonts_.emplace(std::string(name), font);
  return font;
}

void FontLibrary::RegisterMaterial(std::shared_ptr<const TextMaterial> material) {
  if (!material) return;
  ++generation;
  const int hash = TextHash(material->name);
  // emplace is given a copy of the pointer, so material is still usable below when the hash is
  // already taken.
  auto [it, added] = materials_.emplace(hash, material);
  if (added) return;
  if (it->second->name != material->name)
    Debug::LogWarning("[FontLibrary] The materials \"" + it->second->name + "\" and \"" + material->name +
                      "\" have the same hash; \"" + material->name + "\" replaces the other.");
  it->second = std::move(material);
}

std::shared_ptr<const TextMaterial> FontLibrary::FindMaterial(std::string_view name) {
  if (name.empty()) return nullptr;
  auto it = materials_.find(TextHash(name));
  // Two names can share a hash, so the stored name is compared as well. The lookup by hash alone
  // cannot tell them apart.
  if (it == materials_.end() || it->second->name != name) return nullptr;
  return it->second;
}

std::shared_ptr<const TextMaterial> FontLibrary::FindMaterial(int hash) const {
  auto it = materials_.find(hash);
  return it == materials_.end() ? nullptr : it->second;
}

}  // namespace Engine
