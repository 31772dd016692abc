/*
 * Builds the "TextButtonView" template and passes its button's clicks on to the view's events
 * handler. The text side is left to TextViewTemplates::Build and TextViewBase; only the button and
 * its id are added here.
 */
#include "ui_components/controls/text_button_view.h"

#include "engine/core/templates.h"
#include "ui_components/controls/text_view.h"

namespace Velmo::Components {
namespace {

const Engine::TemplateRegistration kTemplate("TextButtonView", [](Engine::GameObject& root) {
  root.SetActive(false);
  auto& target = root.AddComponent<Engine::UI::Image>();
  target.SetColor({1, 1, 1, 0});
  TextButtonView& view = TextViewTemplates::Build<TextButtonView>(root, {200, 40});
  auto& button = root.AddComponent<UI::BetterButton>();
  button.SetTargetGraphic(&target);
  view._button = &button;
  root.SetActive(true);
});

const bool kRegistered = [] {
  UI::ParamViewTypes::Register<ParamViewTextButton>("ParamViewTextButton");
  return true;
}();

}  // namespace

void ParamViewTextButton::Read(const Engine::AssetReader& r) {
  ReadTextBase(r);
  r.Get("ButtonId", ButtonId);
  r.RejectUnread();
}

void TextButtonView::Init() {
  TextViewBase::Init();
  // The callback holds a Ref and tests it first, so a click that comes after the view is gone does
  // nothing.
  Engine::Ref<TextButtonView> self(this);
  _button->OnClick += [self] {
    if (!self) return;
    if (ITextButtonViewEvents* handler = self->EventsHandler()) handler->OnClick(*self);
  };
}

}  // namespace Velmo::Components
