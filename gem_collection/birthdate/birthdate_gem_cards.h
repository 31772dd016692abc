#pragma once
// The gem cards the birth-date picker opens over itself: the gem tab's card of a birthstone
// (play with this gem; the description only when unlocked), and the card whose "update.profile"
// button runs `buttonAction`. Null when no card can be made (logged).
#include <functional>
#include <memory>

#include "gems/catalogue/gem_infos.h"
#include "ui/controllers/ui_view_controller.h"

namespace Velmo::Glyptar::BirthdateGemCards {

std::shared_ptr<UI::UIViewController> Birthstone(const Gems::GemInfos& gem, bool unlocked);
std::shared_ptr<UI::UIViewController> ProfileBirthGem(const Gems::GemInfos& gem, std::function<void()> buttonAction);

}  // namespace Velmo::Glyptar::BirthdateGemCards
