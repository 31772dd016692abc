/*
 * Logs each requested address and appends it to a list owned by the current application; nothing
 * is launched, and repeated addresses are kept.
 */
#include "engine/platform/url_opener.h"

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace Engine {
namespace {

struct OpenedUrls final : Service {
  std::vector<std::string> urls;
};

}  // namespace

void UrlOpener::Open(const std::string& url) {
  Debug::Log("[Platform] open URL: " + url);
  Application::Current().GetService<OpenedUrls>().urls.push_back(url);
}

const std::vector<std::string>& UrlOpener::Opened() { return Application::Current().GetService<OpenedUrls>().urls; }

}  // namespace Engine
