#pragma once
// AudioMixer: a tree of groups that sources play through, and exposed parameters: named
// float values in decibels that drive the volume of one group each. Mixers are assets
// (the "audio" bundle's "AudioMixer"), read from JSON:
//
//   {"groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, ...],
//    "exposedParameters": [{"name": "musicVolume", "group": "Music", "value": 0}, ...]}
//
// A group's gain is its volume (dB) turned linear, times its parent's; -80 dB and below is
// silence. A group handed out keeps its mixer alive.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/loaded_asset.h"

namespace Engine {

class AssetBundle;
class AudioMixer;

// Decibels to a linear factor: 0 dB gives 1, -80 dB and below give 0.
float DecibelsToLinear(float decibels);

class AudioMixerGroup {
 public:
  const std::string& Name() const { return name_; }
  AudioMixer& Mixer() const { return *mixer_; }
  AudioMixerGroup* Parent() const { return parent_; }
  float VolumeDecibels() const { return volumeDb_; }
  // The linear gain through this group and its ancestors.
  float Gain() const;

 private:
  friend class AudioMixer;
  AudioMixer* mixer_ = nullptr;
  AudioMixerGroup* parent_ = nullptr;
  std::string name_;
  float volumeDb_ = 0;
};

class AudioMixer : public LoadedAsset, public std::enable_shared_from_this<AudioMixer> {
 public:
  struct GroupSpec {
    std::string name;
    std::string parent;  // empty for a root group
  };
  struct ParameterSpec {
    std::string name;
    std::string group;
    float value = 0;  // dB
  };

  // Throws std::invalid_argument naming the mixer and the entry for a duplicate or unknown
  // group or parameter.
  static std::shared_ptr<AudioMixer> Create(std::string name, std::span<const GroupSpec> groups,
                                            std::span<const ParameterSpec> parameters);
  // Reads the JSON form above; throws std::runtime_error naming the mixer and the key.
  static std::shared_ptr<AudioMixer> FromJson(std::string name, std::string_view json);
  static std::shared_ptr<AudioMixer> LoadFromBundle(AssetBundle& bundle, const std::string& path,
                                                    std::vector<uint8_t> bytes);

  // Sets an exposed parameter (dB); false when the mixer exposes no parameter of that name.
  bool SetFloat(std::string_view parameter, float decibels);
  // Reads an exposed parameter; false (and `decibels` untouched) when there is none.
  bool GetFloat(std::string_view parameter, float& decibels) const;

  // The group of that name (null when none), sharing ownership of the mixer.
  std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name);
  const std::vector<std::string>& ParameterNames() const { return parameterNames_; }

 private:
  struct Parameter {
    std::string name;
    AudioMixerGroup* group;
  };
  explicit AudioMixer(std::string name) : LoadedAsset(std::move(name)) {}
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::vector<Parameter> parameters_;
  std::vector<std::string> parameterNames_;
};

}  // namespace Engine
