#pragma once
// Type names as the game's data spells them: full name "Velmo.UI.UIView", simple name "UIView".
#include <string>
#include <typeinfo>

namespace Engine {

// "Velmo::UI::UIView" -> "Velmo.UI.UIView" (template arguments are left as the compiler spells them).
std::string FullTypeName(const std::type_info& type);
// The part after the last namespace separator.
std::string SimpleTypeName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
  return FullTypeName(typeid(T));
}
template <class T>
std::string SimpleTypeName() {
  return SimpleTypeName(typeid(T));
}

}  // namespace Engine
