#pragma once
// InAppWebView: the in-app web view, a native layer drawn above the canvas. This is the
// desktop and headless stand-in: it keeps what it is asked to show (URL, patterns, zoom,
// margins in screen pixels, visibility) and reports page loads and hooked URLs when the
// embedding (or a test) says they happened.
#include <functional>
#include <regex>
#include <string>

#include "engine/core/component.h"

namespace Velmo::UI {

class InAppWebView : public Engine::Component {
 public:
  using UrlCallback = std::function<void(const std::string& url)>;
  struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Margins&) const = default;
  };

  void Init(UrlCallback loaded, UrlCallback hooked, bool transparent, bool zoom, std::string userAgent);
  bool IsInitialized() const { return initialized_; }
  bool Transparent() const { return transparent_; }
  bool Zoom() const { return zoom_; }
  const std::string& UserAgent() const { return userAgent_; }

  void LoadURL(std::string url) { url_ = std::move(url); }
  const std::string& Url() const { return url_; }
  // Regular expressions; an empty one matches nothing.
  void SetURLPattern(std::string allow, std::string deny, std::string hook);
  const std::string& HookPattern() const { return hook_; }
  void SetTextZoom(int percent) { textZoom_ = percent; }
  int TextZoom() const { return textZoom_; }
  void SetMargins(int left, int top, int right, int bottom) { margins_ = {left, top, right, bottom}; }
  const Margins& GetMargins() const { return margins_; }
  void SetVisibility(bool visible) { visible_ = visible; }
  bool Visible() const { return visible_; }

  // The page at `url` finished loading.
  void NotifyLoaded(const std::string& url);
  // The page navigates to `url`: a URL matching the hook pattern is handed to the hook
  // callback instead of being loaded. Returns whether it was hooked.
  bool Navigate(const std::string& url);

 private:
  UrlCallback loaded_;
  UrlCallback hooked_;
  bool initialized_ = false;
  bool transparent_ = false;
  bool zoom_ = false;
  std::string userAgent_;
  std::string url_;
  std::string allow_, deny_, hook_;
  int textZoom_ = 100;
  Margins margins_;
  bool visible_ = false;
};

}  // namespace Velmo::UI
