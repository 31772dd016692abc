#pragma once
// The application's own rich-text tags: the asset "TagsDefinition" maps a tag name, written
// in term texts as <name>…</name>, to the renderer tags it stands for.
//   {"tags": [{"tagKey": "title", "correspondingTags": ["b", "size=120%"]}]}
#include <string>
#include <vector>

#include "engine/io/editor_asset.h"

namespace Velmo::Loc {

struct TagEntry {
  std::string tagKey;
  std::vector<std::string> correspondingTags;  // each without angle brackets

  // "<b><size=120%>": each tag trimmed, in order.
  std::string OpeningSequence() const;
  // "</size></b>": the tags' names (their leading letters and digits), in reverse order.
  std::string ClosingSequence() const;
};

// Rejects an entry without a key or without tags, and two entries with one key.
class Tags : public Engine::EditorAsset {
 public:
  std::vector<TagEntry> tags;

  void Read(const Engine::AssetReader& reader) override;
};

}  // namespace Velmo::Loc
