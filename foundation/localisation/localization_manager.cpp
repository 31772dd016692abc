/*
 * Chooses the language of the run, loads its terms into one flat table and answers lookups from
 * it. The public methods that need this data go through State, which does the loading on the first
 * call, so any of them may be the one that reads resources or throws. LocalizeList finds a text,
 * by plural variant if a count is given, and FormatTerm fills in the arguments. The state lives in
 * an application service, so the references handed out point into it.
 */
#include "foundation/localisation/localization_manager.h"

#include <stdexcept>
#include <unordered_map>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/io/resources.h"
#include "foundation/device/device_utility.h"

namespace Velmo::Loc {
namespace {

// Together with std::equal_to<> this lets the term table be searched with a string_view without
// building a std::string.
struct TransparentHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

struct LocalizationState final : Engine::Service {
  bool started = false;
  std::vector<Language> supportedLanguages;
  std::unordered_map<std::string, std::string, TransparentHash, std::equal_to<>> terms;
  Language currentLanguage;
  // Starts at the invariant culture so that the pointer is never null.
  const CultureInfo* culture = &CultureInfo::InvariantCulture();
};

// A key that names no culture costs the date formats but not the language: the error is logged and
// the terms still load.
const CultureInfo& CultureOf(const std::string& key) {
  try {
    return CultureInfo::GetCultureInfo(key == "ar" ? "ar-ma" : key);
  } catch (const std::invalid_argument& e) {
    Engine::Debug::LogError("[LocalizationManager] The language " + key + " names no culture (" + e.what() +
                            "); dates use the invariant culture.");
    return CultureInfo::InvariantCulture();
  }
}

void LoadTerms(LocalizationState& state, const std::string& key) {
  const std::string name = std::string(LocalizationManager::LTRFolderName) + "/" + key;
  const std::optional<std::string> text = Engine::Resources::LoadText(name);
  if (!text) throw std::runtime_error("[LocalizationManager] The term table " + name + " is missing.");
  Engine::Json::Value root;
  try {
    root = Engine::Json::Parse(*text);
  } catch (const Engine::JsonError& e) {
    throw std::runtime_error("[LocalizationManager] The term table " + name + " does not parse: " + e.what());
  }
  if (!root.is_object()) throw std::runtime_error("[LocalizationManager] The term table " + name + " is not an object.");
  for (const auto& [member, value] : root.items()) {
    // A null term is left out, so a lookup shows the term's own name.
    if (value.is_null()) continue;
    if (value.is_string()) {
      state.terms[member] = value.get<std::string>();
    } else if (value.is_object()) {
      // Flattens one level: {"gems": {"one": "{0} gem"}} is stored as "gems.one". An inner value
      // that is not a string is stored as empty text, so it is found and shows nothing. If a key
      // comes up twice, the later one replaces the earlier.
      for (const auto& [inner, innerValue] : value.items())
        state.terms[member + "." + inner] = innerValue.is_string() ? innerValue.get<std::string>() : std::string();
    } else {
      Engine::Debug::LogError("[LocalizationManager] The term " + member + " of " + name +
                              " is neither a text nor an object of texts; it is left out.");
    }
  }
}

// An exact match ends the search; until then the first default is kept as a fallback. With "en" as
// default and "fr" after it, the code "fr" gives "fr" and an unknown code gives "en".
void SetLanguageCode(LocalizationState& state, const std::string& code) {
  const Language* chosen = nullptr;
  for (const Language& language : state.supportedLanguages) {
    if (language.key == code) {
      chosen = &language;
      break;
    }
    if (chosen == nullptr && language.isDefault) chosen = &language;
  }
  if (chosen == nullptr) {
    // front() relies on State having refused an empty list.
    chosen = &state.supportedLanguages.front();
    Engine::Debug::LogError("[LocalizationManager] No supported language matches " + code +
                            " and none is the default; using " + chosen->key + ".");
  }
  state.currentLanguage = *chosen;
  state.culture = &CultureOf(chosen->key);
  LoadTerms(state, chosen->key);
}

LocalizationState& State() {
  auto& state = Engine::Application::Current().GetService<LocalizationState>();
  if (state.started) return state;
  // An earlier attempt may have thrown partway, so each one begins with an empty table.
  state.terms.clear();
  const std::optional<std::string> text = Engine::Resources::LoadText("SupportedLanguages");
  if (!text) throw std::runtime_error("[LocalizationManager] The resource SupportedLanguages is missing.");
  state.supportedLanguages = SupportedLanguages::Read(*text).languages;
  if (state.supportedLanguages.empty()) throw std::runtime_error("[LocalizationManager] SupportedLanguages lists no language.");
  // The device is given the keys as one comma-separated text, such as "en,fr".
  std::string keys;
  for (const Language& language : state.supportedLanguages) {
    if (!keys.empty()) keys += ',';
    keys += language.key;
  }
  SetLanguageCode(state, Velmo::Utility::DeviceUtility::GetCurrentLanguageCode(keys));
  // Set only once everything has loaded; after a failure the next call starts over.
  state.started = true;
  return state;
}

const std::string* Find(const LocalizationState& state, std::string_view key) {
  auto it = state.terms.find(key);
  return it == state.terms.end() ? nullptr : &it->second;
}

std::string FormatTerm(std::string_view term, const std::string& text, std::span<const Engine::DotNet::FormatArg> args) {
  try {
    return Engine::DotNet::FormatList(text, args);
  } catch (const Engine::FormatError& e) {
    // A text that does not fit its arguments is shown with its placeholders instead of failing the
    // caller.
    Engine::Debug::LogError("[LocalizationManager] The text of " + std::string(term) +
                            " does not fit its arguments: " + e.what());
    return text;
  }
}

}  // namespace

// The words for 0 to 5 are indexed directly, which is why negatives must be handled first. For
// example -1 gives "other", 3 "three", 7 "few" and 11 "many".
std::string_view LocalizationManager::PluralVariant(int count) {
  static constexpr std::string_view kWords[] = {"zero", "one", "two", "three", "four", "five"};
  if (count < 0) return "other";
  if (count <= 5) return kWords[count];
  if (count <= 10) return "few";
  return "many";
}

std::string LocalizationManager::LocalizeList(std::string_view term, std::optional<int> pluralCount,
                                              std::span<const Engine::DotNet::FormatArg> args) {
  const LocalizationState& state = State();
  // For "gems" with 3 the keys tried are "gems.three", "gems.other" and "gems"; if none exists,
  // "gems" is returned unformatted.
  if (pluralCount) {
    std::string key(term);
    key += '.';
    key += PluralVariant(*pluralCount);
    const std::string* text = Find(state, key);
    if (text == nullptr) text = Find(state, std::string(term) + ".other");
    if (text == nullptr) text = Find(state, term);
    if (text == nullptr) return std::string(term);
    return FormatTerm(term, *text, args);
  }
  const std::string* text = Find(state, term);
  if (text == nullptr) return std::string(term);
  // Without arguments the text skips the formatter, so braces in it appear as written.
  return args.empty() ? *text : FormatTerm(term, *text, args);
}

const Language& LocalizationManager::CurrentLanguage() { return State().currentLanguage; }
const std::string& LocalizationManager::CurrentLanguageCode() { return State().currentLanguage.key; }
const CultureInfo& LocalizationManager::CurrentCulture() { return *State().culture; }
const std::vector<Language>& LocalizationManager::SupportedLanguages() { return State().supportedLanguages; }
// Tests the exact key: a term written only as plural variants has "gems.one" but not "gems".
bool LocalizationManager::HasTerm(std::string_view key) { return Find(State(), key) != nullptr; }

}  // namespace Velmo::Loc
