/*
 * Builds one tray item around a newly created gem and switches its indicators. Initialize comes
 * first: it hides the indicators, creates the gem, applies the config and shows either the gem or
 * the emboss. The setters after it change one aspect at a time and mostly tolerate missing
 * template parts. Shake moves the visual container and Fade changes the gem's alpha, so neither
 * shifts the item's own place in the tray.
 */
#include "gameplay/shop/shop_item.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/world_text.h"
#include "engine/tween/tweening.h"
#include "foundation/util/transform_extensions.h"
#include "gameplay/config/settings_assets.h"
#include "gameplay/paint/audio_player.h"
#include "gameplay/paint/gem_extensions.h"
#include "gems/catalogue/gem_db.h"
#include "gems/views/gem_tween_extensions.h"
#include "ui/buttons/sprite_renderer_radial_fill.h"

namespace Velmo::Gameplay::Sparvo {
namespace {

const ShopConfig& Tray() { return *ShopConfig::InstanceOrDefault(); }

void Showing(const Engine::Ref<Engine::SpriteRenderer>& renderer, bool visible) {
  if (renderer) renderer->GetGameObject().SetActive(visible);
}

void Tint(const Engine::Ref<Engine::SpriteRenderer>& renderer, Engine::Color color) {
  if (renderer) renderer->SetColor(color);
}

void Masked(const Engine::Ref<Engine::SpriteRenderer>& renderer, const std::string& layer) {
  if (!renderer) return;
  renderer->SetSortingLayerName(layer);
  renderer->SetMaskInteraction(Engine::SpriteMaskInteraction::VisibleInsideMask);
}

}  // namespace

// Compares the squared length of the four components with about 1e-10, a length of about 1e-5.
// Opaque black {0, 0, 0, 1} therefore counts as an override.
bool IsColorOverride(const Engine::Color& c) { return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a >= 9.9999994e-11f; }

bool ShopItemConfig::HasIndicatorsColorOverride() const { return IsColorOverride(IndicatorsColor); }

// Needs _visualContainer to be set, since the gem is created at its position and under it.
void ShopItem::Initialize(const std::string& gemId, ShopItemType type, const Config& config) {
  _config = config;
  _isUnlocked = type == ShopItemType::GEM;
  for (auto* part : {&emboss, &progressCircleBackground, &progressCircle, &progressCircleStartingDot,
                     &progressCircleEndingDot, &check, &dot})
    Showing(*part, false);
  ShowNumber(false);

  const float itemSize = Tray().itemSize;
  Gems::Gem& made =
      GemExtensions::CreateGem(gemId, Depth::UI, _visualContainer->Position(), _visualContainer, false);
  made.SetSize({itemSize, itemSize});
  made.SetEnableShadow(config.EnableGemShadow);
  gem = made;

  const std::string ui = GemExtensions::LayerName(Depth::UI);
  for (auto* part : {&progressCircleBackground, &progressCircle, &progressCircleStartingDot, &progressCircleEndingDot,
                     &check})
    Masked(*part, ui);
  Masked(emboss, ui);
  if (Engine::WorldText* text = number.Get()) {
    text->SetSortingLayerID(Engine::SortingLayers::IdOrDefault(ui, "[ShopItem]"));
    if (!config.IndicatorFontStyle.empty()) text->SetFontStyle(config.IndicatorFontStyle);
  }

  // As wide as the item but as high as the tray setting, so a touch above or below the gem still
  // hits it.
  if (collider) collider->SetSize({itemSize, Tray().height});
  Engine::Vector3 local = GetTransform().LocalPosition();
  local.z = -1;
  GetTransform().SetLocalPosition(local);

  // The gem's first colour is read only when there is no override and gem data exists; otherwise
  // the configured colour is used, even if it is transparent.
  SetIndicatorsColor(config.HasIndicatorsColorOverride() || !made.GemInfos() ? config.IndicatorsColor
                                                                            : made.GemInfos()->colors[0]);
  if (_isUnlocked) {
    made.GetGameObject().SetActive(true);
  } else {
    // The gem of a locked item is switched off but kept, so GetGemId and GetGemInfos still answer.
    made.GetGameObject().SetActive(false);
    if (emboss) {
      // Scales in proportion to the item: size 73 gives 1 and size 146 gives 2.
      const float s = itemSize / 73;
      emboss->GetTransform().SetLocalScale({s, s, s});
      emboss->SetSprite(Gems::GemDB::GetGemEmbossSprite(gemId, config.EmbossVariant));
      Showing(emboss, true);
    }
  }
}

void ShopItem::SetIndicatorsColor(Engine::Color c) {
  indicatorsColor_ = c;
  for (auto* part : {&check, &dot, &progressCircleStartingDot, &progressCircleEndingDot, &progressCircle}) Tint(*part, c);
  if (progressCircleRadialFill) progressCircleRadialFill->SetColor(c);
  if (number) number->SetColor(c);
  // The background ring takes the hue but a fixed alpha of 0.2, whatever alpha was passed, so the
  // progress ring stands out on it.
  Tint(progressCircleBackground, {c.r, c.g, c.b, 0.2f});
}

void ShopItem::SetIndex(int i) {
  index = i;
  // The text is updated even while the number is hidden, so it is current when shown.
  if (number) number->SetText(std::to_string(i));
}

void ShopItem::SetIndexVisible(bool visible) {
  _showNumber = visible;
  ShowNumber(visible);
  // Applies the stored selection again, which refreshes the dot when the config uses dots.
  SetSelected(_isSelected);
}

void ShopItem::SetCheckVisible(bool visible) {
  _showCheck = visible;
  Showing(check, visible);
}

// With UseDots on, the next SetSelected call overrides what is set here.
void ShopItem::SetDotVisible(bool visible) {
  _showDot = visible;
  Showing(dot, visible);
}

void ShopItem::SetProgressCircleVisible(bool visible) {
  _showProgressCircle = visible;
  for (auto* part : {&progressCircleBackground, &progressCircle, &progressCircleStartingDot, &progressCircleEndingDot})
    Showing(*part, visible);
}

void ShopItem::SetProgressCircleProgress(float progress) {
  if (progressCircleRadialFill) progressCircleRadialFill->SetFillAmount(progress);
  // Turns the pivot at the ring's centre, which carries the end dot along: progress 0.25 is 90
  // degrees. The value is not clamped here.
  if (progressCircleEndingDotPivot) progressCircleEndingDotPivot->SetLocalEulerAngles({0, 180, progress * 360});
}

// The state is stored in either case; it is drawn only when the config uses dots.
void ShopItem::SetSelected(bool selected) {
  _isSelected = selected;
  if (_config.UseDots) Showing(dot, selected);
}

void ShopItem::Shake(bool /*vfx*/, bool sfx, float duration) {
  // A shake in progress swallows further requests and their sound, so repeated ShakeAll calls
  // during a drag past the end do not pile up.
  if (_animation == Animations::SHAKE || !_visualContainer) return;
  _animation = Animations::SHAKE;
  // Completing first brings the container to the end of a running tween; killing it alone could
  // leave the container displaced, and the shake would start from there.
  Engine::Tweening::CompleteTarget(*_visualContainer);
  Engine::Tweening::KillTarget(*_visualContainer);
  Engine::Ref<ShopItem> self(this);
  Utility::Shake::TransformExtensions::RoundShake(*_visualContainer, duration, [self] {
    if (self) self->_animation = Animations::NONE;
  });
  if (sfx) AudioPlayer::PlayGemShopClick();
}

// The world position of the visuals, including any shake offset, whereas GetPosition gives the
// item's own place inside the content, which ScrollTo relies on.
Engine::Vector3 ShopItem::GetItemPosition() const {
  return _visualContainer ? _visualContainer->Position() : GetTransform().Position();
}

Engine::Vector3 ShopItem::GetPosition() const { return GetTransform().LocalPosition(); }

// Null before Initialize has made the gem and after the gem is destroyed.
const Gems::GemInfos* ShopItem::GetGemInfos() const { return gem ? gem->GemInfos() : nullptr; }

std::string ShopItem::GetGemId() const { return gem ? gem->ID() : std::string(); }

void ShopItem::Fade(float alpha, float duration) {
  if (!gem) return;
  // Stops the previous fade even for an instant change, or it would go on overwriting the new
  // alpha. The gem's active state is left alone.
  Engine::Tweening::KillTarget(*gem, AlphaFadeId);
  if (duration <= 0) {
    gem->SetAlpha(alpha);
    return;
  }
  Gems::GemTweenExtensions::DOFade(*gem, alpha, duration).SetId(AlphaFadeId);
}

void ShopItem::Show() { Fade(1, 0); }
void ShopItem::Show(float duration) { Fade(1, duration); }
void ShopItem::Hide() { Fade(0, 0); }
void ShopItem::Hide(float duration) { Fade(0, duration); }

// Reads the number's own active flag, so a hidden parent does not make this false.
bool ShopItem::IsNumberVisible() const { return number && number->GetGameObject().ActiveSelf(); }

std::string ShopItem::NumberText() const { return number ? number->Text() : std::string(); }

void ShopItem::ShowNumber(bool visible) {
  if (number) number->GetGameObject().SetActive(visible);
}

}  // namespace Velmo::Gameplay::Sparvo
