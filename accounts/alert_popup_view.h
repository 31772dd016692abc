/*
 * Keeps the popup's content in one record, apart from the references to the objects that show it.
 * The references are filled by the template before Init runs, SetData stores the record and pushes
 * it into the controls, and the layout methods read it back to decide what is shown.
 */
#pragma once
// AlertPopupView: the card of the alert popup: an optional title, a message and one button.
#include <functional>
#include <string>

#include "accounts/client_account_data.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "ui/buttons/button_style_data.h"
#include "ui/buttons/velmo_button.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Connect {

struct AlertPopupData {
  std::string Title;
  std::string Message;
  Engine::Color TitleColor;
  Engine::Color MessageColor;
  UI::ButtonStyleData ButtonStyle;
  // Receives the tapped button; may be empty.
  Velmo::Connect::ButtonAction ButtonAction;
};

class AlertPopupView : public UI::UIView {
 public:
  static constexpr float VERTICAL_TEXT_MARGIN = 25;
  static constexpr float TITLE_MARGIN = 15;
  // Added to the top margin only, so the first text starts 25 + 10 = 35 below the card's edge.
  static constexpr float PUPPET_VERTICAL_OFFSET = 10;
  static constexpr float SMARTPHONE_SIDE_MARGINS = 15;
  static constexpr float TABLET_SIDE_MARGINS = 45;
  static constexpr float kButtonHeight = 48;

  Engine::Ref<UI::RectFrame> popupContainer;
  Engine::Ref<Engine::UI::Label> title;
  Engine::Ref<Engine::UI::Label> message;
  Engine::Ref<UI::RectFrame> buttonContainer;
  Engine::Ref<UI::VelmoButton> button;

  void Init() override;
  void SetData(AlertPopupData value);
  void SetLayout() override;
  // Public so that the controller can repeat it before the view appears.
  void AdaptLayoutToData();
  const AlertPopupData& Data() const { return data; }

 private:
  AlertPopupData data;
};

}  // namespace Velmo::Connect
