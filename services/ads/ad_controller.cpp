#include "services/ads/ad_controller.h"

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/dotnet_format.h"
#include "engine/core/log.h"

namespace Velmo::Sparvo {
namespace {

struct CooldownState final : Engine::Service {
  float seconds = AdController::DefaultInterstialCooldown;
};

}  // namespace

float AdController::InterstialCooldown() { return Engine::Application::Current().GetService<CooldownState>().seconds; }

void AdController::SetInterstialCooldownFromRC(std::optional<float> seconds) {
  if (!seconds) return;
  if (!std::isfinite(*seconds) || *seconds < 0) {
    Engine::Debug::LogError("[AdController] Ignored the remote interstitial cool-down " +
                            Engine::DotNet::ToString(*seconds) + ": it must be 0 or more seconds.");
    return;
  }
  Engine::Application::Current().GetService<CooldownState>().seconds = *seconds;
}

}  // namespace Velmo::Sparvo
