/*
 * Plays a controller's states on a tree of transforms. Bind resolves the paths in the clips to
 * transforms and renderers; Step then advances the state's time, relays the events crossed, writes
 * the pose and looks for a transition. Rebind, Play and TakeTransition all change state through
 * Enter, which sets the time, applies the pose and fires the opening events. bound_ runs parallel
 * to the controller's states and triggers_ to triggerHashes_, so Bind must run before either is
 * indexed. While state_ is -1, State() gives null and stepping does nothing.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/animators.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

namespace Engine {

namespace {
// Continues an FNV-1a hash from h, so hashing a text in pieces gives the same result as hashing it
// whole. The unsigned char keeps bytes above 127 from being sign-extended before the xor.
uint32_t HashOn(uint32_t h, std::string_view text) {
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}
}  // namespace

int AnimatorStringToHash(std::string_view name) { return static_cast<int>(HashOn(2166136261u, name)); }

// Compares hashes, not text: for a state "Run" on "Base Layer", both "Run" and "Base Layer.Run"
// match.
bool AnimatorStateInfo::IsName(std::string_view name) const {
  int hash = AnimatorStringToHash(name);
  return hash == shortNameHash || hash == fullPathHash;
}

namespace {

// Descends one name per slash: "Body/Arm" finds Body under the root, then Arm under Body. An empty
// path is the root itself, and a name that is not found ends the walk with null.
Transform* FindPath(Transform& root, std::string_view path) {
  Transform* at = &root;
  while (at && !path.empty()) {
    size_t slash = path.find('/');
    at = at->Find(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}

// The sprite of the last key at or before t.
const std::shared_ptr<Sprite>* SpriteAt(const SpriteCurve& curve, float t) {
  const std::shared_ptr<Sprite>* shown = nullptr;
  for (const auto& key : curve.keys) {
    // Stopping here relies on the keys being in ascending time.
    if (key.time > t) break;
    shown = &key.sprite;
  }
  // Before the first key its sprite already shows; null means the curve has no keys.
  return shown ? shown : (curve.keys.empty() ? nullptr : &curve.keys.front().sprite);
}

}  // namespace

// Removal also clears the animator from a step in progress, so StepAll does not call a destroyed
// object.
Animator::~Animator() {
  if (auto* animators = Application::Current().FindService<Animators>()) animators->Remove(*this);
}

void Animator::OnEnable() {
  // SetController may have bound already, and binding again would clear triggers set before the
  // first enable.
  if (!bound_once_) Bind();
  Application::Current().GetService<Animators>().Add(*this);
}

void Animator::OnDisable() {
  if (auto* animators = Application::Current().FindService<Animators>()) animators->Remove(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // The old bindings and trigger flags are indexed by the previous controller's states and names,
  // so they must be rebuilt.
  Rebind();
}

void Animator::Rebind() {
  Bind();
  std::fill(triggers_.begin(), triggers_.end(), false);
  state_ = -1;
  // An out-of-range default is pulled in: with 3 states, 7 becomes 2 and -1 becomes 0. The empty
  // check comes first because clamp needs a valid range.
  if (controller_ && !controller_->states.empty()) Enter(std::clamp(controller_->defaultState, 0, static_cast<int>(controller_->states.size()) - 1), 0);
}

// Rebuilds all lookups from scratch. The search happens only here, so a part or receiver added
// later is not seen until the next Bind.
void Animator::Bind() {
  bound_once_ = true;
  bound_.clear();
  triggerHashes_.clear();
  receivers_.clear();
  for (const auto& c : GetGameObject().Components())
    if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c.get())) receivers_.push_back(receiver);
  if (!controller_) return;
  auto target = [this](const std::string& path) {
    Target t;
    t.transform = FindPath(GetTransform(), path);
    if (t.transform) {
      t.object = &t.transform->GetGameObject();
      t.renderer = t.object->GetComponent<SpriteRenderer>();
    }
    return t;
  };
  // A state without a clip still gets an entry, and a path not found still gets an empty target,
  // so that Apply can use the state and curve indices directly.
  for (const auto& state : controller_->states) {
    BoundState b;
    if (state.clip) {
      for (const auto& curve : state.clip->curves) b.curves.push_back(target(curve.path));
      for (const auto& curve : state.clip->sprites) b.sprites.push_back(target(curve.path));
    }
    bound_.push_back(std::move(b));
  }
  for (const auto& transition : controller_->transitions) {
    if (transition.trigger.empty()) continue;
    int hash = AnimatorStringToHash(transition.trigger);
    // Transitions naming the same trigger share one flag.
    if (std::find(triggerHashes_.begin(), triggerHashes_.end(), hash) == triggerHashes_.end()) triggerHashes_.push_back(hash);
  }
  triggers_.assign(triggerHashes_.size(), false);
}

int Animator::TriggerIndex(std::string_view name) const {
  auto at = std::find(triggerHashes_.begin(), triggerHashes_.end(), AnimatorStringToHash(name));
  return at == triggerHashes_.end() ? -1 : static_cast<int>(at - triggerHashes_.begin());
}

// The flag stays set until a transition consumes it, ResetTrigger clears it or the animator is
// bound again.
void Animator::SetTrigger(std::string_view name) {
  int i = TriggerIndex(name);
  if (i < 0) {
    Debug::LogWarning("Animator: no trigger named '" + std::string(name) + "'", this);
    return;
  }
  triggers_[static_cast<size_t>(i)] = true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (int i = TriggerIndex(name); i >= 0) triggers_[static_cast<size_t>(i)] = false;
}

bool Animator::GetTrigger(std::string_view name) const {
  int i = TriggerIndex(name);
  return i >= 0 && triggers_[static_cast<size_t>(i)];
}

// Looks up short names only, not "<layer>.<state>". Playing the current state restarts it, and
// triggers already set remain set.
void Animator::Play(std::string_view stateName, int /*layer*/, float normalizedTime) {
  int state = controller_ ? controller_->FindState(stateName) : -1;
  if (state < 0) {
    Debug::LogWarning("Animator: no state named '" + std::string(stateName) + "'", this);
    return;
  }
  Enter(state, normalizedTime);
}

void Animator::JumpToNormalizedTime(float normalizedTime) {
  if (!State()) return;
  time_ = normalizedTime * StateLength();
  Apply();
}

const AnimatorState* Animator::State() const {
  return controller_ && state_ >= 0 ? &controller_->states[static_cast<size_t>(state_)] : nullptr;
}

// Falls back to 1 without a state, a clip or a positive length, so callers can divide by the
// result.
float Animator::StateLength() const {
  const AnimatorState* s = State();
  return s && s->clip && s->clip->length > 0 ? s->clip->length : 1;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
  AnimatorStateInfo info;
  const AnimatorState* s = State();
  if (!s) return info;
  info.shortNameHash = AnimatorStringToHash(s->name);
  // Chaining the three pieces equals hashing "<layer>.<state>" without building that string.
  info.fullPathHash = static_cast<int>(HashOn(HashOn(HashOn(2166136261u, controller_->layerName), "."), s->name));
  info.length = StateLength();
  // Not wrapped: 5 seconds into a 2 second clip gives 2.5.
  info.normalizedTime = time_ / info.length;
  info.speed = s->speed;
  info.loop = s->loop;
  return info;
}

// state_ is set first because StateLength and Apply read the new state through it.
void Animator::Enter(int state, float normalizedTime) {
  state_ = state;
  time_ = normalizedTime * StateLength();
  Apply();
  // Events at the very start of the state fire on entry.
  if (normalizedTime == 0) RelayEvents(-1, 0);
}

// Takes at most one transition per call. The time is not wrapped, so in a looping state an exit
// time of 0.9 holds from 0.9 onwards, through later cycles too.
bool Animator::TakeTransition() {
  float normalized = time_ / StateLength();
  for (const auto& t : controller_->transitions) {
    if (t.from != AnimatorTransition::kAnyState && t.from != state_) continue;
    if (t.to < 0 || t.to >= static_cast<int>(controller_->states.size())) continue;
    if (t.hasExitTime && normalized < t.exitTime) continue;
    int trigger = t.trigger.empty() ? -1 : TriggerIndex(t.trigger);
    // With neither a usable trigger nor an exit time there is no condition to meet, so the
    // transition is skipped.
    if (trigger < 0 && !t.hasExitTime) continue;
    if (trigger >= 0 && !triggers_[static_cast<size_t>(trigger)]) continue;
    // Consumed before Enter, whose events may reach a receiver that sets the same trigger again;
    // clearing it afterwards would lose that.
    if (trigger >= 0) triggers_[static_cast<size_t>(trigger)] = false;
    // Time run past the exit point is not carried over.
    Enter(t.to, 0);
    return true;
  }
  return false;
}

void Animator::Step(float dt) {
  const AnimatorState* s = State();
  if (!s) return;
  float before = time_;
  time_ += dt * speed_ * s->speed;
  // A receiver may change the state during this call; Apply and TakeTransition fetch the state
  // afresh and so work on the new one.
  RelayEvents(before, time_);
  // The state's pose at this time first, so a clip left at its exit shows its last pose.
  Apply();
  TakeTransition();
}

void Animator::Apply() const {
  const AnimatorState* s = State();
  if (!s || !s->clip) return;
  const AnimationClip& clip = *s->clip;
  const BoundState& b = bound_[static_cast<size_t>(state_)];
  float length = StateLength();
  // With length 2 and time 5, a looping clip is sampled at 1 and a non-looping one at 2. A looping
  // clip exactly at its end samples 0.
  float t = s->loop ? std::fmod(time_, length) : std::min(time_, length);
  // fmod keeps the sign, so a looping clip played backwards to -0.5 with length 2 is sampled at
  // 1.5.
  if (t < 0) t += length;
  for (size_t i = 0; i < clip.curves.size(); ++i) {
    const Target& target = b.curves[i];
    if (!target.transform) continue;
    float v = clip.curves[i].curve.Evaluate(t);
    Transform& tr = *target.transform;
    switch (clip.curves[i].property) {
      case AnimatedProperty::PositionX: case AnimatedProperty::PositionY: case AnimatedProperty::PositionZ: {
        // A curve drives a single component, so the vector is read, changed and written back to
        // keep the other two.
        Vector3 p = tr.LocalPosition();
        (clip.curves[i].property == AnimatedProperty::PositionX ? p.x : clip.curves[i].property == AnimatedProperty::PositionY ? p.y : p.z) = v;
        tr.SetLocalPosition(p);
        break;
      }
      case AnimatedProperty::EulerX: case AnimatedProperty::EulerY: case AnimatedProperty::EulerZ: {
        Vector3 e = tr.LocalEulerAngles();
        (clip.curves[i].property == AnimatedProperty::EulerX ? e.x : clip.curves[i].property == AnimatedProperty::EulerY ? e.y : e.z) = v;
        tr.SetLocalEulerAngles(e);
        break;
      }
      case AnimatedProperty::ScaleX: case AnimatedProperty::ScaleY: case AnimatedProperty::ScaleZ: {
        Vector3 sc = tr.LocalScale();
        (clip.curves[i].property == AnimatedProperty::ScaleX ? sc.x : clip.curves[i].property == AnimatedProperty::ScaleY ? sc.y : sc.z) = v;
        tr.SetLocalScale(sc);
        break;
      }
      case AnimatedProperty::ColorR: case AnimatedProperty::ColorG: case AnimatedProperty::ColorB: case AnimatedProperty::ColorA: {
        if (!target.renderer) break;
        Color c = target.renderer->GetColor();
        auto p = clip.curves[i].property;
        (p == AnimatedProperty::ColorR ? c.r : p == AnimatedProperty::ColorG ? c.g : p == AnimatedProperty::ColorB ? c.b : c.a) = v;
        target.renderer->SetColor(c);
        break;
      }
      case AnimatedProperty::Active:
        // Numeric curves carry on and off as above or up to 0.5; SetActive is called only on a
        // change.
        if (target.object->ActiveSelf() != (v > 0.5f)) target.object->SetActive(v > 0.5f);
        break;
    }
  }
  for (size_t i = 0; i < clip.sprites.size(); ++i) {
    if (!b.sprites[i].renderer) continue;
    // The sprite is set only when it differs from the one shown; an empty curve leaves the
    // renderer alone.
    if (const auto* sprite = SpriteAt(clip.sprites[i], t); sprite && *sprite != b.sprites[i].renderer->GetSprite())
      b.sprites[i].renderer->SetSprite(*sprite);
  }
}

// The interval excludes from and includes to, so an event landing exactly on a step's end fires
// once, not again in the next step. Entry passes -1 so that an event at 0 counts. Standing still
// or running backwards relays nothing.
void Animator::RelayEvents(float from, float to) {
  const AnimatorState* s = State();
  if (!s || !s->clip || s->clip->events.empty() || receivers_.empty() || to <= from) return;
  const AnimationClip& clip = *s->clip;
  float length = StateLength();
  // Each cycle passed over, in order: events in (from, to] of the clip's own time.
  float cycleStart = s->loop ? std::floor(std::max(from, 0.0f) / length) * length : 0;
  if (from < 0) cycleStart = 0;
  // For a looping 2 second clip with an event at 0.5, a step from 1.9 to 2.6 starts at cycle 0,
  // where 0.5 is already past, then fires at 2.5 in the cycle starting at 2.
  for (; cycleStart <= to; cycleStart += length) {
    for (const auto& event : clip.events) {
      float at = cycleStart + event.time;
      bool passed = (at > from || (from < 0 && at >= 0)) && at <= to;
      if (!passed) continue;
      for (auto* receiver : receivers_) receiver->OnAnimationEvent(event);
      if (State() != s) return;  // a receiver changed the state
    }
    if (!s->loop) break;
  }
}

}  // namespace Engine
