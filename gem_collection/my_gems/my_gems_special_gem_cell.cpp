/*
 * Drives one carousel card for a special gem: SetData copies the card and fills texts and colours,
 * then AdaptLayout shows the parts its state needs. The click handlers wired in Init read the
 * stored data at click time, so they follow whatever card the cell holds. StartGaugeAnimation
 * sends icons to the gauge through PopGems and AnimateGemToGauge, and OnGemAnimationEnd counts
 * them in. When the gauge is full, that method turns the stored state to Unlockable itself,
 * without another SetData.
 */
#include "gem_collection/my_gems/my_gems_special_gem_cell.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "foundation/audio/audio_event_id.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "gem_collection/my_gems/gem_card_selection_delegate.h"
#include "gem_collection/my_gems/new_gem_icon.h"
#include "gems/catalogue/gem_db.h"
#include "gems/views/gem.h"
#include "gems/vfx/effects/effects.h"
#include "gems/vfx/particle_extensions.h"
#include "gems/vfx/vfx_manager.h"
#include "engine/core/templates.h"
#include "ui/controllers/ui_view_controller.h"
#include "ui/layout/extensions.h"
#include "ui/layout/rect_extensions.h"
#include "ui/tabbar/tab_bar_view_controller.h"

namespace Velmo::Sparvo {
namespace {

using Loc::LocalisationPackageExtensions;
using UI::Extensions;
using Utility::DeviceUtility;
namespace Effects = VFX::GemParticleSystemExtensions;

const Engine::TemplateRegistration kTemplate("MyGemsSpecialGemCollectionViewCell", BuildMyGemsSpecialGemCollectionViewCell);

constexpr const char* kMyGemsScreen = "MyGemsViewController";

// Raises the first byte alone, so "ruby" becomes "Ruby" and an empty string comes back unchanged.
// The cast is needed because std::toupper is undefined for negative char values.
std::string Capitalized(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

bool MyGemsTabIsActive() {
  auto tabs = UI::UIViewController::TabBarController();
  // ActiveController is dereferenced below without a check, so a negative index has to leave here.
  if (!tabs || tabs->SelectedIndex() < 0) return false;
  return tabs->ActiveController()->ControllerName() == kMyGemsScreen;
}

}  // namespace

void MyGemsSpecialGemCollectionViewCell::Init() {
  UICollectionViewCell::Init();
  const auto thin = FontStyleName(FontStyle::ScriptThinOutline_Colored);
  const auto large = FontStyleName(FontStyle::ScriptLarge);
  if (title) LocalisationPackageExtensions::SetFontStyle(*title, thin);
  if (subTitle) LocalisationPackageExtensions::SetFontStyle(*subTitle, thin);
  if (playButton) {
    playButton->SetIconOption(UI::VelmoButton::IconOption::None);
    playButton->SetText(LocalisationPackageExtensions::Localized("show.gem"));
    playButton->SetTextColor(Engine::Color::White());
    if (auto* label = playButton->TextComponent()) LocalisationPackageExtensions::SetFontStyle(*label, large);
    playButton->OnClick.Subscribe([this] {
      // The state check stops clicks on a reused cell whose new card has no visible gem; a missing
      // delegate or id also ends here silently.
      if (data.State == SpecialGemCardState::Visible && selectionDelegate && data.GemId)
        selectionDelegate->OnSpecialGemSelected(*data.GemId);
    });
  }
  if (gauge) {
    auto [symbol, counter, filled] = gauge->TextComponents();
    if (symbol) LocalisationPackageExtensions::SetFontStyle(*symbol, thin);
    if (counter) LocalisationPackageExtensions::SetFontStyle(*counter, large);
    if (filled) LocalisationPackageExtensions::SetFontStyle(*filled, large);
  }
  if (giftButton)
    giftButton->OnClick.Subscribe([this] {
      // OnGemAnimationEnd also sets this state, so a gauge just filled by flying gems makes the
      // gift clickable.
      if (data.State == SpecialGemCardState::Unlockable && selectionDelegate && data.GemId)
        selectionDelegate->OnGiftClicked(*data.GemId);
    });
}

// The order matters: data is stored first because AdaptLayout reads it, and CleanEffects runs
// before ShakeGift because it kills by the shake's id and would end a newly started shake.
void MyGemsSpecialGemCollectionViewCell::SetData(const GlyptarSpecialData& card) {
  data = card;
  const bool visible = data.State == SpecialGemCardState::Visible;
  if (data.GemId) {
    const Gems::GemInfos& infos = Gems::GemDB::GetGemInfos(*data.GemId);
    if (playButton) playButton->SetIconSprite(nullptr);
    if (embossTransform) {
      // The same Gem object is reused across cards and gets new data only when the id changes. It
      // is made even for a card that is not visible yet; AdaptLayout then hides it.
      if (!gem) {
        Gems::Gem& made = Gems::Gem::Instantiate(*data.GemId, embossTransform.Get());
        made.SetEnableSparkle(false);
        gem = &made;
      } else if (gem->ID() != *data.GemId) {
        gem->SetGemData(*data.GemId);
      }
    }
    const std::string number = LocalisationPackageExtensions::Localized("special.gem.number", data.LevelId);
    // Until the gem is visible its name is held back and the title shows the number; afterwards
    // the name takes the title and the number moves to the subtitle.
    if (!visible) {
      if (title) {
        title->SetText(number);
        title->SetColor(infos.colors[0]);
      }
      if (gauge) {
        gauge->SetTextColor(infos.colors[0]);
        gauge->SetBottomColor(infos.colors[2]);
        gauge->SetTopColor(infos.colors[1]);
      }
      if (giftImage) giftImage->SetColor(infos.colors[0]);
    } else {
      if (title) {
        title->SetText(Capitalized(LocalisationPackageExtensions::Localized(infos.name)));
        title->SetColor(infos.colors[0]);
      }
      if (subTitle) {
        subTitle->SetText(number);
        subTitle->SetColor(infos.colors[0]);
      }
      if (playButton) playButton->SetGradient(infos.colors[1], infos.colors[2]);
    }
  } else if (data.State == SpecialGemCardState::Teasing) {
    // Reached only without a gem id, so there is no gem palette to draw on and the configured pink
    // is used.
    const Engine::Color pink = Facade::mainConfig().sparvoPinkColor;
    if (title) {
      title->SetText(LocalisationPackageExtensions::Localized("ask.friend.coming.soon"));
      title->SetColor(pink);
    }
    if (gauge) {
      gauge->SetTextColor(pink);
      gauge->SetTopColor(pink);
      gauge->SetBottomColor(pink);
    }
    if (giftImage) giftImage->SetColor(pink);
  }
  AdaptLayout();
  CleanEffects();
  if (giftButton) {
    // A shake killed in mid swing leaves the gift tilted, so it is set upright here.
    giftButton->GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
    const bool unlockable = data.State == SpecialGemCardState::Unlockable;
    giftButton->SetInteractable(unlockable);
    if (giftImage) giftImage->SetRaycastTarget(unlockable);
  }
  if (data.State == SpecialGemCardState::Unlockable && MyGemsTabIsActive()) ShakeGift();
}

// The emboss square at the right, the centre column beside it, laid out by state.
void MyGemsSpecialGemCollectionViewCell::SetLayout() {
  if (!embossTransform || !centerContainer || !title || !subTitle || !playButton || !gauge) return;
  const Engine::Vector2 size = Extensions::Size(RectFrame());
  // The height less 50, but at least a fifth of the width: a 300 by 150 cell gives max(100, 60) =
  // 100, a 300 by 90 cell max(40, 60) = 60.
  const float side = std::max(size.y - 50, size.x / 5);
  Extensions::SetSize(*embossTransform, side, side);
  Extensions::MoveToRightMargin(*embossTransform, 18);
  // The three margins of 18 lie left of the column, between column and square, and right of the
  // square: 300 - 100 - 54 = 146. The clamp keeps a narrow cell from giving a negative width.
  Extensions::SetWidth(*centerContainer, std::max(0.0f, size.x - side - 3 * 18));
  Extensions::MoveToLeftMargin(*centerContainer, 18);
  Extensions::MoveToTopMargin(UI::Extensions::GetRectFrame(*title), 0);
  Extensions::SetHeight(UI::Extensions::GetRectFrame(*subTitle), 20);
  // The button and gauge heights must be set before AdaptLayout, which reads them back to add up
  // the column.
  Extensions::SetHeight(playButton->GetRectFrame(), 35);
  Extensions::SetHeight(gauge->RectFrame(), 40);
  AdaptLayout();
}

void MyGemsSpecialGemCollectionViewCell::AdaptLayout() {
  // These parts must exist even when the state hides them; the gift and the gem may be missing and
  // are tested where they are used.
  if (!embossTransform || !centerContainer || !title || !subTitle || !playButton || !gauge) return;
  const bool visible = data.State == SpecialGemCardState::Visible;
  auto& titleRect = UI::Extensions::GetRectFrame(*title);
  auto& subTitleRect = UI::Extensions::GetRectFrame(*subTitle);
  auto& playRect = playButton->GetRectFrame();
  auto& gaugeRect = gauge->RectFrame();
  float height = 0;
  if (visible) {
    Extensions::SetHeight(titleRect, 40);
    Extensions::MoveUnder(subTitleRect, titleRect);
    Extensions::MoveUnder(playRect, subTitleRect, 10);
    // With the button at 35 this is 105; the gauge branch below gives 45 + 10 + 40 = 95.
    height = 40 + 20 + 10 + Extensions::Height(playRect);
    if (gem) gem->SetSize(Extensions::Size(*embossTransform) * kGemSizeRatio);
  } else {
    Extensions::SetHeight(titleRect, 45);
    Extensions::MoveUnder(gaugeRect, titleRect, 10);
    const bool iconShown = data.State == SpecialGemCardState::Locked || data.State == SpecialGemCardState::Teasing;
    gauge->SetCenteredIcon(iconShown);
    gauge->SetDisplayIcon(iconShown);
    gauge->SetMaxValue(data.GaugeMaxCount);
    gauge->SetValue(data.GaugeCount);
    gauge->SetSymbolValue(data.LevelId);
    height = 45 + 10 + Extensions::Height(gaugeRect);
  }
  Extensions::SetHeight(*centerContainer, height);
  gauge->GetGameObject().SetActive(!visible);
  if (giftButton) giftButton->GetGameObject().SetActive(!visible);
  playButton->GetGameObject().SetActive(visible);
  subTitle->GetGameObject().SetActive(visible);
  if (gem) gem->GetGameObject().SetActive(visible);
  PlaySquareVFX(data.State == SpecialGemCardState::Unlockable);
}

void MyGemsSpecialGemCollectionViewCell::OnDisable() {
  CleanEffects();
  UICollectionViewCell::OnDisable();
}

// Kills the shake by its id and undoes a scale that a bump left on the symbol. The square effect
// is not released here but in PlaySquareVFX(false).
void MyGemsSpecialGemCollectionViewCell::CleanEffects() {
  Engine::Tweening::KillTarget(*this, kGiftShakeId);
  if (gauge)
    if (auto* symbol = gauge->SymbolContainer()) symbol->SetLocalScale(Engine::Vector3::One());
}

void MyGemsSpecialGemCollectionViewCell::PlaySquareVFX(bool on) {
  if (!on) {
    if (VFX::SquareBorderParticleSystem* held = squareVFX.Get()) {
      // Cleared before the release, so the cell no longer points to an effect it has given back.
      squareVFX = nullptr;
      VFX::VFXManager::Release(*held);
    }
    return;
  }
  if (!embossTransform) return;
  // An effect already held is played again instead of taking another, since AdaptLayout comes
  // through here on each layout.
  if (!squareVFX) {
    auto& effect = VFX::VFXManager::Get<VFX::SquareBorderParticleSystem>();
    effect.GetTransform().SetParent(embossTransform.Get(), false);
    if (auto* rect = dynamic_cast<Engine::UI::RectTransform*>(&effect.GetTransform())) rect->SetAnchoredPosition({0, 0});
    if (data.GemId) effect.SetColor(Gems::GemDB::GetGemInfos(*data.GemId).colors[0]);
    effect.SetEmissionRateRatio(0.2f);
    const Engine::Vector2 size = Extensions::Size(*embossTransform);
    effect.SetSize(size.x, size.y);
    Effects::SetDepth(effect, GetSortingLayer(), GetSortingOrder() + 5);
    squareVFX = &effect;
  }
  squareVFX->GetGameObject().SetActive(true);
  squareVFX->Play();
}

// Every 1.3 s the gift swings right, left and back; the sound comes with the first three swings.
void MyGemsSpecialGemCollectionViewCell::ShakeGift() {
  if (!giftButton) return;
  // Reset so that a new shake sounds again; the count runs on across the loops.
  giftShakeCount = 0;
  Engine::Transform& gift = giftButton->GetTransform();
  Engine::Sequence shake = Engine::Tweening::NewSequence();
  // Loops until killed. One loop lasts 1.3 + 0.05 + 0.1 + 0.05 = 1.5 s.
  shake.SetId(kGiftShakeId).SetTarget(*this).SetLink(*this).SetLoops(-1);
  shake.AppendInterval(1.3f);
  shake.AppendCallback([this] {
    // Counts 0, 1 and 2 play, at about 1.3, 2.8 and 4.3 s; from 3 on the gift swings silently.
    if (giftShakeCount <= 2) AudioManagerExtensions::Play(AudioEventID::GiftShake, 0, 1);
    ++giftShakeCount;
  });
  shake.Append(Engine::DOLocalRotate(gift, {0, 0, 15}, 0.05f));
  shake.Append(Engine::DOLocalRotate(gift, {0, 0, -15}, 0.1f));
  shake.Append(Engine::DOLocalRotate(gift, {0, 0, 0}, 0.05f));
}

void MyGemsSpecialGemCollectionViewCell::StartGaugeAnimation(const std::vector<Engine::Vector3>& positions,
                                                             std::function<void()> callback) {
  // No sequence is built without positions, so the collect sound does not play either.
  if (positions.empty()) {
    if (callback) callback();
    return;
  }
  PopGems(positions, std::move(callback));
}

// Builds one sequence of flights and arrivals. The icons are made in this loop, before the first
// one moves, so the gauge target is fixed now and does not follow a cell that moves later.
void MyGemsSpecialGemCollectionViewCell::PopGems(const std::vector<Engine::Vector3>& positions,
                                                 std::function<void()> callback) {
  const float delay = Facade::mainConfig().newGemAnimationDelay;
  Engine::Sequence pop = Engine::Tweening::NewSequence();
  pop.SetId(kGemAddedToGaugeId).SetTarget(*this).SetLink(*this);
  pop.OnStart([] { AudioManagerExtensions::Play(AudioEventID::GlyptarGaugeCollect, 0, 1); });
  for (size_t i = 0; i < positions.size(); ++i) {
    Engine::Ref<NewGemIcon> icon;
    // Flights may overlap: with a delay of 0.2 and a duration of 1 they start at 0, 0.2 and 0.4.
    // Insert stretches the sequence to 1.0, 1.2 and 1.4 in turn, and the callback appended after
    // it lands on that end.
    pop.Insert(static_cast<float>(i) * delay, AnimateGemToGauge(positions[i], icon));
    // The arrival: the sequence's end once this flight is in.
    pop.AppendCallback([this, icon] {
      // The icon may be gone by now, hence the test; the sound and the haptic click come
      // regardless.
      if (icon) OnGemAnimationEnd(*icon);
      AudioManagerExtensions::Play(AudioEventID::GiftToGauge, 0, 1);
      DeviceUtility::PlayHapticFeedback(DeviceUtility::HapticBehavior::Click);
    });
  }
  pop.AppendCallback([callback = std::move(callback)] {
    if (callback) callback();
  });
}

Engine::Sequence MyGemsSpecialGemCollectionViewCell::AnimateGemToGauge(Engine::Vector3 start,
                                                                      Engine::Ref<NewGemIcon>& flying) {
  const MainConfig& main = Facade::mainConfig();
  // Placed beside the cell under its parent, not inside it. The template must carry a NewGemIcon,
  // because the component is dereferenced unchecked.
  Engine::GameObject& iconObject = Engine::Templates::Instantiate(newGemIconTemplate, GetTransform().Parent());
  NewGemIcon& icon = *iconObject.GetComponent<NewGemIcon>();
  icon.SetDepth(GetSortingLayer(), GetSortingOrder());
  iconObject.GetTransform().SetPosition(start);
  // The icons are made together but start in turn, so this one stays hidden until its own flight
  // begins.
  icon.Hide();

  auto& random = Engine::Random::Default();
  const Engine::Vector3 offset = main.newGemAnimationInfluencePointOffset;
  const float s1 = random.Range(main.influencePointOffsetScaleMin, main.influencePointOffsetScaleMax);
  const float s2 = random.Range(main.influencePointOffsetScaleMin, main.influencePointOffsetScaleMax);
  // Mirrors the sideways offset for starts left of x = 0: with offset.x 2 and s1 1.5, a start at 3
  // bends by way of 6 and a start at -3 by way of -6.
  const float sign = start.x < 0 ? -1.0f : 1.0f;
  const Engine::Vector3 influence{start.x + offset.x * s1 * sign, start.y + offset.y * s2, start.z};
  const Engine::Vector3 target = GaugeTarget();

  Engine::Transform& transform = iconObject.GetTransform();
  // Must be set before the lambda below copies it; PopGems reads the same reference for the
  // arrival.
  flying = &icon;
  Engine::Sequence flight = Engine::Tweening::NewSequence();
  flight.SetLink(iconObject);
  flight.OnStart([flying] {
    if (flying) flying->Show();
  });
  // The end point comes first, then the two control points, which coincide here, so the path bends
  // towards a single point.
  flight.Append(Engine::DOPath(transform, {target, influence, influence}, main.newGemAnimationDuration,
                               Engine::PathType::CubicBezier, Engine::PathMode::Sidescroller2D, 10)
                    .SetEase(main.newGemAnimationEase));
  // The angle is added to the present rotation, so whole turns are really made: a count of 2 gives
  // -720 degrees, spread over the flight.
  flight.Join(Engine::DOLocalRotate(transform, {0, 0, -360.0f * static_cast<float>(main.newGameAnimationRotationRotationCount)},
                                    main.newGemAnimationDuration, Engine::RotateMode::LocalAxisAdd)
                  .SetEase(main.newGemAnimationRotationEase));
  return flight;
}

// The right half of the gauge's symbol disc.
Engine::Vector3 MyGemsSpecialGemCollectionViewCell::GaugeTarget() const {
  UI::RectFrame* symbol = gauge ? gauge->SymbolContainer() : nullptr;
  if (!symbol) return GetTransform().Position();
  const Engine::Rect world = UI::RectExtensions::GetWorldRect(*symbol);
  // The middle of the right edge: a rect at (10, 2) sized 4 by 6 gives (14, 5).
  return {world.x + world.width, world.y + world.height / 2, symbol->Position().z};
}

void MyGemsSpecialGemCollectionViewCell::OnGemAnimationEnd(NewGemIcon& icon) {
  // Comes before the gauge check, so the icon is removed even with no gauge to count into.
  icon.StopAndDestroy();
  if (!gauge) return;
  const MainConfig& main = Facade::mainConfig();
  if (auto* symbol = gauge->SymbolContainer())
    Extensions::Bump(*symbol, main.levelScaleAnimationDuration, main.levelScaleBackAnimationDuration,
                     main.levelScaleAnimationFactor, main.levelScaleAnimationEase);
  gauge->SetValue(gauge->Value() + 1);
  // With a maximum of 5, the arrival that raises 4 to 5 passes this line and unlocks the gift.
  if (gauge->Value() < gauge->MaxValue()) return;
  // SetData does not run again, so the button, the raycast target, the frame and the shake are
  // switched on by hand below.
  data.State = SpecialGemCardState::Unlockable;
  if (giftButton) giftButton->SetInteractable(true);
  if (giftImage) giftImage->SetRaycastTarget(true);
  PlaySquareVFX(true);
  ShakeGift();
}

}  // namespace Velmo::Sparvo
