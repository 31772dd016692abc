/*
 * Reads the table of custom rich-text tags and builds the renderer tags each one stands for. Read
 * checks every entry before keeping it, in file order. The opening sequence follows an entry's
 * list forwards and the closing one backwards, so that the tags nest.
 */
#include "foundation/localisation/tags.h"

#include <cctype>
#include <set>

namespace Velmo::Loc {
namespace {

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  const size_t start = text.find_first_not_of(kBlanks);
  // Blank text has to leave here, because substr would throw with npos as its start.
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

// The leading run of ASCII letters and digits.
std::string_view TagName(std::string_view tag) {
  size_t end = 0;
  while (end < tag.size() && std::isalnum(static_cast<unsigned char>(tag[end]))) ++end;
  // The name ends at the first other character: "size=120%" gives "size".
  return tag.substr(0, end);
}

}  // namespace

std::string TagEntry::OpeningSequence() const {
  std::string out = "<";
  for (size_t i = 0; i < correspondingTags.size(); ++i) {
    if (i > 0) out += "><";
    out += Trim(correspondingTags[i]);
  }
  return out + ">";
}

std::string TagEntry::ClosingSequence() const {
  std::string out = "</";
  // The test comes before the decrement, so the unsigned index runs from the last element to 0.
  // With "b" and "size=120%" the loop adds "size", then "></", then "b".
  for (size_t i = correspondingTags.size(); i-- > 0;) {
    if (i + 1 < correspondingTags.size()) out += "></";
    out += TagName(Trim(correspondingTags[i]));
  }
  return out + ">";
}

void Tags::Read(const Engine::AssetReader& r) {
  std::set<std::string> keys;
  for (const Engine::AssetReader& item : r.Elements("tags")) {
    TagEntry entry;
    item.Require("tagKey", entry.tagKey);
    item.Require("correspondingTags", entry.correspondingTags);
    if (entry.tagKey.empty() || entry.tagKey.find_first_of("<>/ ") != std::string::npos)
      item.Fail("tagKey", "a tag name needs characters other than '<', '>', '/' and blanks");
    if (entry.correspondingTags.empty()) item.Fail("correspondingTags", "a tag stands for at least one tag");
    if (!keys.insert(entry.tagKey).second) item.Fail("tagKey", "the tag '" + entry.tagKey + "' is defined twice");
    item.RejectUnread();
    tags.push_back(std::move(entry));
  }
  r.RejectUnread();
}

}  // namespace Velmo::Loc
