#pragma once
// UIFactory: views made from the packaged template named after their type (the simple type
// name, without namespace): UIFactory::Create<TabBarView>(parent) instantiates "TabBarView"
// under the parent, local placement kept, calls the view's Init and returns it. A template
// name that is not registered is a packaging fault: Engine::Templates throws, naming it.
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/type_name.h"

namespace Velmo::UI {

class UIFactory {
 public:
  // The template of T: its simple type name.
  template <class T>
  static std::string Load() {
    return Engine::SimpleTypeName<T>();
  }

  template <class T>
  static T& Create(Engine::Transform* parent) {
    return Create<T>(Load<T>(), parent);
  }

  // Throws std::runtime_error when the template's root carries no T.
  template <class T>
  static T& Create(const std::string& templateName, Engine::Transform* parent) {
    Engine::GameObject& root = Engine::Templates::Instantiate(templateName, parent);
    T* view = root.GetComponent<T>();
    if (!view) {
      Engine::DestroyImmediate(&root);
      throw std::runtime_error("Template '" + templateName + "' has no " + Engine::SimpleTypeName<T>() +
                               " on its root");
    }
    view->Init();
    return *view;
  }
};

}  // namespace Velmo::UI
