#pragma once
// The account module's pictures, painted in code once per run and also found by name through
// PackagedSprites: "VelmoConnectLogo" (the module's gem mark), "VelmoConnectIcon" (a player in
// a pink disc), "facebook_icon" and "google_icon" (white letters, tinted by nothing),
// "account_carousel_img_1" (progress kept in the cloud) and "account_carousel_img_2" (one
// account on a phone and a tablet).
#include <memory>

#include "engine/render/sprite.h"

namespace Velmo::Connect::AccountSprites {

// Registers the names (idempotent).
void Register();

std::shared_ptr<Engine::Sprite> Logo();
std::shared_ptr<Engine::Sprite> Icon();

}  // namespace Velmo::Connect::AccountSprites
