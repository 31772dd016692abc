#pragma once
// Helpers of the components' template builders: children with rect transforms, stretched or
// placed by anchors, images and labels set up the way the components lay them out.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "ui/buttons/oblong.h"

namespace Velmo::Components::TemplateBuilding {

Engine::UI::RectTransform& Child(Engine::Transform& parent, const std::string& name);
// The rect fills its parent: anchors 0..1, zero offsets.
Engine::UI::RectTransform& Fill(Engine::UI::RectTransform& rect);
// A child that fills its parent.
Engine::UI::RectTransform& Stretched(Engine::Transform& parent, const std::string& name);
// A child across the parent's width, hung from its top, that high.
Engine::UI::RectTransform& AlongTop(Engine::Transform& parent, const std::string& name, float height);
// Anchors and pivot at one point of the parent, with a size.
Engine::UI::RectTransform& At(Engine::Transform& parent, const std::string& name, Engine::Vector2 point,
                              Engine::Vector2 size);
// An image that takes no touches.
Engine::UI::Image& AddImage(Engine::GameObject& object, std::shared_ptr<Engine::Sprite> sprite, Engine::Color color,
                            bool preserveAspect = false);
// An image showing an oblong of that roundness, shaded from the top colour to the bottom one
// (white unless given).
UI::Oblong& AddRoundedBox(Engine::UI::RectTransform& rect, float roundness, Engine::Color top = Engine::Color::White(),
                          Engine::Color bottom = Engine::Color::White());
// A one-line label centred in its rect that takes no touches.
Engine::UI::Label& AddLabel(Engine::GameObject& object, float fontSize, Engine::Color color);

}  // namespace Velmo::Components::TemplateBuilding
