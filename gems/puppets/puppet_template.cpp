/*
 * Turns a character's JSON asset into a checked template and builds live characters from it.
 * Loading parses the text and ReadDocument checks it, resolving pictures, materials, clips and the
 * controller once. Instantiate then creates the objects from those results, calls the class's
 * factory and lets the new puppet read its own fields through PuppetBuild. Instantiate relies on
 * the checks made at load, so a rule dropped there turns into a failed lookup here. Pictures and
 * materials are shared by the characters made from one template.
 */
#include "gems/puppets/puppet_template.h"

#include <stdexcept>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/io/editor_asset.h"
#include "engine/render/material.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "gems/puppets/anm_events.h"
#include "gems/puppets/puppet_classes.h"
#include "gems/puppets/puppet_parts.h"
#include "gems/puppets/puppet_shader.h"
#include "gems/themes/theme_events.h"

namespace Velmo::Puppet {

namespace {
// A static inside a function is built on first use, so registration does not depend on the order
// in which source files set up their globals.
std::map<std::string, PuppetClasses::Factory>& ClassMap() {
  static std::map<std::string, PuppetClasses::Factory> classes;
  return classes;
}
}  // namespace

// Adding a name again replaces the earlier factory.
void PuppetClasses::Add(const std::string& name, Factory factory) { ClassMap()[name] = std::move(factory); }

// The pointer refers into the map. Entries of a std::map do not move when others are added, so it
// stays valid.
const PuppetClasses::Factory* PuppetClasses::Find(const std::string& name) {
  auto it = ClassMap().find(name);
  return it == ClassMap().end() ? nullptr : &it->second;
}

Engine::AssetReader PuppetBuild::Fields() const {
  // Static, so that the value behind the reader outlives this call when the template has no
  // "fields".
  static const Engine::Json::Value empty = Engine::Json::Value::object();
  const Engine::AssetReader document(source_.Name(), source_.document_);
  if (auto fields = document.OptionalObject("fields")) return *fields;
  return Engine::AssetReader(source_.Name(), empty);
}

Engine::GameObject& PuppetBuild::Part(const std::string& name, std::string_view field) const {
  // An empty name means the root, so a field may leave its part blank.
  if (name.empty()) return root_;
  // Walks the tree depth first with its own stack. The root is tested before its children, so the
  // class name, which is the root's name, finds the root itself.
  std::vector<Engine::Transform*> pending{&root_.GetTransform()};
  while (!pending.empty()) {
    Engine::Transform* at = pending.back();
    pending.pop_back();
    if (at->GetGameObject().Name() == name) return at->GetGameObject();
    for (auto* child : at->Children()) pending.push_back(child);
  }
  throw Engine::AssetError(source_.Name(), "fields." + std::string(field), "no part named '" + name + "'");
}

std::shared_ptr<Engine::Sprite> PuppetBuild::Picture(const std::string& name, std::string_view field) const {
  auto picture = source_.LoadPicture(name);
  if (!picture) throw Engine::AssetError(source_.Name(), "fields." + std::string(field), "no picture named '" + name + "'");
  return picture;
}

// Both registrations come before ReadDocument, which refuses a class that has no factory yet and
// reads materials that may use the puppet shader. The bundle is kept as a plain pointer and has to
// stay alive for as long as pictures are loaded through it.
PuppetTemplate::PuppetTemplate(std::string name, Engine::Json::Value document, Engine::AssetBundle& bundle)
    : LoadedAsset(std::move(name)), document_(std::move(document)), bundle_(&bundle) {
  RegisterPuppetShader();
  RegisterPuppetClasses();
  ReadDocument();
}

std::shared_ptr<PuppetTemplate> PuppetTemplate::LoadFromBundle(Engine::AssetBundle& bundle, const std::string& path,
                                                               std::vector<uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Takes the file name without folder or extension: "puppets/GiftPuppet.json" gives "GiftPuppet".
  // With no slash, rfind returns npos, and npos + 1 wraps to 0, so the whole path is used.
  const std::string name = path.substr(path.rfind('/') + 1 == 0 ? 0 : path.rfind('/') + 1);
  return std::make_shared<PuppetTemplate>(name.substr(0, name.rfind('.')), Engine::Json::Parse(text), bundle);
}

// Successful pictures are kept by name, so parts and clips that use the same one share a texture.
// A failure is not kept, and the caller decides whether null is an error. The map is mutable
// because this can run on a const template, through PuppetBuild.
std::shared_ptr<Engine::Sprite> PuppetTemplate::LoadPicture(const std::string& name) const {
  if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
  auto bytes = bundle_->LoadAsset<Engine::BytesAsset>(name);
  if (!bytes || bytes->Bytes().empty()) return nullptr;
  auto texture = Engine::Texture2D::Create(1, 1);
  if (!texture->LoadImage(bytes->Bytes())) return nullptr;
  texture->SetName(name);
  auto sprite = Engine::Sprite::FromTexture(texture, 1.0f);
  pictures_[name] = sprite;
  return sprite;
}

// The sections are read in order of dependence: parts refer to materials, the controller to clips,
// and the named entries to parts and materials.
void PuppetTemplate::ReadDocument() {
  const Engine::AssetReader r(Name(), document_);
  r.Require("class", className_);
  if (!PuppetClasses::Find(className_)) r.Fail("class", "no character class named '" + className_ + "'");
  for (const auto& m : r.Elements("materials")) {
    const auto id = m.Required<std::string>("Id");
    if (materials_.count(id)) m.Fail("Id", "duplicate material '" + id + "'");
    auto material = Velmo::Sparvo::ReadMaterialAsset(m.Object("Material"));
    material->SetName(id);
    materials_[id] = material;
  }
  for (const auto& p : r.Elements("parts")) {
    Part part;
    p.Require("name", part.name);
    p.Get("parent", part.parent);
    // Names have to be unique because Instantiate files its objects by part name and finds parents
    // there.
    for (const Part& earlier : parts_)
      if (earlier.name == part.name) p.Fail("name", "duplicate part '" + part.name + "'");
    // A parent has to be listed before its children: "hat" under "body" is accepted only when
    // "body" came first. This rules out cycles and lets Instantiate build the tree in a single
    // pass.
    bool parentFound = part.parent.empty();
    for (const Part& earlier : parts_) parentFound = parentFound || earlier.name == part.parent;
    if (!parentFound) p.Fail("parent", "no earlier part named '" + part.parent + "'");
    if (p.Has("sprite")) {
      const auto picture = p.Required<std::string>("sprite");
      const auto texture = LoadPicture(picture);
      if (!texture) p.Fail("sprite", "no picture '" + picture + "' in the bundle");
      // Without a "pivot" the sprite turns about its center. A new sprite is made over the shared
      // texture, so two parts can use one picture with different pivots or scales.
      Engine::Vector2 pivot{0.5f, 0.5f};
      float pixelsPerUnit = 1;
      p.Get("pivot", pivot);
      p.Get("pixelsPerUnit", pixelsPerUnit);
      part.sprite = Engine::Sprite::Create(texture->GetTexture(), texture->GetRect(), pivot, pixelsPerUnit);
    }
    // A mask uses the shared picture directly. "pivot" and "pixelsPerUnit" are read only along
    // with a sprite, so on a part with just a mask they count as unread keys.
    if (p.Has("mask")) {
      const auto picture = p.Required<std::string>("mask");
      part.mask = LoadPicture(picture);
      if (!part.mask) p.Fail("mask", "no picture '" + picture + "' in the bundle");
    }
    p.Get("position", part.position);
    p.Get("scale", part.scale);
    p.Get("rotation", part.rotation);
    p.Get("order", part.order);
    p.Get("active", part.active);
    p.Get("rendererEnabled", part.rendererEnabled);
    p.Get("material", part.material);
    // Checked here so that materials_.at in Instantiate finds its entry.
    if (!part.material.empty() && !materials_.count(part.material)) p.Fail("material", "no material named '" + part.material + "'");
    p.RejectUnread();
    parts_.push_back(std::move(part));
  }
  Engine::ClipsByName clips;
  for (const auto& c : r.Elements("clips")) {
    // Clips fetch their pictures through LoadPicture and so share its cache with the parts.
    auto clip = Engine::ReadAnimationClip(c, [this](const std::string& name) { return LoadPicture(name); });
    if (clips.count(clip->name)) c.Fail("name", "duplicate clip '" + clip->name + "'");
    clips[clip->name] = clip;
  }
  if (auto controller = r.OptionalObject("controller")) controller_ = Engine::ReadAnimatorController(*controller, clips);
  // Checked now, used when instantiating.
  for (const auto& n : r.Elements("namedRenderers")) {
    const auto part = n.Required<std::string>("part");
    bool found = false;
    // The part needs a sprite, since Instantiate adds a SpriteRenderer only to such parts and
    // would otherwise store a null renderer.
    for (const Part& p : parts_) found = found || (p.name == part && p.sprite);
    if (!found) n.Fail("part", "no drawn part named '" + part + "'");
  }
  for (const auto& m : r.Elements("namedMaterials"))
    if (!materials_.count(m.Required<std::string>("material"))) m.Fail("material", "no material of that name");
}

Puppet& PuppetTemplate::Instantiate(Engine::Transform* parent) const {
  auto& root = Engine::GameObject::Create(className_, parent);
  // Kept inactive until the end so that components do not start on a half-built tree.
  root.SetActive(false);
  root.GetTransform().SetLocalPosition({0, 0, 0});
  std::map<std::string, Engine::GameObject*> objects;
  for (const Part& part : parts_) {
    // The lookup succeeds because ReadDocument demanded that parents come first.
    Engine::Transform* under = part.parent.empty() ? &root.GetTransform() : &objects.at(part.parent)->GetTransform();
    auto& object = Engine::GameObject::Create(part.name, under);
    object.GetTransform().SetLocalPosition({part.position.x, part.position.y, 0});
    object.GetTransform().SetLocalScale({part.scale.x, part.scale.y, 1});
    object.GetTransform().SetLocalEulerAngles({0, 0, part.rotation});
    if (part.sprite) {
      auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
      renderer.SetSprite(part.sprite);
      // This is the template's own material, not a copy, so characters from this template start
      // from the same object.
      if (!part.material.empty()) renderer.SetSharedMaterial(materials_.at(part.material));
      renderer.SetEnabled(part.rendererEnabled);
      auto& group = object.AddComponent<Engine::SortingGroup>();
      group.SetSortingOrder(part.order);
    }
    if (part.mask) object.AddComponent<Engine::SpriteMask>().SetSprite(part.mask);
    object.SetActive(part.active);
    objects[part.name] = &object;
  }
  // The animator goes in before the class's component, so that ReadTemplateFields can find it on
  // the root. Without a controller there is no animator.
  if (controller_) root.AddComponent<Engine::Animator>().SetController(controller_);
  const Engine::AssetReader r(Name(), document_);
  if (r.Optional<bool>("anmEvents", false)) root.AddComponent<AnmEvents>();
  // Find is not null here, because ReadDocument refused unknown classes.
  Puppet& puppet = (*PuppetClasses::Find(className_))(root);
  r.Get("defaultSize", puppet.defaultSize);
  r.Get("relativeAnchors", puppet.relativeAnchors);
  // Named parts and event configurations are filled in only for classes derived from PuppetParts.
  // The materials come from the same map the renderers use, which lets ApplyEventConfig recognize
  // a copy's origin by comparing pointers.
  if (auto* parts = dynamic_cast<PuppetParts*>(&puppet)) {
    for (const auto& m : r.Elements("namedMaterials"))
      parts->namedPuppetMaterials.push_back({m.Required<std::string>("Id"), materials_.at(m.Required<std::string>("material"))});
    for (const auto& n : r.Elements("namedRenderers"))
      parts->namedSkinnedMeshRenderers.push_back(
          {n.Required<std::string>("Id"), objects.at(n.Required<std::string>("part"))->GetComponent<Engine::SpriteRenderer>()});
    for (const auto& e : r.Elements("eventConfigs")) {
      PuppetParts::EventConfig config;
      e.Require("EventId", config.EventId);
      for (const auto& c : e.Elements("SkinnedMeshRendererConfigs"))
        config.SkinnedMeshRendererConfigs.push_back({c.Required<std::string>("RendererId"), c.Optional<bool>("Activate", true)});
      for (const auto& c : e.Elements("MaterialConfigs"))
        config.MaterialConfigs.push_back({c.Required<std::string>("IdOfPuppetMaterialToOverride"),
                                          c.Required<std::string>("IdOfOverridingAdditionnalMaterial")});
      parts->eventConfigs.push_back(std::move(config));
    }
  }
  // Called once the tree is complete, so Part can find each object, and before activation, so the
  // fields are set when the character wakes.
  puppet.ReadTemplateFields(PuppetBuild(*this, root));
  root.SetActive(true);
  return puppet;
}

}  // namespace Velmo::Puppet
