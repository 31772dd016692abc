#pragma once
// DuzorozuPopupView: the cross-promotion card: a title, a subtitle and one or two buttons, all
// configured by a DuzorozuPopupData record (localisation keys and "#RRGGBB" colours). The card
// stands in the middle of the screen, at most 400 wide; its height follows its texts.
#include <functional>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "ui/buttons/oblong.h"
#include "ui/buttons/velmo_button.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

struct DuzorozuPopupData {
  std::string Title;
  std::string TitleColor = "#5F5F5F";
  std::string Subtitle;
  std::string SubtitleColor = "#5F5F5F";
  std::string ButtonAcceptKey;
  std::string ButtonAcceptTopColor = "#EEEAEA";
  std::string ButtonAcceptBottomColor = "#D9D9D9";
  std::string ButtonRefuseKey;
  std::string ButtonRefuseTopColor = "#EEEAEA";
  std::string ButtonRefuseBottomColor = "#D9D9D9";
  bool ClickableBackground = false;
  bool ClickableCross = false;

  bool HasTitle() const { return !Title.empty(); }
  bool HasSubtitle() const { return !Subtitle.empty(); }
  bool HasAcceptButton() const { return !ButtonAcceptKey.empty(); }
  bool HasRefuseButton() const { return !ButtonRefuseKey.empty(); }
};

class DuzorozuPopupView : public UI::UIView {
 public:
  static constexpr float MaxCardWidth = 400;
  static constexpr float CardRelativeWidth = 0.79f;
  static constexpr float HorizontalPadding = 24;
  static constexpr float ButtonHeight = 50;

  // Editor-set.
  Engine::Ref<UI::RectFrame> notificationCard;
  Engine::Ref<UI::Oblong> cardShape;
  Engine::Ref<Engine::UI::Label> titleText;
  Engine::Ref<Engine::UI::Label> subTitleText;
  Engine::Ref<UI::VelmoButton> buttonAccept;
  Engine::Ref<UI::VelmoButton> buttonRefuse;
  Engine::Ref<Engine::UI::Canvas> canvas;

  // Run by the buttons (read at each click).
  std::function<void()> OnButtonAcceptClickAction;
  std::function<void()> OnButtonRefuseClickAction;

  void Init() override;
  void SetData(const DuzorozuPopupData& data);
  void SetLayout() override;
  const DuzorozuPopupData& Data() const { return data; }

 private:
  DuzorozuPopupData data;
};

}  // namespace Velmo::Sparvo
