#pragma once
// SparvoNewsView: a web page shown in the in-app web view between a top and a bottom margin;
// without a URL (no connection) a refresh message and button instead. The web view is a
// native layer above the canvas: it is shown only while the view is enabled, initialised and
// given a URL.
#include <functional>
#include <string>

#include "engine/ui/label.h"
#include "ui/app_kit/in_app_web_view.h"
#include "ui/buttons/velmo_button.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::KTZ {

struct SparvoNewsData {
  float TopMargin = 0;     // scaled units
  float BottomMargin = 0;  // scaled units
  std::string Url;
  std::string HookPattern;
  std::function<void(const std::string&)> HookAction;
  std::function<void(const std::string&)> LoadAction;
  std::function<void()> RefreshAction;
};

}  // namespace Velmo::KTZ

namespace Velmo::UI {

class SparvoNewsView : public UIView {
 public:
  // The refresh message's width as a share of the view's: 0.3 on tablets, 0.65 on phones.
  static float Ratio();
  static constexpr float kButtonGap = 20;

  // Editor-set (the container's children hang from its top edge).
  Engine::Ref<Velmo::UI::RectFrame> resfreshContainer;
  Engine::Ref<Engine::UI::Label> refreshLabel;
  Engine::Ref<VelmoButton> refreshButton;

  // Subviews, the web view (opaque, no zoom, default user agent, load and hook callbacks to
  // the data's actions), the localised refresh texts and the refresh click.
  void Init() override;
  // With a URL: the web view loads it, hooking URLs that match the data's pattern, at 100 %.
  void SetData(Velmo::KTZ::SparvoNewsData data);
  void SetLayout() override;
  void ToggleRefreshButton(bool enabled);

  InAppWebView* WebView() const { return webView_.Get(); }
  const Velmo::KTZ::SparvoNewsData& Data() const { return data; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  Velmo::KTZ::SparvoNewsData data;
  bool isInitialized = false;
  Engine::Ref<InAppWebView> webView_;
};

}  // namespace Velmo::UI
