/*
 * Picks the texture from the game clock on each update and keeps no playback position, so a slow
 * update skips frames instead of slowing the sequence down.
 */
#include "ui/app_kit/sprites_to_gif.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Velmo::UI {

int SpritesToGif::FrameIndexAt(double gameTime) const {
  if (frames.empty()) return -1;
  const auto count = static_cast<long long>(frames.size());
  const auto step = static_cast<long long>(std::floor(gameTime * framesPerSecond));
  // The second modulo keeps the index in range for steps below zero: with 4 frames, step -1 gives
  // -1, then (-1 + 4) % 4 = 3.
  return static_cast<int>(((step % count) + count) % count);
}

void SpritesToGif::Update() {
  const int index = FrameIndexAt(Engine::Time::GameTimeDouble());
  if (index < 0) return;
  Engine::Debug::Log(std::to_string(index));
  if (image) image->SetTexture(frames[static_cast<size_t>(index)]);
}

void SpritesToGif::OnValidate() {
  image = GetGameObject().GetComponent<Engine::UI::RawImage>();
  if (!image) Engine::Debug::LogError("SpritesToGif cannot be initialized without image component", this);
}

}  // namespace Velmo::UI
