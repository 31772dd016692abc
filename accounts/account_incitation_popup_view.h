#pragma once
// AccountIncitationPopupView: the card inviting the player to create an account: the module's
// icon, a text and an accept button.
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/buttons/velmo_button.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Connect {

struct AccountIncitationPopupData {
  std::string Subtitle;         // localisation key
  std::string ButtonAcceptKey;  // localisation key
  bool ClickableBackground = false;
  bool ClickableCross = false;
  std::string SubtitleColor = "#757575";
  std::string ButtonAcceptTopColor = "#FA246E";
  std::string ButtonAcceptBottomColor = "#C70053";
  bool HasAcceptButton() const { return !ButtonAcceptKey.empty(); }
  bool HasSubtitle() const { return !Subtitle.empty(); }
};

class AccountIncitationPopupView : public UI::UIView {
 public:
  Engine::Ref<UI::RectFrame> notificationCard;
  Engine::Ref<Engine::UI::Image> accountIcon;
  Engine::Ref<Engine::UI::Label> subtitle;
  Engine::Ref<UI::RectFrame> acceptButtonContainer;
  Engine::Ref<UI::VelmoButton> acceptButton;
  std::function<void()> OnButtonAcceptClickAction;

  void Init() override;
  void SetData(const AccountIncitationPopupData& value);
  void SetLayout() override;

 private:
  AccountIncitationPopupData data;
};

}  // namespace Velmo::Connect
