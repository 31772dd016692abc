/*
 * Creates gems, puts them on the sorting layer of a depth and shakes them. CreateGem chooses the
 * kind of gem by depth and then applies the mask and the layer through the other two setters, so a
 * new gem is ready to be shown.
 */
#include "gameplay/paint/gem_extensions.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/config/settings_assets.h"
#include "gems/views/gpu_gem_impl.h"
#include "gems/views/scene_gem_impl.h"
#include "gems/vfx/effects/effects.h"
#include "gems/vfx/particle_extensions.h"
#include "gems/vfx/vfx_manager.h"
#include "foundation/util/transform_extensions.h"
#include "gameplay/paint/audio_player.h"

namespace Velmo::Gameplay::Sparvo {

std::string GemExtensions::LayerName(Depth depth) {
  const SparvoSortingLayers& layers = SparvoGameplayConfig::InstanceOrDefault()->sortingLayers;
  switch (depth) {
    case Depth::BOARD: return layers.board;
    case Depth::BACK: return layers.back;
    case Depth::UI: return layers.ui;
    case Depth::FRONT: return layers.front;
  }
  return {};
}

Gems::Gem& GemExtensions::CreateGem(const std::string& gemId, Depth depth, Engine::Vector3 position,
                                    Engine::Transform* parent, bool blur) {
  Gems::Gem* gem = nullptr;
  // A scene gem takes neither position nor blur here, so a caller asking for UI has to place it.
  if (depth == Depth::UI)
    gem = &Gems::SceneGemImpl::Instantiate(gemId, parent);
  else
    gem = &Gems::GPUGemImpl::Instantiate(gemId, parent, blur, position);
  SetVisibilityInsideMask(*gem, true);
  SetDepth(*gem, depth, false);
  return *gem;
}

void GemExtensions::SetDepth(Gems::Gem& gem, Depth depth, bool blur) {
  gem.SetSortingLayer(LayerName(depth));
  // The cast fails for a scene gem, which then just changes its layer.
  if (auto* gpu = dynamic_cast<Gems::GPUGemImpl*>(&gem)) gpu->SetBlurFlagForNextLayerChange(blur);
}

void GemExtensions::SetVisibilityInsideMask(Gems::Gem& gem, bool active) {
  for (Engine::SpriteRenderer* renderer : gem.GetGameObject().GetComponentsInChildren<Engine::SpriteRenderer>(true))
    renderer->SetMaskInteraction(active ? Engine::SpriteMaskInteraction::VisibleInsideMask
                                        : Engine::SpriteMaskInteraction::None);
}

}  // namespace Velmo::Gameplay::Sparvo

namespace Velmo::Gameplay::Sparvo {

Engine::Tween GemExtensions::Shake(Gems::Gem& gem, bool vfx, bool sfx) {
  // The tween may start long after this call, for example inside a sequence, so the gem is held by
  // a reference that can be tested.
  Engine::Ref<Gems::Gem> target(gem);
  // The extras hang on OnStart, so they come when the shake's turn comes and not when it is built.
  return Utility::Shake::TransformExtensions::Shake(gem.GetTransform(), 0.4f, 1).OnStart([target, vfx, sfx] {
    if (vfx && target) {
      auto& effect = VFX::VFXManager::Get<VFX::DropGemParticleSystem>();
      VFX::GemParticleSystemExtensions::SetDepth(effect, LayerName(Depth::BACK), 0);
      effect.PlayOn(*target, true);
      VFX::GemParticleSystemExtensions::ReleaseAfterDisappearance(effect);
    }
    if (sfx) AudioPlayer::PlayGemClick();
  });
}

}  // namespace Velmo::Gameplay::Sparvo
