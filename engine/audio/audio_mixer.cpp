/*
 * Builds a tree of volume groups with named parameters and answers lookups by name. FromJson
 * checks the shape of the text and turns it into specs; Create checks how the entries relate and
 * links them, so both routes obey the same rules. A parameter stores no value of its own: it reads
 * and writes its group's volume. Gain multiplies the volumes up the parent chain on each call, so
 * a change is heard at the next query.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Engine {

float DecibelsToLinear(float decibels) {
  // The formula would still give 0.0001 at -80 dB; an exact zero lets Gain and the rendering stop
  // early.
  if (decibels <= -80.0f) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixerGroup::Gain() const {
  float gain = DecibelsToLinear(volumeDb_);
  // Two groups at -20 dB each give 0.1 * 0.1 = 0.01. The walk may stop at zero because no ancestor
  // can make silence audible, and it ends because Create refuses cycles.
  for (const AudioMixerGroup* p = parent_; p && gain > 0; p = p->parent_) gain *= DecibelsToLinear(p->volumeDb_);
  return gain;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name, std::span<const GroupSpec> groups,
                                               std::span<const ParameterSpec> parameters) {
  // The constructor is private, so make_shared cannot reach it. The mixer must be owned by a
  // shared_ptr for FindGroup's shared_from_this to work.
  std::shared_ptr<AudioMixer> mixer(new AudioMixer(std::move(name)));
  auto find = [&](std::string_view group) -> AudioMixerGroup* {
    for (auto& g : mixer->groups_)
      if (g->name_ == group) return g.get();
    return nullptr;
  };
  auto fail = [&](const std::string& what) {
    throw std::invalid_argument("AudioMixer '" + mixer->Name() + "': " + what);
  };
  // All groups are made before any parent is linked, so a child may be listed ahead of its parent.
  // The order is kept: groups_[i] belongs to groups[i], which the next loop relies on.
  for (const GroupSpec& spec : groups) {
    if (spec.name.empty()) fail("a group has no name");
    if (find(spec.name)) fail("duplicate group '" + spec.name + "'");
    auto group = std::make_unique<AudioMixerGroup>();
    group->mixer_ = mixer.get();
    group->name_ = spec.name;
    mixer->groups_.push_back(std::move(group));
  }
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].parent.empty()) continue;
    AudioMixerGroup* parent = find(groups[i].parent);
    if (!parent) fail("group '" + groups[i].name + "' has the unknown parent '" + groups[i].parent + "'");
    // Climbs the links made so far, so a cycle is caught at the entry that would close it. With A
    // under B and B under A, the first link is accepted; for B the climb from A reaches B and
    // fails. A group naming itself fails at the first step.
    for (AudioMixerGroup* p = parent; p; p = p->parent_)
      if (p == mixer->groups_[i].get()) fail("group '" + groups[i].name + "' is its own ancestor");
    mixer->groups_[i]->parent_ = parent;
  }
  for (const ParameterSpec& spec : parameters) {
    AudioMixerGroup* group = find(spec.group);
    if (!group) fail("parameter '" + spec.name + "' drives the unknown group '" + spec.group + "'");
    for (const auto& p : mixer->parameters_)
      if (p.name == spec.name) fail("duplicate parameter '" + spec.name + "'");
    mixer->parameters_.push_back({spec.name, group});
    mixer->parameterNames_.push_back(spec.name);
    // The starting value lands in the group itself, so when two parameters drive one group the
    // later entry wins.
    group->volumeDb_ = spec.value;
  }
  return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::FromJson(std::string name, std::string_view json) {
  // Always throws, so the code after each check can rely on the check having passed.
  auto fail = [&](const std::string& what) -> void {
    throw std::runtime_error("AudioMixer '" + name + "': " + what);
  };
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(json);
  } catch (const nlohmann::json::exception& e) {
    fail(std::string("not valid JSON: ") + e.what());
  }
  if (!root.is_object()) fail("the root is not an object");
  // An absent optional key gives an empty text, which Create reads as "no parent". A key of the
  // wrong type fails even when it is optional.
  auto text = [&](const nlohmann::json& object, const char* key, bool required) {
    auto it = object.find(key);
    if (it == object.end()) {
      if (required) fail(std::string("missing required property '") + key + "'");
      return std::string();
    }
    if (!it->is_string()) fail(std::string("'") + key + "' is not a text");
    return it->get<std::string>();
  };
  std::vector<GroupSpec> groups;
  std::vector<ParameterSpec> parameters;
  auto groupsIt = root.find("groups");
  if (groupsIt == root.end() || !groupsIt->is_array()) fail("missing required property 'groups'");
  for (const auto& g : *groupsIt) {
    if (!g.is_object()) fail("an entry of 'groups' is not an object");
    groups.push_back({text(g, "name", true), text(g, "parent", false)});
  }
  if (auto it = root.find("exposedParameters"); it != root.end()) {
    if (!it->is_array()) fail("'exposedParameters' is not an array");
    for (const auto& p : *it) {
      if (!p.is_object()) fail("an entry of 'exposedParameters' is not an object");
      ParameterSpec spec{text(p, "name", true), text(p, "group", true), 0.0f};
      if (auto v = p.find("value"); v != p.end()) {
        if (!v->is_number()) fail("'value' of '" + spec.name + "' is not a number");
        spec.value = v->get<float>();
      }
      parameters.push_back(std::move(spec));
    }
  }
  // Create reports bad entries as invalid_argument; they are rethrown with the same message as
  // runtime_error, the type the other JSON errors use.
  try {
    return Create(name, groups, parameters);
  } catch (const std::invalid_argument& e) {
    throw std::runtime_error(e.what());
  }
}

std::shared_ptr<AudioMixer> AudioMixer::LoadFromBundle(AssetBundle&, const std::string& path, std::vector<uint8_t> bytes) {
  return FromJson(std::filesystem::path(path).stem().string(),
                  std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The value is stored unclamped, and every parameter driving the same group reads it back.
bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  for (auto& p : parameters_)
    if (p.name == parameter) {
      p.group->volumeDb_ = decibels;
      return true;
    }
  return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
  for (const auto& p : parameters_)
    if (p.name == parameter) {
      decibels = p.group->volumeDb_;
      return true;
    }
  return false;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) {
  // The aliasing constructor points at the group but shares the mixer's reference count, so the
  // group, owned by the mixer, stays valid for as long as the caller holds it.
  for (auto& g : groups_)
    if (g->name_ == name) return std::shared_ptr<AudioMixerGroup>(shared_from_this(), g.get());
  return nullptr;
}

}  // namespace Engine
