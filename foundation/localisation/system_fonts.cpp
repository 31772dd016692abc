// The system-font fallback of LocalizationManager.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/dotnet_format.h"
#include "engine/core/log.h"
#include "engine/text/font_face.h"
#include "engine/text/font_library.h"
#include "engine/text/system_fonts.h"
#include "foundation/localisation/localization_manager.h"

namespace Velmo::Loc {
namespace {

// Kept as a service of the current application instead of in static variables, so the flag and the
// paths belong to that application.
struct SystemFontState final : Engine::Service {
  bool systemFontsAreSet = false;
  bool pathsSet = false;  // by SetSystemFontPaths; else the engine's list
  // When pathsSet is true and this holds no list, SystemFontPaths gives null, which
  // BuildFontPathLookup turns into an empty lookup.
  std::optional<std::vector<std::string>> paths;
};

SystemFontState& FontState() { return Engine::Application::Current().GetService<SystemFontState>(); }

std::string Join(const std::vector<std::string>& names, std::string_view separator) {
  std::string out;
  for (const std::string& name : names) {
    // The separator goes in only once there is text before it: "A" and "B" with ", " give "A, B".
    if (!out.empty()) out += separator;
    out += name;
  }
  return out;
}

// Empty text counts as blank too, since all_of is true for an empty range. The cast is needed
// because isspace is undefined for negative char values.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace

// Two names that differ only in case are equal keys under this order, as neither is less than the
// other: "Roboto" finds "ROBOTO".
bool LocalizationManager::CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

std::vector<std::string> LocalizationManager::PlatformSystemFonts(const SystemFonts& fonts, bool ios) {
  const auto& first = ios ? fonts.ios : fonts.android;
  const auto& second = ios ? fonts.android : fonts.ios;
  // A list that is present but empty is still returned; the other platform's list is used only
  // when this one is absent.
  if (first) return *first;
  if (second) return *second;
  return {};
}

std::vector<std::string> LocalizationManager::GetCurrentPlatformSystemFonts() {
  // The game runs as its Android build.
  return PlatformSystemFonts(CurrentLanguage().GetSystemFonts(), false);
}

void LocalizationManager::SetSystemFontPaths(std::optional<std::vector<std::string>> paths) {
  SystemFontState& state = FontState();
  state.paths = std::move(paths);
  state.pathsSet = true;
}

// The pointer can lead into the service's own storage, so it should not be kept across a call to
// SetSystemFontPaths.
const std::vector<std::string>* LocalizationManager::SystemFontPaths() {
  SystemFontState& state = FontState();
  if (!state.pathsSet) return &Engine::SystemFonts::Paths();
  return state.paths ? &*state.paths : nullptr;
}

LocalizationManager::FontPathLookup LocalizationManager::BuildFontPathLookup(const std::vector<std::string>* paths) {
  FontPathLookup lookup;
  if (paths == nullptr) return lookup;
  for (const std::string& path : *paths) {
    if (path.empty()) continue;
    const std::filesystem::path file(path);
    const std::string name = file.filename().string();
    // A path that ends in a separator, such as "/fonts/", has no file name to index.
    if (name.empty()) continue;
    // Each path is stored under its file name and its stem, so "/fonts/Roboto.ttf" is found as
    // "Roboto.ttf" or "Roboto". emplace does not overwrite, so a later path leaves an earlier
    // entry as it was.
    lookup.emplace(name, path);
    const std::string stem = file.stem().string();
    if (!stem.empty()) lookup.emplace(stem, path);
  }
  return lookup;
}

std::shared_ptr<Engine::FontAsset> LocalizationManager::TryCreateFallbackFontAsset(std::string_view name,
                                                                                 const FontPathLookup& lookup) {
  if (lookup.empty()) return nullptr;
  auto it = lookup.find(name);
  // The second search drops the extension of the wanted name: "Roboto.otf" can still find
  // "Roboto.ttf" through the stem "Roboto".
  if (it == lookup.end()) it = lookup.find(std::filesystem::path(std::string(name)).stem().string());
  if (it == lookup.end()) return nullptr;
  const std::string& path = it->second;
  if (!Engine::SystemFonts::FileExists(path)) return nullptr;
  try {
    return Engine::FontAsset::FromFile(std::string(name), path);
  } catch (const std::exception& e) {
    // A font file that can't be loaded gives a warning and null, so that SetSystemFonts can go on
    // to its next way of getting the font.
    Engine::Debug::LogWarning("Unable to create fallback font asset for '" + std::string(name) +
                              "' using system font path '" + path + "'. " + e.what());
    return nullptr;
  }
}

// Goes through the configured names in order and stops at the first that yields a font, so the
// order of the list is the order of preference. For each name a known font file is tried before
// the engine's creation by name.
void LocalizationManager::SetSystemFonts() {
  const std::vector<std::string> names = GetCurrentPlatformSystemFonts();
  const FontPathLookup lookup = BuildFontPathLookup(SystemFontPaths());
  std::vector<std::string> tried;
  for (const std::string& name : names) {
    if (IsBlank(name)) continue;
    // Gathered for the error message below; blank names are left out of it.
    tried.push_back(name);
    std::shared_ptr<Engine::FontAsset> font = TryCreateFallbackFontAsset(name, lookup);
    if (!font) font = Engine::SystemFonts::CreateFromOSFont(name, 16);
    if (!font) continue;
    Engine::Debug::Log("Adding system font fallback: " + name);
    Engine::FontLibrary::Get().GlobalFallbacks().push_back(font);
    Engine::Debug::Log(Engine::DotNet::Format("Total system fonts added as fallback: {0}", 1));
    return;
  }
  if (!names.empty())
    Engine::Debug::LogError("No expected system fonts has been retrieved. " + Join(tried, ", ") +
                            " have been tried for the current language code " + CurrentLanguageCode());
  else
    Engine::Debug::LogError(Engine::DotNet::Format("No system fonts configured for platform {0} and language code {1}.",
                                                   "Android", CurrentLanguageCode()));
}

// The flag is set even when no font was found, so a failed search is not repeated by later calls.
// If SetSystemFonts throws, the flag stays false and the next call searches again.
void LocalizationManager::EnsureSystemFontsAreSet() {
  SystemFontState& state = FontState();
  if (state.systemFontsAreSet) return;
  SetSystemFonts();
  state.systemFontsAreSet = true;
}

bool LocalizationManager::systemFontsAreSet() { return FontState().systemFontsAreSet; }

}  // namespace Velmo::Loc
