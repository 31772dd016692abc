#include "tools/puppet_builder/characters.h"

#include <functional>

#include "tools/puppet_builder/parts.h"

namespace PuppetBuilder {

namespace {

using Engine::Json::Value;
using Keys = std::vector<std::pair<float, float>>;

// --- clips ---

Value Curve(const std::string& path, const std::string& property, const Keys& keys, const char* interpolation = nullptr) {
  Value list = Value::array();
  for (const auto& [t, v] : keys) list.push_back({{"time", t}, {"value", v}});
  Value curve = {{"path", path}, {"property", property}, {"keys", list}};
  if (interpolation) curve["interpolation"] = interpolation;
  return curve;
}

Value Swap(const std::string& path, const std::vector<std::pair<float, std::string>>& keys) {
  Value list = Value::array();
  for (const auto& [t, sprite] : keys) list.push_back({{"time", t}, {"sprite", sprite}});
  return {{"path", path}, {"keys", list}};
}

Value Sound(float time, const std::string& id) { return {{"time", time}, {"function", "PlaySound"}, {"string", id}}; }

struct Clip {
  std::string name;
  float length;
  std::vector<Value> curves, sprites, events;
  Value Json() const {
    Value clip = {{"name", name}, {"length", length}};
    clip["curves"] = Value::array();
    for (const auto& c : curves) clip["curves"].push_back(c);
    if (!sprites.empty()) {
      clip["sprites"] = Value::array();
      for (const auto& s : sprites) clip["sprites"].push_back(s);
    }
    if (!events.empty()) {
      clip["events"] = Value::array();
      for (const auto& e : events) clip["events"].push_back(e);
    }
    return clip;
  }
};

// The pose every clip starts from: the rig in place at its size, arms down.
void Rest(Clip& clip, float y = 0) {
  clip.curves.push_back(Curve("rig", "PositionY", {{0, y}}));
  clip.curves.push_back(Curve("rig", "ScaleX", {{0, 1}}));
  clip.curves.push_back(Curve("rig", "ScaleY", {{0, 1}}));
}

void Breathing(Clip& clip, const std::string& folder, bool arms = true) {
  clip.curves.push_back(Curve("rig/head", "EulerZ", {{0, 0}, {0.6f, 3}, {1.2f, 0}, {1.8f, -3}, {2.4f, 0}}));
  clip.curves.push_back(Curve("rig/body", "ScaleY", {{0, 1}, {1.2f, 1.03f}, {2.4f, 1}}));
  if (arms) {
    clip.curves.push_back(Curve("rig/armL", "EulerZ", {{0, -15}, {1.2f, -20}, {2.4f, -15}}));
    clip.curves.push_back(Curve("rig/armR", "EulerZ", {{0, 15}, {1.2f, 20}, {2.4f, 15}}));
  }
  clip.sprites.push_back(Swap("rig/head/eyes", {{0, folder + "/eyes_open.png"}, {2.0f, folder + "/eyes_closed.png"},
                                                 {2.14f, folder + "/eyes_open.png"}}));
}

Clip Idle(const std::string& folder, bool arms = true) {
  Clip clip{"Idle", 2.4f};
  Rest(clip);
  Breathing(clip, folder, arms);
  return clip;
}

Clip Hidden(float y = -460) {
  Clip clip{"Hidden", 1};
  Rest(clip, y);
  return clip;
}

// One arm waving from `from` (degrees) between `low` and `high` over [t0, t1].
Value Wave(const std::string& arm, float t0, float t1, float rest, float low, float high) {
  Keys keys{{t0, rest}};
  const int swings = 3;
  for (int i = 0; i < swings; ++i) {
    const float t = t0 + (t1 - t0) * (0.2f + 0.6f * static_cast<float>(i) / swings);
    keys.push_back({t, i % 2 == 0 ? high : low});
  }
  keys.push_back({t1, rest});
  return Curve(arm, "EulerZ", keys);
}

Value MouthSwap(const std::string& folder, float openAt, float closeAt) {
  return Swap("rig/head/mouth", {{0, folder + "/mouth_smile.png"}, {openAt, folder + "/mouth_open.png"},
                                 {closeAt, folder + "/mouth_smile.png"}});
}

// Up from below into place, landing with a squash.
Clip Entry(const std::string& name, const std::string& folder, float length, int waves, bool hop) {
  Clip clip{name, length};
  clip.curves.push_back(Curve("rig", "PositionY", hop ? Keys{{0, -460}, {0.4f, 30}, {0.55f, 0}, {0.75f, 44}, {0.95f, 0}}
                                                       : Keys{{0, -460}, {0.4f, 30}, {0.55f, 0}}));
  clip.curves.push_back(Curve("rig", "ScaleY", {{0, 1.05f}, {0.4f, 1}, {0.55f, 0.9f}, {0.7f, 1}}));
  clip.curves.push_back(Curve("rig", "ScaleX", {{0, 0.95f}, {0.4f, 1}, {0.55f, 1.08f}, {0.7f, 1}}));
  clip.curves.push_back(Wave("rig/armR", 0.5f, length, 15, 125, 165));
  clip.curves.push_back(waves > 1 ? Wave("rig/armL", 0.5f, length, -15, -165, -125) : Curve("rig/armL", "EulerZ", {{0, -15}}));
  clip.sprites.push_back(MouthSwap(folder, 0.45f, length - 0.1f));
  clip.events.push_back(Sound(0.05f, "VareFrontAppearance"));
  return clip;
}

// A hop, then down out of view.
Clip Exit(const std::string& name, const std::string& folder, float y = -460) {
  Clip clip{name, 0.6f};
  clip.curves.push_back(Curve("rig", "PositionY", {{0, 0}, {0.15f, 28}, {0.6f, y}}));
  clip.sprites.push_back(Swap("rig/head/eyes", {{0, folder + "/eyes_open.png"}, {0.1f, folder + "/eyes_closed.png"}}));
  clip.events.push_back(Sound(0.1f, "VareFrontSwoosh"));
  return clip;
}

// Grows out of nothing with a bounce.
Clip Pop(const std::string& name, const std::string& folder, float length, const std::string& sound) {
  Clip clip{name, length};
  clip.curves.push_back(Curve("rig", "PositionY", {{0, 0}}));
  clip.curves.push_back(Curve("rig", "ScaleX", {{0, 0}, {0.45f, 1.12f}, {0.65f, 0.95f}, {0.85f, 1}}));
  clip.curves.push_back(Curve("rig", "ScaleY", {{0, 0}, {0.45f, 1.12f}, {0.65f, 0.95f}, {0.85f, 1}}));
  if (length > 0.9f) clip.curves.push_back(Wave("rig/armR", 0.45f, length, 15, 125, 165));
  clip.sprites.push_back(MouthSwap(folder, 0.3f, length - 0.1f));
  if (!sound.empty()) clip.events.push_back(Sound(0.05f, sound));
  return clip;
}

Clip Happy(const std::string& name, const std::string& folder) {
  Clip clip{name, 1.0f};
  clip.curves.push_back(Curve("rig", "PositionY", {{0, 0}, {0.3f, 64}, {0.55f, 0}, {0.7f, 20}, {0.85f, 0}}));
  clip.curves.push_back(Curve("rig/armL", "EulerZ", {{0, -15}, {0.2f, -155}, {0.8f, -150}, {1.0f, -15}}));
  clip.curves.push_back(Curve("rig/armR", "EulerZ", {{0, 15}, {0.2f, 155}, {0.8f, 150}, {1.0f, 15}}));
  clip.sprites.push_back(MouthSwap(folder, 0.05f, 0.9f));
  clip.events.push_back(Sound(0.05f, "VareFrontAppearance"));
  return clip;
}

Clip CallToAction(const std::string& name, const std::string& folder) {
  Clip clip{name, 1.4f};
  Rest(clip);
  clip.curves.push_back(Wave("rig/armR", 0, 1.4f, 15, 120, 170));
  clip.curves.push_back(Curve("rig/head", "EulerZ", {{0, 0}, {0.35f, -8}, {1.0f, -8}, {1.4f, 0}}));
  clip.sprites.push_back(MouthSwap(folder, 0.1f, 1.3f));
  return clip;
}

Clip Wiggle(const std::string& name, const std::string& folder) {
  Clip clip{name, 0.6f};
  clip.curves.push_back(Curve("rig/head", "EulerZ", {{0, 0}, {0.12f, 9}, {0.27f, -9}, {0.42f, 5}, {0.6f, 0}}));
  clip.curves.push_back(Curve("rig", "ScaleX", {{0, 1}, {0.15f, 1.08f}, {0.35f, 0.97f}, {0.6f, 1}}));
  clip.curves.push_back(Curve("rig", "ScaleY", {{0, 1}, {0.15f, 0.94f}, {0.35f, 1.04f}, {0.6f, 1}}));
  clip.sprites.push_back(Swap("rig/head/eyes", {{0, folder + "/eyes_closed.png"}, {0.45f, folder + "/eyes_open.png"}}));
  return clip;
}

Clip Shrink(const std::string& name) {
  Clip clip{name, 0.4f};
  clip.curves.push_back(Curve("rig", "ScaleX", {{0, 1}, {0.12f, 1.1f}, {0.4f, 0}}));
  clip.curves.push_back(Curve("rig", "ScaleY", {{0, 1}, {0.12f, 1.1f}, {0.4f, 0}}));
  return clip;
}

Clip Cast(const std::string& name, const std::string& folder, float length, float castAt) {
  Clip clip{name, length};
  clip.curves.push_back(Curve("rig", "PositionY", {{0, 0}}));
  clip.curves.push_back(Curve("rig/armR", "EulerZ", {{0, 40}, {castAt * 0.6f, 150}, {castAt, 120}, {castAt + 0.15f, 140},
                                                     {length - 0.3f, 135}, {length, 40}}));
  clip.curves.push_back(Curve("rig/armR/wand", "EulerZ", {{0, 140}, {castAt, 140}, {castAt + 0.1f, 160}, {castAt + 0.3f, 130},
                                                           {castAt + 0.5f, 150}, {length, 140}}));
  clip.sprites.push_back(MouthSwap(folder, castAt - 0.1f, length - 0.2f));
  clip.events.push_back(Sound(castAt, "VureMagicWand"));
  return clip;
}

// --- templates ---

struct Builder {
  Character character;
  Value parts = Value::array(), clips = Value::array(), states = Value::array(), transitions = Value::array();
  Value materials = Value::array();
  std::string folder;

  Builder(std::string className, std::string folder_) : folder(std::move(folder_)) { character.className = std::move(className); }

  std::string Picture(const std::string& name, ContentBuilder::Image image) {
    const std::string path = folder + "/" + name + ".png";
    character.pictures.push_back({path, std::move(image)});
    return path;
  }
  Value& Part(const std::string& name, const std::string& parent, const std::string& picture, float px, float py, int order,
              const std::string& material = "Skin") {
    Value part = {{"name", name}, {"position", {px, py}}};
    if (!parent.empty()) part["parent"] = parent;
    if (!picture.empty()) {
      part["sprite"] = picture;
      part["order"] = order;
      if (!material.empty()) part["material"] = material;
    }
    parts.push_back(part);
    return parts.back();
  }
  void Material(const std::string& id, Value material) { materials.push_back({{"Id", id}, {"Material", std::move(material)}}); }
  void State(const Clip& clip, bool loop = false) {
    clips.push_back(clip.Json());
    states.push_back({{"name", clip.name}, {"clip", clip.name}, {"loop", loop}});
  }
  void OnTrigger(const std::string& trigger, const std::string& state) {
    transitions.push_back({{"from", "Any"}, {"to", state}, {"trigger", trigger}});
  }
  void AtEnd(const std::string& from, const std::string& to) {
    transitions.push_back({{"from", from}, {"to", to}, {"exitTime", 1}});
  }
  // A trigger playing its own clip, then going on to `then`.
  void Triggered(const Clip& clip, const std::string& then) {
    State(clip);
    OnTrigger(clip.name, clip.name);
    if (!then.empty()) AtEnd(clip.name, then);
  }

  Character Finish(Value document, const std::string& defaultState) {
    document["class"] = character.className;
    document["materials"] = materials;
    document["parts"] = parts;
    document["clips"] = clips;
    document["controller"] = {{"states", states}, {"transitions", transitions}, {"default", defaultState}};
    character.document = std::move(document);
    return std::move(character);
  }
};

Value PuppetMaterial() { return {{"shader", "Velmo/Puppet"}, {"colors", {{"_Color", {1, 1, 1, 1}}}}}; }

struct FigureOptions {
  bool body = true;   // feet, body and arms
  bool wand = false;  // a wand in the right hand, its tip named "tip"
  Mouth mouth = Mouth::Smile;
};

// The figure kit laid out in a 300-unit box from its feet: "rig" at the bottom centre holds
// every part, so clips move the whole character without touching its root.
void Figure(Builder& b, const Look& look, const FigureOptions& options) {
  b.Part("rig", "", "", 150, 0, 0);
  float headY = 0;
  if (options.body) {
    b.Part("feet", "rig", b.Picture("feet", Feet(look)), 0, 0, 0)["pivot"] = {0.5, 0};
    b.Part("body", "rig", b.Picture("body", Body(look)), 0, 22, 2)["pivot"] = {0.5, 0};
    const std::string arm = b.Picture("arm", Arm(look));
    auto& left = b.Part("armL", "rig", arm, -80, 150, 1);
    left["pivot"] = {0.5, 0.9};
    left["rotation"] = -15;
    auto& right = b.Part("armR", "rig", arm, 80, 150, options.wand ? 5 : 3);
    right["pivot"] = {0.5, 0.9};
    right["rotation"] = options.wand ? 40 : 15;
    right["scale"] = {-1, 1};
    headY = 150;
  }
  b.Part("head", "rig", b.Picture("head", Head(look)), 0, headY, 4)["pivot"] = {0.5, 0.06};
  b.Part("cheeks", "head", b.Picture("cheeks", Cheeks()), 0, 58, 5);
  b.Picture("eyes_closed", Eyes(look, false));
  b.Part("eyes", "head", b.Picture("eyes_open", Eyes(look, true)), 0, 92, 6);
  b.Picture("mouth_open", MouthPicture(look, Mouth::Open));
  b.Picture("mouth_sad", MouthPicture(look, Mouth::Sad));
  const std::string smile = b.Picture("mouth_smile", MouthPicture(look, Mouth::Smile));
  b.Part("mouth", "head", options.mouth == Mouth::Sad ? b.folder + "/mouth_sad.png" : smile, 0, 38, 6);
  if (look.headband) {
    b.Part("headband", "head", b.Picture("headband", Headband(look)), 0, 150, 7);
    b.Part("stars", "head", b.Picture("headband_stars", HeadbandStars()), 0, 150, 8, "HeadbandStars");
  }
  if (look.hat != HatKind::None) {
    auto& hat = b.Part("hat", "head", b.Picture("hat", Hat(look)), look.hat == HatKind::Wizard ? 0 : 18, 158, 9);
    hat["pivot"] = {0.5, 0.04};
    hat["rotation"] = look.hat == HatKind::Wizard ? -6 : -10;
  }
  if (options.wand) {
    b.Picture("wand_lit", Wand(true));
    auto& wand = b.Part("wand", "armR", b.Picture("wand", Wand(false)), 0, -78, 4, "Wand");
    wand["pivot"] = {0.5, 0.15};
    wand["rotation"] = 140;
    b.Part("tip", "wand", "", 0, 124, 0);
  }
}

Character Mascot() {
  Builder b("VareFrontHeadbandStarsPuppet", "vare");
  const Look look = VareLook();
  b.Material("Skin", PuppetMaterial());
  b.Material("HeadbandStars", PuppetMaterial());
  Figure(b, look, {});
  b.State(Idle("vare"), true);
  b.State(Hidden());
  b.Triggered(Entry("Board_1_2", "vare", 1.2f, 1, false), "Idle");
  b.Triggered(Entry("Board_3", "vare", 1.2f, 2, false), "Idle");
  b.Triggered(Entry("Board_4", "vare", 1.3f, 1, true), "Idle");
  for (const char* exit : {"Board_1_2_Exit", "Board_3_Exit", "Board_4_Exit"}) b.Triggered(Exit(exit, "vare"), "Hidden");
  b.Triggered(Pop("Popup", "vare", 1.2f, "PuppetPopout_R"), "Idle");
  Clip gaugeIdle = Idle("vare");
  gaugeIdle.name = "Gauge_Idle";
  b.State(gaugeIdle, true);
  b.OnTrigger("Gauge_Idle", "Gauge_Idle");
  b.Triggered(Happy("Gauge_Happy", "vare"), "Gauge_Idle");
  b.Triggered(CallToAction("Gauge_CTA", "vare"), "Gauge_Idle");
  Value document = {{"defaultSize", 300}, {"relativeAnchors", {0.5, 0}}, {"anmEvents", true}};
  document["namedRenderers"] = Value::array({{{"Id", "Hat"}, {"part", "hat"}}, {{"Id", "Headband"}, {"part", "headband"}}});
  document["namedMaterials"] = Value::array({{{"Id", "HeadbandStars"}, {"material", "HeadbandStars"}}});
  const Value stars = Value::array({{{"IdOfPuppetMaterialToOverride", "HeadbandStars"}, {"IdOfOverridingAdditionnalMaterial", "HeadbandStars"}}});
  document["eventConfigs"] = Value::array(
      {{{"EventId", "noHat"}, {"SkinnedMeshRendererConfigs", Value::array({{{"RendererId", "Hat"}, {"Activate", false}}})},
        {"MaterialConfigs", stars}},
       {{"EventId", "default"}, {"SkinnedMeshRendererConfigs", Value::array({{{"RendererId", "Hat"}, {"Activate", true}}})},
        {"MaterialConfigs", stars}}});
  return b.Finish(std::move(document), "Idle");
}

// A booster button: the head of a character before a medallion, sinking into the mask below.
Character BoosterButton(const std::string& className, const std::string& folder, const Look& look, bool medallion, bool keyNote) {
  Builder b(className, folder);
  b.Material("Skin", PuppetMaterial());
  b.Material("HeadbandStars", PuppetMaterial());
  Figure(b, look, {.body = false});
  if (medallion) {
    const bool zod = look.head == HeadKind::Zod;
    const auto disc = zod ? Medallion(Hex(0x7B61FF), Hex(0xDCD0FF)) : Medallion(Hex(0xF2B53A), Hex(0xFFE8A3));
    b.Part("medallion", "rig", b.Picture("medallion", disc), 0, 112, 0);
  }
  if (keyNote) {
    auto& note = b.Part("note", "rig", b.Picture("note", KeyNote()), 118, 200, 10, "");
    note["rendererEnabled"] = false;
  }
  Value& mask = b.Part("mask", "", "", 150, -120, 0);
  mask["mask"] = b.Picture("mask", [] {
    ContentBuilder::Image image(8, 8);
    image.Fill({1, 1, 1});
    return image;
  }());
  mask["scale"] = {50, 30};
  Clip idle = Idle(folder, false);
  b.State(idle, true);
  b.State(Hidden(0));
  b.Triggered(Wiggle("React", folder), "Idle");
  b.Triggered(Pop("Reveal", folder, 0.8f, ""), "Idle");
  b.Triggered(Shrink("Hide"), "");
  b.Triggered(Pop("Present", folder, 1.0f, "OblongAppearance"), "Idle");
  Value fields = {{"mask", "mask"}};
  if (keyNote) fields["KeyNote"] = "note";
  Value document = {{"defaultSize", 300}, {"relativeAnchors", {0.5, 0}}, {"fields", fields}};
  document["eventConfigs"] = Value::array({{{"EventId", "default"}}});
  return b.Finish(std::move(document), "Idle");
}

Character CatPopUp() {
  Builder b("CatBoosterPuppet", "cat_popup");
  b.Material("Skin", PuppetMaterial());
  Figure(b, CatLook(), {});
  b.State(Hidden());
  b.State(Idle("cat_popup"), true);
  Clip animate{"Animate", 2.2f};
  animate.curves.push_back(Curve("rig", "PositionY", {{0, -460}, {0.45f, 20}, {0.6f, 0}, {1.7f, 0}, {1.85f, 30}, {2.2f, -460}}));
  animate.curves.push_back(Wave("rig/armR", 0.6f, 1.6f, 15, 125, 165));
  animate.sprites.push_back(MouthSwap("cat_popup", 0.5f, 1.7f));
  animate.events.push_back(Sound(0.1f, "DoubleMiaou"));
  b.Triggered(animate, "Hidden");
  return b.Finish({{"defaultSize", 300}, {"relativeAnchors", {0.5, 0}}, {"anmEvents", true}}, "Hidden");
}

Character Regret() {
  Builder b("VureRegretPuppet", "vure_regret");
  b.Material("Skin", PuppetMaterial());
  Figure(b, VureLook(), {.mouth = Mouth::Sad});
  b.State(Idle("vure_regret"), true);
  Clip shrug{"Animate", 1.4f};
  Rest(shrug);
  shrug.curves.push_back(Curve("rig/armL", "EulerZ", {{0, -15}, {0.3f, -70}, {1.0f, -70}, {1.4f, -15}}));
  shrug.curves.push_back(Curve("rig/armR", "EulerZ", {{0, 15}, {0.3f, 70}, {1.0f, 70}, {1.4f, 15}}));
  shrug.curves.push_back(Curve("rig/head", "EulerZ", {{0, 0}, {0.3f, 10}, {1.0f, 10}, {1.4f, 0}}));
  shrug.sprites.push_back(Swap("rig/head/eyes", {{0, "vure_regret/eyes_closed.png"}, {1.1f, "vure_regret/eyes_open.png"}}));
  b.Triggered(shrug, "Idle");
  return b.Finish({{"defaultSize", 300}, {"relativeAnchors", {0.5, 0}}}, "Idle");
}

// The envelope and the gift: a jump in, an idle sway, and the opening.
Character Presentation(bool gift) {
  Builder b(gift ? "GiftPuppet" : "EnveloppePuppet", gift ? "gift" : "envelope");
  b.Material("Skin", PuppetMaterial());
  b.Material("Gradient", {{"shader", "Velmo/Puppet"},
                          {"colors", {{"_Color", {1, 1, 1, 1}}, {"_Color0", {0.85, 0.45, 0.55, 1}}, {"_Color1", {1, 0.75, 0.8, 1}}}}});
  b.Material("Paper", PuppetMaterial());
  b.Part("rig", "", "", 150, 0, 0);
  std::string lidPath;
  if (gift) {
    b.Part("box", "rig", b.Picture("box_red", GiftBox(Hex(0xE9455F), Hex(0xFFD166))), 0, 0, 1, "Paper")["pivot"] = {0.5, 0};
    b.Picture("box_blue", GiftBox(Hex(0x4F7BE8), Hex(0xFFF1A8)));
    b.Picture("box_green", GiftBox(Hex(0x3CBFAE), Hex(0xFF8FA3)));
    b.Part("lid", "rig", b.Picture("lid", GiftLid(Hex(0xE9455F), Hex(0xFFD166))), 0, 150, 2)["pivot"] = {0.5, 0};
    b.Part("bow", "lid", b.Picture("bow", Bow(Hex(0xFFD166))), 0, 40, 3)["pivot"] = {0.5, 0.2};
  } else {
    b.Part("body", "rig", b.Picture("body", EnvelopeBody()), 0, 0, 1)["pivot"] = {0.5, 0};
    auto& flap = b.Part("flap", "rig", b.Picture("flap", EnvelopeFlap()), 0, 172, 2, "Gradient");
    flap["pivot"] = {0.5, 1};
    b.Part("seal", "rig", b.Picture("seal", Seal()), 0, 76, 3);
  }
  Clip idle{"Idle", 2.0f};
  Rest(idle);
  idle.curves.push_back(Curve("rig", "EulerZ", {{0, 0}, {0.5f, 3}, {1.5f, -3}, {2.0f, 0}}));
  b.State(idle, true);
  Clip jump{"Jump", 1.0f};
  jump.curves.push_back(Curve("rig", "PositionY", {{0, -300}, {0.45f, 50}, {0.7f, 0}, {0.85f, 12}, {1.0f, 0}}));
  jump.curves.push_back(Curve("rig", "ScaleY", {{0, 1.1f}, {0.45f, 1}, {0.7f, 0.88f}, {0.85f, 1}}));
  jump.events.push_back(Sound(0.05f, "PuppetPopout_R"));
  b.Triggered(jump, "Idle");
  Clip open{"Open", 1.6f};
  Rest(open);
  if (gift) {
    open.curves.push_back(Curve("lid", "PositionY", {{0, 150}, {0.25f, 140}, {0.6f, 300}, {1.6f, 340}}));
    open.curves.push_back(Curve("lid", "EulerZ", {{0, 0}, {0.6f, 18}, {1.6f, 24}}));
    open.curves.push_back(Curve("lid", "ColorA", {{0, 1}, {1.0f, 1}, {1.6f, 0}}));
    open.curves.push_back(Curve("bow", "ColorA", {{0, 1}, {1.0f, 1}, {1.6f, 0}}));
  } else {
    open.curves.push_back(Curve("flap", "ScaleY", {{0, 1}, {0.5f, -1}, {1.6f, -1}}));
    open.curves.push_back(Curve("seal", "ScaleX", {{0, 1}, {0.2f, 1.3f}, {0.4f, 0}}));
    open.curves.push_back(Curve("seal", "ScaleY", {{0, 1}, {0.2f, 1.3f}, {0.4f, 0}}));
  }
  open.curves.push_back(Curve("rig", "ScaleX", {{0, 1}, {0.2f, 1.1f}, {0.4f, 1}}));
  open.events.push_back(Sound(0.1f, "OblongAppearance"));
  b.Triggered(open, "");
  Value fields = Value::object();
  if (gift) {
    fields["skinnedMeshRenderer"] = "box";
    fields["textures"] = Value::array({{{"Name", "red"}, {"AverageColor", {0.91, 0.27, 0.37, 1}}, {"Texture", "gift/box_red.png"}},
                                       {{"Name", "blue"}, {"AverageColor", {0.31, 0.48, 0.91, 1}}, {"Texture", "gift/box_blue.png"}},
                                       {{"Name", "green"}, {"AverageColor", {0.24, 0.75, 0.68, 1}}, {"Texture", "gift/box_green.png"}}});
  }
  return b.Finish({{"defaultSize", 260}, {"relativeAnchors", {0.5, 0.3}}, {"fields", fields}, {"anmEvents", true}}, "Idle");
}

Value TrickFields(const std::string& folder) {
  return {{"wandRenderer", "wand"},
          {"wandTextures", {folder + "/wand.png", folder + "/wand_lit.png"}},
          {"effectStartingPosition", "tip"},
          {"effectDelay", 0.55},
          {"effectDuration", 1.2},
          {"effectRoundCount", 1.5},
          {"effectMaxOffsetDistance", 60},
          {"distanceCurve", Value::array({{{"time", 0}, {"value", 0}}, {{"time", 0.3}, {"value", 1}}, {{"time", 1}, {"value", 0.6}}})}};
}

Character Wizard(const std::string& className, const std::string& folder, const Look& look, bool booster) {
  Builder b(className, folder);
  b.Material("Skin", PuppetMaterial());
  b.Material("Wand", PuppetMaterial());
  b.Material("HeadbandStars", PuppetMaterial());
  Figure(b, look, {.wand = true});
  Clip idle = Idle(folder);
  idle.curves.pop_back();  // the wand arm stays raised
  idle.curves.push_back(Curve("rig/armR", "EulerZ", {{0, 40}, {1.2f, 46}, {2.4f, 40}}));
  b.State(idle, true);
  b.State(Hidden());
  Value fields = TrickFields(folder);
  std::string defaultState = "Idle";
  if (className == "DedUdivoPuppet") {
    b.Triggered(Cast("Cast", folder, 1.2f, 0.45f), "Idle");
    b.Triggered(Exit("Hide", folder), "");
    b.Triggered(Entry("Show", folder, 1.0f, 1, false), "Idle");
    b.Part("gem0", "wand", "", 0, 100, 0);
    b.Part("gem1", "wand", "", 0, 124, 0);
    fields["wandGemTransforms"] = {"gem0", "gem1"};
  } else {
    // The booster's and Vure's whole trick: in, cast, out.
    Clip trick = Cast(booster ? "Animate" : "ShowCastHide", folder, 2.6f, 0.55f);
    trick.curves.erase(trick.curves.begin());
    trick.curves.push_back(Curve("rig", "PositionY", {{0, -460}, {0.35f, 16}, {0.5f, 0}, {2.1f, 0}, {2.25f, 24}, {2.6f, -460}}));
    b.Triggered(trick, "Hidden");
    b.Triggered(Exit("Hide", folder), "Hidden");
    defaultState = "Hidden";
  }
  Value document = {{"defaultSize", 300}, {"relativeAnchors", {0.5, 0}}, {"fields", fields}, {"anmEvents", true}};
  document["namedMaterials"] = Value::array({{{"Id", "Wand"}, {"material", "Wand"}}});
  document["eventConfigs"] = Value::array(
      {{{"EventId", "default"},
        {"MaterialConfigs", Value::array({{{"IdOfPuppetMaterialToOverride", "Wand"}, {"IdOfOverridingAdditionnalMaterial", "Wand"}}})}}});
  return b.Finish(std::move(document), defaultState);
}

}  // namespace

std::vector<Character> AllCharacters() {
  std::vector<Character> all;
  all.push_back(Mascot());
  all.push_back(BoosterButton("CatBoosterButtonPuppet", "cat_button", CatLook(), false, false));
  all.push_back(BoosterButton("VureMedallion", "vure_medallion", VureLook(), true, true));
  all.push_back(BoosterButton("ZuzUzaduvuButtonPuppet", "zod_button", ZodLook(), true, true));
  all.push_back(CatPopUp());
  all.push_back(Regret());
  all.push_back(Presentation(false));
  all.push_back(Presentation(true));
  all.push_back(Wizard("DedUdivoPuppet", "zod", ZodLook(), false));
  all.push_back(Wizard("DedUdivoBoosterPuppet", "zod_booster", ZodLook(), true));
  all.push_back(Wizard("PuppetVureFrontWand", "vure_wand", VureLook(), false));
  return all;
}

}  // namespace PuppetBuilder
