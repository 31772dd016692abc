/*
 * Separates presses on a label's links from presses on the button itself. The pointer handlers
 * note the link under the pointer, and the click, cancel and animation methods go by the pressed
 * one: with none they act as BetterButton, otherwise they run the matching link actions or skip
 * the animation.
 */
#include "ui_components/controls/text_link_button.h"

namespace Velmo::Components {

void TextLinkButton::Start() {
  BetterButton::Start();
  text = GetGameObject().GetComponent<Engine::UI::Label>();
}

std::optional<std::string> TextLinkButton::GetLinkID(const Engine::UI::PointerEventData& eventData) const {
  // Until Start has filled in text, the label is looked up on each call.
  Engine::UI::Label* label = text ? text.Get() : GetGameObject().GetComponent<Engine::UI::Label>();
  if (!label) return std::nullopt;
  return label->FindLinkAt(eventData.position, eventData.pressEventCamera);
}

void TextLinkButton::ResetPointerEventLinkID() {
  onPointerDownLinkID.reset();
  onPointerUpLinkID.reset();
}

void TextLinkButton::OnPointerDown(Engine::UI::PointerEventData& eventData) {
  // Noted before the base call, so that anything it triggers already sees the pressed link.
  if (Accepts(eventData)) onPointerDownLinkID = GetLinkID(eventData);
  BetterButton::OnPointerDown(eventData);
}

void TextLinkButton::OnPointerUp(Engine::UI::PointerEventData& eventData) {
  if (Accepts(eventData)) onPointerUpLinkID = GetLinkID(eventData);
  BetterButton::OnPointerUp(eventData);
}

// Down and up on link "a" is a click; down on "a" and up elsewhere is a cancel.
void TextLinkButton::TriggerClick() {
  if (!onPointerDownLinkID) {
    BetterButton::TriggerClick();
  } else if (onPointerDownLinkID == onPointerUpLinkID) {
    const std::string id = *onPointerDownLinkID;
    // Iterates over a copy, so an action may change linkActions.
    for (const TextLinkAction& action : std::vector<TextLinkAction>(linkActions))
      if (action.ID == id && action.OnClick) action.OnClick();
  } else {
    TriggerCancelClick();
  }
  ResetPointerEventLinkID();
}

void TextLinkButton::TriggerCancelClick() {
  if (!onPointerDownLinkID) {
    BetterButton::TriggerCancelClick();
  } else {
    const std::string id = *onPointerDownLinkID;
    for (const TextLinkAction& action : std::vector<TextLinkAction>(linkActions))
      if (action.ID == id && action.OnClickCancel) action.OnClickCancel();
  }
  ResetPointerEventLinkID();
}

void TextLinkButton::AnimatePressButton() {
  if (!onPointerDownLinkID) BetterButton::AnimatePressButton();
}

void TextLinkButton::AnimateReleaseButton() {
  if (!onPointerDownLinkID) BetterButton::AnimateReleaseButton();
}

}  // namespace Velmo::Components
