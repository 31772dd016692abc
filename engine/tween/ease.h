#pragma once
// The eases of the tween library, by the names assets and code use. Values 1 to 30 follow the
// families Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce, each In, Out and
// InOut; 0 is Linear. The curves themselves are Engine::Easing's.
#include <functional>
#include <optional>
#include <string_view>

namespace Engine {

enum class Ease {
  Linear = 0,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr int kEaseCount = 31;

// A custom ease: eased position from a position in 0..1 (an authored curve, for instance).
using EaseFunction = std::function<float(float)>;

// The eased position of k; k is clamped to 0..1 first, and the ends are exactly 0 and 1.
float Evaluate(Ease ease, float k);

// "OutBack"; for values outside the enumeration, "Linear".
std::string_view EaseName(Ease ease);

// The ease of a value read as an integer; out of range gives Linear.
Ease EaseFromValue(int value);

// Reads an ease name: case is ignored, as are '-', '_' and blanks, so "OutBack", "outback"
// and "out-back" all read OutBack. Nothing for an unknown name.
std::optional<Ease> TryParseEase(std::string_view name);
// The same, with the given fallback (Linear unless told) for an unknown name.
Ease ParseEase(std::string_view name, Ease fallback = Ease::Linear);

}  // namespace Engine
