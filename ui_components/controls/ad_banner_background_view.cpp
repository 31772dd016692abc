/*
 * Builds the templates of the plain and the closable strip, reads their parameter assets, and
 * colours and sizes the views. Both views share the work through BuildStrip, the common asset
 * reader and the AdBannerDetail functions, which the class template in the header calls from Init
 * and SetLayout. The parameters must be injected before either runs, as both dereference them. The
 * closable strip then places its button in SetLayout and passes a click on to its events handler.
 */
#include "ui_components/controls/ad_banner_background_view.h"

#include "engine/core/templates.h"
#include "foundation/device/device_utility.h"
#include "ui/buttons/image_gradient.h"
#include "ui/layout/extensions.h"
#include "ui/theming/customize_id.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Components {
namespace {

using UI::Extensions;

// Bottom-anchored across the parent: Shadow (a soft band above the strip) and Background.
template <class View>
View& BuildStrip(Engine::GameObject& root) {
  using namespace TemplateBuilding;
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 0});
  // The pivot on the bottom edge makes the strip grow upwards when LayOut replaces the height of
  // 60 set here.
  rect.SetPivot({0.5f, 0});
  rect.SetSizeDelta({0, 60});
  rect.SetAnchoredPosition({0, 0});
  View& view = root.AddComponent<View>();
  auto& shadowRect = Child(root.GetTransform(), "Shadow");
  // Anchored to the strip's top edge with its own pivot at the bottom, the shadow stays just above
  // the strip at whatever height LayOut gives it.
  shadowRect.SetAnchorMin({0, 1});
  shadowRect.SetAnchorMax({1, 1});
  shadowRect.SetPivot({0.5f, 0});
  shadowRect.SetSizeDelta({0, 6});
  shadowRect.SetAnchoredPosition({0, 0});
  auto& shadow = AddImage(shadowRect.GetGameObject(), nullptr, Engine::Color::Black());
  auto& gradient = shadowRect.GetGameObject().AddComponent<UI::ImageGradient>();
  gradient.image = &shadow;
  gradient.SetWhiteColor({1, 1, 1, 0});  // fades out upwards
  gradient.SetBlackColor({1, 1, 1, 1});
  view._background = &AddImage(Stretched(root.GetTransform(), "Background").GetGameObject(), nullptr, Engine::Color::Black());
  view._background->SetRaycastTarget(true);  // the strip takes the touches that miss the banner
  view._backgroundShadow = &shadow;
  return view;
}

const Engine::TemplateRegistration kPlainTemplate("AdBannerBackgroundView", [](Engine::GameObject& root) {
  BuildStrip<AdBannerBackgroundView>(root);
});

const Engine::TemplateRegistration kClosableTemplate("ClosableAdBannerBackgroundView", [](Engine::GameObject& root) {
  auto& view = BuildStrip<ClosableAdBannerBackgroundView>(root);
  Engine::GameObject& close = Engine::Templates::Instantiate("IconButton", &root.GetTransform());
  auto& closeRect = Engine::UI::RequireRectTransform(close);
  closeRect.SetAnchorMin({0, 1});
  closeRect.SetAnchorMax({0, 1});
  // The button's vertical middle lies on the strip's top edge, so half of it stands above the
  // strip, and resizing it in SetLayout keeps it centred there.
  closeRect.SetPivot({0, 0.5f});
  closeRect.SetAnchoredPosition({0, 0});
  view._closeButton = close.GetComponent<IconButton>();
});

const bool kRegistered = [] {
  UI::ParamViewTypes::Register<ParamViewAdBannerBackground>("ParamViewAdBannerBackground");
  UI::ParamViewTypes::Register<ParamViewClosableAdBannerBackground>("ParamViewClosableAdBannerBackground");
  return true;
}();

}  // namespace

// Leaves RejectUnread to the derived readers: called here, it would come before the closable strip
// has read its own fields.
void ParamViewAdBannerBackgroundBase::ReadAdBannerBackgroundBase(const Engine::AssetReader& r) {
  ReadParamView(r);
  r.Get("CustomizeId", CustomizeId);
  r.Get("BackgroundColor", BackgroundColor);
  r.Get("BackgroundShadowColor", BackgroundShadowColor);
  Assets::Get(r, "AdTopMargin", AdTopMargin);
}

void ParamViewAdBannerBackground::Read(const Engine::AssetReader& r) {
  ReadAdBannerBackgroundBase(r);
  r.RejectUnread();
}

void ParamViewClosableAdBannerBackground::Read(const Engine::AssetReader& r) {
  ReadAdBannerBackgroundBase(r);
  Assets::Get(r, "ButtonLeftMargin", ButtonLeftMargin);
  Assets::Get(r, "ButtonSize", ButtonSize);
  r.GetReference("ParamViewIconButton", ParamViewIconButton);
  r.RejectUnread();
}

namespace AdBannerDetail {

void Init(UI::UIView& view, const ParamViewAdBannerBackgroundBase& params, const std::string& fallbackId,
          Engine::UI::Image& background, Engine::UI::Image& shadow) {
  // The qualified call bypasses virtual dispatch. A plain view.Init() would reach the override
  // that called this function and recurse without end.
  view.UI::UIView::Init();
  background.SetColor(UI::CustomizeId::GetColor(&view, params.CustomizeId, fallbackId, params.BackgroundColor, "background"));
  shadow.SetColor(
      UI::CustomizeId::GetColor(&view, params.CustomizeId, fallbackId, params.BackgroundShadowColor, "backgroundShadow"));
}

void LayOut(UI::UIView& view, const ParamViewAdBannerBackgroundBase& params, IAdBannerBackgroundBaseViewEvents* handler) {
  // Without a handler the banner counts as 0. With a bottom inset of 34, a banner of 50 and a
  // margin of 8, the strip is 92 high.
  const float banner = handler ? handler->GetAdBannerHeight() : 0;
  Extensions::SetHeight(view.RectFrame(),
                        Utility::DeviceUtility::SafeAreaInset().bottom + banner + params.AdTopMargin.Value());
}

}  // namespace AdBannerDetail

void ClosableAdBannerBackgroundView::SetLayout() {
  AdBannerBackgroundBaseView::SetLayout();
  if (!_closeButton) return;
  const ParamViewClosableAdBannerBackground& p = *Params();
  UI::RectFrame& close = _closeButton->RectFrame();
  const float size = p.ButtonSize.Value();
  Extensions::SetSize(close, size, size);
  // The margin counts from the safe area, not the screen edge: an inset of 44 and a margin of 10
  // put the button at 54.
  Extensions::MoveToLeftMargin(close, Utility::DeviceUtility::SafeAreaInset().left + p.ButtonLeftMargin.Value());
}

void ClosableAdBannerBackgroundView::OnClick(IconButton& /*button*/) {
  // A click without a handler is dropped. The button argument is not needed, as the strip has a
  // single button.
  if (IClosableAdBannerBackgroundViewEvents* handler = EventsHandler()) handler->OnAdBannerCloseButtonClick();
}

}  // namespace Velmo::Components
