/*
 * Turns localized text with application markup into text with renderer tags. Analyze runs the text
 * through each entry of the tag table and then through the font-style patterns, which ask
 * FontManager for the style's font and material. The table is loaded once and kept in an
 * application service together with the compiled patterns.
 */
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
    // Set last, so that a load that throws leaves it false and the next call tries again.
    state.tagsRead = true;
  }
  return state.tags;
}

// Expands one application tag. A closing tag is expanded only while one of its openings is
// open, so that a renderer tag of the same name ("<link=\"id\">…</link>") keeps its closing.
void Expand(std::string& text, const MarkupState::Replacement& tag) {
  int open = 0;
  size_t pos = 0;
  while (true) {
    const size_t opening = text.find(tag.opening, pos);
    const size_t closing = open > 0 ? text.find(tag.closing, pos) : std::string::npos;
    if (opening == std::string::npos && closing == std::string::npos) return;
    // npos is the largest size_t, so this also holds when just a closing is found. For
    // "<title>Sparvo</title>", the opening at 0 becomes the 14 characters "<b><size=120%>", the
    // search resumes at 14, and the closing is found at 20 with no further opening.
    if (closing < opening) {
      text.replace(closing, tag.closing.size(), tag.closingText);
      pos = closing + tag.closingText.size();
      --open;
    } else {
      text.replace(opening, tag.opening.size(), tag.openingText);
      // Resuming behind the inserted text keeps an expansion that contains its own tag from being
      // expanded again without end.
      pos = opening + tag.openingText.size();
      ++open;
    }
  }
}

}  // namespace

// A single bool after the key selects this overload rather than the template, so it is never used
// as a format argument. The call inside has no extra argument and goes to the template.
std::string LocalisationPackageExtensions::Localized(std::string_view key, bool interpretTag) {
  std::string text = Localized(key);
  return interpretTag ? Analyze(text) : text;
}

std::string LocalisationPackageExtensions::Analyze(std::string_view taggedString) {
  std::string text(taggedString);
  // Each tag is applied to the whole text in table order, so a later tag can match inside an
  // earlier one's expansion, and font-style tags may come from expansions too.
  for (const auto& tag : TagTable()) Expand(text, tag);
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
  // Closings are replaced wherever they stand, without being paired with an opening.
  return std::regex_replace(out, state.fontStyleClosing, "</font>");
}

std::string LocalisationPackageExtensions::GetTagForFontStyle(std::string_view fontStyleName) {
  const StyleFontAsset& style = FontManager::StyleAssetFor(fontStyleName);
  const std::string font = style.languagefontAsset ? style.languagefontAsset->Name() : std::string();
  const std::string material = style.languageMaterial ? style.languageMaterial->name : std::string();
  return "<font=\"" + font + "\" material=\"" + material + "\">";
}

}  // namespace Velmo::Loc
