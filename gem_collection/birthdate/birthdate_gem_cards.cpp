#include "gem_collection/birthdate/birthdate_gem_cards.h"

#include "engine/core/log.h"

namespace Velmo::Glyptar::BirthdateGemCards {

// The game's gem cards are not part of the build yet: the picker presents nothing.
std::shared_ptr<UI::UIViewController> Birthstone(const Gems::GemInfos& gem, bool) {
  Engine::Debug::LogWarning("[BirthdateSelectorViewController] No gem card for " + gem.key);
  return nullptr;
}

std::shared_ptr<UI::UIViewController> ProfileBirthGem(const Gems::GemInfos& gem, std::function<void()>) {
  Engine::Debug::LogWarning("[BirthdateSelectorViewController] No gem card for " + gem.key);
  return nullptr;
}

}  // namespace Velmo::Glyptar::BirthdateGemCards
