#pragma once
// Helpers of the account screens' template builders. Every part is anchored on the top centre
// of its parent (pivot on its top edge), so that the layouts place it with MoveToTopMargin,
// MoveUnder and SetWidth; texts wrap and take no touches.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "ui/buttons/better_button.h"
#include "ui/buttons/oblong.h"
#include "ui/buttons/velmo_button.h"
#include "ui_components/controls/text_link_button.h"

namespace Velmo::Connect::AccountTemplates {

// A part hung from the parent's top centre.
Engine::UI::RectTransform& Part(Engine::Transform& parent, const std::string& name, Engine::Vector2 size);
// The view's root: it fills its parent.
Engine::UI::RectTransform& FullRoot(Engine::GameObject& root);
// The colour of the screens' pink texts (notes under buttons, the name and e-mail of the profile).
inline const Engine::Color kPinkText{231 / 255.0f, 118 / 255.0f, 156 / 255.0f, 1};
// A wrapped label filling its own part.
Engine::UI::Label& Text(Engine::Transform& parent, const std::string& name, float fontSize, Engine::Color color,
                        Engine::HorizontalAlignment alignment = Engine::HorizontalAlignment::Center);
// A white rounded card (or any colour) behind the parent's content, stretched over it.
UI::Oblong& Card(Engine::Transform& parent, const std::string& name, float roundness, Engine::Color color);
// A button on a transparent target over the whole parent.
UI::BetterButton& InvisibleButton(Engine::UI::RectTransform& rect);

// A tappable text: its container, the label and an invisible button over the label.
struct Link {
  Engine::UI::RectTransform* container = nullptr;
  Engine::UI::Label* text = nullptr;
  UI::BetterButton* button = nullptr;
};
Link MakeLink(Engine::Transform& parent, const std::string& name, float fontSize, Engine::Color color);

// A styled button from the template "VelmoButton" filling its container.
struct Button {
  Engine::UI::RectTransform* container = nullptr;
  UI::VelmoButton* button = nullptr;
};
Button MakeButton(Engine::Transform& parent, const std::string& name, Engine::Vector2 size);

// The close cross in its container (the cross tinted grey).
struct Close {
  Engine::UI::RectTransform* container = nullptr;
  UI::BetterButton* button = nullptr;
};
Close MakeClose(Engine::Transform& parent);

// A text with link tags whose links are tapped (TextLinkButton) over its whole part.
Components::TextLinkButton& MakeTextLinkButton(Engine::Transform& parent, const std::string& name, float fontSize,
                                               Engine::Color color);

}  // namespace Velmo::Connect::AccountTemplates

namespace Velmo::UI {
class VelmoScrollRect;
}
namespace Engine::UI {
class Scrollbar;
}

namespace Velmo::Connect::AccountTemplates {

// A vertical scroll area hung from its parent's top: the scroll rect (masked) with its content
// hung from the top and a thin scrollbar on its right.
struct ScrollArea {
  Engine::UI::RectTransform* rect = nullptr;
  UI::VelmoScrollRect* scroll = nullptr;
  Engine::UI::RectTransform* content = nullptr;
  Engine::UI::Scrollbar* scrollbar = nullptr;
};
ScrollArea MakeScrollArea(Engine::Transform& parent, const std::string& name);

}  // namespace Velmo::Connect::AccountTemplates
