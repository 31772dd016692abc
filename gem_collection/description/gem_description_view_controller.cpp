/*
 * Drives the gem sheet through hooks called by the UI framework: the constructor installs the show
 * and hide animations, ViewDidLoad builds the view from the data, and ViewDidAppear starts the
 * introduction. The data has to be set before the view loads, because ViewDidLoad hands it to the
 * view there. Showing and hiding each choose between a plain fade and the flight of a temporary
 * gem, which the flight destroys at its end while the sheet's own gem stays in place. Callbacks
 * that can outlive a call hold weak or checked references, so a sheet or gem that has gone turns
 * them into no-ops.
 */
#include "gem_collection/description/gem_description_view_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/canvas.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/device/device_utility.h"
#include "foundation/util/shake_transform_extensions.h"
#include "gems/vfx/particle_extensions.h"
#include "gems/vfx/vfx_manager.h"
#include "gems/views/gem_tween_extensions.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"

namespace Velmo::Glyptar {

using Audio::AudioManager;
using Engine::Vector2;
using Engine::Vector3;
using Utility::DeviceUtility;
namespace Effects = VFX::GemParticleSystemExtensions;

namespace {

void HapticDown() { DeviceUtility::PlayHapticFeedback(DeviceUtility::HapticBehavior::Down); }

void Shake(Gems::Gem* gem) {
  // The null test lets callers pass an emptied Ref straight in, as the show animation does when
  // the gem went away before the landing.
  if (gem) Utility::Shake::ShakeTransformExtensions::PlateauShake(gem->GetTransform());
}

float ZRotation(const Engine::Transform& transform) { return transform.EulerAngles().z; }

// Gives the gem a canvas of its own, drawn on `layer` at `order`.
void DrawGemOn(Gems::Gem& gem, std::string_view layer, int order) {
  Engine::GameObject& object = gem.GetGameObject();
  // An existing canvas is reused, so drawing the same gem on another layer changes its sorting
  // instead of adding a second canvas.
  auto* canvas = object.GetComponent<Engine::UI::Canvas>();
  if (!canvas) canvas = &object.AddComponent<Engine::UI::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayerName(layer);
  canvas->SetSortingOrder(order);
}

}  // namespace

GemDescriptionViewController::GemDescriptionViewController() {
  SetSortingLayerName("GAME_UI_FRONT");
  transitioningDelegate = this;
  // Both lambdas capture plain `this` because they are stored in the controller itself. They are
  // only defaults: a subclass can assign another hideAnimation later.
  showAnimation = [this](Callback completion) { PopupShowAnimation(std::move(completion)); };
  hideAnimation = [this](Callback completion) { PopupHideAnimation(std::move(completion)); };
}

std::shared_ptr<UI::PresentationController> GemDescriptionViewController::PresentationController(
    const std::shared_ptr<UI::UIViewController>& presented, const std::shared_ptr<UI::UIViewController>& presenting) {
  auto blur = std::make_shared<UI::BlurPresentationController>(presented, presenting);
  // With the background inert, the sheet's cross and check lead to OnClose and OnValidate, where
  // the data's own actions get their chance to run.
  blur->SetBackgroundInteractions(false, false);
  return blur;
}

void GemDescriptionViewController::ViewDidLoad() {
  UIViewController::ViewDidLoad();
  MainView().SetBackgroundActive(false);
  // Created without a parent and attached by AddSubView at the end, once its data and both event
  // handlers are in place.
  GemDescriptionView& view = UI::UIFactory::Create<GemDescriptionView>(nullptr);
  gemDescriptionView = &view;
  view.SetData(descriptionData);
  // The view's events keep these handlers, so a strong pointer here would let the controller's own
  // view keep the controller alive. The controller must be owned by a shared_ptr: otherwise the
  // weak pointer is empty and both buttons do nothing.
  std::weak_ptr<UIViewController> weak = weak_from_this();
  view.OnPointerClickCloseEvent += [weak] {
    if (auto self = std::static_pointer_cast<GemDescriptionViewController>(weak.lock())) self->OnClose();
  };
  view.OnCheckEvent += [weak] {
    if (auto self = std::static_pointer_cast<GemDescriptionViewController>(weak.lock())) self->OnValidate();
  };
  AddSubView(view);
}

void GemDescriptionViewController::OnClose() {
  if (!descriptionData) return;
  AudioManager::Play(descriptionData->AudioEvents.CrossButtonClic);
  // An action given by the data replaces the dismissal entirely, so that action has to close the
  // sheet itself if it should close.
  if (descriptionData->OnCloseClick) descriptionData->OnCloseClick();
  else Dismiss(true);
}

void GemDescriptionViewController::OnValidate() {
  // Unlike OnClose, this dismisses the sheet even when there is no data, and it plays no sound
  // here.
  if (descriptionData && descriptionData->OnValidateClick) descriptionData->OnValidateClick();
  else Dismiss(true);
}

void GemDescriptionViewController::ViewDidAppear() {
  UIViewController::ViewDidAppear();
  if (!gemDescriptionView) return;
  std::weak_ptr<UIViewController> weak = weak_from_this();
  // The catch is in place before the introduction starts, and the introduction's callback removes
  // it. The handler reads introductionSequence when the tap comes, so it finds the sequence
  // assigned just below.
  AddGlobalCatch([weak](Engine::UI::PointerEventData&) {
    if (auto self = std::static_pointer_cast<GemDescriptionViewController>(weak.lock()))
      self->introductionSequence.Kill(true);
  });
  introductionSequence = gemDescriptionView->AnimateIntroduction([] { CleanGlobalCatch(); });
  introductionSequence.SetLink(MainView().GetGameObject());
}

// ---- Show and hide

void GemDescriptionViewController::PopupShowAnimation(Callback callback) {
  GemDescriptionView* view = gemDescriptionView.Get();
  // The completion is still called when there is nothing to animate, so whoever waits for the end
  // of the show is not left hanging.
  if (!view || !descriptionData) {
    if (callback) callback();
    return;
  }
  const float duration = ShowAnimationDuration();
  // Puts the parts into their starting state before the fade makes the sheet visible;
  // ViewDidAppear later animates them from there.
  view->PrepareAnimatedIntroduction();
  view->CanvasGroup().SetAlpha(0);
  Engine::Ref<Gems::Gem> target = view->Gem();
  Engine::Ref<GemDescriptionView> viewRef(view);
  // Copied by value so that the sound callbacks do not depend on descriptionData still being the
  // same object when they run.
  const GemDescriptionAudioEvents sounds = descriptionData->AudioEvents;
  Engine::Sequence show = Engine::Tweening::NewSequence();
  show.SetId("GemDescriptionShow").SetLink(MainView().GetGameObject());

  if (!descriptionData->HasShowTransition() || !target) {
    show.AppendCallback([sounds] { AudioManager::Play(sounds.PopupOpen); });
    show.Append(Engine::DOFade(view->CanvasGroup(), 1, duration));
    show.AppendCallback([target] {
      HapticDown();
      Shake(target.Get());
    });
    // Insert takes a time from the start of the sequence, not from its end: with 0.4 s the drop
    // effect starts at 0.22 s, before the fade is over, while the haptic and the shake wait for
    // 0.4 s.
    show.InsertCallback(0.55f * duration, [viewRef] {
      if (viewRef) viewRef->PlayDropVFX();
    });
  } else {
    const GemAnimationData& from = *descriptionData->ShowTransitionData;
    // A second gem makes the flight. The sheet's own gem turns transparent when the sequence
    // starts and reappears on landing, so that two gems are not seen at once.
    Gems::Gem& flying = Gems::Gem::Instantiate(from.GemId, &MainView().RectFrame());
    from.CopyAspectTo(*target);
    show.AppendCallback([target, sounds] {
      if (target) target->SetAlpha(0);
      AudioManager::Play(sounds.PopupOpen);
    });
    // The container's position is the preferred landing point; the gem's own position serves only
    // when the view has no container.
    const Vector3 to = view->GemContainer() ? view->GemContainer()->Position() : target->GetTransform().Position();
    // The flight ends at the target's size and rotation, so the swap to the real gem on landing
    // does not show as a jump.
    show.Append(DoRotatingLaunch(flying, 1, from.TargetPosition, to, from.TargetSize, target->Size(),
                                 from.TargetRotation, ZRotation(target->GetTransform()), duration));
    // Join runs the fade alongside the flight just appended, so both take the same duration.
    show.Join(Engine::DOFade(view->CanvasGroup(), 1, duration));
    show.AppendCallback([target, viewRef] {
      HapticDown();
      if (target) target->SetAlpha(1);
      Shake(target.Get());
      if (viewRef) viewRef->PlayDropVFX();
    });
  }
  show.OnComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
}

float GemDescriptionViewController::HideTransitionDuration(float distance) {
  // A flight of 500 units lasts 0.4 * (1 + 0.002 * 500) = 0.8 s; a distance of 0 gives the plain
  // 0.4 s.
  return kAnimationDuration * (1 + 0.002f * distance);
}

void GemDescriptionViewController::PopupHideAnimation(Callback callback) {
  GemDescriptionView* view = gemDescriptionView.Get();
  if (!view || !descriptionData) {
    if (callback) callback();
    return;
  }
  const GemDescriptionAudioEvents sounds = descriptionData->AudioEvents;
  Engine::Sequence hide = Engine::Tweening::NewSequence();
  hide.SetId("Hide").SetLink(MainView().GetGameObject());
  Gems::Gem* source = view->Gem();
  if (!descriptionData->HasHideTransition() || !source) {
    hide.AppendCallback([sounds] { AudioManager::Play(sounds.PopupClose); });
    hide.Append(Engine::DOFade(view->CanvasGroup(), 0, HideAnimationDuration()));
  } else {
    const GemAnimationData& to = *descriptionData->HideTransitionData;
    Engine::Ref<Gems::Gem> sourceRef(source);
    // Runs when the sequence starts, whereas the copy below is made at once, so the copy is
    // already there to take over when the original vanishes.
    hide.AppendCallback([sourceRef] {
      if (sourceRef) sourceRef->SetAlpha(0);
    });
    Gems::Gem& copy = CopyGemForAnimation(*source);
    const Vector3 from = view->GemContainer() ? view->GemContainer()->Position() : source->GetTransform().Position();
    // Measured between the same two points the gem flies between, so the duration fits the path.
    const float duration = HideTransitionDuration(Vector3::Distance(from, to.TargetPosition));
    if (descriptionData->HideTransitionType == GemDescriptionTransitionType::Rotating) {
      hide.Append(DoRotatingLaunch(copy, -1, from, to.TargetPosition, source->Size(), to.TargetSize,
                                   ZRotation(source->GetTransform()), to.TargetRotation, duration));
      // The sheet stays fully visible for the first half: in a flight of 0.8 s it fades from 0.4 s
      // to 0.8 s, ending together with the gem.
      hide.Insert(duration / 2, Engine::DOFade(view->CanvasGroup(), 0, duration / 2));
    } else {
      hide.AppendCallback([sounds] { AudioManager::Play(sounds.PopupClose); });
      hide.Append(DoFastLaunch(copy, from, to.TargetPosition, source->Size(), to.TargetSize, duration));
      // Here the fade covers the whole flight instead of its second half.
      hide.Join(Engine::DOFade(view->CanvasGroup(), 0, duration));
    }
  }
  hide.OnComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
}

// ---- Gem flights

float GemDescriptionViewController::SignedAngle(float from, float to) {
  return std::fmod(to - from + 180, 360.0f) - 180;
}

float GemDescriptionViewController::LaunchEmissionRatio(float distance, float deltaTime) {
  // A frame of zero length, as when time is paused, would otherwise divide by zero.
  if (deltaTime <= 0) return 0;
  // Moving 3 units in 0.02 s is a speed of 150 and gives 0.5; 10 units in the same time is 500 and
  // is capped at 1.
  return std::min(1.0f, distance / deltaTime / 300);
}

Engine::Sequence GemDescriptionViewController::DoRotatingLaunch(Gems::Gem& gem, int rounds, Vector3 fromPosition,
                                                                Vector3 toPosition, Vector2 fromSize, Vector2 toSize,
                                                                float fromRotation, float toRotation, float duration) {
  Engine::Transform& transform = gem.GetTransform();
  // The starting state is applied right away rather than by the tweens, so the gem is not seen
  // elsewhere before the sequence first updates.
  gem.SetSize(fromSize);
  transform.SetPosition(fromPosition);
  transform.SetRotation(Engine::Quaternion::FromEulerZ(fromRotation));
  DrawGemOn(gem, "VFX", 1000 + 20);

  Engine::Ref<Gems::Gem> ref(gem);
  // The turn is subtracted from the z angle, hence the minus sign: from 0 to 90 with one round
  // gives 360 - 90 = 270, and 0 - 270 is the same angle as 90. With rounds -1 it is -450, which
  // ends at 450, again 90.
  const float turn = static_cast<float>(rounds) * 360 - SignedAngle(fromRotation, toRotation);
  // The tween reports the total turned so far, while the gem is rotated by steps. The previous
  // total is shared here so that each update can work out its difference.
  auto last = std::make_shared<float>(0.0f);
  Engine::Sequence launch = Engine::Tweening::NewSequence();
  launch.SetId("DoRotatingLaunch").SetLink(gem.GetGameObject());
  launch.Join(Engine::DOMove(transform, toPosition, duration).SetEase(Engine::Ease::InSine));
  launch.Join(Gems::GemTweenExtensions::DOSize(gem, fromSize.x, toSize.x, duration).SetEase(Engine::Ease::InSine));
  launch.Join(Engine::Tweening::Float(0, turn, duration, [ref, last](float value) {
                const float change = value - *last;
                *last = value;
                if (!ref) return;
                Engine::Transform& t = ref->GetTransform();
                // Lowering z turns the gem clockwise, so a positive turn is a clockwise one.
                t.SetRotation(Engine::Quaternion::FromEulerZ(ZRotation(t) - change));
                // The gem's angle offset receives the same step with the opposite sign to the
                // rotation.
                ref->AddAngleOffset(change);
              }).SetEase(Engine::Ease::InSine));
  // Appended after the joined tweens, so the gem is destroyed only once it has arrived.
  launch.AppendCallback([ref] {
    if (ref) Engine::Destroy(&ref->GetGameObject());
  });
  return launch;
}

Engine::Sequence GemDescriptionViewController::DoFastLaunch(Gems::Gem& gem, Vector3 fromPosition, Vector3 toPosition,
                                                            Vector2 fromSize, Vector2 toSize, float duration) {
  Engine::Transform& transform = gem.GetTransform();
  gem.SetSize(fromSize);
  transform.SetPosition(fromPosition);
  // The gem is drawn 20 above the main view's canvas; without a canvas it falls back to order 20
  // on the "Default" layer.
  const Engine::UI::Canvas* mainCanvas = MainViewCanvas();
  DrawGemOn(gem, mainCanvas ? std::string_view(mainCanvas->SortingLayerName()) : std::string_view("Default"),
            (mainCanvas ? mainCanvas->SortingOrder() : 0) + 20);

  Engine::Ref<Gems::Gem> ref(gem);
  std::weak_ptr<UIViewController> weak = weak_from_this();
  // Gives the controller, or null once it is gone; each callback asks again instead of keeping it
  // alive for the flight.
  auto owner = [weak] { return std::static_pointer_cast<GemDescriptionViewController>(weak.lock()); };
  Engine::Sequence launch = Engine::Tweening::NewSequence();
  launch.SetId("DoFastLaunch").SetLink(gem.GetGameObject());
  launch.AppendCallback([ref, owner] {
    if (auto self = owner(); self && ref) self->StartLaunchParticle(*ref);
  });
  launch.Append(Engine::DOMove(transform, toPosition, duration).SetEase(Engine::Ease::InBack));
  launch.Join(Gems::GemTweenExtensions::DOSize(gem, fromSize.x, toSize.x, duration));
  launch.OnUpdate([ref, owner] {
    auto self = owner();
    VFX::LaunchCollectedGemParticleSystem* effect = self ? self->LaunchParticle() : nullptr;
    if (!effect || !ref) return;
    const Vector3 at = ref->GetTransform().Position();
    // The effect still stands where the previous update left it, so the gap to the gem is this
    // frame's movement. It has to be read before SetPosition below, or the distance would be 0
    // each time. Depth is left out of the measure.
    const Vector3 was = effect->GetTransform().Position();
    const float planar = Vector2(at.x - was.x, at.y - was.y).Magnitude();
    effect->SetEmissionRateRatio(LaunchEmissionRatio(planar, Engine::Time::DeltaTime()));
    effect->GetTransform().SetPosition(at);
  });
  launch.OnComplete([ref, owner] {
    // The effect is stopped even if the gem has already gone, so the two checks are kept separate.
    if (auto self = owner()) self->StopLaunchParticle();
    if (ref) Engine::Destroy(&ref->GetGameObject());
  });
  return launch;
}

Gems::Gem& GemDescriptionViewController::CopyGemForAnimation(Gems::Gem& gem) {
  // Only the id goes into the new gem; the look and placement are copied after, so the copy can
  // replace the original on the spot.
  Gems::Gem& copy = Gems::Gem::Instantiate(gem.ID(), &MainView().RectFrame());
  copy.CopyAspectFrom(gem);
  copy.SetSize(gem.Size());
  copy.GetTransform().SetPosition(gem.GetTransform().Position());
  copy.GetTransform().SetRotation(gem.GetTransform().Rotation());
  return copy;
}

void GemDescriptionViewController::StartLaunchParticle(Gems::Gem& gem) {
  // One launch effect at a time: while one is held, a further start is ignored and the effect goes
  // on with its first gem.
  if (launchCollectedGemVFX) return;
  auto& effect = VFX::VFXManager::Get<VFX::LaunchCollectedGemParticleSystem>();
  Effects::SetDepth(effect, "VFX", 1000);
  effect.PlayOn(gem);
  launchCollectedGemVFX = &effect;
}

void GemDescriptionViewController::StopLaunchParticle() {
  VFX::LaunchCollectedGemParticleSystem* effect = launchCollectedGemVFX.Get();
  // Cleared before stopping, so a second call finds nothing to do and a later launch can fetch a
  // new effect.
  launchCollectedGemVFX = nullptr;
  if (!effect) return;
  effect->Stop();
  Effects::ReleaseAfterDisappearance(*effect);
}

}  // namespace Velmo::Glyptar
