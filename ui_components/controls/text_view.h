#pragma once
// TextView: the themed, localised text label of the component library (the message popup's
// title and message).
#include "ui_components/controls/text_view_base.h"

namespace Velmo::Components {

class ParamViewText : public ParamViewTextBase {
 public:
  void Read(const Engine::AssetReader& r) override;
};

class DynamicParamsTextView : public DynamicParamTextViewBase {};

namespace TextViewTypes {
class ITextViewEvents : public virtual UI::IViewTEvents {};
}  // namespace TextViewTypes

class TextView : public TextViewBase<ParamViewText, DynamicParamsTextView, TextViewTypes::ITextViewEvents> {
 public:
  using ITextViewEvents = TextViewTypes::ITextViewEvents;
  std::string CustomizeIdFallback() const override { return "TextView"; }
};

namespace TextViewTemplates {
// Root (the view) > ContentContainer (top-left anchored) > TextContainer (the label).
template <class View>
View& Build(Engine::GameObject& root, Engine::Vector2 size);
}  // namespace TextViewTemplates

}  // namespace Velmo::Components

#include "ui_components/controls/template_building.h"

template <class View>
View& Velmo::Components::TextViewTemplates::Build(Engine::GameObject& root, Engine::Vector2 size) {
  using namespace TemplateBuilding;
  Engine::UI::RequireRectTransform(root).SetSizeDelta(size);
  View& view = root.AddComponent<View>();
  auto& content = At(root.GetTransform(), "ContentContainer", {0, 1}, size);
  auto& textBox = At(content, "TextContainer", {0.5f, 0.5f}, size);
  auto& label = AddLabel(textBox.GetGameObject(), 30, Engine::Color::Black());
  label.SetFontSizeMin(8);
  view._contentContainer = &content;
  view._textContainer = &textBox;
  view._text = &label;
  return view;
}
