#pragma once
// What the components' parameter assets share: readers of the layout value types, sprites by
// name, and the themed lookups under a component's customisation id and fallback id.
//
// Value shapes in the assets:
//   size percentage  {"_sizePercentage": 80, "_maxSizeEnabled": true, "_maxSize": 300, ...}
//   device value     {"_default": 8, "_useDeviceType": true, "_phone": 8, "_tablet": 12}
//   padding          {"top": 0, "bottom": 0, "left": 0, "right": 0}
//   sprite           its name: a sprite painted by the game (PackagedSprites) or a packaged
//                    picture ("Sprites/gem.png"); an unknown name is an authoring error.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/io/editor_asset.h"
#include "engine/render/sprite.h"
#include "ui/typed_views/device_variable_value.h"
#include "ui/typed_views/padding.h"
#include "ui/typed_views/size_percentage_constrained.h"

namespace Velmo::Components::Assets {

void Read(const Engine::AssetReader& r, UI::UIUtils::SizePercentageConstrained& out);
void Read(const Engine::AssetReader& r, UI::UIUtils::Padding& out);

template <class T>
void ReadValue(const Engine::AssetReader& r, T& out) {
  if constexpr (std::is_same_v<T, UI::UIUtils::Padding> || std::is_same_v<T, UI::UIUtils::SizePercentageConstrained>)
    Read(r, out);
  else
    out = r.As<T>();
}

// An optional object member into the field (kept when absent).
template <class T>
void Get(const Engine::AssetReader& r, std::string_view key, T& field) {
  if (auto member = r.OptionalObject(key)) Read(*member, field);
}

template <class T>
void Get(const Engine::AssetReader& r, std::string_view key, UI::UIUtils::OptionalDeviceVariableValue<T>& field) {
  auto member = r.OptionalObject(key);
  if (!member) return;
  if (auto v = member->OptionalObject("_default")) ReadValue(*v, field._default);
  else if (member->Has("_default")) member->Fail("_default", "expected an object");
  member->Get("_useDeviceType", field._useDeviceType);
  if (member->Has("_phone")) ReadValue(member->Object("_phone"), field._phone);
  if (member->Has("_tablet")) ReadValue(member->Object("_tablet"), field._tablet);
  member->RejectUnread();
}

// Device values of plain numbers: {"_default": 8, "_phone": 8, "_tablet": 12}.
void Get(const Engine::AssetReader& r, std::string_view key, UI::UIUtils::OptionalDeviceVariableValue<float>& field);

// The sprite of that name; null for an empty name. Unknown names fail in GetSprite only.
std::shared_ptr<Engine::Sprite> FindSprite(std::string_view name);
void GetSprite(const Engine::AssetReader& r, std::string_view key, std::shared_ptr<Engine::Sprite>& field);

}  // namespace Velmo::Components::Assets
