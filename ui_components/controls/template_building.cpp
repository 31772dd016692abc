/*
 * Creates named UI objects under a parent and sets up their rects, images and labels for the
 * template builders. The placing helpers start from Child and differ in their anchors, which
 * decide whether a size delta is a real size or an offset from the parent's.
 */
#include "ui_components/controls/template_building.h"

#include "engine/ui/ui_behaviour.h"

namespace Velmo::Components::TemplateBuilding {

Engine::UI::RectTransform& Child(Engine::Transform& parent, const std::string& name) {
  return Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject(name, &parent));
}

// Between corner anchors the size delta is the difference from the parent's size, so zero means
// equally large. The pivot is left as it was.
Engine::UI::RectTransform& Fill(Engine::UI::RectTransform& rect) {
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  return rect;
}

Engine::UI::RectTransform& Stretched(Engine::Transform& parent, const std::string& name) {
  return Fill(Child(parent, name));
}

Engine::UI::RectTransform& AlongTop(Engine::Transform& parent, const std::string& name, float height) {
  auto& rect = Child(parent, name);
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 1});
  // The anchors span the width, so 0 means the parent's full width; vertically they coincide, so
  // height is the actual height.
  rect.SetSizeDelta({0, height});
  rect.SetAnchoredPosition({0, 0});
  return rect;
}

// The shared point makes matching corners meet: {0, 1} puts the child's top-left corner on the
// parent's.
Engine::UI::RectTransform& At(Engine::Transform& parent, const std::string& name, Engine::Vector2 point,
                              Engine::Vector2 size) {
  auto& rect = Child(parent, name);
  rect.SetAnchorMin(point);
  rect.SetAnchorMax(point);
  rect.SetPivot(point);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition({0, 0});
  return rect;
}

Engine::UI::Image& AddImage(Engine::GameObject& object, std::shared_ptr<Engine::Sprite> sprite, Engine::Color color,
                            bool preserveAspect) {
  auto& image = object.AddComponent<Engine::UI::Image>();
  image.SetSprite(std::move(sprite));
  image.SetColor(color);
  image.SetPreserveAspect(preserveAspect);
  image.SetRaycastTarget(false);
  return image;
}

UI::Oblong& AddRoundedBox(Engine::UI::RectTransform& rect, float roundness, Engine::Color top, Engine::Color bottom) {
  auto& image = AddImage(rect.GetGameObject(), nullptr, Engine::Color::White());
  auto& oblong = rect.GetGameObject().AddComponent<UI::Oblong>();
  oblong.SetImage(&image);
  oblong.SetTopColor(top);
  oblong.SetBottomColor(bottom);
  oblong.SetRoundness(roundness);
  return oblong;
}

Engine::UI::Label& AddLabel(Engine::GameObject& object, float fontSize, Engine::Color color) {
  auto& label = object.AddComponent<Engine::UI::Label>();
  label.SetFontSize(fontSize);
  // A caller that turns on auto sizing gets text that can shrink from fontSize but not outgrow it.
  label.SetFontSizeMax(fontSize);
  label.SetColor(color);
  label.SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
  label.SetEnableWordWrapping(false);
  label.SetRaycastTarget(false);
  return label;
}

}  // namespace Velmo::Components::TemplateBuilding
