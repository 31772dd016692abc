/*
 * Follows the fingers of one recognizer and runs its states. Feed updates the tracked fingers,
 * then the focus, distance and velocity, and then calls the subclass's Recognize, which answers
 * through Begin, Execute, End, EndDiscrete or GiveUp. Begin and EndDiscrete ask the owning
 * Gestures first, so conflicts are settled before listeners are told. A listener may reset the
 * recognizer from inside a notification; the changed generation_ tells Feed to stop.
 */
#include "engine/input/gesture_recognizer.h"

#include <algorithm>

#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"

namespace Engine {
namespace {

constexpr double kVelocityWindow = 0.1;  // seconds

bool IsUp(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

const Touch* FindTouch(std::span<const Touch> touches, int id) {
  for (const Touch& t : touches)
    if (t.fingerId == id) return &t;
  return nullptr;
}

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

GestureRecognizer::GestureRecognizer(int minTouches, int maxTouches, float threshold)
    : minTouches_(minTouches), maxTouches_(maxTouches), threshold_(threshold) {}

GestureRecognizer::~GestureRecognizer() {
  if (owner_) owner_->RemoveGesture(*this);
  // Links are stored on both sides, so each partner must drop its pointer or be left with a
  // dangling one.
  for (GestureRecognizer* other : simultaneous_) std::erase(other->simultaneous_, this);
}

void GestureRecognizer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Makes a Feed that is still running further up the stack stop after its callback.
  ++generation_;
  ignored_.clear();
  for (const Touch& t : Input::Touches())
    if (!IsUp(t)) ignored_.push_back(t.fingerId);
  ClearTouches();
  state_ = GestureState::Possible;
}

void GestureRecognizer::SetTouchRange(int minimum, int maximum) {
  // The range stays at least one finger and never inverted: (0, 0) becomes (1, 1) and (3, 2)
  // becomes (3, 3).
  minTouches_ = std::max(1, minimum);
  maxTouches_ = std::max(minTouches_, maximum);
}

void GestureRecognizer::AllowSimultaneous(GestureRecognizer& other) {
  // Refusing itself and repeats keeps a single entry per partner in both lists.
  if (&other == this || AllowsSimultaneous(other)) return;
  simultaneous_.push_back(&other);
  other.simultaneous_.push_back(this);
}

bool GestureRecognizer::AllowsSimultaneous(const GestureRecognizer& other) const {
  return std::find(simultaneous_.begin(), simultaneous_.end(), &other) != simultaneous_.end();
}

void GestureRecognizer::Reset() {
  const bool wasActive = IsActive();
  ++generation_;
  ignored_.clear();
  for (const Touch& t : Input::Touches())
    if (!IsUp(t)) ignored_.push_back(t.fingerId);
  // Notifies before ClearTouches, so a listener can still read the finger count of the failed
  // gesture.
  if (wasActive) {
    state_ = GestureState::Failed;
    Notify(GestureState::Failed);
  }
  ClearTouches();
  state_ = GestureState::Possible;
}

// Leaves focus, distance and velocity alone so they can be read after the fingers lift; Feed
// starts them afresh when the next first finger lands.
void GestureRecognizer::ClearTouches() {
  tracked_.clear();
  gaveUp_ = false;
  sampleCount_ = sampleNext_ = 0;
  Restart();
}

float GestureRecognizer::Centimetres(float pixels) const {
  const float dpi = Device::Current().Dpi();
  // Assumes 160 dpi when the device reports none: 80 pixels are then half an inch, 1.27 cm.
  return pixels / (dpi > 0 ? dpi : 160.0f) * 2.54f;
}

const Touch* GestureRecognizer::TrackedTouch(int index) const {
  if (index < 0 || index >= static_cast<int>(tracked_.size())) return nullptr;
  // touches_ is a view that Feed replaces each time, so this is meant for use within Recognize.
  return FindTouch(touches_, tracked_[static_cast<size_t>(index)]);
}

void GestureRecognizer::Notify(GestureState state) {
  state_ = state;
  StateUpdated.Invoke(*this);
}

bool GestureRecognizer::Begin() {
  if (owner_ && !owner_->CanBegin(*this)) {
    GiveUp();
    return false;
  }
  // Comes before Notify, so waiting rivals have already given up when listeners run.
  if (owner_) owner_->BeganOrRecognised(*this);
  Notify(GestureState::Began);
  return true;
}

void GestureRecognizer::Execute() { Notify(GestureState::Executing); }

void GestureRecognizer::End() {
  Notify(GestureState::Ended);
  gaveUp_ = true;  // what stays down waits to lift before anything new
}

bool GestureRecognizer::EndDiscrete() {
  if (owner_ && !owner_->CanBegin(*this)) {
    GiveUp();
    return false;
  }
  if (owner_) owner_->BeganOrRecognised(*this);
  End();
  return true;
}

// The state stays Possible. Until ClearTouches lowers the flag, Feed takes on no further fingers
// and does not call Recognize for a waiting gesture.
void GestureRecognizer::GiveUp() { gaveUp_ = true; }

void GestureRecognizer::PlaceFocus(Vector2 pixels) {
  // A gesture not yet running starts its distance at this point; a running one adds the step from
  // the last focus.
  if (!IsActive()) {
    start_ = focus_ = pixels;
    distance_ = delta_ = {};
    return;
  }
  delta_ = pixels - focus_;
  distance_ += delta_;
  focus_ = pixels;
  start_ = focus_ - distance_;
}

Vector2 GestureRecognizer::MeanOfTracked(std::span<const Touch> touches) const {
  Vector2 sum;
  int n = 0;
  for (int id : tracked_)
    if (const Touch* t = FindTouch(touches, id)) {
      sum += t->position;
      ++n;
    }
  // With no tracked finger in the list the focus stays put, which also avoids dividing by zero.
  return n ? sum / static_cast<float>(n) : focus_;
}

void GestureRecognizer::Feed(std::span<const Touch> touches, const std::vector<int>& stopped, float deltaTime,
                             double now) {
  touches_ = touches;
  // Ended lasts until this next call, so it can also be read by polling State.
  if (state_ == GestureState::Ended || state_ == GestureState::Failed) state_ = GestureState::Possible;
  if (!enabled_) return;

  // Ignored fingers are forgotten once they lift (or their id went down anew).
  std::erase_if(ignored_, [&](int id) {
    const Touch* t = FindTouch(touches, id);
    return !t || IsUp(*t) || t->phase == TouchPhase::Began;
  });

  Frame frame;
  frame.deltaTime = deltaTime;
  frame.now = now;
  // Fingers tracked last frame move the focus; their mean movement is the frame's delta.
  Vector2 moved;
  int kept = 0;
  for (int id : tracked_) {
    const Touch* t = FindTouch(touches, id);
    // Began on a tracked id means a new finger reuses it, so its movement is not counted; the id
    // is dropped below and may then be taken on afresh.
    if (!t || t->phase == TouchPhase::Began) continue;
    moved += t->deltaPosition;
    ++kept;
    if (IsUp(*t)) frame.fingerLifted = true;
  }
  std::erase_if(tracked_, [&](int id) {
    const Touch* t = FindTouch(touches, id);
    return !t || t->phase == TouchPhase::Began;  // gone without an Ended frame
  });
  const bool wasEmpty = tracked_.empty();
  if (!gaveUp_)
    for (const Touch& t : touches) {
      if (static_cast<int>(tracked_.size()) >= maxTouches_) break;
      if (t.phase != TouchPhase::Began || Contains(stopped, t.fingerId) || Contains(ignored_, t.fingerId) ||
          Contains(tracked_, t.fingerId))
        continue;
      tracked_.push_back(t.fingerId);
      frame.fingerAdded = true;
    }
  if (tracked_.empty()) {
    // A wheel gesture's End raises gaveUp_ with no finger tracked, so it must be lowered here too.
    // Otherwise an empty frame changes nothing, which lets a running wheel gesture go on.
    if (!wasEmpty || gaveUp_) ClearTouches();
    return;
  }
  if (wasEmpty) {
    firstDown_ = now;
    focus_ = start_ = MeanOfTracked(touches);
    delta_ = distance_ = velocity_ = {};
    sampleCount_ = sampleNext_ = 0;
  } else {
    // Averages the fingers' own movements instead of comparing focus points. If a second finger
    // lands and shifts the focus from 100 to 150 after a distance of 20, the distance stays 20 and
    // start_ moves from 80 to 130.
    delta_ = kept ? moved / static_cast<float>(kept) : Vector2{};
    distance_ += delta_;
    focus_ = MeanOfTracked(touches);
    start_ = focus_ - distance_;
  }

  // Velocity over the last kVelocityWindow seconds of the (jump-free) distance.
  samples_[sampleNext_] = {now, distance_};
  sampleNext_ = (sampleNext_ + 1) % samples_.size();
  sampleCount_ = std::min(sampleCount_ + 1, samples_.size());
  velocity_ = {};
  // Walks from the oldest sample to the newest and takes the first inside the window, or the
  // previous frame's if none is. With samples at 0, 0.05 and 0.12 s, the one at 0.05 is used.
  // Adding size() before subtracting k keeps the unsigned index from wrapping.
  for (size_t k = sampleCount_; k >= 2; --k) {
    const Sample& old = samples_[(sampleNext_ + samples_.size() - k) % samples_.size()];
    if (now - old.time <= kVelocityWindow + 1e-9 || k == 2) {
      const double span = now - old.time;
      // Velocity stays zero when no time has passed between the samples.
      if (span > 0) velocity_ = (distance_ - old.focus) / static_cast<float>(span);
      break;
    }
  }

  for (int id : tracked_) {
    const Touch* t = FindTouch(touches, id);
    if (t && !IsUp(*t)) ++frame.down;
  }
  frame.heldFor = now - firstDown_;

  const unsigned generation = generation_;
  if (!gaveUp_ || IsActive()) Recognize(frame);
  if (generation != generation_) return;  // reset from a callback

  // Lifted fingers are dropped only now so that Recognize could still see them. FindTouch cannot
  // give null here, since ids missing from touches were erased above.
  std::erase_if(tracked_, [&](int id) { return IsUp(*FindTouch(touches, id)); });
  if (tracked_.empty()) {
    if (IsActive()) End();  // every finger lifted under a running gesture
    // Must follow End, which raises gaveUp_; with no finger left there is nothing to wait for.
    ClearTouches();
  }
}

}  // namespace Engine
