/*
 * Plugs its own parameter, dynamic parameter and event types into TextViewBase to get a clickable
 * text view.
 */
#pragma once
// TextButtonView: a TextView that is also a button; a click reports OnClick(view), silently.
#include "ui/buttons/better_button.h"
#include "ui_components/controls/text_view_base.h"

namespace Velmo::Components {

// Needed early: the events interface names the view, and the view's base takes that interface as
// an argument.
class TextButtonView;

class ParamViewTextButton : public ParamViewTextBase {
 public:
  std::string ButtonId;
  void Read(const Engine::AssetReader& r) override;
};

class DynamicParamsTextButtonView : public DynamicParamTextViewBase {};

namespace TextButtonViewTypes {
class ITextButtonViewEvents : public virtual UI::IViewTEvents {
 public:
  virtual void OnClick(TextButtonView& view) = 0;
};
}  // namespace TextButtonViewTypes

class TextButtonView : public TextViewBase<ParamViewTextButton, DynamicParamsTextButtonView,
                                           TextButtonViewTypes::ITextButtonViewEvents> {
 public:
  using ITextButtonViewEvents = TextButtonViewTypes::ITextButtonViewEvents;

  // Set by the template builder; Init subscribes to its OnClick, so it must be there by then.
  Engine::Ref<UI::BetterButton> _button;

  std::string CustomizeIdFallback() const override { return "TextButtonView"; }
  void Init() override;
};

}  // namespace Velmo::Components
