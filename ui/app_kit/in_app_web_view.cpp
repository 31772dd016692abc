/*
 * Holds the state of a web view and decides in Navigate whether a URL becomes the current one or
 * goes to the hook callback. Init supplies the callbacks.
 */
#include "ui/app_kit/in_app_web_view.h"

#include "engine/core/log.h"

namespace Velmo::UI {

void InAppWebView::Init(UrlCallback loaded, UrlCallback hooked, bool transparent, bool zoom, std::string userAgent) {
  loaded_ = std::move(loaded);
  hooked_ = std::move(hooked);
  transparent_ = transparent;
  zoom_ = zoom;
  userAgent_ = std::move(userAgent);
  initialized_ = true;
}

void InAppWebView::SetURLPattern(std::string allow, std::string deny, std::string hook) {
  allow_ = std::move(allow);
  deny_ = std::move(deny);
  hook_ = std::move(hook);
}

void InAppWebView::NotifyLoaded(const std::string& url) {
  if (loaded_) loaded_(url);
}

bool InAppWebView::Navigate(const std::string& url) {
  // Tested before the search, since an empty regular expression would match every URL.
  if (hook_.empty()) {
    url_ = url;
    return false;
  }
  bool hooked = false;
  try {
    hooked = std::regex_search(url, std::regex(hook_));
  } catch (const std::regex_error&) {
    // A malformed pattern counts as no match, so the URL is still loaded.
    Engine::Debug::LogWarning("[InAppWebView] Invalid hook pattern: " + hook_);
  }
  if (!hooked) {
    url_ = url;
    return false;
  }
  // The current URL stays unchanged here.
  if (hooked_) hooked_(url);
  return true;
}

}  // namespace Velmo::UI
