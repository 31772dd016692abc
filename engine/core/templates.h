#pragma once
// Templates: builders registered by type name that assemble an object tree in code. A view,
// effect or character is made by instantiating the template named after its type; tunable
// values come from the JSON parameter assets the builder reads.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"

namespace Engine {

class Templates {
 public:
  // The builder fills the fresh root object (already named after the template).
  using Builder = std::function<void(GameObject& root)>;

  static void Register(std::string name, Builder builder);
  static bool Has(std::string_view name);
  static std::vector<std::string> Names();
  // Makes the object tree under the parent (local placement as built), or as a root.
  // Throws std::runtime_error naming the template when none is registered.
  static GameObject& Instantiate(std::string_view name, Transform* parent = nullptr);
  static void Unregister(std::string_view name);
};

// Registers a template at start-up: ENGINE_TEMPLATE("LoadingView", [](GameObject& root) {...});
struct TemplateRegistration {
  TemplateRegistration(std::string name, Templates::Builder builder) {
    Templates::Register(std::move(name), std::move(builder));
  }
};

}  // namespace Engine
