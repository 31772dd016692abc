/*
 * Builds the consent card, lays it out and reports its clicks. The template makes the object tree
 * and fills the view's references; Create instantiates it, gives the texts and buttons their
 * parameters, names the popup as the buttons' listener and then calls Init. SetLayout sizes the
 * card before its children, whose widths and offsets derive from it.
 */
#include "services/ads/ad_agreement_popup.h"

#include <algorithm>

#include "engine/core/templates.h"
#include "engine/io/editor_asset.h"
#include "engine/platform/url_opener.h"
#include "foundation/config/layout_facade.h"
#include "foundation/config/main_config.h"
#include "foundation/device/device_utility.h"
#include "ui/buttons/oblong.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using UI::Extensions;

// Lengths in layout units. kGap separates the title from the text, and half of it separates the
// two buttons.
constexpr float kPadding = 24;
constexpr float kCardCornerRadius = 16;
constexpr float kButtonHeight = 52;
constexpr float kGap = 14;

// Root (full screen) > Popup (the card, hung from the top centre) > Title, Text, Policy, Accept.
const Engine::TemplateRegistration kTemplate("AdAgreementPopup", [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  Components::ComponentSprites::Register();
  // Corner anchors with a zero size delta stretch the root over its whole parent.
  auto& rootRect = Engine::UI::RequireRectTransform(root);
  rootRect.SetAnchorMin({0, 0});
  rootRect.SetAnchorMax({1, 1});
  rootRect.SetSizeDelta({0, 0});
  auto& view = root.AddComponent<AdAgreementPopup>();
  // The 320 by 400 size is provisional; SetLayout replaces it.
  auto& card = At(root.GetTransform(), "Popup", {0.5f, 1}, {320, 400});
  auto& background = AddImage(Stretched(card, "Background").GetGameObject(), nullptr, Engine::Color::White());
  auto& shape = background.GetGameObject().AddComponent<UI::Oblong>();
  shape.SetImage(&background);
  shape.SetTopColor(Engine::Color::White());
  shape.SetBottomColor(Engine::Color::White());
  // Anchors and pivot lie at the card's top centre, so a child that gets taller grows downwards
  // from its place.
  const auto sub = [&](const char* templateName, const char* name) -> Engine::GameObject& {
    Engine::GameObject& go = Engine::Templates::Instantiate(templateName, &card);
    go.SetName(name);
    auto& rect = Engine::UI::RequireRectTransform(go);
    rect.SetAnchorMin({0.5f, 1});
    rect.SetAnchorMax({0.5f, 1});
    rect.SetPivot({0.5f, 1});
    return go;
  };
  // Create and SetLayout use these references without a null test, so the template must fill all
  // of them.
  view._title = sub("TextView", "Title").GetComponent<Components::TextView>();
  view._text = sub("TextView", "Text").GetComponent<Components::TextView>();
  view._btnPolicy = sub("VelmoButtonT", "Policy").GetComponent<Components::VelmoButtonT>();
  view._btnAccept = sub("VelmoButtonT", "Accept").GetComponent<Components::VelmoButtonT>();
  view.popupContainer = &card;
});

// The name completes the asset path, for example ParamViews/AdAgreementPopup/AdAgreementTitle.
template <class P>
std::shared_ptr<P> Params(const char* name) {
  return Engine::EditorAssets::Load<P>(std::string("ParamViews/AdAgreementPopup/") + name);
}

}  // namespace

AdAgreementPopup& AdAgreementPopup::Create(Engine::Transform& parent) {
  Engine::GameObject& root = Engine::Templates::Instantiate("AdAgreementPopup", &parent);
  auto& popup = *root.GetComponent<AdAgreementPopup>();
  using Components::TextView;
  using Components::VelmoButtonT;
  TextView::SetupSubInstance(*popup._title, Params<Components::ParamViewText>("AdAgreementTitle"), nullptr, nullptr);
  TextView::SetupSubInstance(*popup._text, Params<Components::ParamViewText>("AdAgreementText"), nullptr, nullptr);
  VelmoButtonT::SetupSubInstance(*popup._btnPolicy, Params<Components::ParamViewVelmoButtonT>("AdAgreementPolicy"),
                                 nullptr, &popup);
  VelmoButtonT::SetupSubInstance(*popup._btnAccept, Params<Components::ParamViewVelmoButtonT>("AdAgreementAccept"),
                                 nullptr, &popup);
  popup.Init();
  return popup;
}

void AdAgreementPopup::SetLayout() {
  const MainConfig& config = Facade::mainConfig();
  const std::type_info& type = typeid(AdAgreementPopup);
  const float W = Extensions::Width(RectFrame()), H = Extensions::Height(RectFrame());
  // The shorter side is the base, so turning the screen keeps the width. With W = 400, H = 800, a
  // relative width of 0.9 and a maximum of 500, the width is min(500, 360) = 360; a ratio of 1.2
  // then gives a height of 432.
  const float width = std::min(config.popupMaxWidth(type), std::min(W, H) * config.popupRelativeWidth(type));
  const float height = width * config.popupWidthHeightRatio(type);
  UI::RectFrame& card = *popupContainer;
  Extensions::SetSize(card, width, height);
  Extensions::MoveToTopMargin(card, Utility::DeviceUtility::SafeAreaInset().top);

  // The texts from the top, the buttons from the bottom, inside the padding.
  const float inner = width - 2 * kPadding;
  // The width is set before each text lays itself out, and both texts are done before the moves,
  // because the text is placed under the title.
  for (Components::TextView* text : {_title.Get(), _text.Get()}) {
    Extensions::SetWidth(text->RectFrame(), inner);
    text->SetLayout();
  }
  Extensions::MoveToTopMargin(_title->RectFrame(), kPadding);
  Extensions::MoveUnder(_text->RectFrame(), _title->RectFrame(), kGap);
  for (Components::VelmoButtonT* button : {_btnPolicy.Get(), _btnAccept.Get()}) {
    Extensions::SetSize(button->RectFrame(), inner, kButtonHeight);
    button->SetLayout();
  }
  // For a height of 432 the accept button starts at 432 - 24 - 52 = 356 and ends at 408, one
  // padding above the card's bottom edge.
  Extensions::MoveToTopMargin(_btnAccept->RectFrame(), height - kPadding - kButtonHeight);
  // For the same card this gives 432 - 24 - 104 - 7 = 297, so the button ends at 349, 7 above the
  // accept button.
  Extensions::MoveToTopMargin(_btnPolicy->RectFrame(), height - kPadding - 2 * kButtonHeight - kGap / 2);
  if (auto* shape = card.GetGameObject().GetComponentInChildren<UI::Oblong>()) {
    const float shortSide = std::min(width, height);
    // Roundness is the radius as a share of half the shorter side: 16 * 2 / 360 is about 0.089.
    // The test avoids dividing by zero while the view has no size.
    if (shortSide > 0) shape->SetRoundness(kCardCornerRadius * 2 / shortSide);
  }
}

// Buttons are told apart by address. Accepting only raises the event; closing the card is left to
// its listeners.
void AdAgreementPopup::OnButtonClick(Components::VelmoButtonT& button) {
  if (&button == _btnPolicy.Get())
    Engine::UrlOpener::Open(Facade::mainConfig().policyURL);
  else if (&button == _btnAccept.Get())
    OnAccepted.Invoke();
}

}  // namespace Velmo::Sparvo
