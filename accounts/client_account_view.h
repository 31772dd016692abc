/*
 * Declares the view's surface: public references to the template's parts, a private copy of the
 * data record, and the header and form views that stand apart from the template. The small queries
 * derive their answers from that record or from live parts rather than from flags kept in step by
 * hand. The accessors for the header and the form dereference without a test, so they may be
 * called only once those two views are set.
 */
#pragma once
// ClientAccountView: the view of the table-driven account screens: the header, a message band
// that slides in under it, and a scrolling column of title, subtitle, form, links, buttons and
// texts, each present only when the data asks for it.
#include <functional>
#include <string>

#include "accounts/client_account_data.h"
#include "accounts/form_view.h"
#include "accounts/velmo_connect_header_view.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/buttons/oblong.h"
#include "ui/buttons/velmo_button.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "accounts/account_screen_view.h"
#include "ui_components/forms/keyboard_scroller.h"

namespace Velmo::Connect {

class ClientAccountView : public AccountScreenView {
 public:
  // The controller turns its own message type into this one with a plain cast, so the numeric
  // values of the two enums must stay equal.
  enum class MessageType { ERROR = 0 };

  static constexpr float topMessageMargins = 25;
  static constexpr float topMessageIconMargin = 6;
  static constexpr float topMessageIconSize = 16;
  static constexpr float topMessageLinkTopMargin = 2;
  static constexpr float kButtonHeight = 50;

  // Template parts.
  Engine::Ref<UI::RectFrame> contentContainer;
  Engine::Ref<UI::RectFrame> topMessage;
  Engine::Ref<Engine::UI::CanvasGroup> topMessageGroup;
  Engine::Ref<UI::RectFrame> topMessageCenteredContainer;
  Engine::Ref<Engine::UI::Label> topMessageText;
  Engine::Ref<UI::RectFrame> topMessageIconContainer;
  Engine::Ref<Engine::UI::Image> topMessageIcon;
  Engine::Ref<UI::RectFrame> topMessageLinkContainer;
  Engine::Ref<Engine::UI::Label> topMessageLinkText;
  Engine::Ref<UI::BetterButton> topMessageLinkButton;
  Engine::Ref<UI::RectFrame> firstElement;
  Engine::Ref<UI::RectFrame> keyboardContainer;
  Engine::Ref<UI::RectFrame> scrollRectFrame;
  Engine::Ref<UI::VelmoScrollRect> scrollRect;
  Engine::Ref<Engine::UI::Scrollbar> scrollbar;
  Engine::Ref<Engine::UI::Label> title;
  Engine::Ref<Engine::UI::Label> subTitle;
  Engine::Ref<UI::RectFrame> underFormLinkContainer;
  Engine::Ref<Engine::UI::Label> underFormLinkText;
  Engine::Ref<UI::BetterButton> underFormLinkButton;
  Engine::Ref<UI::RectFrame> underButtonLinkContainer;
  Engine::Ref<Engine::UI::Label> underButtonLinkText;
  Engine::Ref<UI::BetterButton> underButtonLinkButton;
  Engine::Ref<Engine::UI::Label> underButtonText;
  Engine::Ref<UI::RectFrame> submitButtonContainer, firstButtonContainer, secondButtonContainer;
  Engine::Ref<UI::VelmoButton> submitButton, firstButton, secondButton;
  Engine::Ref<Components::KeyboardScroller> keyboardScroller;


  // Fields can be null as well as empty, and both mean that there is no form; the null test has to
  // come first because the second half dereferences it.
  bool HasForm() const { return data.FormData.Fields && !data.FormData.Fields->empty(); }
  // Independent of HasForm: a record may carry a submit action without having fields.
  bool HasSubmitButton() const { return data.FormData.SubmitAction != nullptr; }
  // Reads the group's current alpha, so any value above zero counts as displayed, for example 0.1
  // part of the way through a fade.
  bool TopMessageDisplayed() const { return topMessageGroup->Alpha() != 0; }
  UI::VelmoButton* SubmitButton() const { return submitButton.Get(); }
  // The return type is written in full because the method has the same name as the type and hides
  // it inside this class.
  Velmo::Connect::FormView& FormView() const { return *formView; }
  VelmoConnectHeaderView& HeaderView() const { return *headerView; }
  const ClientAccountData& Data() const { return data; }

  void Init() override;
  void SetData(ClientAccountData value);
  void SetLayout() override;
  void SetHeaderTitleTextUnchecked(const std::string& text);
  void SetFieldError(const std::string& key, const std::string& error);
  void ShowMessage(const std::string& message, MessageType type, const std::string& linkText,
                   std::function<void()> linkAction);
  void HideMessage();

 private:
  void SetMessage(const std::string& message, MessageType type, const std::string& linkText,
                  std::function<void()> linkAction);
  void LayoutColumn();

  // The view's own copy of the record; Data, HasForm and HasSubmitButton read it, so before a
  // record is given they answer for a default one.
  ClientAccountData data;
  Engine::Ref<VelmoConnectHeaderView> headerView;
  Engine::Ref<Velmo::Connect::FormView> formView;
  float scrollRectRecordedY = 0, topMessageRecordedY = 0;
  // Empty until assigned, and calling an empty std::function throws, so it needs a test before
  // each call.
  std::function<void()> topMessageLinkAction;
};

}  // namespace Velmo::Connect
