// The effect templates, one per effect class, registered under the class's name: the named
// sub-systems in their hierarchy, each emitter's look (shape, lifetime, speed, size, fade,
// rates, bursts) and the effects' default rates read from the effect's parameter asset
// "VFX/<class>" (see effect_values below). Sizes and speeds are world units at the gems'
// reference size (a gem is about 74 units).
#include <map>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/io/editor_asset.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "gems/vfx/effects/effect_templates.h"
#include "gems/vfx/effects/effect_textures.h"
#include "gems/vfx/effects/effects.h"

namespace Velmo::VFX {

namespace {

using Engine::Color;
using Engine::MinMaxCurve;
using EffectMaterials::Picture;
using ParticleShape = Engine::ParticleSystemShapeType;

// The look of one emitter, filled by ReadLook. A range whose key the asset omits keeps the default
// given here. With neither a rate nor a burst, an emitter gives off nothing until its effect sets
// an amount at run time.
struct Look {
  Picture picture = Picture::Dot;
  bool additive = true;
  MinMaxCurve lifetime{0.5f, 1.0f};
  MinMaxCurve speed{10.0f, 40.0f};
  MinMaxCurve size{6.0f, 14.0f};
  MinMaxCurve rotation = 0.0f;
  MinMaxCurve spin = 0.0f;
  // Continuous emission; stays 0 for an emitter that works by its burst alone.
  float rate = 0;
  // Number of particles released at time 0. Emitter sets up no burst at all for 0 or less.
  int burst = 0;
  // The two ends of the start colour, handed to the system as a pair. Effects that call
  // SetStartColor replace them later.
  Color colorA = Color::White(), colorB = Color::White();
  ParticleShape shapeType = ParticleShape::Circle;
  float radius = 10;
  float thickness = 1;
  float arc = 360;
  float shapeRotation = 0;
  float gravity = 0;
  bool loop = true;
  float duration = 1;
  // Exactly 1 leaves the size-over-lifetime module switched off, so particles keep the size they
  // started with.
  float sizeEnd = 1;
  // Fraction of the lifetime at which a particle reaches full opacity. The next key of the fade
  // built in Emitter stands at 0.6, so this has to stay between 0 and 0.6 for the keys to keep
  // their time order.
  float fadeIn = 0.15f;
  int maxParticles = 1000;
};

// Matches the exact, case-sensitive spelling used in the assets and returns nullopt for any other
// name. A new Picture needs a line here, a case in Coverage and an entry in the three arrays of
// effect_textures.cpp, which are indexed by the enum's value.
std::optional<Picture> ParsePicture(std::string_view name) {
  if (name == "Glint") return Picture::Glint;
  if (name == "Dot") return Picture::Dot;
  if (name == "Ring") return Picture::Ring;
  if (name == "Smoke") return Picture::Smoke;
  return std::nullopt;
}

// Covers the shapes an asset may name. Mesh is not one of them: an effect such as
// HighlightParticleSystem::SetGem chooses it at run time, when there is a gem whose mesh can be
// used.
std::optional<ParticleShape> ParseShape(std::string_view name) {
  if (name == "Circle") return ParticleShape::Circle;
  if (name == "Edge") return ParticleShape::Edge;
  if (name == "Rectangle") return ParticleShape::Rectangle;
  if (name == "RectangleEdge") return ParticleShape::RectangleEdge;
  return std::nullopt;
}

// A constant as a number, a range as [min, max].
void GetRange(const Engine::AssetReader& r, std::string_view key, MinMaxCurve& field) {
  // An absent key leaves the caller's default untouched.
  if (!r.Has(key)) return;
  const auto& value = r.Value()[std::string(key)];
  // A plain number becomes a constant, so 12 gives MinMaxCurve(12), while [6, 14] goes on to the
  // pair below and gives 6 to 14.
  if (value.is_number()) {
    field = MinMaxCurve(value.get<float>());
    return;
  }
  const auto pair = r.Required<std::vector<float>>(key);
  // Checked before the indexing below, which needs two entries. The numbers are taken in the order
  // written, so the asset lists the minimum first.
  if (pair.size() != 2) r.Fail(key, "a range is [min, max]");
  field = MinMaxCurve(pair[0], pair[1]);
}

// Reads one emitter entry key by key over Look's defaults. The key strings are the asset format;
// they equal the field names except for "shape", which fills shapeType.
Look ReadLook(const Engine::AssetReader& r) {
  Look l;
  r.GetEnum("picture", l.picture, ParsePicture);
  r.Get("additive", l.additive);
  GetRange(r, "lifetime", l.lifetime);
  GetRange(r, "speed", l.speed);
  GetRange(r, "size", l.size);
  GetRange(r, "rotation", l.rotation);
  GetRange(r, "spin", l.spin);
  r.Get("rate", l.rate);
  r.Get("burst", l.burst);
  r.Get("colorA", l.colorA);
  r.Get("colorB", l.colorB);
  r.GetEnum("shape", l.shapeType, ParseShape);
  r.Get("radius", l.radius);
  r.Get("thickness", l.thickness);
  r.Get("arc", l.arc);
  r.Get("shapeRotation", l.shapeRotation);
  r.Get("gravity", l.gravity);
  r.Get("loop", l.loop);
  r.Get("duration", l.duration);
  r.Get("sizeEnd", l.sizeEnd);
  r.Get("fadeIn", l.fadeIn);
  r.Get("maxParticles", l.maxParticles);
  // Has to stay after the last read, since it turns down keys that no read above asked for. A new
  // field needs its read before this line.
  r.RejectUnread();
  return l;
}

// The parameter asset of one effect template: its emitters' looks by path under the effect
// ("sparkles", "leftEdge/stars") and its default rates by field name.
class EffectValues : public Engine::EditorAsset {
 public:
  // Emitter rebuilds the same keys from the object hierarchy, so renaming a child object in a
  // builder means renaming its key in the asset.
  std::map<std::string, Look> emitters;
  std::map<std::string, float> rates;
  // Width of the halo's background disc. BuildHalo divides by it, so the asset of
  // HaloParticleSystem has to give a value above 0.
  float backgroundSize = 0;

  void Read(const Engine::AssetReader& reader) override {
    const auto list = reader.Object("emitters");
    for (const auto& [path, value] : list.Value().items()) emitters[path] = ReadLook(list.Object(path));
    // Optional, unlike "emitters", because effects such as AuraParticleSystem have no default rate
    // to read.
    if (auto r = reader.OptionalObject("rates"))
      for (const auto& [name, value] : r->Value().items()) rates[name] = r->Required<float>(name);
    reader.Get("backgroundSize", backgroundSize);
    reader.RejectUnread();
  }
};

// One template being built: its root and its values.
struct Build {
  Engine::GameObject& root;
  const EffectValues& values;

  // The root's name picks the asset: a root named HaloParticleSystem reads
  // "VFX/HaloParticleSystem". The root must therefore carry its final name before a Build is made.
  // Only a reference to the values is kept, and each Build lives no longer than one builder call.
  explicit Build(Engine::GameObject& r) : root(r), values(*Engine::EditorAssets::Load<EffectValues>("VFX/" + r.Name())) {}

  // Looks a rate up by its exact key, leading underscore included, as in "_emissionRate". A
  // missing key throws and is reported as "rates._emissionRate", so an effect is not built with a
  // silent rate of 0.
  float Rate(const std::string& name) const {
    auto it = values.rates.find(name);
    if (it == values.rates.end()) throw Engine::AssetError(values.Name(), "rates." + name, "missing required value");
    return it->second;
  }

  // An emitter object `name` under `parent` with its system and renderer, as the asset says.
  Engine::ParticleSystem& Emitter(Engine::GameObject& parent, const std::string& name) const {
    // Climbs from the parent to the root, putting each name in front: "stars" under "leftEdge"
    // becomes "leftEdge/stars", and "stars" directly under the root stays "stars". The parent must
    // be the root or lie below it, or the path would take in names from outside the effect.
    std::string path = name;
    for (Engine::Transform* at = &parent.GetTransform(); at && at != &root.GetTransform(); at = at->Parent())
      path = at->GetGameObject().Name() + "/" + path;
    auto it = values.emitters.find(path);
    // Thrown before the object is created, so a missing entry leaves no half-configured emitter
    // behind.
    if (it == values.emitters.end()) throw Engine::AssetError(values.Name(), "emitters." + path, "missing required value");
    const Look& look = it->second;
    auto& object = Engine::GameObject::Create(name, &parent.GetTransform());
    auto& ps = object.AddComponent<Engine::ParticleSystem>();
    ps.main.duration = look.duration;
    ps.main.loop = look.loop;
    ps.main.startLifetime = look.lifetime;
    ps.main.startSpeed = look.speed;
    ps.main.startSize = look.size;
    ps.main.startRotation = look.rotation;
    ps.main.startColor = Engine::MinMaxGradient(look.colorA, look.colorB);
    ps.main.gravityModifier = look.gravity;
    ps.main.maxParticles = look.maxParticles;
    // In world space, particles already emitted stay where they are when the effect moves, which a
    // trail depends on.
    ps.main.simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    ps.emission.rateOverTime = look.rate;
    // Slot 0 is where DropGemParticleSystem::Awake reads its base count back, so the asset's burst
    // has to go there.
    if (look.burst > 0) ps.emission.SetBurst(0, {0, look.burst});
    ps.shape.type = look.shapeType;
    ps.shape.radius = look.radius;
    ps.shape.radiusThickness = look.thickness;
    ps.shape.arc = look.arc;
    ps.shape.rotation = look.shapeRotation;
    // Every particle fades in and out; colour keys are what the effects rewrite.
    const Engine::Gradient fade({{Color::White(), 0}, {Color::White(), 1}},
                                {{0, 0}, {1, look.fadeIn}, {0.8f, 0.6f}, {0, 1}});
    ps.colorOverLifetime.enabled = true;
    // The alpha keys are {alpha, time}: with fadeIn 0.15 a particle is invisible at birth, opaque
    // at 15% of its life, at 0.8 after 60% and gone at the end. Passing the same gradient twice
    // gives the pair form without any variation between particles.
    ps.colorOverLifetime.color = Engine::MinMaxGradient(fade, fade);
    ps.sizeOverLifetime.enabled = look.sizeEnd != 1;
    ps.sizeOverLifetime.end = look.sizeEnd;
    // Either end differing from 0 switches the spin on, so a range such as [-90, 0] counts as
    // well.
    ps.rotationOverLifetime.enabled = look.spin.constantMax != 0 || look.spin.constantMin != 0;
    ps.rotationOverLifetime.angularVelocity = look.spin;
    // The seed depends only on the two names, so within one run of the program copies of an effect
    // get equal seeds, while "leftEdge/stars" and "rightEdge/stars" are hashed from different
    // strings.
    ps.randomSeed = static_cast<uint32_t>(std::hash<std::string>{}(parent.Name() + "/" + name));
    auto& renderer = object.AddComponent<Engine::ParticleSystemRenderer>();
    // These materials are shared by all emitters with the same picture and mode, so changing a
    // property on one of them changes the look of all the others.
    renderer.SetSharedMaterial(look.additive ? EffectMaterials::Additive(look.picture) : EffectMaterials::Blended(look.picture));
    return ps;
  }
  Engine::ParticleSystem& Emitter(const std::string& name) const { return Emitter(root, name); }
};

// Each builder calls this after creating its emitters, so whatever the component does while being
// added can already find them below the root. Keep that order in new builders.
template <class T>
T& Root(Engine::GameObject& root) {
  return root.AddComponent<T>();
}

// The pattern the other builders vary: load the values, create the emitters, add the effect
// component, then hand it the systems and default rates. The component keeps plain pointers, which
// hold only as long as the emitter objects do.
void BuildPaint(Engine::GameObject& root) {
  const Build b(root);
  auto& sparkles = b.Emitter("sparkles");
  auto& stars = b.Emitter("stars");
  auto& e = Root<PaintParticleSystem>(root);
  e.sparklesSystem = &sparkles, e.starsSystem = &stars;
  e.sparklesDefaultRate = b.Rate("sparklesDefaultRate"), e.starsDefaultRate = b.Rate("starsDefaultRate");
}

// Reads no default rates. The effect works by bursts and takes its base counts and start sizes
// from the systems themselves.
void BuildDropGem(Engine::GameObject& root) {
  const Build b(root);
  auto& sparkles = b.Emitter("sparkles");
  auto& highlights = b.Emitter("highlights");
  auto& e = Root<DropGemParticleSystem>(root);
  e.sparklesSystem = &sparkles, e.hightlightsSystem = &highlights;
  e.Awake();  // its set-up reads the systems just named
}

// Builds one of the eight parts of the frame, turned by `turn` degrees about z. All parts get the
// same three default rates, which PlayOnRect treats as burst totals for the whole frame and splits
// by length. The looks are separate per part, under keys such as "topEdge/sparkles".
void BuildOblongEdge(const Build& b, const std::string& name, float turn) {
  auto& object = Engine::GameObject::Create(name, &b.root.GetTransform());
  object.GetTransform().SetLocalRotation(Engine::Quaternion::FromEulerZ(turn));
  auto& sparkles = b.Emitter(object, "sparkles");
  auto& stars = b.Emitter(object, "stars");
  auto& white = b.Emitter(object, "whiteSparkles");
  auto& part = object.AddComponent<OblongEdgeParticles>();
  part.sparklesSystem = &sparkles, part.starsSystem = &stars, part.whiteSparklesSystem = &white;
  part.sparklesDefaultRate = b.Rate("sparklesDefaultRate"), part.starsDefaultRate = b.Rate("starsDefaultRate");
  part.whiteSparklesDefaultRate = b.Rate("whiteSparklesDefaultRate");
}

void BuildRect(Engine::GameObject& root) {
  const Build b(root);
  // Edges run along their stretch; corners are quarter rims turned to face out.
  BuildOblongEdge(b, "leftEdge", 90);
  // Going anticlockwise from the top right, the corner turns are 0, 90, 180 and 270, which suits a
  // quarter arc that starts along +x when unturned.
  BuildOblongEdge(b, "topLeftCorner", 90);
  BuildOblongEdge(b, "topEdge", 0);
  BuildOblongEdge(b, "topRightCorner", 0);
  BuildOblongEdge(b, "rightEdge", 90);
  BuildOblongEdge(b, "bottomRightCorner", 270);
  BuildOblongEdge(b, "bottomEdge", 0);
  BuildOblongEdge(b, "bottomLeftCorner", 180);
  auto& e = Root<RectParticleSystem>(root);
  // Looks the parts up by the names used above, so a name changed there has to change here too.
  auto part = [&](const char* name) { return root.GetTransform().Find(name)->GetGameObject().GetComponent<OblongEdgeParticles>(); };
  e.leftEdgeParticles = part("leftEdge"), e.topLeftCornerParticles = part("topLeftCorner");
  e.topEdgeParticles = part("topEdge"), e.topRightCornerParticles = part("topRightCorner");
  e.rightEdgeParticles = part("rightEdge"), e.bottomRightCornerParticles = part("bottomRightCorner");
  e.bottomEdgeParticles = part("bottomEdge"), e.bottomLeftCornerParticles = part("bottomLeftCorner");
}

// Makes two groups of three emitters, each under its own child object, because the sweep moves the
// `left` and `right` transforms and not the single emitters. Both sides share the same two rates.
void BuildShowText(Engine::GameObject& root) {
  const Build b(root);
  auto& left = Engine::GameObject::Create("left", &root.GetTransform());
  auto& right = Engine::GameObject::Create("right", &root.GetTransform());
  auto& ls = b.Emitter(left, "sparkles");
  auto& lt = b.Emitter(left, "stars");
  auto& lw = b.Emitter(left, "whiteSparkles");
  auto& rs = b.Emitter(right, "sparkles");
  auto& rt = b.Emitter(right, "stars");
  auto& rw = b.Emitter(right, "whiteSparkles");
  auto& e = Root<ShowTextParticleSystem>(root);
  // Both sides are held as Ref because MoveAnimation tests them again on each frame and ends its
  // sweep when one is gone.
  e._leftSystemsTransform = Engine::Ref<Engine::Transform>(left.GetTransform());
  e._rightSystemsTransforms = Engine::Ref<Engine::Transform>(right.GetTransform());
  e._leftSparklesSystem = &ls, e._leftStarsSystem = &lt, e._leftWhiteSparklesSystem = &lw;
  e._rightSparklesSystem = &rs, e._rightStarsSystem = &rt, e._rightWhiteSparklesSystem = &rw;
  e._emissionRate = b.Rate("_emissionRate"), e._starsEmissionRate = b.Rate("_starsEmissionRate");
}

void BuildAmbientExplosion(Engine::GameObject& root) {
  const Build b(root);
  auto& sparkles = b.Emitter("sparkles");
  auto& stars = b.Emitter("stars");
  auto& white = b.Emitter("whiteSparkles");
  auto& e = Root<AmbientExplosionParticleSystem>(root);
  e._sparklesSystem = &sparkles, e._starsSystem = &stars, e._whiteSparklesSystem = &white;
  // Replaces the first burst of the effect's sub-systems with its own `emission` count, so that
  // count and not the asset's burst decides the amount.
  e.SetEmissionRateRatio(1);
}

void BuildAura(Engine::GameObject& root) {
  const Build b(root);
  auto& halo = b.Emitter("halo");
  Root<AuraParticleSystem>(root)._haloSystem = &halo;
}

// Each of the five emitters gets its own default rate, since SetEmissionRateRatio scales them
// separately from these values.
void BuildDragTrail(Engine::GameObject& root) {
  const Build b(root);
  auto& smoke = b.Emitter("smoke");
  auto& flare = b.Emitter("flare");
  auto& dust = b.Emitter("dust");
  auto& sparkles = b.Emitter("sparkles");
  auto& stars = b.Emitter("stars");
  auto& e = Root<DragTrailParticleSystem>(root);
  e.smokeSystem = &smoke, e.flareSystem = &flare, e.dustSystem = &dust, e.sparklesSystem = &sparkles, e.starsSystem = &stars;
  e.smokeDefaultRate = b.Rate("smokeDefaultRate"), e.flareDefaultRate = b.Rate("flareDefaultRate");
  e.dustDefaultRate = b.Rate("dustDefaultRate"), e.sparklesDefaultRate = b.Rate("sparklesDefaultRate");
  e.starsDefaultRate = b.Rate("starsDefaultRate");
}

// The returned systems are not stored in named fields: the effect reaches them through
// SubParticleSystems, as its SetRadius does.
void BuildFalling(Engine::GameObject& root) {
  const Build b(root);
  b.Emitter("stars");
  b.Emitter("sparkles");
  Root<FallingParticleSystem>(root);
}

void BuildHalo(Engine::GameObject& root) {
  const Build b(root);
  auto& background = Engine::GameObject::Create("background", &root.GetTransform());
  // The picture is 64 pixels wide and drawn at 64 / backgroundSize pixels per unit. A
  // backgroundSize of 128 gives 0.5, hence a disc 128 units across.
  auto& sprite = background.AddComponent<Engine::SpriteRenderer>();
  // A soft disc behind the halo.
  sprite.SetSprite(Engine::Sprite::Create(EffectMaterials::PictureTexture(Picture::Dot), {0, 0, 64, 64}, {0.5f, 0.5f},
                                          64.0f / b.values.backgroundSize));
  // Starts fully transparent; HaloParticleSystem::Play fades it in.
  sprite.SetColor({1, 1, 1, 0});
  auto& slow = b.Emitter("slowHalo");
  auto& halo = b.Emitter("halo");
  auto& stars = b.Emitter("stars");
  auto& sparkles = b.Emitter("sparkles");
  auto& e = Root<HaloParticleSystem>(root);
  e._slowHaloSystem = &slow, e._haloSystem = &halo, e._starsSystem = &stars, e._sparklesSystem = &sparkles;
  e._background = Engine::Ref<Engine::SpriteRenderer>(sprite);
}

// The string given here is also the last part of the asset path, since Build goes by the root's
// name. Renaming an entry means renaming its asset.
void RegisterAll() {
  auto reg = [](const char* name, Engine::Templates::Builder b) { Engine::Templates::Register(name, std::move(b)); };
  reg("PaintParticleSystem", BuildPaint);
  reg("DropGemParticleSystem", BuildDropGem);
  reg("RectParticleSystem", BuildRect);
  reg("ShowTextParticleSystem", BuildShowText);
  reg("AmbientExplosionParticleSystem", BuildAmbientExplosion);
  reg("AuraParticleSystem", BuildAura);
  reg("DragTrailParticleSystem", BuildDragTrail);
  reg("FallingParticleSystem", BuildFalling);
  reg("HaloParticleSystem", BuildHalo);
  reg("GemCardParticleSystem", [](Engine::GameObject& root) {
    const Build b(root);
    auto& a = b.Emitter("sparkles");
    auto& t = b.Emitter("stars");
    auto& w = b.Emitter("whiteSparkles");
    auto& e = Root<GemCardParticleSystem>(root);
    e._sparklesSystem = &a, e._starsSystem = &t, e._whiteSparklesSystem = &w;
  });
  reg("HighlightParticleSystem", [](Engine::GameObject& root) {
    const Build b(root);
    auto& s = b.Emitter("sparkles");
    auto& t = b.Emitter("stars");
    auto& e = Root<HighlightParticleSystem>(root);
    e._sparklesSystem = &s, e._starsSystem = &t;
  });
  // The asset keys follow the field names and not the emitter names: "whiteDefaultRate" belongs to
  // "whiteReflects", and "starsSystemRate" to "stars".
  reg("LaunchCollectedGemParticleSystem", [](Engine::GameObject& root) {
    const Build b(root);
    auto& a = b.Emitter("reflects");
    auto& w = b.Emitter("whiteReflects");
    auto& c = b.Emitter("sparkles");
    auto& d = b.Emitter("stars");
    auto& e = Root<LaunchCollectedGemParticleSystem>(root);
    e._reflects = &a, e._whiteReflects = &w, e._sparklesSystem = &c, e._starsSystem = &d;
    e.reflectsDefaultRate = b.Rate("reflectsDefaultRate"), e.whiteDefaultRate = b.Rate("whiteDefaultRate");
    e.sparklesSystemRate = b.Rate("sparklesSystemRate"), e.starsSystemRate = b.Rate("starsSystemRate");
  });
  // The base rate this effect scales, emissionRate, is not taken from the asset here, unlike the
  // default rates of the effects above.
  reg("SquareBorderParticleSystem", [](Engine::GameObject& root) {
    const Build b(root);
    auto& s = b.Emitter("sparkles");
    Root<SquareBorderParticleSystem>(root).sparklesSystem = &s;
  });
  reg("DragHighlightParticleSystem", [](Engine::GameObject& root) {
    const Build b(root);
    auto& f = b.Emitter("flare");
    auto& e = Root<DragHighlightParticleSystem>(root);
    e.flareSystem = &f, e.flareDefaultRate = b.Rate("flareDefaultRate");
  });
  reg("FanParticleSystem", [](Engine::GameObject& root) {
    const Build b(root);
    auto& f = b.Emitter("flare");
    auto& s = b.Emitter("sparkles");
    auto& t = b.Emitter("stars");
    auto& e = Root<FanParticleSystem>(root);
    e.flareSystem = &f, e.sparklesSystem = &s, e.starsSystem = &t;
  });
  reg("FocusParticleSystem", [](Engine::GameObject& root) {
    const Build b(root);
    auto& s = b.Emitter("stars");
    auto& e = Root<FocusParticleSystem>(root);
    e._starsSystem = &s, e._starsDefaultRate = b.Rate("_starsDefaultRate");
  });
  // The asset's rate for "stars" holds only until PlayOnRect, which works out a new one from the
  // rectangle's area.
  reg("RectStarsParticleSystem", [](Engine::GameObject& root) {
    const Build b(root);
    auto& s = b.Emitter("stars");
    Root<RectStarsParticleSystem>(root).starsParticleSystem = &s;
  });
  reg("StarParticleSystem", [](Engine::GameObject& root) {
    const Build b(root);
    auto& a = b.Emitter("sparkles");
    auto& s = b.Emitter("stars");
    auto& c = b.Emitter("whiteSparkles");
    auto& d = b.Emitter("haloSparkles");
    auto& h = b.Emitter("highlight");
    auto& k = b.Emitter("shock");
    auto& m = b.Emitter("ambientStars");
    auto& t = Root<StarParticleSystem>(root);
    t._sparklesSystem = &a, t._starsSystem = &s, t._whiteSparklesSystem = &c, t._haloSparklesSystem = &d;
    t._highlightSystem = &h, t._shockSystem = &k, t._ambientStars = &m;
  });
  // Registered without its namespace, although the class lives in Velmo::Sparvo.
  reg("SparvoRayParticleSystem", [](Engine::GameObject& root) {
    const Build b(root);
    auto& a = b.Emitter("halo");
    auto& f = b.Emitter("flare");
    auto& c = b.Emitter("stars");
    auto& e = Root<Sparvo::SparvoRayParticleSystem>(root);
    e._haloSystem = &a, e._flareSystem = &f, e._starsSystem = &c;
  });
}

}  // namespace

void RegisterEffectTemplates() {
  // Initialising a function-local static runs RegisterAll on the first call only, and the language
  // makes that hold for concurrent first calls too. The comma expression just supplies a value to
  // store.
  static const bool done = (RegisterAll(), true);
  (void)done;
}

}  // namespace Velmo::VFX
