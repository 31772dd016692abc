/*
 * Shows a news page in a web view, or a container with a message and a refresh button when there
 * is no URL. Init sets up the web view and texts, SetData stores the data and loads the page, and
 * SetLayout chooses which of the two is visible. Init has to come before SetData, or the page is
 * not loaded.
 */
#include "ui/app_kit/sparvo_news_view.h"

#include "foundation/device/device_utility.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/app_kit/velmo_button_extensions.h"
#include "ui/layout/extensions.h"

namespace Velmo::UI {

// The container's share of the view's width: a view 1000 wide gives 300 on a tablet and 650
// elsewhere.
float SparvoNewsView::Ratio() { return Utility::DeviceUtility::IsTablet() ? 0.3f : 0.65f; }

void SparvoNewsView::Init() {
  UIView::Init();
  auto* web = GetGameObject().GetComponent<InAppWebView>();
  if (!web) web = &GetGameObject().AddComponent<InAppWebView>();
  webView_ = web;
  // The callbacks look up the actions in data when they run, so a later SetData takes effect
  // without another Init.
  Engine::Ref<SparvoNewsView> self(this);
  web->Init(
      [self](const std::string& url) {
        if (self && self->data.LoadAction) self->data.LoadAction(url);
      },
      [self](const std::string& url) {
        if (self && self->data.HookAction) self->data.HookAction(url);
      },
      false, false, "");
  isInitialized = true;
  if (refreshLabel) {
    Loc::LocalisationPackageExtensions::SetLocalizedContent(*refreshLabel, "sparvonews.nointernet");
    Loc::LocalisationPackageExtensions::SetFontStyle(*refreshLabel,
                                                     Sparvo::FontStyleName(Sparvo::FontStyle::LinealLight_Colored));
  }
  if (refreshButton) {
    VelmoButtonExtensions::SetLocalizedContent(*refreshButton, "sparvonews.nointernet.refresh",
                                               Sparvo::FontStyle::ScriptLarge);
    refreshButton->OnClick.Subscribe([self] {
      if (self && self->data.RefreshAction) self->data.RefreshAction();
    });
  }
}

void SparvoNewsView::SetData(Velmo::KTZ::SparvoNewsData newData) {
  data = std::move(newData);
  // An empty URL leaves the web view's earlier page and pattern in place; SetLayout hides the
  // view.
  if (data.Url.empty() || !webView_) return;
  webView_->LoadURL(data.Url);
  webView_->SetURLPattern("", "", data.HookPattern);
  webView_->SetTextZoom(100);
}

void SparvoNewsView::SetLayout() {
  UIView::SetLayout();
  if (data.Url.empty()) {
    if (webView_) webView_->SetVisibility(false);
    if (Velmo::UI::RectFrame* container = resfreshContainer.Get()) {
      container->GetGameObject().SetActive(true);
      // The order matters: the label's height depends on the container's width, the button sits
      // below the label, and the container's height then follows the button.
      Extensions::SetWidth(*container, Extensions::Width(RectFrame()) * Ratio());
      if (refreshLabel) {
        auto& labelRect = refreshLabel->GetRectTransform();
        Extensions::SetHeight(labelRect, refreshLabel->GetPreferredValues(Extensions::Width(*container), 0).y);
        if (refreshButton) {
          auto& buttonRect = refreshButton->GetRectFrame();
          Extensions::MoveUnder(buttonRect, labelRect, kButtonGap);
          Extensions::ExpandHeightUnderChild(*container, buttonRect);
        }
      }
    }
    return;
  }
  if (resfreshContainer) resfreshContainer->GetGameObject().SetActive(false);
  if (!webView_) return;
  const float scale = Utility::DeviceUtility::ScaleFactor();
  // The web view takes screen pixels, so layout margins are multiplied by the scale: 44 at scale 3
  // becomes 132. The cast drops any fraction.
  webView_->SetMargins(0, static_cast<int>(data.TopMargin * scale), 0, static_cast<int>(data.BottomMargin * scale));
  webView_->SetVisibility(true);
}

// A disabled button also shows its loading state, and enabling it ends that state.
void SparvoNewsView::ToggleRefreshButton(bool enabled) {
  if (!refreshButton) return;
  refreshButton->SetInteractable(enabled);
  if (enabled)
    refreshButton->StopLoading();
  else
    refreshButton->StartLoading();
}

void SparvoNewsView::OnEnable() {
  UIView::OnEnable();
  // Needs a URL, so that returning to the view without one does not put the web view over the
  // refresh container.
  if (webView_ && isInitialized && !data.Url.empty()) webView_->SetVisibility(true);
}

void SparvoNewsView::OnDisable() {
  UIView::OnDisable();
  // The web view is drawn above the canvas rather than in it, so it has to be hidden explicitly.
  if (webView_) webView_->SetVisibility(false);
}

}  // namespace Velmo::UI
