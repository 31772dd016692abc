/*
 * Builds animation clips and controllers from asset readers and checks them on the way, so
 * playback gets time-ordered keys and valid state indices. Clips must be built first, because a
 * controller looks up its states' clips by name. Within a controller, states are read before
 * transitions and the default, which are stored as indices into the state list. RejectUnread
 * closes each object, so a new member has to be read before that call.
 */
#include "engine/animation/animation_assets.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace Engine {

namespace {

// The size is written by hand. Too few initialisers would leave entries with an empty name and the
// zero property, PositionX, which an empty property text would then match.
constexpr std::array<std::pair<std::string_view, AnimatedProperty>, 14> kProperties{{
    {"PositionX", AnimatedProperty::PositionX}, {"PositionY", AnimatedProperty::PositionY},
    {"PositionZ", AnimatedProperty::PositionZ}, {"EulerX", AnimatedProperty::EulerX},
    {"EulerY", AnimatedProperty::EulerY}, {"EulerZ", AnimatedProperty::EulerZ},
    {"ScaleX", AnimatedProperty::ScaleX}, {"ScaleY", AnimatedProperty::ScaleY},
    {"ScaleZ", AnimatedProperty::ScaleZ}, {"ColorR", AnimatedProperty::ColorR},
    {"ColorG", AnimatedProperty::ColorG}, {"ColorB", AnimatedProperty::ColorB},
    {"ColorA", AnimatedProperty::ColorA}, {"Active", AnimatedProperty::Active},
}};

std::optional<AnimatedProperty> ParseProperty(std::string_view name) {
  for (const auto& [text, value] : kProperties)
    if (text == name) return value;
  return std::nullopt;
}

enum class Interpolation { Authored, Linear, Constant };
std::optional<Interpolation> ParseInterpolation(std::string_view name) {
  if (name == "authored") return Interpolation::Authored;
  if (name == "linear") return Interpolation::Linear;
  if (name == "constant") return Interpolation::Constant;
  return std::nullopt;
}

AnimationCurve ReadCurve(const AssetReader& r) {
  auto keys = r.Required<CurveKeys>("keys");
  // Equal times pass; only a step backwards fails. Evaluate's binary search relies on this order.
  for (size_t i = 1; i < keys.size(); ++i)
    if (keys[i].time < keys[i - 1].time) r.Fail("keys", "keys out of time order");
  Interpolation interpolation = Interpolation::Authored;
  r.GetEnum("interpolation", interpolation, ParseInterpolation);
  // Each pass sets the two slopes facing one segment, so the first key's inTangent and the last
  // key's outTangent stay as read. Writing i + 1 < size() also keeps an empty list from wrapping
  // below zero.
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    if (interpolation == Interpolation::Constant) {
      keys[i].outTangent = keys[i + 1].inTangent = AnimationCurve::kStep;
    } else if (interpolation == Interpolation::Linear) {
      const float dt = keys[i + 1].time - keys[i].time;
      // Keys (0 s, 0) and (0.6 s, 30) give a slope of 50 per second. Two keys at the same time get
      // 0 instead of a division by zero.
      const float slope = dt > 0 ? (keys[i + 1].value - keys[i].value) / dt : 0;
      keys[i].outTangent = keys[i + 1].inTangent = slope;
    }
  }
  return AnimationCurve(std::move(keys));
}

// Works only once the controller's states are filled in. The index it returns is kept, so states
// must not be reordered or removed afterwards.
int StateIndex(const AssetReader& r, std::string_view key, const AnimatorController& controller) {
  const auto name = r.Required<std::string>(key);
  const int index = controller.FindState(name);
  if (index < 0) r.Fail(key, "no state named '" + name + "'");
  return index;
}

}  // namespace

std::shared_ptr<AnimationClip> ReadAnimationClip(const AssetReader& r, const SpriteLookup& sprites) {
  auto clip = std::make_shared<AnimationClip>();
  r.Require("name", clip->name);
  r.Get("length", clip->length);
  if (clip->length <= 0) r.Fail("length", "a clip lasts more than 0 s");
  for (const auto& c : r.Elements("curves")) {
    PropertyCurve curve;
    c.Get("path", curve.path);
    c.RequireEnum("property", curve.property, ParseProperty);
    curve.curve = ReadCurve(c);
    c.RejectUnread();
    clip->curves.push_back(std::move(curve));
  }
  for (const auto& c : r.Elements("sprites")) {
    SpriteCurve curve;
    c.Get("path", curve.path);
    for (const auto& k : c.Elements("keys")) {
      SpriteKey key;
      k.Require("time", key.time);
      const auto name = k.Required<std::string>("sprite");
      // An empty lookup function is accepted, but then any sprite key fails; a clip without sprite
      // keys still loads.
      key.sprite = sprites ? sprites(name) : nullptr;
      if (!key.sprite) k.Fail("sprite", "no sprite named '" + name + "'");
      // Compares with the last key already stored, so the first key is exempt and equal times are
      // allowed.
      if (!curve.keys.empty() && key.time < curve.keys.back().time) k.Fail("time", "keys out of time order");
      k.RejectUnread();
      curve.keys.push_back(std::move(key));
    }
    c.RejectUnread();
    clip->sprites.push_back(std::move(curve));
  }
  for (const auto& e : r.Elements("events")) {
    AnimationEvent event;
    e.Require("time", event.time);
    e.Require("function", event.functionName);
    e.Get("float", event.floatParameter);
    e.Get("int", event.intParameter);
    e.Get("string", event.stringParameter);
    if (!clip->events.empty() && event.time < clip->events.back().time) e.Fail("time", "events out of time order");
    e.RejectUnread();
    clip->events.push_back(std::move(event));
  }
  r.RejectUnread();
  return clip;
}

std::shared_ptr<AnimatorController> ReadAnimatorController(const AssetReader& r, const ClipsByName& clips) {
  auto controller = std::make_shared<AnimatorController>();
  for (const auto& s : r.Elements("states")) {
    AnimatorState state;
    s.Require("name", state.name);
    // Names must be unique because transitions and the default find their states by name.
    if (controller->FindState(state.name) >= 0) s.Fail("name", "duplicate state '" + state.name + "'");
    if (auto clip = s.Optional<std::string>("clip", ""); !clip.empty()) {
      auto it = clips.find(clip);
      // The next line dereferences `it`, so this code depends on Fail throwing rather than
      // returning. An absent or empty clip name skips the lookup and leaves the state without a
      // clip.
      if (it == clips.end()) s.Fail("clip", "no clip named '" + clip + "'");
      state.clip = it->second;
    }
    s.Get("loop", state.loop);
    s.Get("speed", state.speed);
    s.RejectUnread();
    controller->states.push_back(std::move(state));
  }
  if (controller->states.empty()) r.Fail("states", "a controller has at least one state");
  for (const auto& t : r.Elements("transitions")) {
    AnimatorTransition transition;
    const auto from = t.Required<std::string>("from");
    // "Any" is reserved here even if a state bears that name; as a target it is looked up like any
    // other name.
    transition.from = from == "Any" ? AnimatorTransition::kAnyState : StateIndex(t, "from", *controller);
    transition.to = StateIndex(t, "to", *controller);
    t.Get("trigger", transition.trigger);
    // Presence is recorded separately from the value, so an exit time of 0 still counts as one.
    if (t.Has("exitTime")) {
      transition.hasExitTime = true;
      t.Require("exitTime", transition.exitTime);
    }
    if (transition.trigger.empty() && !transition.hasExitTime) t.Fail("a transition needs a trigger or an exit time");
    t.RejectUnread();
    controller->transitions.push_back(std::move(transition));
  }
  // Index 0 is valid because an empty state list was refused above.
  controller->defaultState = r.Has("default") ? StateIndex(r, "default", *controller) : 0;
  r.RejectUnread();
  return controller;
}

}  // namespace Engine
