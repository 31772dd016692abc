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
