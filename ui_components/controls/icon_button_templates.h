#pragma once
// The object tree shared by the icon-button templates: PaddingContainer (top-left anchored) >
// ButtonContainer > Button (stretched; a clear target graphic and the BetterButton) with
// Background (stretched) and IconContainer (centred) under it.
#include "engine/core/game_object.h"
#include "ui_components/controls/icon_button_base.h"

namespace Velmo::Components::IconButtonTemplates {

template <class View>
View& Build(Engine::GameObject& root, Engine::Vector2 size);

struct Parts {
  UI::RectFrame* padding;
  UI::RectFrame* box;
  UI::RectFrame* icon;
  UI::BetterButton* button;
  Engine::UI::Image* background;
};
Parts BuildParts(Engine::GameObject& root, Engine::Vector2 size);

// A counter bubble of that template ("Bullet", "BulletWithIcon") filling a container centred
// on a point of the icon box; the container's place and size are the layout's.
struct PinnedBullet {
  UI::RectFrame* container;
  Engine::GameObject* bullet;
};
PinnedBullet PinBullet(Engine::Transform& icon, const char* name, Engine::Vector2 point, const char* templateName);

template <class View>
View& Build(Engine::GameObject& root, Engine::Vector2 size) {
  root.SetActive(false);
  const Parts parts = BuildParts(root, size);
  View& view = root.AddComponent<View>();
  view._paddingContainer = parts.padding;
  view._buttonContainer = parts.box;
  view._iconContainer = parts.icon;
  view._button = parts.button;
  view._background = parts.background;
  return view;
}

}  // namespace Velmo::Components::IconButtonTemplates
