/*
 * Builds, fills and lays out the account form popup: a header, a message band that slides in, and
 * a scrolling column with the form, links and buttons. The template creates the objects and stores
 * them in the view, Init wires the clicks and adds the header and form subviews, and SetData
 * stores the record that clicks and layout read later. SetLayout must follow SetData, since it
 * places the column and styles the buttons from that record. It also records the resting positions
 * from which ShowMessage and HideMessage animate the band and scroll area.
 */
#include "accounts/client_account_view.h"

#include <algorithm>

#include "accounts/account_analytics.h"
#include "accounts/account_layout.h"
#include "accounts/account_template_building.h"
#include "accounts/font_styles_keys.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/color_extensions.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"
#include "ui_components/forms/velmo_text_box.h"

namespace Velmo::Connect {
namespace {

using Engine::UI::Label;
using UI::Extensions;
using Utility::ColorExtensions;


// PopupContainer > Background, CloseButtonContainer, (the header), KeyboardContainer >
// TopMessage (CenteredContainer > Message, IconContainer > Icon; LinkContainer) and ScrollRect >
// Content > FirstElement, Title, SubTitle, (the form), UnderFormLink, Submit, First and Second
// buttons, UnderButtonText, UnderButtonLink.
const Engine::TemplateRegistration kTemplate("ClientAccountView", [](Engine::GameObject& root) {
  using namespace AccountTemplates;
  using Components::TemplateBuilding::AddImage;
  using Components::TemplateBuilding::Stretched;
  Components::ComponentSprites::Register();
  // The view component is added first because BuildPopup receives it, and the returned popup is
  // the parent of all that follows.
  auto& view = root.AddComponent<ClientAccountView>();
  Engine::Transform& popup = AccountScreenView::BuildPopup(root, view);

  // The band and the scroll area share this container, which also carries the keyboard scroller
  // that SetData gives the text boxes to.
  auto& keyboard = Stretched(popup, "KeyboardContainer");
  view.keyboardContainer = &keyboard;
  view.keyboardScroller = &keyboard.GetGameObject().AddComponent<Components::KeyboardScroller>();

  auto& band = Part(keyboard, "TopMessage", {300, 20});
  view.topMessage = &band;
  view.topMessageGroup = &band.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  auto& centred = Part(band, "CenteredContainer", {300, 20});
  // A centred pivot makes the pulse in ShowMessage grow evenly around the middle of the message.
  centred.SetPivot({0.5f, 0.5f});
  view.topMessageCenteredContainer = &centred;
  view.topMessageText = &Text(centred, "Message", 15, kPinkText);
  auto& iconContainer = Part(centred, "IconContainer", {16, 16});
  view.topMessageIconContainer = &iconContainer;
  view.topMessageIcon = &AddImage(Stretched(iconContainer, "Icon").GetGameObject(),
                                  UI::PackagedSprites::Load("IconError"), Engine::Color::White(), true);
  // The link is a child of the band and not of the centred container, so it can sit below the
  // message and isn't scaled by the pulse.
  const Link bandLink = MakeLink(band, "Link", 14, ColorExtensions::ToColor("#3EA463"));
  view.topMessageLinkContainer = bandLink.container;
  view.topMessageLinkText = bandLink.text;
  view.topMessageLinkButton = bandLink.button;

  const ScrollArea area = MakeScrollArea(keyboard, "ScrollRect");
  view.scrollRectFrame = area.rect;
  view.scrollRect = area.scroll;
  view.scrollbar = area.scrollbar;
  view.contentContainer = area.content;
  Engine::Transform& content = *area.content;
  // A zero-height anchor at the top of the column. LayoutColumn starts from it, so the first
  // visible element can be placed under something like all the others. The 300 wide sizes here are
  // starting values that the layout replaces.
  view.firstElement = &Part(content, "FirstElement", {300, 0});
  view.title = &Text(content, "Title", 20, kPinkText);
  view.subTitle = &Text(content, "SubTitle", 15, kPinkText);
  const Link underForm = MakeLink(content, "UnderFormLink", 15, ColorExtensions::ToColor("#3EA463"));
  view.underFormLinkContainer = underForm.container;
  view.underFormLinkText = underForm.text;
  view.underFormLinkButton = underForm.button;
  const Button submit = MakeButton(content, "SubmitButton", {300, ClientAccountView::kButtonHeight});
  view.submitButtonContainer = submit.container;
  view.submitButton = submit.button;
  const Button first = MakeButton(content, "FirstButton", {300, ClientAccountView::kButtonHeight});
  view.firstButtonContainer = first.container;
  view.firstButton = first.button;
  const Button second = MakeButton(content, "SecondButton", {300, ClientAccountView::kButtonHeight});
  view.secondButtonContainer = second.container;
  view.secondButton = second.button;
  view.underButtonText = &Text(content, "UnderButtonText", 14, kPinkText);
  const Link underButton = MakeLink(content, "UnderButtonLink", 15, ColorExtensions::ToColor("#3EA463"));
  view.underButtonLinkContainer = underButton.container;
  view.underButtonLinkText = underButton.text;
  view.underButtonLinkButton = underButton.button;
});

// Runs at each layout for the buttons that are present, so a changed style shows up only after the
// next layout.
void Style(UI::VelmoButton& button, const UI::ButtonStyleData& style) {
  button.SetIconOption(style.IconActive ? UI::VelmoButton::IconOption::Left : UI::VelmoButton::IconOption::None);
  button.SetText(style.Text);
  // Without an icon the sprite is left alone; the icon option set above already decides whether it
  // is displayed.
  if (style.Icon) button.SetIconSprite(style.Icon);
  button.SetGradient(style.TopGradient, style.BottomGradient);
  Loc::LocalisationPackageExtensions::SetFontStyle(*button.TextComponent(), FontStylesKeys::Button);
  // White is set after the font style, so it has the last word over any colour that the style
  // brings.
  button.SetTextColor(Engine::Color::White());
  // Comes last, once the text, icon and font that determine the button's inner layout are in
  // place.
  button.ForceLayoutRebuild(true);
}

}  // namespace

// Meant to run once per view: each call would subscribe the click handlers again and create
// further subviews.
void ClientAccountView::Init() {
  using Loc::LocalisationPackageExtensions;
  WireClose(true);
  // The pressed button travels with the submission, which is how the submit action gets the button
  // whose ring it starts.
  submitButton->OnClick.Subscribe([this] { formView->Form().Submit(submitButton.Get()); });
  // The handlers look up the action at click time rather than now, because data is filled later by
  // SetData and can be replaced. An empty action makes the click do nothing.
  underFormLinkButton->OnClick.Subscribe([this] {
    if (data.UnderForm.UnderFormLinkAction) data.UnderForm.UnderFormLinkAction();
  });
  underButtonLinkButton->OnClick.Subscribe([this] {
    if (data.UnderForm.UnderButtonLinkAction) data.UnderForm.UnderButtonLinkAction();
  });
  topMessageLinkButton->OnClick.Subscribe([this] {
    if (topMessageLinkAction) topMessageLinkAction();
  });
  firstButton->OnClick.Subscribe([this] {
    if (data.UnderForm.FirstButtonAction) data.UnderForm.FirstButtonAction(firstButton.Get());
  });
  secondButton->OnClick.Subscribe([this] {
    if (data.UnderForm.SecondButtonAction) data.UnderForm.SecondButtonAction(secondButton.Get());
  });
  LocalisationPackageExtensions::SetFontStyle(*title, FontStylesKeys::Title_Colored);
  LocalisationPackageExtensions::SetFontStyle(*subTitle, FontStylesKeys::SubTitle_Colored);
  LocalisationPackageExtensions::SetFontStyle(*underButtonLinkText, FontStylesKeys::LinkMedium);
  LocalisationPackageExtensions::SetFontStyle(*underFormLinkText, FontStylesKeys::LinkMedium);
  LocalisationPackageExtensions::SetFontStyle(*underButtonText, FontStylesKeys::DefaultText_Colored);
  LocalisationPackageExtensions::SetFontStyle(*topMessageText, FontStylesKeys::TopMessage_Colored);
  LocalisationPackageExtensions::SetFontStyle(*topMessageLinkText, FontStylesKeys::LinkMedium_Colored);
  // The band starts hidden: transparent, letting touches through, and with its link off.
  // ShowMessage reverses all three, the link only when it has an action.
  topMessageGroup->SetAlpha(0);
  topMessageGroup->SetBlocksRaycasts(false);
  topMessageLinkContainer->GetGameObject().SetActive(false);
  UIView::Init();
  headerView = &UI::UIFactory::Create<VelmoConnectHeaderView>(popupContainer.Get());
  // Gives the header the close button's position in the popup's child order instead of the one it
  // got at creation.
  headerView->GetTransform().SetSiblingIndex(closeButtonContainer->GetSiblingIndex());
  LinkSubView(*headerView);
  formView = &UI::UIFactory::Create<Velmo::Connect::FormView>(contentContainer.Get());
  LinkSubView(*formView);
}

// Takes over the record and passes on the texts. Button labels aren't set here; LayoutColumn
// applies them along with their style.
void ClientAccountView::SetData(ClientAccountData value) {
  data = std::move(value);
  headerView->SetData(data.HeaderData);
  // The order counts: the form receives its data, is set up from it, and only then registers its
  // text boxes with the keyboard scroller.
  formView->SetData(data.FormData);
  formView->SetForm();
  formView->RegisterTextBoxes(*keyboardScroller);
  title->SetText(data.UnderForm.Title);
  subTitle->SetText(data.UnderForm.SubTitle);
  underFormLinkText->SetText(data.UnderForm.UnderFormLink);
  underButtonText->SetText(data.UnderForm.UnderButtonText);
  underButtonLinkText->SetText(data.UnderForm.UnderButtonLink);
}

// Updates the stored record and redraws the header from it, but doesn't run the layout again.
void ClientAccountView::SetHeaderTitleTextUnchecked(const std::string& text) {
  data.HeaderData.Title = text;
  headerView->SetData(data.HeaderData);
}

void ClientAccountView::SetFieldError(const std::string& key, const std::string& error) {
  formView->SetFieldError(key, error);
}

// Works from top to bottom, since each block is placed under the one before and needs its final
// height. It can run while a message is displayed and then keeps the band open.
void ClientAccountView::SetLayout() {
  const AccountLayout::Margins margins = LayoutPopup(36, 0);
  const float W = Extensions::Width(*popupContainer);
  const float column = 0.8f * W;

  // The side is a tenth of the popup's width, capped at 44. A width of 400 gives 40, and a width
  // of 500 gives 44 instead of 50.
  const float closeSide = std::min(44.0f, 0.1f * W);
  Extensions::SetSize(*closeButtonContainer, closeSide, closeSide);
  Extensions::MoveToTopMargin(*closeButtonContainer, margins.top);
  // The margin adds up to 0.9 of the width from the right, so the button ends where the left tenth
  // of the popup ends. At a width of 400 that is 360 from the right, leaving 40 for a button of
  // 40.
  Extensions::MoveToRightMargin(*closeButtonContainer, 0.1f * W + 0.8f * W);

  UI::RectFrame& header = headerView->RectFrame();
  // The width is set before the header lays itself out, so its height is known when the band and
  // scroll area are placed under it.
  Extensions::SetWidth(header, column);
  headerView->SetLayout();
  Extensions::MoveToTopMargin(header, margins.top);

  Extensions::SetWidth(*topMessage, column);
  Extensions::MoveUnder(*topMessage, header, 0);
  Extensions::SetWidth(*scrollRectFrame, W);
  Extensions::MoveUnder(*scrollRectFrame, header, data.SpaceBetweenHeaderAndContent);
  // Recorded before the shift below, so these are the positions without a message. Recording after
  // it would make HideMessage return to the open position.
  topMessageRecordedY = topMessage->AnchoredPosition().y;
  scrollRectRecordedY = scrollRectFrame->AnchoredPosition().y;
  // Puts both at once where ShowMessage's animation would bring them.
  if (TopMessageDisplayed()) {
    Extensions::MoveUnder(*topMessage, header, topMessageMargins);
    Extensions::MoveUnder(*scrollRectFrame, *topMessage, topMessageMargins);
  }
  // Done after the top edge is final, so the scroll area fills exactly the space left, with or
  // without the band.
  Extensions::ExpandToBottomMargin(*scrollRectFrame, margins.bottom);

  Extensions::SetWidth(*contentContainer, column);
  Extensions::MoveToTopMargin(*contentContainer, 0);
  Extensions::SetWidth(*firstElement, column);
  Extensions::MoveToTopMargin(*firstElement, 0);
  LayoutColumn();

  // Scrolling is turned on only when the column is taller than its frame; equal heights count as
  // fitting.
  const bool scrolls = Extensions::Height(*contentContainer) > Extensions::Height(*scrollRectFrame);
  scrollRect->SetVertical(scrolls);
  scrollbar->GetGameObject().SetActive(scrolls);
  // Returns content that fits to the top, since it could still be offset from an earlier scroll
  // and the user can no longer drag it back.
  if (!scrolls) Extensions::MoveToTopMargin(*contentContainer, 0);
}

// Stacks the present elements in a fixed order. Each gap belongs to the element below it.
void ClientAccountView::LayoutColumn() {
  const UnderFormData& under = data.UnderForm;
  const float column = Extensions::Width(*contentContainer);
  UI::RectFrame* last = firstElement.Get();
  // An absent element is switched off and doesn't become last, so the next one moves up. Without a
  // form, for example, a first button with a gap of 28 sits 28 under the subtitle.
  const auto place = [&](UI::RectFrame& rect, bool present, float space) {
    rect.GetGameObject().SetActive(present);
    if (!present) return false;
    Extensions::SetWidth(rect, column);
    Extensions::MoveUnder(rect, *last, space);
    last = &rect;
    return true;
  };
  const auto link = [](UI::RectFrame& container, Label& text) {
    // The huge height means no limit: the text wraps at the container's width and reports the full
    // height it needs.
    Extensions::SetHeight(container, text.GetPreferredValues(Extensions::Width(container), 1e9f).y);
  };
  // Height is fitted after place has set the width, because wrapping depends on it, and before the
  // next element is placed under this one.
  if (place(Extensions::GetRectFrame(*title), under.HasTitle(), under.AboveTitleSpace)) AccountLayout::FitHeight(*title);
  if (place(Extensions::GetRectFrame(*subTitle), under.HasSubTitle(), under.AboveSubTitleSpace)) AccountLayout::FitHeight(*subTitle);
  // The form must be laid out at column width before it is placed, so that what follows sits under
  // its real height.
  if (HasForm()) {
    Extensions::SetWidth(formView->RectFrame(), column);
    formView->SetLayout();
  }
  place(formView->RectFrame(), HasForm(), under.AboveFormSpace);
  if (under.HasUnderFormLink()) link(*underFormLinkContainer, *underFormLinkText);
  place(*underFormLinkContainer, under.HasUnderFormLink(), 20);
  const auto button = [&](UI::RectFrame& container, UI::VelmoButton& velmoButton, bool present, float space,
                          const UI::ButtonStyleData& style) {
    Extensions::SetHeight(container, kButtonHeight);
    if (place(container, present, space)) Style(velmoButton, style);
  };
  button(*submitButtonContainer, *submitButton, HasSubmitButton(), under.AboveButtonSpace, under.SubmitButtonStyle);
  // A gap of 0 counts as not given and becomes 30, while 28 stays 28. The submit button has no
  // such default: its 0 means no gap.
  button(*firstButtonContainer, *firstButton, under.HasFirstButton(),
         under.AboveFirstButtonSpace > 0 ? under.AboveFirstButtonSpace : 30, under.FirstButtonStyle);
  button(*secondButtonContainer, *secondButton, under.HasSecondButton(),
         under.AboveSecondButtonSpace > 0 ? under.AboveSecondButtonSpace : 30, under.SecondButtonStyle);
  if (place(Extensions::GetRectFrame(*underButtonText), under.HasUnderButtonText(), under.UnderButtonSpace))
    AccountLayout::FitHeight(*underButtonText);
  if (under.HasUnderButtonLink()) link(*underButtonLinkContainer, *underButtonLinkText);
  // When the text is present it has already used UnderButtonSpace, so the link follows it directly
  // and the gap isn't counted twice.
  place(*underButtonLinkContainer, under.HasUnderButtonLink(), under.HasUnderButtonText() ? 0 : under.UnderButtonSpace);
  // Ends the content 8 below the last visible element. SetLayout compares this height with the
  // frame to decide on scrolling.
  Extensions::ExpandHeightUnderChild(*contentContainer, *last, 8);
}

void ClientAccountView::ShowMessage(const std::string& message, MessageType type, const std::string& linkText,
                                    std::function<void()> linkAction) {
  // While a message is up, a further call only makes it pulse. The displayed text and link action
  // stay, and the new ones are dropped.
  if (TopMessageDisplayed()) {
    if (message != topMessageText->Text() || linkText != topMessageLinkText->Text())
      Engine::Debug::LogWarning("'ShowMessage' doesn't implement dynamic text swap when already displayed");
    Engine::Sequence pulse = Engine::Tweening::NewSequence().SetLink(topMessage->GetGameObject());
    pulse.Append(Engine::DOScale(*topMessageCenteredContainer, 1.15f, 0.1f));
    pulse.Append(Engine::DOScale(*topMessageCenteredContainer, 1.0f, 0.8f).SetEase(Engine::Ease::OutElastic));
    return;
  }
  // Must come before the animation, because it sizes the band whose height is read below.
  SetMessage(message, type, linkText, std::move(linkAction));
  // Reads the member because the parameter has just been moved from. The action alone decides
  // whether the link appears, not its text.
  const bool withLink = topMessageLinkAction != nullptr;
  topMessageLinkContainer->GetGameObject().SetActive(withLink);
  topMessageGroup->SetBlocksRaycasts(true);
  const float bandHeight = Extensions::Height(*topMessage);
  Engine::Sequence show = Engine::Tweening::NewSequence().SetLink(topMessage->GetGameObject());
  show.Join(Engine::DOFade(*topMessageGroup, 1, 0.4f));
  show.Join(Engine::DOAnchorPosY(*topMessage, topMessageRecordedY - topMessageMargins, 0.4f).SetEase(Engine::Ease::OutBack));
  // Starts from the recorded position, takes back the header gap and makes room for the band with
  // a margin on either side. With a resting y of -130, a gap of 30, margins of 10 and a band of
  // 20, the target is -130 + 30 - 40 = -140. The band then spans -110 to -130, leaving 10 below
  // it.
  show.Join(Engine::DOAnchorPosY(*scrollRectFrame,
                                 scrollRectRecordedY + data.SpaceBetweenHeaderAndContent -
                                     (2 * topMessageMargins + bandHeight),
                                 0.4f)
                .SetEase(Engine::Ease::OutBack));
}

// Fills and measures the band without showing it. The text comes first, since all sizes below
// derive from it.
void ClientAccountView::SetMessage(const std::string& message, MessageType type, const std::string& linkText,
                                   std::function<void()> linkAction) {
  // Other types leave the current colours unchanged.
  if (type == MessageType::ERROR) {
    const Engine::Color error = ColorExtensions::ToColor("#FA246E");
    topMessageText->SetColor(error);
    topMessageIcon->SetColor(error);
  }
  topMessageLinkAction = std::move(linkAction);
  topMessageText->SetText(message);
  topMessageLinkText->SetText(linkText);

  const float bandWidth = Extensions::Width(*topMessage);
  // The width left for the text once the icon and its margin are reserved.
  const float A = bandWidth - topMessageIconSize - topMessageIconMargin;
  auto& messageRect = Extensions::GetRectFrame(*topMessageText);
  // Short text keeps its natural width so the icon can follow it closely; longer text wraps at A.
  const float width = std::min(AccountLayout::PreferredWidth(*topMessageText), A);
  Extensions::SetWidth(messageRect, width);
  const float height = topMessageText->GetPreferredValues(width, 1e9f).y;
  Extensions::SetHeight(messageRect, height);
  Extensions::SetSize(*topMessageCenteredContainer, bandWidth, height);
  Extensions::MoveToTopMargin(*topMessageCenteredContainer, 0);
  Extensions::MoveToTopMargin(messageRect, 0);
  // Centres text and reserved icon space as one group. With a band of 300, an icon of 16 and a
  // margin of 4, A is 280; a text of 100 starts at 90, and the group of 120 leaves 90 on the right
  // too.
  Extensions::MoveToLeftMargin(messageRect, (A - width) / 2);
  // The icon is drawn at the font size, to match the height of one line; the reserved width above
  // uses topMessageIconSize.
  const float iconSide = topMessageText->FontSize();
  Extensions::SetSize(*topMessageIconContainer, iconSide, iconSide);
  // Centres the icon on the whole text, however many lines it has: a height of 36 and an icon of
  // 15 give a top margin of 10.5.
  Extensions::MoveToTopMargin(*topMessageIconContainer, (height - iconSide) / 2);
  Extensions::MoveRight(*topMessageIconContainer, messageRect, topMessageIconMargin);
  // The band's height ends at the link when there is one, otherwise at the text. ShowMessage uses
  // it to work out how far the scroll area moves.
  if (topMessageLinkAction) {
    Extensions::SetSize(*topMessageLinkContainer, bandWidth,
                        topMessageLinkText->GetPreferredValues(bandWidth, 1e9f).y);
    Extensions::MoveUnder(*topMessageLinkContainer, *topMessageCenteredContainer, topMessageLinkTopMargin);
    Extensions::ExpandHeightUnderChild(*topMessage, *topMessageLinkContainer, 0);
  } else {
    Extensions::SetHeight(*topMessage, height);
  }
}

// Plays the opening in reverse, bringing the band and scroll area back to the positions recorded
// by the last SetLayout.
void ClientAccountView::HideMessage() {
  Engine::Sequence hide = Engine::Tweening::NewSequence().SetLink(topMessage->GetGameObject());
  hide.Join(Engine::DOFade(*topMessageGroup, 0, 0.4f).SetEase(Engine::Ease::InBack));
  hide.Join(Engine::DOAnchorPosY(*topMessage, topMessageRecordedY, 0.4f).SetEase(Engine::Ease::InBack));
  hide.Join(Engine::DOAnchorPosY(*scrollRectFrame, scrollRectRecordedY, 0.4f).SetEase(Engine::Ease::InBack));
  // The link and touch blocking are switched off only at the end, so the link fades out with the
  // band instead of vanishing at the start.
  hide.OnComplete([this] {
    topMessageLinkContainer->GetGameObject().SetActive(false);
    topMessageGroup->SetBlocksRaycasts(false);
  });
}

}  // namespace Velmo::Connect
