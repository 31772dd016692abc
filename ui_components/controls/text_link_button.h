#pragma once
// TextLinkButton: a rich text with link tags (<link="terms">…</link>) as a button whose links
// are tapped one by one. A tap that starts and ends on the same link runs that link's actions;
// one that starts on a link and ends elsewhere (or is cancelled) runs the start link's cancel
// actions; one that does not start on a link is a plain button tap, with the press scaling.
//
// Link ids are recorded only for the pointer the button accepts (the first finger, while
// interactable), so a second finger can neither cancel a tap on a link nor turn it into another
// link's action.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "ui/buttons/better_button.h"

namespace Velmo::Components {

struct TextLinkAction {
  std::string ID;
  std::function<void()> OnClick;
  std::function<void()> OnClickCancel;
};

class TextLinkButton : public UI::BetterButton {
 public:
  const std::vector<TextLinkAction>& LinkActions() const { return linkActions; }
  void SetLinkActions(std::vector<TextLinkAction> actions) { linkActions = std::move(actions); }

  // The link of the text under the event's position; none off the links.
  std::optional<std::string> GetLinkID(const Engine::UI::PointerEventData& eventData) const;
  void ResetPointerEventLinkID();

  void Start() override;
  void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
  void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
  void TriggerClick() override;
  void TriggerCancelClick() override;
  void AnimatePressButton() override;
  void AnimateReleaseButton() override;

  Engine::Ref<Engine::UI::Label> text;

 private:
  std::vector<TextLinkAction> linkActions;
  std::optional<std::string> onPointerDownLinkID;
  std::optional<std::string> onPointerUpLinkID;
};

}  // namespace Velmo::Components
