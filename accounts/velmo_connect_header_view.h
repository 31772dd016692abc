#pragma once
// VelmoConnectHeaderView: the head of an account screen: the module's logo, then a title, a
// subtitle and a tappable link, each shown only when the data has it, stacked under the logo.
// Its height ends at its lowest part.
#include "accounts/client_account_data.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "ui/buttons/better_button.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Connect {

class VelmoConnectHeaderView : public UI::UIView {
 public:
  static constexpr float DEFAULT_TITLE_SIZE = 19;
  static constexpr const char* DEFAULT_TITLE_COLOR = "#5F5F5F";
  static constexpr const char* DEFAULT_LINK_COLOR = "#3EA463";

  // Template parts.
  Engine::Ref<UI::RectFrame> logo;
  Engine::Ref<Engine::UI::Label> title;
  Engine::Ref<Engine::UI::Label> subtitle;
  Engine::Ref<UI::RectFrame> linkContainer;
  Engine::Ref<Engine::UI::Label> linkText;
  Engine::Ref<UI::BetterButton> linkButton;

  void Init() override;
  void SetData(const VelmoConnectHeaderData& data);
  const VelmoConnectHeaderData& Data() const { return data; }
  void SetLayout() override;
  // Scales the title's height by height / the present height and puts the subtitle back under it.
  void ResizeHeight(float height);

 private:
  VelmoConnectHeaderData data;
};

}  // namespace Velmo::Connect
