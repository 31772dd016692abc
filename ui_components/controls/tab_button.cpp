/*
 * Builds the "TabButton" template, reads a tab's parameters and carries out the operations a
 * selector performs on its tabs. InitTab looks up the colours and font styles once and keeps them;
 * SetButtonSelected then switches between the kept values, so it has to come after InitTab. Sizes
 * flow the other way: the selector sizes the tab, and LayOutTab fits the label inside it.
 */
#include "ui_components/controls/tab_button.h"

#include "engine/core/templates.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/layout/extensions.h"
#include "ui/theming/customize_id.h"
#include "ui/typed_views/text_size_calculator.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Components {
namespace {

using Loc::LocalisationPackageExtensions;
using UI::CustomizeId;
using UI::Extensions;

// Root (the tab, with a clear target graphic and the button) > Background (stretched; the oblong
// of the selected tab) and Text (centred across, its height set by the ratio).
const Engine::TemplateRegistration kTemplate("TabButton", [](Engine::GameObject& root) {
  using namespace TemplateBuilding;
  // Built inactive and activated last, when the view's references are all filled in.
  root.SetActive(false);
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetSizeDelta({80, 32});
  auto& target = root.AddComponent<Engine::UI::Image>();
  // Background and Text are made by helpers that turn raycasts off, so this invisible image is the
  // part left to take touches.
  target.SetColor({1, 1, 1, 0});
  auto& button = root.AddComponent<UI::BetterButton>();
  button.SetTargetGraphic(&target);
  TabButton& view = root.AddComponent<TabButton>();
  auto& background = Stretched(rect, "Background");
  view._background = &AddImage(background.GetGameObject(), nullptr, Engine::Color::White());
  view._oblong = &background.GetGameObject().AddComponent<UI::Oblong>();
  auto& text = Child(rect, "Text");
  // Provisional geometry: InitTab replaces the vertical anchors and LayOutTab the width of 60.
  text.SetAnchorMin({0.5f, 0});
  text.SetAnchorMax({0.5f, 1});
  text.SetSizeDelta({60, 0});
  view._text = &AddLabel(text.GetGameObject(), 100, Engine::Color::Black());
  // AddLabel has set the maximum to 100, so the text sizes itself between 4 and 100.
  view._text->SetEnableAutoSizing(true);
  view._text->SetFontSizeMin(4);
  view._button = &button;
  root.SetActive(true);
});

// The constant exists only to run the registration while the program's statics are initialised.
const bool kRegistered = [] {
  UI::ParamViewTypes::Register<ParamViewTabButton>("ParamViewTabButton");
  return true;
}();

}  // namespace

// Does not call RejectUnread, so that a derived type can read keys of its own first.
void ParamViewTabButtonBase::ReadTabButtonBase(const Engine::AssetReader& r) {
  ReadParamView(r);
  r.Get("ButtonId", ButtonId);
  r.Get("CustomizeId", CustomizeId);
  r.Get("ClickSoundId", ClickSoundId);
  r.Get("TextLocKey", TextLocKey);
  r.Get("TextFontStyleOn", TextFontStyleOn);
  r.Get("TextFontStyleOff", TextFontStyleOff);
  r.Get("TextHeightRatio", TextHeightRatio);
  r.Get("TextHorizontalPaddingRatio", TextHorizontalPaddingRatio);
  r.Get("ButtonColorTop", ButtonColorTop);
  r.Get("ButtonColorBottom", ButtonColorBottom);
  r.Get("ButtonOnTextColor", ButtonOnTextColor);
  r.Get("ButtonOffTextColor", ButtonOffTextColor);
}

void ParamViewTabButton::Read(const Engine::AssetReader& r) {
  ReadTabButtonBase(r);
  r.RejectUnread();
}

// Sets neither the text colour nor the background's visibility; SetButtonSelected does both, so a
// tab needs that call before it shows a state.
void TabButtonParts::InitTab(const std::string& fallbackId) {
  const ParamViewTabButtonBase& p = TabParams();
  const UI::UIView* view = &TabView();
  _oblong->SetTopColor(CustomizeId::GetColor(view, p.CustomizeId, fallbackId, p.ButtonColorTop, "buttonTop"));
  _oblong->SetBottomColor(CustomizeId::GetColor(view, p.CustomizeId, fallbackId, p.ButtonColorBottom, "buttonBottom"));
  _buttonOnTextColor = CustomizeId::GetColor(view, p.CustomizeId, fallbackId, p.ButtonOnTextColor, "text_buttonOn");
  _buttonOffTextColor = CustomizeId::GetColor(view, p.CustomizeId, fallbackId, p.ButtonOffTextColor, "text_buttonOff");
  _textFontStyleOn = CustomizeId::GetString(view, p.CustomizeId, fallbackId, p.TextFontStyleOn, "fontStyleOn");
  _textFontStyleOff = CustomizeId::GetString(view, p.CustomizeId, fallbackId, p.TextFontStyleOff, "fontStyleOff");
  SetTextHeightAnchors();
  LocalisationPackageExtensions::SetFontStyle(*_text, _textFontStyleOn);
  LocalisationPackageExtensions::SetLocalizedContent(*_text, p.TextLocKey);
}

// Needs the tab's final size. A tab of 80 x 32 with a padding ratio of 0.5 has 32 of padding,
// which leaves the text 48.
void TabButtonParts::LayOutTab() {
  Extensions::SetWidth(_text->GetRectTransform(), Extensions::Width(TabView().GetRectTransform()) - GetTextHorizontalPadding());
}

// A ratio of 0.69 gives a margin of 0.155, so the anchors run from 0.155 to 0.845. The zero height
// delta makes the text's height follow them.
void TabButtonParts::SetTextHeightAnchors() {
  UI::RectFrame& text = _text->GetRectTransform();
  const float margin = (1 - TabParams().TextHeightRatio) / 2;
  text.SetAnchorMin({text.AnchorMin().x, margin});
  text.SetAnchorMax({text.AnchorMax().x, 1 - margin});
  text.SetSizeDelta({text.SizeDelta().x, 0});
}

void TabButtonParts::SetButtonSelected(bool selected) {
  _isSelected = selected;
  _background->GetGameObject().SetActive(selected);
  _text->SetColor(selected ? _buttonOnTextColor : _buttonOffTextColor);
  LocalisationPackageExtensions::SetFontStyle(*_text, selected ? _textFontStyleOn : _textFontStyleOff);
}

float TabButtonParts::GetPreferredTextWidth() const {
  return TextSizeCalculator::Instance().GetPreferredWidth(*_text, 10000);
}

// Depends on the tab's current height, so set that before asking.
float TabButtonParts::GetTextHorizontalPadding() const {
  return Extensions::Height(TabView().GetRectTransform()) * TabParams().TextHorizontalPaddingRatio * 2;
}

void TabButtonParts::PlayClickSound() const {
  if (!TabParams().ClickSoundId.empty()) Audio::AudioManager::Play(TabParams().ClickSoundId, 0, 1);
}

// The sound comes first and does not depend on a handler being there.
void TabButton::OnClick() {
  PlayClickSound();
  if (ITabButtonEvents* handler = EventsHandler()) handler->OnClick(*this);
}

}  // namespace Velmo::Components
