/*
 * Runs a gem card from presentation to dismissal: it builds the view from the data, moves it in
 * and out with tweens and plays its sounds and particles. The constructor installs the show and
 * hide animations as callbacks for the base controller. The tween callbacks hold weak pointers or
 * engine references, because the controller, the view or a gem may be gone when they fire. When
 * the data names a hide target, the closing card hides its own gem and flies a temporary copy,
 * followed by a launch effect.
 */
#include "gem_collection/card/gem_popup_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "engine/ui/graphic_raycaster.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/util/shake_transform_extensions.h"
#include "gems/views/gem_tween_extensions.h"
#include "gems/vfx/particle_extensions.h"
#include "gems/vfx/vfx_manager.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/controllers/canvas_extensions.h"
#include "ui/controllers/ui_animation_extension.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"

namespace Velmo::Glyptar {

namespace {

namespace Effects = VFX::GemParticleSystemExtensions;
using UI::UIAnimationExtension;

// A canvas of its own (override sorting, with a raycaster) on the object.
Engine::UI::Canvas& OwnCanvas(Engine::GameObject& object) {
  // A canvas or raycaster already on the object is reused, so calling this again for the same gem
  // adds nothing.
  auto* canvas = object.GetComponent<Engine::UI::Canvas>();
  if (!canvas) canvas = &object.AddComponent<Engine::UI::Canvas>();
  if (!object.GetComponent<Engine::UI::GraphicRaycaster>()) object.AddComponent<Engine::UI::GraphicRaycaster>();
  canvas->SetOverrideSorting(true);
  return *canvas;
}

// Depth is left out: (0, 0, 5) and (3, 4, 0) are 5 apart.
float PlanarDistance(Engine::Vector3 a, Engine::Vector3 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

// The canvas sits on the gem's own object and goes with it. Both references are cleared, so a
// second call does nothing.
void GemPopupController::AnimationGem::Destroy() {
  if (Gem) Engine::Destroy(&Gem->GetGameObject());
  Gem = nullptr;
  Canvas = nullptr;
}

GemPopupController::GemPopupController() {
  SetSortingLayerName("GAME_UI_FRONT");
  // The controller is its own delegate, so PresentationController below supplies the blurred
  // presentation.
  transitioningDelegate = this;
  // Goes through the virtual ShowAnimation, so a subclass's override is the one that runs.
  showAnimation = [this](Callback callback) { ShowAnimation(std::move(callback)); };
  hideAnimation = [this](Callback callback) { PopupHideAnimation(std::move(callback)); };
}

// Needs a controller already owned by a shared_ptr, so it can't be used in the constructor.
std::weak_ptr<GemPopupController> GemPopupController::Weak() {
  return std::static_pointer_cast<GemPopupController>(shared_from_this());
}

GemPopupController::~GemPopupController() {
  // The detector is a component on the view's object and may outlast the controller, so it must
  // not keep pointing here.
  if (swipeRecognizer) swipeRecognizer->Listener = nullptr;
}

float GemPopupController::ShowAnimationDuration() {
  // The condition groups as (data && animated), so missing data also gives the plain 0.4 s.
  return data && data->IsGemAnimatedOnHide() ? GemFlightDuration : ShowDuration;
}
float GemPopupController::HideAnimationDuration() {
  return data && data->IsGemAnimatedOnHide() ? GemFlightDuration : HideDuration;
}

GemPopupView& GemPopupController::MakeView() { return UI::UIFactory::Create<GemPopupView>(nullptr); }

void GemPopupController::ViewDidLoad() {
  MainView().SetBackgroundActive(false);
  GemPopupView& view = MakeView();
  gemPopupView = &view;
  if (data) view.SetData(*data);
  view.ClickDelegate = this;
  AddSubView(view);
  // On a card that can't be closed swipeRecognizer stays null, which is why Cancel and the
  // destructor check it.
  if (data && data->Closable) {
    swipeRecognizer = &view.GetGameObject().AddComponent<UI::DirectionalSwipeDetector>();
    swipeRecognizer->Listener = this;
  }
}

void GemPopupController::ViewWillAppear() {
  // Before the first appearance only: the buttons turn transparent here so that
  // TryAnimateIntroduction can reveal them once the card has arrived. Later appearances must leave
  // them visible.
  if (!isInitialized && gemPopupView) gemPopupView->PrepareAnimatedIntroduction();
}

void GemPopupController::ViewDidAppear() {
  if (!isInitialized) {
    if (gemPopupView) gemPopupView->TryAnimateIntroduction();
    isInitialized = true;
    return;
  }
  // Back from a sheet presented over the card, which showed the gem in its place.
  if (gemPopupView && gemPopupView->Gem()) gemPopupView->Gem()->SetAlpha(1);
  PlayDropVFX();
}

std::shared_ptr<UI::PresentationController> GemPopupController::PresentationController(
    const std::shared_ptr<UI::UIViewController>& presented, const std::shared_ptr<UI::UIViewController>& presenting) {
  auto blur = std::make_shared<UI::BlurPresentationController>(presented, presenting);
  // Missing data counts as not closable; both interaction flags are then off and the click action
  // is an empty function.
  const bool closable = data && data->Closable;
  blur->SetBackgroundInteractions(closable, closable);
  if (!closable) blur->SetClickAction([] {});
  return blur;
}

void GemPopupController::OnSwipeDetected(UI::DirectionalSwipeDetector::Direction direction) {
  // While a sheet is presented over the card the swipe is ignored, or it would dismiss the card
  // underneath.
  if (direction == UI::DirectionalSwipeDetector::Direction::Top && !presentedViewController()) Cancel();
}

void GemPopupController::Cancel() {
  // Detached first, so that another swipe during the hide animation can't ask for a second
  // dismissal.
  if (swipeRecognizer) swipeRecognizer->Listener = nullptr;
  Dismiss(true);
}

void GemPopupController::OnGemClickAction() { PlayDropVFX(); }

GemAnimationData GemPopupController::CardGemSnapshot() const {
  Gems::Gem* gem = gemPopupView ? gemPopupView->Gem() : nullptr;
  return gem ? GemAnimationData(*gem) : GemAnimationData();
}

std::shared_ptr<GemDescriptionData> GemPopupController::GetDefaultGemDescriptionData(std::function<void()> callback) {
  const GemAnimationData snapshot = CardGemSnapshot();
  // Needs data with GemInfos set. One snapshot serves as both start and end, so the gem returns to
  // where it left.
  return std::make_shared<GemDescriptionData>(data->GemInfos->key, ClosingMode::Check, GemDescriptionTransitionType::Rotating,
                                              snapshot, GemDescriptionTransitionType::Rotating, snapshot, callback);
}

void GemPopupController::ShowAnimation(Callback callback) {
  GemPopupView* view = gemPopupView.Get();
  // With nothing to animate the callback runs at once, so whoever waits for the show to finish
  // still hears of it.
  if (!view || !data) return callback ? callback() : void();
  const float duration = ShowAnimationDuration();
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId("Show").SetLink(MainView().GetGameObject());
  Audio::AudioManager::Play(data->AudioEvents.PopupOpen);
  if (!data->HideGem && view->Gem() && MainViewCanvas())
    UI::CanvasExtensions::DisplayOver(OwnCanvas(view->Gem()->GetGameObject()), *MainViewCanvas(), 1);
  auto& rect = view->RectFrame();
  // Both ends are worked out for the same rect. OutBack carries the card a little past the middle
  // before it settles.
  sequence.Append(UIAnimationExtension::CreateAnchorsAnimation(
      UIAnimationExtension::GetWorldPositionFor(rect, data->ShowPosition), rect,
      UIAnimationExtension::GetWorldPositionFor(rect, UI::UIAnimationPosition::Middle), duration, Engine::Ease::OutBack));
  Engine::Ref<GemPopupView> held(view);
  // The caller's callback comes first. The controller, the view and the gem are checked after it,
  // since the callback itself may have removed them; a card without a gem gets no sparkles.
  sequence.OnComplete([self = Weak(), held, callback = std::move(callback)] {
    if (callback) callback();
    if (auto card = self.lock(); card && held && held->Gem()) card->PlayGemVFX();
  });
}

void GemPopupController::PlayGemVFX() {
  GemPopupView* view = gemPopupView.Get();
  if (!view || !view->Frame() || !MainViewCanvas()) return;
  auto& sparkles = VFX::VFXManager::Get<VFX::GemCardParticleSystem>();
  // The layer and order are taken from the card's canvas, so the effect is sorted along with the
  // card wherever that is presented.
  Effects::SetDepth(sparkles, MainViewCanvas()->SortingLayerName(),
                    MainViewCanvas()->SortingOrder() + GemPopupView::UNDER_CORNER_VFX_ORDER_OFFSET);
  if (data && data->GemInfos) sparkles.SetColor(data->GemInfos->avgColor);
  sparkles.SetWidth(UI::Extensions::Width(*view->Frame()));
  // With false the sparkles keep their local placement under the new parent, so the world position
  // has to be set afterwards.
  sparkles.GetTransform().SetParent(&view->Frame()->GetTransform(), false);
  sparkles.GetTransform().SetPosition(view->Frame()->GetTransform().Position());
  sparkles.Play();
  Effects::ReleaseAfterDisappearance(sparkles);
}

void GemPopupController::PlayDropVFX() {
  if (data) Audio::AudioManager::Play(data->AudioEvents.PlayDropVFX);
  Gems::Gem* gem = gemPopupView ? gemPopupView->Gem() : nullptr;
  if (!gem || !MainViewCanvas()) return;
  // Quick repeated taps replay the effect still on screen. Once it is inactive it counts as
  // released, and a new one is fetched and set up.
  if (!dropFX || !dropFX->GetGameObject().ActiveInHierarchy()) {
    auto& drop = VFX::VFXManager::Get<VFX::DropGemParticleSystem>();
    drop.SetParticleScale(1.5f);
    drop.SetDensity(1.5f);
    Effects::SetDepth(drop, MainViewCanvas()->SortingLayerName(),
                      MainViewCanvas()->SortingOrder() + GemPopupView::UNDER_CORNER_VFX_ORDER_OFFSET);
    dropFX = &drop;
  }
  dropFX->PlayOn(*gem, true);
  dropFX->GetTransform().SetLocalPosition({});
  Effects::ReleaseAfterDisappearance(*dropFX);
  // The first graphic object is shaken and not the gem's own transform, whose position snapshots
  // and flights read.
  if (Engine::GameObject* drawing = gem->GraphicComponents()[0])
    Utility::Shake::ShakeTransformExtensions::PlateauShake(drawing->GetTransform());
}

void GemPopupController::PopupHideAnimation(Callback callback) {
  // The callback must run even without data, or the dismissal would wait for an end that never
  // comes.
  if (!data) return callback ? callback() : void();
  Audio::AudioManager::Play(data->AudioEvents.PopupClose);
  const float duration = HideAnimationDuration();
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId("Hide").SetLink(MainView().GetGameObject());
  auto& rect = MainView().RectFrame();
  // The callback hangs on the card's movement alone. The flight joined below gets the same
  // duration, so the two are meant to end together.
  sequence.Join(UIAnimationExtension::CreateAnchorsAnimation(rect.GetTransform().Position(), rect,
                                                             UIAnimationExtension::GetWorldPositionFor(rect, data->HidePosition),
                                                             duration, Engine::Ease::InBack, std::move(callback)));
  if (data->IsGemAnimatedOnHide() && gemPopupView && gemPopupView->Gem())
    sequence.Join(AnimateGem(*gemPopupView->Gem(), *data->GemHideAnimationData, duration));
}

// From (10, 0) to (50, 200) this gives (10, 100); the depth is the start's as well.
Engine::Vector3 GemPopupController::GetPointForCurveStartingVertical(Engine::Vector3 start, Engine::Vector3 end) {
  return {start.x, start.y + (end.y - start.y) * 0.5f, start.z};
}

GemPopupController::AnimationGem GemPopupController::GetNewAnimationGem() {
  AnimationGem copy;
  Gems::Gem* reference = gemPopupView ? gemPopupView->Gem() : nullptr;
  if (reference) copy = CopyGemForAnimation(*reference);
  return copy;
}

// The caller owns the copy and ends it with AnimationGem::Destroy, as AnimateGem does when its
// sequence is killed.
GemPopupController::AnimationGem GemPopupController::CopyGemForAnimation(Gems::Gem& reference) {
  Gems::Gem& gem = Gems::Gem::Instantiate(reference.ID(), &MainView().RectFrame().GetTransform());
  gem.SetEnableSparkle(false);
  gem.CopyAspectFrom(reference);
  gem.SetSize(reference.Size());
  // The world position is set after parenting, so the copy starts exactly over the original.
  gem.GetTransform().SetPosition(reference.GetTransform().Position());
  Engine::UI::Canvas& canvas = OwnCanvas(gem.GetGameObject());
  if (MainViewCanvas()) UI::CanvasExtensions::DisplayOver(canvas, *MainViewCanvas(), 0);
  return {&gem, &canvas};
}

// The copy is made as soon as the sequence is built, while the original is switched off only when
// it starts to play, so the gem is not missing in between.
Engine::Sequence GemPopupController::AnimateGem(Gems::Gem& gemReference, const GemAnimationData& target, float duration) {
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId("AnimateGem").SetLink(MainView().GetGameObject());
  AnimationGem copy = CopyGemForAnimation(gemReference);
  Gems::Gem& flying = *copy.Gem;
  Engine::Ref<Gems::Gem> reference(&gemReference);
  Engine::Ref<Gems::Gem> held(&flying);
  const std::weak_ptr<GemPopupController> self = Weak();
  sequence.OnPlay([self, held, reference] {
    if (auto card = self.lock(); card && held) card->StartLaunchParticle(*held);
    if (reference) reference->GetGameObject().SetActive(false);
  });
  const Engine::Vector3 start = flying.GetTransform().Position();
  // InBack draws the gem back slightly before it leaves, the same ease as the card's own exit.
  sequence.Join(Engine::DOPath(flying.GetTransform(), {GetPointForCurveStartingVertical(start, target.TargetPosition), target.TargetPosition},
                               duration, Engine::PathType::CatmullRom, Engine::PathMode::Full3D, 10)
                    .SetEase(Engine::Ease::InBack));
  sequence.Join(Gems::GemTweenExtensions::DOSize(flying, gemReference.Size().x, target.TargetSize.x, duration));
  sequence.OnUpdate([self, held] {
    auto card = self.lock();
    if (!card || !held || !card->launchCollectedGemVFX) return;
    auto& launchCollectedGemVFX = card->launchCollectedGemVFX;
    const Engine::Vector3 at = held->GetTransform().Position();
    const float dt = Engine::Time::DeltaTime();
    // A frame without time moves nothing: no speed.
    const float speed = dt > 0 ? PlanarDistance(at, launchCollectedGemVFX->GetTransform().Position()) / dt : 0;
    // The effect still sits where the previous frame left it, so its distance to the gem over dt
    // is the gem's speed. Moving 3 units in 0.02 s is 150, half the full emission; 300 and above
    // give 1.
    launchCollectedGemVFX->SetEmissionRateRatio(std::min(1.0f, speed / 300));
    // Moved only after the speed is measured, because the old position is the previous sample.
    launchCollectedGemVFX->GetTransform().SetPosition(at);
  });
  // Cleanup hangs on the kill and not on completion, so a flight cut short also removes its copy,
  // even if the controller is gone. The lambda is mutable because Destroy clears the captured
  // references.
  sequence.OnKill([self, copy]() mutable {
    if (auto card = self.lock()) card->StopLaunchParticle();
    copy.Destroy();
  });
  return sequence;
}

void GemPopupController::StartLaunchParticle(Gems::Gem& gem) {
  // One launch effect at a time: a further call leaves the running one in place.
  if (launchCollectedGemVFX) return;
  auto& launch = VFX::VFXManager::Get<VFX::LaunchCollectedGemParticleSystem>();
  Effects::SetDepth(launch, "VFX", 1000);
  launch.PlayOn(gem);
  launch.GetTransform().SetPosition(gem.GetTransform().Position());
  launchCollectedGemVFX = &launch;
}

void GemPopupController::StopLaunchParticle() {
  if (!launchCollectedGemVFX) return;
  VFX::LaunchCollectedGemParticleSystem& launch = *launchCollectedGemVFX;
  // Cleared before the release and the stop, so the flight's OnUpdate no longer steers an effect
  // that is fading out.
  launchCollectedGemVFX = nullptr;
  Effects::ReleaseAfterDisappearance(launch);
  launch.Stop();
}

}  // namespace Velmo::Glyptar
