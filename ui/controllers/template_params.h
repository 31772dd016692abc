#pragma once
// The tunable values of a template: the packaged parameter asset "Templates/<template name>",
// read once per run. A template without its asset builds with the values in code; an asset
// with an authoring error throws Engine::AssetError naming the asset and the key.
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/editor_asset.h"

namespace Velmo::UI {

template <class Params>
std::shared_ptr<const Params> LoadTemplateParams(std::string_view templateName) {
  const std::string name = "Templates/" + std::string(templateName);
  if (!Engine::EditorAssets::Exists(name)) {
    static const auto defaults = std::make_shared<const Params>();
    return defaults;
  }
  return Engine::EditorAssets::Load<Params>(name);
}

}  // namespace Velmo::UI
