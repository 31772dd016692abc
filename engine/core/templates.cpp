/*
 * Keeps one process-wide map from template name to builder and turns a name into an object tree.
 * Register fills the map, and Instantiate looks the name up first, so an unknown one throws before
 * any object is created.
 */
#include "engine/core/templates.h"

#include <map>
#include <stdexcept>

namespace Engine {
namespace {
std::map<std::string, Templates::Builder, std::less<>>& Registry() {
  // Built on first use, so registrations that run during static initialisation in other source
  // files find the map ready.
  static std::map<std::string, Templates::Builder, std::less<>> registry;
  return registry;
}
}  // namespace

// A second registration under the same name replaces the first.
void Templates::Register(std::string name, Builder builder) { Registry()[std::move(name)] = std::move(builder); }

bool Templates::Has(std::string_view name) { return Registry().find(name) != Registry().end(); }

std::vector<std::string> Templates::Names() {
  std::vector<std::string> names;
  for (const auto& [name, builder] : Registry()) names.push_back(name);
  return names;
}

GameObject& Templates::Instantiate(std::string_view name, Transform* parent) {
  auto it = Registry().find(name);
  if (it == Registry().end()) throw std::runtime_error("No template named '" + std::string(name) + "'");
  GameObject& root = GameObject::Create(std::string(name), parent);
  it->second(root);
  return root;
}

void Templates::Unregister(std::string_view name) {
  auto it = Registry().find(name);
  if (it != Registry().end()) Registry().erase(it);
}

}  // namespace Engine
