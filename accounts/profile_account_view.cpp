/*
 * Shows the signed-in player's card with name, e-mail and birth gem, and the account links around
 * it. Init wires the buttons and creates the header, so it must run before SetData, which writes
 * to that header. SetGem recolours what SetData has filled and either puts a gem in the circle or
 * falls back to a text. SetLayout works from the outer edges inwards and gives the puppet picture
 * whatever height the popup can spare; the sign-in method decides which controls appear.
 */
#include "accounts/profile_account_view.h"

#include <algorithm>

#include "accounts/account_layout.h"
#include "accounts/account_sprites.h"
#include "accounts/account_template_building.h"
#include "accounts/font_styles_keys.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/ui/graphic_raycaster.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/color_extensions.h"
#include "gems/catalogue/gem_db.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Connect {
namespace {

using UI::Extensions;
using Utility::ColorExtensions;
using namespace Components::TemplateBuilding;

constexpr float kCircleSize = 96;
const char* const kPink = "#FA246E";

// PopupContainer > Background, CloseButtonContainer, PaddingContainer > (the header), Card (its
// own canvas) > Background, Circle > Disc, Text, GemContainer, Dot, DotButton; Name, Email,
// EmailVerificationContainer > VerificationButton, VerifiedIcon; CardButtonContainer;
// ChangePasswordLink, DisconnectLink, PrivacyLink, DeleteAccountLink.
const Engine::TemplateRegistration kTemplate("ProfileAccountView", [](Engine::GameObject& root) {
  using namespace AccountTemplates;
  Components::ComponentSprites::Register();
  auto& view = root.AddComponent<ProfileAccountView>();
  Engine::Transform& popup = AccountScreenView::BuildPopup(root, view);
  auto& padding = Part(popup, "PaddingContainer", {300, 600});
  view.paddingContainer = &padding;

  AccountSprites::Register();
  view.puppet = &AddImage(Part(padding, "Puppet", {200, 130}).GetGameObject(),
                          UI::PackagedSprites::Load("account_carousel_img_2"), Engine::Color::White(), true);
  auto& card = Part(padding, "Card", {300, 260});
  view.card = &card;
  AccountTemplates::Card(card, "Background", 0.16f, ColorExtensions::ToColor("#FBF3F6"));
  auto& circle = Part(card, "Circle", {kCircleSize, kCircleSize});
  view.circle = &circle;
  AddImage(Stretched(circle, "Disc").GetGameObject(), UI::PackagedSprites::Load("UICircle"), Engine::Color::White());
  auto& ring = Stretched(circle, "Ring");
  AddImage(ring.GetGameObject(), UI::PackagedSprites::Load("UIRing"), ColorExtensions::ToColor("#F6BED0"));
  view.circleGemContainer = &Stretched(circle, "GemContainer");
  auto& circleText = Stretched(circle, "Text");
  // Insets the text by 12 on each side, leaving 72 of the circle's 96 for wrapping.
  circleText.SetOffsetMin({12, 12});
  circleText.SetOffsetMax({-12, -12});
  view.circleText = &AddLabel(circleText.GetGameObject(), 13, Engine::Color::White());
  view.circleText->SetEnableWordWrapping(true);
  // Puts the dot's centre 0.36 * 96 = 34.6 right of and below the circle's centre, a distance of
  // about 49, so it sits practically on the rim of radius 48.
  auto& dot = At(circle, "Dot", {0.86f, 0.14f}, {26, 26});
  view.circleDot = &AddImage(dot.GetGameObject(), UI::PackagedSprites::Load("UICircle"), Engine::Color::White());
  view.circleDotPlus = &AddImage(At(dot, "Plus", {0.5f, 0.5f}, {12, 12}).GetGameObject(),
                                 UI::PackagedSprites::Load("IconClose"), Engine::Color::White(), true);
  // The close cross turned by 45 degrees reads as a plus.
  view.circleDotPlus->GetTransform().SetLocalEulerAngles({0, 0, 45});
  // Stretched over the whole circle, so a tap anywhere on it counts and not just one on the small
  // dot.
  view.circleDotButton = &InvisibleButton(Stretched(circle, "DotButton"));
  view.nameText = &Text(card, "Name", 20, kPinkText);
  view.emailText = &Text(card, "Email", 14, kPinkText);
  // Holds both the warning button and the check mark in the same place; SetData shows one of them
  // at a time.
  auto& verification = Part(card, "EmailVerificationContainer", {20, 20});
  view.emailVerificationContainer = &verification;
  auto& verificationButton = Stretched(verification, "VerificationButton");
  view.emailVerificationButton = &InvisibleButton(verificationButton);
  AddImage(Stretched(verificationButton, "Icon").GetGameObject(), UI::PackagedSprites::Load("IconError"),
           ColorExtensions::ToColor("#FFB300"), true);
  view.emailVerifiedIcon = &AddImage(Stretched(verification, "VerifiedIcon").GetGameObject(),
                                     UI::PackagedSprites::Load("IconCheck"), ColorExtensions::ToColor("#46AC6B"), true);
  const Button cardButton = MakeButton(card, "CardButton", {160, ProfileAccountView::kButtonHeight});
  view.cardButtonContainer = cardButton.container;
  view.cardButton = cardButton.button;

  // Fills the three references of one link, so the four links differ only in name and colour.
  const auto link = [&](const char* name, const char* colour, Engine::Ref<UI::RectFrame>& container,
                        Engine::Ref<Engine::UI::Label>& text, Engine::Ref<UI::BetterButton>& button) {
    const Link made = MakeLink(padding, name, 15, ColorExtensions::ToColor(colour));
    container = made.container;
    text = made.text;
    button = made.button;
  };
  link("ChangePasswordLink", "#5F5F5F", view.changePasswordLinkContainer, view.changePasswordLinkText,
       view.changePasswordLinkButton);
  link("DisconnectLink", "#5F5F5F", view.disconnectLinkContainer, view.disconnectLinkText, view.disconnectLinkButton);
  link("PrivacyLink", "#9E9E9E", view.privacyLinkContainer, view.privacyLinkText, view.privacyLinkButton);
  link("DeleteAccountLink", "#9E9E9E", view.deleteAccountLinkContainer, view.deleteAccountLinkText,
       view.deleteAccountLinkButton);
  // The bottom links sit on the bottom edge.
  for (auto* rect : {view.privacyLinkContainer.Get(), view.deleteAccountLinkContainer.Get()}) {
    // With the pivot at the bottom, a link that wraps onto a second line grows upwards and stays
    // within the popup.
    rect->SetAnchorMin({0.5f, 0});
    rect->SetAnchorMax({0.5f, 0});
    rect->SetPivot({0.5f, 0});
  }
});

}  // namespace

void ProfileAccountView::Init() {
  using Loc::LocalisationPackageExtensions;
  const auto wire = [](UI::BetterButton& button, const std::function<void()>& action) {
    // Captures a reference to the view's own std::function, not a copy, so an action set after
    // Init still takes effect. This relies on the function staying at its address: SetData assigns
    // into the existing data record and does not replace the object.
    button.OnClick.Subscribe([&action] {
      if (action) action();
    });
  };
  WireClose(false);
  wire(*privacyLinkButton, data.PrivacyLinkAction);
  wire(*deleteAccountLinkButton, data.DeleteAccountLinkAction);
  wire(*changePasswordLinkButton, modifyPasswordAction);
  wire(*disconnectLinkButton, signOutAction);
  wire(*cardButton, modifyAccountAction);
  wire(*circleDotButton, circleDotAction);
  // Goes straight to the service; no action from the owner is involved.
  emailVerificationButton->OnClick.Subscribe([] { VelmoConnect::EmailLogger().SendEmailVerification(); });
  for (auto* link : {privacyLinkText.Get(), deleteAccountLinkText.Get(), changePasswordLinkText.Get(), disconnectLinkText.Get()})
    LocalisationPackageExtensions::SetFontStyle(*link, FontStylesKeys::LinkLight);
  LocalisationPackageExtensions::SetFontStyle(*cardButton->TextComponent(), FontStylesKeys::Button);
  LocalisationPackageExtensions::SetFontStyle(*nameText, FontStylesKeys::TopMessage_Colored);
  LocalisationPackageExtensions::SetFontStyle(*emailText, FontStylesKeys::DefaultText_Colored);
  LocalisationPackageExtensions::SetFontStyle(*circleText, FontStylesKeys::DefaultText_Colored);
  // What the player typed shows as typed.
  nameText->SetRichText(false);
  emailText->SetRichText(false);
  UIView::Init();
  // Created here and not in the template, and linked as a sub view. SetData, SetHeaderData and
  // SetLayout dereference it without a test.
  headerView = &UI::UIFactory::Create<VelmoConnectHeaderView>(paddingContainer.Get());
  LinkSubView(*headerView);
}

void ProfileAccountView::SetData(ProfileAccountData value) {
  data = std::move(value);
  // Reads from data, because value has just been moved from.
  headerView->SetData(data.HeaderData);
  privacyLinkText->SetText(data.PrivacyLinkText);
  deleteAccountLinkText->SetText(data.DeleteAccountLinkText);
  changePasswordLinkText->SetText(data.ChangePasswordLinkText);
  disconnectLinkText->SetText(data.DisconnectLinkText);
  circleText->SetText(data.CardCircleText);
  cardButton->SetText(data.CardButtonStyle.Text);
  cardButton->SetIconOption(UI::VelmoButton::IconOption::None);
  // A provisional gradient: SetGem replaces it in both of its outcomes, so SetGem has to follow
  // SetData for the gem's colours to show.
  cardButton->SetGradient(data.CardButtonStyle.TopGradient, data.CardButtonStyle.BottomGradient);
  cardButton->SetTextColor(Engine::Color::White());
  emailText->SetText(UserProfile::Email());
  nameText->SetText(UserProfile::Displayname());
  const bool velmoEmail = VelmoConnect::IsVelmoEmail();
  // Accounts without a Velmo e-mail get no verification mark. For the others, a verified address
  // shows the check and an unverified one the button that sends the verification mail.
  emailVerificationContainer->GetGameObject().SetActive(velmoEmail);
  if (velmoEmail) {
    const bool verified = VelmoConnect::IsEmailVerified();
    emailVerifiedIcon->GetGameObject().SetActive(verified);
    emailVerificationButton->GetGameObject().SetActive(!verified);
  }
}

void ProfileAccountView::SetHeaderData(const VelmoConnectHeaderData& header) {
  // Stored as well as shown, so the record and the header stay in step while the rest of the data
  // is left untouched.
  data.HeaderData = header;
  headerView->SetData(header);
}

void ProfileAccountView::SetGem() {
  if (gem) Engine::Destroy(gem->GetGameObject());
  // Cleared before the lookup, so a profile without a usable gem leaves it null, which SetLayout
  // tests before resizing.
  gem = nullptr;
  const std::string id = UserProfile::BirthGemId();
  const Gems::GemInfos* infos = nullptr;
  // A blank id means no gem has been chosen and is not worth a warning. An id the catalogue lacks
  // throws; the exception is caught and logged, and infos stays null, so both cases end in the
  // same pink fallback.
  if (!VelmoConnectHeaderData::IsBlank(id)) {
    try {
      infos = &Gems::GemDB::GetGemInfos(id);
    } catch (const std::exception&) {
      Engine::Debug::LogWarning("[ProfileAccountView] The birth gem '" + id + "' is not in the catalogue");
    }
  }
  // The text stands in for the gem, so exactly one of the two fills the circle.
  circleText->GetGameObject().SetActive(infos == nullptr);
  if (!infos) {
    const Engine::Color pink = ColorExtensions::ToColor(kPink);
    circleText->SetColor(pink);
    circleDot->SetColor(pink);
    circleDotPlus->SetColor(Engine::Color::White());
    nameText->SetColor(pink);
    cardButton->SetGradient(pink, ColorExtensions::ToColor("#C81754"));
    return;
  }
  // Colours 0 to 2 of the entry are read here: 0 for dot and name, 1 and 2 for the button's
  // gradient, and 2 again for the plus.
  circleDot->SetColor(infos->colors[0]);
  circleDotPlus->SetColor(infos->colors[2]);
  nameText->SetColor(infos->colors[0]);
  cardButton->SetGradient(infos->colors[1], infos->colors[2]);
  Gems::Gem& made = Gems::Gem::Instantiate(id, circleGemContainer.Get());
  made.SetEnableSparkle(false);
  made.SetSize(Extensions::Size(*circleGemContainer) * gemSizeMultiplier);
  // The gem's images, inactive ones included, take no touches, which leaves taps on the circle to
  // DotButton. Null parts are skipped.
  for (Engine::GameObject* part : made.GraphicComponents())
    if (part)
      for (auto* image : part->GetComponentsInChildren<Engine::UI::Image>(true)) image->SetRaycastTarget(false);
  gem = &made;
}

void ProfileAccountView::UpdateUserProfile(const UserInfoDidChangeEvent& event) {
  // An event without a display name leaves the text alone. The text's height is not refitted here;
  // that happens at the next SetLayout.
  if (event.DisplayName) nameText->SetText(*event.DisplayName);
}

void ProfileAccountView::SetLayout() {
  const bool e = VelmoConnect::IsUserSignedInByEmail();
  const AccountLayout::Margins margins = LayoutPopup(36, 36);
  const float W = Extensions::Width(*popupContainer), H = Extensions::Height(*popupContainer);
  // The column takes 0.8 of the popup, so a popup 375 wide gives 300, with 37.5 free on either
  // side.
  const float column = 0.8f * W;
  Extensions::SetSize(*paddingContainer, column, H);
  Extensions::MoveToTopMargin(*paddingContainer, 0);

  // The links: the privacy and deletion links on the bottom edge, each at most 0.48 wide.
  const auto fitLink = [](UI::RectFrame& container, Engine::UI::Label& text, float maxWidth) {
    // The width is capped first and the height then measured for that width, with 1e9 standing for
    // unlimited height. In a column of 300 a bottom link may take 144: a text of 100 keeps its
    // width, one of 200 wraps. Two links at the cap still leave 12 between them.
    const float width = std::min(AccountLayout::PreferredWidth(text), maxWidth);
    Extensions::SetSize(container, width, text.GetPreferredValues(width, 1e9f).y);
  };
  fitLink(*privacyLinkContainer, *privacyLinkText, 0.48f * column);
  fitLink(*deleteAccountLinkContainer, *deleteAccountLinkText, 0.48f * column);
  fitLink(*changePasswordLinkContainer, *changePasswordLinkText, column);
  fitLink(*disconnectLinkContainer, *disconnectLinkText, column);
  for (auto* rect : {privacyLinkContainer.Get(), deleteAccountLinkContainer.Get()}) Extensions::MoveToBottomMargin(*rect, margins.bottom);
  Extensions::MoveToLeftMargin(*privacyLinkContainer, 0);
  Extensions::MoveToRightMargin(*deleteAccountLinkContainer, 0);

  UI::RectFrame& header = headerView->RectFrame();
  Extensions::SetWidth(header, column);
  // The header is laid out at its final width before its height is read for the free space below.
  headerView->SetLayout();
  Extensions::SetSize(*closeButtonContainer, 44, 44);
  Extensions::MoveToTopMargin(*closeButtonContainer, margins.top);
  // The margin counts from the right edge, so a margin as wide as the column puts the button at
  // the left: in a popup 375 wide its right edge lies at 75.
  Extensions::MoveToRightMargin(*closeButtonContainer, column);
  Extensions::MoveToTopMargin(header, margins.top);

  // The card.
  Extensions::SetWidth(*card, column);
  Extensions::MoveToTopMargin(*circle, 18);
  for (auto* label : {nameText.Get(), emailText.Get()}) {
    // Width before height again, as the wrapping decides the height; the column less 24 keeps 12
    // free on either side.
    Extensions::SetWidth(Extensions::GetRectFrame(*label), column - 24);
    AccountLayout::FitHeight(*label);
  }
  Extensions::MoveUnder(Extensions::GetRectFrame(*nameText), *circle, 18);
  Extensions::MoveUnder(Extensions::GetRectFrame(*emailText), Extensions::GetRectFrame(*nameText), 2);
  cardButtonContainer->GetGameObject().SetActive(e);
  // The card ends under its last visible part. Without the button, a name 24 high and an e-mail 17
  // high give 18 + 96 + 18 + 24 + 2 + 17 + 15 = 190.
  if (e) {
    Extensions::SetSize(*cardButtonContainer, std::min(200.0f, 0.6f * column), kButtonHeight);
    Extensions::MoveUnder(*cardButtonContainer, Extensions::GetRectFrame(*emailText), 11);
    cardButton->ForceLayoutRebuild(true);
    Extensions::ExpandHeightUnderChild(*card, *cardButtonContainer, 15);
  } else {
    Extensions::ExpandHeightUnderChild(*card, Extensions::GetRectFrame(*emailText), 15);
  }
  // Repeats the sizing from SetGem, so the gem follows the circle at each layout.
  if (gem) gem->SetSize(Extensions::Size(*circleGemContainer) * gemSizeMultiplier);

  // The free space above the card: the gap between the header and the bottom links, less what
  // the card and the links under it need.
  float s = puppetSize;
  // Both edges are measured up from the popup's bottom. With H 800, a top margin of 36 and a
  // header of 100, the header ends at 664; a bottom margin of 36 and a link of 20 put the lower
  // edge at 56, so 608 lies between them.
  const float headerBottom = H - (margins.top + Extensions::Height(header));
  const float privacyTop = margins.bottom + Extensions::Height(*privacyLinkContainer);
  // The password link and its margin count only for e-mail sign-in, matching what is shown further
  // down. The puppet enters at full size.
  const float needed = minimalPolicyTopMargin + Extensions::Height(*disconnectLinkContainer) +
                       (e ? Extensions::Height(*changePasswordLinkContainer) + changePasswordBottomMargin : 0) + s +
                       Extensions::Height(*card) + cardTopMargin + cardBottomMargin;
  const float free = headerBottom - privacyTop - needed;
  if (free < 0) {
    const float r = -free;
    // A shortage below the given share of the puppet's height is taken off the puppet; a larger
    // one drops the puppet altogether. If 608 is available and 640 needed, r is 32. The header's
    // resize has to happen before the card is placed under it.
    if (s * minimalPuppetRatio > r) {
      s -= r;
      headerView->ResizeHeight(Extensions::Height(header) - r);
    } else {
      s = 0;
    }
  }
  puppetSpace = s;
  Extensions::MoveUnder(*card, header, s + cardTopMargin);
  // Under 40 the picture is hidden, but the card still keeps the distance s below the header.
  puppet->GetGameObject().SetActive(s >= 40);
  Extensions::SetSize(Extensions::GetRectFrame(*puppet), 1.6f * s, s);
  // Half of the card's top margin goes above the puppet; as the card starts s plus the full margin
  // below the header, the other half remains under it.
  Extensions::MoveUnder(Extensions::GetRectFrame(*puppet), header, cardTopMargin / 2);

  changePasswordLinkContainer->GetGameObject().SetActive(e);
  // The links hang in a chain from the card, so the disconnect link moves up into the password
  // link's place when that one is hidden.
  if (e) {
    Extensions::MoveUnder(*changePasswordLinkContainer, *card, cardBottomMargin);
    Extensions::MoveUnder(*disconnectLinkContainer, *changePasswordLinkContainer, changePasswordBottomMargin);
  } else {
    Extensions::MoveUnder(*disconnectLinkContainer, *card, cardBottomMargin);
  }

  // The verification mark right of the centred e-mail text.
  auto& emailRect = Extensions::GetRectFrame(*emailText);
  // A wrapped address has a preferred width beyond its box, so the box width caps it and the mark
  // stays near the visible text.
  const float emailWidth = std::min(AccountLayout::PreferredWidth(*emailText), Extensions::Width(emailRect));
  Extensions::SetSize(*emailVerificationContainer, 18, 18);
  // Needs the e-mail's final position from above. An address 160 wide puts the mark 80 + 14 = 94
  // right of the text's position; a text 24 high moves it down by 3, which centres the 18 high
  // mark on it.
  emailVerificationContainer->SetAnchoredPosition(
      {emailRect.AnchoredPosition().x + emailWidth / 2 + 14,
       emailRect.AnchoredPosition().y - (Extensions::Height(emailRect) - 18) / 2});
}

}  // namespace Velmo::Connect
