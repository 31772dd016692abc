#pragma once
// The effect catalogue: every kind of pooled effect, each a GemParticleSystem whose template
// (effect_templates.cpp, registered under the class's name) holds the named sub-systems.
// The operations only rewrite colours, shapes, rates, bursts and positions of those systems.
//
// The sparkle ramp of a colour c on a system: colour over lifetime random between the lower
// gradient (doubly pale c at 0.4, white at 0.8) and the upper one (c at 0.4, white at 0.8).
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/sprite_renderer.h"
#include "gems/vfx/gem_particle_system.h"
#include "gems/vfx/particle_extensions.h"

namespace Engine {
class Transform;
}
namespace Engine::UI {
class RectTransform;
class Label;
}  // namespace Engine::UI
namespace Velmo::Gems {
class Gem;
struct GemInfos;
}  // namespace Velmo::Gems

namespace Velmo::VFX {

using PS = Engine::ParticleSystem*;

// The sparkle ramp of c on the system (see above), and its variant with given lower keys.
void SparkleRamp(Engine::ParticleSystem& system, Engine::Color c);

class AmbientExplosionParticleSystem : public GemParticleSystem {
 public:
  PS _sparklesSystem = nullptr, _starsSystem = nullptr, _whiteSparklesSystem = nullptr;
  int emission = 300;
  void SetColor(Engine::Color c);
  void SetEmissionRateRatio(float r);
  void SetRadius(float radius);
  void SetSpeedMultiplier(float m);
  void ResetValues();
};

class AuraParticleSystem : public GemParticleSystem {
 public:
  PS _haloSystem = nullptr;
  void SetColor(Engine::Color c);
};

class DragHighlightParticleSystem : public GemParticleSystem {
 public:
  PS flareSystem = nullptr;
  float flareDefaultRate = 0;
  void PlayOn(Gems::Gem& gem);
  void SetGem(Gems::Gem& gem);
  void SetEmissionRateRatio(float r);
};

class DragTrailParticleSystem : public GemParticleSystem {
 public:
  PS smokeSystem = nullptr, flareSystem = nullptr, dustSystem = nullptr, sparklesSystem = nullptr, starsSystem = nullptr;
  float smokeDefaultRate = 0, flareDefaultRate = 0, dustDefaultRate = 0, sparklesDefaultRate = 0, starsDefaultRate = 0;
  void SetGemInfos(Gems::Gem& gem);
  void SetColor(Engine::Color c);
  void SetSize(float radius);
  void SetEmissionRateRatio(float r);
};

class DropGemParticleSystem : public GemParticleSystem {
 public:
  float density = 1;
  float defaultVroskSize = 73;
  PS sparklesSystem = nullptr, hightlightsSystem = nullptr;
  // Fixed by the first drop effect created in the run (the template's first bursts).
  static inline float sparklesEmission = 0, highlightsEmission = 0;
  // Refreshed from the template at every creation.
  static inline Engine::MinMaxCurve sparklesStartSize, highlightsStartSize;

  void Awake() override;
  float Density() const { return density; }
  void SetDensity(float d) { density = d; }
  void PlayOn(Gems::Gem& gem, bool attach);
  void SetGem(Gems::Gem& gem);
  void UpdateEmission(float scale);
  void SetParticleScale(float s);
};

class FallingParticleSystem : public GemParticleSystem {
 public:
  void SetRadius(float radius);
};

class FanParticleSystem : public GemParticleSystem {
 public:
  PS flareSystem = nullptr, sparklesSystem = nullptr, starsSystem = nullptr;
  void SetColor(Engine::Color c);
};

class FocusParticleSystem : public GemParticleSystem {
 public:
  PS _starsSystem = nullptr;
  float _starsDefaultRate = 0;
  void SetRadius(float radius);
  void PlayOn(Engine::Transform& transform);
};

class GemCardParticleSystem : public GemParticleSystem {
 public:
  PS _sparklesSystem = nullptr, _starsSystem = nullptr, _whiteSparklesSystem = nullptr;
  void SetWidth(float w);
  void SetColor(Engine::Color c);
};

class HaloParticleSystem : public GemParticleSystem {
 public:
  PS _slowHaloSystem = nullptr, _haloSystem = nullptr, _starsSystem = nullptr, _sparklesSystem = nullptr;
  Engine::Ref<Engine::SpriteRenderer> _background;
  void SetColor(Engine::Color c);
  void SetRadius(float radius);
  void SetBackgroundDepth(const std::string& layer, int order);
  void SetBurstTiming(float startDelay, float interval);
  void ToggleSparkles(bool enable);
  void Play() override;
  void Stop() override;
  void OnReturnedToPool() override;

 private:
  Engine::Routine BackgroundFade(float to, float duration);
};

class HighlightParticleSystem : public GemParticleSystem {
 public:
  PS _sparklesSystem = nullptr, _starsSystem = nullptr;
  void SetGem(Gems::Gem& gem);
  void SetColor(Engine::Color c);
  void SetRadius(float radius);
  void PlayOn(Gems::Gem& gem);
};

class LaunchCollectedGemParticleSystem : public GemParticleSystem {
 public:
  PS _reflects = nullptr, _whiteReflects = nullptr, _sparklesSystem = nullptr, _starsSystem = nullptr;
  float reflectsDefaultRate = 0, whiteDefaultRate = 0, sparklesSystemRate = 0, starsSystemRate = 0;
  void PlayOn(Gems::Gem& gem);
  void SetGem(Gems::Gem& gem);
  void SetEmissionRateRatio(float r);
};

class PaintParticleSystem : public GemParticleSystem {
 public:
  PS sparklesSystem = nullptr, starsSystem = nullptr;
  float sparklesDefaultRate = 0, starsDefaultRate = 0;
  void SetGemInfos(const Gems::GemInfos& record);
  void SetColor(Engine::Color c);
  using GemParticleSystem::Stop;
  // Every sub-system stops with its children; with clear the live particles vanish at once.
  void Stop(bool clear);
  void SetEmissionRateRatio(float r);
  // Sparkles on (layer, order), stars on (layer, order + 1).
  void SetDepth(const std::string& layer, int order);
};

// One stretch of a sparkle frame: three emitters sharing the default count by a ratio.
class OblongEdgeParticles : public Engine::Component {
 public:
  PS sparklesSystem = nullptr, starsSystem = nullptr, whiteSparklesSystem = nullptr;
  float sparklesDefaultRate = 0, starsDefaultRate = 0, whiteSparklesDefaultRate = 0;
  PS SparklesSystem() const { return sparklesSystem; }
  PS StarsSystem() const { return starsSystem; }
  PS WhiteSparklesSystem() const { return whiteSparklesSystem; }
  std::vector<PS> particleSystems() const { return {sparklesSystem, starsSystem, whiteSparklesSystem}; }
  void SetBurstAmountRatio(float r);
  void SetColor(Engine::Color c);
  void SetShapeRadius(float radius);
};

class RectParticleSystem : public GemParticleSystem {
 public:
  OblongEdgeParticles *topLeftCornerParticles = nullptr, *topRightCornerParticles = nullptr,
                      *bottomLeftCornerParticles = nullptr, *bottomRightCornerParticles = nullptr,
                      *leftEdgeParticles = nullptr, *topEdgeParticles = nullptr, *rightEdgeParticles = nullptr,
                      *bottomEdgeParticles = nullptr;
  void PlayOnRect(Engine::UI::RectTransform& rect, float cornerRadius, Engine::Color c);

  // The frame's layout for a rectangle of w x h with corner radius r: the straight
  // half-lengths (never negative), and each stretch's share of the default count (all zero
  // for an empty frame).
  struct Layout {
    float a = 0, b = 0, r = 0;
    float edgeX = 0, edgeY = 0, corner = 0;  // left/right edge, top/bottom edge, one corner
  };
  static Layout ComputeLayout(float w, float h, float r);
};

class RectStarsParticleSystem : public GemParticleSystem {
 public:
  PS starsParticleSystem = nullptr;
  float starsEmissionRate = 7;
  void PlayOnRect(Engine::UI::RectTransform& rect, float density);
  void RestartParticlesDeterministically();
  void SetMaskable(bool enable);
};

class ShowTextParticleSystem : public GemParticleSystem {
 public:
  Engine::Ref<Engine::Transform> _leftSystemsTransform, _rightSystemsTransforms;
  PS _leftSparklesSystem = nullptr, _leftStarsSystem = nullptr, _leftWhiteSparklesSystem = nullptr;
  PS _rightSparklesSystem = nullptr, _rightStarsSystem = nullptr, _rightWhiteSparklesSystem = nullptr;
  float _emissionRate = 0, _starsEmissionRate = 0;
  static constexpr float kSweepDuration = 0.7f;

  void PlayOn(Engine::UI::Label& text);
  void PlayOn(Engine::UI::RectTransform& rect, Engine::Color c, float width, float height);
  void PlayOn(Engine::Transform& transform, Engine::Color c, float width, float height);
  void PlayOn(Engine::Vector3 position, Engine::Quaternion rotation, Engine::Color c, float width, float height);
  void SetColor(Engine::Color c);
  void SetWordHeight(float h);
  void SetEmissionRateRatio(float r);
  void OnReturnedToPool() override;
  // The emitters' height factor at time t of a sweep of duration d: an in-out sine rise over
  // the first half, a linear fall over the second.
  static float HeightFactor(float t, float d);

 private:
  Engine::Routine MoveAnimation(float duration, float width, float height);
};

class SquareBorderParticleSystem : public GemParticleSystem {
 public:
  PS sparklesSystem = nullptr;
  float emissionRate = 600;
  void SetColor(Engine::Color c);
  void SetSize(float x, float y);
  void SetEmissionRateRatio(float r);
};

class StarParticleSystem : public GemParticleSystem {
 public:
  PS _sparklesSystem = nullptr, _starsSystem = nullptr, _whiteSparklesSystem = nullptr, _haloSparklesSystem = nullptr,
     _highlightSystem = nullptr, _shockSystem = nullptr, _ambientStars = nullptr;
  int emission = 300;
  void SetColor(Engine::Color c);
  void SetEmissionRateRatio(float r);
  void SetStarSize(float s);
  void SetSpeedMultiplier(float m);
  void SetMaskable(bool enable);
  void ResetValues();
};

}  // namespace Velmo::VFX

namespace Velmo::Sparvo {

class SparvoRayParticleSystem : public VFX::GemParticleSystem {
 public:
  VFX::PS _haloSystem = nullptr, _flareSystem = nullptr, _starsSystem = nullptr;
  void SetColor(Engine::Color c);
};

}  // namespace Velmo::Sparvo
