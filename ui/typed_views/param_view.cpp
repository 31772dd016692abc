/*
 * Reads the padding that view parameter assets share, and keeps the table from a type name to the
 * function that loads an asset as that type.
 */
#include "ui/typed_views/param_view.h"

#include <stdexcept>

namespace Velmo::UI {

void ParamView::ReadParamView(const Engine::AssetReader& r) {
  if (auto padding = r.OptionalObject("Padding")) {
    padding->Get("top", Padding._top);
    padding->Get("bottom", Padding._bottom);
    padding->Get("left", Padding._left);
    padding->Get("right", Padding._right);
    // Closes the nested object only; the outer one stays open for a subclass's fields.
    padding->RejectUnread();
  }
}

std::map<std::string, ParamViewTypes::Loader, std::less<>>& ParamViewTypes::Loaders() {
  // Built on first use, so Register also works from the static initialisers of other source files.
  static std::map<std::string, Loader, std::less<>> loaders{
      {"ParamView", [](std::string_view resource) { return Engine::EditorAssets::Load<ParamView>(resource); }}};
  return loaders;
}

bool ParamViewTypes::Has(const std::string& typeName) { return Loaders().count(typeName) > 0; }

std::shared_ptr<ParamView> ParamViewTypes::Load(const std::string& typeName, std::string_view resource) {
  const auto it = Loaders().find(typeName);
  if (it == Loaders().end()) throw std::out_of_range("No parameter type named '" + typeName + "'");
  return it->second(resource);
}

}  // namespace Velmo::UI
