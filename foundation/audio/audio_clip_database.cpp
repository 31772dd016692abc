/*
 * Turns the JSON bytes of the audio bundle's assets into AudioClipGroupDatabase and
 * AudioClipDatabase objects. Each reader parses the bytes, checks the values it needs, and
 * resolves names to loaded objects through the bundle, so a finished database holds clips, a mixer
 * and mixer groups rather than names. A group's events go one by one through ReadPlayer. Errors
 * travel as exceptions, and each level puts its own context in front of the message unless it is
 * there already.
 */
#include "foundation/audio/audio_clip_database.h"

#include <filesystem>
#include <stdexcept>

#include "engine/io/asset_bundle.h"
#include "engine/io/json.h"

namespace Velmo::Audio {
namespace {

using Engine::Json::Value;

// The result has the form "asset: what". The catch blocks below rely on that prefix to tell
// whether a message already carries its context.
[[noreturn]] void Fail(const std::string& asset, const std::string& what) {
  throw std::runtime_error(asset + ": " + what);
}

// The view points into the caller's bytes, so the vector must outlive its use. The length comes
// from the vector, and no terminating zero is needed.
std::string_view AsText(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Accepts an enumerator as its number or its exact, case-sensitive name, so 2 and
// "RandomExceptLast" give the same SelectionMethod. A missing or null member gives the fallback.
// An integer outside 0 to N-1, an unknown name or another JSON type is an error, not a fallback.
template <class E, size_t N>
E ReadEnum(const Value& object, const char* key, E fallback, const char* const (&names)[N], const std::string& where) {
  const Value* member = Engine::Json::Find(object, key);
  if (!member || member->is_null()) return fallback;
  if (member->is_number_integer()) {
    const auto value = member->get<int64_t>();
    if (value >= 0 && value < static_cast<int64_t>(N)) return static_cast<E>(value);
  } else if (member->is_string()) {
    for (size_t i = 0; i < N; ++i)
      if (member->get<std::string>() == names[i]) return static_cast<E>(i);
  }
  Fail(where, std::string("'") + key + "' is no known value: " + member->dump());
}

// A name's position is its enumerator's value, for reading and for the name functions below, so
// both tables must follow the order of the enums. The spelling, "Sequencial" included, is what
// authored data must use.
constexpr const char* kSelectionNames[] = {"Sequencial", "Random", "RandomExceptLast", "First", "AllAtOnce"};
constexpr const char* kCategoryNames[] = {"Music", "SFX"};

float NonNegative(const Value& object, const char* key, const std::string& where) {
  const float value = Engine::Json::Optional<float>(object, key).value_or(0.0f);
  // The test is written as a negation so that NaN, which fails every comparison, is rejected along
  // with negative numbers.
  if (!(value >= 0)) Fail(where, std::string("'") + key + "' must be 0 or more");
  return value;
}

// Builds one event's data or throws. `where` is the entry's place in the list, such as
// "AudioClipPlayers[3]".
AudioClipPlayerData ReadPlayer(Engine::AssetBundle& bundle, const Value& item, const std::string& where) {
  std::string at = where;
  try {
    if (!item.is_object()) Fail(at, "not an object");
    AudioClipPlayerData data;
    data.AudioEventId = Engine::Json::Required<std::string>(item, "AudioEventId");
    if (data.AudioEventId.empty()) Fail(at, "'AudioEventId' is empty");
    // From here on messages name the event as well, as in "AudioClipPlayers[3] (Tick)". The text
    // still begins with `where`, which the catch block below depends on.
    at = where + " (" + data.AudioEventId + ")";
    const Value& clips = Engine::Json::Required(item, "AudioClips");
    if (!clips.is_array() || clips.empty()) Fail(at, "'AudioClips' must list at least one clip");
    for (const Value& clip : clips) {
      const std::string path = Engine::Json::ToString(clip);
      auto loaded = bundle.LoadAsset<Engine::AudioClip>(path);
      // One clip that cannot be loaded rejects the whole event, so the players never meet a null
      // entry in AudioClips.
      if (!loaded) Fail(at, "'AudioClips' names the clip '" + path + "', which the bundle does not hold");
      data.AudioClips.push_back(std::move(loaded));
    }
    data.SelectionMethod = ReadEnum(item, "SelectionMethod", SelectionMethod::Sequencial, kSelectionNames, at);
    data.Category = ReadEnum(item, "Category", MixerCategory::Music, kCategoryNames, at);
    data.Volume = Engine::Json::Optional<float>(item, "Volume").value_or(1.0f);
    data.Loop = Engine::Json::Optional<bool>(item, "Loop").value_or(false);
    data.IsStoppable = Engine::Json::Optional<bool>(item, "IsStoppable").value_or(false);
    data.DelayBetweenLoops = NonNegative(item, "DelayBetweenLoops", at);
    data.LoopFadeIn = NonNegative(item, "LoopFadeIn", at);
    data.LoopFadeOut = NonNegative(item, "LoopFadeOut", at);
    data.MinTimeBetweenPlay = NonNegative(item, "MinTimeBetweenPlay", at);
    // Required although the struct has a default of 1. A value of 0 would make
    // AudioClipPlayer::Play refuse each play, as its count of 0 already reaches the limit.
    data.MaxSimultaneous = Engine::Json::Required<int32_t>(item, "MaxSimultaneous");
    if (data.MaxSimultaneous < 1) Fail(at, "'MaxSimultaneous' must be 1 or more");
    return data;
  } catch (const std::exception& e) {
    // Messages made by Fail above already begin with `where` and pass unchanged. Others, such as
    // those of the JSON helpers, get the place and, once known, the event id put in front.
    if (std::string_view(e.what()).starts_with(where)) throw;
    Fail(at, e.what());
  }
}

}  // namespace

// A value outside the table, negative ones included since they turn into huge unsigned numbers,
// gives "Unknown" instead of reading past the end.
const char* SelectionMethodName(SelectionMethod method) {
  const auto i = static_cast<size_t>(method);
  return i < std::size(kSelectionNames) ? kSelectionNames[i] : "Unknown";
}

const char* MixerCategoryName(MixerCategory category) {
  const auto i = static_cast<size_t>(category);
  return i < std::size(kCategoryNames) ? kCategoryNames[i] : "Unknown";
}

// The asset is named after the file without folder and extension: "groups/Interface.json" becomes
// "Interface". The Id is separate, comes from the JSON and may be missing. One bad event rejects
// the whole group.
std::shared_ptr<AudioClipGroupDatabase> AudioClipGroupDatabase::LoadFromBundle(Engine::AssetBundle& bundle,
                                                                              const std::string& path,
                                                                              std::vector<uint8_t> bytes) {
  const std::string asset = "AudioClipGroupDatabase '" + path + "'";
  auto group = std::make_shared<AudioClipGroupDatabase>(std::filesystem::path(path).stem().string());
  try {
    const Value root = Engine::Json::Parse(AsText(bytes));
    if (!root.is_object()) Fail(asset, "the root is not an object");
    group->Id = Engine::Json::Optional<std::string>(root, "Id").value_or("");
    const Value& players = Engine::Json::Required(root, "AudioClipPlayers");
    if (!players.is_array()) Fail(asset, "'AudioClipPlayers' is not an array");
    for (size_t i = 0; i < players.size(); ++i)
      group->AudioClipPlayers.push_back(ReadPlayer(bundle, players[i], "AudioClipPlayers[" + std::to_string(i) + "]"));
  } catch (const std::exception& e) {
    // An error from ReadPlayer starts with "AudioClipPlayers[i]", not with the asset, so it is
    // wrapped here and ends up naming asset, entry, event and key.
    if (std::string_view(e.what()).starts_with(asset)) throw;
    Fail(asset, e.what());
  }
  return group;
}

std::shared_ptr<AudioClipDatabase> AudioClipDatabase::LoadFromBundle(Engine::AssetBundle& bundle, const std::string& path,
                                                                    std::vector<uint8_t> bytes) {
  const std::string asset = "AudioClipDatabase '" + path + "'";
  auto db = std::make_shared<AudioClipDatabase>(std::filesystem::path(path).stem().string());
  try {
    const Value root = Engine::Json::Parse(AsText(bytes));
    if (!root.is_object()) Fail(asset, "the root is not an object");
    // The list of groups may be absent, which leaves the database without events. The mixer and
    // its two groups below are mandatory.
    if (const Value* groups = Engine::Json::Find(root, "audioClipGroups")) {
      if (!groups->is_array()) Fail(asset, "'audioClipGroups' is not an array");
      for (const Value& g : *groups) {
        if (!g.is_object()) Fail(asset, "an entry of 'audioClipGroups' is not an object");
        // A missing Path is kept as an empty one here. AudioManager::Init logs such a group and
        // skips it.
        db->audioClipGroups.push_back({Engine::Json::Optional<std::string>(g, "Id").value_or(""),
                                       Engine::Json::Optional<std::string>(g, "Path").value_or("")});
      }
    }
    const auto mixerName = Engine::Json::Required<std::string>(root, "audioMixer");
    // The mixer has to be loaded before the loop below, which looks both groups up in it.
    db->audioMixer = bundle.LoadAsset<Engine::AudioMixer>(mixerName);
    if (!db->audioMixer) Fail(asset, "'audioMixer' names the mixer '" + mixerName + "', which the bundle does not hold");
    // Pairs each key with the member it fills, so both groups share the same lookup and the same
    // error message.
    for (auto [key, target] : {std::pair{"musicMixerGroup", &db->musicMixerGroup}, std::pair{"sfxMixerGroup", &db->sfxMixerGroup}}) {
      const auto name = Engine::Json::Required<std::string>(root, key);
      *target = db->audioMixer->FindGroup(name);
      if (!*target) Fail(asset, std::string("'") + key + "' names the group '" + name + "', which the mixer lacks");
    }
    db->EnumName = Engine::Json::Optional<std::string>(root, "EnumName").value_or("AudioEventID");
    db->OutputDirectory = Engine::Json::Optional<std::string>(root, "OutputDirectory").value_or("");
    db->Namespace = Engine::Json::Optional<std::string>(root, "Namespace").value_or("");
  } catch (const std::exception& e) {
    if (std::string_view(e.what()).starts_with(asset)) throw;
    Fail(asset, e.what());
  }
  return db;
}

}  // namespace Velmo::Audio
