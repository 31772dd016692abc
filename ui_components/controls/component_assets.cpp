/*
 * Reads layout values and sprite names from authored assets into existing fields, so a device
 * value whose object is absent leaves its field as it was. Sprite names are looked up among the
 * painted sprites first, then among the theme's pictures.
 */
#include "ui_components/controls/component_assets.h"

#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/component_sprites.h"
#include "ui/theming/theme_assets.h"

namespace Velmo::Components::Assets {

void Read(const Engine::AssetReader& r, UI::UIUtils::SizePercentageConstrained& out) {
  r.Get("_sizePercentage", out._sizePercentage);
  r.Get("_maxSizeEnabled", out._maxSizeEnabled);
  r.Get("_maxSize", out._maxSize);
  r.Get("_minSizeEnabled", out._minSizeEnabled);
  r.Get("_minSize", out._minSize);
  r.RejectUnread();
}

void Read(const Engine::AssetReader& r, UI::UIUtils::Padding& out) {
  r.Get("top", out._top);
  r.Get("bottom", out._bottom);
  r.Get("left", out._left);
  r.Get("right", out._right);
  r.RejectUnread();
}

void Get(const Engine::AssetReader& r, std::string_view key, UI::UIUtils::OptionalDeviceVariableValue<float>& field) {
  auto member = r.OptionalObject(key);
  if (!member) return;
  member->Get("_default", field._default);
  member->Get("_useDeviceType", field._useDeviceType);
  member->Get("_phone", field._phone);
  member->Get("_tablet", field._tablet);
  member->RejectUnread();
}

std::shared_ptr<Engine::Sprite> FindSprite(std::string_view name) {
  if (name.empty()) return nullptr;
  // Has to come before the lookup, which can find the painted sprites only once their painters are
  // registered.
  ComponentSprites::Register();
  if (auto painted = UI::PackagedSprites::Load(name)) return painted;
  return UI::ThemeAssets::LoadSprite(name);
}

void GetSprite(const Engine::AssetReader& r, std::string_view key, std::shared_ptr<Engine::Sprite>& field) {
  std::string name;
  r.Get(key, name);
  // An empty name keeps the sprite the field already has. A name that finds nothing sets the field
  // to null before Fail reports the key.
  if (name.empty()) return;
  field = FindSprite(name);
  if (!field) r.Fail(key, "unknown sprite '" + name + "'");
}

}  // namespace Velmo::Components::Assets
