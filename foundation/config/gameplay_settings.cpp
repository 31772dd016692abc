/*
 * Turns the JSON text of the tuning asset into a Settings value and keeps one such value per
 * application. Read starts from the defaults and lets a GroupReader overwrite the members that the
 * text gives, group by group. Conversion errors pick up the dotted path of their member on the way
 * out, and the resource name last. Instance does the loading and hands out the kept value.
 */
#include "foundation/config/gameplay_settings.h"

#include <optional>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/io/json.h"
#include "engine/io/resources.h"

namespace {

using Engine::Json::Value;

constexpr const char* kResource = "Settings";

// The empty optional means not loaded yet, which a Settings full of defaults could not express.
struct SettingsState final : Engine::Service {
  std::optional<Settings> settings;
};

// Reads the members of one group that are present; `path` names the group in errors.
class GroupReader {
 public:
  // The key is the part of the path after its last dot: "byNumbersState.focus_slot_tween_config"
  // looks up "focus_slot_tween_config". For "viewport" rfind gives npos, npos + 1 wraps to 0, and
  // the whole path is the key. The lookup uses path_ because the parameter has already been moved
  // from.
  GroupReader(const Value& parent, std::string path) : path_(std::move(path)) {
    const Value* group = Engine::Json::Find(parent, path_.substr(path_.rfind('.') + 1));
    // A null group counts as absent, but a group of another kind is an error, not a reason to use
    // the defaults.
    if (group && !group->is_null()) {
      if (!group->is_object()) throw Engine::JsonError("'" + path_ + "' must be an object.");
      group_ = group;
    }
  }
  const Value* Group() const { return group_; }
  const std::string& Path() const { return path_; }

  // Reads one member and returns the reader, so that calls can be chained. An absent or null
  // member leaves the field as it was, and so does an absent group, for the whole chain.
  template <class T>
  GroupReader& operator()(const char* key, T& field) {
    if (!group_) return *this;
    const Value* member = Engine::Json::Find(*group_, key);
    if (!member || member->is_null()) return *this;
    try {
      // Both coordinates are required once the vector is present; there is no default for a single
      // one.
      if constexpr (std::is_same_v<T, Engine::Vector2>) {
        field = {Engine::Json::Required<float>(*member, "x"), Engine::Json::Required<float>(*member, "y")};
      } else if constexpr (std::is_same_v<T, int>) {
        field = Engine::Json::To<int32_t>(*member);
      } else {
        field = Engine::Json::To<T>(*member);
      }
    } catch (const std::exception& e) {
      // Adds the place to the message, for example 'misc.tap_max_duration' followed by the cause.
      throw Engine::JsonError("'" + path_ + "." + key + "': " + e.what());
    }
    return *this;
  }

 private:
  std::string path_;
  // Points into the parsed document, which must therefore outlive the reader.
  const Value* group_ = nullptr;
};

// Reads a tween nested in a group. The early return is needed because the nested reader takes the
// parent's object by reference, and an absent parent has none.
void ReadTween(const GroupReader& parent, const char* key, TweenConfig& c) {
  if (!parent.Group()) return;
  GroupReader(*parent.Group(), parent.Path() + "." + key)("ease", c.ease)("duration", c.duration)("delay", c.delay)(
      "loop", c.loop)("loopType", c.loopType);
}

}  // namespace

// An empty object gives the plain defaults. A key that no call below asks for is passed over
// without an error.
Settings Settings::Read(std::string_view text) {
  Settings s;
  try {
    const Value root = Engine::Json::Parse(text);
    if (!root.is_object()) throw Engine::JsonError("The document is not a JSON object.");

    // Keys are matched exactly as spelled here. Changing one, such as
    // "sparvoComleteFadeToBlackEase", makes a resource with the present spelling fall back to the
    // default without any message.
    auto& b = s.byNumbersState;
    // This reader has a name because ReadTween needs it again as the parent; the other groups make
    // do with temporaries.
    GroupReader byNumbers(root, "byNumbersState");
    byNumbers("maxIntroTutorial", b.maxIntroTutorial)("draggedGemOffset", b.draggedGemOffset)(
        "draggedGemMaxVelocity", b.draggedGemMaxVelocity)("draggedCoeff", b.draggedCoeff)(
        "gem_remove_touch_duration", b.gem_remove_touch_duration)("focus_slot_size_target", b.focus_slot_size_target)(
        "focus_slot_animation_min_delta_angle", b.focus_slot_animation_min_delta_angle)(
        "focus_slot_animation_max_delta_angle", b.focus_slot_animation_max_delta_angle)(
        "sparvoCompleteResetZoomDuration", b.sparvoCompleteResetZoomDuration)(
        "sparvoCompleteResetZoomEase", b.sparvoCompleteResetZoomEase)("sparvoAutoZoom", b.sparvoAutoZoom)(
        "sparvoCompleteFadeToBlackDuration", b.sparvoCompleteFadeToBlackDuration)(
        "sparvoComleteFadeToBlackEase", b.sparvoComleteFadeToBlackEase)(
        "congratsMessageDisplayDuration", b.congratsMessageDisplayDuration)(
        "symbolismMessageDisplayDuration", b.symbolismMessageDisplayDuration)(
        "unlockedGemsMessageDisplayDuration", b.unlockedGemsMessageDisplayDuration);
    ReadTween(byNumbers, "focus_slot_tween_config", b.focus_slot_tween_config);

    auto& v = s.viewport;
    GroupReader(root, "viewport")("sparvo_import_scale", v.sparvo_import_scale)("size", v.size)(
        "screen_ratio", v.screen_ratio)("default_gem_size", v.default_gem_size)(
        "sparvo_complete_reset_viewport_duration", v.sparvo_complete_reset_viewport_duration)(
        "sparvo_complete_reset_viewport_ease", v.sparvo_complete_reset_viewport_ease);

    auto& g = s.gemAnimation;
    GroupReader(root, "gemAnimation")("gemToShopDuration", g.gemToShopDuration)("gemToShopEase", g.gemToShopEase)(
        "gemMoveDuration", g.gemMoveDuration)("influencePointOffset", g.influencePointOffset)(
        "gemMoveMinBezierRange", g.gemMoveMinBezierRange)("gemMoveMaxBezierRange", g.gemMoveMaxBezierRange)(
        "gemMoveEasing", g.gemMoveEasing)("gemScaleEasing", g.gemScaleEasing)("gemRotateEasing", g.gemRotateEasing)(
        "gemOscillationDuration", g.gemOscillationDuration)("gemShakeMinStrength", g.gemShakeMinStrength)(
        "gemShakeMaxStrength", g.gemShakeMaxStrength)("gemShakeMinVibrato", g.gemShakeMinVibrato)(
        "gemShakeMaxVibrato", g.gemShakeMaxVibrato)("gemShakeMinRandomness", g.gemShakeMinRandomness)(
        "gemShakeMaxRandomness", g.gemShakeMaxRandomness)("gemOscillationMinStrength", g.gemOscillationMinStrength)(
        "gemOscillationMaxStrengh", g.gemOscillationMaxStrengh)("gemOscillationMinVibrato", g.gemOscillationMinVibrato)(
        "gemOscillationMaxVibrato", g.gemOscillationMaxVibrato)("magic_fill_gem_duration", g.magic_fill_gem_duration)(
        "magic_fill_max_duration", g.magic_fill_max_duration)("magic_fill_ease", g.magic_fill_ease);

    auto& m = s.misc;
    GroupReader(root, "misc")("tap_max_duration", m.tap_max_duration)("default_finger_radius", m.default_finger_radius)(
        "finger_radius_offset", m.finger_radius_offset)("finger_radius_factor", m.finger_radius_factor)(
        "rtree_scale_Factor", m.rtree_scale_Factor)("defaultMessagePopupDuration", m.defaultMessagePopupDuration);
  } catch (const Engine::JsonError& e) {
    // Puts the resource name in front, as in "Settings: 'viewport' must be an object."
    throw std::runtime_error(std::string(kResource) + ": " + e.what());
  }
  return s;
}

const Settings& Settings::Instance() {
  auto& state = Engine::Application::Current().GetService<SettingsState>();
  if (!state.settings) {
    const auto text = Engine::Resources::LoadText(kResource);
    if (!text) throw std::runtime_error(std::string(kResource) + ": the packaged resource is missing");
    // The value is stored only after Read has succeeded, so a failed load leaves the optional
    // empty and the next call tries again.
    state.settings = Read(*text);
  }
  return *state.settings;
}
