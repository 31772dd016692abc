/*
 * Creates the recognizers, registers them with the engine's shared gesture facility and translates
 * their state changes into calls on the installed handler. InitGestures leaves them registered but
 * disabled, Enable lets them report, and Destroy disables, unregisters and frees them. A non-null
 * tapGesture stands for the whole set being initialised.
 */
#include "gameplay/gestures/gesture_manager.h"

#include "engine/core/game_object.h"
#include "engine/input/gesture_recognizers.h"
#include "engine/input/gestures.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/gesture_blocking.h"
#include "gameplay/gestures/i_gesture_delegate.h"
#include "gameplay/gestures/screen_points.h"
#include "ui/buttons/better_button.h"
#include "ui/buttons/velmo_button.h"

namespace Velmo::Gameplay::Sparvo {

GestureManager::GestureManager() = default;
GestureManager::~GestureManager() { Destroy(); }

// Null recognizers are skipped, so Enable and Disable can run before InitGestures or after
// Destroy; they then affect the handler and the flag alone.
template <class F>
void GestureManager::ForEach(F&& f) {
  for (Engine::GestureRecognizer* r : std::initializer_list<Engine::GestureRecognizer*>{
           tapGesture.get(), longPressGesture.get(), panGesture.get(), scaleGesture.get(), rotateGesture.get()})
    if (r) f(*r);
}

void GestureManager::InitGestures() {
  // A repeated call stops here, before it could subscribe or register a second time.
  if (tapGesture) return;
  tapGesture = std::make_unique<Engine::TapGestureRecognizer>();
  longPressGesture = std::make_unique<Engine::LongPressGestureRecognizer>();
  longPressGesture->SetMovementThreshold(0.1f);
  panGesture = std::make_unique<Engine::PanGestureRecognizer>();
  panGesture->SetTouchRange(1, 2);
  panGesture->SetMovementThreshold(0.1f);
  scaleGesture = std::make_unique<Engine::ScaleGestureRecognizer>();
  scaleGesture->SetMovementThreshold(0.1f);
  rotateGesture = std::make_unique<Engine::RotateGestureRecognizer>();
  // Simultaneity is granted pair by pair. Tap is in no pair, and long press is paired with pan but
  // not with scale or rotation.
  longPressGesture->AllowSimultaneous(*panGesture);
  panGesture->AllowSimultaneous(*scaleGesture);
  panGesture->AllowSimultaneous(*rotateGesture);
  scaleGesture->AllowSimultaneous(*rotateGesture);

  ForEach([this](Engine::GestureRecognizer& r) {
    // The subscription captures this, so the recognizers must not outlive the manager; it owns
    // them and cannot be copied.
    r.StateUpdated += [this](Engine::GestureRecognizer& g) { OnStateChanged(g); };
  });
  auto& gestures = Engine::Gestures::Current();
  Engine::UI::InstallGestureHitTest();
  gestures.AddTouchStopper("VelmoButton", [](const Engine::GameObject& o) { return o.HasComponent<UI::VelmoButton>(); });
  gestures.AddTouchStopper("BetterButton", [](const Engine::GameObject& o) { return o.HasComponent<UI::BetterButton>(); });
  ForEach([&](Engine::GestureRecognizer& r) {
    // Disabling comes before registration, so a recognizer is not active in the facility until
    // Enable is called.
    r.SetEnabled(false);
    gestures.AddGesture(r);
  });
}

void GestureManager::SetGestureDelegate(std::shared_ptr<IGestureDelegate> handler) {
  if (gestureDelegate) gestureDelegate->Disable();
  gestureDelegate = std::move(handler);
  // This happens whether or not the recognizers are enabled. A handler installed before Enable
  // therefore gets its own Enable twice and must tolerate that.
  if (gestureDelegate) gestureDelegate->Enable();
}

void GestureManager::Enable() {
  // The handler is enabled before the recognizers and, in Disable, disabled after them, so it is
  // ready for as long as they can report.
  if (gestureDelegate) gestureDelegate->Enable();
  ForEach([](Engine::GestureRecognizer& r) { r.SetEnabled(true); });
  enabled_ = true;
}

void GestureManager::Disable() {
  ForEach([](Engine::GestureRecognizer& r) { r.SetEnabled(false); });
  if (gestureDelegate) gestureDelegate->Disable();
  enabled_ = false;
}

void GestureManager::Destroy() {
  // Makes a second call harmless, which lets the destructor run after an explicit Destroy.
  if (!tapGesture) return;
  Disable();
  // Unregistering must precede the resets below, because the facility was given references to
  // these objects. Without a facility there is nothing to unregister from.
  if (Engine::Gestures* gestures = Engine::Gestures::Find())
    ForEach([gestures](Engine::GestureRecognizer& r) { gestures->RemoveGesture(r); });
  tapGesture.reset();
  longPressGesture.reset();
  panGesture.reset();
  scaleGesture.reset();
  rotateGesture.reset();
}

void GestureManager::OnStateChanged(Engine::GestureRecognizer& gesture) {
  IGestureDelegate* handler = gestureDelegate.get();
  if (!handler) return;
  const Engine::GestureState state = gesture.State();
  using S = Engine::GestureState;
  // Comparing addresses identifies the recognizer, so the typed member can be passed on without a
  // cast.
  if (&gesture == tapGesture.get()) {
    if (state == S::Ended) handler->OnTap(*tapGesture);
  } else if (&gesture == longPressGesture.get()) {
    if (state == S::Began) handler->OnLongPress(*longPressGesture);
  } else if (&gesture == panGesture.get()) {
    if (state == S::Began) handler->OnPanStart(*panGesture);
    else if (state == S::Executing) handler->OnPan(*panGesture);
    else if (state == S::Ended || state == S::Failed) handler->OnPanEnded(*panGesture);
  } else if (&gesture == scaleGesture.get()) {
    if (state == S::Executing) handler->OnScale(*scaleGesture);
    else if (state == S::Ended) handler->OnScaleEnded(*scaleGesture);
  } else if (&gesture == rotateGesture.get()) {
    if (state == S::Executing) handler->OnRotate(*rotateGesture);
  }
}

Engine::GameObject* GestureManager::GetTouchedObject(const Engine::GestureRecognizer& gesture) {
  const Engine::Vector3 world = ScreenToWorld(gesture.FocusPosition());
  Engine::Collider2D* collider = Engine::Physics2D::OverlapPoint({world.x, world.y});
  return collider ? &collider->GetGameObject() : nullptr;
}

bool GestureManager::IsVertical(const Engine::GestureRecognizer& gesture) {
  const Engine::Vector2 d = gesture.DistanceSinceStart();
  // The comparison is strict: a move of (3, -5) is vertical, while an exact diagonal such as (4,
  // 4), or no movement, counts as not vertical.
  return std::abs(d.y) > std::abs(d.x);
}

void GestureManager::Reset() { Engine::Gestures::Reset(); }

}  // namespace Velmo::Gameplay::Sparvo
