/*
 * Feeds touches to the registered recognizers and settles which of them may run together. Process
 * first marks new fingers that land on a blocking object, then feeds the recognizers, then turns
 * wheel steps into scale updates. While being fed, a recognizer calls back into CanBegin and
 * BeganOrRecognised, so the earlier registered one wins when two could begin in the same frame.
 * Recognizers are held by plain pointer and not owned; their destructor removes them from the
 * list.
 */
#include "engine/input/gestures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/gesture_recognizers.h"
#include "engine/input/input.h"

namespace Engine {

Gestures::Gestures() {
  system_ = Application::Current().AddSystem(Application::Stage::FrameStart, kFrameStartOrder, [this] { Process(); });
}

Gestures::~Gestures() {
  // The registered callback captures this, so it must be gone before the object is.
  Application::Current().RemoveSystem(system_);
  for (GestureRecognizer* r : recognizers_) r->Attach(nullptr);
}

Gestures& Gestures::Current() { return Application::Current().GetService<Gestures>(); }
Gestures* Gestures::Find() { return Application::HasCurrent() ? Application::Current().FindService<Gestures>() : nullptr; }

void Gestures::AddGesture(GestureRecognizer& recognizer) {
  if (Contains(recognizer)) return;
  // A recognizer has one owner at a time; the move resets it, which ends a running gesture as
  // Failed.
  if (recognizer.owner_ && recognizer.owner_ != this) recognizer.owner_->RemoveGesture(recognizer);
  recognizers_.push_back(&recognizer);
  recognizer.Attach(this);
}

void Gestures::RemoveGesture(GestureRecognizer& recognizer) {
  auto it = std::find(recognizers_.begin(), recognizers_.end(), &recognizer);
  if (it == recognizers_.end()) return;
  recognizers_.erase(it);
  recognizer.Attach(nullptr);
  // Last, because Reset may call listeners: by then the list is settled and the recognizer has no
  // owner.
  recognizer.Reset();
}

bool Gestures::Contains(const GestureRecognizer& recognizer) const {
  return std::find(recognizers_.begin(), recognizers_.end(), &recognizer) != recognizers_.end();
}

void Gestures::Reset() {
  Gestures* gestures = Find();
  if (!gestures) return;
  gestures->wheelScaling_ = false;
  // A callback of one reset may add or remove recognizers: work from a copy.
  std::vector<GestureRecognizer*> all = gestures->recognizers_;
  // Contains compares addresses only, so a recognizer removed meanwhile is skipped without being
  // touched.
  for (GestureRecognizer* r : all)
    if (gestures->Contains(*r)) r->Reset();
}

void Gestures::AddTouchStopper(const std::string& name, std::function<bool(const GameObject&)> test) {
  // The first test under a name stays; a later one with that name is ignored.
  for (const auto& stopper : stoppers_)
    if (stopper.first == name) return;
  stoppers_.emplace_back(name, std::move(test));
}

bool Gestures::StopsTouchAt(Vector2 pixels) const {
  if (!hitTest_ || stoppers_.empty()) return false;
  // Climbs from the object hit to the root, so a test that matches a panel also covers its
  // children.
  for (const GameObject* o = hitTest_(pixels); o; o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->GetGameObject() : nullptr)
    for (const auto& stopper : stoppers_)
      if (stopper.second(*o)) return true;
  return false;
}

bool Gestures::CanBegin(const GestureRecognizer& r) const {
  return std::none_of(recognizers_.begin(), recognizers_.end(), [&](const GestureRecognizer* o) {
    return o != &r && o->IsActive() && !o->AllowsSimultaneous(r);
  });
}

void Gestures::BeganOrRecognised(GestureRecognizer& r) {
  // Running gestures need no check here, since CanBegin has already found that they allow r. Those
  // without fingers keep their freedom to track later ones.
  for (GestureRecognizer* o : recognizers_)
    if (o != &r && o->state_ == GestureState::Possible && !o->tracked_.empty() && !o->AllowsSimultaneous(r)) o->GiveUp();
}

void Gestures::Process() {
  const auto touches = Input::Touches();
  // Must run before the loop that adds ids: a finger that has just landed is in phase Began and
  // would be erased again at once.
  std::erase_if(stopped_, [&](int id) {
    const auto t = std::find_if(touches.begin(), touches.end(), [&](const Touch& x) { return x.fingerId == id; });
    return t == touches.end() || t->phase == TouchPhase::Began;
  });
  // Fingers are tested only as they land, so one that later slides onto a blocking object is still
  // followed.
  for (const Touch& t : touches)
    if (t.phase == TouchPhase::Began && StopsTouchAt(t.position)) stopped_.push_back(t.fingerId);

  const float dt = Time::UnscaledDeltaTime();
  const double now = Time::UnscaledTime();
  // Recognizers added during the pass start next frame; removed ones are skipped.
  std::vector<GestureRecognizer*>& pass = passScratch_;
  // The copy keeps this loop valid when callbacks change the list, and the kept buffer spares
  // repeated allocations.
  pass.assign(recognizers_.begin(), recognizers_.end());
  for (GestureRecognizer* r : pass)
    if (Contains(*r)) r->Feed(touches, stopped_, dt, now);
  // After the fingers, so that WheelStep sees this frame's finger count.
  ProcessWheel(now);
}

void Gestures::ProcessWheel(double now) {
  const auto touches = Input::Touches();
  const bool fingerDown = std::any_of(touches.begin(), touches.end(), [](const Touch& t) {
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
  });
  for (const Input::WheelStep& step : Input::WheelSteps()) {
    if (fingerDown || step.delta.y == 0 || StopsTouchAt(step.position)) continue;
    // The power makes steps combine by multiplication: one step up and one down cancel out.
    const float multiplier = std::pow(kWheelStepScale, step.delta.y);
    for (GestureRecognizer* r : recognizers_)
      if (auto* scale = dynamic_cast<ScaleGestureRecognizer*>(r); scale && scale->Enabled())
        scale->WheelStep(step.position, multiplier);
    lastWheel_ = now;
    wheelScaling_ = true;
  }
  // Steps closer together than kWheelIdleSeconds form a single gesture; a finger going down ends
  // it at once.
  if (wheelScaling_ && (fingerDown || now - lastWheel_ >= kWheelIdleSeconds - 1e-9)) {
    wheelScaling_ = false;
    // Disabled recognizers need no test, as WheelEnd does nothing unless the wheel is driving that
    // gesture.
    for (GestureRecognizer* r : recognizers_)
      if (auto* scale = dynamic_cast<ScaleGestureRecognizer*>(r)) scale->WheelEnd();
  }
}

}  // namespace Engine
