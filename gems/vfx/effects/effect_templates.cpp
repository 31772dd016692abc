// The effect templates, one per effect class, registered under the class's name: the named
// sub-systems with their shapes, lifetimes, sizes, fades and default rates. Sizes and speeds
// are world units at the gems' reference size (a gem is about 74 units).
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "gems/vfx/effects/effect_textures.h"
#include "gems/vfx/effects/effects.h"
#include "gems/vfx/effects/effect_templates.h"

namespace Velmo::VFX {

namespace {

using Engine::Color;
using Engine::MinMaxCurve;
using Engine::ParticleSystemShapeType;
using EffectMaterials::Picture;
using ParticleShape = Engine::ParticleSystemShapeType;

struct Look {
  Picture picture = Picture::Dot;
  bool additive = true;
  MinMaxCurve lifetime{0.5f, 1.0f};
  MinMaxCurve speed{10.0f, 40.0f};
  MinMaxCurve size{6.0f, 14.0f};
  MinMaxCurve rotation = 0.0f;
  MinMaxCurve spin = 0.0f;
  float rate = 0;
  int burst = 0;
  Color colorA = Color::White(), colorB = Color::White();
  ParticleShape shapeType = ParticleShape::Circle;
  float radius = 10;
  float thickness = 1;
  float gravity = 0;
  bool loop = true;
  float duration = 1;
  float sizeEnd = 1;
  float fadeIn = 0.15f;
  int maxParticles = 1000;
};

// An emitter object `name` under `parent` with its system and renderer.
Engine::ParticleSystem& Emitter(Engine::GameObject& parent, const std::string& name, const Look& look) {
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
  ps.main.simulationSpace = Engine::ParticleSystemSimulationSpace::World;
  ps.emission.rateOverTime = look.rate;
  if (look.burst > 0) ps.emission.SetBurst(0, {0, look.burst});
  ps.shape.type = look.shapeType;
  ps.shape.radius = look.radius;
  ps.shape.radiusThickness = look.thickness;
  // Every particle fades in and out; colour keys are what the effects rewrite.
  const Engine::Gradient fade({{Color::White(), 0}, {Color::White(), 1}},
                              {{0, 0}, {1, look.fadeIn}, {0.8f, 0.6f}, {0, 1}});
  ps.colorOverLifetime.enabled = true;
  ps.colorOverLifetime.color = Engine::MinMaxGradient(fade, fade);
  ps.sizeOverLifetime.enabled = look.sizeEnd != 1;
  ps.sizeOverLifetime.end = look.sizeEnd;
  ps.rotationOverLifetime.enabled = look.spin.constantMax != 0 || look.spin.constantMin != 0;
  ps.rotationOverLifetime.angularVelocity = look.spin;
  ps.randomSeed = static_cast<uint32_t>(std::hash<std::string>{}(parent.Name() + "/" + name));
  auto& renderer = object.AddComponent<Engine::ParticleSystemRenderer>();
  renderer.SetSharedMaterial(look.additive ? EffectMaterials::Additive(look.picture) : EffectMaterials::Blended(look.picture));
  return ps;
}

Look Sparkles() { return {.picture = Picture::Dot, .size = {6.0f, 14.0f}}; }
Look Stars() {
  return {.picture = Picture::Glint, .lifetime = {0.4f, 0.9f}, .size = {10.0f, 22.0f}, .rotation = {0.0f, 90.0f},
          .spin = {-90.0f, 90.0f}, .sizeEnd = 0.4f};
}
Look WhiteSparkles() { return {.picture = Picture::Dot, .size = {3.0f, 7.0f}}; }
Look WithRate(Look l, float rate) {
  l.rate = rate;
  return l;
}
Look OneShot(Look l, int burst, float speedMin, float speedMax) {
  l.burst = burst;
  l.loop = false;
  l.duration = 0.1f;
  l.speed = {speedMin, speedMax};
  return l;
}

template <class T>
T& Root(Engine::GameObject& root) {
  return root.AddComponent<T>();
}

void BuildPaint(Engine::GameObject& root) {
  Look s = WithRate(Sparkles(), 110);
  s.size = {8.0f, 18.0f};
  s.lifetime = {0.5f, 1.1f};
  s.radius = 14;
  s.gravity = -20;  // sparkles drift up a little
  Look t = WithRate(Stars(), 22);
  t.size = {16.0f, 32.0f};
  t.radius = 14;
  auto& sparkles = Emitter(root, "sparkles", s);
  auto& stars = Emitter(root, "stars", t);
  auto& e = Root<PaintParticleSystem>(root);
  e.sparklesSystem = &sparkles, e.starsSystem = &stars;
  e.sparklesDefaultRate = 110, e.starsDefaultRate = 22;
}

void BuildDropGem(Engine::GameObject& root) {
  Look s = OneShot(Sparkles(), 40, 60, 180);
  s.lifetime = {0.35f, 0.8f};
  s.gravity = 120;
  Look h = OneShot(Stars(), 8, 10, 60);
  h.size = {14.0f, 28.0f};
  auto& sparkles = Emitter(root, "sparkles", s);
  auto& highlights = Emitter(root, "highlights", h);
  auto& e = Root<DropGemParticleSystem>(root);
  e.sparklesSystem = &sparkles, e.hightlightsSystem = &highlights;
  e.Awake();  // its set-up reads the systems just named
}

void BuildOblongEdge(Engine::GameObject& parent, const std::string& name, float turn, ParticleShape shape, float arc) {
  auto& object = Engine::GameObject::Create(name, &parent.GetTransform());
  object.GetTransform().SetLocalRotation(Engine::Quaternion::FromEulerZ(turn));
  auto look = [&](Look l) {
    l = OneShot(l, 1, 4, 16);
    l.shapeType = shape;
    l.thickness = 0;
    l.lifetime = {0.6f, 1.2f};
    return l;
  };
  auto& sparkles = Emitter(object, "sparkles", look(Sparkles()));
  auto& stars = Emitter(object, "stars", look(Stars()));
  auto& white = Emitter(object, "whiteSparkles", look(WhiteSparkles()));
  for (auto* ps : {&sparkles, &stars, &white}) ps->shape.arc = arc;
  auto& part = object.AddComponent<OblongEdgeParticles>();
  part.sparklesSystem = &sparkles, part.starsSystem = &stars, part.whiteSparklesSystem = &white;
  part.sparklesDefaultRate = 90, part.starsDefaultRate = 24, part.whiteSparklesDefaultRate = 50;
}

void BuildRect(Engine::GameObject& root) {
  // Edges run along their stretch; corners are quarter rims turned to face out.
  BuildOblongEdge(root, "leftEdge", 90, ParticleShape::Edge, 360);
  BuildOblongEdge(root, "topLeftCorner", 90, ParticleShape::Circle, 90);
  BuildOblongEdge(root, "topEdge", 0, ParticleShape::Edge, 360);
  BuildOblongEdge(root, "topRightCorner", 0, ParticleShape::Circle, 90);
  BuildOblongEdge(root, "rightEdge", 90, ParticleShape::Edge, 360);
  BuildOblongEdge(root, "bottomRightCorner", 270, ParticleShape::Circle, 90);
  BuildOblongEdge(root, "bottomEdge", 0, ParticleShape::Edge, 360);
  BuildOblongEdge(root, "bottomLeftCorner", 180, ParticleShape::Circle, 90);
  auto& e = Root<RectParticleSystem>(root);
  auto part = [&](const char* name) { return root.GetTransform().Find(name)->GetGameObject().GetComponent<OblongEdgeParticles>(); };
  e.leftEdgeParticles = part("leftEdge"), e.topLeftCornerParticles = part("topLeftCorner");
  e.topEdgeParticles = part("topEdge"), e.topRightCornerParticles = part("topRightCorner");
  e.rightEdgeParticles = part("rightEdge"), e.bottomRightCornerParticles = part("bottomRightCorner");
  e.bottomEdgeParticles = part("bottomEdge"), e.bottomLeftCornerParticles = part("bottomLeftCorner");
}

void BuildShowText(Engine::GameObject& root) {
  auto group = [&](const char* name) -> Engine::GameObject& { return Engine::GameObject::Create(name, &root.GetTransform()); };
  auto& left = group("left");
  auto& right = group("right");
  auto build = [](Engine::GameObject& g, Engine::ParticleSystem*& sparkles, Engine::ParticleSystem*& stars,
                  Engine::ParticleSystem*& white) {
    Look s = WithRate(Sparkles(), 160);
    s.speed = {5.0f, 25.0f};
    s.shapeType = ParticleShape::Edge;
    Look t = WithRate(Stars(), 30);
    t.speed = {2.0f, 12.0f};
    t.shapeType = ParticleShape::Edge;
    Look w = WithRate(WhiteSparkles(), 160);
    w.shapeType = ParticleShape::Edge;
    sparkles = &Emitter(g, "sparkles", s);
    stars = &Emitter(g, "stars", t);
    white = &Emitter(g, "whiteSparkles", w);
    // Emitters stand upright: their edge spans the word's height.
    for (auto* ps : {sparkles, stars, white}) ps->shape.rotation = 90;
  };
  Engine::ParticleSystem *ls, *lt, *lw, *rs, *rt, *rw;
  build(left, ls, lt, lw);
  build(right, rs, rt, rw);
  auto& e = Root<ShowTextParticleSystem>(root);
  e._leftSystemsTransform = Engine::Ref<Engine::Transform>(left.GetTransform());
  e._rightSystemsTransforms = Engine::Ref<Engine::Transform>(right.GetTransform());
  e._leftSparklesSystem = ls, e._leftStarsSystem = lt, e._leftWhiteSparklesSystem = lw;
  e._rightSparklesSystem = rs, e._rightStarsSystem = rt, e._rightWhiteSparklesSystem = rw;
  e._emissionRate = 160, e._starsEmissionRate = 30;
}

void BuildAmbientExplosion(Engine::GameObject& root) {
  auto& sparkles = Emitter(root, "sparkles", OneShot(Sparkles(), 300, 60, 220));
  auto& stars = Emitter(root, "stars", OneShot(Stars(), 300, 30, 160));
  auto& white = Emitter(root, "whiteSparkles", OneShot(WhiteSparkles(), 300, 80, 260));
  auto& e = Root<AmbientExplosionParticleSystem>(root);
  e._sparklesSystem = &sparkles, e._starsSystem = &stars, e._whiteSparklesSystem = &white;
  e.SetEmissionRateRatio(1);
}

void BuildAura(Engine::GameObject& root) {
  Look halo{.picture = Picture::Dot, .lifetime = {0.8f, 1.2f}, .speed = 0.0f, .size = {90.0f, 130.0f}, .rate = 6,
            .radius = 2, .sizeEnd = 1.4f, .fadeIn = 0.4f};
  auto& haloSystem = Emitter(root, "halo", halo);
  Root<AuraParticleSystem>(root)._haloSystem = &haloSystem;
}

void BuildDragTrail(Engine::GameObject& root) {
  Look smoke{.picture = Picture::Smoke, .additive = false, .lifetime = {0.6f, 1.0f}, .speed = {2.0f, 10.0f},
             .size = {18.0f, 30.0f}, .rate = 20, .sizeEnd = 1.8f};
  Look flare{.picture = Picture::Dot, .lifetime = {0.2f, 0.3f}, .speed = 0.0f, .size = {30.0f, 40.0f}, .rate = 20, .radius = 1};
  Look dust = WithRate(WhiteSparkles(), 40);
  dust.additive = false;
  auto& e = [&]() -> DragTrailParticleSystem& {
    auto& s = Emitter(root, "smoke", smoke);
    auto& f = Emitter(root, "flare", flare);
    auto& d = Emitter(root, "dust", dust);
    auto& sp = Emitter(root, "sparkles", WithRate(Sparkles(), 50));
    auto& st = Emitter(root, "stars", WithRate(Stars(), 10));
    auto& t = Root<DragTrailParticleSystem>(root);
    t.smokeSystem = &s, t.flareSystem = &f, t.dustSystem = &d, t.sparklesSystem = &sp, t.starsSystem = &st;
    return t;
  }();
  e.smokeDefaultRate = 20, e.flareDefaultRate = 20, e.dustDefaultRate = 40, e.sparklesDefaultRate = 50, e.starsDefaultRate = 10;
}

void BuildFalling(Engine::GameObject& root) {
  Look fall = WithRate(Stars(), 18);
  fall.gravity = 60;
  fall.lifetime = {1.5f, 2.5f};
  fall.speed = {0.0f, 10.0f};
  fall.radius = 200;
  Emitter(root, "stars", fall);
  Emitter(root, "sparkles", [&] { Look l = fall; l.picture = Picture::Dot; l.size = {4.0f, 9.0f}; l.rate = 30; return l; }());
  Root<FallingParticleSystem>(root);
}

void BuildHalo(Engine::GameObject& root) {
  auto& background = Engine::GameObject::Create("background", &root.GetTransform());
  auto& sprite = background.AddComponent<Engine::SpriteRenderer>();
  // A soft disc about 260 units across behind the halo.
  sprite.SetSprite(Engine::Sprite::Create(EffectMaterials::PictureTexture(Picture::Dot), {0, 0, 64, 64}, {0.5f, 0.5f},
                                          64.0f / 260));
  sprite.SetColor({1, 1, 1, 0});
  Look slow{.picture = Picture::Ring, .lifetime = {1.4f, 1.8f}, .speed = 0.0f, .size = {160.0f, 200.0f}, .rate = 2,
            .radius = 1, .sizeEnd = 1.3f, .fadeIn = 0.4f};
  Look halo = slow;
  halo.picture = Picture::Dot;
  halo.rate = 3;
  auto& a = Emitter(root, "slowHalo", slow);
  auto& b = Emitter(root, "halo", halo);
  auto& c = Emitter(root, "stars", WithRate(Stars(), 8));
  auto& d = Emitter(root, "sparkles", OneShot(Sparkles(), 40, 40, 120));
  d.main.loop = true;
  auto& e = Root<HaloParticleSystem>(root);
  e._slowHaloSystem = &a, e._haloSystem = &b, e._starsSystem = &c, e._sparklesSystem = &d;
  e._background = Engine::Ref<Engine::SpriteRenderer>(sprite);
}

void BuildSimple3(Engine::GameObject& root, PS& sparkles, PS& stars, PS& white, float rate) {
  sparkles = &Emitter(root, "sparkles", WithRate(Sparkles(), rate));
  stars = &Emitter(root, "stars", WithRate(Stars(), rate / 4));
  white = &Emitter(root, "whiteSparkles", WithRate(WhiteSparkles(), rate / 2));
}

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
    PS a, b, c;
    BuildSimple3(root, a, b, c, 50);
    for (PS ps : {a, b, c}) ps->shape.type = ParticleShape::Edge;
    auto& e = Root<GemCardParticleSystem>(root);
    e._sparklesSystem = a, e._starsSystem = b, e._whiteSparklesSystem = c;
  });
  reg("HighlightParticleSystem", [](Engine::GameObject& root) {
    auto& s = Emitter(root, "sparkles", WithRate(Sparkles(), 30));
    auto& t = Emitter(root, "stars", WithRate(Stars(), 6));
    auto& e = Root<HighlightParticleSystem>(root);
    e._sparklesSystem = &s, e._starsSystem = &t;
  });
  reg("LaunchCollectedGemParticleSystem", [](Engine::GameObject& root) {
    Look reflects{.picture = Picture::Glint, .size = {20.0f, 34.0f}, .rate = 10, .radius = 20};
    auto& a = Emitter(root, "reflects", reflects);
    auto& b = Emitter(root, "whiteReflects", WithRate(reflects, 6));
    auto& c = Emitter(root, "sparkles", WithRate(Sparkles(), 60));
    auto& d = Emitter(root, "stars", WithRate(Stars(), 12));
    auto& e = Root<LaunchCollectedGemParticleSystem>(root);
    e._reflects = &a, e._whiteReflects = &b, e._sparklesSystem = &c, e._starsSystem = &d;
    e.reflectsDefaultRate = 10, e.whiteDefaultRate = 6, e.sparklesSystemRate = 60, e.starsSystemRate = 12;
  });
  reg("SquareBorderParticleSystem", [](Engine::GameObject& root) {
    Look l = WithRate(Sparkles(), 600);
    l.shapeType = ParticleShape::RectangleEdge;
    l.speed = {0.0f, 6.0f};
    auto& s = Emitter(root, "sparkles", l);
    Root<SquareBorderParticleSystem>(root).sparklesSystem = &s;
  });
  reg("DragHighlightParticleSystem", [](Engine::GameObject& root) {
    auto& f = Emitter(root, "flare", WithRate(Look{.speed = {0.0f, 5.0f}, .size = {20.0f, 30.0f}}, 20));
    auto& e = Root<DragHighlightParticleSystem>(root);
    e.flareSystem = &f, e.flareDefaultRate = 20;
  });
  reg("FanParticleSystem", [](Engine::GameObject& root) {
    auto& f = Emitter(root, "flare", WithRate(Look{.size = {30.0f, 50.0f}}, 8));
    auto& s = Emitter(root, "sparkles", WithRate(Sparkles(), 40));
    auto& t = Emitter(root, "stars", WithRate(Stars(), 10));
    auto& e = Root<FanParticleSystem>(root);
    e.flareSystem = &f, e.sparklesSystem = &s, e.starsSystem = &t;
  });
  reg("FocusParticleSystem", [](Engine::GameObject& root) {
    Look l = WithRate(Stars(), 24);
    l.thickness = 0;
    l.speed = {-30.0f, -10.0f};
    auto& s = Emitter(root, "stars", l);
    auto& e = Root<FocusParticleSystem>(root);
    e._starsSystem = &s, e._starsDefaultRate = 24;
  });
  reg("RectStarsParticleSystem", [](Engine::GameObject& root) {
    Look l = WithRate(Stars(), 7);
    l.shapeType = ParticleShape::Rectangle;
    l.speed = {0.0f, 4.0f};
    l.lifetime = {1.0f, 2.0f};
    auto& s = Emitter(root, "stars", l);
    Root<RectStarsParticleSystem>(root).starsParticleSystem = &s;
  });
  reg("StarParticleSystem", [](Engine::GameObject& root) {
    auto& e = [&]() -> StarParticleSystem& {
      auto& a = Emitter(root, "sparkles", OneShot(Sparkles(), 300, 40, 160));
      auto& b = Emitter(root, "stars", OneShot(Stars(), 300, 20, 120));
      auto& c = Emitter(root, "whiteSparkles", OneShot(WhiteSparkles(), 300, 60, 200));
      auto& d = Emitter(root, "haloSparkles", OneShot(Sparkles(), 50, 10, 40));
      auto& h = Emitter(root, "highlight", OneShot(Look{.picture = Picture::Glint, .size = 30.0f}, 1, 0, 0));
      auto& s = Emitter(root, "shock", OneShot(Look{.picture = Picture::Ring, .size = 30.0f, .sizeEnd = 3}, 1, 0, 0));
      auto& m = Emitter(root, "ambientStars", WithRate(Stars(), 25));
      auto& t = Root<StarParticleSystem>(root);
      t._sparklesSystem = &a, t._starsSystem = &b, t._whiteSparklesSystem = &c, t._haloSparklesSystem = &d;
      t._highlightSystem = &h, t._shockSystem = &s, t._ambientStars = &m;
      return t;
    }();
    (void)e;
  });
  reg("SparvoRayParticleSystem", [](Engine::GameObject& root) {
    Look halo{.picture = Picture::Dot, .lifetime = {0.6f, 0.9f}, .speed = 0.0f, .size = {70.0f, 90.0f}, .rate = 5, .radius = 1};
    Look flare{.picture = Picture::Glint, .lifetime = {0.3f, 0.5f}, .speed = 0.0f, .size = {60.0f, 100.0f},
               .rotation = {0.0f, 90.0f}, .rate = 6, .radius = 1};
    auto& a = Emitter(root, "halo", halo);
    auto& b = Emitter(root, "flare", flare);
    auto& c = Emitter(root, "stars", WithRate(Stars(), 12));
    auto& e = Root<Sparvo::SparvoRayParticleSystem>(root);
    e._haloSystem = &a, e._flareSystem = &b, e._starsSystem = &c;
  });
}

}  // namespace

void RegisterEffectTemplates() {
  static const bool done = (RegisterAll(), true);
  (void)done;
}

}  // namespace Velmo::VFX
