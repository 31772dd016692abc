// The gem tab's calls into the gem cards.
#include "engine/core/log.h"
#include "shell/tabbar/my_gems_view_controller.h"

namespace Velmo::Sparvo::MyGemsCards {

std::shared_ptr<UI::UIViewController> GemCard(const Gems::GemInfos& /*gem*/, bool /*isUnlocked*/) {
  Engine::Debug::LogWarning("[MyGemsViewController] The gem card is not available in this build");
  return nullptr;
}

std::shared_ptr<UI::UIViewController> SpecialGemCard(const std::string& /*gemId*/) {
  Engine::Debug::LogWarning("[MyGemsViewController] The special gem card is not available in this build");
  return nullptr;
}

}  // namespace Velmo::Sparvo::MyGemsCards
