#include "foundation/localisation/localisation_package_extensions.h"

#include <regex>

#include "engine/core/application.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/localisation/tags.h"

namespace Velmo::Loc {
namespace {

// The tag table and the font-style patterns, made on first use.
struct MarkupState final : Engine::Service {
  bool tagsRead = false;
  struct Replacement {
    std::string opening, openingText, closing, closingText;
  };
  std::vector<Replacement> tags;
  const std::regex fontStyleOpening{R"(<\s*fontstyle\s*=\s*([A-Za-z0-9_\-]+)\s*>)"};
  const std::regex fontStyleClosing{R"(<\s*/\s*fontstyle\s*>)"};
};

MarkupState& Markup() { return Engine::Application::Current().GetService<MarkupState>(); }

const std::vector<MarkupState::Replacement>& TagTable() {
  MarkupState& state = Markup();
  if (!state.tagsRead) {
    auto definition = Engine::EditorAssets::Load<Tags>("TagsDefinition");
    for (const TagEntry& entry : definition->tags)
      state.tags.push_back({"<" + entry.tagKey + ">", entry.OpeningSequence(), "</" + entry.tagKey + ">",
                            entry.ClosingSequence()});
    state.tagsRead = true;
  }
  return state.tags;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
    text.replace(pos, from.size(), to);
}

}  // namespace

std::string LocalisationPackageExtensions::Localized(std::string_view key, bool interpretTag) {
  std::string text = Localized(key);
  return interpretTag ? Analyze(text) : text;
}

std::string LocalisationPackageExtensions::Analyze(std::string_view taggedString) {
  std::string text(taggedString);
  for (const auto& tag : TagTable()) {
    ReplaceAll(text, tag.opening, tag.openingText);
    ReplaceAll(text, tag.closing, tag.closingText);
  }
  return AnalyzeFontStyle(text);
}

std::string LocalisationPackageExtensions::AnalyzeFontStyle(std::string_view input) {
  if (input.empty()) return {};
  const MarkupState& state = Markup();
  std::string out;
  auto last = input.begin();
  for (std::regex_iterator<std::string_view::const_iterator> it(input.begin(), input.end(), state.fontStyleOpening), end;
       it != end; ++it) {
    const auto& match = *it;
    out.append(last, match[0].first);
    out += GetTagForFontStyle(match[1].str());
    last = match[0].second;
  }
  out.append(last, input.end());
  return std::regex_replace(out, state.fontStyleClosing, "</font>");
}

std::string LocalisationPackageExtensions::GetTagForFontStyle(std::string_view fontStyleName) {
  const StyleFontAsset& style = FontManager::StyleAssetFor(fontStyleName);
  const std::string font = style.languagefontAsset ? style.languagefontAsset->Name() : std::string();
  const std::string material = style.languageMaterial ? style.languageMaterial->name : std::string();
  return "<font=\"" + font + "\" material=\"" + material + "\">";
}

}  // namespace Velmo::Loc
